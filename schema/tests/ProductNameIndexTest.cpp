#include <gtest/gtest.h>

#include <unistd.h>
#include <QSqlQuery>
#include <QUuid>

#include "schema/Database.h"
#include "schema/LookupIndexes.h"
#include "schema/ProductBulkWrite.h"
#include "schema/ProductNameIndex.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/NameIndexCheck.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestServer.h"

namespace morva::db {
namespace {

using test::EngineTest;

QList<qint64> idsNamed(Database& db, const QString& text) {
    const NameCondition name = productNameLike(db.dialect(), QStringLiteral("A"), QLatin1Char('%') + text + '%');
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT A.Id FROM tbl_app_productos A WHERE ") + name.sql + QStringLiteral(" ORDER BY A.Id"),
        name.params);
    QList<qint64> ids;
    while (q.next()) ids << q.value(0).toLongLong();
    return ids;
}

class ProductNameIndexTest : public EngineTest {
protected:
    void add(qint64 id, const QString& nombre) {
        db().insert(QStringLiteral("tbl_app_productos"),
                    {{QStringLiteral("Id"), id}, {QStringLiteral("Nombre"), nombre}});
    }
};

// Every writer of the products keeps the index in step: new rows, renames,
// removals, and an upsert that renames.
TEST_P(ProductNameIndexTest, TheIndexFollowsEveryChangeOfTheNames) {
    add(1, QStringLiteral("Tornillo galvanizado"));
    add(2, QStringLiteral("Tuerca galvanizada"));
    EXPECT_EQ(idsNamed(db(), QStringLiteral("galvaniz")), (QList<qint64>{1, 2}));
    db().exec(QStringLiteral("UPDATE tbl_app_productos SET Nombre = 'Tuerca de latón' WHERE Id = 2"));
    EXPECT_EQ(idsNamed(db(), QStringLiteral("galvaniz")), QList<qint64>{1});
    EXPECT_EQ(idsNamed(db(), QStringLiteral("latón")), QList<qint64>{2});
    db().exec(
        QStringLiteral("INSERT INTO tbl_app_productos (Id, Nombre) VALUES (1, 'Clavo de acero') "
                       "ON CONFLICT (Id) DO UPDATE SET Nombre = excluded.Nombre"));
    EXPECT_TRUE(idsNamed(db(), QStringLiteral("galvaniz")).isEmpty());
    EXPECT_EQ(idsNamed(db(), QStringLiteral("acero")), QList<qint64>{1});
    db().exec(QStringLiteral("DELETE FROM tbl_app_productos WHERE Id = 2"));
    EXPECT_TRUE(idsNamed(db(), QStringLiteral("latón")).isEmpty());
}

// A database made before the index (or whose products table an upgrade
// rebuilt) gets it, with the names already there, when it is next opened.
TEST_P(ProductNameIndexTest, AnExistingDatabaseIsIndexedWithItsNames) {
    if (engine() == Engine::SQLite) {
        for (const char* trigger : {"_ai", "_ad", "_au"})
            db().exec(QStringLiteral("DROP TRIGGER %1%2").arg(QLatin1String(kProductNameTrigrams), trigger));
        db().exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(kProductNameTrigrams)));
    } else {
        db().exec(QStringLiteral("DROP INDEX ix_productos_nombre_trigramas"));
    }
    add(7, QStringLiteral("Aceite de oliva"));
    createLookupIndexes(db());
    add(8, QStringLiteral("Aceitunas verdes"));
    EXPECT_EQ(idsNamed(db(), QStringLiteral("aceit")), (QList<qint64>{7, 8}));
    if (engine() == Engine::SQLite) {
        // A trigger lost to a rebuilt table: the names changed meanwhile are read again.
        db().exec(QStringLiteral("DROP TRIGGER %1_au").arg(QLatin1String(kProductNameTrigrams)));
        db().exec(QStringLiteral("UPDATE tbl_app_productos SET Nombre = 'Vinagre' WHERE Id = 7"));
        createLookupIndexes(db());
        EXPECT_EQ(idsNamed(db(), QStringLiteral("aceit")), QList<qint64>{8});
        EXPECT_EQ(idsNamed(db(), QStringLiteral("vinag")), QList<qint64>{7});
    }
}

