#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace morva {

// Where and how a message is sent.
struct SmtpServer {
    std::string host;
    int port = 25;
    std::string user, password;  // no AUTH when both are empty
    // true: the session must switch to TLS (STARTTLS) or nothing is sent;
    // false: it switches when the server offers it.
    bool requireTls = false;
    std::string caFile;  // PEM bundle of trusted CAs; empty: the system's store
    long timeoutMs = 60000;
};

// One body part: a text, or a file attached under its own name.
struct MailPart {
    std::string text;
    std::filesystem::path file;  // empty: a text part
};

struct MailMessage {
    std::string from;
    std::vector<std::string> to;
    std::string subject;
    std::string mailer;
    std::vector<MailPart> parts;  // multipart/mixed, in this order
};

// Sends over SMTP with libcurl. TLS is always verified: a certificate that
// does not verify fails the sending. Gives an empty text on success, else the
// error (never holding the password).
std::string sendMail(const SmtpServer& server, const MailMessage& message);

}  // namespace morva
