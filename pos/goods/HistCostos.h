#pragma once

#include <QDialog>

class QTableWidget;

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Historial de Costos": the costs at which a product was bought, newest first.
class TFrmHistCostos : public QDialog {
    Q_OBJECT
public:
    explicit TFrmHistCostos(core::AppContext& ctx);

    // Shows the product's history modally.
    void showFor(qint64 producto);
    void load(qint64 producto);

    QTableWidget* DBGrid1;

private:
    core::AppContext& ctx_;
};

}  // namespace morva::goods
