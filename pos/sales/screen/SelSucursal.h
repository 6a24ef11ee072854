#pragma once

#include <QDialog>
#include <QList>
#include <optional>

#include "ui_SelSucursal.h"

namespace morva::core {
class AppContext;
}

namespace morva::sales {

// "Seleccionar Sucursal": the branch a transfer goes to. Lives for the
// whole run; its list is read again each time it is shown.
class TFrmSelSucursal : public QDialog, public Ui::TFrmSelSucursal {
    Q_OBJECT
public:
    explicit TFrmSelSucursal(core::AppContext& ctx);

    // Shown modally; the branch picked with a double click or Enter, none
    // when the dialog was closed otherwise.
    std::optional<int> choose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick();

    core::AppContext& ctx_;
    QList<int> ids_;  // row -> tbl_app_sucursales.Id
    std::optional<int> picked_;
};

}  // namespace morva::sales
