/*
 * Prepares the data that the ticket tests print and the helpers that read the result back.
 * SetUpWithDatabase() fills the company, products, seller, customer and note 1001, and sets the
 * printer names and the port in conf. A test then changes conf, may add a note with insertNote(),
 * and hands context() to the printing code. Output ends in sink, in messages or in a file under
 * path(), where pdfText(), documentText() and pageWidth() make it comparable. The amounts in the
 * rows depend on one another, so changing one means recomputing the rest.
 */
#include "pos/sales/tests/TicketFixture.h"

#include <QDir>
#include <QProcess>

#include "schema/SqlTime.h"

namespace morva::sales::test {

QString pdfText(const QString& path) {
    QProcess process;
    // The final "-" makes pdftotext write to standard output, so no text file is left behind.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits up to 60 seconds. The result is not looked at: if the tool cannot start or prints
    // nothing, the text is empty and a search in it finds nothing.
    process.waitForFinished(60000);
    // simplified() turns each run of blanks and line breaks into one blank, so a phrase is found
    // even where -layout spread it over columns or lines.
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

QString documentText(const report::Document& document) {
    QStringList texts;
    for (const report::Page& page : document.pages)
        for (const report::Item& item : page.items) {
            // get_if gives null for another kind of item, so lines, images and the like add
            // nothing. A barcode adds the data it encodes.
            if (const auto* text = std::get_if<report::TextItem>(&item)) texts << text->text;
            if (const auto* code = std::get_if<report::BarcodeItem>(&item)) texts << code->data;
        }
    return texts.join(QLatin1Char(' '));
}

void TicketTest::SetUpWithDatabase() {
    const QList<QPair<int, QString>> company = {{2, "Abarrotes Lupita"},        {15, "Guadalupe Pérez Núñez"},
                                                {16, "PENG800101AB1"},          {3, "Av. Juárez 100"},
                                                {4, "Col. Centro, Puebla"},     {5, "Tel. 222 123 4567"},
                                                {17, "¡Gracias por su compra!"}};
    // These are updates, so the rows must already exist: an Id that is not in the table changes
    // nothing and raises no error.
    for (const auto& [id, valor] : company)
        db().exec("UPDATE tbl_app_configuracion SET Valor = :valor WHERE Id = :id", {{"valor", valor}, {"id", id}});
    // The same text is also stored under Id 17 above. Keep both equal when changing it.
    conf.ConfMensajeTicket = QStringLiteral("¡Gracias por su compra!");
    conf.ConfMensajeTicket3 = QStringLiteral("Vuelva pronto");
    // The printer port is a plain file here, which lets a test read back the bytes of a text
    // ticket.
    conf.ConfPuertoImpresora = path("ticket.txt");
    // Two different names, so a test can tell from the recorded job which setting chose the
    // printer.
    conf.ConfNImpVenta = QStringLiteral("Tickets");
    conf.ConfNImpVentaCredito = QStringLiteral("Creditos");

    // Inserted without an Id, while both products below refer to Familia 1.
    db().insert("tbl_app_familias", {{"Nombre", "Bebidas"}});
    db().insert(
        "tbl_app_productos",
        {{"Id", 7501}, {"Nombre", "Refresco 600ml"}, {"CodigoDeBarras", "7501"}, {"Familia", 1}, {"Unidad", 1}});
    db().insert("tbl_app_productos", {{"Id", 7502},
                                      {"Nombre", "Galletas Marías"},
                                      {"CodigoDeBarras", "7502"},
                                      {"Familia", 1},
                                      {"Unidad", 1},
                                      {"IEPS", 8}});
    db().insert("tbl_app_vendedores", {{"Nombre", "Pedro Vendedor"}});
    db().insert("tbl_app_clientes", {{"Id", 5}, {"Nombre", "María Cliente"}, {"DiasCredito", 30}});

    // The clock is fixed, so the note and its lines carry the same time on every run.
    const QString fecha = db::sqlDateTime(clock.now());
    // Subtotal 200 + 30 = 230, IVA 32 + 5.184 = 37.184 and IEPS 2.4 add up to 269.584. The note
    // holds these rounded to cents, 37.18 and 269.58, and the change is 300 - 269.58 = 30.42.
    db().insert("tbl_app_saldos", {{"Id", 1001},
                                   {"Fecha", fecha},
                                   {"Tipo", "Venta"},
                                   {"Total", 269.58},
                                   {"Descuento", 0},
                                   {"Efectivo", 300},
                                   {"EfectivoPagado", 269.58},
                                   {"Dolares", 0},
                                   {"TipoDeCambio", 0},
                                   {"Cambio", 30.42},
                                   {"Tarjeta", 0},
                                   {"Cheque", 0},
                                   {"Monedero", 0},
                                   {"SaldoAnterior", 0},
                                   {"SaldoActual", 0},
                                   {"Iva", 16},
                                   {"InfoDescuento", "0"},
                                   {"InfoExtra", ""},
                                   {"Cuenta", ""},
                                   {"MetodoPago", "01-Efectivo"},
                                   {"Factura", "0"},
                                   {"Credito", false},
                                   {"Corte", false},
                                   {"Apartado", false},
                                   {"Cliente", 0},
                                   {"Vendedor", 0},
                                   {"Usuario", 1},
                                   {"Almacen", 0},
                                   {"SubTotal", 230},
                                   {"TotalIVA", 37.18},
                                   {"TotalIEPS", 2.4},
                                   {"TotalISH", 0}});
    struct Line {
        int codigo;
        const char* nombre;
        double cantidad, precioSIVA, precio, subtotal, ieps, totalIEPS, totalIVA;
    };
    // IVA is charged on the price with IEPS already in it: 10 x 1.08 x 1.16 = 12.528, times 3 is
    // 37.584. Of that, IEPS is 30 x 0.08 = 2.4 and IVA is 32.4 x 0.16 = 5.184. The lines keep
    // these unrounded, unlike the note, so a ticket has to round 37.584 to $37.58 itself.
    for (const Line& l : {Line{7501, "Refresco 600ml", 2, 100, 116, 232, 0, 0, 32},
                          Line{7502, "Galletas Marías", 3, 10, 12.528, 37.584, 8, 2.4, 5.184}})
        db().insert("tbl_app_kardex", {{"Codigo", l.codigo},
                                       {"Nombre", QString::fromUtf8(l.nombre)},
                                       {"Precio", l.precio},
                                       {"Cantidad", l.cantidad},
                                       {"Subtotal", l.subtotal},
                                       {"Total", 269.58},
                                       {"Fecha", fecha},
                                       {"Tipo", "Venta"},
                                       {"Saldo", 1001},
                                       {"Costo", 0},
                                       {"PrecioEspecial", l.precio},
                                       {"Iva", 16},
                                       {"PrecioSIVA", l.precioSIVA},
                                       {"TotalIVA", l.totalIVA},
                                       {"Usuario", 1},
                                       {"Corte", false},
                                       {"Unidad", "Pza"},
                                       {"IEPS", l.ieps},
                                       {"TotalIEPS", l.totalIEPS},
                                       {"ISH", 0},
                                       {"TotalISH", 0},
                                       {"SubTotalIVA", l.precioSIVA * l.cantidad},
                                       {"Descuento", 0},
                                       {"PrecioEspecialSIVA", l.precioSIVA}});
}

// Writes the note and a single line for product 7501 at quantity 1, so price, subtotal and total
// are all `total`. The tax columns are left out and fall to the table's defaults. `nota` must
// differ from 1001, which the setup already uses.
void TicketTest::insertNote(int nota, double total, bool credito, int cliente, int vendedor) {
    const QString fecha = db::sqlDateTime(clock.now());
    // A cash note is paid exactly, with no change. A credit note has no cash and no payment
    // method, and carries the whole total in both Cambio and SaldoActual.
    db().insert("tbl_app_saldos", {{"Id", nota},
                                   {"Fecha", fecha},
                                   {"Tipo", "Venta"},
                                   {"Total", total},
                                   {"Efectivo", credito ? 0 : total},
                                   {"EfectivoPagado", credito ? 0 : total},
                                   {"Cambio", credito ? total : 0},
                                   {"Tarjeta", 0},
                                   {"Cheque", 0},
                                   {"Monedero", 0},
                                   {"SaldoAnterior", 0},
                                   {"SaldoActual", credito ? total : 0},
                                   {"MetodoPago", credito ? "" : "01-Efectivo"},
                                   {"Factura", "0"},
                                   {"Credito", credito},
                                   {"Corte", false},
                                   {"Apartado", false},
                                   {"Cliente", cliente},
                                   {"Vendedor", vendedor},
                                   {"Usuario", 1},
                                   {"InfoExtra", ""}});
    db().insert("tbl_app_kardex", {{"Codigo", 7501},
                                   {"Nombre", "Refresco 600ml"},
                                   {"Precio", total},
                                   {"Cantidad", 1},
                                   {"Subtotal", total},
                                   {"Total", total},
                                   {"Fecha", fecha},
                                   {"Tipo", "Venta"},
                                   {"Saldo", nota},
                                   {"Usuario", 1},
                                   {"Corte", false}});
    // Only a credit note has a debt row, tied to the note through Documento. It is unpaid in full
    // and falls due on the day of sale; the customer's 30 days of credit are not applied here.
    if (credito)
        db().insert("tbl_app_credito", {{"cliente", cliente},
                                        {"Cantidad", total},
                                        {"Documento", nota},
                                        {"Fecha", fecha},
                                        {"Pagado", false},
                                        {"fechavencimiento", fecha},
                                        {"saldo", total},
                                        {"Status", "Sin Pago"},
                                        {"Usuario", 1},
                                        {"Corte", false}});
}

TicketContext TicketTest::context() {
    // The values go in by position, so their order must follow TicketContext. A new context is
    // built on each call, which is why a test can change conf or shippedFolder first and then call
    // this.
    return {db(), conf, messages, clock, sink, testDb().folder(), 1, QStringLiteral("Cajero Uno"), shippedFolder};
}

// Only builds the name and creates nothing, so it can also stand for a file or folder that must
// not exist.
QString TicketTest::path(const QString& name) { return QDir(testDb().folder()).filePath(name); }

double TicketTest::pageWidth(const RecordingSink::Output& output) {
    // A job without pages gives 0, which matches no paper width, instead of calling front() on an
    // empty list.
    return output.document.pages.empty() ? 0 : output.document.pages.front().width;
}

}  // namespace morva::sales::test
