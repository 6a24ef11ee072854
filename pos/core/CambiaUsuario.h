#pragma once

#include <QDialog>

#include "pos/core/CambiaUsuarioLogic.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace morva::core {

class AppContext;

// "Cambiar Usuario": lives for the whole run and is shown modally; it closes
// only once a user has given the right password.
class TFrmCambiaUsuario : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCambiaUsuario(AppContext& ctx);

    QComboBox* LstUsuario;
    QLineEdit* Edit1;  // password
    QPushButton* BtnCambiar;
    bool LogCor = false;  // a change succeeded during this showing

    void reject() override;

signals:
    // The logged-in user is now the chosen one: permissions must follow.
    void userChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cambiar();

    CambiaUsuarioLogic logic_;
};

}  // namespace morva::core
