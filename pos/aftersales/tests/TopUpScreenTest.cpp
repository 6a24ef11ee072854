/*
 * Works the top-up screen through key presses and button clicks, from the carrier list to the
 * product list to the capture panel, and checks what saving leaves behind. A confirmed save writes
 * a row to Tbl_Rec_Movimientos and hands a line to the sales screen, which the form reaches
 * through Padre. FakeSales takes that place here and records what it receives. The tests run on
 * both database engines.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include "pos/aftersales/AfterSalesModule.h"
#include "pos/aftersales/tests/TopUpFixture.h"
#include "pos/aftersales/topups/RecargasyServicios.h"
#include "schema/Database.h"

namespace morva::aftersales::test {
namespace {

using topups::TFrmRecargasyServicios;

// The sales screen as the top-up screen uses it: the lines it was given.
struct FakeSales : core::SalesScreen {
    QList<QStringList> added;
    // A count rather than a flag, so that a test can tell one recalculation from several.
    int sums = 0;
    bool focused = false;
    QList<QStringList> lines() const override { return added; }
    void appendLine(const QStringList& cells) override { added << cells; }
    double Total() const override { return 0; }
    // The same 16 % that the fixture puts in ConfIVA, so the net price comes out as amount / 1.16
    // from either source.
    double IVAConf() const override { return 16; }
    int Cliente() const override { return 0; }
    QString TipoPagoCliente() const override { return {}; }
    QString clienteNombre() const override { return {}; }
    void setCliente(int) override {}
    int CurrCot() const override { return 0; }
    void setCurrCot(int) override {}
    QString discountShown() const override { return {}; }
    void ActualizaSuma() override { ++sums; }
    void ReiniciarVentas() override {}
    void CargarOrdenDeTrasbajo(int) override {}
    void AsignarOrdenDeTrabajo(int) override {}
    void focusCodeBox() override { focused = true; }
};

class TopUpScreenTest : public TopUpTest {
protected:
    void SetUpWithDatabase() override {
        TopUpTest::SetUpWithDatabase();
        // Inserted in the reverse of the order in which the screen lists them, so the list tests
        // also prove the sorting. The carriers belong to different platforms, 1 and 2.
        carrier(7, 1, "Telcel");
        carrier(3, 2, "CFE");
        // Three kinds of product: a fixed amount with a ten-digit reference, an open amount with
        // the same reference, and an open amount without any reference.
        product(1001, 7, 1, "Recarga Telcel 100", 100, 10);
        product(1002, 7, 1, "TELCEL Libre", 0, 10);
        product(3001, 3, 2, "CFE Recibo", 0, 0, 0, "");
        // Drops what the set-up may have reported, so a test can demand that the screen itself
        // said nothing.
        messages.texts.clear();
    }
    TFrmRecargasyServicios& form() {
        auto& f = ctx->dialogs().get<TFrmRecargasyServicios>();
        // Must be set before anything is saved, because the sale line is appended through this
        // pointer.
        f.Padre = &sales;
        f.show();
        return f;
    }
    void enter(TFrmRecargasyServicios& f, const QString& item) {
        // A missing or repeated item fails here. A fatal assertion in a helper leaves only the
        // helper, so the calling test still runs on.
        const auto found = f.LstProductos->findItems(item, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << item.toStdString();
        f.LstProductos->setCurrentItem(found.first());
        QTest::keyClick(f.LstProductos, Qt::Key_Return);
    }
    void save(TFrmRecargasyServicios& f, const QString& ref1) {
        // Typed anew on every call because the first of the two presses empties the box.
        f.TxtRef1->setText(ref1);
        f.BtnGuardar->click();
    }
    QStringList listed(TFrmRecargasyServicios& f) {
        QStringList items;
        for (int i = 0; i < f.LstProductos->count(); ++i) items << f.LstProductos->item(i)->text();
        return items;
    }
    FakeSales sales;
};

// Follows one product all the way: the reference has to be entered twice, and only the matching
// second entry creates the movement and the line.
TEST_P(TopUpScreenTest, ConfirmedReferenceAddsTheMovementAsASaleLine) {
    TFrmRecargasyServicios& f = form();
    EXPECT_EQ(listed(f), (QStringList{"CFE", "Telcel"}));
    enter(f, "Telcel");
    EXPECT_EQ(listed(f), (QStringList{"Regresar...", "Recarga Telcel 100", "TELCEL Libre"}));
    enter(f, "Recarga Telcel 100");
    ASSERT_TRUE(f.capturePanel->isVisible());
    EXPECT_EQ(f.TxtMonto->text(), "100");
    // The product has its own amount, so the cashier may not change it.
    EXPECT_TRUE(f.TxtMonto->isReadOnly());
    EXPECT_FALSE(f.TxtCargoExtra->isVisible());
    EXPECT_FALSE(f.TxtRef2->isVisible());
    EXPECT_EQ(f.TxtLegal->toPlainText(), "Información del producto");

    save(f, "5512345678");
    // The first press only remembers the reference: it asks for confirmation, clears the box and
    // sells nothing yet.
    EXPECT_TRUE(f.LblConfirmar->isVisible());
    EXPECT_TRUE(f.TxtRef1->text().isEmpty());
    EXPECT_TRUE(sales.added.isEmpty());
    save(f, "5512345678");

    ASSERT_EQ(sales.added.size(), 1);
    const QStringList& line = sales.added.first();
    EXPECT_EQ(line.value(1), "1");
    // The line shows just the last three digits of the reference: 5512345678 becomes ******678.
    EXPECT_EQ(line.value(2), "Recarga Telcel 100  ******678");
    EXPECT_EQ(line.value(3), "100");
    EXPECT_EQ(line.value(4), "100");
    // The price without tax, 100 / 1.16 = 86.2068..., has to survive as text at full precision; a
    // cell rounded to 86.21 would fail.
    EXPECT_DOUBLE_EQ(line.value(7).toDouble(), 100 / 1.16);
    EXPECT_EQ(line.value(8), "-1");
    QSqlQuery q = ctx->cnn().exec(
        "SELECT Id, IdProducto, Servicio, Monto, Referencia1, Status, Usuario, Nota "
        "FROM Tbl_Rec_Movimientos");
    ASSERT_TRUE(q.next());
    // This cell ties the sale line to its movement, so the Id has to be the one the database
    // assigned.
    EXPECT_EQ(line.value(11), q.value(0).toString());
    EXPECT_EQ(q.value(1).toInt(), 1001);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toDouble(), 100);
    EXPECT_EQ(q.value(4).toString(), "5512345678");
    EXPECT_EQ(q.value(5).toString(), "Capturada");
    EXPECT_EQ(q.value(6).toInt(), 2);
    EXPECT_TRUE(q.value(7).isNull());
    EXPECT_EQ(sales.sums, 1);
    EXPECT_TRUE(sales.focused);
    EXPECT_FALSE(f.isVisible());
    // The form is hidden, not destroyed, so it has to be back at the top level for its next use.
    EXPECT_EQ(f.Nivel, 0);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

// With no caption there is no reference to retype, yet the first press still only asks for
// confirmation.
TEST_P(TopUpScreenTest, ProductWithoutCaptionsTakesTwoPresses) {
    TFrmRecargasyServicios& f = form();
    enter(f, "CFE");
    enter(f, "CFE Recibo");
    EXPECT_FALSE(f.TxtRef1->isVisible());
    EXPECT_FALSE(f.TxtMonto->isReadOnly());
    f.TxtMonto->setText("250.5");
    f.BtnGuardar->click();
    EXPECT_TRUE(sales.added.isEmpty());
    f.BtnGuardar->click();
    ASSERT_EQ(sales.added.size(), 1);
    // An empty reference has no last digits, so only the mask remains.
    EXPECT_EQ(sales.added.first().value(2), "CFE Recibo  ******");
    EXPECT_EQ(sales.added.first().value(3), "250.5");
    EXPECT_EQ(count("SELECT Servicio FROM Tbl_Rec_Movimientos"), 2);
}

// The steps share one form, and what it remembers carries over. Step 1 fails on length (6 digits
// instead of 10) before the amount is looked at, and step 2 fails on the blank amount. Step 3 is a
// good first entry, step 4 does not match it and discards it, so step 5 counts as a first entry
// again and step 6 confirms it.
TEST_P(TopUpScreenTest, SaveRefusesInTheOrderOfItsChecks) {
    TFrmRecargasyServicios& f = form();
    enter(f, "Telcel");
    enter(f, "TELCEL Libre");
    struct Step {
        const char* ref1;
        const char* monto;
        // nullptr stands for a press that must show no message.
        const char* message;
        // A pointer to member, so the table can name the box that should get the focus without
        // holding a widget.
        QLineEdit* TFrmRecargasyServicios::*focus;
    } steps[] = {
        {"551234", "0", "El Teléfono no tiene el tamaño correcto, por favor captúralo de nuevo, gracias!",
         &TFrmRecargasyServicios::TxtRef1},
        {"5512345678", " ", "El monto no puede estar en blanco, gracias!", &TFrmRecargasyServicios::TxtMonto},
        {"5512345678", "50", nullptr, &TFrmRecargasyServicios::TxtRef1},
        {"5512345679", "50", "El Teléfono no coincide, por favor recaptúralo, gracias!",
         &TFrmRecargasyServicios::TxtRef1},
        // An amount with more whole digits than a column holds, refused when confirmed.
        {"5512345678", "99999999999999999999", nullptr, &TFrmRecargasyServicios::TxtRef1},
        {"5512345678", "99999999999999999999",
         "\"99999999999999999999\" no es un monto válido, por favor captúralo de nuevo, gracias!",
         &TFrmRecargasyServicios::TxtMonto},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.ref1);
        messages.texts.clear();
        f.TxtMonto->setText(s.monto);
        save(f, s.ref1);
        EXPECT_EQ(messages.texts, s.message ? QStringList{QString::fromUtf8(s.message)} : QStringList{});
        // focusWidget() gives the form's own focus child, which does not require the window to be
        // the active one.
        EXPECT_EQ(f.focusWidget(), f.*s.focus);
    }
    EXPECT_FALSE(f.LblConfirmar->isVisible());
    EXPECT_TRUE(sales.added.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Rec_Movimientos"), 0);
}

TEST_P(TopUpScreenTest, EscapeStepsBackAndTheSalesButtonOpensTheScreenModally) {
    TFrmRecargasyServicios& f = form();
    enter(f, "Telcel");
    enter(f, "TELCEL Libre");
    // One level per key press: the first closes the capture panel, the second goes from products
    // back to carriers, the third closes the form.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.capturePanel->isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(listed(f), (QStringList{"CFE", "Telcel"}));
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());

    registerAfterSalesModule(modules);
    openMainWindow(2);
    bool shown = false;
    // openTopUp blocks while the dialog is open, so the check is queued beforehand and runs inside
    // the dialog's event loop. Its Escape closes the dialog and lets the call return.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<TFrmRecargasyServicios*>(QApplication::activeModalWidget())) {
            // Two entries are the two carriers, so the screen opened at the top level.
            shown = dialog->Padre == &sales && dialog->LstProductos->count() == 2;
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    main->afterSales().openTopUp(sales);
    EXPECT_TRUE(shown);
}

MORVA_ON_BOTH_ENGINES(TopUpScreenTest);

}  // namespace
}  // namespace morva::aftersales::test
