/*
 * Drives the hand-over of goods still owed on sales notes. A filter fills the note list, choosing
 * a note loads its pending and delivered lines, and quantities then move from the pending grid to
 * the picked grid until the delivery is confirmed. The picks_ object holds the working state and
 * the grids are redrawn from it by showPicks, so handlers change picks_ first and redraw
 * afterwards. Grid rows and list items are matched to data by position, which is why lists and
 * their indexes are rebuilt together. Storing and receipts are left to service_.
 */
#include "pos/aftersales/deliveries/EntregaMercancia.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QSignalBlocker>

#include "pos/aftersales/GridCells.h"
#include "pos/aftersales/ScreenPrinter.h"
#include "pos/aftersales/deliveries/DeliveryTexts.h"
#include "pos/aftersales/deliveries/HistorialEntregas.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/domain/CustomerRows.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateEditor.h"

namespace morva::aftersales {

namespace {

namespace t = delivery_text;
namespace m = core::permission;

// Fifteen significant digits hide binary rounding noise and drop trailing zeros: 0.1 + 0.2 shows
// as 0.3, and 2.50 shows as 2.5.
QString quantity(double q) { return QString::number(q, 'g', 15); }

// Enter on a widget runs `action`.
class EnterKey : public QObject {
public:
    // The filter is a child of its target, so Qt deletes it with the widget and callers can drop
    // the pointer that new returns.
    EnterKey(QWidget* target, std::function<void()> action) : QObject(target), action_(std::move(action)) {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        action_();
        // Returning true consumes the key, so the widget does not handle the same Enter a second
        // time.
        return true;
    }

private:
    std::function<void()> action_;
};

}  // namespace

// systemSink_ is declared before service_ in the class, so it is already constructed when
// chosenSink receives it here; reversing the two members would break that.
TFrmEntregaMercancia::TFrmEntregaMercancia(core::AppContext& ctx, devices::TicketSink* sink, QWidget* parent)
    : QWidget(parent), ctx_(ctx), service_(ctx, printerFor(ctx, chosenSink(sink, systemSink_))) {
    setupUi(this);
    core::acceptOnlyDigits(TxtNota);
    core::acceptOnlyAmounts(TxtCantidad);
    // Column 2 carries the line id for both grids. It stays hidden because the handlers find a
    // line by its row position in picks_, not by reading this cell.
    GridPendientes->setColumnHidden(2, true);
    GridEntregar->setColumnHidden(2, true);
    GridPendientes->setColumnWidth(1, 280);
    GridEntregar->setColumnWidth(1, 280);
    DBGrid1->setColumnWidth(1, 280);

    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    // The shortcut answers while the focus is in this window or one of its children, so F2 stays
    // free for other screens in the same main window.
    f2->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f2, &QShortcut::activated, this, &TFrmEntregaMercancia::BitBtn13Click);
    connect(TxtNota, &QLineEdit::returnPressed, this, &TFrmEntregaMercancia::BtnFiltrarClick);
    connect(BtnFiltrar, &QPushButton::clicked, this, &TFrmEntregaMercancia::BtnFiltrarClick);
    connect(BitBtn13, &QPushButton::clicked, this, &TFrmEntregaMercancia::BitBtn13Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFrmEntregaMercancia::BitBtn7Click);
    // A click also reloads the note that is already current, which currentRowChanged would not
    // report; the second connection covers moves made with the keyboard.
    connect(LstNotas, &QListWidget::itemClicked, this, &TFrmEntregaMercancia::LstNotasClick);
    connect(LstNotas, &QListWidget::currentRowChanged, this, &TFrmEntregaMercancia::LstNotasClick);
    // Moving along the grid copies the quantity; a click or Enter also goes to it.
    connect(GridPendientes, &QTableWidget::itemSelectionChanged, this, &TFrmEntregaMercancia::copyAvailable);
    connect(GridPendientes, &QTableWidget::cellClicked, this, &TFrmEntregaMercancia::GridPendientesClick);
    // The copy runs first so that a double click adds the row's whole available quantity, whatever
    // was typed in the box before.
    connect(GridPendientes, &QTableWidget::cellDoubleClicked, this, [this] {
        copyAvailable();
        BtnAgregarClick();
    });
    new EnterKey(GridPendientes, [this] { GridPendientesClick(); });
    connect(TxtCantidad, &QLineEdit::returnPressed, this, &TFrmEntregaMercancia::BtnAgregarClick);
    connect(BtnAgregar, &QPushButton::clicked, this, &TFrmEntregaMercancia::BtnAgregarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmEntregaMercancia::BitBtn2Click);
    connect(BtnEntregar, &QPushButton::clicked, this, &TFrmEntregaMercancia::BtnEntregarClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmEntregaMercancia::BitBtn4Click);
    connect(BtnHistorial, &QPushButton::clicked, this, &TFrmEntregaMercancia::BtnHistorialClick);
    connect(BitBtn6, &QPushButton::clicked, this, &TFrmEntregaMercancia::BitBtn6Click);
    applyModules();
    listNotes({});
}

