# What `cmake --install` puts under the prefix: the two libraries, the headers of both include roots in one
# folder, compare-models, and the package that `find_package(DictComparison)` reads.

include(CMakePackageConfigHelpers)

set(DICT_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/DictComparison)
set(DICT_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/DictComparison)

# The file names stay as they are: the host loads the module by its name.
set_target_properties(platform PROPERTIES EXPORT_NAME Platform INSTALL_RPATH "$ORIGIN")
set_target_properties(tvtz_dict_comparison PROPERTIES EXPORT_NAME DictComparison INSTALL_RPATH "$ORIGIN")

install(TARGETS platform tvtz_dict_comparison
  EXPORT DictComparisonTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${DICT_INCLUDE_DIR}
)
install(TARGETS compare-models RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The code includes both roots' folders by their names (`framework/Model.h`, `comparison/RK0Comparison.h`); the
# folders do not clash, so one include folder serves. host/ is the module's side towards the host, and nothing
# includes it.
install(DIRECTORY platform/ src/
  DESTINATION ${DICT_INCLUDE_DIR}
  FILES_MATCHING PATTERN "*.h" PATTERN "*.tpp"
  PATTERN "host" EXCLUDE
  PATTERN "instances" EXCLUDE
)

install(EXPORT DictComparisonTargets NAMESPACE DictComparison:: DESTINATION ${DICT_PACKAGE_DIR})
configure_package_config_file(cmake/DictComparisonConfig.cmake.in
  ${PROJECT_BINARY_DIR}/DictComparisonConfig.cmake
  INSTALL_DESTINATION ${DICT_PACKAGE_DIR}
)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/DictComparisonConfigVersion.cmake
  COMPATIBILITY SameMajorVersion
)
install(FILES ${PROJECT_BINARY_DIR}/DictComparisonConfig.cmake ${PROJECT_BINARY_DIR}/DictComparisonConfigVersion.cmake
  DESTINATION ${DICT_PACKAGE_DIR}
)
