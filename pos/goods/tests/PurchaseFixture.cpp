/*
 * Builds the data that the purchase tests share and offers short ways to add a line and to
 * describe a purchase. Setup extends the goods fixture with a supplier, a family, a warehouse and
 * two products, then makes the capture on the same connection and settings.
 */
#include "pos/goods/tests/PurchaseFixture.h"

#include "schema/Database.h"

namespace morva::goods::test {

void PurchaseTest::SetUpWithDatabase() {
    GoodsTest::SetUpWithDatabase();
    ctx->cnn().insert("tbl_app_proveedores", {{"Id", 3}, {"Nombre", "Distribuidora Norte"}, {"Dias_Credito", 30}});
    ctx->cnn().insert("Tbl_App_Familias", {{"Id", 2}, {"Nombre", "Lacteos"}, {"Porcentaje", 20}});
    ctx->cnn().insert("tbl_app_almacenes", {{"Id", 2}, {"Almacen", "Bodega"}});
    addProduct(101, "Arroz 1kg", {{"Ganancia", 30}, {"Costo", 11.60}, {"Existencia", 5}, {"Precio1", 15}});
    addProduct(7501, "Leche caja",
               {{"Ganancia", 0},
                {"Familia", 2},
                {"Costo", 8},
                {"Existencia", 24},
                {"UnidadesPaquete", 12},
                {"Grabable", false},
                {"Precio1", 11},
                {"CodigoDeBarras", "750100"}});
    capture = std::make_unique<PurchaseCapture>(ctx->cnn(), ctx->conf());
}

void PurchaseTest::add(const QString& code, const QString& cantidad, const QString& costo, bool paquetes) {
    const std::optional<PurchaseProduct> p = capture->resolve(code);
    // A failed ASSERT in a helper ends just the helper; the calling test goes on, so its later
    // checks may fail for the same reason.
    ASSERT_TRUE(p.has_value()) << code.toStdString();
    ASSERT_EQ(capture->addLine(*p, cantidad, costo, paquetes), PurchaseCapture::Added::Yes);
}

PurchaseChoices PurchaseTest::cash(const QString& documento) const {
    PurchaseChoices c;
    c.proveedor = 3;
    c.documento = documento;
    c.fecha = QDateTime(QDate(2024, 3, 1), QTime(10, 0));
    return c;
}

}  // namespace morva::goods::test
