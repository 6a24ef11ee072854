/*
 * Connects the cash cut window to CashCutService, which holds the rules and the SQL. Changing the
 * date or the user, or showing the window, runs ActivarTxt, which reloads the boxes and their
 * locks from the stored row. The buttons go the other way: they pass the current texts, date and
 * user to the service. The user comes from IndiceUsuarios, a list of ids that must stay parallel
 * to the entries of CmbUsuarios.
 */
#include "pos/aftersales/cashcut/CorteDeCaja.h"

#include <QSqlQuery>
#include <algorithm>

#include "pos/aftersales/ScreenPrinter.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/domain/ChoiceLists.h"
#include "reporting/ShippedTemplates.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/DbError.h"

namespace morva::aftersales {

namespace {

CashCutService::Context serviceContext(core::AppContext& ctx, devices::TicketSink& sink) {
    return {ctx.cnn(), ctx.conf(), ctx.messages(), printerFor(ctx, sink)};
}

}  // namespace

// chosenSink receives systemSink_ while service_ is being initialised, so systemSink_ has to stay
// declared before service_ in the class.
TFrmCorteDeCaja::TFrmCorteDeCaja(core::AppContext& ctx, devices::TicketSink* sink, QWidget* parent)
    : QWidget(parent), ctx_(ctx), service_(serviceContext(ctx, chosenSink(sink, systemSink_))) {
    setupUi(this);
    FechaCorte->setDateTime(ctx.clock().now());
    // Edit3 fund, Edit1 cash, Edit9 dollars, Edit5 cards, Edit6 cheques.
    for (QLineEdit* amount : {Edit3, Edit1, Edit9, Edit5, Edit6}) core::acceptOnlyAmounts(amount);

    CmbUsuarios->addItem(QStringLiteral("Todos"));
    IndiceUsuarios << 0;
    for (const domain::Choice& user : domain::ChoiceLists(ctx.cnn()).users()) {
        CmbUsuarios->addItem(user.name);
        IndiceUsuarios << user.id;
    }
    CmbUsuarios->setCurrentIndex(std::max<int>(0, IndiceUsuarios.indexOf(ctx.session().ConfUsuario())));
    const core::Permissions permissions(ctx);
    CmbUsuarios->setEnabled(permissions.Activado(core::permission::kCutAnyUser));
    BitBtn3->setEnabled(permissions.Activado(core::permission::kUnlockCut));

    // Enter moves from the fund down to the button.
    const QList<QWidget*> order = {Edit3, Edit1, Edit9, Edit5, Edit6, BtnProcesar};
    // The loop stops one short of the end, so the button is only a target and the cast to
    // QLineEdit holds for each source.
    for (int i = 0; i + 1 < order.size(); ++i)
        connect(static_cast<QLineEdit*>(order[i]), &QLineEdit::returnPressed, this,
                [next = order[i + 1]] { next->setFocus(); });
    // Connected after the list is filled and the user chosen, so those changes do not each trigger
    // a read; the call at the end loads the boxes once.
    connect(FechaCorte, &QDateTimeEdit::dateTimeChanged, this, &TFrmCorteDeCaja::ActivarTxt);
    connect(CmbUsuarios, &QComboBox::currentIndexChanged, this, &TFrmCorteDeCaja::ActivarTxt);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmCorteDeCaja::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmCorteDeCaja::BitBtn3Click);
    connect(BtnProcesar, &QPushButton::clicked, this, &TFrmCorteDeCaja::BtnProcesarClick);
    ActivarTxt();
}

TFrmCorteDeCaja::~TFrmCorteDeCaja() = default;

void TFrmCorteDeCaja::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ActivarTxt();
}

int TFrmCorteDeCaja::selectedUser() const { return IndiceUsuarios.value(CmbUsuarios->currentIndex(), 0); }

CutEntry TFrmCorteDeCaja::entry() const {
    return {Edit3->text(), Edit1->text(), Edit9->text(), Edit5->text(), Edit6->text()};
}

// Text typed but not stored is replaced here. The fund button follows the amount boxes, not the
// fund box.
void TFrmCorteDeCaja::ActivarTxt() {
    const EntryState state = service_.ActivarTxt(FechaCorte->date(), selectedUser());
    Edit3->setText(state.shown.fund);
    Edit1->setText(state.shown.cash);
    Edit9->setText(state.shown.dollars);
    Edit5->setText(state.shown.cards);
    Edit6->setText(state.shown.cheques);
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit9), static_cast<QWidget*>(Edit5),
                       static_cast<QWidget*>(Edit6), static_cast<QWidget*>(BitBtn1)})
        w->setEnabled(state.amountsEnabled);
    Edit3->setEnabled(state.fundEnabled);
    if (state.focusProcess) BtnProcesar->setFocus();
}

void TFrmCorteDeCaja::BitBtn1Click() {
    // The lock lasts until the next ActivarTxt, which opens the box again if the stored fund is 0
    // or less.
    if (service_.storeFund(FechaCorte->dateTime(), selectedUser(), Edit3->text())) Edit3->setEnabled(false);
}

void TFrmCorteDeCaja::BitBtn3Click() {
    // Only the widgets change and nothing is stored, so the next ActivarTxt locks a declared cut
    // again.
    for (QWidget* w : {static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit9),
                       static_cast<QWidget*>(Edit5), static_cast<QWidget*>(Edit6), static_cast<QWidget*>(BitBtn1)})
        w->setEnabled(true);
    Edit3->setFocus();
}

void TFrmCorteDeCaja::BtnProcesarClick() {
    const CutFilter filter{ChkCorte->isChecked(), FechaCorte->date(), selectedUser()};
    const CutExclusions excluded{ChkNotas->isChecked(), ChkIva->isChecked(), ChkIeps->isChecked(), chkISH->isChecked()};
    try {
        // Locked boxes are read as well, so a declared cut can be processed again with the amounts
        // shown. When an entry is refused the boxes are not reloaded, and the cashier can correct
        // what was typed.
        if (service_.process(FechaCorte->dateTime(), filter, entry(), excluded, CmbUsuarios->currentText()))
            ActivarTxt();
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

}  // namespace morva::aftersales
