#pragma once

#include <QString>
#include <QStringList>

#include "reporting/ReportData.h"

namespace morva::db {
class Database;
}

namespace morva::aftersales {

// The taxes of one quoted line, as the quotation prints them.
struct QuoteLineInput {
    double Cantidad = 0;
    double PrecioSIVA = 0;  // unit price before taxes
    double Descuento = 0;   // percent
    double IEPS = 0, ISH = 0, IVA = 0;
    bool gravaIva = false;
    double Precio1 = 0;  // the product's list price
};

struct QuoteLineAmounts {
    double PrecioSIVA = 0;   // unit price used (the discounted one when there is a discount)
    double Precio = 0;       // unit price with taxes
    double SubTotalIVA = 0;  // quantity × unit price, rounded to cents
    double Subtotal = 0;     // row total with taxes
    double TotalIVA = 0, TotalIEPS = 0, TotalISH = 0;
    double PrecioEspecial = 0;  // list price with taxes
};

// A discount is folded into the unit price once: the discounted total with
// taxes is brought back to a price before taxes and the line computed again.
QuoteLineAmounts quoteLineAmounts(const QuoteLineInput& in);

// "DOSCIENTOS OCHO PESOS 80/100 M.N." for the cart's total.
QString quoteAmountInWords(double total);

// What the print rows need from the sales screen.
struct QuoteCart {
    QList<QStringList> lines;  // the sales grid's rows
    double Total = 0;
    double IVAConf = 0;
    double discount = 0;  // the discount amount shown, 0 when none
    int Saldo = 0;        // the quotation number the first row carries
    QString Vendedor;     // salesperson's name
};

// The print rows (dataset "FDDatosCot"), one per cart line, built in memory.
report::DataSet quotePrintRows(db::Database& db, const QuoteCart& cart, const QString& now);
// What the quotation's template reads: the rows, the company, the customer,
// the total in words and the user's name.
report::ReportData quotePrintData(db::Database& db, const QuoteCart& cart, int cliente, const QString& now,
                                  const QString& usuario);

// The discount amount of the sales screen's caption ("-$23.20" -> 23.2).
double discountFromCaption(const QString& caption);

}  // namespace morva::aftersales
