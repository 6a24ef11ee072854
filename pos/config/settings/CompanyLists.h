#pragma once

#include <QStringList>

namespace morva::config {

// The federal entities of the company's "Estado" list ("Ciudad de México"
// among them) and of the branch's list ("Distrito Federal" instead).
const QStringList& companyStates();
const QStringList& branchStates();

// The tax regimes of "Regimen Fiscal", in the order the list shows them.
const QStringList& taxRegimes();

}  // namespace morva::config
