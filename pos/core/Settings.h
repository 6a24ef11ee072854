#pragma once

#include <QImage>
#include <QString>

#include "pos/core/SettingsTable.h"
#include "pos/domain/WalletCard.h"

namespace morva::core {

// The settings fields of the main window, under their historical names, as
// loaded from the two settings tables. A field whose row is absent keeps its
// initial value (0 or empty).
struct Settings {
#define MORVA_DECLARE_SETTING(id, scope, type, field, rule, fallback) type field{};
    MORVA_SETTINGS(MORVA_DECLARE_SETTING)
#undef MORVA_DECLARE_SETTING

    // The background picture read from FondoRuta (row 11); a file that does
    // not load leaves the previous picture.
    QImage FondoImagen;
    // Row 13 gave the picture a left position (FondoLeft); else it is centred.
    bool hasFondoLeft = false;
    // Decimals of money shown to people: 2, or 4 when row 126 says so.
    int DecimalesMoneda = 2;

    // "$1,234.56" with DecimalesMoneda decimals.
    QString moneyText(double amount) const;
    // The e-wallet settings that shape a card code.
    domain::WalletCardFormat walletCardFormat() const { return {MonAct, MonLonCod, MonPosIde, MonLonIde, MonIde}; }
};

// The two rules by which readers test a flag setting, each reader keeping
// its own: "is 1" and "is not 0". A text flag is 1 only as the text "1".
inline bool isOne(int flag) { return flag == 1; }
inline bool isOne(const QString& flag) { return flag == QLatin1String("1"); }
inline bool isNotZero(int flag) { return flag != 0; }

}  // namespace morva::core
