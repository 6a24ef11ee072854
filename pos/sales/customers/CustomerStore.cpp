/*
 * Writes what the customers screen changes: new customers, e-wallet cards and opening balances.
 * Numbers come from named counters, taken just before the row or card that uses them is written.
 * An Id already taken and a balance out of limits come back as return values the screen can
 * explain, while other database failures travel on as exceptions. The rows themselves are written
 * through KeyedRows, CustomerRows and CreditRows.
 */
#include "pos/sales/customers/CustomerStore.h"

#include <limits>

#include "common/Decimal.h"
#include "pos/domain/CreditRows.h"
#include "pos/domain/CustomerRows.h"
#include "schema/Counters.h"
#include "schema/Database.h"
#include "schema/DbError.h"
#include "schema/KeyedRows.h"
#include "schema/SqlTime.h"

namespace morva::sales {

// Built at the first call and kept for the whole run, so the reference stays valid. addCustomer
// hands this list to KeyedRows as the columns of the insert.
const QStringList& customerColumns() {
    static const QStringList columns = {QStringLiteral("Nombre"),
                                        QStringLiteral("RazonSocial"),
                                        QStringLiteral("RFC"),
                                        QStringLiteral("Direccion"),
                                        QStringLiteral("Numeroext"),
                                        QStringLiteral("Numeroint"),
                                        QStringLiteral("Colonia"),
                                        QStringLiteral("Localidad"),
                                        QStringLiteral("Ciudad"),
                                        QStringLiteral("Estado"),
                                        QStringLiteral("CP"),
                                        QStringLiteral("Telefono"),
                                        QStringLiteral("Correo"),
                                        QStringLiteral("Correo2"),
                                        QStringLiteral("Referencia"),
                                        QStringLiteral("Credito"),
                                        QStringLiteral("LimiteCredito"),
                                        QStringLiteral("DiasCredito"),
                                        QStringLiteral("TipoDePagoPlazos"),
                                        QStringLiteral("Descuento"),
                                        QStringLiteral("Categoria"),
                                        QStringLiteral("Vendedor"),
                                        QStringLiteral("Precio"),
                                        QStringLiteral("Monedero"),
                                        QStringLiteral("CodigoContable"),
                                        QStringLiteral("IdNomina"),
                                        QStringLiteral("CodigoSegmentoNegocio")};
    return columns;
}

std::optional<qint64> addCustomer(db::Database& db, const QVariantMap& values, std::optional<qint64> manualId) {
    // The test is whether an Id was given, not its value, so a typed 0 counts as an Id too. A
    // typed Id leaves the counter as it is.
    const qint64 id = manualId ? *manualId : db::takeNext(db, QStringLiteral("Clientes"));
    try {
        db::KeyedRows(db, QStringLiteral("tbl_app_clientes"), customerColumns()).insert(id, values);
    } catch (const db::DbError& error) {
        // Only a repeated key becomes nullopt; the bare throw passes any other error on unchanged.
        if (!error.keyClash()) throw;
        return std::nullopt;
    }
    return id;
}

QString walletCode(const WalletSettings& s, qint64 counter) {
    // Takes the identifier with enough "1" before it to start at MonPosIde. With MonIde "423",
    // length 3 and position 3, the last 3 + 3 - 1 = 5 characters are "11423". The qMax matters
    // because right() returns the whole string for a negative count.
    const QString prefix = (QString(15, QLatin1Char('1')) + s.MonIde).right(qMax(0, s.MonLonIde + s.MonPosIde - 1));
    // The number fills what the prefix leaves. With a code length of 12 and the prefix "11423",
    // counter 42 becomes "0000042" and the code "114230000042". A counter with more digits than
    // the room keeps only its last ones.
    const QString number =
        (QString(16, QLatin1Char('0')) + QString::number(counter)).right(qMax(0, s.MonLonCod - int(prefix.size())));
    return prefix + number;
}

QString assignWallet(db::Database& db, qint64 cliente, const WalletSettings& settings) {
    // Counter and card are written in the same transaction, so a number is not used up without its
    // card being stored.
    return db.transaction([&] {
        QString code = walletCode(settings, db::takeNext(db, QStringLiteral("monederos")));
        domain::CustomerRows(db).setWalletCard(cliente, code);
        return code;
    });
}

// The same write as in assignWallet, with a null code; the `monederos` counter does not move.
void removeWallet(db::Database& db, qint64 cliente) { domain::CustomerRows(db).setWalletCard(cliente, QString()); }

OpeningBalanceResult addOpeningBalance(db::Database& db, const OpeningBalance& b) {
    // Rounded before the check, so the limits are tested on the very figure that is stored.
    const double amount = r4(b.cantidad);
    if (!storable(amount, Sign::ZeroOrMore)) return OpeningBalanceResult::AmountRefused;
    // The document number arrives with 64 bits: 2147483647 still passes, 2147483648 is refused.
    if (b.documento < 0 || b.documento > std::numeric_limits<qint32>::max())
        return OpeningBalanceResult::DocumentRefused;
    // Nothing is paid yet, so the amount and what is still owed start equal: a debt of 1500 has
    // 1500 in both. Both dates are stored at the start of their day.
    domain::CreditRows(db).add({.cliente = b.cliente,
                                .Cantidad = amount,
                                .saldo = amount,
                                .Documento = b.documento,
                                .Fecha = db::sqlDateTime(b.fecha.startOfDay()),
                                .fechavencimiento = db::sqlDateTime(b.vencimiento.startOfDay()),
                                .Status = QStringLiteral("Sin Pago")});
    return OpeningBalanceResult::Added;
}

}  // namespace morva::sales
