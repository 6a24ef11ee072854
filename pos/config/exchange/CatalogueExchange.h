#pragma once

#include <QString>
#include <QStringList>

#include "pos/config/exchange/ExchangeFile.h"

namespace morva::db {
class Database;
}
namespace morva::core {
class MessageService;
}

namespace morva::config {

// The local exchange files, in the working folder.
inline const QString kProductosFile = QStringLiteral("Productos");
inline const QString kProductosCompFile = QStringLiteral("ProductosComp");
inline const QString kVentasFile = QStringLiteral("Ventas");

// What the branches exchange: the product catalogue with its kits, merged
// into a branch's database, and the daily sales totals.
class CatalogueExchange {
public:
    CatalogueExchange(db::Database& db, core::MessageService& messages) : db_(db), messages_(messages) {}

    // Productos.morvaxml (every product with its family and supplier) and
    // ProductosComp.morvaxml (every kit row) in `folder`.
    void writeCatalogue(const QString& folder, const ExchangeProgress& progress = {});
    // Ventas.morvaxml: the sales total of each day that has sales.
    void writeDailySales(const QString& folder, const ExchangeProgress& progress = {});

    // Reads every value of `lines` first: a file with one that does not read
    // (a number or a whole number its column cannot hold) merges nothing and
    // throws std::runtime_error naming the line. Then merges the product
    // records one by one, each in its own transaction: families and suppliers are matched by name (added when
    // missing), a new product is added without stock, an existing one keeps
    // its stock, minimum and maximum. A new product that cannot be saved is
    // reported and skipped; any other failure stops the merge, the records
    // before it staying merged. Throws db::DbError or std::runtime_error.
    void mergeProducts(const QStringList& lines, const ExchangeProgress& progress = {});
    // Replaces every kit row with the records of `lines`, all or nothing
    // (values read first, as for the products);
    // no lines leave the kits as they are.
    void mergeComponents(const QStringList& lines, const ExchangeProgress& progress = {});

private:
    void applyProduct(const ExchangeRecord& record);
    int familyId(const ExchangeRecord& record);
    int supplierId(const QString& name);

    db::Database& db_;
    core::MessageService& messages_;
};

}  // namespace morva::config
