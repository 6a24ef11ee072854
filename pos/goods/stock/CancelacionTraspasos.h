#pragma once

#include <QDialog>

namespace morva::core {
class AppContext;
}

namespace morva::goods {

class HistoryLists;

// "Historial de Traspasos": the transfers between warehouses, newest first;
// "Cancelar Traspaso" gives the goods back and deletes the transfer.
class TFrmCancelacionTraspasos : public QDialog {
    Q_OBJECT
public:
    TFrmCancelacionTraspasos(core::AppContext& ctx, QWidget* parent = nullptr);

    HistoryLists* lists;

private:
    void cancelar();

    core::AppContext& ctx_;
};

}  // namespace morva::goods
