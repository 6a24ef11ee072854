#include <gtest/gtest.h>

#include <QSqlQuery>

#include "schema/Database.h"
#include "schema/SqliteUnicode.h"
#include "tests/support/QueryPlan.h"
#include "tests/support/TestDatabase.h"

namespace morva::db {
namespace {

using test::EngineTest;

// Typed text against the products' barcodes through Dialect::equalsCi.
class TextEqualityTest : public EngineTest {
protected:
    void store(const QList<QString>& codes) {
        for (qsizetype i = 0; i < codes.size(); ++i)
            db().insert(QStringLiteral("tbl_app_productos"), {{"Id", i + 1}, {"CodigoDeBarras", codes[i]}});
    }
    // The Ids matched, in order, "1,3".
    QString matched(const QString& typed) {
        const BoundCondition equal = db().dialect().equalsCi(QStringLiteral("CodigoDeBarras"), QStringLiteral("c"),
                                                             typed);
        QSqlQuery q = db().exec(QStringLiteral("SELECT Id FROM tbl_app_productos WHERE %1 ORDER BY Id").arg(equal.sql),
                                equal.params);
        QStringList ids;
        while (q.next()) ids << q.value(0).toString();
        return ids.join(QLatin1Char(','));
    }
};

TEST_P(TextEqualityTest, LettersCompareWithoutCaseAccentsIncludedAndNothingIsAPattern) {
    store({"ABC-1", "abc-1", "PIÑA", "Piña", "pina", "ÉÑ-7503", "a%c", "a_c", "straße", "Ñ"});
    const struct {
        const char* typed;
        const char* ids;
    } cases[] = {
        {"abc-1", "1,2"}, {"ABC-1", "1,2"}, {"piña", "3,4"}, {"PIÑA", "3,4"}, {"PINA", "5"},      {"éñ-7503", "6"},
        {"ÉÑ-7503", "6"}, {"a%c", "7"},     {"A_C", "8"},    {"abc", ""},     {"a%", ""},         {"STRASSE", ""},
        {"ñ", "10"},      {"", ""},         {"abc-1 ", ""},  {"STRAßE", "9"}, {"ÁÉÍÓÚÑÜ-SK", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(matched(QString::fromUtf8(c.typed)).toStdString(), c.ids) << c.typed;
}

MORVA_ON_BOTH_ENGINES(TextEqualityTest);

// The spellings looked up through the index match exactly the rows the
// program's own collation matches, for letters whose case forms lie beyond
// ASCII, share a folding with a sign (the long s, the Kelvin sign) or are
// outside the basic plane.
TEST(SqliteTextEqualityTest, IndexedSpellingsMatchWhatTheUnicodeCollationMatches) {
    test::TestDatabase sqlite(Engine::SQLite, test::TestDatabase::Isolation::Schema,
                              test::TestDatabase::Contents::Company);
    QStringList texts;
    for (const char16_t* text :
         {u"sk",        u"SK",     u"\u017FK",    u"s\u212A",    u"Sk",       u"\u017Fk",  u"pi\u00F1a", u"PI\u00D1A",
          u"Pi\u00D1a", u"pina",   u"\u00DF",     u"\u1E9E",     u"ss",       u"\u03A3",   u"\u03C3",    u"\u03C2",
          u"\u01C5",    u"\u01C6", u"\u01C4",     u"\u00B5",     u"\u03BC",   u"\u039C",   u"\u0130",    u"i",
          u"\u0131",    u"I",      u"\U00010400", u"\U00010428", u"\u00C4-1", u"\u00E4-1", u"\u00C5",    u"\u00E5",
          u"\u212B",    u"\u0390", u"\u1FD3",     u"\uFB00",     u"ff"})
        texts << QString::fromUtf16(text);
    for (qsizetype i = 0; i < texts.size(); ++i)
        sqlite.db().insert(QStringLiteral("tbl_app_productos"), {{"Id", i + 1}, {"CodigoDeBarras", texts[i]}});
    const auto ids = [&](const QString& where, const QVariantMap& params) {
        return sqlite.db()
            .scalar(QStringLiteral("SELECT group_concat(Id) FROM (SELECT Id FROM tbl_app_productos WHERE %1 "
                                   "ORDER BY Id) AS m")
                        .arg(where),
                    params)
            .toString();
    };
    for (const QString& typed : texts) {
        const BoundCondition equal = sqlite.db().dialect().equalsCi(QStringLiteral("CodigoDeBarras"),
                                                                    QStringLiteral("c"), typed);
        const QString wide = ids(QStringLiteral("CodigoDeBarras = :c COLLATE UNICODE_NOCASE"), {{"c", typed}});
        EXPECT_FALSE(wide.isEmpty()) << typed.toStdString();
        EXPECT_EQ(ids(equal.sql, equal.params).toStdString(), wide.toStdString()) << typed.toStdString();
    }
}

TEST(SqliteTextEqualityTest, SpellingsAreThoseNocaseTellsApart) {
    const struct {
        const char* text;
        QStringList spellings;
    } cases[] = {
        {"7501055300", {"7501055300"}},   {"ABC-1", {"ABC-1"}}, {"piña", {"piña", "piÑa"}},
        {"SK", {"sk", "sK", "ſk", "ſK"}}, {"", {""}},
    };
    for (const auto& c : cases) {
        const std::optional<QStringList> spellings = nocaseSpellings(QString::fromUtf8(c.text), 16);
        ASSERT_TRUE(spellings) << c.text;
        // NOCASE compares A-Z as a-z: only the other letters are spelled out.
        QStringList nocase;
        for (const QString& s : *spellings) nocase << s.toLower();
        QStringList expected;
        for (const QString& s : c.spellings) expected << s.toLower();
        nocase.sort();
        expected.sort();
        EXPECT_EQ(nocase, expected) << c.text;
    }
    EXPECT_FALSE(nocaseSpellings(QStringLiteral("ÑÑÑÑÑ"), 16));
    EXPECT_EQ(nocaseSpellings(QStringLiteral("ÑÑÑÑ"), 16)->size(), 16);
}

// A text with more spellings than the look-up takes still finds its rows,
// compared row by row.
TEST(SqliteTextEqualityTest, ATextWithTooManySpellingsIsComparedRowByRow) {
    test::TestDatabase sqlite(Engine::SQLite, test::TestDatabase::Isolation::Schema,
                              test::TestDatabase::Contents::Company);
    QString stored;
    while (nocaseSpellings(stored, Dialect::kMaxSpellings)) stored += QStringLiteral("ñ");
    sqlite.db().insert(QStringLiteral("tbl_app_productos"), {{"Id", 1}, {"CodigoDeBarras", stored}});
    const BoundCondition equal = sqlite.db().dialect().equalsCi(QStringLiteral("CodigoDeBarras"), QStringLiteral("c"),
                                                                stored.toUpper());
    EXPECT_EQ(sqlite.db().scalar(QStringLiteral("SELECT Id FROM tbl_app_productos WHERE ") + equal.sql, equal.params),
              1);
}

// Every spelling is a search of the code index: no row is read but those
// that match.
TEST(SqliteTextEqualityTest, TheColumnsIndexServesTheComparison) {
    test::TestDatabase sqlite(Engine::SQLite, test::TestDatabase::Isolation::Schema,
                              test::TestDatabase::Contents::Company);
    for (const char* typed : {"7501055300", "ABC-1", "piña", "skñ-9", "ÁÉÍÓÚ-1"}) {
        const BoundCondition equal = sqlite.db().dialect().equalsCi(QStringLiteral("p.CodigoDeBarras"),
                                                                    QStringLiteral("c"), QString::fromUtf8(typed));
        const test::QueryPlan plan = test::queryPlan(
            sqlite.db(), QStringLiteral("SELECT min(p.Id) FROM tbl_app_productos p WHERE ") + equal.sql);
        EXPECT_TRUE(plan.uses(QStringLiteral("ix_productos_codigodebarras")))
            << typed << ": " << plan.text().toStdString();
        EXPECT_TRUE(plan.wholeGrowingTables.isEmpty()) << typed << ": " << plan.text().toStdString();
    }
}

}  // namespace
}  // namespace morva::db
