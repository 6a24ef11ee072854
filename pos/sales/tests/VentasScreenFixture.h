#pragma once

#include <QString>

#include "pos/core/testing/MainWindowFixture.h"
#include "pos/sales/screen/Ventas.h"

namespace morva::sales::test {

// The main window with the sales screens registered, a cashier (user 2) and
// products 7501 "Refresco 600ml" ($100, taxable) and 7502 ($10, IEPS 8).
class VentasScreenTest : public core::test::MainWindowFixture {
protected:
    void SetUpWithDatabase() override;

    void addProduct(qint64 id, const QString& nombre, double precio1, const QVariantMap& more = {});
    // Opens "Pantalla de Ventas" for the cashier with these modules.
    TFrmVentas* openVentas();
    void openAs(const QList<int>& modulos);
    // Types a code into the code box and presses Enter.
    static void type(TFrmVentas* ventas, const QString& code);

    // Every module a cashier needs for a cash sale.
    static QList<int> cashier();
};

}  // namespace morva::sales::test
