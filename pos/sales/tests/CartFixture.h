#pragma once

#include <QSet>
#include <QStringList>

#include "pos/sales/cart/SaleCart.h"
#include "tests/support/TestDatabase.h"

namespace morva::sales::test {

struct GrantedModules : PermissionCheck {
    QSet<int> held{5, 91, 195, 196, 222, 244, 265, 286, 307};
    bool Activado(int modulo) override { return held.contains(modulo); }
};

struct FedScale : devices::WeightSource {
    devices::ScaleWeight next;
    int reads = 0;
    devices::ScaleWeight read() override {
        ++reads;
        return next;
    }
};

struct RecordedHandlers : CodeHandlers {
    QList<int> remisiones;
    QList<SaleCustomer> clientes;
    void CargarRemision(int remision) override { remisiones << remision; }
    void customerChosen(const SaleCustomer& cliente) override { clientes << cliente; }
};

// Product columns a test sets; the rest keep the defaults of a plain, taxable
// unit product with stock.
struct ProductRow {
    qint64 id;
    QString barcode;
    double precio1;
    QVariantMap more = {};
};

// A cart on a fresh company database of each engine, with recorded messages,
// granted modules, a fed scale and recorded code owners.
class CartTest : public morva::test::EngineTest {
protected:
    void SetUpWithDatabase() override;

    void addProduct(const ProductRow& row);
    // Types a code (with an optional "q*" prefix) and presses Enter.
    CartResult enter(const QString& code);
    SaleCart& cart() { return *cart_; }
    // Recreates the cart after a settings change.
    void resetCart();
    QString lastMessage() const { return messages.texts.isEmpty() ? QString() : messages.texts.last(); }

    core::Settings settings;
    core::RecordedMessages messages;
    GrantedModules permissions;
    FedScale scale;
    RecordedHandlers handlers;
    core::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(12, 30))};

private:
    std::unique_ptr<SaleCart> cart_;
};

}  // namespace morva::sales::test
