#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace morva {
class LazyLibrary;
}

// What the libcurl clients of the project (HTTP, SMTP, FTP) share.
namespace morva::curl {

// libcurl, opened with the first handle (common/CurlLibrary.cpp).
LazyLibrary& library();

struct Free {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

using Easy = std::unique_ptr<CURL, Free>;
using List = std::unique_ptr<curl_slist, Free>;

// A new easy handle (null when libcurl cannot make one), the library
// initialised on first use.
Easy newEasy();

// Why newEasy() gave no handle, for the caller's message: the library's name
// and the loader's reason when it did not open.
std::string noHandleReason();

// Options every peer connection takes: no signals, errors into `errorText`
// (CURL_ERROR_SIZE bytes), TLS peers verified against the system's store or
// `caFile`.
void setCommonOptions(CURL* handle, char* errorText, const std::string& caFile);

// The error of a failed transfer: libcurl's own text, else its code's text.
std::string errorOf(CURLcode code, const char* errorText);

}  // namespace morva::curl
