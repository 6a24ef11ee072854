#pragma once

#include <QStringList>

namespace morva::core {

// The federal entities of the "Estado" lists: the company's and the
// customer's ("Ciudad de México" among them) and the branch's ("Distrito
// Federal" instead).
const QStringList& companyStates();
const QStringList& branchStates();

}  // namespace morva::core
