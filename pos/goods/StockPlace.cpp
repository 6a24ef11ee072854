#include "pos/goods/StockPlace.h"

#include "pos/core/AppContext.h"
#include "pos/core/StockChange.h"
#include "schema/Database.h"

namespace morva::goods {

StockPlace::StockPlace(core::AppContext& ctx, int producto, int almacen) : StockPlace(*ctx.cnn, producto, almacen) {}

double StockPlace::stock() const {
    const QVariantMap key{{QStringLiteral("producto"), producto_}, {QStringLiteral("almacen"), almacen_}};
    if (almacen_ <= 0)
        return db_.scalar(QStringLiteral("select Existencia from tbl_app_productos where Id = :producto"), key)
            .toDouble();
    return db_
        .scalar(QStringLiteral("select COALESCE(SUM(Existencia), 0) from tbl_app_existencias "
                                "where Producto = :producto and Almacen = :almacen"),
                 key)
        .toDouble();
}

double StockPlace::totalStock() const {
    return db_
        .scalar(QStringLiteral("select COALESCE((select Existencia from tbl_app_productos where Id = :producto), 0) + "
                                "COALESCE((select SUM(Existencia) from tbl_app_existencias where Producto = :producto2), 0)"),
                 {{QStringLiteral("producto"), producto_}, {QStringLiteral("producto2"), producto_}})
        .toDouble();
}

void StockPlace::add(double cantidad) {
    db_.transaction([&] { core::StockChange(db_, {}).ModExistencias(producto_, almacen_, cantidad); });
}

}  // namespace morva::goods
