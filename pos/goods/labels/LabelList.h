#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace morva::db {
class Database;
}

namespace morva::goods {

// A product as the label list names it.
struct LabelProduct {
    qint64 id = 0;
    QString nombre, famNom, provNom, codigoBarras, codigoProveedor;
};

// A row of the list of labels to print.
struct LabelListRow {
    qint64 identificador = 0;
    qint64 id = 0;  // product
    QString nombre;
    int cantidad = 0;
    QString familia, proveedor, codigoBarras, codigoProveedor;
};

// The list of labels to print, tbl_Tmp_etiquetas: one list for every
// station sharing the database, kept until it is emptied.
class LabelList {
public:
    explicit LabelList(db::Database& db) : db_(db) {}

    // The product a code names: its Id when the code is a whole number, or a
    // barcode matching it.
    std::optional<LabelProduct> resolve(const QString& code) const;
    void add(const LabelProduct& product, int cantidad);
    // Every product of the family (or supplier), one label each; how many rows were added.
    int addFamily(qint64 familia);
    int addSupplier(qint64 proveedor);
    void remove(qint64 identificador);
    void setCantidad(qint64 identificador, int cantidad);
    void clear();
    QList<LabelListRow> rows() const;

private:
    int addProducts(const QString& where, qint64 key);

    db::Database& db_;
};

}  // namespace morva::goods
