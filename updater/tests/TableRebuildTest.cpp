/*
 * Calls the operations that change a table's key directly, without the upgrade driver around them.
 * Each case builds a table in its older form, adds things an installation could have made by hand,
 * runs one operation inside a transaction, and then tests the result by inserting rows that must
 * be taken or refused. The frame's log is part of the result: it must stay empty when nothing was
 * lost and name each thing that was. Two cases run only on SQLite, where the operation rebuilds
 * the table.
 */
#include <gtest/gtest.h>

#include "schema/Clock.h"
#include "schema/Ddl.h"
#include "schema/Manifest.h"
#include "schema/Views.h"
#include "tests/support/TestDatabase.h"
#include "updater/steps/StepOperations.h"
#include "updater/tests/InstallFolder.h"

namespace morva::updater::test {
namespace {

// Tables whose keys the steps change, as an installation left them with
// columns, indexes, triggers and a view made by hand.
class TableRebuildTest : public morva::test::EngineTest {
protected:
    // Views are dropped before anything else, as the cases drop and recreate the tables under
    // them. The frame must exist before the context, which is built on it.
    void SetUpWithDatabase() override {
        db::dropViews(db());
        frame_ = std::make_unique<StepFrame>(ui_, clock_, testDb().folder(), testDb().folder());
        context_ = std::make_unique<StepContext>(*frame_, db(), company_);
    }

