/*
 * Connects the payment widgets to flow_: an event gathers the boxes into a Tender, flow_ computes,
 * and applyChange writes the answer back to boxes, labels and buttons. The amount boxes report
 * changes made by code as well as typing, so writes block their signals unless a recompute is
 * wanted. The credit box is guarded by correcting_ instead. Closing the panel restores what may be
 * used, while reset clears what was entered. Saving is left to the screen, which first asks accept
 * whether it may go on.
 */
#include "pos/sales/screen/PaymentPanel.h"

#include <QKeyEvent>
#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/sales/cart/SaleCart.h"
#include "pos/sales/screen/Calculadora.h"
#include "schema/Database.h"

namespace morva::sales {

namespace perm = core::permission;

// The cart is held by reference: its total and customer are read afresh at each event, and it must
// outlive the panel.
PaymentPanel::PaymentPanel(core::AppContext& ctx, PermissionCheck& permissions, const SaleCart& cart, QWidget* parent)
    : QGroupBox(parent), ctx_(ctx), cart_(cart), flow_(ctx, permissions) {
    setupUi(this);
    for (QLineEdit* box : amountBoxes()) core::acceptOnlyAmounts(box);
    for (QWidget* hidden : std::initializer_list<QWidget*>{this, Lblcuenta, TxtCuenta, CmbPlazos}) hidden->hide();
    // The account row keeps its room while hidden: the panel is laid out
    // once when it opens, and the row must not squeeze the others when a
    // card or cheque amount brings it up.
    for (QWidget* row : std::initializer_list<QWidget*>{Lblcuenta, TxtCuenta}) {
        QSizePolicy policy = row->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        row->setSizePolicy(policy);
    }
    Label27->setVisible(core::isOne(ctx.conf().ConfMuestraDolares));
    Label28->setVisible(core::isOne(ctx.conf().ConfMuestraDolares));
    Chk2daopcion->setVisible(core::isOne(ctx.conf().Conf2daopcion));
    calculadora = new TFrmCalculadora(parent);
    wire();
}

// Meant to run once, from the constructor; a second run would double the connections, and each
// change would be handled twice.
void PaymentPanel::wire() {
    for (QLineEdit* box : amountBoxes()) {
        connect(box, &QLineEdit::textChanged, this, &PaymentPanel::tenderChanged);
        box->installEventFilter(this);
    }
    TxtCuenta->installEventFilter(this);
    // clicked comes only from the user, so reset can set the radios without a recompute. toggled
    // would also fire for the radio losing its mark.
    for (QRadioButton* radio : {RbCheque, RbTrans, RbNI, RBNA})
        connect(radio, &QRadioButton::clicked, this, &PaymentPanel::tenderChanged);
    connect(BtnCalculadora, &QToolButton::clicked, this, [this] { calculadora->calculate(Edit3); });
    connect(BtnCalculadora2, &QToolButton::clicked, this, [this] { calculadora->calculate(Edit9); });
    connect(BitBtn2, &QPushButton::clicked, this, &PaymentPanel::closePanel);
    // The recompute follows the signal, so a directly connected slot has finished choosing the
    // customer by then.
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
        emit customerWanted();
        tenderChanged();
    });
    connect(chkcredito, &QCheckBox::toggled, this, &PaymentPanel::creditoClick);
    connect(CmbPlazos, &QComboBox::activated, this, [this](int index) {
        if (auto view = flow_.planChosen(index)) applyChange(*view);
    });
    // Unticking credit here is not guarded by correcting_, so creditoClick takes the credit back
    // before the box is disabled. Unticking Chksinnota enables the three boxes again but does not
    // restore their earlier ticks.
    connect(Chksinnota, &QCheckBox::toggled, this, [this](bool ticked) {
        for (QCheckBox* box : {chkcredito, ChkFactura, Chk2daopcion}) {
            if (ticked) box->setChecked(false);
            box->setEnabled(!ticked);
        }
    });
    connect(ChkFactura, &QCheckBox::toggled, this, [this](bool ticked) {
        if (!ticked || cart_.Cliente != 0) return;
        ctx_.messages().show(QStringLiteral("Por favor selecciona un cliente"));
        // This runs the handler again with ticked false, which returns at once.
        ChkFactura->setChecked(false);
    });
    connect(ChkBancos, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked && cart_.Cliente == 0) {
            ctx_.messages().show(QStringLiteral("Por favor selecciona un cliente, Gracias!"));
            // The nested call with ticked false disables CmbCuentas, so this one only has to move
            // the focus and leave.
            ChkBancos->setChecked(false);
            BitBtn9->setFocus();
            return;
        }
        CmbCuentas->setEnabled(ticked);
    });
    connect(BitBtn17, &QPushButton::clicked, this, &PaymentPanel::remissionWanted);
    // A layaway takes the amounts of the open panel.
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        if (isVisible()) emit layawayWanted();
    });
    connect(BtnBuscar, &QToolButton::clicked, this, &PaymentPanel::sellerSearchWanted);
}