// Defined here because the header only forward declares TicketSink, and unique_ptr needs the
// complete type to delete it.
TFrmEntregaMercancia::~TFrmEntregaMercancia() = default;

void TFrmEntregaMercancia::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Permissions are read again at each show, so a change made since the window was built reaches
    // the buttons.
    applyModules();
}

// The enabled state set here doubles as the permission check: BtnEntregarClick and
// BtnHistorialClick test it, since both are public and can be called without a click.
void TFrmEntregaMercancia::applyModules() {
    const core::Permissions permissions(ctx_);
    BtnEntregar->setEnabled(permissions.Activado(m::kDeliver));
    BtnHistorial->setEnabled(permissions.Activado(m::kDeliveryHistory));
    BitBtn6->setEnabled(permissions.Activado(m::kTemplateDesign));
}

void TFrmEntregaMercancia::listNotes(PendingNotesFilter filter) {
    const QList<PendingNote> notes = service_.pendingNotes(filter);
    // Clearing the list can move its current row. With signals blocked, LstNotasClick cannot run
    // while the list and indiceNotas_ are out of step.
    const QSignalBlocker quiet(LstNotas);
    LstNotas->clear();
    indiceNotas_.clear();
    for (const PendingNote& note : notes) {
        LstNotas->addItem(DeliveryService::noteText(note));
        // Item i of the list belongs to indiceNotas_[i], so the two must grow together and in the
        // same order.
        indiceNotas_ << note.nota;
    }
    picks_.clear();
    DBGrid1->setRowCount(0);
    showPicks();
}

// An empty box means all pending notes. The customer is forgotten in both cases, because the list
// no longer depends on one.
void TFrmEntregaMercancia::BtnFiltrarClick() {
    if (TxtNota->text().isEmpty()) listNotes({});
    else listNotes({PendingNotesFilter::By::Note, TxtNota->text().toInt()});
    LblCliente->clear();
    clienteId_ = 0;
}

void TFrmEntregaMercancia::BitBtn13Click() {
    // The search opens inside the main window, so without one there is nothing to do. The choice
    // comes back later through takePick.
    if (!ctx_.mainWindow()) return;
    ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaClientes"), QStringLiteral("Buscar Clientes"),
                                core::PickRequest(this, 0, core::search_caller::kDeliveryCustomers));
}

void TFrmEntregaMercancia::takePick(const core::Pick& pick) {
    // Picks of another kind, or without an id, leave the screen as it was.
    if (pick.kind != core::Pick::Kind::Customer || pick.ids.isEmpty()) return;
    clienteId_ = pick.ids.first().toInt();
    LblCliente->setText(domain::CustomerRows(ctx_.cnn()).name(clienteId_).toString());
    listNotes({PendingNotesFilter::By::Customer, clienteId_});
    // The typed note is erased so that the box does not suggest a filter that is no longer
    // applied.
    TxtNota->clear();
}

void TFrmEntregaMercancia::BitBtn7Click() {
    listNotes({});
    LblCliente->clear();
    clienteId_ = 0;
    TxtNota->clear();
}

void TFrmEntregaMercancia::LstNotasClick() {
    const int index = LstNotas->currentRow();
    // The row is -1 when no item is current; the upper bound protects the lookup in indiceNotas_.
    if (index < 0 || index >= indiceNotas_.size()) return;
    const int nota = indiceNotas_[index];
    picks_.load(nota, service_.pendingLines(nota));
    const QList<DeliveredLine> delivered = service_.deliveredLines(nota);
    DBGrid1->setRowCount(delivered.size());
    for (int r = 0; r < delivered.size(); ++r)
        setRow(DBGrid1, r, {quantity(delivered[r].cantidadEntregada), delivered[r].nombre});
    showPicks();
    GridPendientes->setFocus();
}

