#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

#include "pos/reports/ReportRequest.h"
#include "schema/Dialect.h"

namespace morva::reports {

// "Movimientos Por Producto": the listed products' (or every product's)
// sales with their profit, stock movements, sales per seller, or price and
// cost changes of a range.
struct VentasXProductoOptions {
    enum class Choice { Movimientos, Ventas, Vendedor, Cambios };

    DateRange range;
    QList<int> productos;
    bool todos = false;  // every product of the database
    Choice choice = Choice::Ventas;

    ReportRequest request() const;
};

// The product whose Id, barcode or supplier code is `code`: its Id and name.
std::optional<std::pair<int, QString>> findProduct(db::Database& db, const QString& code);

}  // namespace morva::reports
