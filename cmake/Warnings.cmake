# Warnings every target of ours compiles with; the test build turns them into
# errors. Designated initializers leave the members they skip at their
# defaults on purpose, so missing initializers are not reported.
set(MORVA_WARNING_FLAGS
    -Wall -Wextra -Wshadow -Wno-missing-field-initializers
    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
    $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>
    $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>)

option(MORVA_WERROR "Treat warnings as errors (on by default in the test build)" ${MORVA_BUILD_TESTS})

add_compile_options(${MORVA_WARNING_FLAGS})
if(MORVA_WERROR)
  add_compile_options(-Werror)
endif()

# GCC 12 reports its own string code as out of bounds when the standard
# headers come from a precompiled header (their system-header status is
# lost): those reports stay warnings.
if(MORVA_PCH)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-error=array-bounds>
                      $<$<COMPILE_LANGUAGE:CXX>:-Wno-error=stringop-overflow>
                      $<$<COMPILE_LANGUAGE:CXX>:-Wno-error=restrict>)
endif()
