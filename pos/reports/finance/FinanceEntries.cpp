/*
 * Turns the typed boxes of an income or expense entry into amounts, stores them and describes the
 * receipt to print. A caller first asks refusal for a reason not to store the entry, and calls
 * save only when there is none. Both rely on entryAmounts, so what is checked is also what is
 * stored.
 */
#include "pos/reports/finance/FinanceEntries.h"

#include "common/Decimal.h"
#include "pos/domain/BankPostings.h"
#include "pos/reports/finance/EntryBoxes.h"
#include "pos/reports/finance/FinanceTexts.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

// An empty box is 0, while text that is no number stays nothing, so callers can tell the two
// apart.
std::optional<double> boxValue(const QString& text) {
    if (text.trimmed().isEmpty()) return 0.0;
    return amountIn(text);
}

}  // namespace

// Only for display, so unreadable text counts as 0 here: "100" and "." show 100, though
// entryAmounts turns the same pair down.
QString entryTotalText(const QString& subtotal, const QString& iva) {
    return QString::fromStdString(plainText(boxValue(subtotal).value_or(0) + boxValue(iva).value_or(0)));
}

std::optional<EntryAmounts> entryAmounts(const FinanceEntry& entry) {
    const std::optional<double> subtotal = boxValue(entry.subtotal);
    const std::optional<double> iva = boxValue(entry.iva);
    const std::optional<double> total = boxValue(entry.total);
    // The sum is checked too, since two amounts that each fit a column can add up to one that does
    // not.
    if (!subtotal || !iva || !total || !storable(*subtotal + *iva, Sign::Any)) return std::nullopt;
    // The typed total counts only when both other boxes are empty. With subtotal 100, VAT 16 and
    // total 500, the entry stores 116.
    if (entry.subtotal.trimmed().isEmpty() && entry.iva.trimmed().isEmpty()) return EntryAmounts{*total, 0, *total};
    return EntryAmounts{*subtotal, *iva, *subtotal + *iva};
}

QString FinanceEntries::refusal(const FinanceEntry& entry) {
    if (entry.categoria <= 0) return texts::kEligeCategoria;
    if (!entryAmounts(entry)) return texts::kCantidadInvalida;
    // An account is needed only for a new entry that is posted to a bank, as save makes no posting
    // for a modified one.
    if (entry.id == 0 && entry.afectarBancos && entry.cuenta <= 0) return texts::kEligeCuenta;
    return {};
}

int FinanceEntries::save(const FinanceEntry& entry) {
    // Dereferenced without a test, so refusal must have come back empty for this entry.
    const EntryAmounts amounts = *entryAmounts(entry);
    // All three amounts take the same sign: a withdrawal of 100 plus 16 is stored as -100, -16 and
    // -116.
    const double sign = entry.retiro ? -1 : 1;
    const int tipo = entry.retiro ? 1 : 2;
    const QString fecha = db::sqlDateTime(entry.fecha);
    QVariantMap values{{QStringLiteral("Titulo"), entry.titulo},
                       {QStringLiteral("Categoria"), entry.categoria},
                       {QStringLiteral("Tipo"), tipo},
                       {QStringLiteral("Cantidad"), sign * amounts.total},
                       {QStringLiteral("SubTotal"), sign * amounts.subtotal},
                       {QStringLiteral("IVA"), sign * amounts.iva},
                       {QStringLiteral("Descripcion"), entry.descripcion},
                       {QStringLiteral("Fecha"), fecha}};
    return db_.transaction([&] {
        if (entry.id != 0) {
            // Added only for the UPDATE, whose WHERE needs it; the INSERT below goes without an id
            // and gets the new one back.
            values.insert(QStringLiteral("id"), entry.id);
            db_.exec(QStringLiteral("UPDATE tbl_app_movimientosfinanzas SET Titulo = :Titulo, Categoria = :Categoria, "
                                    "Tipo = :Tipo, Cantidad = :Cantidad, SubTotal = :SubTotal, IVA = :IVA, "
                                    "Descripcion = :Descripcion, Fecha = :Fecha WHERE id = :id"),
                     values);
            return entry.id;
        }
        const int id = int(db_.insertReturningId(QStringLiteral("tbl_app_movimientosfinanzas"), values));
        // In the same transaction as the insert, with the same signed total and date.
        if (entry.afectarBancos)
            domain::postBankMovement(db_, entry.cuenta, tipo, sign * amounts.total,
                                     entry.titulo + QLatin1Char('-') + entry.descripcion, fecha, ahora_);
        return id;
    });
}

// The LEFT JOIN keeps an entry whose category no longer exists; its Catnom is then null.
QString FinanceEntries::receiptSql(const db::Database& db) {
    return QStringLiteral(
               "SELECT a.*, b.Categoria AS Catnom, %1 AS Tiporet FROM tbl_app_movimientosfinanzas a "
               "LEFT JOIN tbl_app_categoriasfinanzas b ON a.Categoria = b.Id WHERE a.id = :id")
        .arg(db.dialect().iif(QStringLiteral("a.Tipo = 1"), QStringLiteral("'Retiro'"), QStringLiteral("'Depósito'")));
}

ReportRequest FinanceEntries::receiptRequest(const db::Database& db, int id) {
    ReportRequest request;
    request.templateName = QStringLiteral("MovimientoFinanzas");
    request.add(QStringLiteral("DSMovimientos"), receiptSql(db), {{QStringLiteral("id"), id}});
    request.add(QStringLiteral("frxDBDataset2"), QStringLiteral("SELECT * FROM View_App_Datos"));
    return request;
}

}  // namespace morva::reports
