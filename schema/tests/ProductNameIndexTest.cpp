#include <gtest/gtest.h>

#include <unistd.h>
#include <QSqlQuery>
#include <QUuid>

#include "schema/Database.h"
#include "schema/LookupIndexes.h"
#include "schema/ProductNameIndex.h"
#include "schema/SchemaBuilder.h"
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

MORVA_ON_BOTH_ENGINES(ProductNameIndexTest);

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
