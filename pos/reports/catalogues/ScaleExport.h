#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "pos/reports/catalogues/CatalogueListings.h"

namespace morva::db {
class Database;
}

namespace morva::reports {

// The label scales' product file: one line per product, each a TAB and then
// "PLU", Id, Id, barcode, name, price, "1" and "10" separated by TABs, ended
// by CR LF, in Windows-1252. The price is Precio1 with VAT on a taxable
// product, as its shortest decimal text.
struct ScaleExport {
    // Reports the rows written so far out of `total`, now and then.
    std::function<void(int done, int total)> progress;

    QByteArray build(db::Database& db, CatalogueOrder orden, double confIva) const;
};

// One line of the file, in UTF-8.
QString scaleLine(qint64 id, const QString& codigoDeBarras, const QString& nombre, double precio);

}  // namespace morva::reports
