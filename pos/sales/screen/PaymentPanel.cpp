#include "pos/sales/screen/PaymentPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "pos/sales/screen/AmountBox.h"

namespace morva::sales {

namespace {

QLineEdit* amountBox(const QString& name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    QFont font = box->font();
    font.setPointSize(font.pointSize() + 4);
    box->setFont(font);
    acceptOnlyAmounts(box);
    return box;
}

QToolButton* calculatorButton() {
    auto* button = new QToolButton;
    button->setText(QStringLiteral("±"));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

PaymentPanel::PaymentPanel(QWidget* parent) : QGroupBox(QStringLiteral("Cobro"), parent) {
    setObjectName(QStringLiteral("GroupBox1"));
    setAutoFillBackground(true);
    // An overlay over the disabled screen: framed, with its caption inside the frame.
    setStyleSheet(QStringLiteral("QGroupBox#GroupBox1 { background: palette(window); border: 2px solid #2a6db0;"
                                 " border-radius: 4px; margin-top: 0px; padding-top: 26px; }"
                                 "QGroupBox#GroupBox1::title { subcontrol-origin: padding; subcontrol-position: top left;"
                                 " left: 10px; top: 4px; font-weight: bold; color: #2a6db0; }"));
    Edit3 = amountBox(QStringLiteral("Edit3"));
    Edit9 = amountBox(QStringLiteral("Edit9"));
    Edit5 = amountBox(QStringLiteral("Edit5"));
    Edit6 = amountBox(QStringLiteral("Edit6"));
    Edit8 = amountBox(QStringLiteral("Edit8"));
    BtnCalculadora = calculatorButton();
    BtnCalculadora2 = calculatorButton();
    RbTDebito = new QRadioButton(QStringLiteral("Tarjeta de Débito"));
    RbTCredito = new QRadioButton(QStringLiteral("Tarjeta de Crédito"));
    RbCheque = new QRadioButton(QStringLiteral("Cheque"));
    RbTrans = new QRadioButton(QStringLiteral("Transf."));
    RbNI = new QRadioButton(QStringLiteral("Otros"));
    RBNA = new QRadioButton(QStringLiteral("N/A"));
    auto* cards = new QButtonGroup(this);
    cards->addButton(RbTDebito);
    cards->addButton(RbTCredito);
    auto* cheques = new QButtonGroup(this);
    for (QRadioButton* r : {RbCheque, RbTrans, RbNI, RBNA}) cheques->addButton(r);
    RbTDebito->setChecked(true);
    RbCheque->setChecked(true);

    auto* cambioTitle = new QLabel(QStringLiteral("Cambio"));
    Label9 = new QLabel(QStringLiteral("$0.00"));
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setAutoFillBackground(true);
    Label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = Label9->font();
    big.setPointSize(big.pointSize() + 10);
    big.setBold(true);
    Label9->setFont(big);
    Label9->setMinimumWidth(180);
    Label28 = new QLabel;
    Label27 = new QLabel(QStringLiteral("T.C.: $0.00"));
    Lblcuenta = new QLabel(QStringLiteral("Últimos 4 dígitos tarjeta/cuenta"));
    TxtCuenta = new QLineEdit;
    TxtCuenta->setMaxLength(250);
    Lblcuenta->hide();
    TxtCuenta->hide();

    BitBtn9 = new QPushButton(QStringLiteral("Seleccionar Cliente (F2)"));
    LblIdCliente = new QLabel;
    LblClienteNombre = new QLabel;
    LblDomicilioCliente = new QLabel;
    LstVendedores = new QListWidget;
    LstVendedores->setMaximumHeight(70);
    BtnBuscar = new QToolButton;
    BtnBuscar->setText(QStringLiteral("Buscar"));
    ChkBancos = new QCheckBox(QStringLiteral("Afectar Bancos"));
    CmbCuentas = new QComboBox;
    CmbCuentas->setEnabled(false);
    TxtInfoExtra = new QLineEdit;
    TxtInfoExtra->setMaxLength(250);
    CmbMedios = new QComboBox;
    chkcredito = new QCheckBox(QStringLiteral("Crédito (F5)"));
    CmbPlazos = new QComboBox;
    ChkFactura = new QCheckBox(QStringLiteral("Imprimir Factura Sin Ticket"));
    Chksinnota = new QCheckBox(QStringLiteral("No imprimir nota (F7)"));
    Chk2daopcion = new QCheckBox(QStringLiteral("2da. Opción de Imp."));
    ChkParcialidades = new QCheckBox(QStringLiteral("Entrega en parcialidades ó pendiente"));
    BitBtn17 = new QPushButton(QStringLiteral("Remisión (F9)"));
    Chk2daRem = new QCheckBox(QStringLiteral("2da. Imp."));
    BitBtn6 = new QPushButton(QStringLiteral("Apartado (F10)"));
    ChkAgregar = new QCheckBox(QStringLiteral("Sumar a Existente"));
    BitBtn1 = new QPushButton(QStringLiteral("Aceptar"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Ca&ncelar"));
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn6, BitBtn9, BitBtn17}) b->setAutoDefault(false);

    auto* g = new QGridLayout(this);
    g->setHorizontalSpacing(8);
    int row = 0;
    const auto amountRow = [&](const QString& caption, QLineEdit* box, QWidget* extra) {
        g->addWidget(new QLabel(caption), row, 0);
        g->addWidget(box, row, 1);
        if (extra) g->addWidget(extra, row, 2);
        ++row;
    };
    amountRow(QStringLiteral("Efectivo"), Edit3, BtnCalculadora);
    amountRow(QStringLiteral("Dólares"), Edit9, BtnCalculadora2);
    g->addWidget(Label27, row++, 1);
    auto* cardKinds = new QHBoxLayout;
    cardKinds->addWidget(RbTDebito);
    cardKinds->addWidget(RbTCredito);
    g->addLayout(cardKinds, row++, 0, 1, 3);
    amountRow(QStringLiteral("Tarjeta"), Edit5, nullptr);
    auto* chequeKinds = new QHBoxLayout;
    for (QRadioButton* r : {RbCheque, RbTrans, RbNI, RBNA}) chequeKinds->addWidget(r);
    g->addLayout(chequeKinds, row++, 0, 1, 3);
    amountRow(QStringLiteral("Cheque/Transf."), Edit6, nullptr);
    amountRow(QStringLiteral("Monedero Electrónico"), Edit8, nullptr);
    g->addWidget(Lblcuenta, row, 0);
    g->addWidget(TxtCuenta, row++, 1, 1, 2);
    g->addWidget(cambioTitle, row, 0);
    g->addWidget(Label9, row++, 1, 1, 2);
    g->addWidget(Label28, row++, 1, 1, 2);

    // Right column: customer, seller, banks, credit and the other choices.
    int r2 = 0;
    g->addWidget(BitBtn9, r2++, 4, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("No. Cliente:")), r2, 4);
    g->addWidget(LblIdCliente, r2++, 5);
    g->addWidget(new QLabel(QStringLiteral("Cliente:")), r2, 4);
    g->addWidget(LblClienteNombre, r2++, 5);
    g->addWidget(new QLabel(QStringLiteral("Domicilio:")), r2, 4);
    g->addWidget(LblDomicilioCliente, r2++, 5);
    g->addWidget(new QLabel(QStringLiteral("Vendedor/Repartidor:")), r2, 4);
    g->addWidget(BtnBuscar, r2++, 5, Qt::AlignLeft);
    g->addWidget(LstVendedores, r2++, 4, 1, 2);
    g->addWidget(ChkBancos, r2, 4);
    g->addWidget(CmbCuentas, r2++, 5);
    g->addWidget(new QLabel(QStringLiteral("Información Extra de la Nota")), r2, 4);
    g->addWidget(TxtInfoExtra, r2++, 5);
    g->addWidget(new QLabel(QStringLiteral("Mercadotecnia")), r2, 4);
    g->addWidget(CmbMedios, r2++, 5);
    g->addWidget(chkcredito, r2, 4);
    g->addWidget(CmbPlazos, r2++, 5);
    g->addWidget(ChkFactura, r2, 4);
    g->addWidget(Chksinnota, r2++, 5);
    g->addWidget(Chk2daopcion, r2, 4);
    g->addWidget(ChkParcialidades, r2++, 5);
    g->setColumnMinimumWidth(3, 16);

    row = std::max(row, r2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn17);
    buttons->addWidget(Chk2daRem);
    buttons->addWidget(BitBtn6);
    buttons->addWidget(ChkAgregar);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    g->addLayout(buttons, row, 0, 1, 6);
}

QList<QLineEdit*> PaymentPanel::amountBoxes() const { return {Edit3, Edit9, Edit5, Edit6, Edit8}; }

Tender PaymentPanel::readTender() const {
    Tender t;
    t.efectivo = amountOf(Edit3);
    t.dolares = amountOf(Edit9);
    t.tarjeta = amountOf(Edit5);
    t.cheque = amountOf(Edit6);
    t.monedero = amountOf(Edit8);
    t.card = RbTCredito->isChecked() ? CardKind::Credito : CardKind::Debito;
    t.chequeKind = RbTrans->isChecked() ? ChequeKind::Transferencia
                   : RbNI->isChecked()  ? ChequeKind::Otros
                   : RBNA->isChecked()  ? ChequeKind::NoAplica
                                        : ChequeKind::Cheque;
    return t;
}

void PaymentPanel::writeTender(const Tender& t) {
    const auto put = [](QLineEdit* box, double value) {
        if (amountOf(box) == value) return;
        const QSignalBlocker quiet(box);
        box->setText(QString::number(value));
    };
    put(Edit3, t.efectivo);
    put(Edit9, t.dolares);
    put(Edit5, t.tarjeta);
    put(Edit6, t.cheque);
    put(Edit8, t.monedero);
}

void PaymentPanel::showChange(const ChangeView& view) {
    if (view.labelsChanged) {
        Label9->setText(view.changeText);
        QPalette palette = Label9->palette();
        palette.setColor(QPalette::Window, view.shortTender ? QColor(Qt::red) : QColor(Qt::white));
        palette.setColor(QPalette::WindowText, view.shortTender ? QColor(Qt::white) : QColor(Qt::black));
        Label9->setPalette(palette);
        Label28->setText(view.dollarsText);
    }
    if (view.acceptEnabled) BitBtn1->setEnabled(*view.acceptEnabled);
    Lblcuenta->setVisible(view.accountBoxVisible);
    TxtCuenta->setVisible(view.accountBoxVisible);
}

}  // namespace morva::sales
