#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace morva {

// Where and how a message is sent.
struct SmtpServer {
    std::string host;
    int port = 25;
    std::string user, password;  // no AUTH when both are empty
    // true: the session must switch to TLS (STARTTLS) or nothing is sent;
    // false: it switches when the server offers it, and stays plain only
    // when no password goes with it or `allowPlain` is set (an account saved
    // to send without encryption). Port 465 speaks TLS from the start.
    bool requireTls = false;
    bool allowPlain = false;
    bool implicitTls = false;  // TLS from the first byte (smtps), as on port 465
    std::string caFile;        // PEM bundle of trusted CAs; empty: the system's store
    long timeoutMs = 60000;
};

// One body part: a text, or a file attached under its own name.
struct MailPart {
    std::string text;
    std::filesystem::path file;           // empty: a text part
    std::string textType = "text/plain";  // of a text part ("text/html")
};

struct MailMessage {
    std::string from;
    std::vector<std::string> to;
    std::string subject;
    std::string mailer;
    std::vector<MailPart> parts;  // multipart/mixed, in this order
};

// What became of one message.
struct SmtpResult {
    // TlsNotOffered: the server offers no TLS and the password may not go
    // without it; nothing was sent.
    enum class Outcome { Sent, Refused, ConnectionFailed, TlsNotOffered };
    Outcome outcome = Outcome::Sent;
    std::string error;  // empty when sent; never holds the password
    bool sent() const { return outcome == Outcome::Sent; }
};

// A connection to one server kept open for many messages: one login, then
// each message on it (libcurl reconnects when the server dropped it). TLS is
// always verified: a certificate that does not verify fails. A message the
// server refuses (a recipient, the sender or the data answered with an
// error) is Refused; any other failure is ConnectionFailed.
class SmtpSession {
public:
    explicit SmtpSession(SmtpServer server);
    ~SmtpSession();
    SmtpSession(const SmtpSession&) = delete;
    SmtpSession& operator=(const SmtpSession&) = delete;

    // Connects and logs in (Sent on success).
    SmtpResult connect();
    SmtpResult send(const MailMessage& message);
    // Says QUIT and closes the connection.
    void disconnect();

private:
    void open();

    SmtpServer server_;
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

// The session's URL: smtps:// for TLS from the first byte (port 465 or
// `implicitTls`), smtp:// otherwise.
std::string smtpUrl(const SmtpServer& server);

// One message on a connection of its own.
SmtpResult sendMail(const SmtpServer& server, const MailMessage& message);

}  // namespace morva
