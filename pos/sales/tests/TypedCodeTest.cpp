#include <gtest/gtest.h>

#include "pos/sales/cart/ProductCatalog.h"
#include "pos/sales/offers/OfferDraft.h"
#include "pos/sales/search/ProductSearch.h"
#include "schema/Database.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TypedCodes.h"

namespace morva::sales::test {
namespace {

using morva::test::TypedCode;

// The counter's look-ups (any code, then the extra barcodes), the offers
// screen's and the search dialog's code search find the same product for
// each typed code as the goods screens do, on both engines.
class TypedCodeTest : public morva::test::EngineTest {};

TEST_P(TypedCodeTest, EachTypedCodeFindsItsProductOnEverySalesScreen) {
    morva::test::storeCodedProducts(db());
    ProductCatalog catalog(db());
    OfferDraft offer(db());
    ProductSearch search(db());
    for (const TypedCode& c : morva::test::typedCodes()) {
        SCOPED_TRACE(c.typed.toStdString());
        std::optional<Producto> counter = catalog.byAnyCode(c.typed);
        EXPECT_EQ(counter.has_value(), c.found && !c.extraBarcode);
        if (!counter) counter = catalog.byExtraBarcode(c.typed);
        EXPECT_EQ(counter ? counter->Id : 0, c.found);
        const std::optional<std::pair<qint64, QString>> offered = offer.lookup(c.typed);
        EXPECT_EQ(offered ? offered->first : 0, c.extraBarcode ? 0 : c.found);
        if (c.extraBarcode) {
            const QList<FoundProduct> found = search.page(search.byCode(c.typed, {}), 0, 10);
            ASSERT_EQ(found.size(), 1);
            EXPECT_EQ(found.first().Id, c.found);
        }
    }
}

MORVA_ON_BOTH_ENGINES(TypedCodeTest);

}  // namespace
}  // namespace morva::sales::test
