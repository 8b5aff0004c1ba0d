# Tests of the framework's values.
add_test_program(framework_values_tests
  SOURCES
    values/CompactTextTest.cpp
    values/MessagesTest.cpp
    values/PropertySerializerTest.cpp
    values/ProxyIdTest.cpp
    values/QueryTest.cpp
    values/TestMetamodel.cpp
    values/ValueTest.cpp
  LIBRARIES test_support platform)
