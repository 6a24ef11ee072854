/*
 * Reads the product data that a sale line is stored with, either for one id through a statement
 * the caller prepared or for a whole list of ids at once. Both ways share one SELECT and one row
 * mapper, tied to each other by column position. An id that is unknown or inactive gives a default
 * product with found false in the single read, and no entry at all in the list read.
 */
#include "pos/sales/save/LineProduct.h"

#include <QSqlQuery>
#include <algorithm>

namespace morva::sales {

namespace {

// The product columns, then p.Id, of the active products meeting `idCondition`.
QString lineProductSelect(const db::Dialect& dialect, const QString& idCondition) {
    // productOf reads these columns by index, 0 to 15, and the list read takes p.Id at 16, so a
    // new column must not shift them. The left joins keep products without a family or unit.
    return QStringLiteral(
               "SELECT p.TipoProducto, p.Grabable, p.IEPS, p.ISH, p.Precio1, p.Costo, p.Proveedor, p.ComisionTipo, "
               "p.ComisionCant, p.Monedero, p.MonederoTipo, f.PorcentajeMonedero, u.Abreviatura, "
               "(SELECT SUM(c.Cantidad * k.Costo) FROM tbl_app_componentes c JOIN tbl_app_productos k ON k.Id = "
               "c.Componente "
               "WHERE c.Producto = p.Id), "
               "(SELECT COALESCE(SUM(e.Existencia), 0) FROM tbl_app_existencias e WHERE e.Producto = p.Id), p.Nombre, "
               "p.Id "
               "FROM tbl_app_productos p LEFT JOIN tbl_app_familias f ON f.Id = p.Familia "
               "LEFT JOIN tbl_app_unidades u ON u.Id = p.Unidad WHERE %1 AND p.Inactivo = %2")
        .arg(idCondition, dialect.boolean(false));
}

LineProduct productOf(const QSqlQuery& q) {
    LineProduct p;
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
    // A product without a unit keeps the default "Pza".
    if (!q.value(12).isNull()) p.Unidad = q.value(12).toString();
    p.costoKit = q.value(13).toDouble();
    p.warehouseStock = q.value(14).toDouble();
    p.Nombre = q.value(15).toString();
    return p;
}

}  // namespace

QString lineProductSql(const db::Dialect& dialect) { return lineProductSelect(dialect, QStringLiteral("p.Id = :id")); }

LineProduct readLineProduct(db::Database::Prepared& statement, qint64 id) {
    if (id <= 0) return {};
    QSqlQuery& q = statement.exec({{QStringLiteral("id"), id}});
    LineProduct p = q.next() ? productOf(q) : LineProduct{};
    q.finish();
    return p;
}

QHash<qint64, LineProduct> LineProducts::read(const QList<qint64>& ids) {
    QList<qint64> wanted;
    for (qint64 id : ids)
        if (id > 0 && !wanted.contains(id)) wanted << id;
    QHash<qint64, LineProduct> found;
    // Sizes double up to the chunk: 5 ids use the 8-mark statement with the fifth id sent four
    // times, which IN ignores. 300 ids go as 256 and then 44 padded to 64.
    for (qsizetype first = 0; first < wanted.size(); first += kMaxIds) {
        const QList<qint64> chunk = wanted.mid(first, kMaxIds);
        // A few statement sizes serve every sale: the list is padded with its last id.
        int size = 1;
        while (size < chunk.size()) size *= 2;
        QVariantList values;
        for (int i = 0; i < size; ++i) values << chunk[std::min<qsizetype>(i, chunk.size() - 1)];
        std::unique_ptr<db::Database::Prepared>& statement = statements_[size];
        if (!statement) {
            const QStringList marks(size, QStringLiteral("?"));
            statement = std::make_unique<db::Database::Prepared>(
                db_,
                lineProductSelect(db_.dialect(), QStringLiteral("p.Id IN (%1)").arg(marks.join(QStringLiteral(", ")))));
        }
        QSqlQuery& q = statement->execPositional(values);
        while (q.next()) found.insert(q.value(16).toLongLong(), productOf(q));
        // Ends the result so that the kept statement can run again for the next chunk.
        q.finish();
    }
    return found;
}

}  // namespace morva::sales
