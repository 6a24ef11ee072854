/*
 * Stores purchases through PurchaseSave, as the program does, for tests that need one already
 * saved. Each method fills the shared capture, sets the answers before saving, then empties
 * capture and messages so the next step starts afresh. A save that fails marks the test as failed
 * and returns 0.
 */
#include "pos/goods/tests/StoredPurchaseFixture.h"

namespace morva::goods::test {

qint64 StoredPurchaseTest::saveP1() {
    capture->boxes.costosConImpuestos = true;
    capture->boxes.Descuento = "10";
    capture->boxes.Flete = "20";
    add("101", "10", "10.0000");
    PurchaseChoices choices = cash("1001");
    choices.fecha = QDateTime(QDate(2024, 5, 10), QTime(9, 0));
    messages.answers = {true, true};
    const std::optional<qint64> compra = PurchaseSave(*ctx, *capture, batches).save(choices);
    capture->clear();
    // The boxes are put back to their defaults too, so this discount and freight do not reach the
    // next purchase.
    capture->boxes = PurchaseBoxes{};
    messages.texts.clear();
    EXPECT_TRUE(compra);
    return compra.value_or(0);
}

qint64 StoredPurchaseTest::saveP2() {
    ctx->conf().ConfPonderacion = 1;
    add("7501", "2", "120", true);
    PurchaseChoices choices = cash("4567");
    choices.credito = true;
    choices.enAlmacen = true;
    choices.almacen = 2;
    messages.answers = {true};
    const std::optional<qint64> compra = PurchaseSave(*ctx, *capture, batches).save(choices);
    // Switched back before the result is checked, so it affects this save alone.
    ctx->conf().ConfPonderacion = 0;
    capture->clear();
    messages.texts.clear();
    EXPECT_TRUE(compra);
    return compra.value_or(0);
}

qint64 StoredPurchaseTest::savePurchase(const QString& documento, const QList<QStringList>& lines) {
    // Every line needs at least three entries.
    for (const QStringList& line : lines) add(line[0], line[1], line[2]);
    PurchaseChoices choices = cash(documento);
    choices.fecha = QDateTime(QDate(2024, 5, 16), QTime(9, 0));
    messages.answers = {true, true};
    const std::optional<qint64> compra = PurchaseSave(*ctx, *capture, batches).save(choices);
    capture->clear();
    messages.texts.clear();
    EXPECT_TRUE(compra);
    return compra.value_or(0);
}

}  // namespace morva::goods::test
