#pragma once

#include <mutex>
#include <string>
#include <type_traits>

namespace morva {

// A shared library opened the first time one of its functions is called, so
// that the program does not map it, and every library it needs, at start-up.
// Its functions are defined in the program as stubs that forward here.
class LazyLibrary {
public:
    explicit LazyLibrary(const char* soname) : soname_(soname) {}

    // The library's function `name`; null when the library or the function
    // is missing.
    template <typename Function>
    Function* function(const char* name) {
        // dlsym hands back functions as object pointers.
        return reinterpret_cast<Function*>(symbol(name));  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
    }

    // Why the library did not open, for a message's detail: its name and the
    // loader's reason; empty when it opened.
    const std::string& failure();

    // Tests: the library is opened by `soname` instead, so that a name that
    // is not installed hides it. Only before its first use.
    void openAs(const char* soname) { soname_ = soname; }

private:
    void open();
    void* symbol(const char* name);

    const char* soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
    std::string failure_;
};

// The library named `Soname`, one for the whole program.
template <const char* Soname>
LazyLibrary& lazyLibrary() {
    static LazyLibrary library(Soname);
    return library;
}

// The function `name` of the library `Soname`, for the stub `Stub` that
// stands for it; looked up once.
template <const char* Soname, auto& Stub>
auto* lazyFunction(const char* name) {
    static auto* const function = lazyLibrary<Soname>().template function<std::remove_reference_t<decltype(Stub)>>(
        name);
    return function;
}

}  // namespace morva
