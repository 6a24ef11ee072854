/*
 * Runs the import of another company's database through its window, with that company in a file of
 * its own under home() and the local company on the engine under test. Each test fills both
 * databases, chooses on the form whether branch sales or the catalogue is imported, presses the
 * button through run(), and compares stock, marks and the messages shown. Branch sales leave
 * traces in two places, a history of taken lines in the branch's file and a list of pending marks
 * in the local database, and many checks are about those two agreeing with stock. Some tests put a
 * second connection or thread in the way to show that a line is still taken once.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <thread>

#include "pos/reports/imports/DatabaseImport.h"
#include "pos/reports/imports/ImportarDB.h"
#include "pos/reports/tests/ReportsFixture.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/HeldRow.h"
#include "tests/support/NameIndexCheck.h"

namespace morva::reports::test {
namespace {

// The local company on the engine under test and another company's file.
class DatabaseImportTest : public ReportsTest {
protected:
    // The base class goes first because home() and the form need what it sets up. The form's file
    // chooser is replaced by a lambda holding its own copy of the path, so no dialog opens and
    // settings may go out of scope.
    void SetUpWithDatabase() override {
        ReportsTest::SetUpWithDatabase();
        db::ConnectionSettings settings;
        settings.path = QDir(home()).filePath("Sucursal.db");
        other = std::make_unique<db::Database>(settings);
        db::createCompanyDatabase(*other);
        form = open<TFrmImportarDB>("ImpDB", {70});
        form->chooseDatabase = [path = settings.path] { return path; };
    }
    // The branch's connection is let go before the base class tears down, since its file lies
    // under home().
    void TearDown() override {
        other.reset();
        ReportsTest::TearDown();
    }
    // Presses the import button with one yes queued for the question it asks. That question is the
    // first entry in messages.texts, which is why the tests look at mid(1) or value(1) for the
    // outcome. Only the texts are cleared here: messages.details keeps growing from run to run, so
    // details are read with last().
    void run() {
        messages.texts.clear();
        messages.answers = {true};
        form->BitBtn1->click();
    }
    // Reads one column of a local product. A column name cannot be a bound parameter, so it is put
    // into the text, while the id is bound. The result is null when no row has the id, which is
    // how the catalogue test sees a deletion.
    QVariant product(int id, const QString& column) {
        return ctx->cnn().scalar(QString("select %1 from tbl_app_productos where Id = :id").arg(column), {{"id", id}});
    }
    // Price 10, stock 3 and Pesado 1 are the same for each branch product, so a test that gives
    // its local product other figures can tell which side a value came from.
    void addOtherProduct(int id, const QString& nombre, int familia, int proveedor) {
        other->insert("tbl_app_productos", {{"Id", id},
                                            {"Nombre", nombre},
                                            {"Familia", familia},
                                            {"Proveedor", proveedor},
                                            {"Precio1", 10},
                                            {"Existencia", 3},
                                            {"Pesado", 1}});
    }

    // Counts the lines already taken off local stock whose mark has not yet reached the branch's
    // file; zero means both sides agree.
    int pendingMarks() { return ctx->cnn().scalar("select count(*) from tbl_app_PendingBranchMarks").toInt(); }

    std::unique_ptr<db::Database> other;
    TFrmImportarDB* form = nullptr;
};

TEST_P(DatabaseImportTest, BranchSalesAreTakenOncePerBranch) {
    addProduct(1, "Jabón", {{"Existencia", 10}});
    other->insert("tbl_app_kardex", {{"Id", 1}, {"Codigo", 1}, {"Cantidad", 2.5}, {"Fecha", "2024-05-10 09:00:00"}});
    other->insert("tbl_app_kardex", {{"Id", 2}, {"Codigo", 99}, {"Cantidad", 1}, {"Fecha", "2024-05-11 09:00:00"}});
    // The April line is not taken: with it, stock would end at 6.5 instead of 10 - 2.5 = 7.5, and
    // the history would hold three marks instead of two.
    other->insert("tbl_app_kardex", {{"Id", 3}, {"Codigo", 1}, {"Cantidad", 1}, {"Fecha", "2024-04-01 09:00:00"}});
    form->RBSin->setChecked(true);
    EXPECT_TRUE(form->CmbSucursal->isEnabled());
    run();
    EXPECT_EQ(messages.texts.mid(1), (QStringList{"1 productos actualizados!", "Proceso de Actualización Terminado"}));
    EXPECT_DOUBLE_EQ(product(1, "Existencia").toDouble(), 7.5);
    EXPECT_EQ(other->scalar("select count(*) from Tbl_App_HistorialSincronizacion").toInt(),
              2);  // the missing product's too
    EXPECT_EQ(pendingMarks(), 0);

    // The marks written by the first run make the same lines count as taken, so nothing changes
    // and stock stays at 7.5.
    run();
    EXPECT_EQ(messages.texts.value(1), "0 productos actualizados!");
    EXPECT_DOUBLE_EQ(product(1, "Existencia").toDouble(), 7.5);

    // Marks belong to one branch. Under another branch the same file is new again, so its 2.5
    // comes off a second time: 7.5 - 2.5 = 5.0.
    form->CmbSucursal->setCurrentIndex(1);
    run();
    EXPECT_DOUBLE_EQ(product(1, "Existencia").toDouble(), 5.0);
    EXPECT_EQ(form->Label2->text(), "Importación Terminada!");
}

// Two workstations take the same branch's lines at once: each line once.
TEST_P(DatabaseImportTest, TwoWorkstationsTakeEachBranchLineOnce) {
    constexpr int kLines = 200;
    addProduct(1, "Jabón", {{"Existencia", 1000}});
    // One transaction around the 200 inserts saves a commit for each line.
    other->transaction([&] {
        for (int id = 1; id <= kLines; ++id)
            other->insert("tbl_app_kardex",
                          {{"Id", id}, {"Codigo", 1}, {"Cantidad", 1}, {"Fecha", "2024-05-10 09:00:00"}});
    });
    const QString file = QFileInfo(other->settings().path).canonicalFilePath();
    // The time and the file name are worked out once, before the threads start, so both workers
    // pass identical values.
    const QDateTime now = ctx->clock().now();
    int changed[2] = {0, 0};
    const auto workstation = [&](int& taken) {
        // Each worker opens its own pair of connections, so the two meet in the databases, as
        // separate machines would, and not inside a shared connection object.
        db::Database local(ctx->cnn().settings());
        db::Database branch(other->settings());
        taken = syncBranchSales(local, branch, file, 1, now, false, [](const QString&, int, int) {}).changed;
    };
    std::thread first(workstation, std::ref(changed[0]));
    std::thread second(workstation, std::ref(changed[1]));
    first.join();
    second.join();
    // How the lines are split between the two depends on timing, so only the sum is fixed: 200
    // changes, stock 1000 - 200 = 800 and 200 marks. A line taken twice would raise the sum and
    // lower the stock further.
    EXPECT_EQ(changed[0] + changed[1], kLines);
    EXPECT_DOUBLE_EQ(product(1, "Existencia").toDouble(), 1000 - kLines);
    EXPECT_EQ(other->scalar("select count(*) from Tbl_App_HistorialSincronizacion").toInt(), kLines);
    EXPECT_EQ(pendingMarks(), 0);
}

TEST_P(DatabaseImportTest, CatalogueByIdWithNamesMatchedExactlyAndComponentsReplaced) {
    other->insert("tbl_app_familias", {{"Id", 4}, {"Nombre", "Abarrotes"}});
    other->insert("tbl_app_proveedores", {{"Id", 8}, {"Nombre", "Acme"}});
    addOtherProduct(5, "Caja", 4, 8);
    addOtherProduct(6, "Pieza", 4, 8);
    other->insert("tbl_app_componentes", {{"Producto", 5}, {"Componente", 6}, {"Cantidad", 2}});
    // The local Acme gets an id of its own. Product 6 must end up with this id, not the 8 it has
    // in the branch's file, because suppliers are matched by name.
    const qint64 acme = ctx->cnn().insertReturningId("tbl_app_proveedores", {{"Nombre", "Acme"}});
    // The trailing space makes this a different name from the branch's "Abarrotes", so the import
    // adds a second family instead of reusing this one.
    ctx->cnn().insert("tbl_app_familias", {{"Nombre", "Abarrotes "}});
    addProduct(5, "Caja vieja", {{"Precio1", 1}, {"Existencia", 7}});
    addProduct(9, "Sólo aquí");
    ctx->cnn().insert("tbl_app_componentes", {{"Producto", 9}, {"Componente", 5}, {"Cantidad", 1}});
    // With no box ticked, product 5 takes the branch's name and Pesado but keeps its price 1 and
    // stock 7. Product 6 is new, so it takes the price 10 and starts with no stock. The local
    // component pair 9-5 gives way to 5-6, read below as 5 * 100 + 6 = 506.
    run();
    EXPECT_EQ(messages.texts.last(), "Proceso de Actualización Terminado") << messages.details.join("\n").toStdString();
    EXPECT_EQ(product(5, "Nombre").toString(), "Caja");
    EXPECT_EQ(product(5, "Precio1").toDouble(), 1);
    EXPECT_EQ(product(5, "Existencia").toDouble(), 7);
    EXPECT_TRUE(product(5, "Pesado").toBool());
    EXPECT_EQ(product(6, "Precio1").toDouble(), 10);
    EXPECT_EQ(product(6, "Existencia").toDouble(), 0);
    EXPECT_EQ(product(6, "Proveedor").toLongLong(), acme);
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_familias").toInt(), 2);
    EXPECT_EQ(ctx->cnn().scalar("select Producto * 100 + Componente from tbl_app_componentes").toInt(), 506);
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_componentes").toInt(), 1);
    // The counter ends one past the highest id, here 9 + 1. Once product 9 is deleted further
    // down, it comes back to 6 + 1 = 7.
    EXPECT_EQ(ctx->cnn().scalar("select Productos from tbl_app_consecutivos").toInt(), 10);
    morva::test::expectNameIndexInStep(ctx->cnn(), {"caja", "pieza", "aqu"});

    form->chkprecios->setChecked(true);
    // click() emits clicked() as a user's press does, while setChecked() would not. The label is
    // then checked with isVisibleTo(), which does not need the window itself to be on screen.
    form->ChkExistencias->click();
    EXPECT_TRUE(form->Label3->isVisibleTo(form));
    form->chkborrados->setChecked(true);
    run();
    EXPECT_EQ(product(5, "Precio1").toDouble(), 10);
    EXPECT_EQ(product(5, "Existencia").toDouble(), 3);
    EXPECT_TRUE(product(9, "Nombre").isNull());
    EXPECT_EQ(ctx->cnn().scalar("select Productos from tbl_app_consecutivos").toInt(), 7);
    morva::test::expectNameIndexInStep(ctx->cnn(), {"caja", "pieza", "aqu"});
}

// The file is looked for before the user is asked anything: the failure is the one message, with
// no question ahead of it.
TEST_P(DatabaseImportTest, NoDatabaseChangesNothing) {
    addProduct(1, "Jabón");
    form->chooseDatabase = [this] { return QDir(home()).filePath("no-existe.db"); };
    run();
    EXPECT_EQ(
        messages.texts,
        QStringList{"No ha sido posible accesar la base de datos, por favor checa la configuración de red, gracias"});
}

// The branch's file refuses the marks: the lines are taken off local stock
// once, and marked when the file takes them again.
TEST_P(DatabaseImportTest, MarksTheBranchCannotTakeStayPendingAndLinesAreNeverTakenTwice) {
    // The trigger refuses inserts into the history while the sales can still be read, so the
    // failure falls exactly between taking the stock and marking the lines.
    other->exec(
        "create trigger lleno before insert on Tbl_App_HistorialSincronizacion begin select raise(abort, 'lleno'); "
        "end");
    other->insert("tbl_app_kardex", {{"Id", 1}, {"Codigo", 2}, {"Cantidad", 2}, {"Fecha", "2024-05-10 09:00:00"}});
    addProduct(2, "Cloro", {{"Existencia", 4}});
    form->RBSin->setChecked(true);
    run();
    EXPECT_EQ(messages.texts.mid(1),
              (QStringList{"1 productos actualizados!",
                           "No ha sido posible marcar las ventas aplicadas en la base de datos de la sucursal, se "
                           "marcarán en la siguiente sincronización sin volver a descontarse, gracias!",
                           "Proceso de Actualización Terminado"}));
    EXPECT_EQ(product(2, "Existencia").toDouble(), 2);
    EXPECT_EQ(pendingMarks(), 1);

    run();  // the file still refuses them: nothing more is taken
    EXPECT_EQ(messages.texts.last(), "No fue posible importar los datos, no se modificó ninguna información");
    EXPECT_EQ(product(2, "Existencia").toDouble(), 2);

    // With the trigger gone, the pending mark is written and cleared. The line counts as 0 updated
    // products because its 2 units came off in the first run, leaving 4 - 2 = 2.
    other->exec("drop trigger lleno");
    run();
    EXPECT_EQ(messages.texts.mid(1), (QStringList{"0 productos actualizados!", "Proceso de Actualización Terminado"}));
    EXPECT_EQ(product(2, "Existencia").toDouble(), 2);
    EXPECT_EQ(pendingMarks(), 0);
    EXPECT_EQ(
        other->scalar("select count(*) from Tbl_App_HistorialSincronizacion where Nota = 1 and Sucursal = 1").toInt(),
        1);
}

// Another register holds the product while the branch's lines are taken:
// nothing is taken or marked until it lets go.
TEST_P(DatabaseImportTest, AHeldProductLeavesStockAndMarksAsTheyWere) {
    addProduct(1, "Jabón", {{"Existencia", 10}});
    other->insert("tbl_app_kardex", {{"Id", 1}, {"Codigo", 1}, {"Cantidad", 2.5}, {"Fecha", "2024-05-10 09:00:00"}});
    form->RBSin->setChecked(true);
    // Shortens the wait for a lock to 50 ms, so the import gives up quickly while the row is held.
    ctx->cnn().setLockWait(std::chrono::milliseconds(50));
    morva::test::HeldRow held(ctx->cnn().settings(), "tbl_app_productos", "Id = 1");
    run();
    held.release();
    EXPECT_EQ(messages.texts.last(), "No fue posible importar los datos, no se modificó ninguna información");
    // PostgreSQL answers statements sent after a failed one in the same transaction by saying that
    // the transaction is aborted. The detail must carry the first error, the lock, and not that
    // follow-up.
    EXPECT_FALSE(messages.details.last().contains("aborted")) << messages.details.last().toStdString();
    EXPECT_EQ(product(1, "Existencia").toDouble(), 10);
    EXPECT_EQ(pendingMarks(), 0);
    EXPECT_EQ(other->scalar("select count(*) from Tbl_App_HistorialSincronizacion").toInt(), 0);

    // The failed run left no trace, so the same line is now taken in full: 10 - 2.5 = 7.5, with
    // one mark.
    run();
    EXPECT_EQ(messages.texts.value(1), "1 productos actualizados!");
    EXPECT_DOUBLE_EQ(product(1, "Existencia").toDouble(), 7.5);
    EXPECT_EQ(other->scalar("select count(*) from Tbl_App_HistorialSincronizacion").toInt(), 1);
}

MORVA_ON_BOTH_ENGINES(DatabaseImportTest);

}  // namespace
}  // namespace morva::reports::test
