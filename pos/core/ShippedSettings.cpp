/*
 * Looks up shipped settings values in a table built once, on the first call.
 */
#include "pos/core/ShippedSettings.h"

#include <QHash>

#include "schema/SeedRows.h"

namespace morva::core {

QString shippedSettingValue(int id) {
    static const QHash<int, QString> values = db::shippedSettingValues();
    return values.value(id);
}

}  // namespace morva::core
