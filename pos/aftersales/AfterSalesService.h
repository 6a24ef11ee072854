#pragma once

#include "pos/core/Neighbours.h"

namespace morva::core {
class AppContext;
class MainWindow;
}  // namespace morva::core

namespace morva::aftersales {

// What the sales screen opens of the after-sales screens. The screens not
// built here still open the main window's "not available" dialog.
class AfterSalesService : public core::AfterSales {
public:
    AfterSalesService(core::AppContext& ctx, core::MainWindow& main) : ctx_(ctx), main_(main) {}

    core::TopUpAnswer AplicaRecargasServicios(int Id) override;
    void openTopUp(core::SalesScreen& ventas) override;
    void openCancellations(core::SalesScreen& ventas) override;
    void openQuotation(core::SalesScreen& ventas) override;
    void openWorkOrders(core::SalesScreen& ventas, bool assign) override;

private:
    core::AppContext& ctx_;
    core::MainWindow& main_;
};

}  // namespace morva::aftersales
