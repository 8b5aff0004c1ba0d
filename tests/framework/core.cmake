# Tests of the framework's core: models, elements, transactions.
add_test_program(framework_core_tests
  SOURCES
    core/Notebook.cpp
    core/ModelTest.cpp
  LIBRARIES test_support platform)

# The first use of the shared registries, from several threads at once.
add_test_program(framework_threads_tests
  SOURCES
    core/Notebook.cpp
    core/ThreadsTest.cpp
  LIBRARIES test_support platform)
