/*
 * Handles the header of a sale note in tbl_app_saldos: lookups, changes of customer, seller and
 * payment method, its invoice number, and its removal together with its lines. The Factura column
 * carries the invoicing state: a note is claimed while it has no invoice, its number can then be
 * exchanged for another, and a release sets it back to '0'. The methods that hold rows depend on a
 * transaction opened by the caller, since none is opened here.
 */
#include "pos/domain/NoteRows.h"

namespace morva::domain {
namespace {

// Find and Held share this text so that header() can unpack either by position; keep the column
// order in step with NoteHeader.
const QString kHeader = QStringLiteral(
    "SELECT Total, Credito, Apartado, SaldoMonedero, Iva, Factura, Almacen FROM tbl_app_saldos "
    "WHERE Id = :nota");

QVariantMap byNote(qint64 nota) { return {{QStringLiteral("nota"), nota}}; }

}  // namespace

QString NoteRows::sql(Sql which, const db::Dialect& d) {
    switch (which) {
    case Sql::Find:
        return kHeader;
    case Sql::Held:
        return kHeader + d.forUpdate();
    case Sql::Customer:
        return QStringLiteral("SELECT Cliente FROM tbl_app_saldos WHERE Id = :nota");
    case Sql::Whole:
        return QStringLiteral("SELECT * FROM tbl_app_saldos WHERE Id = :nota");
    // Changes the header alone. The note's instalments carry their own customer, which
    // CreditRows::setCustomerOfNote() changes.
    case Sql::SetCustomer:
        return QStringLiteral("UPDATE tbl_app_saldos SET Cliente = :cliente WHERE Id = :nota");
    case Sql::SetSeller:
        return QStringLiteral("UPDATE tbl_app_saldos SET Vendedor = :vendedor WHERE Id = :nota");
    case Sql::SetPaymentMethod:
        return QStringLiteral("UPDATE tbl_app_saldos SET MetodoPago = :metodo, Cuenta = :cuenta WHERE Id = :nota");
    // NULL and '0' both count as not invoiced, but an empty string does not match and cannot be
    // claimed.
    case Sql::ClaimForInvoice:
        return QStringLiteral(
            "UPDATE tbl_app_saldos SET Factura = :factura WHERE Id = :nota AND COALESCE(Factura, '0') = '0'");
    // Selects by the number the notes carry now, not by note. If notes 7 and 9 carry "A",
    // exchanging "A" for "B" moves both. Passing '0' as the old number would mark every note that
    // holds '0'.
    case Sql::MarkInvoiced:
        return QStringLiteral(
            "UPDATE tbl_app_saldos SET FechaFactura = :fecha, Factura = :factura, ClienteFactura = :cliente "
            "WHERE Factura = :antes");
    // Resets the number only; FechaFactura and ClienteFactura keep their last values.
    case Sql::ReleaseInvoice:
        return QStringLiteral("UPDATE tbl_app_saldos SET Factura = '0' WHERE Factura = :factura");
    case Sql::HoldInvoiced:
        return QStringLiteral("SELECT Id FROM tbl_app_saldos WHERE Factura = :factura") + d.forUpdate();
    case Sql::InvoiceTaken:
        return QStringLiteral("SELECT Id FROM tbl_app_saldos WHERE Factura = :factura");
    case Sql::RemoveLines:
        return QStringLiteral("DELETE FROM tbl_app_kardex WHERE Saldo = :nota");
    case Sql::Remove:
        return QStringLiteral("DELETE FROM tbl_app_saldos WHERE Id = :nota");
    case Sql::Count:
        break;
    }
    return {};
}

// Pass only Find or Held: the other statements return different columns, or none, and would be
// unpacked wrongly.
std::optional<NoteHeader> NoteRows::header(Sql which, qint64 nota) const {
    QSqlQuery q = sql_.exec(which, byNote(nota));
    if (!q.next()) return std::nullopt;
    return NoteHeader{q.value(0).toDouble(), q.value(1).toBool(),   q.value(2).toBool(), q.value(3).toDouble(),
                      q.value(4).toInt(),    q.value(5).toString(), q.value(6).toInt()};
}

std::optional<NoteHeader> NoteRows::find(qint64 nota) const { return header(Sql::Find, nota); }

std::optional<NoteHeader> NoteRows::held(qint64 nota) const { return header(Sql::Held, nota); }

QVariant NoteRows::customer(qint64 nota) const { return sql_.scalar(Sql::Customer, byNote(nota)); }

QSqlQuery NoteRows::whole(qint64 nota) const { return sql_.exec(Sql::Whole, byNote(nota)); }

void NoteRows::setCustomer(qint64 nota, int cliente) {
    sql_.exec(Sql::SetCustomer, {{QStringLiteral("cliente"), cliente}, {QStringLiteral("nota"), nota}});
}

void NoteRows::setSeller(qint64 nota, int vendedor) {
    sql_.exec(Sql::SetSeller, {{QStringLiteral("vendedor"), vendedor}, {QStringLiteral("nota"), nota}});
}

void NoteRows::setPaymentMethod(qint64 nota, const QString& metodo, const QString& cuenta) {
    sql_.exec(Sql::SetPaymentMethod,
              {{QStringLiteral("metodo"), metodo}, {QStringLiteral("cuenta"), cuenta}, {QStringLiteral("nota"), nota}});
}

// Test and write are one UPDATE, so two tills claiming the same note cannot both win: the first
// changes one row, the second none. False also covers a note that does not exist.
bool NoteRows::claimForInvoice(qint64 nota, const QString& factura) {
    return sql_.exec(Sql::ClaimForInvoice, {{QStringLiteral("factura"), factura}, {QStringLiteral("nota"), nota}})
               .numRowsAffected() == 1;
}

void NoteRows::markInvoiced(const QString& before, const QString& factura, const QString& fecha,
                            const QVariant& cliente) {
    sql_.exec(Sql::MarkInvoiced, {{QStringLiteral("fecha"), fecha},
                                  {QStringLiteral("factura"), factura},
                                  {QStringLiteral("cliente"), cliente},
                                  {QStringLiteral("antes"), before}});
}

void NoteRows::releaseInvoice(const QString& factura) {
    sql_.exec(Sql::ReleaseInvoice, {{QStringLiteral("factura"), factura}});
}

void NoteRows::holdInvoiced(const QString& factura) {
    // The rows themselves are not needed; the statement is run for its locks, so that the set of
    // notes on the invoice stays put while the caller works on it.
    sql_.exec(Sql::HoldInvoiced, {{QStringLiteral("factura"), factura}});
}

bool NoteRows::invoiceTaken(const QString& factura) const {
    // Any matching row yields a non-null Id, so null means the number is free. This takes no lock,
    // so the answer can be outdated by the time it is used.
    return !sql_.scalar(Sql::InvoiceTaken, {{QStringLiteral("factura"), factura}}).isNull();
}

void NoteRows::remove(qint64 nota) {
    // Lines go first, so a failure in between leaves a header without lines rather than lines
    // without a header. Call it inside a transaction to get both or neither. Instalments are not
    // deleted here; CreditRows::removeOfNote() does that.
    sql_.exec(Sql::RemoveLines, byNote(nota));
    sql_.exec(Sql::Remove, byNote(nota));
}

}  // namespace morva::domain
