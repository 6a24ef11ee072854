/*
 * Runs three product imports in a row on the same catalogue and checks after each that the name
 * index agrees with the table. The order matters, since each step starts from what the one before
 * left.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "pos/reports/imports/ProductImport.h"
#include "pos/reports/tests/ReportsFixture.h"
#include "tests/support/NameIndexCheck.h"

namespace morva::reports::test {
namespace {

// Words from old, new and rejected names alike, so the check also meets words that should no
// longer find anything.
const QStringList kWords = {"jab", "cloro", "arroz", "frijol", "aceite", "sal"};

class ProductImportIndexTest : public ReportsTest {
protected:
    // Returns the number of products imported; a row that cannot be read comes out as
    // StoppedAtRow.
    int import(const QList<QVariantList>& rows, ImportMode mode) {
        const Sheet sheet{{"Nombre", "Precio"}, rows};
        const ColumnChoice choice = {{"TxtProducto", 0}, {"txtprecio", 1}};
        return importProducts(ctx->cnn(), {sheet, choice, mode, {}});
    }
    QStringList names() {
        QStringList list;
        QSqlQuery q = ctx->cnn().exec("select Nombre from tbl_app_productos order by Id");
        while (q.next()) list << q.value(0).toString();
        return list;
    }
};

// New products, a catalogue replaced, and an import stopped at a bad row
// (nothing changes then): the search by name finds what the table holds.
TEST_P(ProductImportIndexTest, TheNameSearchFollowsEveryImport) {
    addProduct(1, "Jabón de tocador");
    addProduct(2, "Cloro");
    // Products 1 and 2 were added with fixed ids, so the counter is moved past them before the
    // import takes new ones.
    ctx->cnn().exec("update tbl_app_consecutivos set Productos = 3");
    EXPECT_EQ(import({{"Arroz blanco", 1.0}, {"Frijol negro", 2.0}}, ImportMode::AddAll), 2);
    morva::test::expectNameIndexInStep(ctx->cnn(), kWords);
    EXPECT_EQ(import({{"Aceite", 3.0}, {"Cloro en gel", 4.0}}, ImportMode::DeleteAll), 2);
    EXPECT_EQ(names(), (QStringList{"Aceite", "Cloro en gel"}));
    morva::test::expectNameIndexInStep(ctx->cnn(), kWords);
    // "Sal" is valid and comes before the bad price "doce", so its record has to be undone too.
    EXPECT_THROW(import({{"Sal", 1.0}, {"Arroz", "doce"}}, ImportMode::DeleteAll), StoppedAtRow);
    EXPECT_EQ(names(), (QStringList{"Aceite", "Cloro en gel"}));
    morva::test::expectNameIndexInStep(ctx->cnn(), kWords);
}

MORVA_ON_BOTH_ENGINES(ProductImportIndexTest);

}  // namespace
}  // namespace morva::reports::test
