#pragma once

#include <QStringList>

namespace morva::config {

// The tax regimes of "Regimen Fiscal", in the order the list shows them.
const QStringList& taxRegimes();

}  // namespace morva::config
