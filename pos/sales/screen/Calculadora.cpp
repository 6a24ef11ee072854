/*
 * Runs a small adding machine in a modal dialog on behalf of one amount box. calculate() remembers
 * that box and seeds the shared calculator with its text; keys caught in eventFilter() feed it
 * operands, and the history list is redrawn after each. aceptar() writes the result back and
 * closes.
 */
#include "pos/sales/screen/Calculadora.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/core/AmountBox.h"

namespace morva::sales {

TFrmCalculadora::TFrmCalculadora(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Calculadora"));
    LstHistorial = new QListWidget;
    TxtNumeros = new QLineEdit;
    core::acceptOnlyAmounts(TxtNumeros);
    TxtNumeros->installEventFilter(this);
    BtnLimpiar = new QPushButton(QStringLiteral("Limpiar"));
    BtnAceptar = new QPushButton(QStringLiteral("Aceptar"));
    // Otherwise Enter could press one of these buttons through the dialog's default handling.
    BtnLimpiar->setAutoDefault(false);
    BtnAceptar->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnLimpiar);
    buttons->addWidget(BtnAceptar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LstHistorial);
    layout->addWidget(TxtNumeros);
    layout->addLayout(buttons);
    resize(260, 320);
    connect(BtnLimpiar, &QPushButton::clicked, this, [this] {
        calculator.clear();
        TxtNumeros->clear();
        showHistory();
    });
    connect(BtnAceptar, &QPushButton::clicked, this, &TFrmCalculadora::aceptar);
}

// The text is read before the box is cleared. Leaving with Esc therefore leaves the box empty.
void TFrmCalculadora::calculate(QLineEdit* box) {
    Padre = box;
    calculator.start(box->text());
    box->clear();
    TxtNumeros->clear();
    showHistory();
    TxtNumeros->setFocus();
    exec();
}

void TFrmCalculadora::aceptar() {
    if (Padre) {
        Padre->setText(calculator.result());
        Padre->setFocus();
    }
    accept();
}

void TFrmCalculadora::showHistory() {
    LstHistorial->clear();
    LstHistorial->addItems(calculator.history);
    if (LstHistorial->count() > 0) LstHistorial->setCurrentRow(LstHistorial->count() - 1);
}

// The operator key applies to the number already typed, as on an adding machine. Starting from
// 100, "20" then minus subtracts 20, and "5" then Enter adds 5 and accepts 85. Returning true
// keeps the key from the line edit and the dialog.
bool TFrmCalculadora::eventFilter(QObject* watched, QEvent* event) {
    if (watched != TxtNumeros || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString operand = TxtNumeros->text();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        calculator.add(operand);
        TxtNumeros->clear();
        showHistory();
        aceptar();
        return true;
    case Qt::Key_Plus:
        calculator.add(operand);
        break;
    case Qt::Key_Minus:
        calculator.subtract(operand);
        break;
    default:
        return QDialog::eventFilter(watched, event);
    }
    TxtNumeros->clear();
    showHistory();
    return true;
}

// Receives keys that the focused widget left unhandled.
void TFrmCalculadora::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        BtnLimpiar->click();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc closes without writing back
}

}  // namespace morva::sales
