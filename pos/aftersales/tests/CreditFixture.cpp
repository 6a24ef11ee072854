/*
 * Prepares the database, the logged-in cashier and the service that credit tests work with, and
 * offers short helpers over the same connection. SetUpWithDatabase has to run first, because the
 * helpers that touch the database go through ctx, which it starts. note() writes one credit sale
 * across three tables in the order sale, sale line, credit row; tests then feed input() to the
 * service and read the outcome back with value(), text() or count().
 */
#include "pos/aftersales/tests/CreditFixture.h"

#include "pos/aftersales/tests/FailInserts.h"
#include "reporting/ShippedTemplates.h"
#include "schema/Database.h"

namespace morva::aftersales::test {

// The base setup and startContext() come first since everything after them needs ctx. A failed
// ASSERT_TRUE returns from this function, so service_ stays null in that case.
void CreditTest::SetUpWithDatabase() {
    CoreFixture::SetUpWithDatabase();
    ASSERT_TRUE(startContext()) << messages.texts.join('\n').toStdString();
    addUser(ctx->cnn(), 2, "cajero", "clave", "Cajero Uno");
    ctx->session().logIn(2, ctx->session().NombreUsuario());
    ctx->conf().ConfImpCredito = 1;
    ctx->conf().ConfHImpCredito = 2;
    ctx->conf().ConfCImpCredito = 1;
    db::Database& d = ctx->cnn();
    d.insert("tbl_app_clientes", {{"Id", 15}, {"Nombre", "Ana Ruiz"}, {"Direccion", "Juárez 10"}});
    d.insert("tbl_app_clientes", {{"Id", 16}, {"Nombre", "Beto Sol"}, {"Direccion", "Hidalgo 2"}});
    d.insert("tbl_app_cuentasbancos", {{"Id", 1}, {"Banco", "Banamex"}, {"Cuenta", "001"}, {"Saldo", 1000}});
    d.insert("tbl_app_cuentasbancos", {{"Id", 2}, {"Banco", "HSBC"}, {"Cuenta", "002"}, {"Saldo", 50}});
    // Drops whatever setup showed, so that a test can expect its own first message at
    // texts.first().
    messages.texts.clear();
    service_ = std::make_unique<CreditService>(
        *ctx,
        devices::Printer{sink, report::TemplateLocator(ctx->session().RutaSistema(), report::shippedTemplatesFolder()),
                         [this](const QString& t) { messages.show(t, core::MessageKind::Information); }});
}

qint64 CreditTest::note(int cliente, int documento, double cantidad, int dueDay, double saldo) {
    db::Database& d = ctx->cnn();
    const QString sold = "2024-05-01 09:00:00";
    // Takes 16 % VAT back out of the gross amount: 116 gives 100 net, and TotalIVA below gets the
    // remaining 16, so net and tax add up to the gross.
    const double precio = cantidad / 1.16;
    d.insert("tbl_app_saldos", {{"Id", documento},
                                {"Fecha", sold},
                                {"Tipo", "Venta"},
                                {"Total", cantidad},
                                {"Factura", "0"},
                                {"Credito", true},
                                {"Cliente", cliente},
                                {"Usuario", 2},
                                {"Cambio", 0},
                                {"EfectivoPagado", 0},
                                {"Tarjeta", 0},
                                {"Cheque", 0}});
    d.insert("tbl_app_kardex", {{"Saldo", documento},
                                {"Codigo", 1},
                                {"Nombre", "Taladro"},
                                {"Cantidad", 1},
                                {"PrecioSIVA", precio},
                                {"Precio", cantidad},
                                {"Iva", 16},
                                {"IEPS", 0},
                                {"TotalIVA", cantidad - precio},
                                {"TotalIEPS", 0},
                                {"Subtotal", cantidad},
                                {"Total", cantidad},
                                {"Fecha", sold},
                                {"Tipo", "Venta"},
                                {"Usuario", 2}});
    // A negative `saldo` means nothing has been paid yet and the balance starts at `cantidad`;
    // zero or more is stored as given, so note(15, 501, 116, 1, 80) owes 80 of 116. The due day is
    // padded to two digits, 5 becoming 2024-05-05. The returned Id is the credit row's and not
    // `documento`.
    return d.insertReturningId("tbl_app_credito",
                               {{"Cliente", cliente},
                                {"Documento", documento},
                                {"Cantidad", cantidad},
                                {"Saldo", saldo < 0 ? cantidad : saldo},
                                {"Fecha", sold},
                                {"FechaVencimiento", QString("2024-05-%1 00:00:00").arg(dueDay, 2, 10, QChar('0'))},
                                {"Pagado", false},
                                {"Status", "Sin Pago"},
                                {"Usuario", 2},
                                {"Corte", false}});
}

PaymentInput CreditTest::input(int cliente, const QString& amount) const {
    PaymentInput in;
    in.cliente = cliente;
    in.amount = amount;
    in.fecha = clock.now();
    return in;
}

double CreditTest::value(const QString& sql, const QVariantMap& params) {
    // A NULL converts to 0 here, so a test that must tell NULL from zero reads scalar() itself.
    return ctx->cnn().scalar(sql, params).toDouble();
}

QString CreditTest::text(const QString& sql, const QVariantMap& params) {
    return ctx->cnn().scalar(sql, params).toString();
}

// The namespace is needed: inside the class the member's name hides the free function.
void CreditTest::failInserts(const QString& table) { test::failInserts(ctx->cnn(), table); }

}  // namespace morva::aftersales::test
