/*
 * Keeps the list of labels to print in a database table and finds the products that go into it.
 * Products are read with one shared select, turned into LabelProduct values and copied into the
 * table, so a row keeps the names and codes it was added with. Later changes address a row by its
 * Identificador, not by product, because the same product may be listed more than once. Nothing is
 * cached here: rows() queries the table on each call.
 */
#include "pos/goods/labels/LabelList.h"

#include <QPair>
#include <QSqlQuery>

#include "pos/goods/ProductLookup.h"
#include "schema/Database.h"

namespace morva::goods {
namespace {

// Subselects bring the two names, so a product without a family or supplier is still found, with
// that name empty. The column order is the one productOf reads by position, and the trailing space
// lets a where clause be appended.
const QString kProductColumns = QStringLiteral(
    "select p.Id, p.Nombre, (select f.Nombre from tbl_app_familias f where f.Id = p.Familia) as FamNom, "
    "(select v.Nombre from tbl_app_proveedores v where v.Id = p.Proveedor) as ProvNom, p.CodigoDeBarras, "
    "p.CodigoProveedor from tbl_app_productos p ");

LabelProduct productOf(const QSqlQuery& q) {
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(),   q.value(4).toString(), q.value(5).toString()};
}

}  // namespace

std::optional<LabelProduct> LabelList::resolve(const QString& code) const {
    // The lookup turns the code into an Id; the second query fetches the display data, and no row
    // there also counts as no product.
    const std::optional<qint64> id = ProductLookup(db_).find(code, ProductLookup::Barcode);
    if (!id) return std::nullopt;
    QSqlQuery q = db_.exec(kProductColumns + QStringLiteral("where p.Id = :id"), {{QStringLiteral("id"), *id}});
    if (!q.next()) return std::nullopt;
    return productOf(q);
}

void LabelList::add(const LabelProduct& p, int cantidad) {
    db_.insert(QStringLiteral("tbl_Tmp_etiquetas"), {{QStringLiteral("Id"), p.id},
                                                     {QStringLiteral("Nombre"), p.nombre},
                                                     {QStringLiteral("Cantidad"), cantidad},
                                                     {QStringLiteral("Familia"), p.famNom},
                                                     {QStringLiteral("Proveedor"), p.provNom},
                                                     {QStringLiteral("CodigoBarras"), p.codigoBarras},
                                                     {QStringLiteral("CodigoProveedor"), p.codigoProveedor}});
}

int LabelList::addProducts(const QString& where, qint64 key) {
    // The inserts share one transaction, so a family of 200 products is not left half added when
    // one insert fails.
    return db_.transaction([&] {
        // Read first: the server's driver drops a result set another statement interrupts.
        QSqlQuery q = db_.exec(kProductColumns + where, {{QStringLiteral("clave"), key}});
        QList<LabelProduct> products;
        while (q.next()) products.append(productOf(q));
        for (const LabelProduct& product : products) add(product, 1);
        return int(products.size());
    });
}

int LabelList::addFamily(qint64 familia) { return addProducts(QStringLiteral("where p.Familia = :clave"), familia); }

int LabelList::addSupplier(qint64 proveedor) {
    return addProducts(QStringLiteral("where p.Proveedor = :clave"), proveedor);
}

void LabelList::remove(qint64 identificador) {
    db_.exec(QStringLiteral("delete from tbl_Tmp_etiquetas where Identificador = :id"),
             {{QStringLiteral("id"), identificador}});
}

void LabelList::setCantidad(qint64 identificador, int cantidad) {
    db_.exec(QStringLiteral("update tbl_Tmp_etiquetas set Cantidad = :cantidad where Identificador = :id"),
             {{QStringLiteral("cantidad"), cantidad}, {QStringLiteral("id"), identificador}});
}

void LabelList::clear() { db_.exec(QStringLiteral("delete from tbl_tmp_etiquetas")); }

QList<LabelListRow> LabelList::rows() const {
    // Sorted by Identificador so that rows keep their relative order from one reading to the next.
    QSqlQuery q = db_.exec(
        QStringLiteral("select Identificador, Id, Nombre, Cantidad, Familia, Proveedor, CodigoBarras, "
                       "CodigoProveedor from tbl_Tmp_etiquetas order by Identificador"));
    QList<LabelListRow> list;
    while (q.next())
        list.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toInt(),
                     q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()});
    return list;
}

}  // namespace morva::goods
