#include "common/SmtpSender.h"

#include <openssl/evp.h>

#include <ctime>
#include <memory>

#include "common/CurlHandle.h"

namespace morva {

namespace {

// RFC 5322 date of now, with English names whatever the locale.
std::string mailDate() {
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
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
    std::string encoded(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int size = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                     reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    encoded.resize(static_cast<size_t>(size));
    return "=?UTF-8?B?" + encoded + "?=";
}

}  // namespace

std::string sendMail(const SmtpServer& server, const MailMessage& message) {
    curl::Easy curl = curl::newEasy();
    if (!curl) return "libcurl no disponible";
    CURL* h = curl.get();

    const std::string url = "smtp://" + server.host + ":" + std::to_string(server.port);
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl::setCommonOptions(h, errorText, server.caFile);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, server.timeoutMs);
    curl_easy_setopt(h, CURLOPT_USE_SSL, server.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    if (!server.user.empty() || !server.password.empty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, server.user.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, server.password.c_str());
    }
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, ("<" + message.from + ">").c_str());
    curl_slist* rcpt = nullptr;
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
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, head);

    std::unique_ptr<curl_mime, curl::Free> mime(curl_mime_init(h));
    for (const MailPart& part : message.parts) {
        curl_mimepart* p = curl_mime_addpart(mime.get());
        if (part.file.empty()) {
            curl_mime_data(p, part.text.c_str(), CURL_ZERO_TERMINATED);
            curl_mime_type(p, "text/plain; charset=UTF-8");
            curl_mime_encoder(p, "quoted-printable");
            continue;
        }
        std::error_code missing;
        if (!std::filesystem::is_regular_file(part.file, missing) || curl_mime_filedata(p, part.file.c_str()) != CURLE_OK)
            return "no se puede leer " + part.file.string();
        curl_mime_filename(p, part.file.filename().c_str());
        curl_mime_encoder(p, "base64");
    }
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl_easy_perform(h);
    if (code == CURLE_OK) return {};
    return curl::errorOf(code, errorText);
}

}  // namespace morva
