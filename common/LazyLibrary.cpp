#include "common/LazyLibrary.h"

#include <dlfcn.h>

namespace morva {

void* LazyLibrary::symbol(const char* name) {
    // Local: a library loaded later with the same names binds to its own.
    std::call_once(opened_, [this] { handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL); });
    return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace morva
