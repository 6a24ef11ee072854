#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace morva::db {
class Database;
}

namespace morva::aftersales {

// One line of the quotation list; its text as the list shows it.
struct QuoteListEntry {
    int Id = 0;
    QString text;  // "Id - Nombre - Fecha Cliente"
};

struct QuoteHeader {
    QString Nombre;
    int Cliente = 0;
    int Vendedor = 0;
    double Total = 0;
    double Efectivo = 0;  // the discount amount shown
};

// A stored quotation as the sales grid takes it back.
struct LoadedQuote {
    int Id = 0;
    int Cliente = 0;
    QList<QStringList> cells;  // one sales-grid row per line
};

// The saved quotations (tbl_app_saldoscotizaciones and their lines).
class QuoteStore {
public:
    explicit QuoteStore(db::Database& db) : db_(db) {}

    // Newest first; `days` 0: no date limit.
    QList<QuoteListEntry> list(int days, const QDateTime& now) const;
    bool exists(const QString& nombre) const;
    // Stores the cart's lines under the header's name, replacing a quotation
    // of that name, in one transaction. Gives the new number.
    int save(const QuoteHeader& header, const QList<QStringList>& lines, const QDateTime& now);
    // Lines by product name when `alphabetical`, else as stored.
    LoadedQuote load(int id, bool alphabetical) const;
    // Header and lines; the comments stay.
    void remove(int id);

private:
    db::Database& db_;
};

}  // namespace morva::aftersales
