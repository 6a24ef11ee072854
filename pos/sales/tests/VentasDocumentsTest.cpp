// Remissions, layaways, branch transfers and work orders made through the
// real sales screen: its keys, its payment panel and its dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "pos/devices/testing/RecordingSink.h"
#include "pos/sales/documents/DocumentTexts.h"
#include "pos/sales/documents/Layaways.h"
#include "pos/sales/documents/Remissions.h"
#include "pos/sales/screen/PaymentPanel.h"
#include "pos/sales/screen/SelSucursal.h"
#include "pos/sales/screen/Vencimiento.h"
#include "pos/sales/tests/FailingInserts.h"
#include "pos/sales/tests/VentasScreenFixture.h"
#include "schema/Database.h"

namespace morva::sales::test {
namespace {

// Makes remissions, layaways, transfers and work orders from the cart of a real sales screen and
// checks the rows they leave in the database. Tests call open with the module numbers they need;
// it also connects the recording printer and the scripted input box. Answers must be prepared
// before the action that asks for them: typed feeds the input box, messages.answers the
// confirmations, and onDialog queues the steps for a modal dialog. The checks then cover the
// stored document, the printed tickets and the screen, which should be ready for the next sale.
class VentasDocumentsTest : public VentasScreenTest {
protected:
    void SetUpWithDatabase() override {
        // The base set-up has to run first, because it provides the ctx that the insert uses.
        VentasScreenTest::SetUpWithDatabase();
        ctx->cnn().insert("tbl_app_clientes", {{"Id", 40}, {"Nombre", "Rosa Medina"}, {"Colonia", "Centro"}});
    }
    TFrmVentas* open(const QList<int>& extra) {
        openAs(cashier() << extra);
        TFrmVentas* v = openVentas();
        v->sink = &sink;
        // Hands out the prepared answers one by one and records each prompt. An empty entry, or a
        // list that has run out, acts as a cancelled input box.
        v->askText = [this](const QString& prompt, const QString&) -> std::optional<QString> {
            prompts << prompt;
            return typed.isEmpty() ? std::nullopt : typed.takeFirst();
        };
        return v;
    }
    QVariant value(const QString& sql) { return ctx->cnn().scalar(sql); }
    // Runs `steps` on dialog `Dialog` once it shows modally.
    template <class Dialog>
    void onDialog(std::function<void(Dialog&)> steps) {
        // The steps are copied into the timer because they run after this function has returned,
        // from the event loop of the dialog that the next action opens. If a different window or
        // none is modal they are skipped and dialogShown stays as it was. The flag is never
        // cleared, so it speaks only for the first dialog of a test.
        QTimer::singleShot(0, [this, steps] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialogShown = true;
            steps(*dialog);
        });
    }
    // Cash typed in the open payment panel and "Aceptar".
    static void payCash(TFrmVentas* v, const QString& cash) {
        type(v, "");
        v->GroupBox1->Edit3->selectAll();
        QTest::keyClicks(v->GroupBox1->Edit3, cash);
        v->GroupBox1->BitBtn1->click();
    }

