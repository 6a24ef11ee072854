// Choosing the price level of new lines under the user's permissions.
#include "pos/core/Permissions.h"
#include "pos/domain/Warehouses.h"
#include "pos/sales/cart/SaleCart.h"
#include "schema/Database.h"

namespace morva::sales {

bool SaleCart::CmbPrecioChange(int level) {
    // Warehouse permissions go by the warehouse's place in the list by name.
    const int position = warehouseTicked ? domain::warehousePosition(ctx_.db, warehouseId) : 0;
    // Beyond the 20th warehouse no module governs the level.
    const bool governed = level < 0 || level > 4 || position <= 20;
    const int module = core::Permissions::priceLevelModule(level + 1, position);
    if (!governed || (module > 0 && ctx_.permissions.Activado(module))) {
        priceLevel = level;
        return true;
    }
    ctx_.messages.show(QStringLiteral(
        "No tienes permisos para vender desde este almacén con este precio, por favor verifica los permisos de "
        "los usuarios, ya que en esta versión actualizada, se agregaron nuevas funciones. Gracias!"));
    priceLevel = -1;
    return false;
}

}  // namespace morva::sales
