/*
 * Reads and writes the table of mass mail accounts, in which the Prueba column separates test
 * addresses from sender mailboxes. Passwords travel apart from the other columns: store leaves
 * them out, setPassword seals them, and senders opens them again for a mailing. rows gives them as
 * stored, so the account dialog can only tell whether one is set.
 */
#include "pos/aftersales/mail/MailboxStore.h"

#include <QSqlQuery>
#include <stdexcept>

#include "common/SecretBox.h"
#include "pos/aftersales/mail/MassMailing.h"
#include "schema/Database.h"

namespace morva::aftersales {

QList<MailboxRow> MailboxStore::rows() const {
    // The select order, the value indexes and the field order of MailboxRow have to match, since
    // the rows are built by position.
    QSqlQuery q = db_.exec(
        QStringLiteral("SELECT Id, Correo, Relays, Prueba, Host, Usuario, Pass, Puerto, SinCifrar "
                       "FROM Tbl_App_CorreosCorreoMasivo ORDER BY Id"));
    QList<MailboxRow> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toBool(),
                    q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                    q.value(8).toBool()});
    return out;
}

QStringList MailboxStore::testAddresses() const {
    // The dialect supplies the literal for true because databases write it differently.
    QSqlQuery q = db_.exec(QStringLiteral("SELECT Correo FROM Tbl_App_CorreosCorreoMasivo WHERE Prueba = ") +
                           db_.dialect().boolean(true) + QStringLiteral(" ORDER BY Id"));
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

int MailboxStore::store(const MailboxRow& r) {
    // Pass is left out on purpose, so an edit to another column cannot overwrite the stored
    // password.
    const QVariantMap values{{QStringLiteral("Correo"), r.Correo},      {QStringLiteral("Relays"), r.Relays},
                             {QStringLiteral("Prueba"), r.Prueba},      {QStringLiteral("Host"), r.Host},
                             {QStringLiteral("Usuario"), r.Usuario},    {QStringLiteral("Puerto"), r.Puerto},
                             {QStringLiteral("SinCifrar"), r.SinCifrar}};
    // Id 0 marks a row that is not in the table yet; the new Id is handed back so the caller can
    // use it for setPassword.
    if (r.Id == 0)
        return static_cast<int>(db_.insertReturningId(QStringLiteral("Tbl_App_CorreosCorreoMasivo"), values));
    QVariantMap params = values;
    params.insert(QStringLiteral("id"), r.Id);
    db_.exec(
        QStringLiteral("UPDATE Tbl_App_CorreosCorreoMasivo SET Correo = :Correo, Relays = :Relays, "
                       "Prueba = :Prueba, Host = :Host, Usuario = :Usuario, Puerto = :Puerto, SinCifrar = :SinCifrar "
                       "WHERE Id = :id"),
        params);
    return r.Id;
}

bool MailboxStore::setPassword(int id, const QString& clear) {
    // Without a box nothing is written, so a password typed here does not reach the table in
    // clear.
    if (!secrets_) return false;
    db_.exec(QStringLiteral("UPDATE Tbl_App_CorreosCorreoMasivo SET Pass = :p WHERE Id = :id"),
             {{QStringLiteral("p"), QString::fromStdString(secrets_->seal(clear.toStdString()))},
              {QStringLiteral("id"), id}});
    return true;
}

void MailboxStore::remove(int id) {
    db_.exec(QStringLiteral("DELETE FROM Tbl_App_CorreosCorreoMasivo WHERE Id = :id"), {{QStringLiteral("id"), id}});
}

QList<SenderMailbox> MailboxStore::senders() const {
    QList<SenderMailbox> out;
    for (const MailboxRow& r : rows()) {
        if (r.Prueba) continue;
        QString pass;
        // There are three cases. With a box, the value is opened. Without one, an unsealed value
        // is used as it stands, and a sealed one leaves the password empty. The mailbox is listed
        // in each case.
        if (secrets_ || !SecretBox::isSealed(r.Pass.toStdString())) {
            try {
                pass = secrets_ ? QString::fromStdString(secrets_->open(r.Pass.toStdString())) : r.Pass;
            } catch (const std::runtime_error&) {
                // Caught per row, so one unreadable password does not cost the other mailboxes.
                pass.clear();  // sealed under another installation's key
            }
        }
        out.append({r.Correo, r.Relays, r.Host, r.Usuario, pass, r.Puerto, r.SinCifrar});
    }
    return out;
}

}  // namespace morva::aftersales
