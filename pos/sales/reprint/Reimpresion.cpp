/*
 * Drives the reprint dialog, with a page each for notes, remissions, transfers and withdrawals.
 * ReprintLists supplies the queries, fill puts them into the grids, and the number in the first
 * cell of the selected row is what detail lines, reprints and reassignments work from. Changing
 * the selection updates the lines and the reprint buttons, so fill must finish a row before
 * selecting it. Customer, seller and payment method of a note can be reassigned too; the notes are
 * then read again with the same search.
 */
#include "pos/sales/reprint/Reimpresion.h"

#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <optional>

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/domain/CustomerRows.h"
#include "pos/sales/extradata/MostrarDatosExtras.h"
#include "pos/sales/tickets/ReprintDocuments.h"
#include "pos/sales/tickets/ReprintLists.h"
#include "pos/sales/tickets/ReprintReassign.h"
#include "pos/sales/tickets/TicketContext.h"
#include "schema/Database.h"
#include "schema/DbError.h"
#include "schema/SqlTime.h"

namespace morva::sales {
namespace {

// The two permission numbers that showEvent looks up to enable the reassignment groups.
constexpr int kReassignCustomer = 154;
constexpr int kReassignMethod = 155;
const QColor kCancelledColour(255, 119, 122);

// Tells cellText how to write a value, and so belongs to the column rather than to the data.
enum class Cell { Plain, Money, Memo, Date };

// Ties a query column to its place in a grid. field must match the name in the query, as fill
// looks values up by it; a column without a cell kind is Plain.
struct ListColumn {
    const char* field;
    QString title;
    Cell cell = Cell::Plain;
};

// The document's number must stay first in this and the other document lists: selectedId reads it
// from column 0, whatever its title.
const QList<ListColumn> kNoteColumns = {{"Id", "Número"},
                                        {"Fecha", "Fecha", Cell::Date},
                                        {"Total", "Total", Cell::Money},
                                        {"Efectivo", "Efectivo", Cell::Money},
                                        {"Tarjeta", "Tarjeta", Cell::Money},
                                        {"Cheque", "Cheque", Cell::Money},
                                        {"Monedero", "Monedero", Cell::Money},
                                        {"Cambio", "Cambio", Cell::Money},
                                        {"NomCliente", "NomCliente"},
                                        {"NomUsuario", "Usuario"},
                                        {"Credito", "Credito"},
                                        {"Factura", "Factura"},
                                        {"InfoExtra", "InfoExtra"},
                                        {"metodopago", "Método de Pago"},
                                        {"cuenta", "Cuenta"},
                                        {"CancelacionUsuario", "Usuario que canceló"},
                                        {"Motivo", "Motivo Cancelación"}};
const QList<ListColumn> kRemissionColumns = {{"Id", "Id"},
                                             {"Total", "Total", Cell::Money},
                                             {"Fecha", "Fecha", Cell::Date},
                                             {"NomCliente", "Cliente"},
                                             {"CancelacionUsuario", "Usuario que canceló"}};
// A transfer keeps its branch number in Cliente, hence the title "Sucursal" over that field.
const QList<ListColumn> kTransferColumns = {
    {"Id", "Id"}, {"Total", "Total", Cell::Money}, {"Fecha", "Fecha", Cell::Date}, {"Cliente", "Sucursal"}};
const QList<ListColumn> kWithdrawalColumns = {{"Id", "Id"},
                                              {"Fecha", "Fecha", Cell::Date},
                                              {"Cantidad", "Cantidad", Cell::Money},
                                              {"Responsable", "Responsable"},
                                              {"UsuarioNom", "Usuario"},
                                              {"MotivoNom", "Motivo"}};
// Detail grids are not read by selectedId, so their first column need not be a number of a
// document.
const QList<ListColumn> kNoteLineColumns = {{"Cantidad", "Cantidad"},
                                            {"Nombre", "Nombre", Cell::Memo},
                                            {"Precio", "Precio", Cell::Money},
                                            {"Subtotal", "Subtotal", Cell::Money},
                                            {"Codigo", "Codigo"},
                                            {"PendientesEntrega", "Pendientes de Entrega"},
                                            {"Unidad", "Unidad"}};
// The lines of remissions and transfers.
const QList<ListColumn> kLineColumns = {{"Codigo", "Codigo"},
                                        {"Nombre", "Nombre", Cell::Memo},
                                        {"Precio", "Precio", Cell::Money},
                                        {"Cantidad", "Cantidad"}};

QString cellText(const QVariant& value, Cell cell) {
    // The English locale fixes the separators whatever the system's settings: 1234.5 gives
    // "$1,234.50". A null amount gives "$0.00".
    if (cell == Cell::Money) return QStringLiteral("$") + QLocale(QLocale::English).toString(value.toDouble(), 'f', 2);
    if (cell == Cell::Memo) return value.toString().left(255);
    // SQLite hands the date back as its stored text, PostgreSQL as a date.
    if (cell == Cell::Date) return db::dateTimeOf(value).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return value.toString();
}

// Fills `grid` from `query`; rows whose `fechacancelacion` says cancelled are
// drawn in the cancelled colour and keep that mark in their first cell.
void fill(QTableWidget* grid, QSqlQuery query, const QList<ListColumn>& columns, bool marksCancelled) {
    // clear() removes the headings as well as the cells, so the titles are set again below.
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(columns.size());
    QStringList titles;
    for (const ListColumn& c : columns) titles << c.title;
    grid->setHorizontalHeaderLabels(titles);
    // Every title reads whole.
    for (int col = 0; col < columns.size(); ++col)
        grid->setColumnWidth(col, std::max(grid->columnWidth(col), grid->horizontalHeader()->sectionSizeHint(col)));
    while (query.next()) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        // fechacancelacion is looked up only for lists that mark cancellations, so the other
        // queries need not have it.
        const bool cancelled = marksCancelled &&
                               ReprintLists::cancelled(query.value(QStringLiteral("fechacancelacion")));
        for (int col = 0; col < columns.size(); ++col) {
            auto* item = new QTableWidgetItem(
                cellText(query.value(QLatin1String(columns[col].field)), columns[col].cell));
            if (cancelled) item->setBackground(kCancelledColour);
            grid->setItem(row, col, item);
        }
        // updateReprintButtons reads this mark later instead of asking the database again. It
        // needs the item in column 0, so it comes after the loop over the columns.
        grid->item(row, 0)->setData(Qt::UserRole, cancelled);
    }
    // Selecting the first row emits currentCellChanged, which brings details and buttons into
    // line. It waits until the rows are complete because those handlers read the cells and the
    // mark.
    if (grid->rowCount() > 0) grid->setCurrentCell(0, 0);
}

// The number in the first cell of the selected row, 0 when none.
int selectedId(const QTableWidget* grid) {
    // currentRow() is -1 when nothing is selected. Text that is not a number gives 0 as well, so
    // callers can treat 0 as no document.
    const int row = grid->currentRow();
    const QTableWidgetItem* item = row >= 0 ? grid->item(row, 0) : nullptr;
    return item ? item->text().toInt() : 0;
}

// A page's list with its detail grid under the splitter.
struct DetailView {
    // Plain pointers to the dialog's own widgets; the struct owns none of them and is copied into
    // the handlers below.
    QTableWidget* list;
    QTableWidget* lines;
    QCheckBox* always;  // "Siempre Mostrar Detalle"
    QPushButton* button;
};

// The button shows the selected document's lines and hides itself; while
// "Siempre Mostrar Detalle" is ticked the lines follow the selection, else a
// new selection hides them and brings the button back.
void wireDetail(QObject* owner, const DetailView& view, const QList<ListColumn>& columns,
                const std::function<QSqlQuery(int)>& lines) {
    // Captures by value, since the handlers run long after wireDetail and its arguments are gone.
    // With no selection the lines are asked for document 0.
    const auto show = [view, columns, lines] {
        fill(view.lines, lines(selectedId(view.list)), columns, false);
        view.lines->show();
        view.button->hide();
    };
    const auto hide = [view] {
        view.lines->hide();
        view.button->show();
    };
    // Sets the starting state: lines hidden, button visible.
    hide();
    QObject::connect(view.button, &QPushButton::clicked, owner, show);
    QObject::connect(view.always, &QCheckBox::toggled, owner, [show, hide](bool ticked) { ticked ? show() : hide(); });
    // The box is read at each change of selection, so ticking it takes effect without connecting
    // anything anew.
    QObject::connect(view.list, &QTableWidget::currentCellChanged, owner, [view, show, hide] {
        if (view.always->isChecked()) show();
        else hide();
    });
}

// Pairs each check box with its payment kind through pointers to members, so the table needs no
// dialog instance and this->*box finds the widget. The wiring, the texts in the method list and
// the setting of the ticks all go through it.
const QList<std::pair<QCheckBox * Ui::TFrmReimpresion::*, PaymentBox>> kMethodBoxes = {
    {&Ui::TFrmReimpresion::ChkEfectivo, PaymentBox::Efectivo},
    {&Ui::TFrmReimpresion::ChkTransferencia, PaymentBox::Transferencia},
    {&Ui::TFrmReimpresion::ChkTarjetaCredito, PaymentBox::TarjetaCredito},
    {&Ui::TFrmReimpresion::ChkTarjetaDebito, PaymentBox::TarjetaDebito},
    {&Ui::TFrmReimpresion::ChkCheque, PaymentBox::Cheque},
    {&Ui::TFrmReimpresion::ChkOtros, PaymentBox::Otros},
    {&Ui::TFrmReimpresion::ChkNA, PaymentBox::NA}};

}  // namespace

