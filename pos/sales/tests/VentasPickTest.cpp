#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "pos/core/AppContext.h"
#include "pos/core/ModuleRegistry.h"
#include "pos/sales/tests/VentasScreenFixture.h"

namespace morva::sales::test {
namespace {

// Stands in for the product search: a window that keeps who opened it and
// hands back the products the test names.
class StandInSearch : public QWidget {
public:
    explicit StandInSearch(core::PickRequest request) : request_(std::move(request)) {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    bool pick(const QStringList& ids) { return request_.handBack({core::Pick::Kind::Product, ids}); }

private:
    core::PickRequest request_;
};

class VentasPickTest : public VentasScreenTest {
protected:
    void SetUpWithDatabase() override {
        VentasScreenTest::SetUpWithDatabase();
        modules.screens.addPick("TFrmBuscaProductos", [this](core::AppContext&, const core::PickRequest& request) {
            search = new StandInSearch(request);
            search->show();
        });
    }
    void TearDown() override {
        delete search;
        VentasScreenTest::TearDown();
    }

    QPointer<StandInSearch> search;
};

int lines(TFrmVentas* v) { return v->cart().grid.lineCount(); }

TEST_P(VentasPickTest, TheSearchHandsItsPickToTheSalesScreenThatOpenedIt) {
    openAs(cashier());
    TFrmVentas* first = openVentas();
    TFrmVentas* second = openVentas();
    ASSERT_NE(first, second);

    first->BitBtn10->click();  // "Buscar (F4)" while the second window is the active one
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->pick({"7501"}));
    ASSERT_EQ(lines(first), 1);
    EXPECT_EQ(first->cart().grid.cell(1, ColId), "7501");
    EXPECT_EQ(lines(second), 0);
    search->close();

    // Several rows picked: each is added with a quantity of 1.
    second->BitBtn10->click();
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->pick({"7501", "7502"}));
    ASSERT_EQ(lines(second), 2);
    EXPECT_EQ(second->cart().grid.cell(1, ColCantidad), "1");
    EXPECT_EQ(second->cart().grid.cell(2, ColId), "7502");
    EXPECT_EQ(lines(first), 1);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();

    // A caller closed in the meantime gets nothing.
    second->ReiniciarVentas();
    second->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(search->pick({"7501"}));
    EXPECT_EQ(lines(first), 1);
    first->ReiniciarVentas();
    closeChildren();
}

MORVA_ON_BOTH_ENGINES(VentasPickTest);

}  // namespace
}  // namespace morva::sales::test
