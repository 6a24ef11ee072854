#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "pos/reports/ReportRequest.h"

namespace morva::db {
class Database;
}

namespace morva::reports {

// An income or expense entry as the dialog gives it: amounts as typed.
struct FinanceEntry {
    int id = 0;  // 0: a new entry
    QString titulo;
    int categoria = 0;
    bool retiro = true;
    QString subtotal;
    QString iva;
    QString total;
    QString descripcion;
    QDateTime fecha;
    bool afectarBancos = false;  // new entries only
    int cuenta = 0;
};

struct EntryAmounts {
    double subtotal = 0;
    double iva = 0;
    double total = 0;
};

// The total the dialog shows for a subtotal and a VAT (an empty box counts 0).
QString entryTotalText(const QString& subtotal, const QString& iva);
// The amounts an entry stores, unsigned: total = subtotal + VAT, except that a
// total typed alone is kept as the subtotal with no VAT. Nothing when a box
// holds no number.
std::optional<EntryAmounts> entryAmounts(const FinanceEntry& entry);

// Income and expense entries, with the sign of their kind; a new entry may be
// posted to a bank account in the same transaction.
class FinanceEntries {
public:
    FinanceEntries(db::Database& db, QString ahora) : db_(db), ahora_(std::move(ahora)) {}

    // Why the entry may not be stored; empty when it may.
    static QString refusal(const FinanceEntry& entry);
    // Stores a checked entry; its Id.
    int save(const FinanceEntry& entry);

    // The receipt's row: the entry, `Catnom` and `Tiporet`.
    static QString receiptSql(const db::Database& db);
    // The receipt of entry `id` with the company's data.
    static ReportRequest receiptRequest(const db::Database& db, int id);

private:
    db::Database& db_;
    QString ahora_;
};

}  // namespace morva::reports
