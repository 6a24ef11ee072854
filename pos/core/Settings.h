#pragma once

#include <QImage>
#include <QString>

#include "pos/core/SettingsTable.h"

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
};

}  // namespace morva::core
