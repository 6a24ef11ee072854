#pragma once

#include <QString>

namespace morva::core {

struct Settings;

// Whether `code` reads as an e-wallet card: the e-wallet is on (MonAct 1), the
// code is MonLonCod characters long and its MonLonIde characters from
// position MonPosIde (1-based) are MonIde.
bool walletCode(const Settings& s, const QString& code);

}  // namespace morva::core
