# Tests of the framework's meta.
add_test_program(framework_meta_tests
  SOURCES
    meta/Catalogue.cpp
    meta/MetaElementsTest.cpp
    meta/MetaRegistryTest.cpp
  LIBRARIES test_support platform)
