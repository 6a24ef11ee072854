/*
 * Drives the layaway window: the filter boxes produce a filter, the service returns the rows, and
 * the selected row decides which lines, customer and e-wallet are shown. Grid rows index straight
 * into rows_ and lines_, so lists and grids are always refilled together. The radio buttons and
 * wallet_ combine into the tender handed to the service for deposits and pay-offs. Each action
 * first takes a copy of the selected row, calls the service, and reloads the list only when the
 * service reports success.
 */
#include "pos/aftersales/layaways/Apartados.h"

#include <QSignalBlocker>

#include "pos/aftersales/GridCells.h"
#include "pos/aftersales/ScreenPrinter.h"
#include "pos/aftersales/layaways/HistorialPagosApar.h"
#include "pos/aftersales/layaways/LayawayTexts.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/domain/WalletCard.h"
#include "reporting/ShippedTemplates.h"

namespace morva::aftersales {

namespace {

namespace t = layaway_text;
namespace m = core::permission;

}  // namespace

// service_ is built from a printer that may rest on systemSink_. The header declares systemSink_
// before service_, so it already exists here and is destroyed after the service; keep that order.
TFrmApartados::TFrmApartados(core::AppContext& ctx, devices::TicketSink* sink, QWidget* parent)
    : QWidget(parent), ctx_(ctx), service_(ctx, printerFor(ctx, chosenSink(sink, systemSink_))) {
    setupUi(this);
    core::acceptOnlyDigits(Edit3);
    core::acceptOnlyAmounts(Edit2);
    Edit4->hide();
    DBGrid1->setColumnWidth(1, 220);
    DBGrid3->setColumnWidth(1, 260);

    connect(Edit3, &QLineEdit::textChanged, this, [this] { filterBy(Edit3); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { filterBy(Edit1); });
    connect(Edit5, &QLineEdit::textChanged, this, [this] { filterBy(Edit5); });
    connect(ChkTodos, &QCheckBox::clicked, this, &TFrmApartados::ChkTodosClick);
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this, &TFrmApartados::DSApartadosDataChange);
    // clicked fires for the user's choice but not for setChecked, so code that switches the tender
    // itself has to tidy the wallet box on its own, as resetTender does.
    for (QRadioButton* rb : {RbEfectivo, RbTarjeta, RbMonedero})
        connect(rb, &QRadioButton::clicked, this, &TFrmApartados::RbMonederoClick);
    connect(Edit4, &QLineEdit::returnPressed, this, &TFrmApartados::Edit4Enter);
    connect(Edit2, &QLineEdit::returnPressed, this, &TFrmApartados::BitBtn1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmApartados::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmApartados::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmApartados::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFrmApartados::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFrmApartados::BitBtn6Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmApartados::BitBtn4Click);
    applyModules();
    refreshList();
}

// Defined here because the header only forward-declares TicketSink, and the unique_ptr needs the
// complete type to delete it.
TFrmApartados::~TFrmApartados() = default;

// Permissions are read again each time the window is shown, so a change made while it was hidden
// takes effect.
void TFrmApartados::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyModules();
}

void TFrmApartados::applyModules() {
    const core::Permissions permissions(ctx_);
    const bool deposit = permissions.Activado(m::kLayawayDeposit);
    Edit2->setEnabled(deposit);
    BitBtn1->setEnabled(deposit);
    BitBtn2->setEnabled(permissions.Activado(m::kLayawayPayOff));
    BitBtn3->setEnabled(permissions.Activado(m::kLayawayCancel));
    BitBtn5->setEnabled(permissions.Activado(m::kLayawayRemoveProduct));
}

LayawayFilter TFrmApartados::currentFilter() const {
    LayawayFilter filter;
    filter.todos = ChkTodos->isChecked();
    if (!Edit3->text().isEmpty()) filter = {LayawayFilter::By::Number, Edit3->text(), filter.todos};
    else if (!Edit1->text().isEmpty()) filter = {LayawayFilter::By::Customer, Edit1->text(), filter.todos};
    else if (!Edit5->text().isEmpty()) filter = {LayawayFilter::By::Salesperson, Edit5->text(), filter.todos};
    return filter;
}

