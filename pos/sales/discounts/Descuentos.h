#pragma once

#include <QDialog>
#include <QList>

#include "pos/core/Pick.h"
#include "ui_Descuentos.h"

namespace morva::core {
class AppContext;
}

namespace morva::sales {

// "Descuentos": the named discounts, "Ninguno" first; the chosen one goes to
// the screen that opened the dialog.
class TFrmDescuentos : public QDialog, public Ui::TFrmDescuentos {
    Q_OBJECT
public:
    explicit TFrmDescuentos(core::AppContext& ctx);

    void showFor(const core::PickRequest& request);
    // "Aplicar Descuento": nothing chosen does nothing.
    void aplicar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::AppContext& ctx_;
    core::PickRequest request_;
    QList<int> IndiceDescuentos;  // list position -> discount Id
};

}  // namespace morva::sales
