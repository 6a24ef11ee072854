#include "pos/sales/save/ChargeChecks.h"

#include <QList>
#include <QSqlQuery>

#include "pos/core/PermissionModules.h"
#include "pos/core/Settings.h"
#include "pos/sales/cart/ProductCatalog.h"
#include "pos/sales/cart/SaleGrid.h"
#include "pos/sales/cart/SalesPorts.h"
#include "schema/Database.h"

namespace morva::sales {

namespace {

struct FamilyCount {
    int id = 0;
    qint64 count = 0;
    double minimum = 0;
    double maximum = 0;
};

QString subProductRefusal(db::Database& db, const SaleGrid& grid) {
    QList<FamilyCount> families;
    QSqlQuery all = db.exec(QStringLiteral("select Id from tbl_app_familias order by nombre, Id"));
    while (all.next()) families.append(FamilyCount{all.value(0).toInt()});
    const auto find = [&](int id) -> FamilyCount* {
        for (FamilyCount& f : families)
            if (f.id == id) return &f;
        return nullptr;
    };
    for (int row = 1; row <= grid.lineCount(); ++row) {
        const qint64 id = idOfCode(grid.cell(row, ColId));
        const double quantity = grid.cell(row, ColCantidad).toDouble();
        const QVariant familia = db.scalar(QStringLiteral("select Familia from tbl_app_productos where Id = :id"),
                                           {{QStringLiteral("id"), id}});
        if (FamilyCount* f = familia.isNull() ? nullptr : find(familia.toInt()))
            f->count += static_cast<qint64>(quantity);  // counted as whole numbers
        QSqlQuery sub = db.exec(QStringLiteral("select FamiliaSubProductos, CantidadMinima, CantidadMaxima "
                                               "from tbl_app_subproductos where producto = :id"),
                                {{QStringLiteral("id"), id}});
        while (sub.next())
            if (FamilyCount* f = find(sub.value(0).toInt())) {
                f->minimum += quantity * sub.value(1).toDouble();
                f->maximum += quantity * sub.value(2).toDouble();
            }
    }
    for (const FamilyCount& f : families) {
        if (f.minimum == 0 || f.maximum == 0 || (f.count >= f.minimum && f.count <= f.maximum)) continue;
        const QString name = db.scalar(QStringLiteral("select Nombre from tbl_app_familias where Id = :id"),
                                       {{QStringLiteral("id"), f.id}})
                                 .toString();
        const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
        return f.count < f.minimum
                   ? QStringLiteral("Hacen falta subproductos de la familia: ") + quoted +
                         QStringLiteral(" para los productos marcados, por favor revisa tu venta, gracias!")
                   : QStringLiteral("Hay más subproductos de la familia: ") + quoted +
                         QStringLiteral(
                             " de los permitidos para los productos marcados, por favor "
                             "revisa tu venta, gracias!");
    }
    return {};
}

QString priceFloorRefusal(db::Database& db, PermissionCheck& permissions, const SaleGrid& grid, double IVAConf) {
    for (int row = 1; row <= grid.lineCount(); ++row) {
        QSqlQuery q = db.exec(QStringLiteral("select Nombre, Costo, Precio1, IEPS, ISH, Grabable "
                                             "from tbl_app_productos where Id = :id"),
                              {{QStringLiteral("id"), idOfCode(grid.cell(row, ColId))}});
        if (!q.next()) continue;  // generic, e-wallet, top-up and discount lines always pass
        const double base = grid.cell(row, ColPrecioBase).toDouble();
        const double ieps = q.value(3).toDouble() > 0 ? q.value(3).toDouble() / 100 * base : 0;
        const double ish = q.value(4).toDouble() > 0 ? q.value(4).toDouble() / 100 * base : 0;
        const double iva = q.value(5).toBool() ? IVAConf / 100 * (base + ieps + ish) : 0;
        const double price = base + ieps + ish + iva;
        const QString nombre = q.value(0).toString();
        if (!permissions.Activado(core::permission::kBelowCost) && q.value(1).toDouble() > price)
            return QStringLiteral("No puedes poner un precio menor al costo, gracias. Producto: ") + nombre;
        if (!permissions.Activado(core::permission::kBelowFirstPrice) && q.value(2).toDouble() > price)
            return QStringLiteral("No puedes poner un precio menor al Precio1, gracias. Producto: ") + nombre;
    }
    return {};
}

}  // namespace

QString chargeRefusal(db::Database& db, const core::Settings& conf, PermissionCheck& permissions, const SaleGrid& grid,
                      double IVAConf) {
    if (core::isOne(conf.ConfVenGraSubProds))
        if (QString refusal = subProductRefusal(db, grid); !refusal.isEmpty()) return refusal;
    return priceFloorRefusal(db, permissions, grid, IVAConf);
}

}  // namespace morva::sales
