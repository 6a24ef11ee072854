#pragma once

#include <QDialog>

namespace morva::core {
class AppContext;
}

namespace morva::goods {

class HistoryLists;

// "Historial Inventarios Físicos": the applied counts, newest first, with
// their lines; "&Reimprimir" shows the selected count's sheet again.
class TFrmHistorialInvFisicos : public QDialog {
    Q_OBJECT
public:
    TFrmHistorialInvFisicos(core::AppContext& ctx, QWidget* parent = nullptr);

    HistoryLists* lists;

private:
    core::AppContext& ctx_;
};

}  // namespace morva::goods
