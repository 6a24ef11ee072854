/*
 * Recognises e-wallet codes by length and an embedded identifier.
 */
#include "pos/core/WalletCard.h"

#include "pos/core/Settings.h"

namespace morva::core {

bool walletCode(const Settings& s, const QString& code) {
    // mid counts from 0: position 3 is index 2.
    return s.MonAct == 1 && code.size() == s.MonLonCod && s.MonPosIde >= 1 &&
           code.mid(s.MonPosIde - 1, s.MonLonIde) == s.MonIde;
}

}  // namespace morva::core
