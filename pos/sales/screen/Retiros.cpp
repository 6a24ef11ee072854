/*
 * Takes a cash withdrawal's amount, currency, person and reason, and closes as accepted only once
 * Withdrawals has stored it. showFor is the way in: it lends the dialog a callback while exec
 * runs, and aceptar passes that on with the entries. Each showing reloads the reasons. A refused
 * attempt leaves the entries in place to be corrected.
 */
#include "pos/sales/screen/Retiros.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/sales/save/Withdrawal.h"
#include "pos/sales/tickets/TicketContext.h"

namespace morva::sales {

TFrmRetiros::TFrmRetiros(core::AppContext& ctx) : ctx_(ctx) {
    setWindowTitle(QStringLiteral("Retiro de Efectivo"));
    txtcantidad = new QLineEdit;
    QFont big = txtcantidad->font();
    big.setPointSize(big.pointSize() + 8);
    txtcantidad->setFont(big);
    core::acceptOnlyAmounts(txtcantidad);
    RbPesos = new QRadioButton(QStringLiteral("Pesos"));
    RbDolares = new QRadioButton(QStringLiteral("Dólares"));
    txtresponsable = new QLineEdit;
    LstMotivos = new QListWidget;
    BtnAceptar = new QPushButton(QStringLiteral("Aceptar"));
    BtnCancelar = new QPushButton(QStringLiteral("Ca&ncelar"));
    // Auto-default buttons would be pressed by Enter in a text box. Here Enter moves from amount
    // to person to reasons, and activating a reason presses Aceptar.
    BtnAceptar->setAutoDefault(false);
    BtnCancelar->setAutoDefault(false);

    auto* amount = new QHBoxLayout;
    amount->addWidget(new QLabel(QStringLiteral("$")));
    amount->addWidget(txtcantidad);
    auto* currency = new QHBoxLayout;
    currency->addWidget(RbPesos);
    currency->addWidget(RbDolares);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnAceptar);
    buttons->addWidget(BtnCancelar);
    auto* form = new QFormLayout(this);
    form->addRow(amount);
    form->addRow(currency);
    form->addRow(QStringLiteral("Responsable:"), txtresponsable);
    form->addRow(QStringLiteral("Motivo:"), LstMotivos);
    form->addRow(buttons);

    connect(txtcantidad, &QLineEdit::returnPressed, txtresponsable, qOverload<>(&QWidget::setFocus));
    connect(txtresponsable, &QLineEdit::returnPressed, LstMotivos, qOverload<>(&QWidget::setFocus));
    connect(LstMotivos, &QListWidget::itemActivated, BtnAceptar, &QPushButton::click);
    connect(BtnAceptar, &QPushButton::clicked, this, &TFrmRetiros::aceptar);
    connect(BtnCancelar, &QPushButton::clicked, this, [this] {
        clearEntries();
        reject();
    });
}

void TFrmRetiros::showFor(std::function<void()> checaEfectivo) {
    checaEfectivo_ = std::move(checaEfectivo);
    exec();
    // exec returns once the dialog closes; dropping the callback then keeps whatever it captured
    // from being used later.
    checaEfectivo_ = {};
}

void TFrmRetiros::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RbPesos->setChecked(true);
    devices::SystemTicketSink sink;
    const TicketContext context = ticketContext(ctx_, sink);
    // Both lists are emptied and filled together, because a row's id is found by its position.
    LstMotivos->clear();
    motivos_.clear();
    for (const auto& [id, categoria] : Withdrawals(context).reasons()) {
        motivos_ << id;
        LstMotivos->addItem(categoria);
    }
    txtcantidad->setFocus();
}

void TFrmRetiros::aceptar() {
    // Blocks a second click or Enter until this attempt ends, so one withdrawal is not stored
    // twice. It is enabled again before the result is tested, so a refused attempt can be retried.
    BtnAceptar->setEnabled(false);
    devices::SystemTicketSink sink;
    const TicketContext context = ticketContext(ctx_, sink);
    const int row = LstMotivos->currentRow();
    // A list row can be current without being selected, so both are tested. Row 2 sends
    // motivos_[2]; no selected reason sends 0.
    const WithdrawalInput input{txtcantidad->text(), RbDolares->isChecked(), txtresponsable->text(),
                                row >= 0 && LstMotivos->currentItem()->isSelected() ? motivos_.value(row) : 0};
    const bool stored = Withdrawals(context).accept(input, checaEfectivo_).has_value();
    BtnAceptar->setEnabled(true);
    if (!stored) return;
    clearEntries();
    accept();
}

// Clearing the selection alone would leave a current row, so that is reset too.
void TFrmRetiros::clearEntries() {
    txtcantidad->clear();
    txtresponsable->clear();
    LstMotivos->clearSelection();
    LstMotivos->setCurrentRow(-1);
}

}  // namespace morva::sales
