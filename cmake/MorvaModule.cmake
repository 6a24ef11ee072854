# Precompiled headers: parsing Qt's and GoogleTest's headers was most of the
# compile time of the screen modules and the test programs. Only outside
# headers go in, so a change of ours never rebuilds them.
option(MORVA_PCH "Precompile the Qt and GoogleTest headers of the modules and tests" ON)
set(MORVA_PCH_QT
    <QString> <QStringList> <QVariant> <QVariantMap> <QHash> <QDate> <QDateTime> <QSqlDatabase> <QSqlQuery>
    <QImage> <QColor> <QWidget> <QApplication> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QCheckBox>
    <QComboBox> <QTableWidget> <QHeaderView> <QHBoxLayout> <QVBoxLayout>
    <functional> <memory> <optional> <string> <vector>)
# The test programs share one precompiled header, built by the test support
# library; <QTest> stays out, as it changes with the Qt modules a program links.
set(MORVA_PCH_TESTS ${MORVA_PCH_QT} <gtest/gtest.h> <QTemporaryDir> <QMainWindow> <QMdiArea> <QMdiSubWindow>)

# morva_module(<target> [DEPS <targets...>])
# One library per folder, built from every source in it and its subfolders
# (.cpp, .h, .ui, .qrc), except its tests/, testing/, app/ (a program of its own) and
# plugin/ (a library the program loads at run time) folders.
function(morva_module target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "^${dir}/(tests|testing|app|plugin)/")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(MORVA_PCH AND "Qt6::Widgets" IN_LIST ARG_DEPS)
    target_precompile_headers(${target} PRIVATE ${MORVA_PCH_QT})
  endif()
  # Forms: their ui_*.h headers are part of the module's interface.
  list(FILTER sources INCLUDE REGEX "\\.ui$")
  if(sources)
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include)
  endif()
endfunction()

# morva_test_paths(<target> <MACRO=path>...)
# The absolute paths a test program needs, as macros of a generated
# "TestPaths.h" that only the sources naming them include: as definitions on
# every source they made a clone in another folder miss the compiler cache for
# the whole program. Paths may hold generator expressions.
function(morva_test_paths target)
  set(content "#pragma once\n")
  foreach(path IN LISTS ARGN)
    string(REGEX REPLACE "^([A-Z_]+)=(.*)$" "#define \\1 \"\\2\"\n" line "${path}")
    string(APPEND content "${line}")
  endforeach()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths)
  file(GENERATE OUTPUT ${folder}/TestPaths.h CONTENT "${content}")
  target_include_directories(${target} PRIVATE ${folder})
endfunction()

# morva_tests(<name> [DIR <folder>] [PLATFORM <Qt platform>] DEPS <targets...>
#             [PATHS <MACRO=path>...])
# One test program from <module>/tests/*.cpp (or <folder>/*.cpp); each test
# case is its own CTest test, on Qt's offscreen platform unless PLATFORM names
# another (with its parameters).
function(morva_tests name)
  if(NOT MORVA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "DIR;PLATFORM" "DEPS;PATHS" ${ARGN})
  if(NOT ARG_PLATFORM)
    set(ARG_PLATFORM offscreen)
  endif()
  if(ARG_DIR)
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR})
  else()
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(MORVA_PCH)
    target_precompile_headers(${name} REUSE_FROM morva_test_support)
  endif()
  morva_test_paths(${name} "MORVA_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "MORVA_TEST_DATA_DIR=${dir}/data" ${ARG_PATHS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${ARG_PLATFORM};TZ=America/Mexico_City"
               TIMEOUT 300)
endfunction()

# morva_lazy_library(<target> <source> <MACRO> <library file> [<include dir>...])
# A C library the program opens on first use (common/LazyLibrary.h) instead
# of linking it, so that start-up does not map it and all it needs. `target`
# gets its headers; `source`, which defines the stubs, gets its SONAME as MACRO.
function(morva_lazy_library target source macro library)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dynamic)
  if(NOT dynamic MATCHES "SONAME +([^\n ]+)")
    message(FATAL_ERROR "No SONAME in ${library}")
  endif()
  set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS ${macro}="${CMAKE_MATCH_1}")
  target_include_directories(${target} PUBLIC ${ARGN})
endfunction()
