#include "common/LazyLibrary.h"

#include <dlfcn.h>

#include <string_view>

namespace morva {

void LazyLibrary::open() {
    std::call_once(opened_, [this] {
        // Local: a library loaded later with the same names binds to its own.
        handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (handle_) return;
        const char* const said = dlerror();
        std::string_view reason = said ? said : "";
        // The loader names the file first; the text names it once.
        const std::string named = std::string(soname_) + ": ";
        if (reason.starts_with(named)) reason.remove_prefix(named.size());
        failure_ = "no se pudo cargar la biblioteca " + std::string(soname_) + ": " + std::string(reason);
    });
}

const std::string& LazyLibrary::failure() {
    open();
    return failure_;
}

void* LazyLibrary::symbol(const char* name) {
    open();
    return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace morva
