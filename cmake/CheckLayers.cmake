# cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P CheckLayers.cmake
# Fails when a file includes a header of a folder its layer may not use:
#   common <- schema, reporting <- pos/devices <- pos/core <- modules <- pos/app
#   pos/domain (the data access and rules below the modules) uses schema and common;
#   pos/core and the modules may use it
#   modules: pos/sales, pos/invoicing, pos/goods, pos/aftersales, pos/reports, pos/config (never each other)
#   fiscal_library uses common only; updater uses schema and common;
#   pos/app, tests/ and bench/ may use everything.
# Test code (<folder>/tests/, <folder>/testing/) may also use tests/support.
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
  if(file MATCHES "/(tests|testing)/")
    list(APPEND allowed tests)
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" header "${line}")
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
