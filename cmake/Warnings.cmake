# Warnings every target of ours compiles with; the test build turns them into
# errors, except in the folders listed in MORVA_WERROR_PENDING_FOLDERS.
# Designated initializers leave the members they skip at their defaults on
# purpose, so missing initializers are not reported.
set(MORVA_WARNING_FLAGS
    -Wall -Wextra -Wshadow -Wno-missing-field-initializers
    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
    $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>
    $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>)

option(MORVA_WERROR "Treat warnings as errors (on by default in the test build)" ${MORVA_BUILD_TESTS})

# TEMPORARY: top folders whose warnings are not all fixed yet build without
# -Werror. Remove each folder from this list once it builds clean.
set(MORVA_WERROR_PENDING_FOLDERS pos)

# morva_folder_warnings(<folder>)
# Sets the warning options of every target under <folder> (call it before
# add_subdirectory(<folder>)).
function(morva_folder_warnings folder)
  set(options ${MORVA_WARNING_FLAGS})
  string(REGEX REPLACE "/.*" "" top "${folder}")
  if(MORVA_WERROR AND NOT top IN_LIST MORVA_WERROR_PENDING_FOLDERS)
    list(APPEND options -Werror)
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY COMPILE_OPTIONS ${options})
endfunction()
