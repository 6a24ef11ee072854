/*
 * Turns the sales screen's cart into the data the quotation template prints. Each grid line is
 * joined with its catalogue product, its taxes and discount are computed in one or two passes, and
 * the result becomes a row; company, customer, total in words and user are then added around those
 * rows. Nothing is written to the database.
 */
#include "pos/aftersales/quotes/QuotePrint.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "common/MexicanFormat.h"
#include "common/NumLetra.h"
#include "pos/aftersales/quotes/QuoteCells.h"
#include "pos/core/SettingsStore.h"
#include "pos/domain/CustomerRows.h"
#include "schema/Database.h"

namespace morva::aftersales {

namespace {

// IEPS and ISH are each taken on the price before taxes, and IVA on the price plus both. With
// price 100, quantity 2, IEPS 8 and IVA 16: SubTotalIVA 200, TotalIEPS 16, TotalIVA 34.56,
// Subtotal 250.56, Precio 125.28. Totals start from the rounded SubTotalIVA and unit amounts from
// the unrounded price, so Precio times quantity can differ slightly from Subtotal.
QuoteLineAmounts onePass(const QuoteLineInput& in, double price) {
    QuoteLineAmounts a;
    a.PrecioSIVA = price;
    a.SubTotalIVA = r2(in.Cantidad * price);
    const double iepsUnit = in.IEPS > 0 ? price * in.IEPS / 100 : 0;
    const double ishUnit = in.ISH > 0 ? price * in.ISH / 100 : 0;
    a.TotalIEPS = in.IEPS > 0 ? a.SubTotalIVA * in.IEPS / 100 : 0;
    a.TotalISH = in.ISH > 0 ? a.SubTotalIVA * in.ISH / 100 : 0;
    const double ivaUnit = in.gravaIva ? (price + iepsUnit + ishUnit) * in.IVA / 100 : 0;
    a.TotalIVA = in.gravaIva ? (a.SubTotalIVA + a.TotalIEPS + a.TotalISH) * in.IVA / 100 : 0;
    a.Precio = price + iepsUnit + ishUnit + ivaUnit;
    a.Subtotal = a.SubTotalIVA + a.TotalIEPS + a.TotalISH + a.TotalIVA;
    // The same tax order for one unit at list price, ignoring quantity and discount: 100 with IEPS
    // 8 and IVA 16 becomes 108 and then 125.28.
    double list = in.Precio1;
    if (in.IEPS > 0) list += in.Precio1 * in.IEPS / 100;
    if (in.ISH > 0) list += in.Precio1 * in.ISH / 100;
    if (in.gravaIva) list += list * in.IVA / 100;
    a.PrecioEspecial = list;
    return a;
}

}  // namespace

// Example with price 100, quantity 2, IVA 16 and a 10 percent discount: the first pass gives 232,
// the discount leaves 208.80, or 104.40 per unit, and removing IVA gives 90. The second pass then
// yields 180 plus 28.80, again 208.80.
QuoteLineAmounts quoteLineAmounts(const QuoteLineInput& in) {
    const QuoteLineAmounts first = onePass(in, in.PrecioSIVA);
    // A quantity of zero must leave here, because the discounted total is divided by it below.
    if (in.Descuento <= 0 || in.Cantidad == 0) return first;
    double price = (first.Subtotal - first.Subtotal * in.Descuento / 100) / in.Cantidad;
    // Taxes are undone in reverse order. IVA goes first because it was charged on top of the
    // others; IEPS and ISH then go together, as a sum, because both were charged on the same base.
    if (in.gravaIva) price /= 1 + in.IVA / 100;
    price /= 1 + (in.IEPS > 0 ? in.IEPS / 100 : 0) + (in.ISH > 0 ? in.ISH / 100 : 0);
    return onePass(in, price);
}

QString quoteAmountInWords(double total) {
    // The amount as the currency text shows it, without sign and separators.
    QString amount = QString::fromStdString(mx::money(total)).mid(1).remove(QLatin1Char(','));
    // Cents are cut from the formatted text rather than computed, so the words agree with the
    // printed amount: 208.8 becomes "208.80" and gives "80".
    const QString cents = amount.right(2);
    return QString::fromStdString(NumLetra(amount.toDouble(), 1, 1)) + QStringLiteral(" PESOS ") + cents +
           QStringLiteral("/100 M.N.");
}

report::ReportData quotePrintData(db::Database& db, const QuoteCart& cart, int cliente, const QString& now,
                                  const QString& usuario) {
    // The dataset, column and variable names are the keys the template finds its data by, so
    // renaming one here leaves its fields without data.
    report::ReportData print;
    print.setDataSet(QStringLiteral("FDDatosCot"), quotePrintRows(db, cart, now));
    print.setDataSet(QStringLiteral("frxDBDataset2"), core::companyData(db));
    QSqlQuery customer = domain::CustomerRows(db).whole(cliente);
    print.setDataSet(QStringLiteral("FDCliente"), report::DataSet::fromQuery(customer));
    print.setDataSet(QStringLiteral("FDConLetraenprincipal"),
                     report::DataSet({QStringLiteral("totalletra")}, {{quoteAmountInWords(cart.Total)}}));
    print.setVariable(QStringLiteral("Usuario"), usuario);
    return print;
}

// Removing the minus sign makes the discount a positive amount: "-$1,050.00" gives 1050. An empty
// caption or one that is not a number gives 0.
double discountFromCaption(const QString& caption) {
    QString text = caption;
    text.remove(QLatin1Char('$')).remove(QLatin1Char(',')).remove(QLatin1Char('-'));
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

report::DataSet quotePrintRows(db::Database& db, const QuoteCart& cart, const QString& now) {
    // The values in addRow below follow this column order by position; a column added or moved
    // here needs the same change there.
    report::DataSet rows({QStringLiteral("Codigo"),
                          QStringLiteral("Nombre"),
                          QStringLiteral("Cantidad"),
                          QStringLiteral("Descuento"),
                          QStringLiteral("Fecha"),
                          QStringLiteral("Tipo"),
                          QStringLiteral("Unidad"),
                          QStringLiteral("Costo"),
                          QStringLiteral("PrecioEspecialSIVA"),
                          QStringLiteral("PrecioEspecial"),
                          QStringLiteral("PrecioSIVA"),
                          QStringLiteral("Precio"),
                          QStringLiteral("Subtotal"),
                          QStringLiteral("SubTotalIVA"),
                          QStringLiteral("Iva"),
                          QStringLiteral("TotalIVA"),
                          QStringLiteral("IEPS"),
                          QStringLiteral("TotalIEPS"),
                          QStringLiteral("ISH"),
                          QStringLiteral("TotalISH"),
                          QStringLiteral("Total"),
                          QStringLiteral("CodBarras"),
                          QStringLiteral("CodProveedor"),
                          QStringLiteral("Efectivo"),
                          QStringLiteral("Vendedor"),
                          QStringLiteral("Saldo")});
    // Prepared once and run again for each line with another id.
    db::Database::Prepared product(
        db,
        QStringLiteral(
            "SELECT p.IEPS, p.ISH, p.Precio1, p.Grabable, p.Costo, p.CodigoDeBarras, p.CodigoProveedor, u.Abreviatura "
            "FROM tbl_app_productos p LEFT JOIN tbl_app_Unidades u ON u.Id = p.Unidad WHERE p.Id = :id"));
    bool first = true;
    for (const QStringList& line : cart.lines) {
        const QString code = line.value(cell::kId);
        QSqlQuery& p = product.exec({{QStringLiteral("id"), code.toInt()}});
        // A line without catalogue product is still printed, with its own name, quantity and
        // price, but with cost, list price, IEPS and ISH at 0 and empty unit and codes.
        const bool found = p.next();
        QuoteLineInput in;
        in.Cantidad = cellNumber(line.value(cell::kCantidad));
        in.PrecioSIVA = cellNumber(line.value(cell::kPrecioBase));
        in.Descuento = cellNumber(line.value(cell::kDescuento));
        in.IEPS = found ? p.value(0).toDouble() : 0;
        in.ISH = found ? p.value(1).toDouble() : 0;
        in.Precio1 = found ? p.value(2).toDouble() : 0;
        // Lines typed without product, "00", are charged IVA although no product says so. A line
        // with another code whose product is not found gets none.
        in.gravaIva = (found && p.value(3).toBool()) || code == QLatin1String("00");
        in.IVA = cart.IVAConf;
        const QuoteLineAmounts a = quoteLineAmounts(in);
        // A rate is printed only when its tax amount is not zero, so an IVA-exempt product shows 0
        // and not the configured rate.
        const bool iva = a.TotalIVA != 0, ieps = a.TotalIEPS != 0, ish = a.TotalISH != 0;
        rows.addRow({code.toInt(),
                     line.value(cell::kProducto),
                     in.Cantidad,
                     in.Descuento,
                     now,
                     QStringLiteral("Venta"),
                     found ? p.value(7) : QVariant(QString()),
                     found ? p.value(4).toDouble() : 0.0,
                     in.Precio1,
                     a.PrecioEspecial,
                     a.PrecioSIVA,
                     a.Precio,
                     a.Subtotal,
                     a.SubTotalIVA,
                     iva ? in.IVA : 0.0,
                     a.TotalIVA,
                     ieps ? in.IEPS : 0.0,
                     a.TotalIEPS,
                     ish ? in.ISH : 0.0,
                     a.TotalISH,
                     cart.Total,
                     found ? p.value(5) : QVariant(QString()),
                     found ? p.value(6) : QVariant(QString()),
                     cart.discount,
                     cart.Vendedor,
                     first ? cart.Saldo : 0});
        first = false;
    }
    return rows;
}

}  // namespace morva::aftersales