// The search of three letters or more reads the index, not every product.
TEST_P(ProductNameIndexTest, ASearchOfThreeLettersReadsTheIndex) {
    const NameCondition name = productNameLike(db().dialect(), QStringLiteral("A"), QStringLiteral("%tor%"));
    EXPECT_TRUE(name.indexed);
    EXPECT_FALSE(productNameLike(db().dialect(), QStringLiteral("A"), QStringLiteral("%to%")).indexed);
    EXPECT_FALSE(productNameLike(db().dialect(), QStringLiteral("A"), QStringLiteral("%t_r%")).indexed);
    QString plan;
    QSqlQuery q;
    if (engine() == Engine::SQLite) {
        q = db().exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT A.Id FROM tbl_app_productos A WHERE ") + name.sql,
                      name.params);
    } else {
        // On a small table the server prefers any other path: left only the
        // trigram index, the condition must be able to use it. The server
        // prepares no EXPLAIN: the test's own pattern goes in the text.
        db().exec(QStringLiteral("DROP INDEX ix_productos_nombre"));
        db().exec(QStringLiteral("SET enable_seqscan = off"));
        q = db().exec(QStringLiteral("EXPLAIN SELECT A.Id FROM tbl_app_productos A WHERE ") +
                      QString(name.sql).replace(QStringLiteral(":nombre"), QStringLiteral("'%tor%'")));
    }
    while (q.next()) plan += q.value(engine() == Engine::SQLite ? 3 : 0).toString() + QLatin1Char('\n');
    const QString index = engine() == Engine::SQLite ? QString::fromLatin1(kProductNameTrigrams)
                                                     : QStringLiteral("ix_productos_nombre_trigramas");
    EXPECT_TRUE(plan.contains(index)) << plan.toStdString();
}

// The words the bulk writes below give and take away.
const QStringList kWords = {"tornillo", "tuerca", "clavo", "taquete", "rondana", "broca", "pija", "ancla"};

// Rows 1, 2, 3, 5, 8 and 9: gaps below the highest Id, as deleted products leave.
class BulkNameIndexTest : public ProductNameIndexTest {
protected:
    void SetUpWithDatabase() override {
        const std::pair<qint64, const char*> rows[] = {{1, "Tornillo 1/4"}, {2, "Tuerca 1/4"},  {3, "Clavo 2"},
                                                       {5, "Taquete 5"},    {8, "Rondana 3/8"}, {9, "Broca 1/8"}};
        for (const auto& [id, nombre] : rows) add(id, QString::fromLatin1(nombre));
    }

    void expectIndexInStep(Database& on) { test::expectNameIndexInStep(on, kWords); }

    // A bulk write fills the SQLite index with a larger memory for its
    // pending entries; the size stored with the index is the usual one after.
    void expectUsualHashSize() {
        if (engine() != Engine::SQLite) return;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COALESCE(MAX(v), 1048576) FROM %1_config WHERE k = 'hashsize'")
                                  .arg(QLatin1String(kProductNameTrigrams)))
                      .toLongLong(),
                  1048576);
    }

    QStringList names() {
        QStringList list;
        QSqlQuery q = db().exec(QStringLiteral("SELECT Id, Nombre FROM tbl_app_productos ORDER BY Id"));
        while (q.next()) list << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        return list;
    }
};

struct BulkCase {
    const char* what;
    QStringList statements;
};

