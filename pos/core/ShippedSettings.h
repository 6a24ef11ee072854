#pragma once

#include <QString>

namespace morva::core {

// The value a new database gives a settings row (the shipped seed rows), or
// the empty text for an identifier they do not hold.
QString shippedSettingValue(int id);

}  // namespace morva::core
