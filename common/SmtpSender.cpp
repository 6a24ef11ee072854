/*
 * Sends mail through libcurl's SMTP support. A session holds one easy handle, which lets libcurl
 * reuse the connection and login from message to message. open gives the handle its lasting
 * options (URL, TLS rule, login) and runs both at construction and after a disconnect; connect and
 * send add their own options around one blocking transfer. Network failures come back as an
 * SmtpResult made from the curl code, and sendMail wraps a session around a single message.
 */
#include "common/SmtpSender.h"

#include <openssl/evp.h>

#include <ctime>
#include <memory>

#include "common/CurlHandle.h"

namespace morva {

namespace {

constexpr int kImplicitTlsPort = 465;

// RFC 5322 date of now, with English names whatever the locale.
std::string mailDate() {
    // Indexed by tm_wday, where 0 is Sunday, and by tm_mon, where 0 is January. strftime's own %a
    // and %b would follow the locale; the fields left to it are numeric.
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char rest[64];
    std::strftime(rest, sizeof rest, " %Y %H:%M:%S %z", &tm);
    return std::string(days[tm.tm_wday]) + ", " + std::to_string(tm.tm_mday) + " " + months[tm.tm_mon] + rest;
}

// "=?UTF-8?B?...?=" for a header text that is not plain ASCII.
std::string headerText(const std::string& text) {
    bool ascii = true;
    for (unsigned char c : text) ascii = ascii && c < 0x80;
    if (ascii) return text;
    // Base64 gives 4 characters for each 3 bytes begun, and EVP_EncodeBlock adds a NUL. "Señal" is
    // 6 bytes in UTF-8, so 9 are reserved and the resize to the returned 8 drops the NUL.
    std::string encoded(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int size = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                     reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
    encoded.resize(static_cast<size_t>(size));
    return "=?UTF-8?B?" + encoded + "?=";
}

}  // namespace

// Lives on the heap, so the address of errorText stays the same for as long as the curl handle may
// write to it.
struct SmtpSession::Handle {
    curl::Easy curl;
    char errorText[CURL_ERROR_SIZE] = {};
    std::string url;
};

// server_ must be filled before open reads it.
SmtpSession::SmtpSession(SmtpServer server) : server_(std::move(server)) { open(); }

void SmtpSession::open() {
    handle_ = std::make_unique<Handle>();
    handle_->curl = curl::newEasy();
    CURL* h = handle_->curl.get();
    // An empty curl handle is left in place; connect and send test for it and answer
    // ConnectionFailed.
    if (!h) return;
    handle_->url = smtpUrl(server_);
    curl_easy_setopt(h, CURLOPT_URL, handle_->url.c_str());
    curl::setCommonOptions(h, handle_->errorText, server_.caFile);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, server_.timeoutMs);
    const bool login = !server_.user.empty() || !server_.password.empty();
    // A login forces TLS unless allowPlain is set. With a user, requireTls false and allowPlain
    // false, the result is CURLUSESSL_ALL, which fails without TLS; with no login it is
    // CURLUSESSL_TRY, which goes on in plain when the server offers none.
    const bool tlsOnly = server_.requireTls || (login && !server_.allowPlain);
    curl_easy_setopt(h, CURLOPT_USE_SSL, tlsOnly ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    if (login) {
        curl_easy_setopt(h, CURLOPT_USERNAME, server_.user.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, server_.password.c_str());
    }
}

// Defined here because unique_ptr needs the complete Handle to destroy it.
SmtpSession::~SmtpSession() = default;

SmtpResult SmtpSession::connect() {
    using Outcome = SmtpResult::Outcome;
    CURL* h = handle_->curl.get();
    if (!h) return {Outcome::ConnectionFailed, curl::noHandleReason()};
    // A NOOP after the greeting, STARTTLS and the login proves the mailbox.
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    // The buffer outlives each transfer, so it is emptied first lest an earlier error be reported
    // for this one.
    handle_->errorText[0] = '\0';
    const CURLcode code = curl_easy_perform(h);
    // Options stay on the handle between transfers; left set, these two would carry over into the
    // next send.
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    if (code == CURLE_OK) return {};
    return {code == CURLE_USE_SSL_FAILED ? Outcome::TlsNotOffered : Outcome::ConnectionFailed,
            curl::errorOf(code, handle_->errorText)};
}

SmtpResult SmtpSession::send(const MailMessage& message) {
    using Outcome = SmtpResult::Outcome;
    CURL* h = handle_->curl.get();
    if (!h) return {Outcome::ConnectionFailed, curl::noHandleReason()};
    if (message.to.empty()) return {Outcome::Refused, "sin destinatarios"};

    const std::string from = "<" + message.from + ">";
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.c_str());
    curl_slist* rcpt = nullptr;
    // curl_slist_append copies the string, so the temporary may go at once. CURLOPT_MAIL_RCPT
    // keeps only the list's pointer, so the list has to live until the transfer ends.
    for (const std::string& to : message.to) rcpt = curl_slist_append(rcpt, ("<" + to + ">").c_str());
    curl::List recipients(rcpt);
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);

