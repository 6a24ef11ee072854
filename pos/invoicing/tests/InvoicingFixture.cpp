/*
 * Seeds the database each invoicing test starts from and builds the notes, requests and invoicing
 * object the tests run. Customer 12 and product 5 are written once in the set-up, and the note and
 * request builders refer to them by those ids, so the numbers must stay in step. The remaining
 * helpers read back the counter, a note's folio and row counts, so that a test can compare the
 * state before and after a run.
 */
#include "pos/invoicing/tests/InvoicingFixture.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/invoicing/tests/TestIssuer.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"
#include "tests/support/SatFiles.h"

namespace morva::invoicing::test {

void InvoicingTest::SetUpWithDatabase() {
    // Only the path is set here, the folder isn't created; a test can therefore put something else
    // in its place.
    serverFolder = std::filesystem::path(testDb().folder().toStdString()) / "Servidor";
    for (const auto& [id, value] : testIssuerSettings()) setSetting(id, value);
    // The flow takes the number after this one, so the first invoice of a test is A41.
    db().exec(QStringLiteral("UPDATE tbl_app_consecutivos SET FacturaSerie = 'A', FacturaConsecutivo = 40"));
    db().insert(QStringLiteral("tbl_app_clientes"),
                {{"Id", 12}, {"Nombre", "Cliente"}, {"RazonSocial", "Cliente de Prueba"}, {"RFC", "XEXX010101000"}});
    // Lines written by addNote point here through Codigo 5 and carry no SAT codes themselves.
    db().insert(
        QStringLiteral("tbl_app_productos"),
        {{"Id", 5}, {"Nombre", "Pan"}, {"ClaveSAT", "50181900"}, {"UnidadSAT", "H87"}, {"CodigoDeBarras", "7501"}});
}

qint64 InvoicingTest::addNote(qint64 id, const std::vector<std::pair<double, double>>& lines) {
    double subTotal = 0, iva = 0;
    for (const auto& [price, quantity] : lines) {
        // IVA is worked out per line and then summed: 10.00 x 2 gives 20.00 and 3.20, 5.50 x 1
        // gives 5.50 and 0.88.
        const double amount = r2(price * quantity), lineIva = r2(amount * 0.16);
        subTotal += amount;
        iva += lineIva;
        db().insert(QStringLiteral("tbl_app_kardex"), {{"Codigo", 5},
                                                       {"Nombre", "Pan"},
                                                       {"Precio", price * 1.16},
                                                       {"PrecioSIVA", price},
                                                       {"Cantidad", quantity},
                                                       {"TotalIVA", lineIva},
                                                       {"Saldo", id},
                                                       {"Unidad", "Pieza"},
                                                       {"Fecha", db::sqlDateTime(now)}});
    }
    // Written even when lines is empty, which leaves a note with zero totals and nothing to
    // invoice.
    db().insert(QStringLiteral("tbl_app_saldos"), {{"Id", id},
                                                   {"Fecha", db::sqlDateTime(now)},
                                                   {"Total", subTotal + iva},
                                                   {"SubTotal", subTotal},
                                                   {"TotalIVA", iva},
                                                   {"MetodoPago", "01-Efectivo"},
                                                   {"Factura", "0"},
                                                   {"Cliente", 12},
                                                   {"Iva", 16}});
    return id;
}

void InvoicingTest::setSetting(int id, const QString& value) {
    // An update that matches no row adds none, so the setting's id has to exist already.
    db().exec(QStringLiteral("UPDATE tbl_app_configuracion SET Valor = :v WHERE Id = :id"), {{"v", value}, {"id", id}});
}

qint64 InvoicingTest::counter() {
    return db().scalar(QStringLiteral("SELECT FacturaConsecutivo FROM tbl_app_consecutivos")).toLongLong();
}

QString InvoicingTest::factura(qint64 note) {
    return db().scalar(QStringLiteral("SELECT Factura FROM tbl_app_saldos WHERE Id = :id"), {{"id", note}}).toString();
}

qint64 InvoicingTest::count(const QString& table) {
    // A table name can't be bound as a parameter, so it is joined to the text; pass fixed names
    // only.
    return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

Cfdi33Invoicing InvoicingTest::invoicing(StampingEndpoints endpoints) {
    // The secrets pointer is handed over as it stands now, so a test must set it before calling
    // this. The clock is read through the fixture, so moving now later also affects an object
    // already made.
    Cfdi33Invoicing made(db(), secrets, StampingClient(std::move(endpoints)), messages, serverFolder,
                         [this] { return now; });
    made.setCompanyFolder(testDb().folder());
    return made;
}

InvoiceRequest InvoicingTest::detailed(std::vector<qint64> notes) {
    InvoiceRequest request;
    request.notes = std::move(notes);
    request.customer = 12;
    request.options.usoCfdi = QStringLiteral("G01 Adquisición de mercancias");
    return request;
}

}  // namespace morva::invoicing::test
