#pragma once

#include <QString>
#include <optional>

namespace morva::db {
class Database;
}

namespace morva::goods {

// The product Id a typed code names: a whole number (IsStrANumber) within the
// range of an Id column; nullopt for any other code.
std::optional<qint64> productIdOf(const QString& code);

// A typed product code resolved to a product: its Id when the code is a whole
// number, its barcode, its supplier code and, where a screen looks there,
// its extra barcodes. The codes compare equal ignoring letter case; a "%" or
// "_" typed is only a character. When several products match, the Id match
// wins, then the barcode, the supplier code and the extra barcodes, each
// taking its lowest Id.
class ProductLookup {
public:
    enum Where {
        Barcode = 1,
        SupplierCode = 2,
        ExtraBarcodes = 4,
        ActiveOnly = 8,  // inactive products are not found, not even by an extra barcode
        WithoutId = 16,  // the code is never taken for an Id
    };

    explicit ProductLookup(db::Database& db) : db_(db) {}

    // The product found, or nullopt (an empty code finds nothing).
    std::optional<qint64> find(const QString& code, int where) const;

private:
    db::Database& db_;
};

}  // namespace morva::goods
