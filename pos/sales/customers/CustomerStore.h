#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace morva::db {
class Database;
}

namespace morva::sales {

// The columns of tbl_app_clientes the customers screen edits, Id apart.
const QStringList& customerColumns();

// A new customer: `manualId` as typed, or the next number of the `Clientes`
// counter, which stays raised even when the row is refused. Nullopt when the
// Id is taken; any other failure is thrown.
std::optional<qint64> addCustomer(db::Database& db, const QVariantMap& values, std::optional<qint64> manualId);

// The e-wallet settings that shape a card code.
struct WalletSettings {
    QString MonIde;     // the business's identifier
    int MonLonIde = 0;  // its length
    int MonLonCod = 0;  // length of the whole code
    int MonPosIde = 1;  // where the identifier starts (1 = first)
};

// The card code of e-wallet number `counter`: the identifier after as many
// "1" as put it at its position, then the number padded with zeros to the
// code's length; the sales screen reads the identifier back at that position.
QString walletCode(const WalletSettings& settings, qint64 counter);
// Gives the customer a new card code from the `monederos` counter, in one
// transaction; returns the code.
QString assignWallet(db::Database& db, qint64 cliente, const WalletSettings& settings);
void removeWallet(db::Database& db, qint64 cliente);

// A debt the customer brought from before the system.
struct OpeningBalance {
    qint64 cliente = 0;
    double cantidad = 0;
    qint64 documento = 0;
    QDate fecha;
    QDate vencimiento;
};
enum class OpeningBalanceResult { Added, AmountRefused, DocumentRefused };
// One unpaid tbl_app_credito row ("Sin Pago") for the balance. Refuses,
// writing nothing, an amount that is below zero, not finite or has 15 whole
// digits or more at four places, and a document number that is below zero
// or that the whole-number column (32 bits on the server) cannot hold.
OpeningBalanceResult addOpeningBalance(db::Database& db, const OpeningBalance& balance);

}  // namespace morva::sales