    devices::test::RecordingSink sink;
    QList<std::optional<QString>> typed;  // answers of the input box, in order
    QStringList prompts;
    bool dialogShown = false;
};

TEST_P(VentasDocumentsTest, RemissionFromF9IsPrintedReloadedByItsCodeAndRetiredByTheSale) {
    ctx->conf().ConfHImpRemision = 1;
    ctx->conf().ConfCImpRemision = 1;
    ctx->conf().ConfImpRemision = 1;
    // The stored counter is the number the next remission takes, hence Id 15 below.
    ctx->cnn().exec("UPDATE tbl_app_consecutivos SET Remisiones = 15");
    TFrmVentas* v = open({141});
    type(v, "2*7501");
    QTest::keyClick(v->Edit1, Qt::Key_F9);
    PaymentPanel* p = v->GroupBox1;
    ASSERT_TRUE(p->isVisible());
    // A remission takes no money, so the cash box is disabled when the panel opens through F9.
    EXPECT_FALSE(p->Edit3->isEnabled());

    messages.answers = {false};
    p->BitBtn17->click();
    EXPECT_EQ(messages.texts.last(), "Estas seguro de querer guardar la nota de remisión?");
    // Answering no must also release the in-process flag, since the same button is used again
    // right below.
    EXPECT_FALSE(v->EnProceso);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbl_app_saldosremisiones").toInt(), 0);

    messages.answers = {true};
    QTest::keyClick(p->BitBtn17, Qt::Key_F9);
    EXPECT_EQ(value("SELECT Id FROM tbl_app_saldosremisiones").toInt(), 15);
    EXPECT_EQ(sink.printed.size(), 1u);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(v->cart().grid.lineCount(), 0);
    EXPECT_FALSE(v->EnProceso);

    // The number between the two RR marks loads the remission back into the cart: 2 × 116 = 232.
    type(v, "RR15RR");
    ASSERT_EQ(v->cart().grid.lineCount(), 1);
    EXPECT_EQ(v->cart().grid.cell(1, ColCantidad), "2");
    EXPECT_EQ(v->cart().grid.cell(1, ColTotal), "$232.00");
    EXPECT_EQ(v->Remision, 15);
    type(v, "RR16RR");
    // An unknown number only shows a message. Remission 15 stays loaded, and the payment below is
    // still booked against it.
    EXPECT_EQ(messages.texts.last(), "No existe la remisión, por favor revisa tu ticket.");

    payCash(v, "300");
    // The remission stays in its table, but inactive and with the Id of the sale that charged it.
    EXPECT_EQ(value("SELECT Activa FROM tbl_app_saldosremisiones WHERE Id = 15").toBool(), false);
    EXPECT_EQ(value("SELECT Nota FROM tbl_app_saldosremisiones WHERE Id = 15").toInt(),
              value("SELECT MAX(Id) FROM tbl_app_saldos").toInt());
    EXPECT_EQ(v->Remision, 0);
    closeChildren();
}

TEST_P(VentasDocumentsTest, TypedRemissionNumbersAreCheckedAndChargingDeletesTheRemission) {
    // With these two settings the cashier types the number of the remission, and charging it
    // deletes the rows; the test above, without them, keeps the remission as inactive.
    ctx->conf().ConfIdRem = 1;
    ctx->conf().ConfRemAut = 1;
    TFrmVentas* v = open({141});
    type(v, "7501");
    QTest::keyClick(v->Edit1, Qt::Key_F9);
    messages.answers = {true};
    // A cancelled box, a text and a zero are each asked again, which makes four prompts. The list
    // has to end with a valid number for the asking to stop.
    typed = {std::nullopt, QString("abc"), QString("0"), QString("15")};
    v->GroupBox1->BitBtn17->click();
    EXPECT_EQ(prompts.size(), 4);
    EXPECT_EQ(prompts.value(0), "Por favor captura el Id de la remisión");
    EXPECT_EQ(value("SELECT Id FROM tbl_app_saldosremisiones").toInt(), 15);

    // A scanned number that matches no remission turns the lines into that remission.
    type(v, "7502");
    messages.answers = {true};
    // The scanned code already gives the number, so only the confirmation is needed and the prompt
    // count stays at 4.
    type(v, "RR20RR");
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbl_app_saldosremisiones WHERE Id = 20").toInt(), 1);
    EXPECT_EQ(prompts.size(), 4);

    // A typed number in use is refused; the lines stay.
    type(v, "7502");
    QTest::keyClick(v->Edit1, Qt::Key_F9);
    messages.answers = {true};
    typed = {QString("15")};
    v->GroupBox1->BitBtn17->click();
    EXPECT_EQ(messages.texts.last(), kRemissionNumberTaken.arg(15));
    EXPECT_EQ(v->cart().grid.lineCount(), 1);
    v->GroupBox1->BitBtn2->click();

    // Replacing the loaded remission keeps its number.
    type(v, "RR15RR");
    EXPECT_EQ(v->cart().grid.lineCount(), 1);  // the grid holds the remission only
    ASSERT_TRUE(v->GroupBox1->isVisible());    // ConfRemAut: the payment follows the load
    v->GroupBox1->BitBtn2->click();
    type(v, "3*7502");
    QTest::keyClick(v->Edit1, Qt::Key_F9);
    messages.answers = {true};
    v->GroupBox1->BitBtn17->click();
    EXPECT_EQ(messages.texts.value(messages.texts.size() - 1),
              "Estas seguro de querer reemplazar la nota de remisión?");
    // Two lines and not three: the stored line of remission 15 is replaced by the two now in the
    // cart, not added to them.
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbl_app_kardexremisiones WHERE Saldo = 15").toInt(), 2);
    EXPECT_EQ(v->Remision, 0);

    type(v, "RR15RR");
    payCash(v, "500");
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbl_app_saldosremisiones WHERE Id = 15").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbl_app_kardexremisiones WHERE Saldo = 15").toInt(), 0);
    closeChildren();
}

