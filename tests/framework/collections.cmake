# Tests of the framework's collections.
add_test_program(framework_collections_tests
  SOURCES
    collections/Workshop.cpp
    collections/ReferenceCollectionTest.cpp
    collections/SaturatedBloomFilterTest.cpp
    collections/ElementBuilderTest.cpp
    collections/TextSequenceTest.cpp
  LIBRARIES test_support platform)
