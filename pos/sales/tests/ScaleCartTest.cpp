/*
 * Follows a weight from the bytes a scale sends to the quantity of a cart line. ScaleWeightSource
 * reads a fake device, the reading is left for the cart in `scale.next`, and entering the weighed
 * product picks it up. A reply without a weight adds no line and asks the cashier to type the
 * quantity.
 */
#include "pos/devices/ScaleWeightSource.h"
#include "pos/devices/testing/ScaleFake.h"
#include "pos/sales/tests/CartFixture.h"

namespace morva::sales::test {
namespace {

// A weighed product entered in the cart with the workstation's scale on a
// pseudo-terminal behind it.
class ScaleCartTest : public CartTest {
protected:
    void SetUpWithDatabase() override {
        CartTest::SetUpWithDatabase();
        settings.ConfBasAct = "1";
        addProduct({300, "300", 40, {{"Pesado", true}, {"TipoProducto", 2}}});
    }

    // Enters the product while the scale answers with `reply`.
    CartResult weigh(const char* modelo, const QByteArray& reply) {
        // The device must stay alive until read() returns, because the port named in `line`
        // belongs to it.
        devices::test::ScaleFake device(reply);
        devices::ScaleSettings line;
        line.ConfBasPue = device.portName();
        line.ConfBasBPS = QStringLiteral("9600");
        line.ConfBasPar = QStringLiteral("N");
        line.ConfBasByt = QStringLiteral("8");
        line.ConfBasSto = QStringLiteral("1");
        line.ConfBasDS = QStringLiteral("P");
        line.ConfBasModelo = QString::fromLatin1(modelo);
        // Bounds the wait when the scale sends nothing, as with the empty reply below.
        line.readTimeout = std::chrono::milliseconds(400);
        scale.next = devices::ScaleWeightSource(line).read();
        return enter("300");
    }
};

TEST_P(ScaleCartTest, TheWeighedQuantityOrTheScaleMessage) {
    EXPECT_TRUE(weigh("0", "+ 1.250 kg").lineAdded);
    // The quantity keeps the scale's own digits, including the final zero.
    EXPECT_EQ(cart().grid.cell(1, ColCantidad), "1.250");
    EXPECT_TRUE(weigh("4", QByteArray::fromHex("4334120000FF4399990000")).lineAdded);
    EXPECT_EQ(cart().grid.cell(2, ColCantidad), "12.34");
    EXPECT_TRUE(messages.texts.isEmpty());

    const QByteArray noWeight[] = {QByteArray::fromHex("4300000000"), QByteArray::fromHex("433A120000"), {}};
    for (const QByteArray& reply : noWeight) {
        // Cleared for each reply, so the comparison below proves one message per failed weighing.
        messages.texts.clear();
        const CartResult r = weigh("4", reply);
        EXPECT_FALSE(r.lineAdded) << reply.toHex().constData();
        EXPECT_EQ(r.focus, Focus::QuantityBox);
        EXPECT_EQ(messages.texts, QStringList{"La báscula no arrojó peso, favor de teclearlo manualmente!"})
            << reply.toHex().constData();
        // The raw reply must not end up in the code box as if it were a product code.
        EXPECT_NE(cart().codeBox, "433A120000");
    }
    EXPECT_EQ(cart().grid.lineCount(), 2);
}

MORVA_ON_BOTH_ENGINES(ScaleCartTest);

}  // namespace
}  // namespace morva::sales::test