void TFrmEntregaMercancia::showPicks() {
    // The selection is remembered by position because the rows are about to be rebuilt. With row 2
    // selected and two rows left, 2 < 2 fails and it is not restored.
    const int selected = GridPendientes->currentRow();
    {
        // Restoring the current cell would otherwise fire itemSelectionChanged, and copyAvailable
        // would overwrite the quantity box during a mere redraw.
        const QSignalBlocker quiet(GridPendientes);
        GridPendientes->clearContents();
        GridPendientes->setRowCount(picks_.pending().size());
        for (int r = 0; r < picks_.pending().size(); ++r) {
            const PendingRow& row = picks_.pending()[r];
            setRow(GridPendientes, r, {quantity(row.available), row.nombre, QString::number(row.lineId)});
        }
        if (selected >= 0 && selected < picks_.pending().size()) GridPendientes->setCurrentCell(selected, 0);
    }
    GridEntregar->clearContents();
    GridEntregar->setRowCount(picks_.picked().size());
    for (int r = 0; r < picks_.picked().size(); ++r) {
        const PickedRow& row = picks_.picked()[r];
        setRow(GridEntregar, r, {quantity(row.cantidad), row.nombre, QString::number(row.lineId)});
    }
}

void TFrmEntregaMercancia::copyAvailable() {
    const int r = GridPendientes->currentRow();
    if (r >= 0 && r < picks_.pending().size()) TxtCantidad->setText(quantity(picks_.pending()[r].available));
}

void TFrmEntregaMercancia::GridPendientesClick() {
    copyAvailable();
    TxtCantidad->setFocus();
    TxtCantidad->selectAll();
}

// Adds the typed quantity of the current pending row. Text that is not a number is ignored
// silently, while too large a quantity brings a message and leaves the typed text for correction.
void TFrmEntregaMercancia::BtnAgregarClick() {
    const int r = GridPendientes->currentRow();
    if (r < 0 || r >= picks_.pending().size()) return;
    bool ok = false;
    const double q = TxtCantidad->text().toDouble(&ok);
    if (!ok) return;
    switch (picks_.add(r, q)) {
    case DeliveryPicks::Added::Ignored:
        return;
    case DeliveryPicks::Added::TooMuch:
        ctx_.messages().show(t::kMayorDisponible);
        GridPendientes->setFocus();
        return;
    case DeliveryPicks::Added::Yes:
        break;
    }
    showPicks();
    // The grid has just been rebuilt, so the last row is selected afterwards: with three picked
    // rows that is index 2.
    GridEntregar->setCurrentCell(GridEntregar->rowCount() - 1, 0);
    GridPendientes->setFocus();
    TxtCantidad->clear();
}

void TFrmEntregaMercancia::BitBtn2Click() {
    const int r = GridEntregar->currentRow();
    if (r < 0 || r >= picks_.picked().size()) return;
    if (!ctx_.messages().confirm(t::kConfirmaEliminarLinea)) return;
    // Row r of the grid is entry r of picked(), as showPicks draws them in that order.
    picks_.remove(r);
    showPicks();
}

void TFrmEntregaMercancia::BtnEntregarClick() {
    if (!BtnEntregar->isEnabled()) return;
    // When deliver returns false the picks stay on screen for another try. They must be passed
    // before listNotes, which clears them.
    if (!service_.deliver(picks_.nota(), picks_.picked())) return;
    TxtNota->clear();
    listNotes({});
}

void TFrmEntregaMercancia::BitBtn4Click() {
    if (!ctx_.messages().confirm(t::kConfirmaCancelar)) return;
    // This drops picks held in memory and makes no service call; the list of notes is left alone.
    picks_.clear();
    showPicks();
}

void TFrmEntregaMercancia::BtnHistorialClick() {
    if (!BtnHistorial->isEnabled()) return;
    TFrmHistorialEntregas& history = ctx_.dialogs().get<TFrmHistorialEntregas>();
    // The dialog is reused between windows, so Padre is set before each exec; a reprint then goes
    // through the window that opened it.
    history.Padre = this;
    history.exec();
}

void TFrmEntregaMercancia::BitBtn6Click() {
    report::TemplateEditor editor(service_.printer().locator, QStringLiteral("ComprobanteEntrega"),
                                  service_.receiptData(0), this);
    editor.exec();
}

}  // namespace morva::aftersales
