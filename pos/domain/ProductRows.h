#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

#include "pos/domain/Statements.h"

namespace morva::domain {

// A product as the button pad of the sales screen shows it.
struct PadProduct {
    qint64 Id = 0;
    QString Nombre;
    QString CodigoDeBarras;
};

// The catalogue of products (tbl_app_productos) as the modules share it:
// lookups by Id, its stock with the warehouses' (tbl_app_existencias), and
// the writes several screens make. A stock change that follows the product's
// kind goes through domain::StockChange instead.
class ProductRows {
public:
    explicit ProductRows(db::Database& db) : sql_(db, &ProductRows::sql) {}

    // The product's name; null when there is no such product.
    QVariant name(qint64 id) const;
    // The product's name, or `gone` when there is no such product.
    QString nameOr(qint64 id, const QString& gone) const;
    // The product's name and its unit's name; nothing when there is no such product.
    std::optional<std::pair<QString, QString>> nameAndUnit(qint64 id) const;
    // The name of the product's family; empty without one.
    QString familyName(qint64 id) const;
    double cost(qint64 id) const;
    QString barcode(qint64 id) const;
    bool exists(qint64 id) const;
    // Whether some product belongs to family `familia`.
    bool anyOfFamily(qint64 familia) const;
    // The products of family `familia` the pad offers (every kind but kind 4), by name.
    QList<PadProduct> onPad(int familia) const;

    // The stock of the main store (the product's own Existencia); 0 without a product.
    double stock(qint64 id);
    // The same, the row held to the end of the caller's transaction.
    double heldStock(qint64 id) const;
    // The stock of the main store plus every warehouse (ExAct).
    double totalStock(qint64 id);
    // The same with the main store's stock of an inactive product counted as 0.
    double activeTotalStock(qint64 id);
    // Adds a signed quantity to the main store's stock, whatever the product's kind.
    void addStock(qint64 id, double quantity);
    // Every product's main-store stock back to 0.
    void clearStock();

    // Holds the product's row to the end of the caller's transaction.
    void hold(qint64 id);
    void setCost(qint64 id, double costo);
    // Whether the product's bill of materials is sealed, the row held to the
    // end of the caller's transaction.
    bool heldSealed(qint64 id) const;
    void seal(qint64 id);
    void remove(qint64 id);

    enum class Sql {
        Name,
        NameAndUnit,
        FamilyName,
        Cost,
        Barcode,
        Exists,
        AnyOfFamily,
        OnPad,
        Stock,
        HeldStock,
        TotalStock,
        ActiveTotalStock,
        AddStock,
        ClearStock,
        Hold,
        SetCost,
        HeldSealed,
        Seal,
        Remove,
        Count
    };
    static QString sql(Sql which, const db::Dialect& dialect);

private:
    Statements<Sql> sql_;
};

}  // namespace morva::domain