void TFrmApartados::filterBy(QLineEdit* box) {
    // Typing in one filter box empties the other two.
    for (QLineEdit* other : {Edit3, Edit1, Edit5}) {
        // Emptying a box leaves the others as they are; only typed text pushes them out.
        if (other == box || box->text().isEmpty()) continue;
        // Without the blocker, clearing the other box would emit textChanged, enter filterBy again
        // and read the list an extra time.
        const QSignalBlocker quiet(other);
        other->clear();
    }
    refreshList();
}

void TFrmApartados::ChkTodosClick() {
    for (QLineEdit* box : {Edit1, Edit3}) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    refreshList();
}

// Keeps the selection by layaway Id, not by row number, since rows can move or vanish. If layaway
// 12 was on row 3 and is now on row 1, row 1 becomes current; if it is gone, the first row does.
// The old selection must be taken before rows_ is replaced, because selected() looks it up there.
void TFrmApartados::refreshList() {
    const std::optional<LayawayRow> before = selected();
    try {
        rows_ = service_.list(currentFilter());
    } catch (const std::exception& e) {
        ctx_.messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
        // A failed read leaves an empty list, so no action can work on rows from an earlier
        // filter.
        rows_.clear();
    }
    // Refilling the grid would otherwise fire the selection handler against half-filled rows. The
    // details are therefore refreshed by one explicit call at the end.
    const QSignalBlocker quiet(DBGrid1);
    DBGrid1->clearContents();
    DBGrid1->setRowCount(rows_.size());
    int current = rows_.isEmpty() ? -1 : 0;
    for (int r = 0; r < rows_.size(); ++r) {
        const LayawayRow& row = rows_[r];
        setRow(DBGrid1, r,
               {QString::number(row.Id), row.nomCliente, moneyCell(row.Abonado), moneyCell(row.Cambio),
                moneyCell(row.Total), dateCell(row.Fecha), QString::number(row.Factura), row.NomVendedor});
        if (before && before->Id == row.Id) current = r;
    }
    DBGrid1->setCurrentCell(current, 0);
    DSApartadosDataChange();
}

// Returns a copy, so callers can go on using the row after a refresh has replaced rows_. Empty
// when no row is current.
std::optional<LayawayRow> TFrmApartados::selected() const {
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= rows_.size()) return std::nullopt;
    return rows_[r];
}

// Rebuilds everything that depends on the selected layaway. A wallet belongs to the customer
// shown, so the loaded one is dropped first. Then the customer's own wallet is loaded if there is
// one; failing that, the box asks for a card when the wallet tender is chosen and is hidden
// otherwise.
void TFrmApartados::DSApartadosDataChange() {
    const std::optional<LayawayRow> row = selected();
    lines_ = row ? service_.lines(row->Id) : QList<LayawayLine>();
    DBGrid3->clearContents();
    DBGrid3->setRowCount(lines_.size());
    for (int r = 0; r < lines_.size(); ++r) {
        const LayawayLine& line = lines_[r];
        setRow(DBGrid3, r,
               {QString::number(line.Codigo), line.Nombre, QString::number(line.Cantidad), moneyCell(line.Precio)});
    }
    if (!lines_.isEmpty()) DBGrid3->setCurrentCell(0, 0);
    const std::optional<LayawayCustomer> customer = row ? service_.customer(row->Cliente) : std::nullopt;
    LblIdCliente->setText(customer ? QString::number(customer->Id) : QString());
    LblCliente->setText(customer ? customer->Nombre : QString());
    wallet_.clear();
    if (customer && !customer->Monedero.isEmpty()) {
        Edit4->show();
        loadWallet(customer->Monedero);
    } else if (RbMonedero->isChecked()) {
        askForCard();
    } else {
        Edit4->hide();
    }
}

