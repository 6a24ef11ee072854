/*
 * Works out the price of a note line and builds the printed lines of global and detailed invoices.
 * linePrice() comes first for a detailed line, and its result is handed to detailedPrintedLine().
 */
#include "pos/invoicing/InvoiceLines.h"

#include <QString>

#include "common/Decimal.h"

namespace morva::invoicing {
namespace {

std::string moneyText(double value) { return "$" + fixedText(value, 2); }
// A zero or negative amount gives an empty text, so an untaxed line prints no tax.
std::string iepsText(double amount) { return amount > 0 ? "003 - IEPS " + moneyText(amount) : ""; }
std::string ivaText(double amount) { return amount > 0 ? "002 - IVA" + moneyText(amount) : ""; }
// A text of spaces alone also takes the fallback.
std::string orDefault(const std::string& text, const char* fallback) {
    const std::string value = QString::fromStdString(text).trimmed().toStdString();
    return value.empty() ? fallback : value;
}

}  // namespace

LinePrice linePrice(const NoteLine& line, bool noDesglosar, int priceDecimals) {
    // Both factors are rounded before they are multiplied: 8.6207 at two decimals times 1.5 is
    // 8.62 * 1.5 = 12.93.
    const double price = roundTo(noDesglosar ? line.precio : line.precioSiva, priceDecimals);
    const double quantity = roundTo(line.cantidad, 3);
    return {price, quantity, r2(price * quantity)};
}

std::string taxName(const Note& note, double confIva) {
    return "IVA (IVA " + plainText(note.iva != 0 ? note.iva : confIva) + "%)";
}

PrintedLine globalPrintedLine(const Note& note) {
    // The values follow the field order of PrintedLine. Several neighbours are strings, so a
    // reordered field would compile and land in the wrong place.
    return {1,
            note.subTotal,
            note.subTotal,
            "Venta",
            "",
            "ACT",
            "01010101",
            std::to_string(note.id),
            iepsText(note.totalIeps),
            ivaText(note.totalIva),
            note.id};
}

PrintedLine detailedPrintedLine(const NoteLine& line, const LinePrice& price) {
    return {line.cantidad,
            price.price,
            price.amount,
            line.nombre,
            line.unidad,
            orDefault(line.unidadSat, "XUN"),
            orDefault(line.claveSat, "01010101"),
            line.codigoDeBarras,
            iepsText(line.totalIeps),
            ivaText(line.totalIva),
            line.codigo};
}

}  // namespace morva::invoicing