// Each bulk write leaves the index as row-by-row triggers would have, through
// both of its ways (the changed rows alone, or every name read again), and
// the triggers are back for the writers that come after it.
TEST_P(BulkNameIndexTest, ABulkWriteLeavesTheIndexInStepWithTheNames) {
    const QString upsert = QStringLiteral(
        "INSERT INTO tbl_app_productos (Id, Nombre) VALUES (1, 'Tornillo 1/4'), (2, 'Pija 8') "
        "ON CONFLICT (Id) DO UPDATE SET Nombre = excluded.Nombre");
    const BulkCase cases[] = {
        {"new rows above the highest Id",
         {"INSERT INTO tbl_app_productos (Id, Nombre) VALUES (10, 'Pija 6'), (11, 'Ancla 1/4')"}},
        {"a new row in a gap", {"INSERT INTO tbl_app_productos (Id, Nombre) VALUES (4, 'Pija 10')"}},
        {"a new row in a gap beside a rename",
         {"INSERT INTO tbl_app_productos (Id, Nombre) VALUES (4, 'Pija 10')",
          "UPDATE tbl_app_productos SET Nombre = 'Ancla 3/8' WHERE Id = 1"}},
        {"renames, one of them twice and one back",
         {"UPDATE tbl_app_productos SET Nombre = 'Ancla 3/8' WHERE Id = 1",
          "UPDATE tbl_app_productos SET Nombre = 'Pija 12' WHERE Id = 1",
          "UPDATE tbl_app_productos SET Nombre = 'Broca 1/2' WHERE Id = 2",
          "UPDATE tbl_app_productos SET Nombre = 'Tuerca 1/4' WHERE Id = 2"}},
        {"an upsert that keeps one name and changes another", {upsert}},
        {"removals, and a removed Id taken again",
         {"DELETE FROM tbl_app_productos WHERE Id = 3", "DELETE FROM tbl_app_productos WHERE Id = 5",
          "INSERT INTO tbl_app_productos (Id, Nombre) VALUES (3, 'Ancla 1/2')"}},
        {"rows added, renamed and removed within the write",
         {"INSERT INTO tbl_app_productos (Id, Nombre) VALUES (10, 'Pija 6'), (4, 'Clavo 3'), (12, 'Ancla 5')",
          "UPDATE tbl_app_productos SET Nombre = 'Ancla 6' WHERE Id = 10",
          "UPDATE tbl_app_productos SET Nombre = 'Tornillo 3' WHERE Id = 4",
          "DELETE FROM tbl_app_productos WHERE Id IN (4, 12)"}},
        {"rows moved to other Ids",
         {"UPDATE tbl_app_productos SET Id = 7 WHERE Id = 8", "UPDATE tbl_app_productos SET Id = 20 WHERE Id = 9"}},
        {"every row renamed", {"UPDATE tbl_app_productos SET Nombre = 'Pija ' || Nombre"}},
        {"every row replaced",
         {"DELETE FROM tbl_app_productos",
          "INSERT INTO tbl_app_productos (Id, Nombre) VALUES (1, 'Ancla 1'), (2, 'Broca 2')"}},
    };
    for (const BulkCase& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(QStringLiteral("DELETE FROM tbl_app_productos"));
        SetUpWithDatabase();
        writeManyProducts(db(), [&] {
            for (const QString& sql : c.statements) db().exec(sql);
        });
        expectIndexInStep(db());
        expectUsualHashSize();
        db().exec(QStringLiteral("UPDATE tbl_app_productos SET Nombre = 'Clavo 9' WHERE Id = 1"));
        add(30, QStringLiteral("Rondana 1"));
        expectIndexInStep(db());
    }
}

// Emptying the products empties the index, alone or within a bulk write
// that changed rows before and adds rows after, old Ids among them; the
// writers after it keep the index in step.
TEST_P(BulkNameIndexTest, EmptyingTheProductsEmptiesTheirIndex) {
    emptyProducts(db());
    EXPECT_EQ(names(), QStringList{});
    add(1, QStringLiteral("Pija 6"));
    add(2, QStringLiteral("Ancla 2"));
    db().exec(QStringLiteral("UPDATE tbl_app_productos SET Nombre = 'Broca 2' WHERE Id = 2"));
    db().exec(QStringLiteral("DELETE FROM tbl_app_productos WHERE Id = 2"));
    expectIndexInStep(db());
    EXPECT_EQ(idsNamed(db(), QStringLiteral("pija")), QList<qint64>{1});

    db().exec(QStringLiteral("DELETE FROM tbl_app_productos"));
    SetUpWithDatabase();
    writeManyProducts(db(), [&] {
        db().exec(QStringLiteral("UPDATE tbl_app_productos SET Nombre = 'Ancla 1' WHERE Id = 1"));
        add(4, QStringLiteral("Pija 4"));
        emptyProducts(db());
        db().exec(QStringLiteral("INSERT INTO tbl_app_productos (Id, Nombre) VALUES (2, 'Ancla 2'), (20, 'Pija 20')"));
        db().exec(QStringLiteral("UPDATE tbl_app_productos SET Nombre = 'Broca 2' WHERE Id = 2"));
    });
    EXPECT_EQ(names(), (QStringList{QStringLiteral("2 Broca 2"), QStringLiteral("20 Pija 20")}));
    expectIndexInStep(db());
}

// A bulk write that fails part-way: its transaction rolls back, names and
// index as they were. On SQLite, whose transaction survives a failed
// statement, a caller may also go on after the failure: the index then
// follows what the write did before it failed.
TEST_P(BulkNameIndexTest, AFailedBulkWriteLeavesTheIndexInStep) {
    const QStringList before = names();
    const auto failingWrite = [&] {
        writeManyProducts(db(), [&] {
            db().exec(QStringLiteral("UPDATE tbl_app_productos SET Nombre = 'Ancla 1' WHERE Id = 1"));
            db().exec(QStringLiteral("DELETE FROM tbl_app_productos WHERE Id = 2"));
            add(4, QStringLiteral("Pija 4"));
            add(10, QStringLiteral("Pija 6"));
            add(3, QStringLiteral("Clavo repetido"));  // the key is taken
        });
    };
    EXPECT_THROW(failingWrite(), DbError);
    EXPECT_EQ(names(), before);
    expectIndexInStep(db());
    expectUsualHashSize();
    if (engine() == Engine::PostgreSQL) return;
    db().transaction([&] {
        EXPECT_THROW(failingWrite(), DbError);
        add(11, QStringLiteral("Taquete 8"));
    });
    EXPECT_EQ(names(), (QStringList{"1 Ancla 1", "3 Clavo 2", "4 Pija 4", "5 Taquete 5", "8 Rondana 3/8", "9 Broca 1/8",
                                    "10 Pija 6", "11 Taquete 8"}));
    expectIndexInStep(db());
    expectUsualHashSize();
}

