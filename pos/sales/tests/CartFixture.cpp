/*
 * Prepares the cart that the tests of this folder share: a 16% IVA, an exchange rate of 1,
 * products with plain defaults, and codes entered the way a cashier does.
 */
#include "pos/sales/tests/CartFixture.h"

#include "schema/Database.h"

namespace morva::sales::test {

void CartTest::SetUpWithDatabase() {
    settings.ConfIVA = 16;
    settings.ConfTipoCambio = 1;
    resetCart();
}

void CartTest::resetCart() {
    // The new cart starts empty but uses the fixture's own messages, scale and handlers, so what
    // they recorded before is kept.
    cart_ = std::make_unique<SaleCart>(CartContext{settings, db(), permissions, messages, clock, &scale, &handlers});
}

void CartTest::addProduct(const ProductRow& row) {
    QVariantMap values = {{"Id", row.id},
                          {"Nombre", QStringLiteral("Producto %1").arg(row.id)},
                          {"CodigoDeBarras", row.barcode},
                          {"CodigoProveedor", QStringLiteral("P-%1").arg(row.id)},
                          {"TipoProducto", 1},
                          {"Existencia", 1000},
                          {"TiempoResurtido", 0},
                          {"Grabable", true},
                          {"IEPS", 0},
                          {"ISH", 0},
                          {"Precio1", row.precio1},
                          {"Inactivo", false}};
    // Runs after the defaults so that a test's own columns replace them, as {"Existencia", 5}
    // replaces 1000.
    for (auto it = row.more.cbegin(); it != row.more.cend(); ++it) values[it.key()] = it.value();
    db().insert(QStringLiteral("tbl_app_productos"), values);
}

CartResult CartTest::enter(const QString& code) {
    cart().codeBox = code;
    return cart().ChecarCodigo();
}

}  // namespace morva::sales::test