// Plans and sellers are matched to their ids by position, so each id list must grow in step with
// its widget. Media and accounts carry their id as item data. Nothing is cleared first: a second
// call would list everything twice.
void PaymentPanel::fillLists(db::Database& db) {
    const domain::ChoiceLists lists(db);
    for (const domain::Choice& medio : lists.marketingMedia()) CmbMedios->addItem(medio.name, medio.id);
    // Adding to an empty combo box selects its first item; -1 takes that back so that a medium
    // counts as chosen only when someone picks it.
    CmbMedios->setCurrentIndex(-1);
    for (const domain::BankAccount& cuenta : lists.bankAccountsByBank())
        CmbCuentas->addItem(cuenta.Banco + QStringLiteral("-") + cuenta.Cuenta, cuenta.id);
    CmbCuentas->setCurrentIndex(-1);  // the cashier picks the account
    for (const domain::Choice& plazo : lists.instalmentPlans()) {
        CmbPlazos->addItem(plazo.name);
        flow_.planIds << plazo.id;
    }
    for (const domain::Choice& vendedor : lists.salespeople()) {
        LstVendedores->addItem(vendedor.name);
        flow_.sellerIds << vendedor.id;
    }
}

// Sets each widget both ways, overriding whatever enabled it before. The dollar box Edit9 and the
// e-wallet box Edit8 have no gate here.
void PaymentPanel::applyPermissions(PermissionCheck& permissions) {
    const QList<std::pair<int, QWidget*>> gated = {{perm::kLayaway, BitBtn6},     {perm::kCashTender, Edit3},
                                                   {perm::kCardTender, Edit5},    {perm::kChequeTender, Edit6},
                                                   {perm::kRemission, BitBtn17},  {perm::kChooseCustomer, BitBtn9},
                                                   {perm::kNoTicket, Chksinnota}, {perm::kSalesperson, LstVendedores}};
    for (const auto& [modulo, widget] : gated) widget->setEnabled(permissions.Activado(modulo));
}

// Changes a box without creditoClick treating it as the cashier's action. The signal is still
// emitted, so the other handlers, such as those of Chksinnota and ChkFactura, do run.
void PaymentPanel::setChecked(QCheckBox* box, bool ticked) {
    correcting_ = true;
    box->setChecked(ticked);
    correcting_ = false;
}

// ---------------------------------------------------------------- opening and closing

void PaymentPanel::showCash() {
    setTitle(QStringLiteral("Pago en Efectivo"));
    show();
    setChecked(chkcredito, false);
    setChecked(ChkParcialidades, false);
    for (QLineEdit* box : amountBoxes()) {
        const QSignalBlocker quiet(box);
        box->setText(QStringLiteral("0"));
    }
    Label27->setText(QStringLiteral("T.C.: ") + ctx_.conf().moneyText(ctx_.conf().ConfTipoCambio));
}

void PaymentPanel::openForSale() {
    // closePanel enables this box for every cart, so each opening sets it again from the cart's
    // wallet.
    Edit8->setEnabled(cart_.wallet.has_value());
    showCash();
    // creditoClick normally hides the plans, but showCash bypassed it.
    CmbPlazos->setVisible(false);
    // Comes after showCash so that the tender read here is all zeros; open also tells flow_ that
    // credit is off.
    applyChange(flow_.open(cart_, readTender()));
    for (QLineEdit* box : {Edit3, Edit5, Edit6})
        if (box->isEnabled()) {
            // The first usable box gets the focus: card when cash is not permitted. Selecting its
            // text lets the first digit replace the 0.
            box->setFocus();
            box->selectAll();
            break;
        }
}

// flow_.open is not called, so no change is computed for this opening. closePanel enables the same
// list of widgets again; alter both lists together.
void PaymentPanel::openForRemission() {
    showCash();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Edit3, Edit9, Edit5, Edit6, Edit8, CmbPlazos, BitBtn1, ChkBancos, BitBtn6})
        w->setEnabled(false);
}

