/*
 * Checks the product search by name against a plain pattern query over the whole table, so that
 * using an index never changes which products are found. Each test builds a ProductQuery with
 * byText and then passes it to page and count, which must agree with each other. The fixture fills
 * ten names that differ in accents, letter case and wildcard characters. The second test covers
 * paging order, the family filter and the rule that hides inactive products.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "pos/core/SearchCallers.h"
#include "pos/sales/search/ProductSearch.h"
#include "schema/Database.h"
#include "tests/support/TestDatabase.h"

namespace morva::sales {
namespace {

using test::EngineTest;

class ProductSearchTest : public EngineTest {
protected:
    void SetUpWithDatabase() override {
        const char* names[] = {"Jabón Ñandú",     "JABÓN ñandú grande",  "Jabon Nandu", "Café 100% puro",
                               "Café 100 gramos", "Cafe_molido",         "Cafe molido", "PIÑA EN ALMÍBAR",
                               "piña natural",    "Tornillo 3/4\" acero"};
        // Ids run from 1 to 10 in the order of the array, and the expected lists below refer to
        // them. A name put in the middle would shift them all.
        qint64 id = 1;
        for (const char* name : names)
            db().insert(QStringLiteral("tbl_app_productos"),
                        {{QStringLiteral("Id"), id++}, {QStringLiteral("Nombre"), QString::fromUtf8(name)}});
    }

    QList<qint64> ids(const QList<FoundProduct>& rows) {
        QList<qint64> found;
        for (const FoundProduct& p : rows) found << p.Id;
        // Pages come in name order; sorting lets the tests compare which products were found,
        // whatever their order.
        std::sort(found.begin(), found.end());
        return found;
    }

    // The search as it was before any index: every name against the pattern.
    QList<qint64> unindexed(const QString& text) {
        // The text goes into the pattern unescaped, so a typed "%" or "_" acts as a wildcard.
        // "100%" therefore finds both "Café 100% puro" and "Café 100 gramos".
        QSqlQuery q = db().exec(QStringLiteral("SELECT Id FROM tbl_app_productos WHERE ") +
                                    db().dialect().likeCi(QStringLiteral("Nombre"), QStringLiteral(":p")) +
                                    QStringLiteral(" ORDER BY Id"),
                                {{QStringLiteral("p"), QLatin1Char('%') + text + QLatin1Char('%')}});
        QList<qint64> found;
        while (q.next()) found << q.value(0).toLongLong();
        return found;
    }
};

// Letter case (accented capitals and Ñ included) never matters, accents do,
// and a typed "%" or "_" is the wildcard it always was; both engines agree.
TEST_P(ProductSearchTest, NamesMatchAsTheUnindexedSearchDidOnBothEngines) {
    struct Case {
        QString text;
        QList<qint64> found;
        // Whether the index is expected to serve the text. In these cases it does when at least
        // three characters stand together without a wildcard: "e_mol" has "mol", while "fe_" and
        // "al" are too short.
        bool indexed;
    } cases[] = {
        {QStringLiteral("ñandú"), {1, 2}, true},
        {QStringLiteral("ÑANDÚ"), {1, 2}, true},
        {QStringLiteral("jabón"), {1, 2}, true},
        {QStringLiteral("JABON"), {3}, true},
        {QStringLiteral("nandu"), {3}, true},
        {QStringLiteral("PIÑA"), {8, 9}, true},
        {QStringLiteral("almíbar"), {8}, true},
        {QStringLiteral("ALMIBAR"), {}, true},
        {QStringLiteral("100%"), {4, 5}, true},
        {QStringLiteral("100% p"), {4}, true},
        {QStringLiteral("e_mol"), {6, 7}, true},
        {QStringLiteral("fe_"), {6, 7}, false},
        {QStringLiteral("4\" a"), {10}, true},
        {QStringLiteral("al"), {8, 9}, false},
        {QStringLiteral("%"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
        {QString(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
    };
    ProductSearch search(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const ProductQuery query = search.byText(TextSearch{c.text}, {});
        EXPECT_EQ(query.indexed, c.indexed);
        EXPECT_EQ(ids(search.page(query, 0, 100)), c.found);
        // Checks the expected list itself against the reference query, on the same engine.
        EXPECT_EQ(unindexed(c.text), c.found);
        if (c.indexed) {
            EXPECT_EQ(search.count(query), c.found.size());
        }
    }
}

// Pages follow the names, then Id, without gaps or repeats; the family and the
// caller's active-only rule narrow both the pages and the count.
TEST_P(ProductSearchTest, PagesAndCountFollowTheNameOrderAndTheFilters) {
    db().exec(QStringLiteral("UPDATE tbl_app_productos SET Familia = 4 WHERE Id IN (1, 3, 9)"));
    db().exec(
        QStringLiteral("UPDATE tbl_app_productos SET Inactivo = %1 WHERE Id = 2").arg(db().dialect().boolean(true)));
    ProductSearch search(db());
    // All ten names contain an "a", so this query pages through the whole table.
    const ProductQuery all = search.byText(TextSearch{QStringLiteral("a")}, {});
    QList<qint64> paged;
    // Offsets 0, 3, 6 and 9 give three full pages and a last one with a single product.
    for (int offset = 0; offset < 12; offset += 3)
        for (const FoundProduct& p : search.page(all, offset, 3)) paged << p.Id;
    QList<qint64> whole;
    for (const FoundProduct& p : search.page(all, 0, 100)) whole << p.Id;
    EXPECT_EQ(paged, whole);
    ASSERT_EQ(whole.size(), 10);
    EXPECT_EQ(whole.mid(0, 2), (QList<qint64>{7, 6}));  // "Cafe molido", "Cafe_molido"
    EXPECT_EQ(whole.last(), 10);                        // "Tornillo ..."

    ProductSearchScope sales;
    sales.callerCode = core::search_caller::kSalesProducts;
    const ProductQuery active = search.byText(TextSearch{QStringLiteral("ñandú")}, sales);
    // Id 2 matches the text too but was made inactive above, and the sales caller leaves it out.
    EXPECT_EQ(ids(search.page(active, 0, 100)), QList<qint64>{1});
    EXPECT_EQ(search.count(active), 1);
    const ProductQuery family = search.byText(TextSearch{QString(), 4}, {});
    // A family narrows enough to count as indexed even with an empty text, which alone does not.
    EXPECT_TRUE(family.indexed);
    EXPECT_EQ(ids(search.page(family, 0, 100)), (QList<qint64>{1, 3, 9}));
    EXPECT_EQ(search.count(family), 3);
}

MORVA_ON_BOTH_ENGINES(ProductSearchTest);

}  // namespace
}  // namespace morva::sales
