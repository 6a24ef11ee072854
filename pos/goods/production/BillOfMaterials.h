#pragma once

#include <QString>
#include <optional>

namespace morva::db {
class Database;
}

namespace morva::goods {

// The product a bill of materials belongs to, as its screen shows it.
struct BomProduct {
    qint64 id = 0;
    QString nombre, familia, codigoDeBarras, codigoProveedor;
    bool sellado = false;
};

// A product's bill of materials (tbl_app_materialesproductos). Once the
// product is sealed its lines can be neither added nor removed.
class BillOfMaterials {
public:
    explicit BillOfMaterials(db::Database& db) : db_(db) {}

    std::optional<BomProduct> product(qint64 id) const;
    bool sealed(qint64 product) const;
    // A line with quantity 0 and the material's present name; false when the
    // product is sealed or the material does not exist.
    bool addMaterial(qint64 product, qint64 material);
    // False when the product is sealed.
    bool removeLine(qint64 product, qint64 line);
    void seal(qint64 product);

private:
    db::Database& db_;
};

}  // namespace morva::goods
