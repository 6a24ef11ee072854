#pragma once

#include <QWidget>

namespace morva::core {
class AppContext;
}

namespace morva::goods {

class HistoryLists;

// "Historial Traspasos": the sales screen's transfers to other branches;
// cancelling one returns its goods to the main store.
class TFrmHistTraspasos : public QWidget {
    Q_OBJECT
public:
    explicit TFrmHistTraspasos(core::AppContext& ctx);

    HistoryLists* lists;

private:
    void cancelar();

    core::AppContext& ctx_;
};

}  // namespace morva::goods