    // The customers as the engine numbered them, `change` applied to its statement.
    void numberedCustomers(const std::function<QString(QString)>& change = [](const QString& sql) { return sql; }) {
        db::Table numbered = db::Manifest::get().require(u"tbl_app_clientes");
        // Changes a copy of the manifest's table, whose first column is the key. The statement
        // made from it can then be edited by the caller through `change`, which by default returns
        // it as it is.
        numbered.columns.first().type = db::ColumnType::AutoIncrement;
        db().exec("DROP TABLE tbl_app_clientes");
        db().exec(change(db::createTableStatement(numbered, engine())));
    }
    // The cancelled invoices with their older unique key.
    void keyedCancelledInvoices() {
        db::Table keyed = db::Manifest::get().require(u"tbl_app_saldosfacturascanceladas");
        keyed.key = "Id";
        db().exec("DROP TABLE tbl_app_saldosfacturascanceladas");
        db().exec(db::createTableStatement(keyed, engine()));
        // Makes Id unique a second time, beside the key, so that the operation has both a
        // constraint and an index to remove.
        db().exec("CREATE UNIQUE INDEX ux_facturascanceladas_id ON tbl_app_saldosfacturascanceladas (Id)");
    }
    QString text(const QString& sql) { return db().scalar(sql).toString(); }
    qint64 count(const QString& sql) { return db().scalar(sql).toLongLong(); }
    // Tells whether the engine rejects a statement. Only a DbError counts as a refusal, and a
    // statement that is accepted has taken effect, so its row stays in the table for later checks.
    bool refused(const QString& sql) {
        try {
            db().exec(sql);
            return false;
        } catch (const db::DbError&) {
            return true;
        }
    }
    QStringList logged() const {
        QStringList texts;
        // A stamp such as 15/12/2017 14:03:09 is 10 + 1 + 8 = 19 characters long, so what remains
        // begins with " - ".
        for (const QString& line : frame_->lines()) texts << line.mid(19);  // after the time stamp
        return texts;
    }
    StepContext& context() { return *context_; }

private:
    // The frame is built from the interface and the clock, and the context from the frame and the
    // company. Members are destroyed in reverse order, so this order lets the context go first and
    // the things it was built from last.
    RecordingUi ui_;
    core::FixedClock clock_{december15()};
    Company company_{1, "Principal", "Morva_Lorimet.db"};
    std::unique_ptr<StepFrame> frame_;
    std::unique_ptr<StepContext> context_;
};

TEST_P(TableRebuildTest, HandMadeDefinitionsIndexesTriggersAndViewsOutliveTheCustomersRebuild) {
    if (engine() == db::Engine::PostgreSQL) GTEST_SKIP() << "only SQLite rebuilds the table";
    numberedCustomers();
    // One column with a NOT NULL, a default and a CHECK; the inserts after the rebuild try each of
    // the three separately.
    db().exec("ALTER TABLE tbl_app_clientes ADD COLUMN Nivel INTEGER NOT NULL DEFAULT 3 CHECK (Nivel BETWEEN 1 AND 5)");
    // A computed column takes no value on insert, so a rebuild that copied it like the others
    // would fail.
    db().exec("ALTER TABLE tbl_app_clientes ADD COLUMN NombreMayus TEXT AS (upper(Nombre))");
    db().exec("CREATE UNIQUE INDEX ux_clientes_rfc ON tbl_app_clientes (RFC)");
    db().exec("CREATE TABLE bitacora_clientes (Cliente INTEGER)");
    // The trigger writes to a second table, which makes it visible whether it still fires after
    // the rebuild.
    db().exec(
        "CREATE TRIGGER tr_alta_cliente AFTER INSERT ON tbl_app_clientes BEGIN "
        "INSERT INTO bitacora_clientes VALUES (new.Id); END");
    db().exec("CREATE VIEW v_clientes_nivel AS SELECT Id, Nivel FROM tbl_app_clientes");
    db().insert("tbl_app_clientes", {{"Id", 7}, {"Nombre", "ana"}, {"RFC", "AAA010101AAA"}, {"Nivel", 5}});

    context().db.transaction([&] { stopNumberingKey(context(), "tbl_app_clientes"); });

    EXPECT_FALSE(text("SELECT sql FROM sqlite_master WHERE name = 'tbl_app_clientes'").contains("AUTOINCREMENT"));
    // Level 5 joined to the computed upper case of "ana" gives "5ANA".
    EXPECT_EQ(text("SELECT Nivel || NombreMayus FROM tbl_app_clientes WHERE Id = 7"), "5ANA");
    db().insert("tbl_app_clientes", {{"Id", 8}, {"Nombre", "beto"}});
    // No level was given for row 8, so the default 3 has to come from the rebuilt definition.
    EXPECT_EQ(text("SELECT Nivel || NombreMayus FROM tbl_app_clientes WHERE Id = 8"), "3BETO");
    // Each of these three breaks a single rule: the NOT NULL, the range 1 to 5, and the unique RFC
    // that row 7 already uses. Id 9 can be used again because none of them is stored.
    EXPECT_TRUE(refused("INSERT INTO tbl_app_clientes (Id, Nombre, Nivel) VALUES (9, 'x', NULL)"));
    EXPECT_TRUE(refused("INSERT INTO tbl_app_clientes (Id, Nombre, Nivel) VALUES (9, 'x', 6)"));
    EXPECT_TRUE(refused("INSERT INTO tbl_app_clientes (Id, Nombre, RFC) VALUES (9, 'x', 'AAA010101AAA')"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bitacora_clientes WHERE Cliente = 8"), 1);
    // The view still reads the rebuilt table: 5 from row 7 and 3 from row 8 make 8.
    EXPECT_EQ(count("SELECT SUM(Nivel) FROM v_clientes_nivel"), 8);
    EXPECT_EQ(logged(), QStringList());
}

TEST_P(TableRebuildTest, OnlyTheUniquenessOfTheDroppedKeyGoes) {
    keyedCancelledInvoices();
    db().exec("ALTER TABLE tbl_app_saldosfacturascanceladas ADD COLUMN Folio INTEGER NOT NULL DEFAULT 0");
    db().exec("CREATE UNIQUE INDEX ux_facturascanceladas_folio ON tbl_app_saldosfacturascanceladas (Folio)");
    db().insert("tbl_app_saldosfacturascanceladas", {{"Id", 3}, {"Folio", 30}});

    context().db.transaction([&] { dropKeyConstraints(context(), "tbl_app_saldosfacturascanceladas", "Id"); });

    // Repeats the Id but brings a new Folio, so only the dropped uniqueness is put to the test.
    db().insert("tbl_app_saldosfacturascanceladas", {{"Id", 3}, {"Folio", 31}});
    // Here it is the other way round: Id 4 is new and Folio 30 is taken, so the refusal comes from
    // the index that had to stay.
    EXPECT_TRUE(refused("INSERT INTO tbl_app_saldosfacturascanceladas (Id, Folio) VALUES (4, 30)"));
    db().insert("tbl_app_saldosfacturascanceladas", {{"Id", 4}});
    EXPECT_EQ(count("SELECT Folio FROM tbl_app_saldosfacturascanceladas WHERE Id = 4"), 0);
    EXPECT_EQ(logged(), QStringList());
}

// Foreign keys onto the cancelled invoices' Id, or onto their key, cannot
// hold once an Id may repeat: they go, each told, and their table keeps its
// rows, its other definitions, its index and its counter. One onto another
// unique column stays and still holds.
TEST_P(TableRebuildTest, ForeignKeysOntoTheDroppedKeyGoAndAreTold) {
    keyedCancelledInvoices();
    db().exec("ALTER TABLE tbl_app_saldosfacturascanceladas ADD COLUMN Folio INTEGER");
    // Folio has to be unique for a foreign key to point at it, and this is the one reference that
    // survives.
    db().exec("CREATE UNIQUE INDEX ux_facturascanceladas_folio ON tbl_app_saldosfacturascanceladas (Folio)");
    db().insert("tbl_app_saldosfacturascanceladas", {{"Id", 3}, {"Folio", 30}});
    const QString numbered = engine() == db::Engine::SQLite ? "INTEGER PRIMARY KEY AUTOINCREMENT"
                                                            : "INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    // Four references in different forms: a named one inside the column with ON DELETE SET NULL
    // and a NOT NULL after it, one that names no column and so means the primary key, one onto
    // Folio, and one written at table level. Removing the first must not take the NOT NULL of its
    // column along.
    db().exec("CREATE TABLE aclaraciones (Numero " + numbered +
              ", Factura INTEGER CONSTRAINT fk_factura REFERENCES tbl_app_saldosfacturascanceladas (Id) ON DELETE "
              "SET NULL NOT NULL, Original INTEGER REFERENCES tbl_app_saldosfacturascanceladas, FolioFactura INTEGER "
              "REFERENCES tbl_app_saldosfacturascanceladas (Folio), Otra INTEGER, Nota TEXT DEFAULT 'sin nota', "
              "FOREIGN KEY (Otra) REFERENCES tbl_app_saldosfacturascanceladas (Id))");
    db().exec("CREATE INDEX ix_aclaraciones_factura ON aclaraciones (Factura)");
    for (int n = 0; n < 2; ++n)
        db().exec("INSERT INTO aclaraciones (Factura, Original, FolioFactura, Otra) VALUES (3, 3, 30, 3)");
    // Leaves row 1 only, although number 2 has been used. The next row gets 3 if the counter was
    // kept, while one taken from the highest row would give 2.
    db().exec("DELETE FROM aclaraciones WHERE Numero = 2");

    context().db.transaction([&] { dropKeyConstraints(context(), "tbl_app_saldosfacturascanceladas", "Id"); });

    QStringList told;
    // The engines may differ in the case of names and in the order of the lines, so the lines are
    // lowered and sorted before they are compared.
    for (const QString& line : logged()) told << line.toLower();
    told.sort();
    const QString line =
        " - no se pudo conservar la llave foránea de la columna %1 de la tabla aclaraciones: la "
        "columna id de la tabla tbl_app_saldosfacturascanceladas ya no es única";
    EXPECT_EQ(told, (QStringList{line.arg("factura"), line.arg("original"), line.arg("otra")}));
    // With foreign keys checked, as the engine checks them when asked to.
    if (engine() == db::Engine::SQLite) db().exec("PRAGMA foreign_keys = ON");
    // Must come before the next insert, which refers to Folio 31.
    db().insert("tbl_app_saldosfacturascanceladas", {{"Id", 3}, {"Folio", 31}});
    // 99 matches no invoice, so the row is accepted only if the three references onto the Id are
    // gone.
    db().exec("INSERT INTO aclaraciones (Factura, Original, FolioFactura, Otra) VALUES (99, 99, 31, 99)");
    // Factura is given, so the refusal can only come from the reference onto Folio, where 99 does
    // not exist.
    EXPECT_TRUE(refused("INSERT INTO aclaraciones (Factura, FolioFactura) VALUES (3, 99)"));
    // Folio 30 exists, so what refuses this row is the NOT NULL on Factura.
    EXPECT_TRUE(refused("INSERT INTO aclaraciones (FolioFactura) VALUES (30)"));
    if (engine() == db::Engine::SQLite) db().exec("PRAGMA foreign_keys = OFF");
    EXPECT_EQ(count("SELECT COUNT(*) FROM aclaraciones WHERE Numero = 1 AND Factura = 3 AND Otra = 3"), 1);
    // Number 3 comes from the kept counter and the text from the kept default of Nota.
    EXPECT_EQ(text("SELECT Numero || Nota FROM aclaraciones WHERE Factura = 99"), "3sin nota");
    if (engine() == db::Engine::SQLite) {
        EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'ix_aclaraciones_factura'"), 1);
    }
}

// What the new table cannot take is written to the log, and the rest is kept.
TEST_P(TableRebuildTest, TheLogNamesWhatCouldNotBeKept) {
    if (engine() == db::Engine::PostgreSQL) GTEST_SKIP() << "only SQLite rebuilds the table";
    // The installation had changed two known columns; the RFC compared letter case.
    numberedCustomers([](QString sql) {
        // Both replacements look for the exact text that the statement generator writes; if that
        // text changes, they do nothing and the case loses its premise.
        return sql.replace("Nombre TEXT COLLATE NOCASE", "Nombre TEXT COLLATE NOCASE NOT NULL DEFAULT 'Sin nombre'")
            .replace("RFC TEXT COLLATE NOCASE", "RFC TEXT");
    });
    // The RFC compares letter case at this point, so the two spellings inserted below are
    // different values to this index.
    db().exec("CREATE UNIQUE INDEX ux_clientes_rfc ON tbl_app_clientes (RFC)");
    db().exec("CREATE INDEX ix_clientes_ciudad ON tbl_app_clientes (Ciudad)");
    db().insert("tbl_app_clientes", {{"Id", 1}, {"Nombre", "Ana"}, {"RFC", "aaa010101aaa"}});
    db().insert("tbl_app_clientes", {{"Id", 2}, {"Nombre", "Beto"}, {"RFC", "AAA010101AAA"}});

    context().db.transaction([&] { stopNumberingKey(context(), "tbl_app_clientes"); });

    // After the rebuild the RFC ignores letter case again, which makes the two values equal and
    // the unique index impossible. The hand-made default and NOT NULL of Nombre are reported with
    // their full text.
    EXPECT_EQ(logged(),
              (QStringList{" - No se conservó en la columna Nombre de la tabla tbl_app_clientes: COLLATE "
                           "NOCASE NOT NULL DEFAULT 'Sin nombre'",
                           " - No se pudo conservar el índice ux_clientes_rfc de la tabla tbl_app_clientes"}));
    // Neither customer is sacrificed to save the unique index, and the index on Ciudad is created
    // again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_clientes"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'ix_clientes_ciudad'"), 1);
}

MORVA_ON_BOTH_ENGINES(TableRebuildTest);

}  // namespace
}  // namespace morva::updater::test
