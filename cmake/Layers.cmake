# The test build checks that no folder includes a header of a layer above it
# (the rules are in CheckLayers.cmake).
if(MORVA_BUILD_TESTS)
  file(GLOB_RECURSE layered_sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/common/*.h ${PROJECT_SOURCE_DIR}/common/*.cpp
       ${PROJECT_SOURCE_DIR}/schema/*.h ${PROJECT_SOURCE_DIR}/schema/*.cpp
       ${PROJECT_SOURCE_DIR}/reporting/*.h ${PROJECT_SOURCE_DIR}/reporting/*.cpp
       ${PROJECT_SOURCE_DIR}/pos/*.h ${PROJECT_SOURCE_DIR}/pos/*.cpp
       ${PROJECT_SOURCE_DIR}/fiscal_library/*.h ${PROJECT_SOURCE_DIR}/fiscal_library/*.cpp
       ${PROJECT_SOURCE_DIR}/fiscal_library/*.c
       ${PROJECT_SOURCE_DIR}/updater/*.h ${PROJECT_SOURCE_DIR}/updater/*.cpp)
  set(stamp ${CMAKE_BINARY_DIR}/layers.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${layered_sources} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking the include layers"
    VERBATIM)
  add_custom_target(check_layers ALL DEPENDS ${stamp})
endif()
