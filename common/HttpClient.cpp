/*
 * Sends one HTTP request per call on a fresh libcurl handle, so calls share nothing but the
 * client's options. post() and get() both end in perform(), which tells them apart by whether a
 * body pointer was passed. Transfer failures come back inside the Response and are not thrown.
 */
#include "common/HttpClient.h"

#include <utility>

#include "common/CurlHandle.h"

namespace morva::http {
namespace {

// libcurl may call this many times per reply, so it appends. Returning any count other than the
// one received would abort the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

}  // namespace

Client::Client(Options options) : options_(std::move(options)) {}

Response Client::post(const std::string& url, std::string_view body, const std::string& contentType,
                      const std::vector<std::string>& headers) const {
    std::vector<std::string> all = headers;
    all.push_back("Content-Type: " + contentType);
    // The pointer to this string is non-null even for an empty body, so perform() still sends a
    // POST.
    const std::string bytes(body);
    return perform(url, &bytes, all);
}

Response Client::get(const std::string& url, const std::vector<std::string>& headers) const {
    return perform(url, nullptr, headers);
}

Response Client::perform(const std::string& url, const std::string* body,
                         const std::vector<std::string>& headers) const {
    Response response;
    curl::Easy curl = curl::newEasy();
    if (!curl) {
        response.error = curl::noHandleReason();
        return response;
    }
    CURL* h = curl.get();
    curl_slist* list = nullptr;
    for (const std::string& line : headers) list = curl_slist_append(list, line.c_str());
    list = curl_slist_append(list, "Expect:");  // no 100-continue round trip
    // libcurl keeps only the pointer to the list, so its owner has to live until the transfer
    // ends.
    curl::List headerList(list);

    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl::setCommonOptions(h, errorText, options_.caFile);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, options_.http10 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(h, CURLOPT_PROXY, options_.proxy.c_str());  // "" turns environment proxies off
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &response.body);
    if (body) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // The body is not copied either; the explicit size lets it hold zero bytes.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        // A transfer that broke off may have delivered part of the body, which must not pass for a
        // reply.
        response.body.clear();
        response.error = curl::errorOf(code, errorText);
        return response;
    }
    response.received = true;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

std::string percentEncode(std::string_view value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes above 127 give valid indexes into hex: "ñ" in UTF-8 is C3 B1 and
    // becomes "%C3%B1".
    for (const unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace morva::http
