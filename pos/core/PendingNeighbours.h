#pragma once

#include "pos/core/Neighbours.h"

namespace morva::core {

class MainWindow;

// Stands in for the parts not built yet: what would open a screen opens the
// main window's "not available" window; a top-up is never sent.
class PendingNeighbours : public Invoicing, public Catalogue, public AfterSales, public Reports, public Tutorials {
public:
    explicit PendingNeighbours(MainWindow& main) : main_(main) {}

    void invoiceSale(int nota, int cliente) override;
    void showProductPicture(const QString& file) override;
    TopUpAnswer AplicaRecargasServicios(int Id) override;
    void openTopUp(SalesScreen& ventas) override;
    void openCancellations(SalesScreen& ventas) override;
    void openQuotation(SalesScreen& ventas) override;
    void openWorkOrders(SalesScreen& ventas, bool assign) override;
    void refreshFinance() override {}
    void showTutorial(const QUrl& page, const QRect& mainWindow) override;
    void showTutorialModally(const QUrl& page) override;

private:
    MainWindow& main_;
};

}  // namespace morva::core
