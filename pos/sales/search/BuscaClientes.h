#pragma once

#include <QDialog>

#include "pos/core/Pick.h"
#include "ui_BuscaClientes.h"

class QLineEdit;

namespace morva::core {
class AppContext;
}

namespace morva::sales {

struct CustomerFilter;

// "Buscar Cliente": narrows the customers by one of its boxes and hands the
// chosen one to the screen that opened it.
class TFrmBuscaClientes : public QDialog, public Ui::TFrmBuscaClientes {
    Q_OBJECT
public:
    explicit TFrmBuscaClientes(core::AppContext& ctx);

    // Shows the dialog for `request`'s caller; the boxes keep their texts.
    void showFor(const core::PickRequest& request);

    void search();
    // The highlighted customer goes to the caller (`GuardarCredito`).
    void GuardarCredito();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLineEdit*> boxes() const;  // in the order of Left and Right
    void boxEdited(QLineEdit* box);
    void altaCliente();     // "&Alta Cliente"
    void verDatosExtras();  // "&Ver Datos Extras"

    core::AppContext& ctx_;
    core::PickRequest request_;
};

}  // namespace morva::sales
