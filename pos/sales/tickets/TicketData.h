#pragma once

#include <QHash>
#include <QString>

#include "reporting/ReportData.h"

namespace morva::db {
class Database;
}

namespace morva::sales {

// The ticket dataset "Fdata": one row per line of a document with the same
// columns for sale notes, remissions and transfers, so that their templates
// read alike. Each document gives the expressions of the columns it fills
// differently; the line is "A", its header "S", its product "P".
struct TicketLineSource {
    QString lineTable;
    QString headerTable;
    QHash<QString, QString> columns;  // column name -> SQL expression
    bool alphabetical = false;        // ConfOrdenAlfabetico: ordered by the line name
};

report::DataSet readTicketLines(db::Database& db, const TicketLineSource& source, int documentId);

// The lines of sale note `nota` as its ticket prints them.
TicketLineSource saleNoteLines(db::Database& db, bool alphabetical);

// The lines of a remission as its ticket prints them.
TicketLineSource remissionLines(db::Database& db, bool alphabetical);
// The lines of a branch transfer as its reprint shows them: user "Admin",
// the product's barcode as `Barcode`, in line order.
TicketLineSource transferReprintLines();

// The customer row (none for an unknown customer).
report::DataSet customerRow(db::Database& db, int cliente);
// Extra data captured for the note.
report::DataSet noteExtraData(db::Database& db, int nota);
// One row `total`: what the customer owes (sum of the credit rows' positive saldo).
report::DataSet customerDebt(db::Database& db, int cliente);
// One row `totalletra`: the amount in words without its sign, "... PESOS 58/100 M.N.".
report::DataSet totalInWords(double total);

}  // namespace morva::sales
