/*
 * Tests the catalogue and document listings by storing rows, opening a screen through its action
 * and comparing what `show` yields with expected text. `rowsOf` turns the named fields of a data
 * set into one string per row, joined by `|`, so an empty field shows as two bars together and the
 * row order is checked too. Screens that need something ticked are first shown with nothing
 * ticked, where one message is expected, and again after ticking. The product export is compared
 * byte by byte with the file it writes.
 */
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>

#include "pos/reports/CheckList.h"
#include "pos/reports/catalogues/CatalogueListings.h"
#include "pos/reports/catalogues/DocumentListings.h"
#include "pos/reports/catalogues/RepCatClientes.h"
#include "pos/reports/catalogues/RepCatCompletoProds.h"
#include "pos/reports/catalogues/RepCatalogoProductos.h"
#include "pos/reports/catalogues/RepSeguimientoCot.h"
#include "pos/reports/tests/ReportsFixture.h"
#include "tests/support/PrivateWrites.h"

namespace morva::reports::test {
namespace {

class CatalogueListingsTest : public ReportsTest {
protected:
    // Opening a listing passes these extra module numbers together with `allModules()`. `with33`
    // takes its list by value, so appending leaves the caller's list unchanged.
    static QList<int> modulos() { return with33(allModules()); }
    static QList<int> with33(QList<int> m) { return m << 33 << 87 << 120 << 122 << 144 << 189 << 354; }