TFrmReimpresion::TFrmReimpresion(core::AppContext& ctx, devices::TicketSink& sink)
    : ctx_(ctx), sink_(sink), method_(std::make_unique<PaymentMethodChoice>()) {
    setupUi(this);
    // Each entry carries its number of days as item data, which days() reads back.
    for (QComboBox* box : {CmbDias, CmbDias2})
        for (const ShowPeriod& period : showPeriods()) box->addItem(period.caption, period.days);
    try {
        for (const domain::Choice& seller : domain::ChoiceLists(ctx_.cnn()).salespeopleById()) {
            // Ids and names are added together, so a row in LstVendedores is also the index of its
            // id in IndiceVendedores. Sorting or filtering one alone would assign the wrong
            // seller.
            IndiceVendedores << seller.id;
            LstVendedores->addItem(seller.name);
        }
    } catch (const db::DbError&) {
        // The list stays empty: the reprint works without it.
    }
    // The casts give the list a single element type. These widgets get their Enter key handled in
    // eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(txtinfoextra), static_cast<QWidget*>(Edit2),
                       static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(DBGrid2), static_cast<QWidget*>(DBGrid3),
                       static_cast<QWidget*>(DBGrid4)})
        w->installEventFilter(this);
    // Typing in one box empties the other, so a search typed by the user uses either the number or
    // the extra info. textEdited is not emitted by clear(), so the two connections do not set each
    // other off.
    connect(Edit1, &QLineEdit::textEdited, txtinfoextra, &QLineEdit::clear);
    connect(txtinfoextra, &QLineEdit::textEdited, Edit1, &QLineEdit::clear);
    connect(BtnBuscar, &QPushButton::clicked, this, &TFrmReimpresion::searchNotes);
    connect(BtnBuscarRemision, &QPushButton::clicked, this, &TFrmReimpresion::searchRemissions);
    // activated is emitted only for a choice made by the user, so the setCurrentIndex calls in
    // this class do not start a second query. Choosing a period lists by it alone, without the
    // search texts.
    connect(CmbDias, &QComboBox::activated, this, [this] { showNotes({}, {}, days(CmbDias)); });
    connect(CmbDias2, &QComboBox::activated, this, [this] { showRemissions({}, days(CmbDias2)); });
    // The transfers have no search button: the list is read again at each change of the text.
    connect(Edit3, &QLineEdit::textChanged, this, &TFrmReimpresion::showTransfers);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmReimpresion::reprintNote);
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        // Opens nothing when no note is selected, as selectedId then gives 0.
        if (const int nota = selectedId(DBGrid1)) ctx_.dialogs().get<TFrmMostrarDatosExtras>().showFor(nota);
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmReimpresion::reprintRemission);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmReimpresion::reprintTransfer);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmReimpresion::reprintWithdrawal);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TFrmReimpresion::updateReprintButtons);
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, &TFrmReimpresion::updateReprintButtons);
    wireDetail(this, {DBGrid1, NoteLines, ChkDetalle, BtnDetalle}, kNoteLineColumns,
               [this](int nota) { return ReprintLists(ctx_.cnn(), ctx_.clock()).noteLines(nota); });
    wireDetail(this, {DBGrid2, RemissionLines, ChkDetalle2, BtnDetalle2}, kLineColumns,
               [this](int remision) { return ReprintLists(ctx_.cnn(), ctx_.clock()).remissionLines(remision); });
    // The transfer's lines always follow the selected transfer.
    connect(DBGrid3, &QTableWidget::currentCellChanged, this, [this] {
        // With no transfer selected the lines are asked for number 0.
        fill(TransferLines, ReprintLists(ctx_.cnn(), ctx_.clock()).transferLines(selectedId(DBGrid3)), kLineColumns,
             false);
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFrmReimpresion::pageChanged);
    connect(BtnBuscarCliente, &QPushButton::clicked, this, [this] {
        if (ctx_.mainWindow())
            ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaClientes"), QStringLiteral("Búsqueda de Clientes"),
                                        core::PickRequest(this, 0, core::search_caller::kReprintCustomers));
    });
    connect(BtnReasignar, &QPushButton::clicked, this, &TFrmReimpresion::reassignCustomerAndSeller);
    connect(BtnReasignarMetodo, &QPushButton::clicked, this, &TFrmReimpresion::reassignPaymentMethod);
    for (const auto& [box, kind] : kMethodBoxes) {
        QCheckBox* check = this->*box;
        // Uses clicked, not toggled, because methodBoxToggled calls setChecked on these boxes;
        // that emits toggled but not clicked, so the handler does not call itself again.
        connect(check, &QCheckBox::clicked, this, [this, kind = kind](bool ticked) {
            method_->setTicked(kind, ticked);
            methodBoxToggled();
        });
    }
}

