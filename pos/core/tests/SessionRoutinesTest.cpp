/*
 * Exercises the stock changes and the audit entry of SessionRoutines against a real database on
 * both engines. The fixture starts a context, logs in the administrator and builds the routines on
 * it; small helpers insert products and kit components and read stock back. The tests pin down
 * where a change lands (product row, warehouse row or kit components) and how failures come out:
 * false with a message on its own, an exception inside the caller's transaction.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "pos/core/CoreTexts.h"
#include "pos/core/SessionRoutines.h"
#include "pos/core/testing/CoreFixture.h"
#include "pos/domain/StockChange.h"
#include "schema/SqlTime.h"

namespace morva::core {
namespace {

class SessionRoutinesTest : public test::CoreFixture {
protected:
    void SetUpWithDatabase() override {
        CoreFixture::SetUpWithDatabase();
        ASSERT_TRUE(startContext()) << messages.texts.join('\n').toStdString();
        // The audit test expects this name in its row.
        ctx->session().logIn(1, QStringLiteral("Administrador"));
        // Built last because the routines work on the context that startContext() has just made.
        routines = std::make_unique<SessionRoutines>(*ctx);
    }

    void addProduct(int id, int tipo, double existencia) {
        ctx->cnn().insert("tbl_app_productos", {{"Id", id},
                                                {"Nombre", QStringLiteral("Producto %1").arg(id)},
                                                {"TipoProducto", tipo},
                                                {"Existencia", existencia},
                                                {"Familia", 1}});
    }
    void addComponent(int kit, int componente, double cantidad) {
        ctx->cnn().insert("tbl_app_componentes",
                          {{"Producto", kit}, {"Componente", componente}, {"Cantidad", cantidad}});
    }
    // General stock, kept in the product's own row. A missing product would read as 0 here.
    double stock(int id) {
        return ctx->cnn().scalar("select Existencia from tbl_app_productos where Id = :id", {{"id", id}}).toDouble();
    }
    // Returns the raw value so that a missing warehouse row, which is null, can be told from a
    // stock of 0.
    QVariant warehouseStock(int id, int almacen) {
        return ctx->cnn().scalar("select Existencia from tbl_app_existencias where Producto = :p and Almacen = :a",
                                 {{"p", id}, {"a", almacen}});
    }
    // Any change of this product's stock fails, as a locked or broken row would.
    void breakUpdatesOf(int id) {
        // SQLite takes the failing statement inside the trigger, while PostgreSQL needs a separate
        // trigger function. The id is written into the text because a trigger definition cannot
        // take bound parameters.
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

    std::unique_ptr<SessionRoutines> routines;
};

TEST_P(SessionRoutinesTest, KitChangesItsComponentsOnly) {
    addProduct(1, 1, 10);  // A
    addProduct(2, 2, 10);  // B
    addProduct(3, 3, 7);   // the kit
    addComponent(3, 1, 2);
    addComponent(3, 2, 0.5);
    // Three kits out take 3 x 2 = 6 of A, from 10 to 4, and 3 x 0.5 = 1.5 of B, from 10 to 8.5.
    // The kit's own 7 stays.
    EXPECT_TRUE(routines->ModExistencias(3, 0, -3));
    EXPECT_DOUBLE_EQ(stock(1), 4);
    EXPECT_DOUBLE_EQ(stock(2), 8.5);
    EXPECT_DOUBLE_EQ(stock(3), 7);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(SessionRoutinesTest, WarehouseServiceAndPlainProducts) {
    addProduct(1, 1, 10);
    addProduct(5, 5, 3);
    // Product 1 has no row for warehouse 2 yet, so the change creates one at -4; stock may go
    // below zero. The next change adds to that row: -4 + 1.5 = -2.5.
    EXPECT_TRUE(routines->ModExistencias(1, 2, -4));
    EXPECT_DOUBLE_EQ(warehouseStock(1, 2).toDouble(), -4);
    EXPECT_TRUE(routines->ModExistencias(1, 2, 1.5));
    EXPECT_DOUBLE_EQ(warehouseStock(1, 2).toDouble(), -2.5);
    EXPECT_DOUBLE_EQ(stock(1), 10);  // the warehouse row, not the product

    EXPECT_TRUE(routines->ModExistencias(1, 0, -0.25));
    EXPECT_DOUBLE_EQ(stock(1), 9.75);
    // Type 5 carries no stock. The call succeeds, yet neither the product row changes nor a
    // warehouse row appears.
    EXPECT_TRUE(routines->ModExistencias(5, 0, -2));
    EXPECT_TRUE(routines->ModExistencias(5, 2, -2));
    EXPECT_DOUBLE_EQ(stock(5), 3);
    EXPECT_TRUE(warehouseStock(5, 2).isNull());
    EXPECT_TRUE(routines->ModExistencias(99, 0, -1));  // no such product: nothing changes
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(SessionRoutinesTest, FailedComponentLeavesTheKitUntouched) {
    addProduct(1, 1, 10);  // A, changed first (its component row is the newer)
    addProduct(2, 1, 10);  // B
    addProduct(3, 3, 0);
    addComponent(3, 2, 0.5);
    addComponent(3, 1, 2);
    breakUpdatesOf(2);
    // A's change goes through before B's fails, so finding A at 10 again shows that the kit is
    // changed in one transaction.
    EXPECT_FALSE(routines->ModExistencias(3, 0, -3));
    EXPECT_DOUBLE_EQ(stock(1), 10);
    EXPECT_DOUBLE_EQ(stock(2), 10);
    EXPECT_EQ(messages.texts, QStringList{texts::kErrorPostCompuestos});

    messages.texts.clear();
    // The same broken row gives a different message when the product is changed directly and not
    // through a kit.
    EXPECT_FALSE(routines->ModExistencias(2, 0, -1));
    EXPECT_EQ(messages.texts, QStringList{texts::kErrorPostProductos});
}

// A stock past the limit of stored figures is refused with its own message, not as a database fault.
TEST_P(SessionRoutinesTest, AStockPastTheLimitIsRefusedWithItsMessage) {
    // 900000000000000 + 1e14 makes 1e15, which is already refused. The second pair tries the
    // negative side in a warehouse without a row, and the refusal must not leave one behind.
    addProduct(1, 1, 900000000000000.0);
    for (const auto& [almacen, cantidad] : {std::pair{0, 1e14}, std::pair{2, -1e20}}) {
        messages.texts.clear();
        EXPECT_FALSE(routines->ModExistencias(1, almacen, cantidad));
        EXPECT_EQ(messages.texts, QStringList{domain::StockOutOfRange(1).message()});
    }
    EXPECT_DOUBLE_EQ(stock(1), 900000000000000.0);
    EXPECT_TRUE(warehouseStock(1, 2).isNull());
    // Within a transaction of the caller the refusal is thrown instead of shown, so that the
    // caller's work is undone too.
    EXPECT_THROW(ctx->cnn().transaction([&] { routines->ModExistencias(1, 0, 1e14); }), domain::StockOutOfRange);
}

TEST_P(SessionRoutinesTest, InsideTheCallersTransactionAFailureIsThrown) {
    addProduct(1, 1, 10);
    addProduct(2, 1, 10);
    breakUpdatesOf(2);
    // The first change succeeds and the second throws. The exception has to leave the lambda for
    // the transaction to roll back, which returns product 1 to 10; showing a message is then up to
    // the caller.
    EXPECT_THROW(ctx->cnn().transaction([&] {
        routines->ModExistencias(1, 0, -1);
        routines->ModExistencias(2, 0, -1);
    }),
                 db::DbError);
    EXPECT_DOUBLE_EQ(stock(1), 10);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(SessionRoutinesTest, AuditRow) {
    // The 42 seconds are there to show that the audit row keeps the time only to the minute:
    // 09:05:42 is stored as 09:05:00.
    clock.set(QDateTime(QDate(2024, 5, 1), QTime(9, 5, 42)));
    routines->RastreoDeMovimiento("x");
    QSqlQuery audit = ctx->cnn().exec("select Usuario, Fecha, Movimiento from tbl_app_RastreoDeMovimientos");
    ASSERT_TRUE(audit.next());
    EXPECT_EQ(audit.value(0).toString(), "Administrador");
    EXPECT_EQ(db::dateTimeOf(audit.value(1)).toString("yyyy-MM-dd HH:mm:ss"), "2024-05-01 09:05:00");
    EXPECT_EQ(audit.value(2).toString(), "x");
}

MORVA_ON_BOTH_ENGINES(SessionRoutinesTest);

}  // namespace
}  // namespace morva::core
