#pragma once

#include <QGroupBox>

#include "pos/sales/save/TenderPanel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace morva::sales {

// The payment panel of the sales screen ("Cobro"): its widgets only. The
// sales screen reads them into the tender rules and shows the answers.
class PaymentPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit PaymentPanel(QWidget* parent = nullptr);

    // The five amount boxes and their radios; an empty box counts as 0.
    Tender readTender() const;
    // Writes amounts back after a rule corrected them, without recomputing.
    void writeTender(const Tender& tender);
    // Every amount box, in the order cash, dollars, card, cheque, e-wallet.
    QList<QLineEdit*> amountBoxes() const;
    // Shows a recomputed change.
    void showChange(const ChangeView& view);

    QLineEdit* Edit3;  // Efectivo
    QLineEdit* Edit9;  // Dólares
    QLineEdit* Edit5;  // card
    QLineEdit* Edit6;  // cheque, transfer, other
    QLineEdit* Edit8;  // e-wallet
    QToolButton* BtnCalculadora;
    QToolButton* BtnCalculadora2;
    QRadioButton* RbTDebito;
    QRadioButton* RbTCredito;
    QRadioButton* RbCheque;
    QRadioButton* RbTrans;
    QRadioButton* RbNI;
    QRadioButton* RBNA;
    QLabel* Label9;   // the change
    QLabel* Label28;  // the change in dollars
    QLabel* Label27;  // "T.C.: "
    QLabel* Lblcuenta;
    QLineEdit* TxtCuenta;
    QPushButton* BitBtn9;  // "Seleccionar Cliente (F2)"
    QLabel* LblIdCliente;
    QLabel* LblClienteNombre;
    QLabel* LblDomicilioCliente;
    QListWidget* LstVendedores;
    QToolButton* BtnBuscar;
    QCheckBox* ChkBancos;
    QComboBox* CmbCuentas;
    QLineEdit* TxtInfoExtra;
    QComboBox* CmbMedios;
    QCheckBox* chkcredito;
    QComboBox* CmbPlazos;
    QCheckBox* ChkFactura;
    QCheckBox* Chksinnota;
    QCheckBox* Chk2daopcion;
    QCheckBox* ChkParcialidades;
    QPushButton* BitBtn17;  // "Remisión (F9)"
    QCheckBox* Chk2daRem;
    QPushButton* BitBtn6;   // "Apartado (F10)"
    QCheckBox* ChkAgregar;
    QPushButton* BitBtn1;   // "Aceptar"
    QPushButton* BitBtn2;   // "Ca&ncelar"
};

}  // namespace morva::sales
