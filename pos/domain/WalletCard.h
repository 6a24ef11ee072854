#pragma once

#include <QString>

namespace morva::domain {

// How the business codes its e-wallet cards: the settings of the same names.
struct WalletCardFormat {
    int MonAct = 0;
    int MonLonCod = 0;
    int MonPosIde = 0;
    int MonLonIde = 0;
    QString MonIde;
};

// Whether `code` reads as an e-wallet card: the e-wallet is on (MonAct 1), the
// code is MonLonCod characters long and its MonLonIde characters from
// position MonPosIde (1-based) are MonIde.
bool walletCode(const WalletCardFormat& s, const QString& code);

}  // namespace morva::domain
