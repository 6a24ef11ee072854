#pragma once

#include <QList>
#include <QString>

namespace morva::db {
class Database;
}

namespace morva::test {

// Codes as a shop types them against the codes its products carry, for
// every look-up that takes a typed code: letters compare as their
// lowercase on both engines (accented capitals and ñ included, the Kelvin
// sign as k, the capital I with dot as i; the long s stays apart from s),
// and nothing else is folded or taken as a pattern.
struct TypedCode {
    QString typed;      // a null text stands for a NULL value
    qint64 found;       // the product found; 0 for none
    bool extraBarcode;  // found through the extra barcodes only
};

// Products 1 to 12, each with its barcode, supplier code or extra barcode.
void storeCodedProducts(db::Database& db);
const QList<TypedCode>& typedCodes();

}  // namespace morva::test
