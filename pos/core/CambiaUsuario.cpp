/*
 * Shows the change-of-user dialog and keeps it open until the logic accepts a password. Each
 * showing reloads the users and clears LogCor; cambiar() sets it on success, and reject() and
 * closeEvent() consult it before letting the dialog go.
 */
#include "pos/core/CambiaUsuario.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace morva::core {

TFrmCambiaUsuario::TFrmCambiaUsuario(AppContext& ctx) : logic_(ctx) {
    setWindowTitle(QStringLiteral("Cambiar Usuario"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    LstUsuario = new QComboBox(this);
    Edit1 = new QLineEdit(this);
    Edit1->setEchoMode(QLineEdit::Password);
    BtnCambiar = new QPushButton(QStringLiteral("Cambiar Usuario"), this);
    // As an auto-default button it would also be clicked by Enter in the password box, and
    // cambiar() would run twice.
    BtnCambiar->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Usuario:"), LstUsuario);
    form->addRow(QStringLiteral("Password:"), Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(BtnCambiar, 0, Qt::AlignRight);

    // activated comes from the user's choice only, so filling the list does not move the focus.
    connect(LstUsuario, &QComboBox::activated, Edit1, [this] { Edit1->setFocus(); });
    connect(Edit1, &QLineEdit::returnPressed, this, &TFrmCambiaUsuario::cambiar);
    connect(BtnCambiar, &QPushButton::clicked, this, &TFrmCambiaUsuario::cambiar);
}

void TFrmCambiaUsuario::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog object is reused, so a success from an earlier showing must not unlock this one.
    LogCor = false;
    LstUsuario->clear();
    for (const auto& [id, usuario] : logic_.usuarios()) LstUsuario->addItem(usuario, id);
    Edit1->clear();
    LstUsuario->setFocus();
    // Deferred until the event loop runs again, when the dialog is on screen; it may have been
    // hidden by then, hence the check.
    QTimer::singleShot(0, LstUsuario, [this] {
        if (isVisible()) LstUsuario->showPopup();
    });
}

void TFrmCambiaUsuario::cambiar() {
    const int id = LstUsuario->currentIndex() >= 0 ? LstUsuario->currentData().toInt() : 0;
    switch (logic_.cambiar(id, Edit1->text())) {
    case CambioResult::EmptyPassword:
        return;
    case CambioResult::WrongPassword:
    case CambioResult::ShippedPassword:
        Edit1->setFocus();
        return;
    case CambioResult::Changed:
        // Set ahead of the closing, because the guards refuse to close while it is false.
        LogCor = true;
        emit userChanged();
        accept();
        return;
    }
}

void TFrmCambiaUsuario::reject() {
    // Esc arrives here, so it does nothing until a change has succeeded.
    if (LogCor) QDialog::reject();
}

void TFrmCambiaUsuario::closeEvent(QCloseEvent* event) {
    if (LogCor) QDialog::closeEvent(event);
    else event->ignore();
}

}  // namespace morva::core
