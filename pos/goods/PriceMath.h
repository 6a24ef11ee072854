#pragma once

#include <QString>
#include <optional>

namespace morva::goods {

// The taxes a price level bears: IEPS on the price, IVA on the price plus IEPS.
struct PriceTaxes {
    double ieps = 0;  // percent
    bool gravable = false;
    double iva = 0;  // ConfIVA, percent
};

// The with-tax box for a before-tax text: "0" for an empty text, the price
// with taxes as "0.0000", nullopt when the text is not a number.
std::optional<QString> priceWithTaxes(const QString& beforeTax, const PriceTaxes& taxes);
// The before-tax box for a with-tax text, the same way round.
std::optional<QString> priceWithoutTaxes(const QString& withTax, const PriceTaxes& taxes);

}  // namespace morva::goods
