#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace morva::db {
class Database;
}

namespace morva::sales {

class SaleGrid;

// The items a business asks for with a sale (the first settings row).
struct ExtraDataSettings {
    bool MostrarSiempre = false;
    int CantidadAMostrar = 0;
    QStringList labels;  // Campo1 .. Campo25
};

// A product of the sale that asks for the extra data.
struct ExtraDataEntry {
    double cantidad = 0;
    QString producto;
};

// Whether a sale asks for its extra data, and for which products.
struct ExtraDataRequest {
    bool due = false;
    ExtraDataSettings settings;
    QList<ExtraDataEntry> entries;  // TmpPDECantidad / TmpPDEProducto
};

constexpr int kExtraDataFields = 25;

ExtraDataSettings readExtraDataSettings(db::Database& db);
// Asked on every sale, or when an active product of the grid has DatosExtras.
ExtraDataRequest extraDataFor(db::Database& db, const SaleGrid& grid);

// The capture dialog: the values typed for the shown items.
class ExtraDataCapture {
public:
    virtual ~ExtraDataCapture() = default;
    // The values of items 1..25; hidden items empty.
    virtual QStringList capture(const ExtraDataSettings& settings) = 0;
};

// "Guardar" refuses while one of the shown items is empty.
bool extraDataComplete(const QStringList& values, int shown);

// One row per product that asked (one row without a product when the data is
// asked on every sale and no product did), each with the same values.
void storeExtraData(db::Database& db, int nota, const QStringList& values, const QList<ExtraDataEntry>& entries);

// The first value stored for item `campo` (1..25) that begins with `typed`.
QString extraDataSuggestion(db::Database& db, int campo, const QString& typed);

}  // namespace morva::sales
