# Tests of the framework's core: models, elements, transactions.
add_test_program(framework_core_tests
  SOURCES
    collections/ElementList.cpp
    core/Notebook.cpp
    core/ModelTest.cpp
  LIBRARIES platform)
