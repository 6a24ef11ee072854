/*
 * Checks the rows a new database starts with: settings, modules and permissions, catalogues, and
 * the numbering that continues after them. SeedRowsTest reads the fixture's default contents,
 * while MachineDatabaseTest asks for empty contents and fills them through createMachineDatabase,
 * which stores a smaller set of settings. Expected ids and totals are fixed numbers, so adding a
 * seed row means changing the totals and the next expected id together.
 */
#include <gtest/gtest.h>

#include "schema/SchemaBuilder.h"
#include "tests/support/TestDatabase.h"

namespace morva::db {
namespace {

using test::EngineTest;

class SeedRowsTest : public EngineTest {
protected:
    QVariant value(const QString& sql, const QVariantMap& params = {}) { return db().scalar(sql, params); }
    qint64 count(const QString& sql) { return value(sql).toLongLong(); }
    // A missing row and an empty Valor both come out as an empty string here. Code that must tell
    // them apart has to look at the QVariant itself.
    QString setting(int id) {
        return value(QStringLiteral("SELECT Valor FROM tbl_app_configuracion WHERE Id = :id"), {{"id", id}}).toString();
    }
};

TEST_P(SeedRowsTest, SettingsRowsCarryTheirDefaults) {
    EXPECT_EQ(setting(12), QStringLiteral("5.14.1"));
    EXPECT_EQ(setting(70), QStringLiteral("16"));
    EXPECT_EQ(setting(157), QStringLiteral("3535"));
    EXPECT_EQ(setting(175), QStringLiteral("Adjuntos a este mensaje, encontrará los archivos de su factura."));
    EXPECT_EQ(setting(2), QString());
    // Rows 1 to 217 without gaps, as the upgrade steps count them.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbl_app_configuracion")), 217);
    // With distinct ids starting at 1, a count and a maximum that are both 217 leave no room for a
    // gap; dropping row 100, say, would give 216 and 217.
    EXPECT_EQ(count(QStringLiteral("SELECT MAX(Id) FROM tbl_app_configuracion")), 217);
}

TEST_P(SeedRowsTest, AdministratorHoldsEveryModule) {
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tbl_App_Modulos")), 356);
    // Counts the modules for which user 1 has no permission row, so 0 means that none was left
    // out.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tbl_App_Modulos M WHERE NOT EXISTS "
                                   "(SELECT 1 FROM Tbl_App_Permisos P WHERE P.Usuario = 1 AND P.Modulo = M.Id)")),
              0);
    // The highest module must be granted exactly once; a repeated permission row would give 2 and
    // pass the check above.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tbl_App_Permisos WHERE Usuario = 1 AND Modulo = 356")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Usuario FROM tbl_app_usuarios WHERE Id = 1")).toString(),
              QStringLiteral("admin"));
    EXPECT_EQ(value(QStringLiteral("SELECT Nombre FROM Tbl_App_Modulos WHERE Id = 230")).toString(),
              QStringLiteral("Ventas Precio 2 del 7to Almacen"));
    // The count helper serves here just to read a number: module 339 names itself as its parent.
    EXPECT_EQ(count(QStringLiteral("SELECT Padre FROM Tbl_App_Modulos WHERE Id = 339")), 339);
}

// The permission tree shows top-level modules and their children only, so
// every module must be one or the other to be grantable (339 is its own
// parent, as the upgrades create it).
TEST_P(SeedRowsTest, EveryModuleIsShownByThePermissionTree) {
    // Counts modules whose parent either does not exist or is itself a child. A third level would
    // therefore fail, even with every parent present.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Tbl_App_Modulos M WHERE M.Padre <> 0 AND M.Id <> 339 AND "
                             "NOT EXISTS (SELECT 1 FROM Tbl_App_Modulos P WHERE P.Id = M.Padre AND P.Padre = 0)")),
        0);
    // The two counts agree only if no two top-level modules share a name and none has a NULL name,
    // since COUNT(DISTINCT) skips NULL.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT Nombre) FROM Tbl_App_Modulos WHERE Padre = 0")),
              count(QStringLiteral("SELECT COUNT(*) FROM Tbl_App_Modulos WHERE Padre = 0")));
}

