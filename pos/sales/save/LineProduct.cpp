#include "pos/sales/save/LineProduct.h"

#include <QSqlQuery>

namespace morva::sales {

QString lineProductSql(const db::Dialect& dialect) {
    return QStringLiteral(
               "SELECT p.TipoProducto, p.Grabable, p.IEPS, p.ISH, p.Precio1, p.Costo, p.Proveedor, p.ComisionTipo, "
               "p.ComisionCant, p.Monedero, p.MonederoTipo, f.PorcentajeMonedero, u.Abreviatura, "
               "(SELECT SUM(c.Cantidad * k.Costo) FROM tbl_app_componentes c JOIN tbl_app_productos k ON k.Id = c.Componente "
               "WHERE c.Producto = p.Id), "
               "(SELECT COALESCE(SUM(e.Existencia), 0) FROM tbl_app_existencias e WHERE e.Producto = p.Id), p.Nombre "
               "FROM tbl_app_productos p LEFT JOIN tbl_app_familias f ON f.Id = p.Familia "
               "LEFT JOIN tbl_app_unidades u ON u.Id = p.Unidad WHERE p.Id = :id AND p.Inactivo = %1")
        .arg(dialect.boolean(false));
}

LineProduct readLineProduct(db::Database::Prepared& statement, qint64 id) {
    LineProduct p;
    if (id <= 0) return p;
    QSqlQuery& q = statement.exec({{QStringLiteral("id"), id}});
    if (!q.next()) return p;
    p.found = true;
    p.TipoProducto = q.value(0).toInt();
    p.Grabable = q.value(1).toBool();
    p.IEPS = q.value(2).toDouble();
    p.ISH = q.value(3).toDouble();
    p.Precio1 = q.value(4).toDouble();
    p.Costo = q.value(5).toDouble();
    p.Proveedor = q.value(6);
    p.ComisionTipo = q.value(7).toInt();
    p.ComisionCant = q.value(8).toDouble();
    p.Monedero = q.value(9).toDouble();
    p.MonederoTipo = q.value(10).toInt();
    p.PorcentajeMonedero = q.value(11).toDouble();
    if (!q.value(12).isNull()) p.Unidad = q.value(12).toString();
    p.costoKit = q.value(13).toDouble();
    p.warehouseStock = q.value(14).toDouble();
    p.Nombre = q.value(15).toString();
    q.finish();
    return p;
}

double totalStockOf(db::Database& db, qint64 producto) {
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT (SELECT COALESCE(SUM(Existencia), 0) FROM tbl_app_productos WHERE Id = :id AND Inactivo = %1) + "
                       "(SELECT COALESCE(SUM(Existencia), 0) FROM tbl_app_existencias WHERE Producto = :id2)")
            .arg(db.dialect().boolean(false)),
        {{QStringLiteral("id"), producto}, {QStringLiteral("id2"), producto}});
    return q.next() ? q.value(0).toDouble() : 0;
}

}  // namespace morva::sales
