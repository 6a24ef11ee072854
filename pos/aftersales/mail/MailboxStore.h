#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace morva {
class SecretBox;
}
namespace morva::db {
class Database;
}

namespace morva::aftersales {

struct SenderMailbox;

// A row of Tbl_App_CorreosCorreoMasivo; `Pass` as stored (sealed).
struct MailboxRow {
    int Id = 0;
    QString Correo;
    int Relays = 0;
    bool Prueba = false;
    QString Host, Usuario, Pass, Puerto;
    bool SinCifrar = false;  // the password may go in clear to a server without TLS
};

// The sender mailboxes and test addresses. Passwords are stored sealed by
// the installation's secret box and opened only to send.
class MailboxStore {
public:
    MailboxStore(db::Database& db, const SecretBox* secrets) : db_(db), secrets_(secrets) {}

    // In table order.
    QList<MailboxRow> rows() const;
    // The addresses a test sending goes to, in table order.
    QStringList testAddresses() const;
    // Adds the row (Id 0) or updates it, but for its password; gives its Id.
    int store(const MailboxRow& row);
    // Seals `clear` into the row's password; false without a secret box.
    bool setPassword(int id, const QString& clear);
    void remove(int id);

    // The sender mailboxes with their passwords opened (an unreadable one is
    // empty), in table order.
    QList<SenderMailbox> senders() const;

private:
    db::Database& db_;
    const SecretBox* secrets_;
};

}  // namespace morva::aftersales
