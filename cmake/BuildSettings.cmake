# What holds for every target of the project.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Programs and libraries find each other relative to their own place, so they run without environment settings.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
# Installed, programs find the libraries in the library folder beside theirs, and the libraries each other in
# their own folder (Install.cmake). Both hold under any prefix.
include(GNUInstallDirs)
file(RELATIVE_PATH DICT_BIN_TO_LIB ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set(CMAKE_INSTALL_RPATH "$ORIGIN/${DICT_BIN_TO_LIB}")

# Nobody replaces our functions at load time, so calls within one library may be direct, and inlined.
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
add_compile_options(-fno-semantic-interposition)

add_compile_options(-Wall -Wextra -Wpedantic -Wold-style-cast -Woverloaded-virtual)
if(DICT_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

if(DICT_SANITIZERS)
  add_compile_options(-fsanitize=${DICT_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${DICT_SANITIZERS})
endif()

# The fuzz targets link libFuzzer itself; everything else only carries its coverage instrumentation.
if(DICT_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
