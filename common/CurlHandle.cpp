/*
 * Creates libcurl handles, sets the options they share and words their errors; newEasy() can give
 * null, and noHandleReason() then supplies the text.
 */
#include "common/CurlHandle.h"

#include <mutex>

#include "common/LazyLibrary.h"

namespace morva::curl {

Easy newEasy() {
    static std::once_flag once;
    // The global set-up must run once even when several threads ask for their first handle
    // together.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return Easy(curl_easy_init());
}

std::string noHandleReason() {
    const std::string& failure = library().failure();
    return failure.empty() ? "libcurl no disponible" : failure;
}

void setCommonOptions(CURL* handle, char* errorText, const std::string& caFile) {
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // libcurl keeps this pointer, so the buffer must outlive the handle's use of it.
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());
}

std::string errorOf(CURLcode code, const char* errorText) {
    return errorText && *errorText ? errorText : curl_easy_strerror(code);
}

}  // namespace morva::curl
