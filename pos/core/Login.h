#pragma once

#include <QDialog>

#include "pos/core/LoginLogic.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace morva::core {

class AppContext;

// The login window: company, user and password. Accepted once a user has
// logged in; rejected when cancelled or when the program must end.
class TFrmLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLogin(AppContext& ctx);

    // Rejected because the chosen company's database failed: end the program.
    bool fatal() const { return fatal_; }

    QLineEdit* Edit1;  // user
    QLineEdit* Edit2;  // password
    QComboBox* CmbEmpresas;
    QPushButton* BtnEntrar;
    QPushButton* BtnCancelar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshCompanies();
    void entrar();
    // Until a valid new password is given (true) or the dialog is cancelled.
    bool askNewPassword();
    void showProgress(int done, int total);

    AppContext& ctx_;
    LoginLogic logic_;
    QLabel* lblEmpresa_;
    QLabel* lblSincronizando_;
    QProgressBar* progress_;
    bool listShown_ = false;
    bool fatal_ = false;
};

}  // namespace morva::core
