/*
 * Prepares the surroundings of the top-up tests: two fake providers, the settings that point one
 * platform at each of them, and helpers that write and read table rows. The providers are created
 * first because their addresses are copied into the settings afterwards. The row helpers go
 * straight to the database, so they do not depend on the screens or the transmission code being
 * tested.
 */
#include "pos/aftersales/tests/TopUpFixture.h"

#include <QDir>
#include <QSqlQuery>

#include "common/IniFile.h"
#include "pos/aftersales/topups/ServiceSoap.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::aftersales::test {

// Returns a separate Platform whose other members keep their defaults, so a test can break one
// member, such as the WSDL address or the deadline, without touching the provider.
topups::Platform platformOf(const FakeTopUpProvider& provider) {
    topups::Platform p;
    p.endpoint = provider.endpoint();
    p.wsdl = provider.wsdl();
    p.caFile = morva::test::TestPki::get().caFile.string();
    return p;
}

void TopUpTest::SetUpWithDatabase() {
    // Anything still cached would describe the providers of an earlier test, which were destroyed
    // with their fixture.
    topups::forgetWsdls();
    first = std::make_unique<FakeTopUpProvider>();
    second = std::make_unique<FakeTopUpProvider>();
    // ctx comes from the base set-up, so the settings file and the configuration can be written
    // only after it.
    MainWindowFixture::SetUpWithDatabase();
    IniFile ini(ctx->installation().settingsFile().toStdString(), IniFile::Encoding::Utf8);
    // The CA goes into the settings file rather than into ctx->conf(), unlike the rest of the
    // platform settings below.
    ini.writeString("Recargas", "CA", morva::test::TestPki::get().caFile.string());
    core::Settings& c = ctx->conf();
    c.ConfRecargas = "1";
    c.ConfIVA = 16;
    c.Rec_UrlServ1 = QString::fromStdString(first->endpoint());
    c.Rec_WSDLServ1 = QString::fromStdString(first->wsdl());
    c.Rec_UrlServ2 = QString::fromStdString(second->endpoint());
    c.Rec_WSDLServ2 = QString::fromStdString(second->wsdl());
    // Accounts are kept as text, which lets a test put in something that is no number. The two
    // platforms differ in each value, so a request built from the wrong account shows up, for
    // example as ClientId 10 instead of 11.
    c.Rec_ClienteIdServ1 = "10";
    c.Rec_TiendaIdServ1 = "20";
    c.Rec_KVTIdServ1 = "30";
    c.Rec_CajeroCodigoServ1 = "9999";
    c.Rec_ClienteIdServ2 = "11";
    c.Rec_TiendaIdServ2 = "21";
    c.Rec_KVTIdServ2 = "31";
    c.Rec_CajeroCodigoServ2 = "8888";
    // User 2 is also the Usuario written into the movements below.
    ctx->session().logIn(2, ctx->session().NombreUsuario());
}

// Starts in the same "Capturada" state that the top-up screen stores. The database assigns the Id,
// so callers have to keep the returned value.
int TopUpTest::movement(int producto, double monto, const QString& referencia1, int servicio) {
    return static_cast<int>(ctx->cnn().insertReturningId("Tbl_Rec_Movimientos", {{"IdProducto", producto},
                                                                                 {"Servicio", servicio},
                                                                                 {"Monto", monto},
                                                                                 {"Referencia1", referencia1},
                                                                                 {"Referencia2", ""},
                                                                                 {"Referencia3", ""},
                                                                                 {"Nombre", "Recarga"},
                                                                                 {"Status", "Capturada"},
                                                                                 {"Usuario", 2}}));
}

QStringList TopUpTest::answers(int movimiento) {
    // No order is requested, so a test that expects several rows could not rely on their sequence.
    QSqlQuery q = ctx->cnn().exec(
        "SELECT ResponseCode, TransactionId, TransactionDate FROM Tbl_Rec_Respuestas WHERE Movimiento = :m",
        {{"m", movimiento}});
    QStringList rows;
    // A missing date formats to empty text, which leaves the closing bar: "000|555|".
    while (q.next())
        rows << q.value(0).toString() + "|" + q.value(1).toString() + "|" +
                    db::dateTimeOf(q.value(2)).toString("yyyy-MM-dd HH:mm:ss");
    return rows;
}

void TopUpTest::carrier(int id, int service, const QString& nombre) {
    ctx->cnn().insert("Tbl_Rec_Carriers", {{"Id", id}, {"Service", service}, {"Nombre", nombre}, {"Actualizado", 1}});
}

// The arguments decide what the screen offers: a monto of 0 leaves the amount open for typing, and
// an empty referencia1 hides the reference box. References 2 and 3 get empty captions and length
// 0.
void TopUpTest::product(int id, int carrierId, int service, const QString& nombre, double monto, int tamRef1,
                        double cargo, const QString& referencia1) {
    ctx->cnn().insert("Tbl_Rec_Productos", {{"Id", id},
                                            {"CarrierId", carrierId},
                                            {"Service", service},
                                            {"Nombre", nombre},
                                            {"Monto", monto},
                                            {"Referencia1", referencia1},
                                            {"Referencia2", ""},
                                            {"Referencia3", ""},
                                            {"TamRef1", tamRef1},
                                            {"TamRef2", 0},
                                            {"TamRef3", 0},
                                            {"OrderDePrioridad", 1},
                                            {"CargosExtrasClientes", cargo},
                                            {"Info1", "Información del producto"},
                                            {"Actualizado", 1}});
}

}  // namespace morva::aftersales::test
