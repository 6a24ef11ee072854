/*
 * Saves products through ProductSave and checks the returned id, the messages shown and the rows
 * left in the database. A test starts from a filled entry, changes the boxes or settings it is
 * about, saves, and reads the outcome back with SQL. The counter is set before a test runs, so it
 * tells whether a save used up a code: a stored product with an automatic id moves it on, while a
 * refused, failed, manual or modifying save leaves it alone. The last test has two stations save
 * the same entry through separate connections.
 */
#include <gtest/gtest.h>

#include "pos/goods/GoodsTexts.h"
#include "pos/goods/ProductSave.h"
#include "pos/goods/tests/GoodsFixture.h"
#include "pos/goods/tests/ProductEntries.h"
#include "schema/Database.h"
#include "tests/support/Race.h"

namespace morva::goods::test {
namespace {

class ProductSaveTest : public GoodsTest {
protected:
    void SetUpWithDatabase() override {
        GoodsTest::SetUpWithDatabase();
        // The counter holds the next code to hand out, not the last one used: the first automatic
        // save gets 1500 and leaves 1501.
        ctx->cnn().exec("update tbl_app_consecutivos set Productos = 1500");
    }

    static ProductEntry filled() { return newProductEntry(QStringLiteral("Jabón de barra")); }
    std::optional<qint64> save(const ProductEntry& e) { return ProductSave(*ctx).save(e); }
    qint64 counter() { return count("select Productos from tbl_app_consecutivos"); }
};

TEST_P(ProductSaveTest, NewProductTakesTheCounterAndWritesNoHistory) {
    ctx->conf().ConfNubeProductos = "1";
    ASSERT_EQ(save(filled()), 1500);
    EXPECT_EQ(counter(), 1501);
    EXPECT_EQ(count("select count(*) from Tbl_Hist_PreciosyCostos"), 0);
    EXPECT_EQ(scalar("select Nombre from tbl_app_productos where Id = 1500").toString(), "Jabón de barra");
    EXPECT_EQ(scalar("select Existencia from tbl_app_productos where Id = 1500").toDouble(), 4);
    EXPECT_TRUE(scalar("select Precio2 from tbl_app_productos where Id = 1500").isNull());
    EXPECT_EQ(scalar("select ComisionCant from tbl_app_productos where Id = 1500").toDouble(), 0);
    EXPECT_EQ(count("select count(*) from Tbl_Web_Acciones where Id = 1500 and Tabla = 'Tbl_App_Productos' "
                    "and Accion = 'N' and Status = 'N'"),
              1);
}

TEST_P(ProductSaveTest, ModifyingOnePriceWritesOneHistoryRowAndUnseals) {
    addProduct(77, "Cloro", {{"Precio1", 20}, {"Precio3", 18}, {"Costo", 15}, {"Sellado", true}, {"Existencia", 9}});
    ctx->conf().ConfNubeProductos = "1";
    ProductEntry e = filled();
    e.mode = EditMode::Modify;
    e.currentId = 77;
    // Without this box the save has no stock to write, so the 9 stored above has to survive.
    e.boxes.remove("Existencia");
    // The figures before editing: 20, 18 and 15 repeat the stored price 1, price 3 and cost. They
    // must match the row, because a figure that differs from its box yields a history row; here
    // that is just 18 against 19.5.
    e.before = {20, 0, 18, 0, 0, 15};
    e.boxes["Precio3"] = "19.5";
    ASSERT_EQ(save(e), 77);
    EXPECT_EQ(counter(), 1500);
    EXPECT_EQ(count("select count(*) from Tbl_Hist_PreciosyCostos"), 1);
    EXPECT_EQ(count("select count(*) from Tbl_Hist_PreciosyCostos where Producto = 77 and Tipo = 'Precio 3' and "
                    "Modulo = :m and Usuario = 2 and Valor = 19.5",
                    {{"m", "Catálogo de Productos"}}),
              1);
    EXPECT_FALSE(scalar("select Sellado from tbl_app_productos where Id = 77").toBool());
    EXPECT_EQ(scalar("select Existencia from tbl_app_productos where Id = 77").toDouble(), 9);
    EXPECT_EQ(count("select count(*) from Tbl_Web_Acciones where Id = 77"), 1);
}

TEST_P(ProductSaveTest, FailedStoreWritesNothingAndKeepsTheCounter) {
    addProduct(1500, "Ocupa el código", {});  // the counter's code is taken: the insert fails
    ctx->conf().ConfPermRep = 1;
    ctx->conf().ConfNubeProductos = "1";
    // The counter step and the web action depend on the insert: when it fails, neither may remain.
    EXPECT_FALSE(save(filled()).has_value());
    EXPECT_EQ(messages.texts.last(), texts::kErrorAlta);
    EXPECT_EQ(counter(), 1500);
    EXPECT_EQ(count("select count(*) from Tbl_Web_Acciones"), 0);
    EXPECT_EQ(count("select count(*) from Tbl_Hist_PreciosyCostos"), 0);
}

TEST_P(ProductSaveTest, RepeatedCodesAreRefusedBeforeAnythingIsWritten) {
    addProduct(123, "Producto 123", {{"CodigoDeBarras", "7501000000017"}, {"CodigoProveedor", "PROV-9"}});
    addProduct(124, "Piña", {{"CodigoDeBarras", "PIÑA-9"}});
    ctx->conf().ConfPermRep = 0;
    struct Case {
        const char* barcode;
        const char* supplierCode;
        const QString* refusal;  // null: saved
    };
    // Product 123 can be hit by its id, its barcode or its supplier code. The text 123 collides as
    // a barcode although no stored barcode reads so, because it is an id. The text 0123 goes both
    // ways: as a supplier code it equals id 123, as a barcode it is free.
    const Case cases[] = {
        {"123", "", &texts::kCodigoBarrasRepetido},
        {"7501000000017", "", &texts::kCodigoBarrasRepetido},
        {"", "prov-9", &texts::kCodigoProveedorRepetido},  // case-insensitive equality
        {"piña-9", "", &texts::kCodigoBarrasRepetido},     // accented capitals too, as look-ups find them
        {"", "0123", &texts::kCodigoProveedorRepetido},    // a supplier code is compared with ids, zero or not
        {"%", "", nullptr},                                // a code is no pattern
        {"0123", "", nullptr},                             // a leading zero is never an id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.barcode) + "/" + c.supplierCode);
        messages.texts.clear();
        ProductEntry e = filled();
        e.boxes["CodigoDeBarras"] = c.barcode;
        e.boxes["CodigoProveedor"] = c.supplierCode;
        // Read afresh because the saved cases move the counter: "%" takes 1500, so "0123" starts
        // from 1501.
        const qint64 before = counter();
        const std::optional<qint64> id = save(e);
        if (c.refusal) {
            EXPECT_FALSE(id.has_value());
            EXPECT_EQ(messages.texts, QStringList{*c.refusal});
            EXPECT_EQ(counter(), before);
        } else {
            EXPECT_TRUE(id.has_value()) << messages.texts.join('|').toStdString();
        }
    }
}

// Barcode 123 equals both the product's own barcode and its own id, so the duplicate search has to
// leave out the edited row in both comparisons; otherwise this unchanged product could not be
// saved again.
TEST_P(ProductSaveTest, OwnCodesAreNoDuplicatesOnModify) {
    addProduct(123, "Producto 123", {{"CodigoDeBarras", "123"}, {"CodigoProveedor", "P123"}});
    ProductEntry e = filled();
    e.mode = EditMode::Modify;
    e.currentId = 123;
    e.boxes["CodigoDeBarras"] = "123";
    e.boxes["CodigoProveedor"] = "P123";
    EXPECT_EQ(save(e), 123) << messages.texts.join('|').toStdString();
}

// A save stops at the first check that fails: id 0 is reported although the cost is empty too,
// then the empty cost, then the cost that is no number, and last the taken id. The messages pile
// up uncleared, so the list below proves the order.
TEST_P(ProductSaveTest, MissingDataAndManualIdsAreCheckedInOrder) {
    ctx->conf().ConfIdManual = 1;
    ProductEntry e = filled();
    e.boxes["Id"] = "0";
    e.boxes["Costo"] = "";
    EXPECT_FALSE(save(e).has_value());
    e.boxes["Id"] = "900";
    EXPECT_FALSE(save(e).has_value());
    e.boxes["Costo"] = "1x";
    EXPECT_FALSE(save(e).has_value());
    // Added only now, so that the earlier refusals with id 900 cannot come from a duplicate.
    addProduct(900, "Ya existe");
    e.boxes["Costo"] = "15";
    EXPECT_FALSE(save(e).has_value());
    EXPECT_EQ(messages.texts, (QStringList{texts::kCapturaId, texts::kFaltanDatos, texts::kNoEsNumero.arg("Costo"),
                                           texts::kIdRepetido}));
    e.boxes["Id"] = "901";
    EXPECT_EQ(save(e), 901);
    EXPECT_EQ(counter(), 1500);
}

// A price, cost or stock with more whole digits than a column holds is refused like a box that is no number.
TEST_P(ProductSaveTest, FiguresPastTheLimitAreRefusedAndNothingIsStored) {
    // The limit is 15 whole digits: 1000000000000000 has 16 and is refused, 999999999999999 has 15
    // and is stored. An exponent counts by its value, so 1e20 is too long as well.
    for (const auto& [column, typed] :
         {std::pair{"Precio1", "1000000000000000"}, std::pair{"Costo", "1e20"},
          std::pair{"Precio3", "99999999999999999999"}, std::pair{"Existencia", "1234567890123456"}}) {
        SCOPED_TRACE(column);
        ProductEntry e = filled();
        e.boxes[column] = typed;
        messages.texts.clear();
        EXPECT_FALSE(save(e).has_value());
        EXPECT_EQ(messages.texts, QStringList{texts::kNoEsNumero.arg(column)});
    }
    EXPECT_EQ(counter(), 1500);
    ProductEntry e = filled();
    e.boxes["Precio1"] = "999999999999999";
    EXPECT_TRUE(save(e).has_value()) << messages.texts.join('|').toStdString();
}

// Two stations add products with one barcode at once: the second is refused.
TEST_P(ProductSaveTest, OneBarcodeSavedAtTwoStationsIsStoredOnce) {
    ProductEntry e = filled();
    e.boxes["CodigoDeBarras"] = "7501234";
    std::optional<qint64> saved[2];
    QStringList shown[2];
    // n is copied because the returned lambda outlives this call, while e and the two arrays
    // belong to the test body. Each station writes just its own slot n, so the two share no
    // result.
    const auto saveAt = [&](int n) {
        return [&, n](std::unique_ptr<db::Database> connection) {
            core::RecordedMessages told;
            saved[n] = ProductSave(*workstation(std::move(connection), told)).save(e);
            shown[n] = told.texts;
        };
    };
    morva::test::Race(ctx->cnn().settings(), QStringLiteral("tbl_app_productos"), QStringLiteral("INSERT"))
        .run(saveAt(0), saveAt(1));
    EXPECT_EQ(saved[0], 1500);
    EXPECT_FALSE(saved[1]);
    EXPECT_EQ(shown[1], QStringList{texts::kCodigoBarrasRepetido});
    EXPECT_EQ(count("select count(*) from tbl_app_productos where CodigoDeBarras = '7501234'"), 1);
}

MORVA_ON_BOTH_ENGINES(ProductSaveTest);

}  // namespace
}  // namespace morva::goods::test
