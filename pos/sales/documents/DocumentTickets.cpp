/*
 * Turns stored remissions, layaways and transfers into named data sets and variables for the
 * report templates, then sends them to the printer. For layaways and transfers, a TicketLineSource
 * names the line table, the header table and the SQL expression behind each column, and
 * readTicketLines runs it for one document number. The print functions add company data and,
 * except for transfers, the customer and the total in words, before the shared print step picks
 * the templates. Layaway data is built apart from printing, so it can be had without sending
 * anything to a printer.
 */
#include "pos/sales/documents/DocumentTickets.h"

#include "pos/core/DeviceSettings.h"
#include "pos/core/SettingsStore.h"
#include "pos/sales/tickets/TicketData.h"
#include "schema/Database.h"

namespace morva::sales {
namespace {

// The line tables repeat the document's total on each row, so the first row is enough. A missing
// column or an empty set gives 0, and both are tested before value() is reached.
double firstTotal(const report::DataSet& lines) {
    const int index = lines.fieldIndex(QStringLiteral("Total"));
    return index < 0 || lines.rowCount() == 0 ? 0.0 : lines.value(0, index).toDouble();
}

// Builds an SQL expression, not a finished text: the database joins the letter to the number, so
// Saldo 123 comes back as R123. It needs the line table under the alias A.
QString barcodeOfSaldo(const db::Dialect& d) {
    return d.concat({QStringLiteral("'R'"), d.numberText(QStringLiteral("A.Saldo"))});
}

// A subquery rather than a join, so a header with no matching seller still gives its lines, with a
// NULL name. It works only where the header table has the alias S.
const QString kSellerName = QStringLiteral("(SELECT V.Nombre FROM tbl_app_vendedores V WHERE V.Id = S.Vendedor)");

// The layaway's own amounts; the e-wallet deposit is kept in its Cheque.
TicketLineSource layawayLines(db::Database& db, bool alphabetical) {
    // The two table names are given by position, lines first and header second; swapped, they
    // would still compile. Keys are the column names of the result, and values are SQL over A
    // (line) and S (header). Both cheque and PagoMonedero read S.Cheque, so an e-wallet deposit of
    // 50 appears as 50 under each.
    return {QStringLiteral("tbl_app_kardexapartados"),
            QStringLiteral("tbl_app_saldosapartados"),
            {{"SubtotalIVA", "A.SubTotalIVA"},
             {"efectivo", "S.Efectivo"},
             {"cambio", "S.Cambio"},
             {"tarjeta", "S.Tarjeta"},
             {"cheque", "S.Cheque"},
             {"InfoDesc", "S.InfoDescuento"},
             {"TC", "S.TipoDeCambio"},
             {"FechaVen", "S.FechaVencimiento"},
             {"InformacionExtra", "S.InfoExtra"},
             {"Vendedor", kSellerName},
             {"Dolares", "S.Dolares"},
             {"Descuento", "S.Descuento"},
             {"PagoMonedero", "S.Cheque"},
             {"SaldoAnt", "0"},
             {"SaldoActual", "0"},
             {"DescuentoProd", "0.0001"},
             {"PrecioEspecialSIVA", "0.0001"},
             {"Barcode", barcodeOfSaldo(db.dialect())}},
            alphabetical};
}

// The transfer with its branch's name where a note has its seller.
TicketLineSource transferLines(db::Database& db, bool alphabetical) {
    // SubtotalIVA is worked out here from price and quantity, so 3 pieces at 100 give 300, where
    // the layaway source reads a stored amount. Vendedor on a transfer line is matched against
    // branch ids, not seller ids.
    QHash<QString, QString> columns{
        {"SubtotalIVA", "A.PrecioSIVA * A.Cantidad"},
        {"efectivo", "S.Efectivo"},
        {"cambio", "S.Cambio"},
        {"tarjeta", "S.Tarjeta"},
        {"cheque", "S.Cheque"},
        {"InfoDesc", "S.InfoDescuento"},
        {"Descuento", "S.Descuento"},
        {"Vendedor", "(SELECT B.Sucursal FROM tbl_app_sucursales B WHERE B.Id = A.Vendedor)"},
        {"Barcode", barcodeOfSaldo(db.dialect())}};
    // These columns get a constant instead of a stored figure, so the result set still has each of
    // them under its expected name.
    for (const char* name : {"IEPS", "TotalIEPS", "ISH", "TotalISH", "DescuentoProd", "PrecioEspecialSIVA"})
        columns.insert(QLatin1String(name), QStringLiteral("0.0001"));
    // NULL keeps these columns present but without a value.
    for (const char* name :
         {"Dolares", "TC", "SaldoAnt", "SaldoActual", "InformacionExtra", "PagoMonedero", "FechaVen"})
        columns.insert(QLatin1String(name), QStringLiteral("NULL"));
    return {QStringLiteral("tbl_app_kardextraspasos"), QStringLiteral("tbl_app_saldostraspasos"), columns,
            alphabetical};
}

// The table name is put into the text because SQL cannot bind an identifier, so pass only fixed
// names here; the id is bound. A NULL customer turns into 0.
int customerOf(db::Database& db, const QString& table, int id) {
    return db.scalar(QStringLiteral("SELECT Cliente FROM %1 WHERE Id = :id").arg(table), {{"id", id}}).toInt();
}

// Last step of the three print functions. Settings and data are taken by value and moved on, so a
// caller that no longer needs its data hands it over with std::move.
void print(const TicketContext& context, core::TicketDocument document, devices::PrintSettings settings,
           report::ReportData data) {
    devices::applyPrintRule(context.printer(),
                            {std::move(settings), core::templatesOf(document), std::move(data), {}, true});
}

}  // namespace

void printRemission(const TicketContext& context, int remision, bool segundaImpresion) {
    db::Database& db = context.db;
    report::ReportData data;
    report::DataSet lines = readTicketLines(db, remissionLines(db, core::isOne(context.conf.ConfOrdenAlfabetico)),
                                            remision);
    // Has to come before the next statement, which moves the lines away; afterwards the total
    // could no longer be read from them.
    data.setDataSet(QStringLiteral("FDConLetraenprincipal"), totalInWords(firstTotal(lines)));
    data.setDataSet(QStringLiteral("Fdata"), std::move(lines));
    data.setDataSet(QStringLiteral("FDCliente"),
                    customerRow(db, customerOf(db, QStringLiteral("tbl_app_saldosremisiones"), remision)));
    data.setDataSet(QStringLiteral("frxDBDataset2"), core::companyData(db));
    data.setVariable(QStringLiteral("pfx"), QStringLiteral("RR"));
    devices::PrintSettings settings = core::printSettingsOf(context.conf, core::TicketDocument::Remision);
    // Swaps the template kind for this print alone, as settings is a local copy: 1 becomes 2, and
    // any other value becomes 1.
    if (segundaImpresion) settings.kind = settings.kind == 1 ? 2 : 1;
    print(context, core::TicketDocument::Remision, settings, std::move(data));
}

// Only reads from the database and returns the filled data, which printLayaway then passes on to
// be printed.
report::ReportData layawayReceiptData(const TicketContext& context, int apartado) {
    db::Database& db = context.db;
    report::ReportData data;
    report::DataSet lines = readTicketLines(db, layawayLines(db, core::isOne(context.conf.ConfOrdenAlfabetico)),
                                            apartado);
    // The total is read while the lines are still here; the next statement gives them to the
    // report.
    data.setDataSet(QStringLiteral("FDConLetraenprincipal"), totalInWords(firstTotal(lines)));
    data.setDataSet(QStringLiteral("Fdata"), std::move(lines));
    report::DataSet customer = customerRow(db, customerOf(db, QStringLiteral("tbl_app_saldosapartados"), apartado));
    const int nombre = customer.fieldIndex(QStringLiteral("Nombre"));
    // The name is copied out before the customer row is moved into FDCliente below. With no Nombre
    // column or no row, the variable is still set, to an empty text.
    data.setVariable(QStringLiteral("nombrecliente"),
                     nombre >= 0 && customer.rowCount() > 0 ? customer.value(0, nombre).toString() : QString());
    data.setDataSet(QStringLiteral("FDCliente"), std::move(customer));
    data.setDataSet(QStringLiteral("frxDBDataset2"), core::companyData(db));
    // The templates are shared with sale notes: a layaway has no top-up text nor e-wallet balance.
    data.setVariable(QStringLiteral("MensajeRPM"), QString());
    data.setVariable(QStringLiteral("Monedero"), 0.0);
    return data;
}

void printLayaway(const TicketContext& context, int apartado) {
    print(context, core::TicketDocument::Apartado, core::printSettingsOf(context.conf, core::TicketDocument::Apartado),
          layawayReceiptData(context, apartado));
}

// A transfer gets only its lines and the company data: no customer row, no total in words.
void printTransfer(const TicketContext& context, int traspaso) {
    db::Database& db = context.db;
    report::ReportData data;
    data.setDataSet(QStringLiteral("Fdata"),
                    readTicketLines(db, transferLines(db, core::isOne(context.conf.ConfOrdenAlfabetico)), traspaso));
    data.setDataSet(QStringLiteral("frxDBDataset2"), core::companyData(db));
    print(context, core::TicketDocument::Traspaso, core::printSettingsOf(context.conf, core::TicketDocument::Traspaso),
          std::move(data));
}

}  // namespace morva::sales