// The prompt is put in the box as selected text, so the next input replaces it.
void TFrmApartados::askForCard() {
    Edit4->show();
    Edit4->setEnabled(true);
    Edit4->setText(t::kLeeMonedero);
    Edit4->setFocus();
    Edit4->selectAll();
}

// On success the box shows the balance and is locked, while the code itself is kept only in
// wallet_; do not read the card back from the box. An unknown code shows a message and does not
// set wallet_.
void TFrmApartados::loadWallet(const QString& code) {
    const std::optional<double> balance = service_.walletBalance(code);
    if (!balance) {
        ctx_.messages().show(t::kMonederoNoExiste);
        return;
    }
    wallet_ = code;
    Edit4->setEnabled(false);
    Edit4->setText(moneyCell(*balance));
}

void TFrmApartados::RbMonederoClick() {
    if (!RbMonedero->isChecked()) {
        Edit4->hide();
        wallet_.clear();
        return;
    }
    // The prompt comes first, then the selection handler: it replaces the prompt with the balance
    // if the customer has a wallet of their own.
    askForCard();
    DSApartadosDataChange();
}

void TFrmApartados::Edit4Enter() {
    const QString code = Edit4->text();
    // Input that does not match the configured card format is ignored without a message, and the
    // text stays in the box.
    if (!domain::walletCode(ctx_.conf().walletCardFormat(), code)) return;
    // Cleared before the lookup, so an unknown card leaves an empty box for the next one.
    Edit4->clear();
    loadWallet(code);
}

// Cash is the fallback when neither other button is checked. With the wallet tender the code may
// still be empty if no card was loaded; it is passed on as it is.
LayawayTender TFrmApartados::tender() const {
    if (RbTarjeta->isChecked()) return {LayawayTender::Kind::Tarjeta, QString()};
    if (RbMonedero->isChecked()) return {LayawayTender::Kind::Monedero, wallet_};
    return {LayawayTender::Kind::Efectivo, QString()};
}

// setChecked does not emit clicked, so RbMonederoClick does not run and the box and wallet_ are
// cleared by hand.
void TFrmApartados::resetTender() {
    Edit4->hide();
    Edit4->clear();
    wallet_.clear();
    RbEfectivo->setChecked(true);
}

// Reached from the button and from Enter in the amount box. A refused deposit keeps the typed
// amount, selected for correction, and leaves the tender untouched.
void TFrmApartados::BitBtn1Click() {
    const std::optional<LayawayRow> row = selected();
    if (!row || !BitBtn1->isEnabled()) return;
    if (!service_.Abonar(row->Id, Edit2->text(), tender())) {
        Edit2->setFocus();
        Edit2->selectAll();
        return;
    }
    refreshList();
    // Must follow refreshList, whose selection handler may show the wallet box again and load the
    // customer's card. Choosing the wallet tender later loads it anew.
    resetTender();
    ctx_.messages().show(t::kPagoAbonado);
    Edit2->clear();
}

void TFrmApartados::BitBtn2Click() {
    const std::optional<LayawayRow> row = selected();
    if (!row) return;
    if (service_.payOff(row->Id, tender())) refreshList();
}

void TFrmApartados::BitBtn3Click() {
    const std::optional<LayawayRow> row = selected();
    if (row && service_.cancel(row->Id)) refreshList();
}

void TFrmApartados::BitBtn5Click() {
    const std::optional<LayawayRow> row = selected();
    const int line = DBGrid3->currentRow();
    if (!row || line < 0 || line >= lines_.size()) return;
    // The service gets the line's own Id, not its grid position.
    if (service_.removeProduct(row->Id, lines_[line].Id)) refreshList();
}

void TFrmApartados::BitBtn6Click() {
    if (const std::optional<LayawayRow> row = selected()) service_.reprint(row->Id);
}

void TFrmApartados::BitBtn4Click() {
    TFrmHistorialPagosApar& history = ctx_.dialogs().get<TFrmHistorialPagosApar>();
    // The dialog is shared and reads its payments through Padre, so this must be set before exec
    // shows it; with no Padre its reload does nothing.
    history.Padre = this;
    history.exec();
}

}  // namespace morva::aftersales