// Defined here because unique_ptr needs the complete type of PaymentMethodChoice to delete it.
TFrmReimpresion::~TFrmReimpresion() = default;

void TFrmReimpresion::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Asked at each showing rather than once in the constructor, so the groups follow the
    // permissions in force when the dialog opens.
    core::Permissions permissions(ctx_);
    GroupBox3->setEnabled(permissions.Activado(kReassignCustomer));
    GroupBox4->setEnabled(permissions.Activado(kReassignMethod));
    PageControl1->setCurrentIndex(0);
    // setCurrentIndex emits currentChanged only when another page was open, so the notes are
    // loaded by a direct call.
    pageChanged(0);
}

// A box without a current entry gives 0.
int TFrmReimpresion::days(QComboBox* box) const { return box->currentData().toInt(); }

void TFrmReimpresion::pageChanged(int page) {
    switch (page) {
    case 0:
        // The notes and remissions pages return to the first period and list without search text
        // whenever they are opened.
        CmbDias->setCurrentIndex(0);
        showNotes({}, {}, days(CmbDias));
        Edit1->setFocus();
        break;
    case 1:
        CmbDias2->setCurrentIndex(0);
        showRemissions({}, days(CmbDias2));
        Edit2->setFocus();
        break;
    case 2:
        showTransfers();
        break;
    // Withdrawals are the last page, and the only one left for this branch.
    default:
        showWithdrawals();
    }
}

