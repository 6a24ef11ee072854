/*
 * Exercises the routines that the screens share: text checks, stock changes, the audit entry,
 * daily and dated snapshots, the web queue and bank postings. The text helpers are tested alone;
 * the rest runs against a real database on both engines, with a context and a logged-in
 * administrator. Two levels of stock code appear: SharedRoutines::ModExistencias, which answers
 * true or false and shows messages, and StockChange, whose row mode and options decide which rows
 * move and whose result reports it. A settable clock drives the tests that depend on the day.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <stdexcept>

#include "pos/core/CoreTexts.h"
#include "pos/core/Settings.h"
#include "pos/core/SharedRoutines.h"
#include "pos/core/StockChange.h"
#include "pos/core/testing/CoreFixture.h"
#include "schema/SqlTime.h"
#include "tests/support/Race.h"

namespace morva::core {
namespace {

TEST(IsStrANumberTest, DigitsWithAtMostOneLeadingMinus) {
    // Only digits after an optional minus pass, with at least one digit. Leading zeros are fine,
    // while a plus sign, a space or a decimal point is not.
    const std::pair<const char*, bool> cases[] = {
        {"123", true}, {"-5", true},   {"007", true}, {"-12", true}, {"", false},     {"-", false},
        {"5-", false}, {"1.5", false}, {" 1", false}, {"+5", false}, {"12-3", false}, {"--5", false},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(SharedRoutines::IsStrANumber(QString::fromUtf8(text)), number) << text;
}

TEST(StripTagsTest, RemovesTagsAndTrims) {
    EXPECT_EQ(SharedRoutines::StripTags("\t<Precio1>12.5</Precio1>\r\n"), "12.5");
    // A closing bracket without an open tag is ordinary text and stays.
    EXPECT_EQ(SharedRoutines::StripTags("<Nombre>a>b</Nombre>"), "a>b");
    // A tag runs from its opening bracket to the next closing one, so "<y</Nombre>" goes as a
    // single tag and only x is left.
    EXPECT_EQ(SharedRoutines::StripTags("<Nombre>x<y</Nombre>"), "x");
    // An opening bracket that is never closed swallows the rest of the text.
    EXPECT_EQ(SharedRoutines::StripTags("x<y"), "x");
    EXPECT_EQ(SharedRoutines::StripTags("sin etiquetas"), "sin etiquetas");
    EXPECT_EQ(SharedRoutines::StripTags("\x01<X>v</X>\x02"), "v");
    // The control character is joined on separately because a hex escape takes in every hex digit
    // after it: "\x01b" would be read as the single character 0x1b.
    const QString inner = QStringLiteral("a") + QChar(1) + QStringLiteral("b");  // kept inside
    // Escape, delete, spaces and the null character are all trimmed at the ends, while the control
    // character between a and b must survive.
    EXPECT_EQ(SharedRoutines::StripTags(QChar(0x1b) + QStringLiteral("\x7f <X>") + inner + "</X> " + QChar(0)), inner);
}

class SharedRoutinesTest : public test::CoreFixture {
protected:
    void SetUpWithDatabase() override {
        CoreFixture::SetUpWithDatabase();
        ASSERT_TRUE(startContext()) << messages.texts.join('\n').toStdString();
        ctx->session().logIn(1, QStringLiteral("Administrador"));
        routines = std::make_unique<SharedRoutines>(*ctx);
    }

    // Family and cost matter only to the stock snapshot; the other tests leave them at their
    // defaults.
    void addProduct(int id, int tipo, double existencia, int familia = 1, double costo = 0) {
        ctx->cnn().insert("tbl_app_productos", {{"Id", id},
                                                {"Nombre", QStringLiteral("Producto %1").arg(id)},
                                                {"TipoProducto", tipo},
                                                {"Existencia", existencia},
                                                {"Familia", familia},
                                                {"Costo", costo}});
    }
    void addComponent(int kit, int componente, double cantidad) {
        ctx->cnn().insert("tbl_app_componentes",
                          {{"Producto", kit}, {"Componente", componente}, {"Cantidad", cantidad}});
    }
    double stock(int id) {
        return ctx->cnn().scalar("select Existencia from tbl_app_productos where Id = :id", {{"id", id}}).toDouble();
    }
    // Null means that the warehouse has no row for the product, which several tests must tell from
    // a stock of 0.
    QVariant warehouseStock(int id, int almacen) {
        return ctx->cnn().scalar("select Existencia from tbl_app_existencias where Producto = :p and Almacen = :a",
                                 {{"p", id}, {"a", almacen}});
    }
    // Any change of this product's stock fails, as a locked or broken row would.
    void breakUpdatesOf(int id) {
        // The engines differ in trigger syntax: PostgreSQL calls a function, SQLite holds the
        // statement in the trigger. Both abort the update for this one id, and the id is part of
        // the text since definitions take no bound parameters.
        if (engine() == db::Engine::SQLite) {
            ctx->cnn().exec(QStringLiteral("create trigger falla before update on tbl_app_productos when new.Id = %1 "
                                           "begin select raise(abort, 'falla'); end")
                                .arg(id));
        } else {
            ctx->cnn().exec(
                "create function falla() returns trigger language plpgsql as "
                "$$ begin raise exception 'falla'; end $$");
            ctx->cnn().exec(QStringLiteral("create trigger falla before update on tbl_app_productos for each row "
                                           "when (new.Id = %1) execute function falla()")
                                .arg(id));
        }
    }
    // Counts distinct moments and not rows, so the number of rows that one snapshot writes does
    // not matter.
    int snapshots() { return ctx->cnn().scalar("select count(distinct Fecha) from tbl_hist_mercancias").toInt(); }

    std::unique_ptr<SharedRoutines> routines;
};

TEST_P(SharedRoutinesTest, KitChangesItsComponentsOnly) {
    addProduct(1, 1, 10);  // A
    addProduct(2, 2, 10);  // B
    addProduct(3, 3, 7);   // the kit
    addComponent(3, 1, 2);
    addComponent(3, 2, 0.5);
    // The change is multiplied by the quantity per kit: -3 x 2 takes A to 4 and -3 x 0.5 takes B
    // to 8.5.
    EXPECT_TRUE(routines->ModExistencias(3, 0, -3));
    EXPECT_DOUBLE_EQ(stock(1), 4);
    EXPECT_DOUBLE_EQ(stock(2), 8.5);
    EXPECT_DOUBLE_EQ(stock(3), 7);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(SharedRoutinesTest, WarehouseServiceAndPlainProducts) {
    addProduct(1, 1, 10);
    addProduct(5, 5, 3);
    // The first change in a warehouse creates the row, here at -4, and later ones add to it,
    // giving -2.5.
    EXPECT_TRUE(routines->ModExistencias(1, 2, -4));
    EXPECT_DOUBLE_EQ(warehouseStock(1, 2).toDouble(), -4);
    EXPECT_TRUE(routines->ModExistencias(1, 2, 1.5));
    EXPECT_DOUBLE_EQ(warehouseStock(1, 2).toDouble(), -2.5);
    EXPECT_DOUBLE_EQ(stock(1), 10);  // the warehouse row, not the product

    EXPECT_TRUE(routines->ModExistencias(1, 0, -0.25));
    EXPECT_DOUBLE_EQ(stock(1), 9.75);
    // A type 5 product has no stock to move, in general or in a warehouse, and this still counts
    // as success.
    EXPECT_TRUE(routines->ModExistencias(5, 0, -2));
    EXPECT_TRUE(routines->ModExistencias(5, 2, -2));
    EXPECT_DOUBLE_EQ(stock(5), 3);
    EXPECT_TRUE(warehouseStock(5, 2).isNull());
    EXPECT_TRUE(routines->ModExistencias(99, 0, -1));  // no such product: nothing changes
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(SharedRoutinesTest, FailedComponentLeavesTheKitUntouched) {
    addProduct(1, 1, 10);  // A, changed first (its component row is the newer)
    addProduct(2, 1, 10);  // B
    addProduct(3, 3, 0);
    addComponent(3, 2, 0.5);
    addComponent(3, 1, 2);
    breakUpdatesOf(2);
    // Component 1 has already moved when component 2 fails, so its 10 shows that the whole kit was
    // rolled back.
    EXPECT_FALSE(routines->ModExistencias(3, 0, -3));
    EXPECT_DOUBLE_EQ(stock(1), 10);
    EXPECT_DOUBLE_EQ(stock(2), 10);
    EXPECT_EQ(messages.texts, QStringList{texts::kErrorPostCompuestos});

    messages.texts.clear();
    // Changing the product directly reports the product message instead of the kit one.
    EXPECT_FALSE(routines->ModExistencias(2, 0, -1));
    EXPECT_EQ(messages.texts, QStringList{texts::kErrorPostProductos});
}

TEST_P(SharedRoutinesTest, InsideTheCallersTransactionAFailureIsThrown) {
    addProduct(1, 1, 10);
    addProduct(2, 1, 10);
    breakUpdatesOf(2);
    // With a transaction already open, a failure must reach the caller as an exception. Returning
    // false would let the change of product 1 be committed alone.
    EXPECT_THROW(ctx->cnn().transaction([&] {
        routines->ModExistencias(1, 0, -1);
        routines->ModExistencias(2, 0, -1);
    }),
                 db::DbError);
    EXPECT_DOUBLE_EQ(stock(1), 10);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(SharedRoutinesTest, StockChangeRulesOfTheSaleAndOfEveryOtherScreen) {
    addProduct(1, 1, 10);
    addProduct(2, 1, 10);
    ctx->cnn().exec("update tbl_app_productos set Inactivo = :inactivo where Id = 2", {{"inactivo", true}});
    addProduct(3, 3, 0);
    addComponent(3, 1, 2);
    StockChange others(ctx->cnn(), StockRows::AsSold, {});
    // Both objects treat products as sold; only these options set a sale apart: it skips inactive
    // products, takes kit components from the chosen warehouse and rounds to four decimals.
    StockChange sale(ctx->cnn(), StockRows::AsSold, {.activeOnly = true, .kitFromWarehouse = true, .round4 = true});

    // The generic product, a top-up and an unknown code: nothing, not even in a warehouse.
    for (qint64 code : {0, -1, 99}) {
        others.ModExistencias(code, 2, -1);
        sale.ModExistencias(code, 2, -1);
    }
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_existencias").toInt(), 0);

    // An inactive product keeps its general stock in a sale only.
    EXPECT_DOUBLE_EQ(others.ModExistencias(2, 0, -1).generalStock.value_or(0), 9);
    EXPECT_FALSE(sale.ModExistencias(2, 0, -1).generalStock);
    EXPECT_DOUBLE_EQ(stock(2), 9);

    // A kit in a warehouse: its components' general stock, or in a sale their warehouse rows.
    others.ModExistencias(3, 2, -1);
    EXPECT_DOUBLE_EQ(stock(1), 8);
    EXPECT_TRUE(warehouseStock(1, 2).isNull());
    // In the sale the same kit takes its 2 units from warehouse 2, where a new row starts at -2,
    // and the general stock stays at 8.
    const StockChangeResult kit = sale.ModExistencias(3, 2, -1);
    EXPECT_TRUE(kit.kit);
    EXPECT_EQ(kit.shown, 1);
    EXPECT_DOUBLE_EQ(warehouseStock(1, 2).toDouble(), -2);
    EXPECT_DOUBLE_EQ(stock(1), 8);

    // A sale stores its figures to four decimals.
    EXPECT_DOUBLE_EQ(sale.ModExistencias(1, 0, -0.123456).generalStock.value_or(0), 7.8765);
    EXPECT_DOUBLE_EQ(stock(1), 7.8765);
}

// The stock screens move the product's own row: a kit's and a service's too.
TEST_P(SharedRoutinesTest, TheOwnRowMovesWhateverTheKind) {
    addProduct(1, 1, 10);
    addProduct(3, 3, 7);  // a kit of 2 x product 1
    addComponent(3, 1, 2);
    addProduct(5, 5, 5);  // a service
    // OwnRow and AsSold differ only in how they treat kits and services, so both are run here on
    // the same products.
    StockChange own(ctx->cnn(), StockRows::OwnRow, {});
    StockChange asSold(ctx->cnn(), StockRows::AsSold, {});

    // The kit's own row goes from 7 to 4, and its components do not move in this mode.
    EXPECT_DOUBLE_EQ(own.ModExistencias(3, 0, -3).generalStock.value_or(0), 4);
    own.ModExistencias(3, 2, 1.5);
    EXPECT_DOUBLE_EQ(warehouseStock(3, 2).toDouble(), 1.5);
    // moved tells whether any stock changed. It is true here for a service, and false below for an
    // unknown product.
    EXPECT_TRUE(own.ModExistencias(5, 0, -5).moved);
    EXPECT_DOUBLE_EQ(stock(5), 0);
    EXPECT_DOUBLE_EQ(stock(1), 10);  // the kit's components untouched
    EXPECT_FALSE(own.ModExistencias(99, 0, 1).moved);

    // What moved, as sold: the components, and nothing for a service.
    const StockChangeResult kit = asSold.ModExistencias(3, 0, -1);
    EXPECT_TRUE(kit.moved && kit.kit);
    EXPECT_DOUBLE_EQ(stock(1), 8);
    EXPECT_DOUBLE_EQ(stock(3), 4);
    EXPECT_FALSE(asSold.ModExistencias(5, 0, -1).moved);
    EXPECT_DOUBLE_EQ(stock(5), 0);
}

TEST_P(SharedRoutinesTest, OneStockSnapshotPerDay) {
    // Stock 4 at a cost of 2.5 in family 7 makes the snapshot's total of 10.
    addProduct(1, 1, 4, 7, 2.5);
    clock.set(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    routines->SaveMercancias();
    // A second call on the same day must add nothing.
    routines->SaveMercancias();
    EXPECT_EQ(snapshots(), 1);
    EXPECT_DOUBLE_EQ(ctx->cnn().scalar("select Total from tbl_hist_mercancias where Familia = 7").toDouble(), 10);
    // Only 14 hours have passed, but the date is new: the calendar day decides, not a span of 24
    // hours.
    clock.set(QDateTime(QDate(2024, 5, 2), QTime(0, 1)));
    routines->SaveMercancias();
    EXPECT_EQ(snapshots(), 2);
    // FechaActual now holds the moment of the new day's snapshot, in full and not just the date.
    EXPECT_EQ(db::dateTimeOf(ctx->cnn().scalar("select FechaActual from tbl_app_consecutivos")),
              QDateTime(QDate(2024, 5, 2), QTime(0, 1)));
}

// Two workstations open the first screen of the day at once: one snapshot.
TEST_P(SharedRoutinesTest, TwoWorkstationsTakeTheDaysSnapshotOnce) {
    addProduct(1, 1, 4, 7, 2.5);
    clock.set(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    morva::test::Race race(ctx->cnn().settings(), QStringLiteral("tbl_hist_mercancias"), QStringLiteral("INSERT"));
    // Each run gets its own connection, context and message recorder, as separate machines would
    // have, so that only the database can keep the two apart.
    const auto open = [this](std::unique_ptr<db::Database> connection) {
        RecordedMessages shown;
        // The object returned by workstation() is a temporary that lives until the end of this
        // statement, long enough for the routines that use it.
        SharedRoutines(*workstation(std::move(connection), shown)).SaveMercancias();
    };
    race.run(open, open);
    // One product in one family makes one row per snapshot, so a second row would mean a second
    // snapshot.
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_hist_mercancias").toInt(), 1);
}

TEST_P(SharedRoutinesTest, AuditRowAndPayablesSnapshot) {
    clock.set(QDateTime(QDate(2024, 5, 1), QTime(9, 5, 42)));
    routines->RastreoDeMovimiento("x");
    QSqlQuery audit = ctx->cnn().exec("select Usuario, Fecha, Movimiento from tbl_app_RastreoDeMovimientos");
    ASSERT_TRUE(audit.next());
    EXPECT_EQ(audit.value(0).toString(), "Administrador");
    // The clock stood at 09:05:42; the audit entry drops the seconds.
    EXPECT_EQ(db::dateTimeOf(audit.value(1)).toString("yyyy-MM-dd HH:mm:ss"), "2024-05-01 09:05:00");
    EXPECT_EQ(audit.value(2).toString(), "x");

    ctx->cnn().insert("tblctrl_cuentasxpagar", {{"Saldo", 100.125}});
    ctx->cnn().insert("tblctrl_cuentasxpagar", {{"Saldo", 50}});
    ctx->cnn().insert("tbl_app_credito", {{"saldo", 20.5}});
    // Adds up the balances on each side: 100.125 + 50 = 150.125 payable, with the third decimal
    // kept, and 20.5 receivable.
    routines->SaveCuentasXPagarXCobrar();
    QSqlQuery hist = ctx->cnn().exec("select SaldoXPagar, SaldoXCobrar from Tbl_Hist_CuentasXPagarXCobrar");
    ASSERT_TRUE(hist.next());
    EXPECT_DOUBLE_EQ(hist.value(0).toDouble(), 150.125);
    EXPECT_DOUBLE_EQ(hist.value(1).toDouble(), 20.5);
}

TEST_P(SharedRoutinesTest, QueueRowAndBankPostingGoWithTheCallersTransaction) {
    db::Database& db = ctx->cnn();
    const qint64 cuenta = db.insertReturningId("tbl_app_cuentasbancos",
                                               {{"Cuenta", "01"}, {"Banco", "A"}, {"saldo", 100}});
    db.insert("tbl_app_cuentasbancos", {{"Cuenta", "02"}, {"Banco", "B"}, {"saldo", 7}});
    Settings conf;
    // The queue is written only while this setting is "1"; the last step turns it off.
    conf.ConfNubeVentas = QStringLiteral("1");
    const QString fecha = QStringLiteral("2024-05-17 10:30:00");
    // Neither routine opens the transaction here. Both write through the connection they are
    // given, so their rows stand or fall with the caller's work.
    auto post = [&] {
        SharedRoutines::queueWebAction(db, conf, 55, QStringLiteral("C"));
        SharedRoutines::postBankMovement(db, static_cast<int>(cuenta), 1, -40, QStringLiteral("Retiro"), fecha);
    };
    // The exception comes after both routines have written, so an empty history afterwards shows
    // that the rollback reached their rows.
    EXPECT_THROW(db.transaction([&] {
        post();
        throw std::runtime_error("después");
    }),
                 std::runtime_error);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tbl_hist_bancos").toInt(), 0);
    db.transaction(post);
    QSqlQuery queued = db.exec("SELECT Id, Tabla, Accion, Status FROM Tbl_Web_Acciones");
    ASSERT_TRUE(queued.next());
    EXPECT_EQ(QStringList({queued.value(0).toString(), queued.value(1).toString(), queued.value(2).toString(),
                           queued.value(3).toString()}),
              QStringList({"55", "Tbl_App_Saldos", "C", "N"}));
    // The movement of -40 is added to the balance: 100 - 40 = 60.
    EXPECT_DOUBLE_EQ(db.scalar("SELECT saldo FROM tbl_app_cuentasbancos WHERE Id = :id", {{"id", cuenta}}).toDouble(),
                     60);
    // The posting records the balance of every account and not just the one that moved: 60 + 7 =
    // 67.
    EXPECT_DOUBLE_EQ(db.scalar("SELECT SUM(Saldo) FROM tbl_hist_bancos").toDouble(), 67);  // every account
    EXPECT_EQ(db.scalar("SELECT Tipo FROM tbl_app_bancos").toInt(), 1);
    conf.ConfNubeVentas = QStringLiteral("0");
    SharedRoutines::queueWebAction(db, conf, 56, QStringLiteral("N"));
    // One row in total covers three cases: the attempt rolled back left none, the committed one
    // left one, and the call with the setting at "0" added none.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Tbl_Web_Acciones").toInt(), 1);
}

TEST_P(SharedRoutinesTest, BalanceAtADateIsTheLatestSnapshotNotAfterIt) {
    db::Database& db = ctx->cnn();
    // Cast to int because balancesAt returns its balances keyed by int.
    const int a = int(db.insertReturningId("tbl_app_pasivos", {{"Nombre", "Banco"}, {"saldo", 100}}));
    SharedRoutines::SnapshotPasivos(db, "2024-05-01 10:00:00");
    db.exec("UPDATE tbl_app_pasivos SET saldo = 80");
    SharedRoutines::SnapshotPasivos(db, "2024-05-01 10:00:00");  // same second: the later row counts
    const int b = int(db.insertReturningId("tbl_app_pasivos", {{"Nombre", "Renta"}, {"saldo", 5}}));
    // Adds two rows, one for each liability, to the two single rows from before: four in all. The
    // first liability is recorded again although its 80 has not changed.
    SharedRoutines::SnapshotPasivos(db, "2024-05-03 09:00:00");  // one row per liability, changed or not
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tbl_hist_pasivos").toInt(), 4);

    // The newest snapshot up to this date is that of 1 May. It has two rows with the same time,
    // 100 and then 80, and the later one wins.
    const QHash<int, double> first = SharedRoutines::balancesAt(db, BalanceHistory::Pasivos, "2024-05-02 23:59:59");
    EXPECT_EQ(first, (QHash<int, double>{{a, 80}}));  // b did not exist yet
    // The limit is inclusive: a snapshot taken at exactly the requested second counts.
    const QHash<int, double> later = SharedRoutines::balancesAt(db, BalanceHistory::Pasivos, "2024-05-03 09:00:00");
    EXPECT_EQ(later, (QHash<int, double>{{a, 80}, {b, 5}}));
    // No bank snapshot has been taken, so the result is an empty table and not an entry of 0.
    EXPECT_TRUE(SharedRoutines::balancesAt(db, BalanceHistory::Bancos, "2030-01-01 00:00:00").isEmpty());
}

MORVA_ON_BOTH_ENGINES(SharedRoutinesTest);

}  // namespace
}  // namespace morva::core