    std::string toHeader = "To: ";
    for (size_t i = 0; i < message.to.size(); ++i) toHeader += (i ? ", " : "") + message.to[i];
    curl_slist* head = nullptr;
    for (const std::string& line : {"Date: " + mailDate(), "From: " + message.from, toHeader,
                                    "Subject: " + headerText(message.subject), "X-Mailer: " + message.mailer})
        head = curl_slist_append(head, line.c_str());
    curl::List headers(head);
    // With a MIME body over SMTP these lines become the message's own headers; libcurl adds
    // MIME-Version and Content-Type itself.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, head);

    std::unique_ptr<curl_mime, curl::Free> mime(curl_mime_init(h));
    for (const MailPart& part : message.parts) {
        curl_mimepart* p = curl_mime_addpart(mime.get());
        if (part.file.empty()) {
            // Copies the text up to its first NUL byte.
            curl_mime_data(p, part.text.c_str(), CURL_ZERO_TERMINATED);
            curl_mime_type(p, (part.textType + "; charset=UTF-8").c_str());
            curl_mime_encoder(p, "quoted-printable");
            continue;
        }
        // With an error_code, a missing or unreachable path yields false instead of an exception.
        std::error_code missing;
        if (!std::filesystem::is_regular_file(part.file, missing) ||
            curl_mime_filedata(p, part.file.c_str()) != CURLE_OK)
            return {Outcome::Refused, "no se puede leer " + part.file.string()};
        curl_mime_filename(p, part.file.filename().c_str());
        // Base64 carries arbitrary file bytes through servers that accept only short 7-bit lines.
        curl_mime_encoder(p, "base64");
    }
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());

    handle_->errorText[0] = '\0';
    const CURLcode code = curl_easy_perform(h);
    // The handle keeps no pointer into this call's lists and parts.
    curl_easy_setopt(h, CURLOPT_MIMEPOST, nullptr);
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, nullptr);
    if (code == CURLE_OK) return {};
    // libcurl answers a command the server rejected (MAIL, RCPT, DATA) with
    // CURLE_SEND_ERROR; everything else is the connection or the login.
    const Outcome outcome = code == CURLE_SEND_ERROR       ? Outcome::Refused
                            : code == CURLE_USE_SSL_FAILED ? Outcome::TlsNotOffered
                                                           : Outcome::ConnectionFailed;
    return {outcome, curl::errorOf(code, handle_->errorText)};
}

void SmtpSession::disconnect() {
    handle_.reset();  // the handle's cleanup says QUIT
    // Leaves a fresh handle, so the session can be used again; nothing is sent until the next
    // connect or send.
    open();
}

std::string smtpUrl(const SmtpServer& server) {
    // 465 is the port of TLS from the first byte; the others switch with STARTTLS.
    const bool implicit = server.implicitTls || server.port == kImplicitTlsPort;
    return (implicit ? "smtps://" : "smtp://") + server.host + ":" + std::to_string(server.port);
}

SmtpResult sendMail(const SmtpServer& server, const MailMessage& message) {
    // The connection closes when `session` goes out of scope, after the result is made.
    SmtpSession session(server);
    return session.send(message);
}

}  // namespace morva
