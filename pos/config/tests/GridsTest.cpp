/*
 * Checks that edits in the lists of the configuration screen reach the database as they are made,
 * without a press of Aceptar. A case opens the screen, picks a page where needed, works the
 * widgets and then queries the tables. Confirmations take their answer from messages.answers,
 * which has to be filled before the click that asks.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "pos/config/grids/TableGrid.h"
#include "pos/config/tests/ConfigFixture.h"
#include "schema/Database.h"

namespace morva::config::test {
namespace {

class Grids : public ConfigFixture {
protected:
    qint64 count(const QString& table) { return ctx->cnn().scalar("select count(*) from " + table).toLongLong(); }
    // Fills the current row from column 0 on, then presses Return, which is what stores it. The
    // cells must already have items, and a shorter list leaves the later columns alone.
    void typeRow(RowGrid* grid, const QStringList& cells) {
        const int r = grid->currentRow();
        for (int c = 0; c < cells.size(); ++c) grid->item(r, c)->setText(cells[c]);
        QTest::keyClick(grid, Qt::Key_Return);
    }
};

TEST_P(Grids, ScaleLayoutsAreStoredByEnterAndTheirErrorsShown) {
    TFrmConfiguracion* s = open();
    ASSERT_TRUE(s);
    showPage(s, 4);
    s->BtnAgregarEAN13->click();
    typeRow(s->GridEAN13, {"Báscula 2", "13", "20", "2", "3", "5", "8", "2", "5"});
    EXPECT_EQ(count("tbl_app_EAN13"), 1);
    EXPECT_EQ(ctx->cnn().scalar("select PLULongitud from tbl_app_EAN13 where Nombre = 'Báscula 2'").toInt(), 5);

    s->GridEAN13->setCurrentCell(0, 0);
    s->BtnBorrarEAN13->click();  // answered No: the row stays
    EXPECT_EQ(messages.texts.last(), "Estas seguro de querer eliminar el código?");
    EXPECT_EQ(count("tbl_app_EAN13"), 1);
    EXPECT_EQ(s->GridEAN13->rowCount(), 1);
    // One queued answer makes the next confirmation a Yes; with nothing queued above, it counted
    // as No.
    messages.answers << true;
    s->BtnBorrarEAN13->click();
    EXPECT_EQ(count("tbl_app_EAN13"), 0);

    // A layout the database refuses is reported and stays on screen.
    s->BtnAgregarEAN13->click();
    // Without the table the insert must fail, which leaves the typed row pending.
    ctx->cnn().exec("drop table tbl_app_EAN13");
    messages.texts.clear();
    typeRow(s->GridEAN13, {"Báscula 3", "13"});
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(s->GridEAN13->hasPending());

    // "Activar Múltiples PLU's" enables the layouts; "Activar PLU" the simple layout.
    auto* multiples = s->findChild<QCheckBox*>("ChkEAN13");
    // setChecked alone emits no clicked signal; click() emits it and also flips the box, so the
    // state tested is unchecked.
    multiples->setChecked(true);
    multiples->click();
    EXPECT_FALSE(s->GrpMultiplesPLU->isEnabled());
    s->ChkPLUAct->setChecked(false);
    EXPECT_FALSE(s->EdtPLUPesoEnt->isEnabled());
    EXPECT_FALSE(s->findChild<QCheckBox*>("ChkUtilizaCeros")->isEnabled());
}

TEST_P(Grids, DiscountsAreAddedAndDeleted) {
    TFrmConfiguracion* s = open();
    ASSERT_TRUE(s);
    const qint64 before = count("Tbl_App_Descuentos");
    showPage(s, 8);
    s->BtnAgregarDescuento->click();
    typeRow(s->GridDescuentos, {"Empleados", "12.5"});
    EXPECT_EQ(count("Tbl_App_Descuentos"), before + 1);
    EXPECT_DOUBLE_EQ(
        ctx->cnn().scalar("select Descuento from Tbl_App_Descuentos where Nombre = 'Empleados'").toDouble(), 12.5);
    // The reloaded list may hold other discounts too, so the row to delete is found by its name.
    s->GridDescuentos->reload();
    for (int r = 0; r < s->GridDescuentos->rowCount(); ++r)
        if (s->GridDescuentos->text(r, 0) == "Empleados") s->GridDescuentos->setCurrentCell(r, 0);
    messages.answers << true;
    QTest::keyClick(s->GridDescuentos, Qt::Key_Delete);
    EXPECT_EQ(messages.texts.last(), "¿De verdad quieres borrar el descuento?");
    EXPECT_EQ(count("Tbl_App_Descuentos"), before);
}

TEST_P(Grids, FamiliesOfThePadAreTickedAtOnce) {
    ctx->cnn().insert("tbl_app_familias", {{"Id", 1}, {"Nombre", "Bebidas"}, {"MostrarVenGra", 0}});
    ctx->cnn().insert("tbl_app_familias", {{"Id", 2}, {"Nombre", "Abarrotes"}, {"MostrarVenGra", 1}});
    ctx->conf().ConfVenGraAct = 1;
    TFrmConfiguracion* s = open();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->LstFamilias->count(), 2);
    EXPECT_EQ(s->LstFamilias->item(0)->text(), "Abarrotes");
    EXPECT_EQ(s->LstFamilias->item(0)->checkState(), Qt::Checked);
    // The list is not in Id order: item 1 is Bebidas, Id 1, stored as 0 until this tick.
    s->LstFamilias->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(ctx->cnn().scalar("select MostrarVenGra from tbl_app_familias where Id = 1").toInt(), 1);
    // Turning the pad off disables the EdtVenGraAltoBoton box but not the list; both ticks stay
    // stored, 1 + 1 = 2.
    s->ChkVenGraAct->setChecked(false);
    EXPECT_FALSE(s->EdtVenGraAltoBoton->isEnabled());
    EXPECT_TRUE(s->LstFamilias->isEnabled());
    EXPECT_EQ(ctx->cnn().scalar("select sum(MostrarVenGra) from tbl_app_familias").toInt(), 2);
}

MORVA_ON_BOTH_ENGINES(Grids);

}  // namespace
}  // namespace morva::config::test