TEST_P(VentasDocumentsTest, LayawayWithItsDueDateThenGoodsAddedToIt) {
    ctx->conf().ConfVenApa = "1";
    ctx->conf().ConfHImpApartado = 1;
    ctx->conf().ConfCImpApartado = 1;
    ctx->conf().ConfImpApartado = 1;
    TFrmVentas* v = open({78, 142});
    PaymentPanel* p = v->GroupBox1;
    type(v, "7501");
    type(v, "");
    p->Edit3->selectAll();
    QTest::keyClicks(p->Edit3, "50");
    p->BitBtn6->click();
    // Without a customer the layaway is refused, and the button must be usable again. The same
    // deposit goes through once customer 40 is set.
    EXPECT_EQ(messages.texts.last(), kLayawayNeedsDeposit);
    EXPECT_TRUE(p->BitBtn6->isEnabled());

    v->setCliente(40);
    p->Edit3->selectAll();
    QTest::keyClicks(p->Edit3, "50");
    onDialog<TFrmVencimiento>([this](TFrmVencimiento& d) {
        d.BtnAceptar->click();  // today is refused
        EXPECT_EQ(messages.texts.last(), kDueDateNotLater);
        // The date has to be later than the day the screen takes for today, or it is refused like
        // the first try.
        d.fechaVen->setSelectedDate(QDate(2024, 5, 18));
        QTest::keyClick(d.fechaVen, Qt::Key_Return);
    });
    QTest::keyClick(p->Edit3, Qt::Key_F10);
    ASSERT_TRUE(dialogShown);
    const int id = value("SELECT MAX(Id) FROM tbl_app_saldosapartados").toInt();
    EXPECT_EQ(value("SELECT FechaVencimiento FROM tbl_app_saldosapartados").toString().left(10), "2024-05-18");
    // The balance still owed is stored as negative change: 50 − 116 = −66. The deposit itself goes
    // to the payments table.
    EXPECT_DOUBLE_EQ(value("SELECT Cambio FROM tbl_app_saldosapartados").toDouble(), -66);
    EXPECT_DOUBLE_EQ(value("SELECT Total FROM tbl_app_saldospagosapartados").toDouble(), 50);
    EXPECT_EQ(sink.printed.size(), 1u);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(v->cart().grid.lineCount(), 0);
    EXPECT_TRUE(p->BitBtn6->isEnabled());

    // "Sumar a Existente": the default answer ends quietly; a number adds the goods.
    type(v, "7502");
    type(v, "");
    p->ChkAgregar->setChecked(true);
    typed = {QString("Id Apartado")};
    p->BitBtn6->click();
    // Still the single line of the first layaway: the unchanged default text added nothing.
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbl_app_kardexapartados").toInt(), 1);
    // The "x" is not a number and is asked again; the second answer is the layaway made above,
    // which must then be confirmed.
    typed = {QString("x"), QString::number(id)};
    messages.answers = {true};
    p->BitBtn6->click();
    EXPECT_EQ(messages.texts.last(), texts::kLayawayAddConfirm.arg(id).arg("Rosa Medina"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbl_app_kardexapartados").toInt(), 2);
    // Adding goods must raise the layaway's own total too, so that it stays equal to the sum of
    // its lines.
    EXPECT_DOUBLE_EQ(value("SELECT Total FROM tbl_app_saldosapartados").toDouble(),
                     value("SELECT SUM(Subtotal) FROM tbl_app_kardexapartados").toDouble());
    EXPECT_FALSE(p->ChkAgregar->isChecked());
    EXPECT_EQ(v->cart().grid.lineCount(), 0);
    closeChildren();
}

TEST_P(VentasDocumentsTest, TransferGoesToThePickedBranchAndClosingTheListWritesNothing) {
    ctx->conf().ConfHImpTraspaso = 1;
    ctx->conf().ConfCImpTraspaso = 1;
    ctx->cnn().insert("tbl_app_sucursales", {{"Id", 3}, {"Sucursal", "Centro"}});
    ctx->cnn().insert("tbl_app_sucursales", {{"Id", 4}, {"Sucursal", "Norte"}});
    TFrmVentas* v = open({84});
    v->BtnTraspasos->click();  // an empty sale shows no list
    EXPECT_FALSE(dialogShown);

    type(v, "2*7501");
    // Closing the list picks no branch. The cart keeps its line and the button is enabled for
    // another try.
    onDialog<TFrmSelSucursal>([](TFrmSelSucursal& d) { d.close(); });
    v->BtnTraspasos->click();
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbl_app_saldostraspasos").toInt(), 0);
    EXPECT_EQ(v->cart().grid.lineCount(), 1);
    EXPECT_TRUE(v->BtnTraspasos->isEnabled());

    onDialog<TFrmSelSucursal>([](TFrmSelSucursal& d) {
        ASSERT_EQ(d.DBGrid1->rowCount(), 2);
        // Table rows count from 0, so this is the second branch, Id 4. The transfer stores that Id
        // in its Cliente column.
        d.DBGrid1->selectRow(1);
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    v->BtnTraspasos->click();
    EXPECT_EQ(value("SELECT Cliente FROM tbl_app_saldostraspasos").toInt(), 4);
    EXPECT_DOUBLE_EQ(value("SELECT Existencia FROM tbl_app_productos WHERE Id = 7501").toDouble(), 98);
    EXPECT_EQ(sink.printed.size(), 1u);
    EXPECT_EQ(v->cart().grid.lineCount(), 0);
    EXPECT_TRUE(v->BtnTraspasos->isEnabled());

    // A transfer that cannot be stored leaves nothing behind, the sale on screen and the button usable.
    failInsertsInto(ctx->cnn(), "tbl_app_kardextraspasos");
    type(v, "7501");
    // Emitting the signal stands for a double click on the first branch, the other way to pick
    // one.
    onDialog<TFrmSelSucursal>([](TFrmSelSucursal& d) { d.DBGrid1->cellDoubleClicked(0, 0); });
    v->BtnTraspasos->click();
    // Two messages follow the failure, and the document error is the first of them, hence the last
    // but one.
    EXPECT_EQ(messages.texts.value(messages.texts.size() - 2), texts::kDocumentError);
    // Only the earlier transfer remains and the stock is still 98, so the header and the stock
    // change were undone together with the failed line.
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbl_app_saldostraspasos").toInt(), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Existencia FROM tbl_app_productos WHERE Id = 7501").toDouble(), 98);
    EXPECT_EQ(v->cart().grid.lineCount(), 1);
    EXPECT_TRUE(v->BtnTraspasos->isEnabled());
    closeChildren();
}

TEST_P(VentasDocumentsTest, WorkOrdersAreChargedAndAssignedThroughTheScreen) {
    ctx->cnn().insert("tbl_app_OrdenesDeTrabajo", {{"Id", 12}, {"Cliente", 40}, {"Status", "Terminada"}, {"Nota", 0}});
    ctx->cnn().insert(
        "tbl_app_OrdenesDeTrabajo_Conceptos",
        {{"Saldo", 12}, {"Codigo", "7501"}, {"Nombre", "Refresco 600ml"}, {"Cantidad", 1}, {"PrecioSIVA", 90}});
    // Code "0" is a line without a product behind it. It is charged as it stands, while the 90 of
    // the other line gets IVA: 90 × 1.16 = 104.40.
    ctx->cnn().insert(
        "tbl_app_OrdenesDeTrabajo_Conceptos",
        {{"Saldo", 12}, {"Codigo", "0"}, {"Nombre", "Mano de obra"}, {"Cantidad", 1}, {"PrecioSIVA", 50}});
    ctx->cnn().insert("tbl_app_OrdenesDeTrabajo", {{"Id", 13}, {"Status", "Abierta"}, {"Nota", 0}});
    TFrmVentas* v = open({349, 350});
    type(v, "7502");
    type(v, "7502");
    // Loading the order replaces what was in the cart: the two lines left are the order's own, and
    // its customer comes with them.
    v->CargarOrdenDeTrasbajo(12);
    ASSERT_EQ(v->cart().grid.lineCount(), 2);
    EXPECT_EQ(v->cart().grid.cell(2, ColProducto), "Mano de obra");
    EXPECT_EQ(v->cart().Cliente, 40);
    EXPECT_EQ(v->clienteNombre(), "Rosa Medina");
    EXPECT_DOUBLE_EQ(v->Total(), 104.4 + 50);
    EXPECT_EQ(v->OrdenId, 12);
    payCash(v, "200");
    // Nota goes from 0 to the Id of the sale, which marks the order as charged.
    EXPECT_EQ(value("SELECT Nota FROM tbl_app_OrdenesDeTrabajo WHERE Id = 12").toInt(),
              value("SELECT MAX(Id) FROM tbl_app_saldos").toInt());

    type(v, "2*7501");
    // The opposite direction: the cart goes into order 13 as one line of 2 × 116 = 232, and the
    // screen is emptied without charging.
    v->AsignarOrdenDeTrabajo(13);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbl_app_OrdenesDeTrabajo_Conceptos WHERE Saldo = 13").toInt(), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Subtotal FROM tbl_app_OrdenesDeTrabajo_Conceptos WHERE Saldo = 13").toDouble(), 232);
    EXPECT_EQ(v->cart().grid.lineCount(), 0);
    closeChildren();
}

MORVA_ON_BOTH_ENGINES(VentasDocumentsTest);

}  // namespace
}  // namespace morva::sales::test
