/*
 * Drives the customer catalogue and the windows around it as a user would, by clicking buttons and
 * filling boxes, and then checks the stored rows. The user's modules are given to openAs() before
 * a screen is opened, and the tests share the main window, the database, the configuration and the
 * recorded messages through the fixture. messages.texts collects what the user was told and
 * messages.answers holds the replies to questions, so an answer has to be queued before the click
 * that asks. Modal dialogs are operated from a timer queued before the click that opens them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include "common/Decimal.h"

#include "pos/core/AppContext.h"
#include "pos/core/WallpaperArea.h"
#include "pos/sales/customers/AgregarSaldos.h"
#include "pos/sales/customers/Clientes.h"
#include "pos/sales/customers/CustomerHistory.h"
#include "pos/sales/customers/CustomerStore.h"
#include "pos/sales/customers/CustomerTexts.h"
#include "pos/sales/customers/DatosExtrasClientes.h"
#include "pos/sales/customers/HistorialClientes.h"
#include "pos/sales/screen/PaymentPanel.h"
#include "pos/sales/search/BuscaClientes.h"
#include "pos/sales/tests/VentasScreenFixture.h"
#include "reporting/PreviewWindow.h"
#include "schema/Database.h"
#include "tests/support/HostileNumbers.h"

namespace morva::sales::test {
namespace {

// Modules of a user who keeps the customer catalogue.
const QList<int> kCatalogue = {1, 20, 21, 22, 23, 194};

// Adds the rows customers refer to: category 1, discount 3 and seller 4. The tests use these
// numbers directly, and the category depends on being the first one inserted.
class CustomersScreenTest : public VentasScreenTest {
protected:
    void SetUpWithDatabase() override {
        VentasScreenTest::SetUpWithDatabase();
        ctx->cnn().insertReturningId("tbl_app_categoriasclientes", {{"Nombre", "Mostrador"}});  // Id 1
        ctx->cnn().insert("tbl_app_descuentos", {{"Id", 3}, {"Nombre", "Mayoreo"}});
        ctx->cnn().insert("tbl_app_vendedores", {{"Id", 4}, {"Nombre", "Luis"}});
    }

    // The cast gives null when the screen did not open or is of another type, so callers assert
    // the result before using it.
    TFrmClientes* openClientes() { return qobject_cast<TFrmClientes*>(main->openScreen("TFrmClientes", "Clientes")); }
    // Adds a customer through the screen's boxes.
    static void addThrough(TFrmClientes* c, const QString& nombre, const QString& id = {}) {
        // Without an id the box is left alone and the screen assigns the number. Category and
        // state are both chosen because saving is refused without them.
        c->BtnAgregar->click();
        if (!id.isEmpty()) QTest::keyClicks(c->TxtId, id);
        c->TxtNombre->setText(nombre);
        c->CmbCategoria->setCurrentIndex(0);
        c->CmbEstado->setCurrentIndex(c->CmbEstado->findText("Puebla"));
        c->BtnGuardar->click();
    }
    void setCounter(const QString& counter, int value) {
        // A column name cannot be bound as a parameter, so it is joined into the text, and callers
        // pass fixed names; the value is bound.
        ctx->cnn().exec("UPDATE tbl_app_consecutivos SET " + counter + " = :v", {{"v", value}});
    }
    QVariant column(qint64 id, const QString& name) {
        // Gives a null QVariant when the customer does not exist, which the deletion test relies
        // on.
        return ctx->cnn().scalar("SELECT " + name + " FROM tbl_app_clientes WHERE Id = :id", {{"id", id}});
    }
};

TEST_P(CustomersScreenTest, AutomaticIdsFollowTheCounterAndARepeatedManualIdIsRefused) {
    openAs(kCatalogue);
    // The counter holds the next number to hand out: two customers take 50 and 51 and leave it at
    // 52.
    setCounter("Clientes", 50);
    TFrmClientes* c = openClientes();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->TxtId->isEnabled());
    // The apostrophe would end a text literal if names were joined into the SQL.
    addThrough(c, "Patrick O'Brien");
    addThrough(c, "Ana López");
    EXPECT_EQ(c->currentId(), 51);
    EXPECT_EQ(column(50, "Nombre").toString(), "Patrick O'Brien");
    EXPECT_EQ(column(51, "Estado").toString(), "Puebla");
    EXPECT_EQ(ctx->cnn().scalar("SELECT Clientes FROM tbl_app_consecutivos").toInt(), 52);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();

    // From here the typed number is used, and 50 already belongs to the first customer.
    ctx->conf().ConfIdClientesManual = "1";
    addThrough(c, "Otro", "50");
    EXPECT_EQ(messages.texts, QStringList{texts::kIdClienteExiste});
    EXPECT_TRUE(c->GroupBox1->isEnabled());  // still adding
    EXPECT_TRUE(c->ClienteNuevo);
    // The refusal kept the other boxes, so correcting the number is enough to save "Otro" as 70.
    c->TxtId->setText("70");
    c->BtnGuardar->click();
    EXPECT_FALSE(c->GroupBox1->isEnabled());
    EXPECT_EQ(c->currentId(), 70);
    EXPECT_EQ(column(70, "Nombre").toString(), "Otro");
    closeChildren();
}

// A counter pointing at a taken Id refuses once and moves on; any other
// failure is told as what it is.
TEST_P(CustomersScreenTest, OnlyATakenIdIsReportedAsARepeatedCode) {
    openAs(kCatalogue);
    // Puts a row where the counter points, as can happen when a number was given by hand.
    ctx->cnn().insert("tbl_app_clientes", {{"Id", 60}, {"Nombre", "Tomado"}});
    setCounter("Clientes", 60);
    TFrmClientes* c = openClientes();
    ASSERT_TRUE(c);
    // The refused save still moves the counter from 60 to 61; if it stayed, every retry would meet
    // the same taken number.
    addThrough(c, "Ana");
    EXPECT_EQ(messages.texts, QStringList{texts::kIdClienteExiste});
    EXPECT_TRUE(c->ClienteNuevo);
    messages.texts.clear();
    c->BtnGuardar->click();  // the counter moved past the taken number
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(column(61, "Nombre").toString(), "Ana");

    // Makes the insert fail for a reason other than a repeated key.
    ctx->cnn().exec("ALTER TABLE tbl_app_clientes DROP COLUMN Referencia");
    addThrough(c, "Beto");
    ASSERT_EQ(messages.texts.size(), 1);
    // The text before the first % is the fixed part of the message; what follows comes from the
    // engine and differs between the two.
    EXPECT_TRUE(messages.texts[0].startsWith(texts::kErrorGuardarCliente.section('%', 0, 0)))
        << messages.texts[0].toStdString();
    EXPECT_TRUE(c->ClienteNuevo);  // still adding
    // Customers 60 and 61; the failed one left no row.
    EXPECT_EQ(ctx->cnn().scalar("SELECT COUNT(*) FROM tbl_app_clientes").toInt(), 2);
    closeChildren();
}

TEST_P(CustomersScreenTest, SaveAsksForCategoryAndStateAndStoresTheLists) {
    // Credit is off but a limit is stored, and the state is written in a way the list does not
    // offer.
    ctx->cnn().insert("tbl_app_clientes", {{"Id", 5},
                                           {"Nombre", "Tienda"},
                                           {"Estado", "Edo. Mex."},
                                           {"Categoria", 1},
                                           {"Descuento", 3},
                                           {"Vendedor", 4},
                                           {"Precio", 2},
                                           {"Credito", false},
                                           {"LimiteCredito", 500},
                                           {"TipoDePagoPlazos", "Mensual"}});
    openAs(kCatalogue);
    TFrmClientes* c = openClientes();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->CmbEstado->currentIndex(), -1);  // a state not in the list shows none
    EXPECT_EQ(c->CmbTipoPago->currentText(), "Mensual");
    EXPECT_EQ(c->CmbPrecio->currentText(), "Precio 2");
    EXPECT_EQ(c->TxtLimiteCredito->text(), "500");

    c->BtnModificar->click();
    EXPECT_FALSE(c->TxtLimiteCredito->isEnabled());  // no credit: the limit stays but may not change
    c->ChkCredito->click();
    EXPECT_TRUE(c->TxtLimiteCredito->isEnabled());
    c->BtnGuardar->click();
    // The category is set, so the missing state is what stops the save; the unmatched text is not
    // silently kept.
    EXPECT_EQ(messages.texts, QStringList{texts::kSeleccionaEstado});

    // Now both are missing and the category is asked for first.
    c->CmbCategoria->setCurrentIndex(-1);
    c->BtnGuardar->click();
    EXPECT_EQ(messages.texts.last(), texts::kSeleccionaCategoria);

    c->CmbCategoria->setCurrentIndex(0);
    c->CmbEstado->setCurrentIndex(c->CmbEstado->findText("Estado de México"));
    // These two buttons clear the references to seller 4 and discount 3, which are then stored as
    // 0.
    c->BtnEliminarVendedor->click();
    c->BtnRemoverDescuento->click();
    c->BtnGuardar->click();
    // Still the two earlier refusals: the last save said nothing.
    EXPECT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(column(5, "Estado").toString(), "Estado de México");
    EXPECT_EQ(column(5, "Vendedor").toInt(), 0);
    EXPECT_EQ(column(5, "Descuento").toInt(), 0);
    EXPECT_TRUE(column(5, "Credito").toBool());
    EXPECT_EQ(column(5, "Precio").toInt(), 2);
    closeChildren();
}

TEST_P(CustomersScreenTest, WalletCardCodesPutTheIdentifierAtItsPosition) {
    ctx->cnn().insert("tbl_app_clientes", {{"Id", 5}, {"Nombre", "Tienda"}, {"Categoria", 1}});
    // A card code has 13 characters and contains the identifier "20".
    ctx->conf().MonAct = 1;
    ctx->conf().MonIde = "20";
    ctx->conf().MonLonIde = 2;
    ctx->conf().MonLonCod = 13;
    openAs(cashier() + kCatalogue);
    TFrmVentas* ventas = openVentas();
    ASSERT_TRUE(ventas);
    // The counter value fills what the identifier leaves free. At position 1 the code is "20" and
    // 57 padded to eleven digits; at position 3 it is "11", then "20", then 57 padded to nine.
    for (auto [position, code] : {std::pair{1, QString("2000000000057")}, std::pair{3, QString("1120000000057")}}) {
        SCOPED_TRACE(position);
        ctx->conf().MonPosIde = position;
        // Set again on each pass so that both codes are built from the same number; assigning one
        // card moves the counter to 58.
        setCounter("monederos", 57);
        messages.texts.clear();
        TFrmClientes* c = openClientes();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->BtnMonedero->text(), "Asignar Monedero");
        c->BtnMonedero->click();
        EXPECT_EQ(column(5, "Monedero").toString(), code);
        EXPECT_EQ(messages.texts, QStringList{texts::kMonederoAsignado});
        EXPECT_EQ(c->BtnMonedero->text(), "Remover Monedero");
        EXPECT_EQ(ctx->cnn().scalar("SELECT monederos FROM tbl_app_consecutivos").toInt(), 58);
        type(ventas, code);  // the sales screen reads it as a card
        ASSERT_TRUE(ventas->cart().wallet);
        EXPECT_EQ(ventas->cart().wallet->code, code);
        // Otherwise the next pass could find this card still in the cart and succeed without
        // reading its own.
        ventas->cart().wallet.reset();

        // Removing a card asks first, and this is the answer it will get.
        messages.answers = {true};
        c->BtnMonedero->click();
        EXPECT_EQ(messages.texts.last(), texts::kEliminarMonedero);
        EXPECT_TRUE(column(5, "Monedero").toString().isEmpty());
        EXPECT_EQ(c->BtnMonedero->text(), "Asignar Monedero");
        c->close();
    }
    closeChildren();
}

TEST_P(CustomersScreenTest, AnOpeningBalanceIsAnUnpaidCreditRow) {
    ctx->cnn().insert("tbl_app_clientes", {{"Id", 5}, {"Nombre", "Sin crédito"}, {"Categoria", 1}, {"Credito", false}});
    ctx->cnn().insert("tbl_app_clientes", {{"Id", 6}, {"Nombre", "Con crédito"}, {"Categoria", 1}, {"Credito", true}});
    openAs(kCatalogue);
    TFrmClientes* c = openClientes();
    ASSERT_TRUE(c);
    // Customer 5 has no credit, so the click ends in a message and no dialog opens.
    c->BtnSaldosIniciales->click();
    EXPECT_EQ(messages.texts, QStringList{texts::kSinCredito});

    c->BtnSiguiente->click();
    ASSERT_EQ(c->currentId(), 6);
    // The click that opens the dialog does not return until it closes. The zero timer fires inside
    // the dialog's own event loop, so it has to be set before the click.
    QTimer::singleShot(0, [this] {
        TFrmAgregarSaldos& d = ctx->dialogs().get<TFrmAgregarSaldos>();
        // Typed key by key so that the box can drop characters: the letter and the second point
        // go, while the 3 after that point stays.
        QTest::keyClicks(d.TxtCantidad, "12a50.75.3");  // only digits and one point get in
        EXPECT_EQ(d.TxtCantidad->text(), "1250.753");
        QTest::keyClicks(d.TxtDocumento, "9x8");
        d.DtpVencimiento->setDate(QDate(2024, 6, 17));
        d.BtnGuardar->click();
    });
    c->BtnSaldosIniciales->click();
    EXPECT_EQ(messages.texts.last(), texts::kSaldoAgregado);
    QSqlQuery q = ctx->cnn().exec(
        "SELECT cliente, Cantidad, saldo, Documento, Pagado, Status, Fecha, fechavencimiento "
        "FROM tbl_app_credito");
    ASSERT_TRUE(q.next());
    // The row belongs to the customer on screen, and amount and balance are equal because nothing
    // has been paid.
    EXPECT_EQ(q.value(0).toInt(), 6);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 1250.753);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 1250.753);
    EXPECT_EQ(q.value(3).toInt(), 98);
    EXPECT_FALSE(q.value(4).toBool());
    EXPECT_EQ(q.value(5).toString(), "Sin Pago");
    // The first ten characters are the date, so the time of day does not matter; the note is dated
    // today by the test clock and falls due on the day chosen.
    EXPECT_EQ(q.value(6).toString().left(10), "2024-05-17");
    EXPECT_EQ(q.value(7).toString().left(10), "2024-06-17");
    EXPECT_FALSE(q.next());
    closeChildren();
}

// An amount no credit column holds, or below zero, and a document number
// the whole-number column cannot hold are refused before anything is written.
TEST_P(CustomersScreenTest, AnOpeningBalancePastWhatItsColumnsHoldStoresNothing) {
    // Calls the store directly, without the dialog, so its own limits are tested and not those of
    // the boxes.
    const auto add = [this](double cantidad, qint64 documento) {
        return addOpeningBalance(ctx->cnn(), {6, cantidad, documento, QDate(2024, 5, 17), QDate(2024, 6, 17)});
    };
    const auto rows = [this] { return ctx->cnn().scalar("SELECT COUNT(*) FROM tbl_app_credito").toInt(); };
    for (const morva::test::HostileNumber& number : morva::test::kHostileAmounts) {
        SCOPED_TRACE(number.name);
        // Emptied on each pass, so the rows counted or read belong to the current amount.
        ctx->cnn().exec("DELETE FROM tbl_app_credito");
        // The list says for each amount whether a column can hold it; those that fit must be
        // stored, the others must leave no row.
        if (!number.holds) {
            EXPECT_EQ(add(number.value, 1), OpeningBalanceResult::AmountRefused);
            EXPECT_EQ(rows(), 0);
            continue;
        }
        ASSERT_EQ(add(number.value, 1), OpeningBalanceResult::Added);
        QSqlQuery q = ctx->cnn().exec("SELECT Cantidad, saldo FROM tbl_app_credito");
        ASSERT_TRUE(q.next());
        // The stored value is compared with the amount after r4(), since the columns do not keep
        // every decimal of a double.
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), r4(number.value));
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), r4(number.value));
    }
    ctx->cnn().exec("DELETE FROM tbl_app_credito");
    EXPECT_EQ(add(-0.5, 1), OpeningBalanceResult::AmountRefused);
    // One below zero and one above the largest 32-bit number, 2147483647, which is itself accepted
    // further down.
    for (const qint64 documento : {qint64(-1), qint64(2147483648)})
        EXPECT_EQ(add(10, documento), OpeningBalanceResult::DocumentRefused) << documento;
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(add(10, 2147483647), OpeningBalanceResult::Added);
    EXPECT_EQ(ctx->cnn().scalar("SELECT Documento FROM tbl_app_credito").toLongLong(), 2147483647);
}

// The dialog tells what was typed as no number and stays open to correct it.
TEST_P(CustomersScreenTest, TheOpeningBalanceDialogRefusesWhatNoColumnHolds) {
    ctx->cnn().insert("tbl_app_clientes", {{"Id", 6}, {"Nombre", "Con crédito"}, {"Categoria", 1}, {"Credito", true}});
    openAs(kCatalogue);
    TFrmClientes* c = openClientes();
    ASSERT_TRUE(c);
    QTimer::singleShot(0, [this] {
        TFrmAgregarSaldos& d = ctx->dialogs().get<TFrmAgregarSaldos>();
        // Amounts and document numbers fail separately, and the message repeats the value at
        // fault. 999999999999999.9999 is refused although its whole part is accepted later:
        // doubles of this size are 0.125 apart, so it becomes 1000000000000000.
        const struct {
            const char* cantidad;
            const char* documento;
            QString told;
        } refused[] = {
            {"99999999999999999999", "12", texts::kNoEsNumero.arg("99999999999999999999")},
            {"999999999999999.9999", "12", texts::kNoEsNumero.arg("999999999999999.9999")},
            {"10", "2147483648", texts::kNoEsNumero.arg("2147483648")},
        };
        for (const auto& typed : refused) {
            // setText() puts the whole text in at once, so the check made on saving is what gets
            // tested.
            d.TxtCantidad->setText(typed.cantidad);
            d.TxtDocumento->setText(typed.documento);
            d.BtnGuardar->click();
            EXPECT_EQ(messages.texts.last(), typed.told);
            // A closed dialog would end the chance to correct the value, and the next round of
            // this loop works on the same window.
            EXPECT_TRUE(d.isVisible());
        }
        EXPECT_EQ(ctx->cnn().scalar("SELECT COUNT(*) FROM tbl_app_credito").toInt(), 0);
        // The largest values accepted here. This save also closes the dialog, which lets the click
        // that opened it return.
        d.TxtCantidad->setText("999999999999999");
        d.TxtDocumento->setText("2147483647");
        d.BtnGuardar->click();
    });
    c->BtnSaldosIniciales->click();
    EXPECT_EQ(messages.texts.last(), texts::kSaldoAgregado);
    // An exact comparison works because a double holds whole numbers of this size without
    // rounding.
    EXPECT_EQ(ctx->cnn().scalar("SELECT Cantidad FROM tbl_app_credito").toDouble(), 999999999999999);
    closeChildren();
}

TEST_P(CustomersScreenTest, ANewCustomerFromTheSearchGoesToTheSaleAndTheCatalogueCloses) {
    setCounter("Clientes", 30);
    // The cashier's modules are joined by those needed to add a customer from the search.
    openAs(cashier() << 142 << 20 << 21);
    TFrmVentas* ventas = openVentas();
    ASSERT_TRUE(ventas);
    ventas->BitBtn13->click();
    TFrmBuscaClientes& search = ctx->dialogs().get<TFrmBuscaClientes>();
    // A name nobody has: with no match the search offers to add the customer.
    QTest::keyClicks(search.TxtNombre, "nadie");
    ASSERT_TRUE(search.BtnAltaCliente->isVisible());
    search.BtnAltaCliente->click();
    EXPECT_FALSE(search.isVisible());
    // The search has closed and the catalogue is now the active window, already adding a customer.
    auto* c = qobject_cast<TFrmClientes*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->AltaAuto, 1);
    EXPECT_TRUE(c->ClienteNuevo);
    QTest::keyClicks(c->TxtNombre, "Nuevo Cliente");
    QTest::keyClicks(c->TxtDireccion, "Roble");
    c->CmbCategoria->setCurrentIndex(0);
    c->CmbEstado->setCurrentIndex(0);
    // A QPointer turns null when its object is deleted, so it can be tested afterwards where a
    // plain pointer would dangle.
    QPointer<TFrmClientes> closing = c;
    c->BtnGuardar->click();
    // A window closed with deleteLater() is destroyed when this event is delivered; sending it
    // here makes the check below independent of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(closing);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);  // the sales screen alone
    // The number taken from the counter reaches the sale without being typed.
    EXPECT_EQ(ventas->GroupBox1->LblIdCliente->text(), "30");
    EXPECT_EQ(ventas->Label21->text(), "Nuevo Cliente");
    EXPECT_EQ(ventas->Cliente(), 30);
    closeChildren();
}

TEST_P(CustomersScreenTest, BrowsingSearchingAndDeleting) {
    for (int id : {3, 8, 12})
        ctx->cnn().insert("tbl_app_clientes",
                          {{"Id", id}, {"Nombre", QString("Cliente %1").arg(id)}, {"Categoria", 1}});
    // A sale note of customer 8, who is deleted below.
    ctx->cnn().insert("tbl_app_saldos", {{"Id", 900}, {"Cliente", 8}, {"Total", 10}});
    openAs(kCatalogue);
    TFrmClientes* c = openClientes();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->currentId(), 3);
    // The customers are 3, 8 and 12, so last goes to 12 and previous from there to 8.
    c->BtnFinal->click();
    EXPECT_EQ(c->currentId(), 12);
    c->BtnAnterior->click();
    EXPECT_EQ(c->TxtNombre->text(), "Cliente 8");

    // Back to 3 first, so that reaching 12 is the work of the search.
    c->BtnInicio->click();
    c->BtnBuscar->click();  // the customer search for this screen
    TFrmBuscaClientes& search = ctx->dialogs().get<TFrmBuscaClientes>();
    ASSERT_TRUE(search.isVisible());
    search.txtid->setText("12");
    search.search();
    // Return on the grid picks the found row and hands it to the screen that opened the search.
    QTest::keyClick(search.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(c->currentId(), 12);

    // From 12 back to 8, the customer to delete; the question is answered with yes.
    c->BtnAnterior->click();
    messages.answers = {true};
    c->BtnBorrar->click();
    EXPECT_EQ(messages.texts, QStringList{texts::kBorrarCliente});
    // Null because the row is gone, not because the name is empty.
    EXPECT_TRUE(column(8, "Nombre").isNull());
    EXPECT_EQ(ctx->cnn().scalar("SELECT Cliente FROM tbl_app_saldos WHERE Id = 900").toInt(), 8);  // notes stay
    // After a deletion the screen shows the following customer.
    EXPECT_EQ(c->currentId(), 12);
    closeChildren();
}

TEST_P(CustomersScreenTest, ExtraDataRowsBelongToTheCustomerAndCategoriesAreKept) {
    ctx->cnn().insert("tbl_app_clientes", {{"Id", 5}, {"Nombre", "Tienda"}, {"Categoria", 1}});
    openAs(kCatalogue);
    TFrmClientes* c = openClientes();
    ASSERT_TRUE(c);
    c->BtnDatosExtras->click();
    auto* extra = qobject_cast<TFrmDatosExtrasClientes*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->windowTitle(), "Datos Extras - Tienda");
    // The new row becomes the current one, which is why the cells are addressed through
    // currentRow().
    extra->addButton->click();
    extra->grid->item(extra->grid->currentRow(), 0)->setText("Placas");
    extra->grid->item(extra->grid->currentRow(), 1)->setText("XYZ-123");
    extra->saveButton->click();
    // The customer was never typed: the window fills it in from the one it was opened for.
    EXPECT_EQ(ctx->cnn().scalar("SELECT Cliente FROM tbl_app_clientesDatosExtras WHERE Dato = 'XYZ-123'").toInt(), 5);
    extra->close();

    c->BtnCategorias->click();
    auto* categories = qobject_cast<core::CatalogueScreen*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(categories);
    categories->addButton->click();
    categories->grid->item(categories->grid->currentRow(), 0)->setText("Mayoristas");
    // Return stores the row in this window, where the extra data window used its save button.
    QTest::keyClick(categories->grid, Qt::Key_Return);
    EXPECT_EQ(ctx->cnn().scalar("SELECT count(*) FROM tbl_app_categoriasclientes").toInt(), 2);
    categories->close();
    // Going into edit mode is when the list is seen to hold the new category, with the customer's
    // own still selected.
    c->BtnModificar->click();
    EXPECT_EQ(c->CmbCategoria->count(), 2);  // the list follows the categories window
    EXPECT_EQ(c->CmbCategoria->currentText(), "Mostrador");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    closeChildren();
}

TEST_P(CustomersScreenTest, HistoryListsTheNotesOfTheRangeWithTheTotalBought) {
    ctx->cnn().insert("tbl_app_clientes", {{"Id", 5}, {"Nombre", "Tienda"}, {"Categoria", 1}});
    ctx->cnn().insert("tbl_app_clientes", {{"Id", 6}, {"Nombre", "Sin compras"}, {"Categoria", 1}});
    // Adds a note of customer 5; seller 4 is there so that the listing has a name to show.
    const auto note = [&](int id, const QString& fecha, double total, bool credito) {
        ctx->cnn().insert("tbl_app_saldos", {{"Id", id},
                                             {"Cliente", 5},
                                             {"Fecha", fecha},
                                             {"Total", total},
                                             {"Credito", credito},
                                             {"Vendedor", 4},
                                             {"Factura", "0"}});
    };
    note(100, "2024-05-01 09:00:00", 50, false);
    note(101, "2024-05-17 18:00:00", 125.5, true);
    note(102, "2024-05-18 08:00:00", 1000, false);  // after today: not in the first listing
    ctx->cnn().insert("tbl_app_kardex", {{"Saldo", 101},
                                         {"Codigo", 7501},
                                         {"Nombre", "Refresco 600ml"},
                                         {"Cantidad", 2},
                                         {"Precio", 62.75},
                                         {"Subtotal", 125.5}});
    openAs(kCatalogue);
    TFrmHistorialClientes history(*ctx, 5);
    // The first listing ends today, 17 May 2024 by the test clock, and already reaches back to the
    // 1st. The newest note comes first, and 50 + 125.50 gives the total.
    ASSERT_EQ(history.DBGrid1->rowCount(), 2);
    EXPECT_EQ(history.DBGrid1->item(0, 0)->text(), "101");
    EXPECT_EQ(history.DBGrid1->item(0, 1)->text(), "Crédito");
    EXPECT_EQ(history.DBGrid1->item(1, 1)->text(), "Contado");
    EXPECT_EQ(history.DBGrid1->item(0, 5)->text(), "Luis");
    EXPECT_EQ(history.LblTotal->text(), "$175.50");
    // The second grid shows the product lines of the note selected in the first, here note 101.
    ASSERT_EQ(history.DBGrid2->rowCount(), 1);
    EXPECT_EQ(history.DBGrid2->item(0, 1)->text(), "Refresco 600ml");

    // Both end days count in full: note 102 is from 08:00 on the 18th and would be lost if the
    // range ended at that day's midnight. The total is 125.50 + 1000.
    history.DtpDel->setDate(QDate(2024, 5, 17));
    history.DtpAl->setDate(QDate(2024, 5, 18));
    history.BtnBuscar->click();
    EXPECT_EQ(history.DBGrid1->rowCount(), 2);
    EXPECT_EQ(history.LblTotal->text(), "$1,125.50");

    // The report has one row per product line, not per note, so a note without lines is absent
    // although the screen lists it.
    const report::DataSet rows = historyReportRows(ctx->cnn(), 5, QDate(2024, 5, 17), QDate(2024, 5, 18));
    ASSERT_EQ(rows.rowCount(), 1);  // note 102 has no lines
    EXPECT_EQ(rows.value(0, rows.fieldIndex("Nota")).toInt(), 101);
    EXPECT_EQ(rows.value(0, rows.fieldIndex("Producto")).toString(), "Refresco 600ml");
    EXPECT_EQ(rows.value(0, rows.fieldIndex("Nombre")).toString(), "Tienda");
    // Printing opens a preview as the active window of the main area.
    history.BtnImprimir->click();
    auto* preview = qobject_cast<report::PreviewWindow*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->windowTitle(), "Historial Clientes");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();

    // A customer without purchases gets a zero total and empty lines, not an error.
    TFrmHistorialClientes none(*ctx, 6);
    EXPECT_EQ(none.LblTotal->text(), "$0.00");
    EXPECT_EQ(none.DBGrid2->rowCount(), 0);
}

// Supplies the engine parameter to every TEST_P above.
MORVA_ON_BOTH_ENGINES(CustomersScreenTest);

}  // namespace
}  // namespace morva::sales::test