// Leaves the typed amounts in place; clearing them is the work of reset or of the next opening.
void PaymentPanel::closePanel() {
    if (core::MainWindow* main = ctx_.mainWindow()) main->showKeypad(false);
    hide();
    ChkBancos->setChecked(false);
    // Needed when ChkBancos was not ticked, because then the line above emits nothing and its
    // handler does not run.
    CmbCuentas->setEnabled(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Edit3, Edit9, Edit5, Edit6, Edit8, CmbPlazos, BitBtn1, ChkBancos, BitBtn6})
        w->setEnabled(true);
    emit closed();  // the screen applies the permission gates again
}

// Prepares for the next sale without recomputing: the boxes are cleared with their signals
// blocked.
void PaymentPanel::reset(bool keepSeller) {
    RbCheque->setChecked(true);
    RbTDebito->setChecked(true);
    for (QLineEdit* box : {Edit8, Edit3, TxtCuenta, Edit5, Edit6}) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    // Otherwise the next sale's credit checks would still use this customer.
    flow_.clearCustomer();
    if (!keepSeller) LstVendedores->setCurrentRow(-1);
    // A credit sale left "Afectar Bancos" disabled; the next sale may use it again.
    ChkBancos->setChecked(false);
    ChkBancos->setEnabled(true);
    CmbCuentas->setEnabled(false);
    CmbCuentas->setCurrentIndex(-1);
    TxtInfoExtra->clear();
    // If Chksinnota was ticked, clearing it also runs its handler, which enables the credit,
    // invoice and second-option boxes again.
    for (QCheckBox* box : {chkcredito, ChkParcialidades, Chksinnota, ChkFactura, Chk2daopcion}) setChecked(box, false);
    CmbMedios->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- amounts and credit

void PaymentPanel::tenderChanged() {
    // Changes made while the panel is hidden are ignored; openForSale starts the computation anew.
    if (isVisible()) applyChange(flow_.tenderChanged(readTender(), cart_.Total, chkcredito->isChecked()));
}

// The tender held by flow_ is written back first, since it may differ from what was typed, so the
// boxes show the amounts in force when the message appears. The focus moves last, after the
// message can no longer take it.
void PaymentPanel::applyChange(const ChangeView& view) {
    writeTender(flow_.tender().tender);
    if (!view.message.isEmpty()) ctx_.messages().show(view.message);
    showChange(view);
    if (view.focusCash) {
        Edit3->setFocus();
        Edit3->selectAll();
    }
}

void PaymentPanel::amountEnter() {
    // A short tender goes to credit where credit is automatic; else, where the
    // payment need not be captured, the cash box makes up the total.
    if (flow_.creditsItself()) chkcredito->setChecked(true);
    else if (flow_.paysInFull()) payRestInCash();
    // Both branches above recompute before returning, so the button's state already reflects the
    // credit or the added cash.
    if (BitBtn1->isEnabled()) BitBtn1->click();
}

// The text is set with signals on, so tenderChanged recomputes the change with the new cash. An
// empty cash box and a change of -60 put 60 in the box.
void PaymentPanel::payRestInCash() {
    if (const auto cash = flow_.cashMakingUpTotal(chkcredito->isChecked()))
        Edit3->setText(QString::fromStdString(plainText(*cash)));
}

// Runs for the cashier's ticks and for those set by amountEnter, accept and Chksinnota. A refused
// tick is taken back under correcting_, so flow_ does not receive it as a second, separate untick.
void PaymentPanel::creditoClick(bool ticked) {
    if (correcting_) return;
    const CreditCheck check = flow_.creditToggled(ticked, readTender(), cart_.Total);
    if (!check.refusal.isEmpty()) {
        ctx_.messages().show(check.refusal);
        setChecked(chkcredito, false);
        if (check.focusCustomerButton) BitBtn9->setFocus();
    }
    CmbPlazos->setVisible(ticked && check.accepted);
    // Accepted credit excludes the bank option. A refused tick takes neither branch and leaves
    // that option as it was.
    if (check.accepted) {
        ChkBancos->setChecked(false);
        ChkBancos->setEnabled(false);
    } else if (!ticked) {
        ChkBancos->setEnabled(true);
    }
    // An unset value leaves the button alone. The change is applied afterwards, so its own button
    // state wins if both are given.
    if (check.acceptEnabled) BitBtn1->setEnabled(*check.acceptEnabled);
    if (check.change) applyChange(*check.change);
}

// Filling an empty box is not blocked, so the change is recomputed before flow_ checks it.
bool PaymentPanel::accept() {
    // Empty boxes count as 0.
    for (QLineEdit* box : amountBoxes())
        if (box->text().isEmpty()) box->setText(QStringLiteral("0"));
    AcceptState state;
    state.hasCustomer = cart_.Cliente != 0;
    state.marketingChosen = CmbMedios->currentIndex() >= 0;
    state.sellerChosen = LstVendedores->currentRow() >= 0;
    state.bancos = ChkBancos->isChecked();
    state.accountChosen = CmbCuentas->currentIndex() >= 0;
    state.cashBoxEnabled = Edit3->isEnabled();
    state.accountBoxVisible = TxtCuenta->isVisible();
    state.cuenta = TxtCuenta->text();
    state.credito = chkcredito->isChecked();
    AcceptStep step = flow_.accept(state);
    // Ticking runs creditoClick, which may refuse and untick the box, so the state is read back
    // before the second check. A further request to tick is not followed, which rules out a loop.
    if (step.tickCredit) {
        chkcredito->setChecked(true);
        state.credito = chkcredito->isChecked();
        step = flow_.accept(state);
    }
    // The ChkBancos handler takes this tick back when the cart has no customer.
    if (step.tickBancos) ChkBancos->setChecked(true);
    if (step.refusal.isEmpty()) {
        // Cash is topped up only once the checks have passed, so a refused sale keeps the amounts
        // as typed. With credit ticked nothing is added.
        payRestInCash();
        return true;
    }
    ctx_.messages().show(step.refusal);
    if (step.focusCuenta) TxtCuenta->setFocus();
    return false;
}

// Returning true swallows the key, so plus and minus never reach the text and Escape stays within
// the panel. The account box is watched too: from there, as from any box but Edit9, the calculator
// works on the cash box Edit3.
bool PaymentPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QGroupBox::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Plus || key == Qt::Key_Minus) (watched == Edit9 ? BtnCalculadora2 : BtnCalculadora)->click();
    else if (key == Qt::Key_Escape) BitBtn2->click();
    else if (key == Qt::Key_Return || key == Qt::Key_Enter) amountEnter();
    else return QGroupBox::eventFilter(watched, event);
    return true;
}

