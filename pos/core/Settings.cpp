/*
 * Turns an amount into money text, with the number of decimals the settings hold.
 */
#include "pos/core/Settings.h"

#include "common/MexicanFormat.h"

namespace morva::core {

QString Settings::moneyText(double amount) const { return QString::fromStdString(mx::money(amount, DecimalesMoneda)); }

}  // namespace morva::core
