/*
 * Runs each FTP step as one libcurl request on a single easy handle, so the logged-in connection
 * can serve one call after another. The current folder lives here as a list of names, from which
 * url() builds the full path for each request. A request begins with reset(), sets its URL and own
 * options, and ends in perform(), which turns a libcurl failure into an exception.
 */
#include "common/FtpClient.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>

#include "common/HttpClient.h"
#include "common/PrivateFiles.h"

namespace morva::ftp {
namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileClose>;

}  // namespace

// A handle that could not be made goes unreported here; reset() throws for it at the first
// request.
Client::Client(Server server) : server_(std::move(server)), handle_(curl::newEasy()) {}

// The closing slash after the folders makes libcurl take the URL as a directory when no file is
// given. Folder "a b" and file "c.txt" end the URL in "/a%20b/c.txt".
std::string Client::url(const std::string& file) const {
    std::string text = "ftp://" + server_.host + ":" + std::to_string(server_.port) + "/";
    for (const std::string& folder : folders_) text += http::percentEncode(folder) + "/";
    return text + http::percentEncode(file);
}

void Client::reset() {
    if (!handle_) throw Error(curl::noHandleReason());
    CURL* h = handle_.get();
    curl_easy_reset(h);
    // libcurl writes this buffer only when it has something to report, so old text could otherwise
    // pass for the reason of a new failure.
    errorText_[0] = '\0';
    curl::setCommonOptions(h, errorText_, server_.caFile);
    curl_easy_setopt(h, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    // TRY carries on in plain text when TLS is refused; ALL fails with CURLE_USE_SSL_FAILED, which
    // perform() tells apart.
    curl_easy_setopt(h, CURLOPT_USE_SSL, server_.allowPlain ? CURLUSESSL_TRY : CURLUSESSL_ALL);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, server_.timeoutMs);
    curl_easy_setopt(h, CURLOPT_USERNAME, server_.user.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, server_.password.c_str());
}

void Client::perform() {
    const CURLcode code = curl_easy_perform(handle_.get());
    if (code == CURLE_USE_SSL_FAILED) throw TlsNotOffered(curl::errorOf(code, errorText_));
    if (code != CURLE_OK) throw Error(curl::errorOf(code, errorText_));
}

void Client::connect() {
    connected_ = false;
    folders_.clear();
    reset();
    curl_easy_setopt(handle_.get(), CURLOPT_URL, url().c_str());
    curl_easy_setopt(handle_.get(), CURLOPT_NOBODY, 1L);
    perform();
    connected_ = true;
}

void Client::disconnect() {
    // A new handle drops the connection the old one kept.
    handle_ = curl::newEasy();
    folders_.clear();
    connected_ = false;
}

void Client::changeDir(const std::string& folder) {
    // The folder goes in first because url() reads folders_; a refused one is taken off again
    // below.
    folders_.push_back(folder);
    reset();
    curl_easy_setopt(handle_.get(), CURLOPT_URL, url().c_str());
    curl_easy_setopt(handle_.get(), CURLOPT_NOBODY, 1L);
    try {
        perform();
    } catch (const Error&) {
        folders_.pop_back();
        throw;
    }
}

void Client::remove(const std::string& file) {
    reset();
    const std::string command = "DELE " + file;
    // Runs after libcurl has entered the URL's folder, so DELE takes the bare, unencoded name.
    // libcurl does not copy the list, which must outlive perform().
    curl::List commands(curl_slist_append(nullptr, command.c_str()));
    curl_easy_setopt(handle_.get(), CURLOPT_URL, url().c_str());
    curl_easy_setopt(handle_.get(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(handle_.get(), CURLOPT_POSTQUOTE, commands.get());
    perform();
}

void Client::put(const std::filesystem::path& local, const std::string& remote) {
    File file(std::fopen(local.c_str(), "rb"));
    if (!file) throw Error("no se puede leer " + local.string());
    std::error_code error;
    const auto size = std::filesystem::file_size(local, error);
    reset();
    curl_easy_setopt(handle_.get(), CURLOPT_URL, url(remote).c_str());
    curl_easy_setopt(handle_.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle_.get(), CURLOPT_READDATA, file.get());
    // Without a size the upload simply runs to the end of the file.
    if (!error) curl_easy_setopt(handle_.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    perform();
}

// The download goes to a private file beside `local` that takes its place
// only once it is whole.
void Client::get(const std::string& remote, const std::filesystem::path& local) {
    std::optional<privatefiles::Replacement> partial;
    try {
        partial.emplace(local);
    } catch (const std::filesystem::filesystem_error&) {
        throw Error("no se puede escribir " + local.string());
    }
    {
        // The inner block closes the file before commit() puts it in place.
        File file(std::fopen(partial->path().c_str(), "wb"));
        if (!file) throw Error("no se puede escribir " + partial->path().string());
        reset();
        curl_easy_setopt(handle_.get(), CURLOPT_URL, url(remote).c_str());
        curl_easy_setopt(handle_.get(), CURLOPT_WRITEDATA, file.get());
        perform();
        // The last bytes may still sit in the stdio buffer; flushing brings a full disk to light
        // before commit().
        if (std::fflush(file.get()) != 0) throw Error("no se puede escribir " + partial->path().string());
    }
    try {
        partial->commit();
    } catch (const std::filesystem::filesystem_error&) {
        throw Error("no se puede escribir " + local.string());
    }
}

}  // namespace morva::ftp
