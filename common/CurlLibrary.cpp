// libcurl's functions as the program calls them: forwarded to the library,
// opened with the first transfer. Without the library a handle cannot be
// made, every call fails and the texts of errors say why it did not open.
#define CURL_DISABLE_TYPECHECK  // the checking macros would rename the stubs
#include <curl/curl.h>

#include <cstdarg>

#include "common/CurlHandle.h"
#include "common/LazyLibrary.h"

namespace {

// A named array, because a string literal cannot itself be a template argument.
constexpr char kSoname[] = MORVA_CURL_SONAME;

// Gives the library's function with the type of the stub declared in curl.h, or null when it
// cannot be had. `name` must spell the same function as Stub: a mismatch would compile and call
// one function through the type of another.
template <auto& Stub>
auto* real(const char* name) {
    return morva::lazyFunction<kSoname, Stub>(name);
}

// A va_list cannot be handed on to a variadic function, so the value is read out with its exact
// type and passed again. The pointer from real() is not tested here; curl_easy_setopt does that
// before it calls.
template <typename Value>
CURLcode forwardOption(CURL* handle, CURLoption option, std::va_list& values) {
    return real<curl_easy_setopt>("curl_easy_setopt")(handle, option, va_arg(values, Value));
}

}  // namespace

// Uses the same kSoname as real(), so the failure text read here concerns the library the stubs
// ask for.
morva::LazyLibrary& morva::curl::library() { return morva::lazyLibrary<kSoname>(); }

// NOLINTBEGIN(cppcoreguidelines-pro-type-vararg,cppcoreguidelines-pro-bounds-array-to-pointer-decay): libcurl's
// variadic calls
extern "C" {

// newEasy() drops this code; a library that did not open shows up right after, as the null handle
// of curl_easy_init().
CURLcode curl_global_init(long flags) {
    auto* const call = real<curl_global_init>("curl_global_init");
    return call ? call(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    auto* const call = real<curl_easy_init>("curl_easy_init");
    return call ? call() : nullptr;
}

// libcurl's own signatures end their fixed part with an enumeration.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wvarargs"

// The option's number says the type of its one value, as libcurl reads it.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    // Tested before the argument is read, because forwardOption calls the function without a
    // check.
    if (!real<curl_easy_setopt>("curl_easy_setopt")) return CURLE_FAILED_INIT;
    std::va_list values;
    va_start(values, option);
    CURLcode code = CURLE_OK;
    // Option numbers are grouped by type in steps of 10000. CURLOPT_NOSIGNAL is 99 and reads a
    // long; CURLOPT_ERRORBUFFER is 10010, fails the three range tests and reads a pointer. Callers
    // must pass exactly that type, 1L and not 1, or va_arg reads the wrong width.
    if (option < CURLOPTTYPE_OBJECTPOINT) code = forwardOption<long>(handle, option, values);
    else if (option >= CURLOPTTYPE_FUNCTIONPOINT && option < CURLOPTTYPE_OFF_T)
        code = forwardOption<void (*)()>(handle, option, values);
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        code = forwardOption<curl_off_t>(handle, option, values);
    else  // objects and blobs
        code = forwardOption<void*>(handle, option, values);
    va_end(values);
    return code;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    auto* const call = real<curl_easy_getinfo>("curl_easy_getinfo");
    if (!call) return CURLE_FAILED_INIT;
    std::va_list values;
    va_start(values, info);
    // Whatever the info asked for, the argument is the address where the answer goes, so one
    // pointer type serves them all and no choice by number is needed.
    void* const answer = va_arg(values, void*);
    va_end(values);
    return call(handle, info, answer);
}

#pragma GCC diagnostic pop

CURLcode curl_easy_perform(CURL* handle) {
    auto* const call = real<curl_easy_perform>("curl_easy_perform");
    return call ? call(handle) : CURLE_FAILED_INIT;
}

void curl_easy_reset(CURL* handle) {
    if (auto* const call = real<curl_easy_reset>("curl_easy_reset")) call(handle);
}

// Without the library no handle was ever made, so doing nothing leaks nothing.
void curl_easy_cleanup(CURL* handle) {
    if (auto* const call = real<curl_easy_cleanup>("curl_easy_cleanup")) call(handle);
}

const char* curl_easy_strerror(CURLcode code) {
    auto* const call = real<curl_easy_strerror>("curl_easy_strerror");
    // The pointer refers to text held by the library object, not to a copy. curl::errorOf() copies
    // it into a string at once.
    return call ? call(code) : morva::curl::library().failure().c_str();
}

// Null means nothing was appended and `list` still belongs to the caller, so assigning the result
// straight over the only pointer to the list would lose it.
curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    auto* const call = real<curl_slist_append>("curl_slist_append");
    return call ? call(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (auto* const call = real<curl_slist_free_all>("curl_slist_free_all")) call(list);
}

// A null result leads to null parts and failure codes from the stubs below, since they lack the
// library too.
curl_mime* curl_mime_init(CURL* handle) {
    auto* const call = real<curl_mime_init>("curl_mime_init");
    return call ? call(handle) : nullptr;
}

void curl_mime_free(curl_mime* mime) {
    if (auto* const call = real<curl_mime_free>("curl_mime_free")) call(mime);
}

curl_mimepart* curl_mime_addpart(curl_mime* mime) {
    auto* const call = real<curl_mime_addpart>("curl_mime_addpart");
    return call ? call(mime) : nullptr;
}

// CURLE_FAILED_INIT is not CURLE_OK, so a caller that checks the code of each part notices that
// the body was not built.
CURLcode curl_mime_data(curl_mimepart* part, const char* data, size_t size) {
    auto* const call = real<curl_mime_data>("curl_mime_data");
    return call ? call(part, data, size) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_filedata(curl_mimepart* part, const char* file) {
    auto* const call = real<curl_mime_filedata>("curl_mime_filedata");
    return call ? call(part, file) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_filename(curl_mimepart* part, const char* name) {
    auto* const call = real<curl_mime_filename>("curl_mime_filename");
    return call ? call(part, name) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_type(curl_mimepart* part, const char* type) {
    auto* const call = real<curl_mime_type>("curl_mime_type");
    return call ? call(part, type) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_encoder(curl_mimepart* part, const char* encoding) {
    auto* const call = real<curl_mime_encoder>("curl_mime_encoder");
    return call ? call(part, encoding) : CURLE_FAILED_INIT;
}

}  // extern "C"
// NOLINTEND(cppcoreguidelines-pro-type-vararg,cppcoreguidelines-pro-bounds-array-to-pointer-decay)