// ---------------------------------------------------------------- boxes

QList<QLineEdit*> PaymentPanel::amountBoxes() const { return {Edit3, Edit9, Edit5, Edit6, Edit8}; }

Tender PaymentPanel::readTender() const {
    Tender t;
    t.efectivo = core::amountOf(Edit3);
    t.dolares = core::amountOf(Edit9);
    t.tarjeta = core::amountOf(Edit5);
    t.cheque = core::amountOf(Edit6);
    t.monedero = core::amountOf(Edit8);
    // Anything but a marked RbTCredito counts as debit; likewise the cheque kind falls back to
    // Cheque when none of the other three radios is marked.
    t.card = RbTCredito->isChecked() ? CardKind::Credito : CardKind::Debito;
    t.chequeKind = RbTrans->isChecked() ? ChequeKind::Transferencia
                   : RbNI->isChecked()  ? ChequeKind::Otros
                   : RBNA->isChecked()  ? ChequeKind::NoAplica
                                        : ChequeKind::Cheque;
    return t;
}

void PaymentPanel::writeTender(const Tender& t) {
    const auto put = [](QLineEdit* box, double value) {
        // Compares amounts, not text: a typed "12.50" equals 12.5 and stays, where rewriting it
        // would drop the 0 and move the cursor. An empty box read as 0 also stays empty.
        if (core::amountOf(box) == value) return;
        // Without this the write would start tenderChanged again from within applyChange.
        const QSignalBlocker quiet(box);
        box->setText(QString::number(value));
    };
    put(Edit3, t.efectivo);
    put(Edit9, t.dolares);
    put(Edit5, t.tarjeta);
    put(Edit6, t.cheque);
    put(Edit8, t.monedero);
}

// Labels and button change only when the view says so, but the account row is set on each call.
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

PanelChoices PaymentPanel::choices() const {
    PanelChoices c;
    c.sellerRow = LstVendedores->currentRow();
    c.infoExtra = TxtInfoExtra->text();
    c.cuenta = TxtCuenta->text();
    c.mercadotecnia = CmbMedios->currentText();
    // Stays unset unless the box is ticked and an account is picked, so a tick alone names no
    // account.
    if (ChkBancos->isChecked() && CmbCuentas->currentIndex() >= 0) c.cuentaBanco = CmbCuentas->currentData().toInt();
    c.parcialidades = ChkParcialidades->isChecked();
    c.noImprimir = Chksinnota->isChecked();
    c.facturaSinTicket = ChkFactura->isChecked();
    c.segundaImpresora = Chk2daopcion->isChecked();
    return c;
}

}  // namespace morva::sales
