#pragma once

#include <QWidget>

#include "ui_Finanzas.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// "Pasivos": the liabilities and their payments and increases, each tab
// shown to the users who hold its module.
class TFrmFinanzas : public QWidget, public Ui::TFrmFinanzas {
    Q_OBJECT
public:
    explicit TFrmFinanzas(core::AppContext& ctx);

    // Reads both lists again.
    void refresh();

    void AnadirPasivo();
    void ModificarPasivo();
    void BorrarPasivo();
    void AnadirMovimiento();
    void ModificarMovimiento();
    void BorrarMovimiento();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTabs();

    core::AppContext& ctx_;
};

}  // namespace morva::reports
