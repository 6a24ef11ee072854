#pragma once

#include <QDialog>

#include "pos/sales/screen/SalesScreenRules.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace morva::sales {

// "Calculadora": adds and subtracts amounts and writes the sum into the
// payment panel's box that opened it.
class TFrmCalculadora : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCalculadora(QWidget* parent = nullptr);

    // Clears the calculator, starts from the box's text, empties the box and
    // shows the calculator modally; "Aceptar" writes the sum into `box`.
    void calculate(QLineEdit* box);

    QListWidget* LstHistorial;
    QLineEdit* TxtNumeros;
    QPushButton* BtnLimpiar;
    QPushButton* BtnAceptar;
    Calculator calculator;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHistory();
    void aceptar();

    QLineEdit* Padre = nullptr;  // the panel's box
};

}  // namespace morva::sales
