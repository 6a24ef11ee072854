#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace morva::core {

// Asks for a new password and its confirmation: after a login with the
// password a new database ships with, or for `notice` when one is given.
class NewPasswordDialog : public QDialog {
    Q_OBJECT
public:
    NewPasswordDialog(const QString& usuario, QWidget* parent, const QString& notice = {});

    QString password() const;
    QString confirmacion() const;
    // Empties both boxes for another try.
    void clear();

    QLineEdit* EdtPassword;
    QLineEdit* EdtConfirmacion;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;
};

}  // namespace morva::core