    template <class Screen>
    Screen* openListing(const char* action) {
        return open<Screen>(QLatin1String(action), modulos());
    }
};

// Prices in the file carry the 16 % VAT only where `Grabable` is true: 10 becomes 11.6 for product
// 7 and 12.5 becomes 14.5 for product 9, while product 8 stays at 10. Product 9 has type 4 and is
// still exported.
TEST_P(CatalogueListingsTest, ScaleFileHasOneTabbedLineEachWithVatOnlyOnTaxableProducts) {
    ctx->conf().ConfIVA = 16;
    addProduct(7, "Queso", {{"CodigoDeBarras", ""}, {"Precio1", 10}, {"Grabable", true}});
    addProduct(8, "Jamón", {{"CodigoDeBarras", "750100"}, {"Precio1", 10}, {"Grabable", false}});
    addProduct(9, "Abrelatas", {{"Precio1", 12.5}, {"Grabable", true}, {"TipoProducto", 4}});

    auto* screen = openListing<TFrmRepCatCompletoProds>("AcCompletoProds");
    ASSERT_NE(screen, nullptr);
    // It takes the place of an earlier file, private from its first byte.
    const QString folder = home() + "/exportaciones";
    ASSERT_TRUE(QDir().mkpath(folder));
    QString path = folder + "/exportacion.txt";
    // An older file with other text has to be in place first, so the byte comparison below also
    // proves that nothing of it survives.
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("copia anterior");
    earlier.close();
    // Created after the old file is written and closed, so the watch covers only what the export
    // does. No mode changes are expected either: the file must start out private, not be narrowed
    // afterwards.
    morva::test::PrivateWriteWatch watch(folder);
    screen->chooseFile = [&] { return path; };
    screen->RbTexto->setChecked(true);
    show(screen);
    EXPECT_EQ(messages.texts, QStringList{});
    EXPECT_EQ(watch.files(), QStringList{"exportacion.txt"});
    EXPECT_EQ(watch.notPrivate(), QStringList{});
    EXPECT_EQ(watch.modeChanges(), QStringList{});
    EXPECT_FALSE(screen->PB->isVisible());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Names are written in a single-byte encoding: ó is the one byte F3, where UTF-8 would take
    // two. The lines end in CR LF, the last one included.
    EXPECT_EQ(bytes, QByteArray("\tPLU\t7\t7\t\tQueso\t11.6\t1\t10\r\n"
                                "\tPLU\t8\t8\t750100\tJam\xF3n\t10\t1\t10\r\n"
                                "\tPLU\t9\t9\t9\tAbrelatas\t14.5\t1\t10\r\n"));
    EXPECT_EQ(screen->lastData().dataSet("DSProductos"), nullptr);  // no report shown

    // Cancelling the save dialog writes nothing.
    file.close();
    // The first export has to be gone, or its file would make the check below fail.
    QFile::remove(path);
    screen->chooseFile = [] { return QString(); };
    show(screen);
    EXPECT_FALSE(QFile::exists(path));
}

// Each product's id equals its type, so a row's first field names the type under test. Types 4 and
// 5 share the mark I, and only type 1 is stored as taxable, which gives the single Si.
TEST_P(CatalogueListingsTest, CompleteCatalogueMarksTaxesAndKindsAndKeepsSupplies) {
    addFamily(1, "Lácteos");
    addSupplier(3, "Lala");
    const int tipos[] = {1, 2, 3, 4, 5};
    for (int tipo : tipos)
        addProduct(tipo, QStringLiteral("P%1").arg(tipo),
                   {{"TipoProducto", tipo}, {"Familia", 1}, {"Proveedor", 3}, {"Grabable", tipo == 1}});
    auto* screen = openListing<TFrmRepCatCompletoProds>("AcCompletoProds");
    EXPECT_EQ(rowsOf(show(screen), "DSProductos", {"Id", "NomFam", "NomProv", "GravSINO", "TipoprodSI"}),
              (QStringList{"1|Lácteos|Lala|Si|U", "2|Lácteos|Lala|No|F", "3|Lácteos|Lala|No|C", "4|Lácteos|Lala|No|I",
                           "5|Lácteos|Lala|No|I"}));
}

// Two products are there to be left out: Arroz because family 2 is never ticked, and Bolsa, of
// type 4, although its family is ticked.
TEST_P(CatalogueListingsTest, PriceListTicksPricesAndAddsVatToTaxableProducts) {
    ctx->conf().ConfIVA = 16;
    addFamily(1, "Lácteos");
    addFamily(2, "Abarrotes");
    addProduct(10, "Queso", {{"Familia", 1}, {"Precio1", 100}, {"Precio2", 90}, {"Costo", 60}, {"Grabable", true}});
    addProduct(11, "Leche", {{"Familia", 1}, {"Precio1", 20}, {"Precio2", 19}, {"Costo", 15}, {"Grabable", false}});
    addProduct(12, "Bolsa", {{"Familia", 1}, {"Precio1", 1}, {"TipoProducto", 4}});
    addProduct(13, "Arroz", {{"Familia", 2}, {"Precio1", 30}});

    auto* screen = openListing<TFrmRepCatalogoProductos>("AcCatProductos");
    ASSERT_NE(screen, nullptr);
    show(screen);
    EXPECT_EQ(messages.texts, QStringList{kSinFamilias});
    EXPECT_EQ(screen->lastData().dataSet("FDProductos"), nullptr);

    screen->LstFamilias->list()->item(1)->setCheckState(Qt::Checked);  // "Lácteos", the list is by name
    screen->RbPrecio1->setChecked(true);
    const QStringList fields{"Id", "Fam", "precioreal", "precioreal2", "costoreal"};
    // Queso is taxable, so 100 x 1.16 = 116; Leche isn't and stays at 20. A price that isn't
    // ticked comes out as 0.01 instead of its stored value, and its variable is 0.
    const report::ReportData& withVat = show(screen);
    EXPECT_EQ(rowsOf(withVat, "FDProductos", fields),
              (QStringList{"11|Lácteos|20|0.01|0.01", "10|Lácteos|116|0.01|0.01"}));
    EXPECT_EQ(withVat.variable("Precio1"), 1);
    EXPECT_EQ(withVat.variable("Precio2"), 0);
    EXPECT_EQ(withVat.variable("Costo"), 0);
    EXPECT_NE(withVat.dataSet("FDDatosEmpresa"), nullptr);

    // The price buttons add up rather than replace each other: price 1 stays ticked and still
    // shows. `ChkIVA` leaves VAT out, so Queso drops from 116 to 100. Ordering by id swaps the two
    // rows, which were by name before.
    screen->RbPrecio2->setChecked(true);
    screen->ChkIVA->setChecked(true);
    screen->RbOrdenId->setChecked(true);
    EXPECT_EQ(rowsOf(show(screen), "FDProductos", fields),
              (QStringList{"10|Lácteos|100|90|0.01", "11|Lácteos|20|19|0.01"}));

    // The cost never carries VAT: ticking it unticks and locks "NO Incluir IVA".
    screen->RbCosto->setChecked(true);
    EXPECT_FALSE(screen->ChkIVA->isChecked());
    EXPECT_FALSE(screen->ChkIVA->isEnabled());
    const report::ReportData& withCost = show(screen);
    EXPECT_EQ(rowsOf(withCost, "FDProductos", {"Id", "costoreal"}), (QStringList{"10|60", "11|15"}));
    EXPECT_EQ(withCost.variable("Costo"), 1);
    screen->RbCosto->setChecked(false);
    EXPECT_TRUE(screen->ChkIVA->isEnabled());
}

// The category ids run against their names, so the expected order shows that groups follow the
// name: Escuelas, id 2, comes before Mayoristas, id 1. Customer 23 has no category and is missing
// even with everything ticked.
TEST_P(CatalogueListingsTest, CustomerCatalogueListsOnlyTheTickedCategories) {
    ctx->cnn().insert("tbl_app_categoriasclientes", {{"Id", 1}, {"Nombre", "Mayoristas"}});
    ctx->cnn().insert("tbl_app_categoriasclientes", {{"Id", 2}, {"Nombre", "Escuelas"}});
    addCustomer(20, "Zoila", {{"Categoria", 1}});
    addCustomer(21, "Ana", {{"Categoria", 1}});
    addCustomer(22, "Colegio", {{"Categoria", 2}});
    addCustomer(23, "Sin Categoría");

    auto* screen = openListing<TFrmRepCatClientes>("ReporteClientes");
    show(screen);
    EXPECT_EQ(messages.texts, QStringList{kSinCategorias});
    screen->LstCategorias->all()->setChecked(true);
    const QStringList fields{"Id", "Nombre", "NomCategoria"};
    EXPECT_EQ(rowsOf(show(screen), "DSCatClientes", fields),
              (QStringList{"22|Colegio|Escuelas", "21|Ana|Mayoristas", "20|Zoila|Mayoristas"}));
    // Changes the order only within a category: 20 now comes before 21, while Escuelas is still
    // the first group.
    screen->RbId->setChecked(true);
    EXPECT_EQ(rowsOf(show(screen), "DSCatClientes", fields),
              (QStringList{"22|Colegio|Escuelas", "20|Zoila|Mayoristas", "21|Ana|Mayoristas"}));
}

// The range is the single day 17 May, taken to its end: 23:59:59 is listed and midnight of the
// 18th isn't. `Cobrada` is the inverse of `Activa`, so an active remission reads No.
TEST_P(CatalogueListingsTest, RemissionsChargedAndCancelledByTheirDates) {
    addCustomer(10, "Ana");
    const QVariantMap open{{"Total", 50}, {"Cliente", 10}, {"Usuario", 2}};
    ctx->cnn().insert("tbl_app_saldosremisiones",
                      with(open, {{"Id", 1}, {"Fecha", "2024-05-17 09:00:00"}, {"Activa", true}}));
    ctx->cnn().insert("tbl_app_saldosremisiones",
                      with(open, {{"Id", 2}, {"Fecha", "2024-05-17 23:59:59"}, {"Activa", false}}));
    ctx->cnn().insert("tbl_app_saldosremisiones",
                      with(open, {{"Id", 3}, {"Fecha", "2024-05-18 00:00:00"}, {"Activa", true}}));
    // Made before the range, cancelled in it; and made in it, cancelled after.
    ctx->cnn().insert("tbl_app_saldosremisionescanceladas", with(open, {{"Id", 4},
                                                                        {"Fecha", "2024-04-01 10:00:00"},
                                                                        {"FechaCancelacion", "2024-05-17 12:00:00"},
                                                                        {"UsuarioCancelacion", 2}}));
    // Remission 5 appears in neither data set: cancelled ones are chosen by `FechaCancelacion`,
    // here the 20th, and its creation on the 17th doesn't bring it into the list of remissions not
    // cancelled.
    ctx->cnn().insert("tbl_app_saldosremisionescanceladas", with(open, {{"Id", 5},
                                                                        {"Fecha", "2024-05-17 10:00:00"},
                                                                        {"FechaCancelacion", "2024-05-20 12:00:00"},
                                                                        {"UsuarioCancelacion", 2}}));

    auto* screen = openListing<TFrmRepRemisiones>("AcRepRemisiones");
    screen->Fecha1->setSelectedDate(QDate(2024, 5, 17));
    screen->Fecha2->setSelectedDate(QDate(2024, 5, 17));
    const report::ReportData& data = show(screen);
    EXPECT_EQ(rowsOf(data, "DSREmisiones", {"Id", "Cobrada", "NomCliente", "NomUsuario"}),
              (QStringList{"1|No|Ana|Cajero Uno", "2|Si|Ana|Cajero Uno"}));
    EXPECT_EQ(rowsOf(data, "DSREmisionesCanceladas", {"Id", "NomUsuarioCancelacion"}), QStringList{"4|Cajero Uno"});
}

// The screen's dates stay at their defaults, which leave out 1 May and take in 17 May. The same
// layaway is therefore absent by creation and present by due date.
TEST_P(CatalogueListingsTest, LayawaysByCreationOrByDueDate) {
    addFamily(1, "Juguetes");
    addProduct(7, "Pelota", {{"Familia", 1}});
    addCustomer(10, "Ana", {{"Telefono", "555"}});
    ctx->cnn().insert("tbl_app_saldosapartados", {{"Id", 1},
                                                  {"Fecha", "2024-05-01 10:00:00"},
                                                  {"FechaVencimiento", "2024-05-17 10:00:00"},
                                                  {"Cliente", 10},
                                                  {"Usuario", 2},
                                                  {"Total", 80}});
    ctx->cnn().insert(
        "tbl_app_kardexapartados",
        {{"Saldo", 1}, {"Codigo", 7}, {"Nombre", "Pelota"}, {"Cantidad", 1}, {"Fecha", "2024-05-01 10:00:00"}});
    auto* screen = openListing<TFrmRepApartados>("AcRepApartados");
    const QStringList fields{"Saldo", "NomFamilia", "NomCliente", "TelCliente", "RefCliente", "NomUsuario"};
    EXPECT_EQ(rowsOf(show(screen), "DSApartados", fields), QStringList{});
    screen->Rbxvencimiento->setChecked(true);
    EXPECT_EQ(rowsOf(show(screen), "DSApartados", fields), QStringList{"1|Juguetes|Ana|555||Cajero Uno"});
}

TEST_P(CatalogueListingsTest, ExchangesAndQuotationFollowUp) {
    ctx->cnn().insert("tbl_app_saldoscambios",
                      {{"Id", 1}, {"Fecha", "2024-05-17 10:00:00"}, {"Usuario", 2}, {"Total", 5}});
    ctx->cnn().insert("tbl_app_kardexcambios", {{"Saldo", 1},
                                                {"Codigo", 7},
                                                {"Nombre", "Pelota"},
                                                {"Cantidad", 1},
                                                {"Tipo", "Entrada"},
                                                {"Fecha", "2024-05-17 10:00:00"}});
    auto* exchanges = openListing<TFrmRepCambios>("AcRepCambiosMercancia");
    EXPECT_EQ(rowsOf(show(exchanges), "DSCambios", {"Saldo", "Nombre", "Tipo", "NomUsuario"}),
              QStringList{"1|Pelota|Entrada|Cajero Uno"});

    addSeller(5, "Beto");
    addSeller(6, "Ana");
    addCustomer(10, "Cliente");
    const QVariantMap quote{{"Cliente", 10}, {"Total", 100}, {"Fecha", "2024-05-17 10:00:00"}};
    ctx->cnn().insert("tbl_app_saldoscotizaciones", with(quote, {{"Id", 1}, {"Vendedor", 5}, {"Tipo", "Activa"}}));
    ctx->cnn().insert("tbl_app_saldoscotizaciones", with(quote, {{"Id", 2}, {"Vendedor", 6}, {"Tipo", "Aceptada"}}));
    ctx->cnn().insert("tbl_app_saldoscotizaciones", with(quote, {{"Id", 3}, {"Vendedor", 6}, {"Tipo", "Cancelada"}}));
    // Two comments on one quotation give two rows for it. Quotation 1 has none and still gets a
    // row, with the comment and user fields empty.
    for (const char* comment : {"Llamar", "Volver a llamar"})
        ctx->cnn().insert(
            "tbl_app_ComentariosCot",
            {{"Cotizacion", 2}, {"Comentario", comment}, {"Usuario", 2}, {"Fecha", "2024-05-18 10:00:00"}});
    auto* follow = openListing<TFrmRepSeguimientoCot>("AcSegCot");
    show(follow);
    EXPECT_EQ(messages.texts, QStringList{kSinEstados});
    EXPECT_EQ(follow->lastData().dataSet("DSRepSeguimiento"), nullptr);

    follow->ChkActivas->setChecked(true);
    follow->ChkAceptadas->setChecked(true);
    // The box starts on Ana although Beto was stored first and with the lower id. The rows
    // expected next depend on that choice, hence the assert.
    ASSERT_EQ(follow->CmbVendedores->currentText(), "Ana");
    const QStringList fields{"Id", "Tipo", "NomVendedor", "Comentario", "NomUsuario"};
    EXPECT_EQ(rowsOf(show(follow), "DSRepSeguimiento", fields),
              (QStringList{"2|Aceptada|Ana|Llamar|Cajero Uno", "2|Aceptada|Ana|Volver a llamar|Cajero Uno"}));
    // Lifts the seller filter but not the states: Beto's quotation 1 joins, while the cancelled
    // quotation 3 stays out.
    follow->ChkTodos->setChecked(true);
    EXPECT_EQ(rowsOf(show(follow), "DSRepSeguimiento", fields),
              (QStringList{"1|Activa|Beto||", "2|Aceptada|Ana|Llamar|Cajero Uno",
                           "2|Aceptada|Ana|Volver a llamar|Cajero Uno"}));
}

// A `TEST_P` suite needs an instantiation before its tests run; this line names the fixture to
// supply it.
MORVA_ON_BOTH_ENGINES(CatalogueListingsTest);

}  // namespace
}  // namespace morva::reports::test
