/*
 * Prepares a till with users, products, a kit and a wallet, and gives tests the means to add sales
 * and read the outcome of cancelling them. SetUpWithDatabase has to succeed first, because it
 * starts the context that the helpers use and builds the service on it. A sale is written header
 * first, then its lines, since each line copies the header's total. For races, till and serviceAt
 * build a second service on another connection; its tickets would go to the same sink.
 */
#include "pos/aftersales/tests/CancellationFixture.h"

#include "pos/aftersales/tests/FailInserts.h"
#include "reporting/ShippedTemplates.h"
#include "schema/Database.h"

namespace morva::aftersales::test {

namespace {
// Shared by headers, lines and the credit row, so all parts of a seeded sale carry the same
// moment.
const QString kSold = "2024-05-17 09:00:00";
}

void CancellationTest::SetUpWithDatabase() {
    CoreFixture::SetUpWithDatabase();
    // ASSERT_TRUE leaves this function at once, so nothing below touches a context that did not
    // start; the messages shown so far become the failure text.
    ASSERT_TRUE(startContext()) << messages.texts.join('\n').toStdString();
    db::Database& d = ctx->cnn();
    addUser(d, 2, "cajero", "clave", "Cajero Dos");
    addUser(d, 5, "gerente", "clave", "Gerente Cinco");
    // The till is run by user 5 while the seeded sales belong to user 2, so a test can tell who
    // cancelled from who sold.
    ctx->session().logIn(5, ctx->session().NombreUsuario());
    ctx->conf().ConfNubeVentas = "1";
    ctx->conf().ConfImpVenta = 1;
    ctx->conf().ConfCImpVenta = 1;
    ctx->conf().ConfHImpVenta = 1;
    ctx->conf().ConfNImpVenta = "TICKETS";
    // Price 100 and cost 50 are the same for every product. Sale lines bring their own price, such
    // as 116, so amounts in a test come from the line and not from here.
    auto product = [&d](qint64 id, const char* nombre, int tipo, double existencia) {
        d.insert("tbl_app_productos", {{"Id", id},
                                       {"Nombre", nombre},
                                       {"TipoProducto", tipo},
                                       {"Existencia", existencia},
                                       {"Precio1", 100},
                                       {"Costo", 50},
                                       {"Inactivo", false}});
    };
    product(7501, "Jabón", 1, 10);
    product(7502, "Cloro", 1, 4);
    // The kit row itself has no stock. One kit stands for 4 of 8100 and 1 of 8200, so stock
    // changes for it have to be looked for in the components.
    product(8000, "Kit limpieza", 3, 0);
    product(8100, "Esponja", 1, 20);
    product(8200, "Cubeta", 1, 3);
    product(9000, "Instalación", 5, 0);
    d.insert("tbl_app_componentes", {{"Producto", 8000}, {"Componente", 8100}, {"Cantidad", 4}});
    d.insert("tbl_app_componentes", {{"Producto", 8000}, {"Componente", 8200}, {"Cantidad", 1}});
    // Warehouse 2 has its own row with 5, apart from the 10 in the product row, so the two figures
    // show which stock was changed.
    d.insert("tbl_app_existencias", {{"Producto", 7501}, {"Almacen", 2}, {"Existencia", 5}});
    d.insert("tbl_app_Monedero", {{"Id", 3}, {"CodigoMonedero", "MON0003"}, {"Cantidad", 40}, {"Cliente", 0}});
    // Drops whatever starting the context showed, so tests compare just their own messages.
    messages.texts.clear();
    // The service keeps working with the context and sink of this fixture. service_ is declared
    // after sink, so it is destroyed before it.
    service_ = std::make_unique<CancellationService>(
        *ctx,
        devices::Printer{sink, report::TemplateLocator(ctx->session().RutaSistema(), report::shippedTemplatesFolder()),
                         [this](const QString& t) { messages.show(t, core::MessageKind::Information); }});
}

// Writes the header alone; the lines come from line(). A cash sale puts the whole total in both
// cash columns, a credit sale puts 0 there: 464 on credit gives Total 464 and cash 0.
void CancellationTest::sale(qint64 id, double total, bool credito, const QString& factura, int almacen) {
    ctx->cnn().insert("tbl_app_saldos", {{"Id", id},
                                         {"Fecha", kSold},
                                         {"Tipo", "Venta"},
                                         {"Total", total},
                                         {"Efectivo", credito ? 0 : total},
                                         {"EfectivoPagado", credito ? 0 : total},
                                         {"Cambio", 0},
                                         {"Factura", factura},
                                         {"Credito", credito},
                                         {"Almacen", almacen},
                                         {"Apartado", false},
                                         {"Usuario", 2},
                                         {"Corte", false}});
}

// Taxes are 0, so the price with and without tax is the same and Subtotal is quantity times price,
// 2 × 116 = 232.
qint64 CancellationTest::line(qint64 sale, qint64 codigo, double cantidad, double precio, const QVariantMap& extra) {
    QVariantMap row{{"Saldo", sale},
                    {"Codigo", codigo},
                    {"Nombre", QString("Producto %1").arg(codigo)},
                    {"Cantidad", cantidad},
                    {"Precio", precio},
                    {"PrecioSIVA", precio},
                    {"Iva", 0},
                    {"IEPS", 0},
                    {"TotalIVA", 0},
                    {"TotalIEPS", 0},
                    {"Subtotal", cantidad * precio},
                    {"Fecha", kSold},
                    {"Tipo", "Venta"},
                    {"Usuario", 2},
                    {"Corte", false},
                    {"Monedero", 0},
                    {"Movimiento", 0}};
    // insert replaces a key that is already there, so extra can override a default, such as
    // Monedero 0 by 10, or add a column, such as MonederoId.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) row.insert(it.key(), it.value());
    const qint64 id = ctx->cnn().insertReturningId("tbl_app_kardex", row);
    // Every line of the sale carries the header's Total, not its own Subtotal: both lines of 1001
    // get 464. Without a header the subquery gives NULL, so sale() must come first.
    ctx->cnn().exec(
        "UPDATE tbl_app_kardex SET Total = (SELECT Total FROM tbl_app_saldos WHERE Id = :s) WHERE Saldo = :s",
        {{"s", sale}});
    return id;
}

// The lines add up to the header, 2 × 116 + 1 × 232 = 464, and the credit row owes that same
// amount, so nothing has been paid yet.
void CancellationTest::creditSale1001() {
    sale(1001, 464, true);
    line(1001, 7501, 2, 116, {{"Monedero", 10}, {"MonederoId", 3}});
    line(1001, 8000, 1, 232);
    ctx->cnn().insert("tbl_app_credito", {{"Id", 40},
                                          {"Cliente", 1},
                                          {"Documento", 1001},
                                          {"Cantidad", 464},
                                          {"Saldo", 464},
                                          {"Fecha", kSold},
                                          {"Pagado", false},
                                          {"Status", "Sin Pago"},
                                          {"Usuario", 2},
                                          {"Corte", false}});
}

// A null or non-numeric value converts to 0, so a result of 0 does not by itself prove that a row
// exists.
double CancellationTest::value(const QString& sql, const QVariantMap& params) {
    return ctx->cnn().scalar(sql, params).toDouble();
}

QString CancellationTest::text(const QString& sql, const QVariantMap& params) {
    return ctx->cnn().scalar(sql, params).toString();
}

// The namespace is needed: inside the class the plain name finds this member and hides the free
// function.
void CancellationTest::failInserts(const QString& table) { test::failInserts(ctx->cnn(), table); }

// Changes the settings of the given context and returns a service bound to it, so that context
// must outlive the service. Its printer messages go to that context, not to the fixture's
// messages.
std::unique_ptr<CancellationService> CancellationTest::serviceAt(core::AppContext& at) {
    at.conf().ConfImpVenta = 3;  // no ticket
    return std::make_unique<CancellationService>(
        at,
        devices::Printer{sink, report::TemplateLocator(at.session().RutaSistema(), report::shippedTemplatesFolder()),
                         [&at](const QString& t) { at.messages().show(t, core::MessageKind::Information); }});
}

std::function<void(std::unique_ptr<db::Database>)> CancellationTest::till(
    const std::function<void(CancellationService&, core::RecordedMessages&)>& work) {
    // work is copied because the returned function runs later, when the caller's argument may be
    // gone. The fixture is held by pointer and must still be alive then.
    return [this, work](std::unique_ptr<db::Database> connection) {
        core::RecordedMessages shown;
        shown.answers = {true};
        // shown is declared before the context that uses it, so it is destroyed after it.
        const std::unique_ptr<core::AppContext> at = workstation(std::move(connection), shown);
        // The temporary service lives until the end of this full statement, which covers the whole
        // call of work.
        work(*serviceAt(*at), shown);
    };
}

}  // namespace morva::aftersales::test
