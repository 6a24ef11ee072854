/*
 * Builds the ground the layaway tests stand on: settings, users, customers, products with stock,
 * and layaways written straight into the tables. The set-up starts the context, logs a cashier in,
 * seeds the data and then makes the service. A layaway's header, first payment and lines are tied
 * together by the header's id, and small query helpers read the results back.
 */
#include "pos/aftersales/tests/LayawayFixture.h"

#include "pos/aftersales/tests/FailInserts.h"
#include "reporting/ShippedTemplates.h"
#include "schema/Database.h"

namespace morva::aftersales::test {

void seedLayawayData(core::AppContext& ctx) {
    ctx.conf().ConfImpApartado = 1;
    ctx.conf().ConfHImpApartado = 2;
    ctx.conf().ConfCImpApartado = 1;
    ctx.conf().ConfExistenciaApartados = 0;
    ctx.conf().MonAct = 1;
    // These describe a card such as "MON000123": nine characters in all, with the three of "MON"
    // starting at position 1.
    ctx.conf().MonLonCod = 9;
    ctx.conf().MonPosIde = 1;
    ctx.conf().MonLonIde = 3;
    ctx.conf().MonIde = "MON";
    db::Database& d = ctx.cnn();
    d.insert("tbl_app_usuarios", {{"Id", 3}, {"Nombre", "Supervisora"}, {"Usuario", "super"}, {"Password", "clave"}});
    d.insert("tbl_app_clientes", {{"Id", 15}, {"Nombre", "Ana Ruiz"}, {"Monedero", "MON000123"}});
    d.insert("tbl_app_clientes", {{"Id", 16}, {"Nombre", "Beto Sol"}});
    d.insert("tbl_app_Monedero", {{"CodigoMonedero", "MON000123"}, {"Cantidad", 450}, {"Cliente", 15}});
    const auto product = [&](qint64 id, const char* nombre, int tipo) {
        d.insert("tbl_app_productos", {{"Id", id},
                                       {"Nombre", nombre},
                                       {"TipoProducto", tipo},
                                       {"Existencia", 10},
                                       {"Costo", 10},
                                       {"Precio1", 100},
                                       {"Inactivo", false}});
        // Kits (3) and services (5) get no warehouse row, yet their product row carries the same
        // Existencia of 10.
        if (tipo != 3 && tipo != 5)
            d.insert("tbl_app_existencias", {{"Producto", id}, {"Almacen", 2}, {"Existencia", 5}});
    };
    product(1, "Taladro", 1);
    product(2, "Martillo", 1);
    product(3, "Juego", 3);
    product(4, "Instalación", 5);
    d.insert("tbl_app_componentes", {{"Producto", 3}, {"Componente", 2}, {"Cantidad", 2}});
    d.insert("tbl_app_componentes", {{"Producto", 3}, {"Componente", 1}, {"Cantidad", 1}});
    // Needs a counter row that is already there; an UPDATE without one changes nothing, and notes
    // would not start at 500.
    d.exec("UPDATE tbl_app_consecutivos SET Notas = 500");
}

// ctx is used only after startContext has succeeded, and the texts of the set-up are cleared after
// seeding, so that a test can compare the whole of messages.texts.
void LayawayTest::SetUpWithDatabase() {
    CoreFixture::SetUpWithDatabase();
    ASSERT_TRUE(startContext()) << messages.texts.join('\n').toStdString();
    addUser(ctx->cnn(), 2, "cajero", "clave", "Cajero Uno");
    ctx->session().logIn(2, ctx->session().NombreUsuario());
    seedLayawayData(*ctx);
    messages.texts.clear();
    // Printed output goes to the fixture's sink and notices to its messages; the lambda holds
    // this, which stays valid while service_, a member, lives.
    service_ = std::make_unique<LayawayService>(
        *ctx,
        devices::Printer{sink, report::TemplateLocator(ctx->session().RutaSistema(), report::shippedTemplatesFolder()),
                         [this](const QString& t) { messages.show(t, core::MessageKind::Information); }});
}

// Stock is not lowered here, whatever almacen says, so a test that cancels sees the goods added on
// top of the seeded figures. The products must exist, as the lines read their names from them.
int addLayaway(db::Database& d, double abonado, const QList<LayawayLineSpec>& lines, int almacen) {
    double total = 0;
    for (const LayawayLineSpec& l : lines) total += l.cantidad * l.precio;
    const QString fecha = "2024-05-10 12:00:00";
    // Cambio is negative while money is owed: 100 paid on 300 gives −200. Factura 0 means there is
    // no sale note yet.
    const int id = int(d.insertReturningId("tbl_app_saldosapartados", {{"Total", total},
                                                                       {"Fecha", fecha},
                                                                       {"Tipo", "Apartado"},
                                                                       {"Credito", false},
                                                                       {"Cliente", 15},
                                                                       {"Usuario", 2},
                                                                       {"Corte", false},
                                                                       {"Efectivo", abonado},
                                                                       {"Tarjeta", 0},
                                                                       {"Cheque", 0},
                                                                       {"Cambio", abonado - total},
                                                                       {"Abonado", abonado},
                                                                       {"Almacen", almacen},
                                                                       {"Factura", 0},
                                                                       {"Cancelado", false},
                                                                       {"InfoExtra", "Entregar en sábado"}}));
    d.insert("tbl_app_saldospagosapartados", {{"Total", abonado},
                                              {"Fecha", fecha},
                                              {"Efectivo", abonado},
                                              {"Tarjeta", 0},
                                              {"Cheque", 0},
                                              {"Cambio", abonado - total},
                                              {"Apartado", id},
                                              {"Cliente", 15},
                                              {"Usuario", 2},
                                              {"Cancelado", false},
                                              {"Credito", false},
                                              {"Corte", false}});
    // Each line has its own Subtotal but repeats the layaway's Total, and PrecioSIVA takes the 16
    // percent out of the price: 150 / 1.16 is about 129.31.
    for (const LayawayLineSpec& l : lines)
        d.insert("tbl_app_kardexapartados",
                 {{"Codigo", l.codigo},
                  {"Nombre", d.scalar("SELECT Nombre FROM tbl_app_productos WHERE Id = :id", {{"id", l.codigo}})},
                  {"Cantidad", l.cantidad},
                  {"Precio", l.precio},
                  {"PrecioSIVA", l.precio / 1.16},
                  {"Subtotal", l.cantidad * l.precio},
                  {"Total", total},
                  {"Iva", 16},
                  {"Costo", 10},
                  {"Fecha", fecha},
                  {"Tipo", "Apartado"},
                  {"Saldo", id},
                  {"Usuario", 2},
                  {"Corte", false},
                  {"Unidad", "PZA"}});
    return id;
}

// NULL or text that is no number reads as 0, so an expected 0 does not prove that a row was found.
double LayawayTest::value(const QString& sql, const QVariantMap& params) {
    return ctx->cnn().scalar(sql, params).toDouble();
}

// Warehouse 0 stands for the product's general stock, which is kept apart from the figures of the
// warehouses.
double LayawayTest::stock(qint64 producto, int almacen) {
    if (almacen == 0) return value("SELECT Existencia FROM tbl_app_productos WHERE Id = :id", {{"id", producto}});
    return value("SELECT Existencia FROM tbl_app_existencias WHERE Producto = :id AND Almacen = :a",
                 {{"id", producto}, {"a", almacen}});
}

// The test:: prefix is needed: inside the class the bare name finds this method, which takes one
// argument.
void LayawayTest::failInserts(const QString& table) { test::failInserts(ctx->cnn(), table); }

}  // namespace morva::aftersales::test
