/*
 * Checks when a sale is refused for having too few or too many sub-products. The set-up stores
 * families, products and the minimum and maximum that each main product asks of a family.
 * refusal() turns pairs of product id and quantity into a grid and returns the message of
 * chargeRefusal(), empty when the sale may be charged. The counts are taken over the whole sale,
 * not for each main product on its own.
 */
#include <gtest/gtest.h>

#include "pos/core/Settings.h"
#include "pos/sales/cart/SaleGrid.h"
#include "pos/sales/cart/SalesPorts.h"
#include "pos/sales/save/ChargeChecks.h"
#include "schema/Database.h"
#include "tests/support/TestDatabase.h"

namespace morva::sales {
namespace {

using test::EngineTest;

// Grants every module, so that a refusal in these tests cannot come from a missing permission.
struct Everything : PermissionCheck {
    bool Activado(int) override { return true; }
};

class ChargeChecksTest : public EngineTest {
protected:
    void SetUpWithDatabase() override {
        // The Ids do not follow the order of the names: Aderezos is 3 but comes first by name,
        // which shows which order picks the family reported.
        for (auto [id, nombre] : {std::pair{1, "Salsas"}, std::pair{2, "Bebidas"}, std::pair{3, "Aderezos"}})
            db().insert(QStringLiteral("tbl_app_familias"),
                        {{QStringLiteral("Id"), id}, {QStringLiteral("Nombre"), QString::fromUtf8(nombre)}});
        for (auto [id, familia] : {std::pair{10, 0}, std::pair{11, 0}, std::pair{20, 1}, std::pair{21, 1},
                                   std::pair{30, 2}, std::pair{40, 3}})
            db().insert(QStringLiteral("tbl_app_productos"), {{QStringLiteral("Id"), id},
                                                              {QStringLiteral("Nombre"), QStringLiteral("P%1").arg(id)},
                                                              {QStringLiteral("Familia"), familia}});
        // Tacos (10): one or two sauces and one drink; torta (11): one dressing.
        for (auto [producto, familia, minima, maxima] :
             {std::tuple{10, 1, 1, 2}, std::tuple{10, 2, 1, 1}, std::tuple{11, 3, 1, 1}})
            db().insert(QStringLiteral("tbl_app_subproductos"), {{QStringLiteral("Producto"), producto},
                                                                 {QStringLiteral("FamiliaSubProductos"), familia},
                                                                 {QStringLiteral("CantidadMinima"), minima},
                                                                 {QStringLiteral("CantidadMaxima"), maxima}});
        conf.ConfVenGraSubProds = 1;
    }

    QString refusal(const QList<std::pair<QString, QString>>& lines) {
        SaleGrid grid;
        for (const auto& [id, cantidad] : lines) {
            // Only the id, the quantity and a price of 0 are filled in; the other cells stay
            // empty.
            SaleRow row{};
            row[ColId] = id;
            row[ColCantidad] = cantidad;
            row[ColPrecioBase] = QStringLiteral("0");
            grid.append(row);
        }
        Everything permissions;
        return chargeRefusal(db(), conf, permissions, grid, 16);
    }

    core::Settings conf;
};

QString missing(const char* family) {
    return QStringLiteral(
               "Hacen falta subproductos de la familia: \"%1\" para los productos marcados, por favor "
               "revisa tu venta, gracias!")
        .arg(QLatin1String(family));
}
QString tooMany(const char* family) {
    return QStringLiteral(
               "Hay más subproductos de la familia: \"%1\" de los permitidos para los productos marcados, "
               "por favor revisa tu venta, gracias!")
        .arg(QLatin1String(family));
}

TEST_P(ChargeChecksTest, SubProductCountsOfTheWholeNote) {
    // Some cases by their numbers: two lines of 30 make 2 drinks where one taco allows 1. Two
    // sauces of 0.6 count as 0 each, not as 1.2 together, so the minimum of 1 is missed. Two tacos
    // need 2 sauces and have 1. A taco and a torta alone lack all three families, and Aderezos is
    // named.
    struct Case {
        const char* what;
        QList<std::pair<QString, QString>> lines;
        QString refusal;
    } cases[] = {
        {"complete", {{"10", "1"}, {"20", "1"}, {"30", "1"}}, {}},
        {"a sauce short", {{"10", "1"}, {"30", "1"}}, missing("Salsas")},
        {"a code on two lines counts twice",
         {{"10", "1"}, {"20", "1"}, {"21", "1"}, {"30", "1"}, {"30", "1"}},
         tooMany("Bebidas")},
        {"each line's quantity as a whole number",
         {{"10", "1"}, {"20", "0.6"}, {"21", "0.6"}, {"30", "1"}},
         missing("Salsas")},
        {"the first family by name", {{"10", "1"}, {"11", "1"}}, missing("Aderezos")},
        {"a product not found counts nothing", {{"10", "1"}, {"99", "3"}, {"20", "1"}, {"30", "1"}}, {}},
        {"minimums grow with the quantity", {{"10", "2"}, {"20", "1"}, {"30", "2"}}, missing("Salsas")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal(c.lines), c.refusal);
    }
    // With the setting off, a taco without sauce or drink is no longer refused.
    conf.ConfVenGraSubProds = 0;
    EXPECT_EQ(refusal({{"10", "1"}}), QString());
}

MORVA_ON_BOTH_ENGINES(ChargeChecksTest);

}  // namespace
}  // namespace morva::sales
