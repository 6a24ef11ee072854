#pragma once

#include <string>

namespace morva::test {

// A library name that is not installed: a library opened on first use that
// is opened by it (LazyLibrary::openAs) is missing for the process.
inline constexpr char kHiddenLibrary[] = "libmorva-oculta.so.0";

// What a message's detail says when that library is missing.
inline const std::string kHiddenLibraryReason =
    "no se pudo cargar la biblioteca libmorva-oculta.so.0: cannot open shared object file: No such file or directory";

}  // namespace morva::test
