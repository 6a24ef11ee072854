# cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P CheckLayers.cmake
# Fails when a file includes a header of a folder its layer may not use:
#   common <- schema, reporting <- pos/devices <- pos/core <- modules <- pos/app
#   pos/domain (the data access and rules below the modules) uses schema and common;
#   pos/core and the modules may use it
#   modules: pos/sales, pos/invoicing, pos/goods, pos/aftersales, pos/reports, pos/config (never each other)
#   fiscal_library uses common only; updater uses schema and common;
#   pos/app, tests/ and bench/ may use everything.
# Test code (<folder>/tests/, <folder>/testing/) may also use tests/support.
# A short include ("core/AppContext.h", "../x.h") is checked as the file it
# names. The widget-free folders are held to their Qt modules also through
# module-qualified headers (<QtWidgets/QWidget>): common and fiscal_library use
# no Qt, schema and pos/domain only QtCore and QtSql.
cmake_minimum_required(VERSION 3.25)

set(modules pos/sales pos/invoicing pos/goods pos/aftersales pos/reports pos/config)
set(allowed_common common)
set(allowed_schema common schema)
set(allowed_reporting common reporting)
set(allowed_pos/devices common schema reporting pos/devices)
set(allowed_pos/domain common schema pos/domain)
set(allowed_pos/core common schema reporting pos/devices pos/domain pos/core)
foreach(module IN LISTS modules)
  set(allowed_${module} common schema reporting pos/devices pos/domain pos/core ${module})
endforeach()
set(allowed_fiscal_library common fiscal_library)
set(allowed_updater common schema updater)
set(anything pos/app tests bench)
set(layered common schema reporting pos/devices pos/domain pos/core ${modules} fiscal_library updater)

set(rule_common "common uses no other folder")
set(rule_schema "schema and reporting use only common")
set(rule_reporting "${rule_schema}")
set(rule_pos/devices "pos/devices uses only schema, reporting and common")
set(rule_pos/domain "pos/domain uses only schema and common")
set(rule_pos/core "pos/core uses only pos/domain, pos/devices, schema, reporting and common")
foreach(module IN LISTS modules)
  set(rule_${module} "a module uses only pos/core, pos/domain and the layers below them, never another module")
endforeach()
set(rule_fiscal_library "fiscal_library uses only common")
set(rule_updater "updater uses only schema and common")

# The Qt modules a widget-free folder may name in <QtModule/Header>.
set(widget_free common schema pos/domain fiscal_library)
set(qt_allowed_schema QtCore QtSql)
set(qt_allowed_pos/domain QtCore QtSql)

# The folders the modules' includes start from (morva_module's include roots).
set(include_roots ${SOURCE_DIR} ${SOURCE_DIR}/pos)

# The tree path of a quoted include from <file>: as written, else the file it
# reaches from the including folder or an include root.
function(resolve_include file header out)
  get_filename_component(folder ${SOURCE_DIR}/${file} DIRECTORY)
  foreach(root IN ITEMS ${folder} ${include_roots})
    if(EXISTS ${root}/${header})
      get_filename_component(found ${root}/${header} ABSOLUTE)
      file(RELATIVE_PATH found ${SOURCE_DIR} ${found})
      set(${out} "${found}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "${header}" PARENT_SCOPE)
endfunction()

# The layered folder a path belongs to, or "" when it is outside them.
function(folder_of path out)
  set(found "")
  foreach(folder IN LISTS layered anything)
    if(path MATCHES "^${folder}/")
      set(found ${folder})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.c)
set(failures "")
foreach(file IN LISTS files)
  if(file MATCHES "^build")
    continue()
  endif()
  folder_of("${file}" owner)
  if(owner STREQUAL "" OR owner IN_LIST anything)
    continue()
  endif()
  set(allowed ${allowed_${owner}})
  set(test_code FALSE)
  if(file MATCHES "/(tests|testing)/")
    list(APPEND allowed tests)
    set(test_code TRUE)
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" header "${line}")
    if(line MATCHES "<Qt([A-Za-z]+)/")
      set(qt_module Qt${CMAKE_MATCH_1})
      if(owner IN_LIST widget_free AND NOT test_code AND NOT qt_module IN_LIST qt_allowed_${owner})
        if(qt_allowed_${owner})
          list(JOIN qt_allowed_${owner} " and " qt_modules)
          string(APPEND failures "  ${file} includes ${header}: ${owner} uses only ${qt_modules} of Qt\n")
        else()
          string(APPEND failures "  ${file} includes ${header}: ${owner} uses no Qt\n")
        endif()
      endif()
      continue()
    endif()
    if(line MATCHES "\"")
      resolve_include("${file}" "${header}" header)
    endif()
    folder_of("${header}" used)
    if(used STREQUAL "" OR used IN_LIST allowed)
      continue()
    endif()
    string(APPEND failures "  ${file} includes ${header}: ${rule_${owner}}\n")
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Layering rule broken (common <- schema/reporting <- pos/devices, pos/domain <- pos/core <- "
                      "modules <- pos/app):\n${failures}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
