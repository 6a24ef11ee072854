/*
 * Checks how the action table orders and finds entries, how price levels and warehouses turn into
 * module numbers, and how permissions are read from the database. The first two parts are plain
 * calls without a database. The last runs on both engines with user 2 logged in, so that its
 * rights depend on rows of Tbl_App_Permisos and not on being the administrator, user 1.
 */
#include <gtest/gtest.h>

#include "pos/core/ActionTable.h"
#include "pos/core/Permissions.h"
#include "pos/core/testing/CoreFixture.h"

namespace morva::core {
namespace {

// Modules register in their own order; the table keeps the order of the
// places, registration order among equals.
TEST(ActionTableTest, KeepsTheOrderWhateverTheRegistrationOrder) {
    ActionTable table;
    const auto button = [](int order, const char* name, const char* screen) {
        return ribbonButton(ribbon_page::kVentas, "Caja", order, name, name, screen, {});
    };
    table.add(button(130, "AcC", "TFrmC"));
    table.add(button(110, "AcA", "TFrmA"));
    table.add(button(130, "AcD", "TFrmC"));
    table.add(button(120, "AcB", "TFrmB"));
    QStringList names;
    for (const ActionDef& def : table.all()) names << def.name;
    EXPECT_EQ(names, (QStringList{"AcA", "AcB", "AcC", "AcD"}));
    ASSERT_TRUE(table.find("AcB"));
    EXPECT_EQ(table.find("AcB")->screen, "TFrmB");
    EXPECT_FALSE(table.find("AcE"));
    // AcC and AcD both open TFrmC; the caption is that of AcC, the earlier in the table. A screen
    // without an action gives back its own name.
    EXPECT_EQ(table.captionOf("TFrmC"), "AcC");
    EXPECT_EQ(table.captionOf("TFrmE"), "TFrmE");
}

TEST(PermissionsTest, PriceLevelAndWarehouseModules) {
    // Within a level, positions 1 to 20 run on and position 0 follows them: level 1 gives 202, 221
    // and then 222. Level 2 starts at 224, so 223 belongs to neither. Levels 0 and 6 and position
    // 21 give 0.
    const std::tuple<int, int, int> levels[] = {
        {1, 1, 202}, {1, 20, 221}, {1, 0, 222}, {2, 1, 224}, {2, 0, 244}, {3, 3, 247}, {3, 0, 265},
        {4, 1, 266}, {4, 0, 286},  {5, 1, 287}, {5, 0, 307}, {6, 1, 0},   {1, 21, 0},  {0, 0, 0},
    };
    for (const auto& [precio, position, module] : levels)
        EXPECT_EQ(Permissions::priceLevelModule(precio, position), module) << precio << "/" << position;
    // Warehouse n maps to 166 + n for 1 to 20; outside that range the answer is 0.
    EXPECT_EQ(Permissions::warehouseModule(1), 167);
    EXPECT_EQ(Permissions::warehouseModule(20), 186);
    EXPECT_EQ(Permissions::warehouseModule(0), 0);
    EXPECT_EQ(Permissions::warehouseModule(21), 0);
}

class PermissionsDbTest : public test::CoreFixture {
protected:
    void SetUpWithDatabase() override {
        CoreFixture::SetUpWithDatabase();
        ASSERT_TRUE(startContext());
        ctx->session().logIn(2, ctx->session().NombreUsuario());
    }
};

TEST_P(PermissionsDbTest, EveryCheckReadsTheCurrentRows) {
    Permissions permissions(*ctx);
    EXPECT_FALSE(permissions.Activado(5));
    ctx->cnn().insert("Tbl_App_Permisos", {{"Usuario", 2}, {"Modulo", 5}});
    ctx->cnn().insert("Tbl_App_Permisos", {{"Usuario", 2}, {"Modulo", 5}});  // a duplicate changes nothing
    EXPECT_TRUE(permissions.Activado(5));
    EXPECT_FALSE(permissions.Activado(6));
    // The same Permissions object must notice the deletion, so an answer may not be kept between
    // calls.
    ctx->cnn().exec("delete from Tbl_App_Permisos where Usuario = 2");
    EXPECT_FALSE(permissions.Activado(5));
    ctx->session().logIn(1, ctx->session().NombreUsuario());  // the administrator holds every module
    EXPECT_TRUE(permissions.Activado(5));
}

MORVA_ON_BOTH_ENGINES(PermissionsDbTest);

}  // namespace
}  // namespace morva::core