void TFrmReimpresion::showNotes(const QString& nota, const QString& infoExtra, int days) {
    fill(DBGrid1, ReprintLists(ctx_.cnn(), ctx_.clock()).notes(nota, infoExtra, days), kNoteColumns, true);
    // Called here besides the selection signal, so the buttons are also right when the new list is
    // empty.
    updateReprintButtons();
}

void TFrmReimpresion::showRemissions(const QString& remision, int days) {
    fill(DBGrid2, ReprintLists(ctx_.cnn(), ctx_.clock()).remissions(remision, days), kRemissionColumns, true);
    updateReprintButtons();
}

void TFrmReimpresion::showTransfers() {
    // Neither transfers nor withdrawals mark cancelled rows, so updateReprintButtons has nothing
    // to do with them.
    fill(DBGrid3, ReprintLists(ctx_.cnn(), ctx_.clock()).transfers(Edit3->text()), kTransferColumns, false);
}

void TFrmReimpresion::showWithdrawals() {
    fill(DBGrid4, ReprintLists(ctx_.cnn(), ctx_.clock()).withdrawals(), kWithdrawalColumns, false);
}

void TFrmReimpresion::searchNotes() {
    // With both boxes empty the search goes back to the first period, whatever was chosen before.
    // With text in either, the chosen period is passed along with it.
    if (Edit1->text().isEmpty() && txtinfoextra->text().isEmpty()) CmbDias->setCurrentIndex(0);
    showNotes(Edit1->text(), txtinfoextra->text(), days(CmbDias));
}

void TFrmReimpresion::searchRemissions() { showRemissions(Edit2->text(), days(CmbDias2)); }

