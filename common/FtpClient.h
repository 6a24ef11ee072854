#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/CurlHandle.h"

// The FTP client of the project, over libcurl, without Qt.
namespace morva::ftp {

struct Server {
    std::string host;
    int port = 21;
    std::string user, password;
    // The password goes without TLS when the server offers none only for an
    // account saved to send it so; otherwise the session refuses.
    bool allowPlain = false;
    std::string caFile;       // PEM bundle of trusted CAs; empty: the system's store
    long timeoutMs = 120000;  // per command or transfer
};

// A failed command; the text is libcurl's (it never holds the password).
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server offers no TLS and the account may not send its password without.
class TlsNotOffered : public Error {
public:
    using Error::Error;
};

// One session over IPv4, without proxy, binary passive transfers. The session
// switches to TLS (AUTH TLS, verified); it stays plain when the server offers
// none only with `allowPlain`. The handle keeps the connection between calls.
class Client {
public:
    explicit Client(Server server);

    // Logs in at the top folder. Throws Error.
    void connect();
    bool connected() const { return connected_; }
    void disconnect();

    // Enters `folder` under the current one; a folder that is not there throws.
    void changeDir(const std::string& folder);
    // Deletes `file` of the current folder. Throws Error.
    void remove(const std::string& file);
    // Stores `local` as `remote` in the current folder, replacing it.
    void put(const std::filesystem::path& local, const std::string& remote);
    // Fetches `remote` of the current folder into `local`, replacing it only
    // once the whole file has arrived.
    void get(const std::string& remote, const std::filesystem::path& local);

private:
    // The URL of the current folder, with `file` when given.
    std::string url(const std::string& file = {}) const;
    // Runs the handle's request; throws Error on failure.
    void perform();
    // Clears the previous request's options, keeps the connection.
    void reset();

    Server server_;
    curl::Easy handle_;
    std::vector<std::string> folders_;
    char errorText_[CURL_ERROR_SIZE] = {};
    bool connected_ = false;
};

}  // namespace morva::ftp
