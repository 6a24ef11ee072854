/*
 * Builds a modal form with two hidden-text boxes and hands back what was typed. Nothing is
 * compared or stored here: Aceptar closes with accept() even when the boxes differ or are empty,
 * so the caller checks both texts. The boxes keep their contents after closing, which lets the
 * caller read them then, or call clear() and run the dialog again.
 */
#include "pos/core/NewPasswordDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "pos/core/CoreTexts.h"

namespace morva::core {

NewPasswordDialog::NewPasswordDialog(const QString& usuario, QWidget* parent, const QString& notice) : QDialog(parent) {
    setWindowTitle(texts::kPasswordNuevoTitulo);
    setModal(true);
    // The user name is appended with nothing between, so a caller's `notice` has to end with its
    // own space or line break.
    auto* aviso = new QLabel((notice.isEmpty() ? texts::kPasswordNuevoAviso : notice) + usuario, this);
    aviso->setWordWrap(true);
    EdtPassword = new QLineEdit(this);
    EdtConfirmacion = new QLineEdit(this);
    for (QLineEdit* box : {EdtPassword, EdtConfirmacion}) box->setEchoMode(QLineEdit::Password);
    BtnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnAceptar->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(aviso, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Password nuevo "), this), 1, 0);
    grid->addWidget(EdtPassword, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Confirma el password "), this), 2, 0);
    grid->addWidget(EdtConfirmacion, 2, 1, 1, 2);
    grid->addWidget(BtnAceptar, 3, 1);
    grid->addWidget(BtnCancelar, 3, 2);

    connect(EdtPassword, &QLineEdit::returnPressed, EdtConfirmacion, qOverload<>(&QWidget::setFocus));
    connect(BtnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QString NewPasswordDialog::password() const { return EdtPassword->text(); }
QString NewPasswordDialog::confirmacion() const { return EdtConfirmacion->text(); }

// Focus goes back to the first box because both texts have to be typed again.
void NewPasswordDialog::clear() {
    EdtPassword->clear();
    EdtConfirmacion->clear();
    EdtPassword->setFocus();
}

}  // namespace morva::core
