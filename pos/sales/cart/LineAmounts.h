#pragma once

namespace morva::sales {

// The taxes of a line's product. A line without a product row has none.
struct LineTaxes {
    double IEPS = 0;     // percent; 0 or less = none
    double ISH = 0;      // percent; 0 or less = none
    bool taxed = false;  // charged IVA (Grabable, or a "00" / "-1" line)
};

// A line's amounts with all taxes and after its discount.
struct LineAmounts {
    double basePrice = 0;  // unit price without taxes, after the discount
    double unitPrice = 0;  // shown in the "Precio" column
    double total = 0;      // shown in the "Total" column
    double subtotal = 0;   // rounded to cents
    double iva = 0;
    double ieps = 0;
    double ish = 0;
    double discount = 0;  // amount taken off the gross line total
};

// The line formula: quantity, base unit price without taxes and discount
// percent give the line's amounts at the IVA rate `ivaRate` (percent). A
// discount is taken off the gross total and the net unit price is backed out of
// what is left, so IVA is charged on the price including IEPS and ISH.
LineAmounts lineAmounts(double quantity, double basePrice, double discountPercent, const LineTaxes& taxes,
                        double ivaRate);

// Price with IEPS and then IVA (no ISH): what one unit costs the customer,
// used to turn an amount of money into a quantity.
double grossUnitPrice(double basePrice, const LineTaxes& taxes, double ivaRate);

}  // namespace morva::sales