TEST_P(SeedRowsTest, CataloguesOfANewDatabase) {
    EXPECT_EQ(value(QStringLiteral("SELECT Empresa FROM Tbl_app_empresas WHERE Id = 1")).toString(),
              QStringLiteral("Principal"));
    QStringList keys;
    // Reading in Id order and joining the keys lets one comparison cover the content, the number
    // and the order of the units.
    QSqlQuery units = db().exec(QStringLiteral("SELECT ClaveSAT FROM Tbl_App_Unidades ORDER BY Id"));
    while (units.next()) keys << units.value(0).toString();
    EXPECT_EQ(keys.join(QLatin1Char(',')), QStringLiteral("H87,KGM,LTR,MTR,FOT,INH,LBR,YRD,GRM,CMT,MLT,XBX,XUN,A75"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tbl_App_OrdenesDeTrabajo_Status WHERE Nombre = 'Terminada'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbl_app_impuestos WHERE Porcentaje = 16")), 1);
}

// Seed rows carry their own ids; the engine must still number new rows
// after them.
TEST_P(SeedRowsTest, NewRowsAreNumberedAfterTheSeedRows) {
    // The expected ids follow the highest seeded ones: user 1, setting 217 and module 356. An
    // engine counter left behind by the explicit ids would collide with a seed row or return a
    // lower number.
    EXPECT_EQ(db().insertReturningId(QStringLiteral("tbl_app_usuarios"), {{"Nombre", "Cajera"}}), 2);
    EXPECT_EQ(db().insertReturningId(QStringLiteral("tbl_app_configuracion"), {{"Nombre", "0"}, {"Valor", "0"}}), 218);
    EXPECT_EQ(db().insertReturningId(QStringLiteral("Tbl_App_Modulos"), {{"Nombre", "0"}, {"Padre", 99999}}), 357);
}

MORVA_ON_BOTH_ENGINES(SeedRowsTest);

// Asks for empty contents and does the building in SetUpWithDatabase, so the settings read below
// come from createMachineDatabase and not from a company database.
class MachineDatabaseTest : public EngineTest {
protected:
    MachineDatabaseTest() : EngineTest(test::TestDatabase::Contents::Empty) {}
    void SetUpWithDatabase() override { createMachineDatabase(db()); }
};

TEST_P(MachineDatabaseTest, HoldsOnlyTheLocalSettings) {
    // Returns the QVariant unconverted so that a null value stays distinguishable from an empty
    // text.
    auto valueOf = [&](int id) {
        return db().scalar(QStringLiteral("SELECT Valor FROM tbl_app_configuracion WHERE Id = :id"), {{"id", id}});
    };
    EXPECT_EQ(valueOf(41).toString(), QStringLiteral("1"));   // cash-sale printer kind
    EXPECT_EQ(valueOf(167).toString(), QStringLiteral("0"));  // scale model
    EXPECT_EQ(valueOf(208).toString(), QStringLiteral("0"));  // open the drawer without a ticket
    // Row 42 must exist with an empty value: the text is empty but not null. Row 70 below is null
    // because it has no row here at all.
    EXPECT_TRUE(valueOf(42).toString().isEmpty());
    EXPECT_FALSE(valueOf(42).isNull());
    EXPECT_EQ(valueOf(12).toString(), QStringLiteral("5.14.1"));  // the version a client's update reads
    EXPECT_TRUE(valueOf(70).isNull());                            // global rows stay in the company database
    // The total guards against extra rows that the single lookups would miss: 68 here, against 217
    // in a company database.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_app_configuracion")).toInt(), 68);
}

MORVA_ON_BOTH_ENGINES(MachineDatabaseTest);

}  // namespace
}  // namespace morva::db
