/*
 * Drives the product and customer searches as a user would, by typing, clicking and pressing
 * Return, and checks the rows listed and the picks handed back. A search is opened for a caller
 * with a caller code; the code decides what is listed and whether Return picks at all, and the
 * caller receives the ids. Product results arrive later, so those tests wait for resultsShown,
 * while customer results are there as soon as the keys are typed. The dialogs are reused between
 * openings, so each opening has to replace the caller and the permissions of the one before.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "pos/core/AppContext.h"
#include "pos/core/SearchCallers.h"
#include "pos/sales/screen/PaymentPanel.h"
#include "pos/sales/search/BuscaClientes.h"
#include "pos/sales/search/BuscaProductos.h"
#include "pos/sales/tests/VentasScreenFixture.h"
#include "schema/Database.h"

namespace morva::sales::test {
namespace {

// A screen of another module that opens the searches and keeps their picks.
class PickingScreen : public QWidget, public core::PickCaller {
public:
    void takePick(const core::Pick& pick) override { picks.append(pick); }
    QList<core::Pick> picks;
};

class SearchDialogsTest : public VentasScreenTest {
protected:
    void SetUpWithDatabase() override {
        VentasScreenTest::SetUpWithDatabase();
        // The three soaps differ in what the tests filter by: 57 is taxable and in a family, 9001
        // is untaxed with a barcode that ends in 57, and 9002 is inactive.
        addProduct(57, "Jabón O'Neil", 20, {{"CodigoDeBarras", "111"}, {"Familia", 2}});
        addProduct(9001, "Jabón Líquido", 30, {{"CodigoDeBarras", "7500057"}, {"Grabable", false}});
        addProduct(9002, "Jabón Viejo", 5, {{"CodigoDeBarras", "999"}, {"Inactivo", true}});
        ctx->cnn().insert("tbl_app_familias", {{"Id", 2}, {"Nombre", "Higiene"}});
        // A second code for 9001, kept outside the product's own row, so the code search has to
        // look in this table too.
        ctx->cnn().insert("tbl_app_CodigosDeBarras", {{"Codigo", "ABC-1"}, {"Producto", 9001}});
    }

    TFrmBuscaProductos& products() { return ctx->dialogs().get<TFrmBuscaProductos>(); }
    TFrmBuscaClientes& customers() { return ctx->dialogs().get<TFrmBuscaClientes>(); }

    // Opens a search through the main window for `caller` as caller `code`.
    void openFor(PickingScreen& caller, const QString& screen, int code) {
        main->openPick(screen, screen, core::PickRequest(&caller, 0, code));
    }

    // Reads the first column through the model, so for the product grid it gives the rows loaded
    // so far and not every match.
    static QStringList ids(QTableView* grid) {
        QStringList shown;
        for (int r = 0; r < grid->model()->rowCount(); ++r) shown << grid->model()->index(r, 0).data().toString();
        return shown;
    }
    static QStringList ids(QTableWidget* grid) {
        QStringList shown;
        for (int r = 0; r < grid->rowCount(); ++r) shown << grid->item(r, 0)->text();
        return shown;
    }
    // Runs `act` and waits for the product search's rows.
    template <class Act>
    void andWait(Act act) {
        // The spy must exist before `act` runs, or a result that comes at once would be missed and
        // the wait would time out.
        QSignalSpy shown(&products(), &TFrmBuscaProductos::resultsShown);
        act();
        ASSERT_TRUE(shown.wait(10000));
    }
    void typeName(const QString& text) {
        // The box is emptied first, because keyClicks adds to the text already there.
        products().Edit1->clear();
        andWait([&] { QTest::keyClicks(products().Edit1, text); });
    }
    void typeCode(const QString& code) {
        // Setting the text does not search by itself; the Return key below starts it.
        products().Edit2->setText(code);
        andWait([&] { QTest::keyClick(products().Edit2, Qt::Key_Return); });
    }
};

TEST_P(SearchDialogsTest, CodeSearchFollowsTheBarcodePriority) {
    openAs(cashier());
    PickingScreen caller;
    openFor(caller, "TFrmBuscaProductos", core::search_caller::kProductScreen);
    struct Case {
        int barrasPrioritario;
        QString code;
        QStringList found;
    } cases[] = {
        {0, "57", {"57", "9001"}},  // the id and the barcode that contains it
        {1, "57", {"9001"}},        // the barcode alone
        {1, "ABC-1", {"9001"}},     // an extra barcode
        {0, "ABC-1", {"9001"}},    {0, "nada", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString() + " / " + std::to_string(c.barrasPrioritario));
        ctx->conf().ConfBarrasPrioritario = c.barrasPrioritario;
        typeCode(c.code);
        QStringList found = ids(products().DBGrid1);
        // Only the set of products matters here, not the order in which they are listed.
        found.sort();
        EXPECT_EQ(found, c.found);
    }
}

TEST_P(SearchDialogsTest, InactiveProductsAreHiddenOnlyFromTheSalesAndPurchaseScreens) {
    openAs(cashier());
    PickingScreen caller;
    for (auto [code, listsInactive] : {std::pair{core::search_caller::kSalesProducts, false},
                                       std::pair{core::search_caller::kPurchaseProducts, false},
                                       std::pair{core::search_caller::kProductScreen, true},
                                       std::pair{core::search_caller::kSimilarProduct, true}}) {
        // The caller code is the one thing that differs between the rounds, so any change in the
        // list comes from it.
        SCOPED_TRACE(code);
        openFor(caller, "TFrmBuscaProductos", code);
        typeName("Jab");
        EXPECT_EQ(ids(products().DBGrid1).contains("9002"), listsInactive);
        // 999 is the barcode of the inactive product; the name search and the code search must
        // both respect the caller.
        typeCode("999");
        EXPECT_EQ(products().DBGrid1->model()->rowCount(), listsInactive ? 1 : 0);
        // Closed so that the next round opens the search again with its own caller code.
        products().close();
    }
}

TEST_P(SearchDialogsTest, TextSearchByNameFamilyAndExtraInformationWithPricesAndTaxes) {
    ctx->cnn().exec("UPDATE tbl_app_productos SET Descripcion = 'barra' WHERE Id = 57");
    openAs(cashier());
    PickingScreen caller;
    openFor(caller, "TFrmBuscaProductos", core::search_caller::kProductScreen);
    TFrmBuscaProductos& d = products();
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.LstFamilias->itemText(0), "--");
    EXPECT_EQ(d.LstFamilias->itemText(1), "Higiene");

    typeName("o'ne");  // a quote is searched as typed
    ASSERT_EQ(ids(d.DBGrid1), QStringList{"57"});
    // 20 x 1.16 = 23.20: the column shows the price with tax.
    EXPECT_EQ(d.DBGrid1->model()->index(0, 2).data().toString(), "$23.20");  // taxable: 20 plus 16 %
    typeName("jab");
    // The order is by name: Jabón Líquido, Jabón O'Neil, Jabón Viejo. Case is ignored, since "jab"
    // finds "Jabón".
    EXPECT_EQ(ids(d.DBGrid1), (QStringList{"9001", "57", "9002"}));
    EXPECT_EQ(d.DBGrid1->model()->index(0, 2).data().toString(), "$30.00");  // not taxable

    // Leaves a code in the box without searching, so that the check below can show the next text
    // search removing it.
    d.Edit2->setText("57");
    d.LstFamilias->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user, so
    // the test emits it.
    andWait([&] { emit d.LstFamilias->activated(1); });
    EXPECT_EQ(ids(d.DBGrid1), QStringList{"57"});
    EXPECT_TRUE(d.Edit2->text().isEmpty());  // the text search empties the code box
    // The family goes back to "--", so that it is not the family filter that leaves 57 alone in
    // the list.
    d.LstFamilias->setCurrentIndex(0);
    andWait([&] { QTest::keyClicks(d.Edit3, "barr"); });
    EXPECT_EQ(ids(d.DBGrid1), QStringList{"57"});
}

// Typing searches once it pauses; the grid shows the first page, reads the
// next as it scrolls to the end, and the number of matches comes after. A text
// shorter than three letters stops at its first page.
TEST_P(SearchDialogsTest, TheGridReadsPageByPageAndShowsTheMatchesCounted) {
    // One transaction for the 250 inserts spares a commit for each row.
    ctx->cnn().transaction([&] {
        for (int i = 1; i <= 250; ++i) addProduct(10000 + i, QStringLiteral("Clavo %1").arg(i), 1);
    });
    openAs(cashier());
    PickingScreen caller;
    openFor(caller, "TFrmBuscaProductos", core::search_caller::kProductScreen);
    TFrmBuscaProductos& d = products();
    // A fixed height keeps the view shorter than a page of 100 rows, so there is something to
    // scroll.
    d.resize(900, 520);
    QSignalSpy searches(&d, &TFrmBuscaProductos::resultsShown);
    typeName("clavo");
    EXPECT_EQ(searches.size(), 1);  // one search for the whole word
    // The pointer is used again after the second search, so the dialog has to refill this model
    // and not replace it.
    QAbstractItemModel* rows = d.DBGrid1->model();
    EXPECT_EQ(rows->rowCount(), 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.LblCoincidencias->text() == "250 productos"; }, 10000))
        << d.LblCoincidencias->text().toStdString();
    // The second page brings 200 rows and the third, with only 50 left, ends at 250.
    for (int expected : {200, 250}) {
        d.DBGrid1->scrollToBottom();
        EXPECT_TRUE(QTest::qWaitFor([&] { return rows->rowCount() == expected; }, 10000)) << rows->rowCount();
    }
    // A set drops repeats, so it reaches 250 only if no page overlaps another.
    QSet<QString> ids;
    for (int r = 0; r < rows->rowCount(); ++r) ids << rows->index(r, 0).data().toString();
    EXPECT_EQ(ids.size(), 250);  // no row twice

    typeName("cl");
    EXPECT_EQ(rows->rowCount(), 100);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return d.LblCoincidencias->text() == "Primeros 100 productos; escribe 3 letras o más para verlos todos";
        },
        10000))
        << d.LblCoincidencias->text().toStdString();
    d.DBGrid1->scrollToBottom();
    // Lets the scroll be handled first; had it been allowed to load more, the rows would now be on
    // their way.
    QCoreApplication::processEvents();
    EXPECT_FALSE(rows->canFetchMore({}));
}

TEST_P(SearchDialogsTest, PriceAndStockColumnsFollowThePermissions) {
    openAs({1, 146, 159});
    PickingScreen caller;
    openFor(caller, "TFrmBuscaProductos", core::search_caller::kProductScreen);
    // Kept across the close and the second opening, which works because the dialog is hidden and
    // shown again, not rebuilt.
    QTableView* grid = products().DBGrid1;
    EXPECT_FALSE(grid->isColumnHidden(2));  // "Precio 1" always
    EXPECT_FALSE(grid->isColumnHidden(3));  // "Exs."
    EXPECT_FALSE(grid->isColumnHidden(4));  // "Precio 2"
    EXPECT_TRUE(grid->isColumnHidden(5));   // "Precio 3"
    products().close();
    // The permissions change while the search is closed, and the columns have to follow at the
    // next opening. The two sets show that 146 governs "Precio 2", 147 "Precio 3" and 159 the
    // stock column.
    grant(2, {1, 147});
    openFor(caller, "TFrmBuscaProductos", core::search_caller::kProductScreen);
    EXPECT_TRUE(grid->isColumnHidden(4));
    EXPECT_FALSE(grid->isColumnHidden(5));
    EXPECT_TRUE(grid->isColumnHidden(3));
}

TEST_P(SearchDialogsTest, PicksGoToTheScreenThatOpenedTheSearch) {
    openAs(cashier());
    PickingScreen caller;
    openFor(caller, "TFrmBuscaProductos", core::search_caller::kSimilarProduct);
    typeName("jab");
    // Row 1 is product 57, since the list is sorted by name and 9001 comes first.
    products().DBGrid1->setCurrentIndex(products().DBGrid1->model()->index(1, 0));
    QTest::keyClick(products().DBGrid1, Qt::Key_Return);
    ASSERT_EQ(caller.picks.size(), 1);
    EXPECT_EQ(caller.picks[0].kind, core::Pick::Kind::Product);
    EXPECT_EQ(caller.picks[0].ids, QStringList{"57"});
    EXPECT_FALSE(products().isVisible());

    // A caller closed meanwhile gets nothing, and nothing breaks.
    auto* gone = new PickingScreen;
    openFor(*gone, "TFrmBuscaProductos", core::search_caller::kProductScreen);
    // The request still names this screen when it is destroyed, so the search must notice that
    // before it hands over a pick.
    delete gone;
    QTest::keyClick(products().DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(products().isVisible());
    EXPECT_EQ(caller.picks.size(), 1);

    // The SAT key look-up only consults the list.
    openFor(caller, "TFrmBuscaProductos", core::search_caller::kSatKeys);
    QTest::keyClick(products().DBGrid1, Qt::Key_Return);
    // For this caller Return does nothing: the search stays open and the pick count does not move.
    EXPECT_TRUE(products().isVisible());
    EXPECT_EQ(caller.picks.size(), 1);
}

TEST_P(SearchDialogsTest, ThreeRowsPickedFromTheSalesScreenAddThreeLines) {
    openAs(cashier());
    TFrmVentas* ventas = openVentas();
    ASSERT_TRUE(ventas);
    ventas->BitBtn10->click();  // "Buscar (F4)"
    TFrmBuscaProductos& d = products();
    ASSERT_TRUE(d.isVisible());
    typeName("o");  // the inactive "Jabón Viejo" is not listed
    ASSERT_EQ(ids(d.DBGrid1), (QStringList{"9001", "57", "7501"}));
    // The picked rows become cart lines in the order of the list, one unit each.
    d.DBGrid1->selectAll();
    QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    ASSERT_EQ(ventas->cart().grid.lineCount(), 3);
    EXPECT_EQ(ventas->cart().grid.cell(1, ColId), "9001");
    EXPECT_EQ(ventas->cart().grid.cell(2, ColId), "57");
    EXPECT_EQ(ventas->cart().grid.cell(3, ColId), "7501");
    EXPECT_EQ(ventas->cart().grid.cell(3, ColCantidad), "1");
    ventas->ReiniciarVentas();
    closeChildren();
}

TEST_P(SearchDialogsTest, ASalespersonPickSelectsByIdWhenNamesRepeat) {
    ctx->cnn().insert("tbl_app_vendedores", {{"Id", 4}, {"Nombre", "Luis"}});
    ctx->cnn().insert("tbl_app_vendedores", {{"Id", 9}, {"Nombre", "Luis"}});
    openAs(cashier());
    TFrmVentas* ventas = openVentas();
    ASSERT_TRUE(ventas);
    // Both names are equal, so a lookup by name would give the same row twice and fail for one of
    // the ids; asking for 9 and then 4 covers both.
    for (int id : {9, 4}) {
        ventas->takePick({core::Pick::Kind::Salesperson, {QString::number(id)}});
        const int row = ventas->GroupBox1->LstVendedores->currentRow();
        EXPECT_EQ(ventas->GroupBox1->flow().sellerIds.value(row), id);
    }
    closeChildren();
}

// Adds three customers who share some values and differ in others, so that each search box has a
// match of its own.
class CustomerSearchTest : public SearchDialogsTest {
protected:
    void SetUpWithDatabase() override {
        SearchDialogsTest::SetUpWithDatabase();
        addCustomer(10, "Patrick O'Brien", "OBRP800101AB1", "Juárez", "12");
        addCustomer(11, "Ana López", "LOPA900202CD2", "Juárez", "40");
        addCustomer(12, "Comercial Zeta", "CZE010101EF3", "Hidalgo", "5", "Zeta Mayoreo SA");
        ctx->cnn().insert("tbl_app_clientesDatosExtras", {{"Cliente", 11}, {"Campo", "Placas"}, {"Dato", "XYZ-123"}});
    }
    void addCustomer(qint64 id, const QString& nombre, const QString& rfc, const QString& calle, const QString& numero,
                     const QString& razon = {}) {
        ctx->cnn().insert("tbl_app_clientes", {{"Id", id},
                                               {"Nombre", nombre},
                                               {"RFC", rfc},
                                               {"Direccion", calle},
                                               {"Numeroext", numero},
                                               {"RazonSocial", razon},
                                               {"Correo", nombre.left(3).toLower() + "@correo.mx"}});
    }
    void type(QLineEdit* box, const QString& text) {
        // Without this, a second text in the same box would be added to the first, as with
        // "o'brien" and "mayoreo".
        box->clear();
        QTest::keyClicks(box, text);
    }
};

TEST_P(CustomerSearchTest, EachBoxChoosesItsSearchAndEmptiesTheOthers) {
    openAs(cashier());
    PickingScreen caller;
    openFor(caller, "TFrmBuscaClientes", core::search_caller::kInvoiceCustomers);
    TFrmBuscaClientes& d = customers();
    ASSERT_TRUE(d.isVisible());
    struct Case {
        QLineEdit* box;
        QString text;
        QStringList found;
    } cases[] = {
        {d.TxtNombre, "o'brien", {"10"}},
        {d.TxtNombre, "mayoreo", {"12"}},  // the legal name too
        {d.TxtRfc, "LOPA", {"11"}},
        {d.TxtDomicilio, "Ju", {"11", "10"}},
        {d.txtcorreo, "com@", {"12"}},
        {d.txtid, "12", {"12"}},
        {d.txtid, "doce", {}},
        {d.TxtExtras, "xyz", {"11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        type(c.box, c.text);
        EXPECT_EQ(ids(d.DBGrid1), c.found);
        // One search is active at a time, so text left in another box would no longer describe the
        // list shown.
        for (QLineEdit* other : {d.TxtNombre, d.TxtRfc, d.TxtDomicilio, d.txtcorreo, d.txtid, d.TxtExtras})
            if (other != c.box) {
                EXPECT_TRUE(other->text().isEmpty());
            }
    }
    // The number narrows the street and leaves it in place.
    type(d.TxtDomicilio, "Ju");
    // Of the two customers in Juárez, only Ana's number, 40, matches a 4; Patrick's is 12.
    type(d.TxtNo, "4");
    EXPECT_EQ(d.TxtDomicilio->text(), "Ju");
    EXPECT_EQ(ids(d.DBGrid1), QStringList{"11"});
    d.TxtDomicilio->clear();
    d.TxtNo->clear();
    // Called directly to search with every box empty.
    d.search();
    EXPECT_EQ(ids(d.DBGrid1), (QStringList{"11", "12", "10"}));  // every customer by name
}

TEST_P(CustomerSearchTest, AddCustomerShowsOnlyWhenNothingIsFoundAndTheUserMayAdd) {
    openAs({1, 21});
    PickingScreen caller;
    openFor(caller, "TFrmBuscaClientes", core::search_caller::kInvoiceCustomers);
    TFrmBuscaClientes& d = customers();
    type(d.TxtNombre, "qq");
    EXPECT_TRUE(d.BtnAltaCliente->isVisible());
    // A search with matches has to hide the button that the previous one had shown.
    type(d.TxtNombre, "a");
    EXPECT_FALSE(d.BtnAltaCliente->isVisible());
    // Takes 21 away while the dialog is open, so the permission must be checked at each search and
    // not only on opening.
    grant(2, {1});
    type(d.TxtNombre, "qq");
    EXPECT_FALSE(d.BtnAltaCliente->isVisible());
}

TEST_P(CustomerSearchTest, ThePickedCustomerBecomesTheSaleCustomer) {
    openAs(cashier() << 142);
    TFrmVentas* ventas = openVentas();
    ASSERT_TRUE(ventas);
    ventas->BitBtn13->click();
    TFrmBuscaClientes& d = customers();
    ASSERT_TRUE(d.isVisible());
    type(d.TxtNombre, "o'brien");
    QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    // The pick reaches the payment panel as the id and the screen's label as the name; both must
    // belong to the same customer.
    EXPECT_EQ(ventas->GroupBox1->LblIdCliente->text(), "10");
    EXPECT_EQ(ventas->Label21->text(), "Patrick O'Brien");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    closeChildren();
}

MORVA_ON_BOTH_ENGINES(SearchDialogsTest);
MORVA_ON_BOTH_ENGINES(CustomerSearchTest);

}  // namespace
}  // namespace morva::sales::test
