#include <gtest/gtest.h>

#include <QRegularExpression>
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

TEST_P(TextEqualityTest, LettersCompareAsTheirLowercaseAccentsIncludedAndNothingIsAPattern) {
    // Beyond the plain letters: the long s, which is no s; the Kelvin sign,
    // which is a k; the capital I with dot, which is an i; as on the server.
    store({"ABC-1", "abc-1", "PIÑA", "Piña", "pina", "ÉÑ-7503", "a%c", "a_c", "straße", "Ñ", "ſk", "\u212A", "İnca"});
    const struct {
        const char* typed;
        const char* ids;
    } cases[] = {
        {"abc-1", "1,2"}, {"ABC-1", "1,2"}, {"piña", "3,4"},  {"PIÑA", "3,4"}, {"PINA", "5"},      {"éñ-7503", "6"},
        {"ÉÑ-7503", "6"}, {"a%c", "7"},     {"A_C", "8"},     {"abc", ""},     {"a%", ""},         {"STRASSE", ""},
        {"ñ", "10"},      {"", ""},         {"abc-1 ", ""},   {"STRAßE", "9"}, {"ÁÉÍÓÚÑÜ-SK", ""}, {"sk", ""},
        {"ſK", "11"},     {"k", "12"},      {"\u212A", "12"}, {"INCA", "13"},  {"İNCA", "13"},
    };
    for (const auto& c : cases) EXPECT_EQ(matched(QString::fromUtf8(c.typed)).toStdString(), c.ids) << c.typed;
    EXPECT_EQ(matched(QString()).toStdString(), "");
}

MORVA_ON_BOTH_ENGINES(TextEqualityTest);

// The probes through the index match exactly the rows the program's own
// collation matches: letters whose case forms lie beyond ASCII, that share
// a lowercase with a sign (the Kelvin sign, the capital I with dot) or lie
// outside the basic plane, and texts with more such letters than the probes
// spell out, among stored texts that share their first letters.
TEST(SqliteTextEqualityTest, ProbesMatchWhatTheLowercaseCollationMatches) {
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
    // Texts with more letters of several forms than the probes spell out,
    // beside texts that share their first letters.
    for (const char16_t* text :
         {u"KISS-KISS-KISS", u"k\u0130ss-\u212Aiss-KISS", u"KISS-KISS-KISS-1", u"kiss-kiss-kist",
          u"KİKİKİKİKİKİKİKİKİKİ", u"kikikikikikikikikiki", u"KİKİKİKİKİKİKİKİKİKİ-2", u"kikikikikikikikikikİ",
          u"ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ", u"ñÑñÑñÑñÑñÑñÑñÑñÑñÑñÑ", u"ññññññññññññññññññññ", u"ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑX",
          u"ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÓ", u"ÁÉÍÓÚÑÜÁÉ", u"áéíóúñüáé", u"áÉíÓúÑüÁé"})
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
        const QString wide = ids(QStringLiteral("CodigoDeBarras = :c COLLATE UNICODE_LOWER"), {{"c", typed}});
        EXPECT_FALSE(wide.isEmpty()) << typed.toStdString();
        EXPECT_EQ(ids(equal.sql, equal.params).toStdString(), wide.toStdString()) << typed.toStdString();
    }
}

TEST(SqliteTextEqualityTest, ProbesSpellOutTheFormsNocaseTellsApart) {
    const struct {
        const char16_t* text;
        QStringList exact;
        QStringList ranges;  // "from..to"
    } cases[] = {
        {u"7501055300", {"7501055300"}, {}},
        {u"ABC-1", {"abc-1"}, {}},
        {u"", {""}, {}},
        {u"\u017F", {"\u017F"}, {}},  // the long s has no other form
        {u"SK", {"sk", "s\u212A"}, {}},
        {u"pi\u00F1a", {"pi\u00D1a", "pi\u00F1a"}, {"p\u0130\u00D1a..p\u0130\u00F1a"}},
        // Beyond three probes the last one holds every spelling of what is left.
        {u"\u00D1\u00D1\u00D1\u00D1",
         {},
         {"\u00F1\u00D1\u00D1\u00D1..\u00F1\u00F1\u00F1\u00F1", "\u00D1\u00F1\u00D1\u00D1..\u00D1\u00F1\u00F1\u00F1",
          "\u00D1\u00D1\u00D1\u00D1..\u00D1\u00D1\u00F1\u00F1"}},
    };
    for (const auto& c : cases) {
        const NocaseProbes probes = nocaseProbes(QString::fromUtf16(c.text), 3);
        QStringList exact = probes.exact;
        QStringList expected = c.exact;
        exact.sort();
        expected.sort();
        EXPECT_EQ(exact, expected) << QString::fromUtf16(c.text).toStdString();
        QStringList ranges;
        for (const NocaseRange& range : probes.ranges) ranges << range.from + QStringLiteral("..") + range.to;
        EXPECT_EQ(ranges, c.ranges) << QString::fromUtf16(c.text).toStdString();
    }
    // However many letters vary, the probes stay within their number.
    for (const qsizetype length : {1, 15, 16, 40}) {
        const NocaseProbes probes = nocaseProbes(QString(length, QChar(0x00D1)), Dialect::kMaxProbes);
        EXPECT_LE(probes.exact.size() + probes.ranges.size(), Dialect::kMaxProbes) << length;
    }
}

// Every probe is a search of the code index: no row is read but those whose
// code begins as the typed one, whether or not the table was analyzed.
TEST(SqliteTextEqualityTest, TheColumnsIndexServesTheComparison) {
    test::TestDatabase sqlite(Engine::SQLite, test::TestDatabase::Isolation::Schema,
                              test::TestDatabase::Contents::Company);
    const char* const codes[] = {"7501055300",
                                 "ABC-1",
                                 "piña",
                                 "skñ-9",
                                 "ÁÉÍÓÚ-1",
                                 "KISS-KISS-KISS",
                                 "ÁÉÍÓÚÑÜÁÉ-1",
                                 "kkkkkkkkkkkkkkkkkkkkkkkkk",
                                 "ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ"};
    for (const bool analyzed : {false, true}) {
        if (analyzed) {
            sqlite.db().transaction([&] {
                for (int id = 1; id <= 2000; ++id)
                    sqlite.db().insert(
                        QStringLiteral("tbl_app_productos"),
                        {{"Id", id}, {"CodigoDeBarras", QString::fromUtf8(codes[id % 9]) + QString::number(id)}});
            });
            sqlite.db().exec(QStringLiteral("ANALYZE"));
        }
        for (const char* typed : codes)
            for (const QString& active : {QString(), QStringLiteral(" AND p.Inactivo = 0")}) {
                const BoundCondition equal = sqlite.db().dialect().equalsCi(
                    QStringLiteral("p.CodigoDeBarras"), QStringLiteral("c"), QString::fromUtf8(typed));
                const test::QueryPlan plan = test::queryPlan(
                    sqlite.db(),
                    QStringLiteral("SELECT min(p.Id) FROM tbl_app_productos p WHERE ") + equal.sql + active);
                const std::string what = std::string(typed) + (analyzed ? " analyzed" : "") + ": " +
                                         plan.text().toStdString();
                EXPECT_TRUE(plan.uses(QStringLiteral("ix_productos_codigodebarras"))) << what;
                EXPECT_FALSE(plan.text().contains(QRegularExpression(QStringLiteral("SEARCH p(;|$)")))) << what;
                EXPECT_TRUE(plan.wholeGrowingTables.isEmpty()) << what;
            }
    }
}

}  // namespace
}  // namespace morva::db
