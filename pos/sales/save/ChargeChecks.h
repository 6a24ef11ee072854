#pragma once

#include <QString>

namespace morva::db {
class Database;
}
namespace morva::core {
struct Settings;
}

namespace morva::sales {

class PermissionCheck;
class SaleGrid;

// The checks of "C&obrar" before the payment panel opens: the sub-product
// counts of the families (when switched on) and the price floor of each
// line (cost without module 102, Precio1 without module 101). The refusal
// text, or empty when the panel may open.
QString chargeRefusal(db::Database& db, const core::Settings& conf, PermissionCheck& permissions, const SaleGrid& grid,
                      double IVAConf);

}  // namespace morva::sales
