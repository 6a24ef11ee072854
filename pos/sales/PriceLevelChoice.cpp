// Choosing the price level of new lines under the user's permissions.
#include <QSqlQuery>

#include "pos/sales/PriceLevels.h"
#include "pos/sales/SaleCart.h"
#include "schema/Database.h"

namespace morva::sales {

bool SaleCart::CmbPrecioChange(int level) {
    int position = 0;
    if (warehouseTicked) {
        // Warehouse permissions go by the warehouse's place in the list by name.
        QSqlQuery q = ctx_.db.exec(QStringLiteral("SELECT Id FROM tbl_app_almacenes ORDER BY Almacen"));
        for (int i = 1; q.next(); ++i)
            if (q.value(0).toInt() == warehouseId) position = i;
    }
    const int module = level >= 0 && level <= 4 ? priceLevelModule(level, position) : -1;
    if (module == 0 || (module > 0 && ctx_.permissions.Activado(module))) {
        priceLevel = level;
        return true;
    }
    ctx_.messages.show(QStringLiteral(
        "No tienes permissions para vender desde este almacén con este precio, por favor verifica los permissions de "
        "los usuarios, ya que en esta versión actualizada, se agregaron nuevas funciones. Gracias!"));
    priceLevel = -1;
    return false;
}

}  // namespace morva::sales
