/*
 * Changes stock in place with SQL sums and reads back the resulting total. ModExistencias looks up
 * the product's type, then sends the change to the general stock or to one warehouse, once for a
 * plain product and once per component for a kit. The sign of the quantity gives the direction, so
 * a negative amount takes stock out.
 */
#include "pos/sales/SaleStock.h"

#include <QList>
#include <QSqlQuery>

#include "schema/Database.h"

namespace morva::sales {
namespace {

constexpr int kKit = 3;
constexpr int kService = 5;

}  // namespace

bool SaleStock::isActive(qint64 producto) {
    return !db_.scalar(QStringLiteral("SELECT Id FROM tbl_app_productos WHERE Id = :id AND Inactivo = %1")
                           .arg(db_.dialect().boolean(false)),
                       {{QStringLiteral("id"), producto}})
                .isNull();
}

// COALESCE lets a product whose stock is NULL start from 0; without it the sum would stay NULL.
void SaleStock::addGeneral(qint64 producto, double cantidad) {
    db_.exec(QStringLiteral("UPDATE tbl_app_productos SET Existencia = %1 WHERE Id = :id")
                 .arg(db_.dialect().round(QStringLiteral("COALESCE(Existencia, 0) + :cantidad"), 4)),
             {{QStringLiteral("cantidad"), cantidad}, {QStringLiteral("id"), producto}});
}

void SaleStock::addWarehouse(qint64 producto, int almacen, double cantidad) {
    QSqlQuery q = db_.exec(
        QStringLiteral("UPDATE tbl_app_existencias SET Existencia = %1 WHERE Producto = :producto AND Almacen = :almacen")
            .arg(db_.dialect().round(QStringLiteral("COALESCE(Existencia, 0) + :cantidad"), 4)),
        {{QStringLiteral("cantidad"), cantidad}, {QStringLiteral("producto"), producto}, {QStringLiteral("almacen"), almacen}});
    // The product has no row in this warehouse yet, so the change itself becomes its first stock,
    // even when negative.
    if (q.numRowsAffected() == 0)
        db_.exec(QStringLiteral("INSERT INTO tbl_app_existencias (Producto, Almacen, Existencia) VALUES "
                                "(:producto, :almacen, %1)")
                     .arg(db_.dialect().round(QStringLiteral(":cantidad"), 4)),
                 {{QStringLiteral("cantidad"), cantidad}, {QStringLiteral("producto"), producto},
                  {QStringLiteral("almacen"), almacen}});
}

qint64 SaleStock::ModExistencias(qint64 Producto, int Almacen, double Cantidad) {
    const QVariant tipo = db_.scalar(
        QStringLiteral("SELECT TipoProducto FROM tbl_app_productos WHERE Id = :id AND Inactivo = %1")
            .arg(db_.dialect().boolean(false)),
        {{QStringLiteral("id"), Producto}});
    // A missing or inactive product gives NULL, which toInt() turns into 0, so it passes both type
    // tests below and `found` has to stop the general update.
    const bool found = !tipo.isNull();
    if (tipo.toInt() == kService) return Producto;
    if (tipo.toInt() == kKit) {
        // Read whole before writing: a server connection runs one statement at a time.
        QList<std::pair<qint64, double>> components;
        QSqlQuery q = db_.exec(
            QStringLiteral("SELECT Componente, Cantidad FROM tbl_app_componentes WHERE Producto = :id ORDER BY Id DESC"),
            {{QStringLiteral("id"), Producto}});
        while (q.next()) components.append({q.value(0).toLongLong(), q.value(1).toDouble()});
        // A kit without components returns itself.
        qint64 last = Producto;
        for (const auto& [componente, porKit] : components) {
            last = componente;
            // Taking out 2 kits with 3 of a component each changes it by -2 * 3 = -6. Only the
            // general stock asks whether the component is active.
            if (Almacen > 0) addWarehouse(componente, Almacen, Cantidad * porKit);
            else if (isActive(componente)) addGeneral(componente, Cantidad * porKit);
        }
        return last;
    }
    if (Almacen > 0) addWarehouse(Producto, Almacen, Cantidad);
    else if (found) addGeneral(Producto, Cantidad);
    return Producto;
}

// Both sums fall back to 0, so an unknown product gives 0 and not NULL.
double SaleStock::exAct(qint64 producto) {
    QSqlQuery q = db_.exec(
        QStringLiteral("SELECT (SELECT COALESCE(SUM(Existencia), 0) FROM tbl_app_productos WHERE Id = :id AND Inactivo = %1) + "
                       "(SELECT COALESCE(SUM(Existencia), 0) FROM tbl_app_existencias WHERE Producto = :id2)")
            .arg(db_.dialect().boolean(false)),
        {{QStringLiteral("id"), producto}, {QStringLiteral("id2"), producto}});
    return q.next() ? q.value(0).toDouble() : 0;
}

}  // namespace morva::sales