void TFrmReimpresion::updateReprintButtons() {
    // Reads the mark left by fill. No selection counts as not cancelled, so the button stays
    // enabled on an empty list.
    const auto cancelledSelected = [](QTableWidget* grid) {
        const int row = grid->currentRow();
        return row >= 0 && grid->item(row, 0)->data(Qt::UserRole).toBool();
    };
    // BitBtn3 reprints notes and BitBtn1 remissions; each follows its own grid.
    BitBtn3->setEnabled(!cancelledSelected(DBGrid1));
    BitBtn1->setEnabled(!cancelledSelected(DBGrid2));
}

// This and the next three build a new ticket context for each reprint and pass on the selected
// number, which is 0 when nothing is selected.
void TFrmReimpresion::reprintNote() { Reprint(ticketContext(ctx_, sink_)).note(selectedId(DBGrid1)); }
void TFrmReimpresion::reprintRemission() { Reprint(ticketContext(ctx_, sink_)).remission(selectedId(DBGrid2)); }
void TFrmReimpresion::reprintTransfer() { Reprint(ticketContext(ctx_, sink_)).transfer(selectedId(DBGrid3)); }
void TFrmReimpresion::reprintWithdrawal() { Reprint(ticketContext(ctx_, sink_)).withdrawal(selectedId(DBGrid4)); }

void TFrmReimpresion::takePick(const core::Pick& pick) {
    if (pick.kind != core::Pick::Kind::Customer) return;
    // A pick without ids gives 0, which reassignCustomerAndSeller reads as no customer chosen.
    clienteId = pick.ids.value(0).toInt();
    LblNombre->setText(domain::CustomerRows(ctx_.cnn()).name(clienteId).toString());
}

void TFrmReimpresion::reassignCustomerAndSeller() {
    const int nota = selectedId(DBGrid1);
    if (nota == 0) return;
    const int seller = LstVendedores->currentRow();
    // A customer or seller not chosen is passed as nullopt, which keeps "not chosen" apart from a
    // real id.
    const std::optional<int> cliente = clienteId != 0 ? std::optional<int>(clienteId) : std::nullopt;
    const std::optional<int> vendedor = seller >= 0 ? std::optional<int>(IndiceVendedores.value(seller)) : std::nullopt;
    // The list is read again only after a successful change, with the search texts and period
    // still in the boxes.
    if (NoteReassign(ctx_.cnn(), ctx_.messages()).customerAndSeller(nota, cliente, vendedor))
        showNotes(Edit1->text(), txtinfoextra->text(), days(CmbDias));
}

void TFrmReimpresion::methodBoxToggled() {
    ListBox1->clear();
    // The texts follow the order of method_->list(), not that of the boxes on screen; the inner
    // loop finds the box for each kind.
    for (PaymentBox box : method_->list())
        for (const auto& [check, kind] : kMethodBoxes)
            if (kind == box) ListBox1->addItem((this->*check)->text());
    // method_ decides, and the boxes copy it. A click can therefore end with other boxes changed,
    // or with its own tick undone, if the choice came out differently.
    for (const auto& [check, kind] : kMethodBoxes) (this->*check)->setChecked(method_->ticked(kind));
}

void TFrmReimpresion::reassignPaymentMethod() {
    const int nota = selectedId(DBGrid1);
    if (nota == 0) return;
    // Remembered now because reading the list again selects its first row.
    const int row = DBGrid1->currentRow();
    if (NoteReassign(ctx_.cnn(), ctx_.messages()).paymentMethod(nota, *method_, txtcuenta->text())) {
        showNotes(Edit1->text(), txtinfoextra->text(), days(CmbDias));
        // The same row is selected again if it still exists: row 4 is restored in a list of five
        // or more rows, while a shorter list stays on its first row. The position is restored, not
        // the note's number.
        if (row < DBGrid1->rowCount()) DBGrid1->setCurrentCell(row, 0);
    }
}

bool TFrmReimpresion::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Other keys go on to the widget, so typing and moving through the lists work as usual.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // Enter in a list reprints even a cancelled document.
    if (watched == DBGrid1) reprintNote();
    else if (watched == DBGrid2) reprintRemission();
    else if (watched == DBGrid3) reprintTransfer();
    else if (watched == DBGrid4) reprintWithdrawal();
    else if (watched == Edit2) searchRemissions();
    else searchNotes();
    // Stops Enter here; passed on, it could reach the dialog and press its default button.
    return true;
}

}  // namespace morva::sales
