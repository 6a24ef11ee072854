/*
 * Shows the login window and hands what was typed to LoginLogic, whose result decides whether the
 * dialog closes, asks for a new password or stays open for another try. The company list is read
 * again when the window shows and after a failed try that keeps it open, because the logic may
 * have gone back to the main database. The dialog ends accepted on a login, and rejected on a
 * cancel or a fatal failure, which fatal() tells apart.
 */
#include "pos/core/Login.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "pos/core/AppContext.h"
#include "pos/core/NewPasswordDialog.h"

namespace morva::core {

TFrmLogin::TFrmLogin(AppContext& ctx) : ctx_(ctx), logic_(ctx) {
    setWindowTitle(QStringLiteral("Acceso Zumetrix"));
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit2->setEchoMode(QLineEdit::Password);
    CmbEmpresas = new QComboBox(this);
    lblEmpresa_ = new QLabel(QStringLiteral("Empresa "), this);
    BtnEntrar = new QPushButton(QStringLiteral("Entrar"), this);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // Enter belongs to the edit boxes, not to a default button.
    BtnEntrar->setAutoDefault(false);
    BtnCancelar->setAutoDefault(false);
    lblSincronizando_ = new QLabel(QStringLiteral("Sincronizando..."), this);
    progress_ = new QProgressBar(this);
    lblSincronizando_->hide();
    progress_->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Usuario "), this), 0, 0);
    grid->addWidget(Edit1, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Password "), this), 1, 0);
    grid->addWidget(Edit2, 1, 1, 1, 2);
    grid->addWidget(lblEmpresa_, 2, 0);
    grid->addWidget(CmbEmpresas, 2, 1, 1, 2);
    grid->addWidget(BtnEntrar, 3, 1);
    grid->addWidget(BtnCancelar, 3, 2);
    grid->addWidget(lblSincronizando_, 4, 0);
    grid->addWidget(progress_, 4, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Versión: 5.14.2"), this), 5, 0, 1, 3);

    // Enter in the user box moves on to the password, and Enter there logs in.
    connect(Edit1, &QLineEdit::returnPressed, Edit2, qOverload<>(&QWidget::setFocus));
    connect(Edit2, &QLineEdit::returnPressed, this, &TFrmLogin::entrar);
    connect(BtnEntrar, &QPushButton::clicked, this, &TFrmLogin::entrar);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    refreshCompanies();
    // Centred, then 80 pixels higher. On a free area of 1920 by 1040 at the origin, a window of
    // 400 by 200 goes to x = 959 - 199 = 760 and y = 519 - 99 - 80 = 340.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center() - QPoint(0, 80));
    Edit1->setFocus();
}

void TFrmLogin::refreshCompanies() {
    // Each item carries its database file name, which finds the earlier choice again after the
    // refill; if its row is gone, the first company stays selected.
    const QString chosen = CmbEmpresas->currentData().toString();
    const QList<Empresa> rows = logic_.empresas();
    CmbEmpresas->clear();
    for (const Empresa& row : rows) CmbEmpresas->addItem(row.Empresa, row.BaseDeDatos);
    if (const int at = CmbEmpresas->findData(chosen); at >= 0) CmbEmpresas->setCurrentIndex(at);
    listShown_ = LoginLogic::listShown(rows);
    CmbEmpresas->setVisible(listShown_);
    lblEmpresa_->setVisible(listShown_);
}

void TFrmLogin::showProgress(int done, int total) {
    lblSincronizando_->show();
    progress_->show();
    progress_->setMaximum(total);
    progress_->setValue(done);
    // The login runs inside one event handler, so the bar is drawn meanwhile only if waiting
    // events are handled here.
    QApplication::processEvents();
}

void TFrmLogin::entrar() {
    const bool shown = listShown_;
    // showProgress handles events in the middle of the login, when a click on either button would
    // otherwise act on the dialog.
    BtnEntrar->setEnabled(false);
    BtnCancelar->setEnabled(false);
    const LoginResult result = logic_.entrar(Edit1->text(), Edit2->text(), shown,
                                             shown ? CmbEmpresas->currentText() : QString(),
                                             shown ? CmbEmpresas->currentData().toString() : QString(),
                                             [this](int done, int total) { showProgress(done, total); });
    BtnEntrar->setEnabled(true);
    BtnCancelar->setEnabled(true);
    lblSincronizando_->hide();
    progress_->hide();
    switch (result) {
    case LoginResult::LoggedIn:
        accept();
        return;
    case LoginResult::Fatal:
        // Set before reject, so that whoever waits on the dialog can already tell this from a
        // cancel.
        fatal_ = true;
        reject();
        return;
    case LoginResult::UnknownUser:
        refreshCompanies();
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    case LoginResult::WrongPassword:
        refreshCompanies();
        Edit2->setFocus();
        Edit2->selectAll();
        return;
    case LoginResult::Refused:
        refreshCompanies();
        return;
    case LoginResult::NewPasswordNeeded:
        if (askNewPassword()) {
            accept();
            return;
        }
        refreshCompanies();
        Edit2->setFocus();
        Edit2->selectAll();
        return;
    }
}

// Each refused password opens the dialog again, while the logic keeps the checked user waiting. On
// a cancel that user must be dropped, which also brings back the main database.
bool TFrmLogin::askNewPassword() {
    NewPasswordDialog dialog(Edit1->text(), this);
    while (dialog.exec() == QDialog::Accepted) {
        if (logic_.nuevoPassword(dialog.password(), dialog.confirmacion()) == LoginResult::LoggedIn) return true;
        dialog.clear();
    }
    logic_.cancelNuevoPassword();
    return false;
}

}  // namespace morva::core
