/*
 * Checks the product-name index by asking the same question twice, once through the index and once
 * by a plain LIKE, and comparing the ordered ids.
 */
#include "tests/support/NameIndexCheck.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "schema/Database.h"
#include "schema/ProductNameIndex.h"

namespace morva::test {
namespace {

QList<qint64> ids(db::Database& db, const QString& condition, const QVariantMap& params) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT A.Id FROM tbl_app_productos A WHERE %1 ORDER BY A.Id").arg(condition),
                          params);
    QList<qint64> found;
    while (q.next()) found << q.value(0).toLongLong();
    return found;
}

}  // namespace

void expectNameIndexInStep(db::Database& db, const QStringList& words) {
    for (const QString& word : words) {
        const QString pattern = QLatin1Char('%') + word + QLatin1Char('%');
        const db::NameCondition indexed = db::productNameLike(db.dialect(), QStringLiteral("A"), pattern);
        // Equal lists say nothing about the index unless the condition really went through it.
        EXPECT_TRUE(indexed.indexed) << word.toStdString();
        EXPECT_EQ(ids(db, indexed.sql, indexed.params),
                  ids(db, db.dialect().likeCi(QStringLiteral("A.Nombre"), QStringLiteral(":p")),
                      {{QStringLiteral("p"), pattern}}))
            << word.toStdString();
    }
    if (db.engine() == db::Engine::SQLite) {
        // The table's name doubles as the column that takes FTS5 commands. Rank 1 makes the check
        // compare the index with the names it was built from, not just its own structure.
        EXPECT_NO_THROW(db.exec(QStringLiteral("INSERT INTO %1 (%1, rank) VALUES ('integrity-check', 1)")
                                    .arg(QLatin1String(db::kProductNameTrigrams))));
    }
}

}  // namespace morva::test
