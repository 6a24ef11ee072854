/*
 * Seeds one day of sales, withdrawals, credit and layaway payments whose cut can be worked out by
 * hand, and builds cut services over it. The rows differ by user, by counted mark and by means of
 * payment, so a wrong filter shows up as a different total. Tests change conf and messages, then
 * ask for a service; fundAndDeclare takes one through fund, declaration and printing in that
 * order, and counted looks at what closing marked afterwards.
 */
#include "pos/aftersales/tests/CashCutFixture.h"

#include "TestPaths.h"
#include "schema/Database.h"

namespace morva::aftersales::test {

namespace {

// Earlier on the same date than the fixture's time of 20:00, so the rows fall inside the day being
// cut.
const QString kFecha = QStringLiteral("2024-03-15 10:00:00");

}  // namespace

void CashCutTest::SetUpWithDatabase() {
    // Declared dollars are turned into cash at this rate: 10 × 18.5 = 185.
    conf.ConfTipoCambio = 18.5;
    conf.ConfImpCorte = 1;
    conf.ConfHImpCorte = 1;
    conf.ConfCImpCorte = 1;
    db::Database& d = db();
    d.insert("tbl_app_usuarios", {{"Id", 2}, {"Nombre", "Cajera"}, {"usuario", "cajera"}});
    d.insert("tbl_app_usuarios", {{"Id", 3}, {"Nombre", "Otro"}, {"usuario", "otro"}});
    // The initialisers below are positional, so the order of the fields matters. iva is a rate in
    // percent and totalIva an amount: 100 at 16 gives 16.
    struct Sale {
        int id, usuario;
        bool corte;
        double total, efectivo, tarjeta, monedero, precio, iva, totalIva;
    };
    // In each sale cash, card and wallet add up to the total, and so do net price and tax: 103 is
    // 50 + 0 + 8 = 58 and also 50 + 8 = 58.
    for (const Sale& s :
         {Sale{100, 2, true, 40, 40, 0, 0, 40, 0, 0}, Sale{101, 2, false, 116, 116, 0, 0, 100, 16, 16},
          Sale{102, 2, false, 232, 0, 232, 0, 200, 16, 32}, Sale{103, 2, false, 58, 50, 0, 8, 50, 16, 8},
          Sale{104, 3, false, 500, 500, 0, 0, 500, 0, 0}}) {
        d.insert("tbl_app_saldos", {{"Id", s.id},
                                    {"Fecha", kFecha},
                                    {"Tipo", "Venta"},
                                    {"Total", s.total},
                                    {"EfectivoPagado", s.efectivo},
                                    {"Tarjeta", s.tarjeta},
                                    {"Cheque", 0},
                                    {"Monedero", s.monedero},
                                    {"Usuario", s.usuario},
                                    {"Corte", s.corte},
                                    {"Apartado", false}});
        // The line repeats the user and the counted mark of its header, so cuts that read headers
        // and cuts that read lines select the same sales. With quantity 1 the unit price is also
        // the net amount of the sale.
        d.insert("tbl_app_kardex", {{"Saldo", s.id},
                                    {"Codigo", 1},
                                    {"Cantidad", 1},
                                    {"PrecioSIVA", s.precio},
                                    {"Iva", s.iva},
                                    {"TotalIVA", s.totalIva},
                                    {"IEPS", 0},
                                    {"TotalIEPS", 0},
                                    {"ISH", 0},
                                    {"TotalISH", 0},
                                    {"Fecha", kFecha},
                                    {"Tipo", "Venta"},
                                    {"Usuario", s.usuario},
                                    {"Corte", s.corte}});
    }
    // Cash taken out of the drawer, so it lowers the expected cash by 100.
    d.insert("tbl_app_KardexRetiros", {{"Fecha", kFecha}, {"Cantidad", 100}, {"Usuario", 2}, {"Corte", false}});
    d.insert(
        "tbl_app_credito",
        {{"Cliente", 1}, {"Documento", 101}, {"Cantidad", 300}, {"Fecha", kFecha}, {"Usuario", 2}, {"Corte", false}});
    // 350 is the sum of the two payment lines below, 150 in cash and 200 by cheque.
    d.insert("tbl_app_saldoscredito", {{"Fecha", kFecha}, {"Cantidad", 350}, {"Usuario", 2}, {"Corte", false}});
    d.insert("tbl_app_kardexcredito", {{"Saldo", 1},
                                       {"Cantidad", 150},
                                       {"Efectivo", 150},
                                       {"Tarjeta", 0},
                                       {"Cheque", 0},
                                       {"Fecha", kFecha},
                                       {"Usuario", 2},
                                       {"Corte", false}});
    d.insert("tbl_app_kardexcredito", {{"Saldo", 1},
                                       {"Cantidad", 200},
                                       {"Efectivo", 0},
                                       {"Tarjeta", 0},
                                       {"Cheque", 200},
                                       {"Fecha", kFecha},
                                       {"Usuario", 2},
                                       {"Corte", false}});
    struct Payment {
        double efectivo, tarjeta;
        bool cancelado;
    };
    // The cancelled 500 must stay out of the totals; counted in, it would raise the expected cash
    // of the shift from 796 to 1296.
    for (const Payment& p : {Payment{80, 0, false}, Payment{0, 120, false}, Payment{500, 0, true}})
        d.insert("tbl_app_saldospagosapartados", {{"Apartado", 1},
                                                  {"Tipo", "Abono"},
                                                  {"Total", p.efectivo + p.tarjeta},
                                                  {"Efectivo", p.efectivo},
                                                  {"Tarjeta", p.tarjeta},
                                                  {"Fecha", kFecha},
                                                  {"Usuario", 2},
                                                  {"Cancelado", p.cancelado},
                                                  {"Corte", false}});
    // 116 + 50, the cash of the two sales of user 2 that are not yet counted and were paid at
    // least partly in cash.
    d.insert("tbl_tmp_efectivoacumulado", {{"Usuario", 2}, {"CantidadAcumulada", 166}});
}

CashCutService CashCutTest::service() { return service(db(), messages); }

// The printer callback holds shown by reference, so shown must outlive the returned service.
// Settings and sink are the fixture's own, shared by all tills of a test.
CashCutService CashCutTest::service(db::Database& on, core::RecordedMessages& shown) {
    return CashCutService(
        {on, conf, shown,
         devices::Printer{sink,
                          report::TemplateLocator(testDb().folder(), QStringLiteral(MORVA_SOURCE_DIR "/templates")),
                          [&shown](const QString& text) { shown.show(text, core::MessageKind::Information); }}});
}

// EXPECT is used because the ASSERT macros need a function that returns void. The amounts are
// fund, cash, dollars, cards and cheques, and the fund is typed again with the value just stored.
CutTotals CashCutTest::fundAndDeclare(const CutFilter& filter) {
    CashCutService cut = service();
    EXPECT_TRUE(cut.storeFund(at, filter.usuario, "500"));
    const std::optional<CutRow> row = cut.declare(at, filter.usuario, {"500", "610", "10", "350", "200"});
    EXPECT_TRUE(row);
    return row ? cut.ImprimirCorte(filter, row->Id, {}, filter.usuario ? "Cajera" : "Todos") : CutTotals{};
}

// True when no uncounted row is left, which also holds when no row matches at all, so it says
// something just where matching rows exist. The dialect writes the boolean because the engines do
// not share one literal.
bool CashCutTest::counted(const QString& table, const QString& where) {
    return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND Corte = %3")
                     .arg(table, where, db().dialect().boolean(false))) == 0;
}

int CashCutTest::count(const QString& sql) { return db().scalar(sql).toInt(); }

}  // namespace morva::aftersales::test
