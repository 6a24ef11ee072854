#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <string>

namespace morva::aftersales {

// A sender mailbox with its password in clear, in memory only.
struct SenderMailbox {
    QString Correo;
    int Relays = 0;
    QString Host, Usuario, Pass, Puerto;
    bool SinCifrar = false;
};

struct MailRecipient {
    QString Nombre;  // logged when the sending fails
    QString Correo;  // one or more addresses separated by commas
};

struct MailContent {
    QString Titulo;
    QString body;
    bool html = false;
};

// How a sending ended, and the message that says so.
struct MassMailEnd {
    enum class Reason { AllSent, OutOfMailboxes, ConnectionFailed, Stopped };
    Reason reason = Reason::AllSent;
    QString message;  // empty when stopped
    QString detail;   // why a connection failed
};

// Sends one message to each recipient through the sender mailboxes in turn:
// a mailbox sends its `Relays` messages, or, to customers, fails three in a
// row (those three are tried again with the next mailbox); then the next one
// connects. `report` gets each log line and how many recipients were handled.
class MassMailing {
public:
    using Report = std::function<void(const QString& line, int handled)>;

    MassMailing(QList<SenderMailbox> senders, QList<MailRecipient> recipients, bool customers, MailContent content,
                std::string caFile)
        : senders_(std::move(senders)),
          recipients_(std::move(recipients)),
          customers_(customers),
          content_(std::move(content)),
          caFile_(std::move(caFile)) {}

    MassMailEnd run(const Report& report, const std::atomic<bool>& stop);

private:
    QList<SenderMailbox> senders_;
    QList<MailRecipient> recipients_;
    bool customers_;
    MailContent content_;
    std::string caFile_;
};

// The addresses of a `Correo` text ("a@x.mx, b@y.mx").
QStringList addressesOf(const QString& correo);

}  // namespace morva::aftersales
