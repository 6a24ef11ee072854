/*
 * Drives the salesperson search and the salesperson catalogue through their widgets and checks the
 * result in the database and on the calling screen. Both screens use the same search dialog: it
 * lists names, and Return hands the picked row to whichever screen opened it. Two salespeople
 * share a name, so the tests can tell a pick by id from a pick by name.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "pos/core/AppContext.h"
#include "pos/core/WallpaperArea.h"
#include "pos/sales/salespeople/BuscaVendedores.h"
#include "pos/sales/salespeople/CatVendedores.h"
#include "pos/sales/screen/PaymentPanel.h"
#include "pos/sales/tests/VentasScreenFixture.h"
#include "schema/Database.h"

namespace morva::sales::test {
namespace {

class SalespeopleTest : public VentasScreenTest {
protected:
    void SetUpWithDatabase() override {
        VentasScreenTest::SetUpWithDatabase();
        // The order matters, since the tests expect the ids 1, 2 and 3: the two called Luis are 1
        // and 3, and Ana O'Hara is 2.
        for (const char* nombre : {"Luis", "Ana O'Hara", "Luis"})
            ctx->cnn().insertReturningId("tbl_app_vendedores", {{"Nombre", nombre}, {"Direccion", "Centro"}});
    }
    TFrmBuscaVendedores& search() { return ctx->dialogs().get<TFrmBuscaVendedores>(); }
    static QStringList names(QTableWidget* grid) {
        QStringList shown;
        for (int r = 0; r < grid->rowCount(); ++r) shown << grid->item(r, 0)->text();
        return shown;
    }
};

TEST_P(SalespeopleTest, TheSearchListsByNameAndTheSaleGetsThePickedIdWhenNamesRepeat) {
    openAs(cashier() << 199);
    TFrmVentas* ventas = openVentas();
    ASSERT_TRUE(ventas);
    emit ventas->GroupBox1->sellerSearchWanted();
    ASSERT_TRUE(search().isVisible());
    search().TxtNombre->setText("o'h");  // a quote is a text like any other
    EXPECT_EQ(names(search().DBGrid1), QStringList{"Ana O'Hara"});
    search().TxtNombre->setText("lu");
    ASSERT_EQ(names(search().DBGrid1), (QStringList{"Luis", "Luis"}));
    // Both rows read "Luis", so only the row's id can tell them apart; the second row is id 3.
    search().DBGrid1->setCurrentCell(1, 0);
    QTest::keyClick(search().DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(search().isVisible());
    const int row = ventas->GroupBox1->LstVendedores->currentRow();
    // sellerIds runs parallel to the rows of LstVendedores, so the list's current row is also the
    // index of the id.
    EXPECT_EQ(ventas->GroupBox1->flow().sellerIds.value(row), 3);  // the second Luis, not the first
    closeChildren();
}

TEST_P(SalespeopleTest, TheCatalogueAddsModifiesFindsAndDeletes) {
    ctx->cnn().insert("tbl_app_clientes", {{"Id", 9}, {"Nombre", "Cliente"}, {"Vendedor", 2}});
    openAs({1, 80});
    auto* cat = qobject_cast<TFrmCatVendedores*>(main->openScreen("TFrmCatVendedores", "Vendedores"));
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->currentId(), 1);
    EXPECT_FALSE(cat->TxtNombre->isEnabled());

    cat->BtnNuevo->click();
    EXPECT_TRUE(cat->TxtNombre->isEnabled());
    // If this click moved to another record, the text typed next would not end up in the new
    // salesperson.
    cat->BtnSiguiente->click();  // no moving while editing
    QTest::keyClicks(cat->TxtNombre, "Pedro");
    QTest::keyClicks(cat->TxtSobrecomision, "2.5");
    cat->BtnAceptar->click();
    EXPECT_FALSE(cat->TxtNombre->isEnabled());
    const qint64 pedro = cat->currentId();
    EXPECT_EQ(ctx->cnn().scalar("SELECT Sobrecomision FROM tbl_app_vendedores WHERE Nombre = 'Pedro'").toDouble(), 2.5);

    cat->BtnModificar->click();
    cat->TxtTelCelular->setText("222 000 1111");
    cat->BtnAceptar->click();
    EXPECT_EQ(ctx->cnn().scalar("SELECT TelCelular FROM tbl_app_vendedores WHERE Id = :id", {{"id", pedro}}).toString(),
              "222 000 1111");

    cat->BtnInicio->click();
    cat->BtnBuscar->click();
    ASSERT_TRUE(search().isVisible());
    search().TxtNombre->setText("hara");
    // No row is chosen by hand here, so Return has to take the single match.
    QTest::keyClick(search().DBGrid1, Qt::Key_Return);
    EXPECT_EQ(cat->currentId(), 2);
    EXPECT_EQ(cat->TxtNombre->text(), "Ana O'Hara");

    // Answers the confirmation in advance; it must be set before the click that asks.
    messages.answers = {true};
    cat->BtnBorrar->click();
    EXPECT_EQ(messages.texts, QStringList{"Estas seguro de querer eliminar este vendedor?"});
    EXPECT_TRUE(ctx->cnn().scalar("SELECT Nombre FROM tbl_app_vendedores WHERE Id = 2").isNull());
    EXPECT_EQ(ctx->cnn().scalar("SELECT Vendedor FROM tbl_app_clientes WHERE Id = 9").toInt(), 2);  // customers keep it
    // With 2 gone, the catalogue moves on to the next remaining record, 3.
    EXPECT_EQ(cat->currentId(), 3);
    closeChildren();
}

MORVA_ON_BOTH_ENGINES(SalespeopleTest);

}  // namespace
}  // namespace morva::sales::test
