#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <optional>

#include "pos/goods/ProductRecord.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

enum class EditMode { Browse, New, Modify };

// What the product master's boxes hold when "Aceptar" is pressed: the text of
// every box bound to a column, the list choices (0 = nothing chosen) and the
// check boxes, all keyed by column name.
struct ProductEntry {
    EditMode mode = EditMode::New;
    qint64 currentId = 0;            // the product being modified
    QHash<QString, QString> boxes;   // Id, Nombre, Costo, Precio1, ...
    QHash<QString, qint64> choices;  // Familia, Proveedor, Unidad, TipoProducto, ComisionTipo, MonederoTipo
    QHash<QString, bool> flags;      // Grabable, Pesado, ...
    std::array<double, 6> before{};  // Precio1..5 and Costo when "Modificar" was pressed

    QString box(const QString& column) const { return boxes.value(column); }
};

// Stores a product from the product master: the checks in their order, then
// the duplicate searches, the code from the counter, the row, its price and
// cost history and its cloud queue row, all in one transaction.
class ProductSave {
public:
    explicit ProductSave(core::AppContext& ctx) : ctx_(ctx) {}

    // The product's Id when stored; nullopt after a refusal or a failure,
    // whose message has been shown (nothing was written).
    std::optional<qint64> save(const ProductEntry& entry);

private:
    // The message that refuses the entry before the database is touched.
    std::optional<QString> refusal(const ProductEntry& entry) const;
    ProductRecord record(const ProductEntry& entry) const;
    // Where repeated codes are refused: the entry's codes held to the end of
    // the transaction, so that two stations saving one code take turns.
    void holdCodes(const ProductEntry& entry);
    std::optional<QString> duplicate(const ProductEntry& entry) const;
    bool codeTaken(const QString& code, bool leadingZeroIsNoId, std::optional<qint64> own) const;
    void store(const ProductRecord& row, const ProductEntry& entry);
    void writeHistory(qint64 id, const ProductRecord& row, const ProductEntry& entry);

    core::AppContext& ctx_;
};

}  // namespace morva::goods
