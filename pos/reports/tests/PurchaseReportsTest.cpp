/*
 * Checks which purchases and transfers the two reports pick up and how they add them. Each test
 * inserts header and line rows dated on one fixed day, opens the screen without touching its
 * dates, and compares data sets as it changes the buttons and ticks. Headers and lines are linked
 * by the header's Id in the line's Saldo, and several rows differ from a valid one in a single
 * respect, so that a wrong join or filter shows up in the result.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>

#include "pos/reports/CheckList.h"
#include "pos/reports/RepCompras.h"
#include "pos/reports/RepTraspasos.h"
#include "pos/reports/tests/ReportsFixture.h"

namespace morva::reports::test {
namespace {

// The trailing space lets a time of day be appended directly, as in kToday + "09:00:00".
const QString kToday = QStringLiteral("2024-05-17 ");

class PurchaseReportsTest : public ReportsTest {};

TEST_P(PurchaseReportsTest, GeneralTakesPurchasesOnlyAndDetalladoEveryHeaderType) {
    addFamily(1, "Abarrotes");
    addFamily(2, "Lácteos");
    addSupplier(1, "Bimbo");
    // Shares its name with supplier 1 on purpose: the totals per supplier are expected as one
    // Bimbo row, not one per id.
    addSupplier(2, "Bimbo");
    addProduct(7501, "Arroz", {{"Familia", 1}});
    addProduct(7502, "Leche", {{"Familia", 2}});
    // Writes a header and its one line under the same id. The quantity is fixed at 2, so the unit
    // price is half the subtotal and the line adds up to the header total.
    const auto purchase = [&](int id, const QString& tipo, int proveedor, int codigo, double subtotal) {
        ctx->cnn().insert("tbl_app_saldoscompras", {{"Id", id},
                                                    {"Fecha", kToday + "09:00:00"},
                                                    {"Tipo", tipo},
                                                    {"Proveedor", proveedor},
                                                    {"Total", subtotal}});
        ctx->cnn().insert("tbl_app_kardexcompras", {{"Saldo", id},
                                                    {"Codigo", codigo},
                                                    {"Nombre", "Producto"},
                                                    {"Cantidad", 2},
                                                    {"Precio", subtotal / 2},
                                                    {"Subtotal", subtotal},
                                                    {"Fecha", kToday + "09:00:00"},
                                                    {"Usuario", 2}});
    };
    purchase(1, "Compra", 1, 7501, 100);
    purchase(2, "Compra", 2, 7502, 40);
    purchase(3, "Devolucion", 1, 7501, 10);
    purchase(4, "Compra", 1, 9999, 5);  // a product that no longer exists

    auto* screen = open<TFrmRepCompras>("AcRepCompras");
    show(screen);
    EXPECT_EQ(messages.texts, QStringList{"Por favor selecciona una familia, gracias!"});

    screen->LstFamilias->list()->item(0)->setCheckState(Qt::Checked);  // Abarrotes, in table order
    const report::ReportData& general = show(screen);
    // The header totals ignore the ticked family: 100 + 40 + 5 = 145 includes the milk and the
    // product that no longer exists, and leaves out just the return of 10.
    EXPECT_EQ(rowsOf(general, "FDComprasDia", {"dia", "mes", "ano", "venta"}), QStringList{"17|5|2024|145"});
    EXPECT_EQ(rowsOf(general, "FDComprasProveedortot", {"nombre", "total"}), QStringList{"Bimbo|145"});
    // The line detail does follow the family. Purchase 2 is in the other one, 3 is a return and 4
    // has no product row to take a family from, which leaves purchase 1.
    EXPECT_EQ(rowsOf(general, "FDComrasProveedor", {"Saldo", "Codigo", "NomProveedor", "usuarionom"}),
              QStringList{"1|7501|Bimbo|Cajero Uno"});

    screen->RbDetallado->setChecked(true);
    // Here the return counts as well, and is added rather than subtracted: 2 + 2 = 4 units and 100
    // + 10 = 110. The average cost is 110 / 4 = 27.5, which is also the mean of the unit prices 50
    // and 5.
    EXPECT_EQ(rowsOf(show(screen), "DSDetallado", {"IdProd", "NomFamilia", "CantComprada", "PromCosto", "SumTotal"}),
              QStringList{"7501|Abarrotes|4|27.5|110"});
}

TEST_P(PurchaseReportsTest, TransfersBetweenBranchesOrToTheTickedWarehouses) {
    ctx->cnn().insert("tbl_app_sucursales", {{"Id", 4}, {"Sucursal", "Centro"}});
    // For a branch transfer the Cliente column holds the id of the branch, and 4 has to come out
    // as Centro.
    ctx->cnn().insert("tbl_app_saldostraspasos", {{"Id", 1}, {"Fecha", kToday + "09:00:00"}, {"Cliente", 4}});
    ctx->cnn().insert(
        "tbl_app_kardextraspasos",
        {{"Saldo", 1}, {"Codigo", 7501}, {"Nombre", "Arroz"}, {"Cantidad", 3}, {"Fecha", kToday + "09:00:00"}});
    // The apostrophe would end a text literal early if the name were pasted unquoted into the SQL.
    // Transfer lines refer to a warehouse by this name, not by its id.
    ctx->cnn().insert("tbl_app_almacenes", {{"Id", 1}, {"Almacen", "D'Ana"}});
    ctx->cnn().insert("tbl_app_almacenes", {{"Id", 2}, {"Almacen", "Bodega"}});
    ctx->cnn().insert("tbl_app_saldostraspasosalmacenes", {{"Id", 1}, {"Fecha", kToday + "10:00:00"}, {"Usuario", 2}});
    for (const char* destino : {"D'Ana", "Principal", "Bodega"})
        ctx->cnn().insert("tbl_app_KardexTraspasosAlmacenes", {{"Saldo", 1},
                                                               {"AlmacenDestino", destino},
                                                               {"Codigo", 7501},
                                                               {"Cantidad", 1},
                                                               {"Fecha", kToday + "10:00:00"}});

    auto* screen = open<TFrmRepTraspasos>("AcReporteTraspasos");
    EXPECT_FALSE(screen->destinations->isEnabled());
    EXPECT_EQ(rowsOf(show(screen), "DSTraspasos", {"Codigo", "Cantidad", "NomSucursal"}), QStringList{"7501|3|Centro"});

    screen->RbAlmacenes->setChecked(true);
    EXPECT_TRUE(screen->destinations->isEnabled());
    show(screen);
    EXPECT_EQ(messages.texts, QStringList{"Por favor selecciona el almacen o almacenes que deseas mostrar. Gracias!"});

    QListWidget* list = screen->LstAlmacenes->list();
    // Principal was not inserted above, yet it must head the list. The assertion ends the test if
    // it does not, since the ticks below go by position.
    ASSERT_EQ(list->item(0)->text(), "Principal");
    list->item(0)->setCheckState(Qt::Checked);
    // The lines carry no user, so Cajero Uno can only come from header 1, whose Usuario is 2.
    EXPECT_EQ(rowsOf(show(screen), "DSTraspasosAlmacenes", {"AlmacenDestino", "NomUsuario"}),
              QStringList{"Principal|Cajero Uno"});
    list->item(0)->setCheckState(Qt::Unchecked);
    list->item(2)->setCheckState(Qt::Checked);  // Bodega, D'Ana by name
    EXPECT_EQ(rowsOf(show(screen), "DSTraspasosAlmacenes", {"AlmacenDestino"}), QStringList{"D'Ana"});
}

MORVA_ON_BOTH_ENGINES(PurchaseReportsTest);

}  // namespace
}  // namespace morva::reports::test
