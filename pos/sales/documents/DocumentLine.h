#pragma once

#include <QString>

#include "pos/domain/StockChange.h"
#include "pos/sales/cart/LineAmounts.h"
#include "pos/sales/cart/SaleGrid.h"
#include "pos/sales/save/LineProduct.h"

namespace morva::core {
class Clock;
struct Settings;
}  // namespace morva::core

namespace morva::sales {

// What the documents made from the sales screen (layaways, remissions,
// transfers, work-order concepts) work with.
struct DocumentContext {
    db::Database& db;
    const core::Settings& conf;
    const core::Clock& clock;
    int usuario = 0;  // ConfUsuario
};

// One grid line priced for a stored document: the same amounts a sale line gets.
struct DocumentLine {
    QString code;  // grid column 8
    qint64 id = 0;
    QString nombre;  // grid column 2
    double cantidad = 0;
    double descuento = 0;  // grid column 10, percent
    LineProduct product;
    LineAmounts amounts;
    double precioEspecial = 0;  // Precio1 with the product's own taxes
    double costo = 0;           // a kit's cost is its components'
    double comision = 0;
};

class DocumentLinePricer {
public:
    DocumentLinePricer(db::Database& db, double IVAConf);
    // Line `row` of `grid`; throws db::OutOfRange when a figure of it is
    // past the limit of stored figures.
    DocumentLine price(const SaleGrid& grid, int row);

private:
    db::Database::Prepared product_;
    double IVAConf_;
};

// Stock changes of a document's lines, by the sale's rules, in `almacen`
// (0: the general stock).
class DocumentStock {
public:
    DocumentStock(db::Database& db, int almacen);
    // Adds `cantidad` to product `id` and gives its total stock afterwards.
    double change(qint64 id, double cantidad);

private:
    db::Database& db_;
    domain::StockChange stock_;
    int almacen_;
};

// A NULL of the column's type where a document leaves a number unset.
QVariant idOrNull(qint64 id);

// A stored line back as a grid row: quantity, name, "code/barcode", stock,
// price before taxes and code; no discount (the price already holds it).
SaleRow loadedRow(const QString& cantidad, const QString& nombre, const QString& codigo, const QString& codigoBarras,
                  const QString& existencia, const QString& precioSIVA);

}  // namespace morva::sales
