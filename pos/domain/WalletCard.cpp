/*
 * Checks the length, then one slice: MonPosIde 3 with MonLonIde 2 compares the third and fourth
 * characters.
 */
#include "pos/domain/WalletCard.h"

namespace morva::domain {

bool walletCode(const WalletCardFormat& s, const QString& code) {
    return s.MonAct == 1 && code.size() == s.MonLonCod && s.MonPosIde >= 1 &&
           code.mid(s.MonPosIde - 1, s.MonLonIde) == s.MonIde;
}

}  // namespace morva::domain
