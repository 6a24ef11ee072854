#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace morva::core {
class AppContext;
}

namespace morva::sales {

// "Retiro de Efectivo": cash taken out of the drawer, with who takes it and why.
class TFrmRetiros : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRetiros(core::AppContext& ctx);

    // Shows the dialog modally; after a withdrawal `checaEfectivo` lets the
    // sales screen that asked check its cash limit again (may be empty).
    void showFor(std::function<void()> checaEfectivo);

    QLineEdit* txtcantidad;
    QRadioButton* RbPesos;
    QRadioButton* RbDolares;
    QLineEdit* txtresponsable;
    QListWidget* LstMotivos;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void aceptar();
    void clearEntries();

    core::AppContext& ctx_;
    QList<int> motivos_;  // list position -> category Id
    std::function<void()> checaEfectivo_;
};

}  // namespace morva::sales
