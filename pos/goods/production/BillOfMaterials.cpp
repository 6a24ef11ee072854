/*
 * Reads a product's heading data and keeps its material lines, refusing changes once it is sealed.
 * addMaterial and removeLine each open a transaction and call sealed first, so the answer still
 * holds when the line is written. product only reads for display: its sellado may be out of date
 * by the time a change is asked for, which is why the changes don't rely on it.
 */
#include "pos/goods/production/BillOfMaterials.h"

#include <QSqlQuery>

#include "pos/domain/ProductRows.h"
#include "schema/Database.h"

namespace morva::goods {

// The left join keeps a product whose family is missing; familia is then an empty string. The
// values are taken by position, so the select list and the BomProduct fields must keep the same
// order.
std::optional<BomProduct> BillOfMaterials::product(qint64 id) const {
    QSqlQuery q = db_.exec(QStringLiteral("select p.Id, p.Nombre, f.Nombre, p.CodigoDeBarras, p.CodigoProveedor, "
                                          "p.Sellado from tbl_app_productos p "
                                          "left join tbl_app_familias f on p.Familia = f.Id where p.Id = :id"),
                           {{QStringLiteral("id"), id}});
    if (!q.next()) return std::nullopt;
    return BomProduct{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toString(),   q.value(4).toString(), q.value(5).toBool()};
}

// Call it inside a transaction, before the write that depends on it.
bool BillOfMaterials::sealed(qint64 product) const {
    // Held to the end of the caller's transaction: a seal at another station
    // waits, or is waited for and then seen.
    return domain::ProductRows(db_).heldSealed(product);
}

bool BillOfMaterials::addMaterial(qint64 product, qint64 material) {
    return db_.transaction([&] {
        if (sealed(product)) return false;
        QSqlQuery q = db_.exec(QStringLiteral("select Nombre from Tbl_App_Materiales where Id = :id"),
                               {{QStringLiteral("id"), material}});
        // A material deleted since it was picked ends here, before anything is inserted.
        if (!q.next()) return false;
        // The name is copied into the line, so the line can be shown without reading the material
        // again. The same material may be added more than once, each time as a new line.
        db_.insert(QStringLiteral("tbl_app_materialesproductos"), {{QStringLiteral("Producto"), product},
                                                                   {QStringLiteral("Material"), material},
                                                                   {QStringLiteral("Cantidad"), 0.0},
                                                                   {QStringLiteral("NomMaterial"), q.value(0)}});
        return true;
    });
}

bool BillOfMaterials::removeLine(qint64 product, qint64 line) {
    return db_.transaction([&] {
        if (sealed(product)) return false;
        // The line must also belong to the product whose seal was checked; otherwise a line Id of
        // another, sealed product would get past the check. True means the product was open, even
        // if no line matched.
        db_.exec(QStringLiteral("delete from tbl_app_materialesproductos where Id = :id and Producto = :producto"),
                 {{QStringLiteral("id"), line}, {QStringLiteral("producto"), product}});
        return true;
    });
}

// From here on addMaterial and removeLine return false for this product.
void BillOfMaterials::seal(qint64 product) { domain::ProductRows(db_).seal(product); }

}  // namespace morva::goods