// Another workstation writing single products while a bulk write runs: the
// server takes its writes at once, SQLite once the bulk write is over (until
// then it reads the names and index as they were); either way the index
// follows both.
TEST_P(BulkNameIndexTest, AnotherWorkstationsWritesAreIndexedToo) {
    Database other(testDb().settings());
    const auto otherWrites = [&] {
        other.exec(QStringLiteral("INSERT INTO tbl_app_productos (Id, Nombre) VALUES (20, 'Ancla 8')"));
        other.exec(QStringLiteral("UPDATE tbl_app_productos SET Nombre = 'Broca 3/8' WHERE Id = 8"));
    };
    writeManyProducts(db(), [&] {
        db().exec(QStringLiteral("INSERT INTO tbl_app_productos (Id, Nombre) VALUES (10, 'Pija 6'), (4, 'Ancla 2')"));
        db().exec(QStringLiteral("UPDATE tbl_app_productos SET Nombre = 'Pija 1' WHERE Id = 1"));
        if (engine() == Engine::PostgreSQL) {
            otherWrites();
        } else {
            EXPECT_EQ(idsNamed(other, QStringLiteral("pija")), QList<qint64>{});
            EXPECT_EQ(idsNamed(other, QStringLiteral("tornillo")), QList<qint64>{1});
        }
    });
    if (engine() == Engine::SQLite) otherWrites();
    EXPECT_EQ(idsNamed(other, QStringLiteral("pija")), (QList<qint64>{1, 10}));
    EXPECT_EQ(idsNamed(other, QStringLiteral("ancla")), (QList<qint64>{4, 20}));
    expectIndexInStep(db());
    expectIndexInStep(other);
}

MORVA_ON_BOTH_ENGINES(ProductNameIndexTest);
MORVA_ON_BOTH_ENGINES(BulkNameIndexTest);

QStringList gWarnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) gWarnings << text;
}

// A server whose user may not add extensions still opens the company; the
// search reads every name and the reason is logged.
TEST(ProductNameIndexServerTest, ARefusedExtensionLeavesTheSearchUnindexedAndLogsWhy) {
    const std::optional<ConnectionSettings> server = test::testServerSettings();
    if (!server) GTEST_SKIP() << "MORVA_TEST_PG no está definido; scripts/test.sh lo define";
    const QString name = QStringLiteral("n%1_%2").arg(getpid()).arg(
        QUuid::createUuid().toString(QUuid::Id128).left(12));
    ConnectionSettings owner = *server;
    owner.user = name;
    owner.database = name;
    {
        Database admin(*server);
        admin.exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(name));
        admin.exec(QStringLiteral("CREATE DATABASE %1 OWNER %1").arg(name));
        admin.exec(QStringLiteral("REVOKE CREATE ON DATABASE %1 FROM PUBLIC, %1").arg(name));
        ConnectionSettings asAdmin = *server;
        asAdmin.database = name;
        Database inside(asAdmin);
        inside.exec(QStringLiteral("CREATE EXTENSION citext"));
    }
    gWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    {
        Database db(owner);
        EXPECT_NO_THROW(createCompanyDatabase(db));
        db.insert(QStringLiteral("tbl_app_productos"),
                  {{QStringLiteral("Id"), 3}, {QStringLiteral("Nombre"), QStringLiteral("Piña en almíbar")}});
        EXPECT_EQ(idsNamed(db, QStringLiteral("PIÑA")), QList<qint64>{3});
        EXPECT_TRUE(db.scalar(QStringLiteral("SELECT to_regclass('ix_productos_nombre_trigramas')")).isNull());
        EXPECT_NO_THROW(createLookupIndexes(db));  // every opening tries again
    }
    qInstallMessageHandler(previous);
    ASSERT_FALSE(gWarnings.isEmpty());
    EXPECT_TRUE(gWarnings.first().contains(QStringLiteral("pg_trgm"))) << gWarnings.first().toStdString();
    Database admin(*server);
    admin.exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
    admin.exec(QStringLiteral("DROP ROLE %1").arg(name));
}

}  // namespace
}  // namespace morva::db
