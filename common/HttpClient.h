#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// The one HTTP client of the project, over libcurl, without Qt. TLS peers
// are always verified, against the system's store or a given CA file.
namespace morva::http {

struct Options {
    std::chrono::milliseconds timeout{90000};
    bool http10 = false;  // HTTP/1.0 requests
    std::string caFile;   // PEM bundle of trusted CAs; empty: the system's store
    std::string proxy;    // "host:port" or a proxy URL; empty: no proxy, whatever the environment says
};

struct Response {
    bool received = false;  // false: no HTTP reply (connection, name, TLS, time-out)
    long status = 0;
    std::string body;   // bytes as received
    std::string error;  // libcurl's text when nothing was received
};

class Client {
public:
    explicit Client(Options options = {});

    // `headers` are whole header lines ("SOAPAction: \"...\"").
    Response post(const std::string& url, std::string_view body, const std::string& contentType,
                  const std::vector<std::string>& headers = {}) const;
    Response get(const std::string& url, const std::vector<std::string>& headers = {}) const;

private:
    Response perform(const std::string& url, const std::string* body, const std::vector<std::string>& headers) const;

    Options options_;
};

// RFC 3986 percent-encoding for a query value: everything but A-Z a-z 0-9 - . _ ~.
std::string percentEncode(std::string_view value);

}  // namespace morva::http
