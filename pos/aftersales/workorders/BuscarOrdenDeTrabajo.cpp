/*
 * Looks up work orders while the user types and passes the chosen one to its caller. An edit in
 * either box runs a WorkOrderStore query, and showRows puts the result both in rows_ and in the
 * grid, row for row. A double click or Enter reaches GridDblClick, which lets decideOrderPick
 * choose between a refusal and a call back into Padre or Padre2. The caller sets ventana and the
 * matching pointer before showing the dialog.
 */
#include "pos/aftersales/workorders/BuscarOrdenDeTrabajo.h"

#include <QKeyEvent>

#include "pos/aftersales/workorders/OrdenesDeTrabajo.h"
#include "pos/aftersales/workorders/OrderPick.h"
#include "pos/aftersales/workorders/WorkOrderTexts.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/Neighbours.h"
#include "schema/DbError.h"

namespace morva::aftersales {

namespace {

QString shownDate(const QDateTime& value) { return value.toString(QStringLiteral("dd/MM/yyyy HH:mm")); }

// Return is the main key, Enter the one on the keypad.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

TFrmBuscarOrdenDeTrabajo::TFrmBuscarOrdenDeTrabajo(core::AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), store_(ctx.cnn()) {
    setupUi(this);
    core::acceptOnlyDigits(TxtNumero);
    // textEdited fires for typing only, so the clear() calls in showEvent and eventFilter start no
    // search.
    connect(TxtNumero, &QLineEdit::textEdited, this, &TFrmBuscarOrdenDeTrabajo::TxtNumeroChange);
    connect(TxtCliente, &QLineEdit::textEdited, this, &TFrmBuscarOrdenDeTrabajo::TxtClienteChange);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TFrmBuscarOrdenDeTrabajo::GridDblClick);
    TxtNumero->installEventFilter(this);
    TxtCliente->installEventFilter(this);
    Grid->installEventFilter(this);
}

void TFrmBuscarOrdenDeTrabajo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    showRows({});
    TxtNumero->clear();
    TxtCliente->clear();
    TxtNumero->setFocus();
}

void TFrmBuscarOrdenDeTrabajo::showRows(const QList<FoundOrder>& rows) {
    rows_ = rows;
    // Dropping to zero rows deletes the old items and resets the current row, so nothing of an
    // earlier search remains.
    Grid->setRowCount(0);
    Grid->setRowCount(rows_.size());
    for (int r = 0; r < rows_.size(); ++r) {
        const FoundOrder& o = rows_[r];
        const QStringList cells{QString::number(o.Id), o.Nombre, shownDate(o.Fecha), shownDate(o.FechaVencimiento),
                                o.Status};
        for (int c = 0; c < cells.size(); ++c) Grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // Enter in a text box picks through currentRow(), so a lone result works only because it is
    // made current here.
    if (!rows_.isEmpty()) Grid->setCurrentCell(0, 0);
}

void TFrmBuscarOrdenDeTrabajo::TxtNumeroChange() {
    if (TxtNumero->text().isEmpty()) return;
    try {
        showRows(store_.byNumber(TxtNumero->text().toInt()));
    } catch (const db::DbError& e) {
        ctx_.messages().showWithDetail(order_text::kErrorBase, QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
}

void TFrmBuscarOrdenDeTrabajo::TxtClienteChange() {
    if (TxtCliente->text().isEmpty()) return;
    try {
        showRows(store_.byCustomer(TxtCliente->text()));
    } catch (const db::DbError& e) {
        ctx_.messages().showWithDetail(order_text::kErrorBase, QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
}

void TFrmBuscarOrdenDeTrabajo::GridDblClick() {
    const int row = Grid->currentRow();
    // currentRow() is -1 while the grid is empty.
    if (row < 0 || row >= rows_.size()) return;
    const FoundOrder& o = rows_[row];
    const OrderPick pick = decideOrderPick(ventana, o.Status, o.Nota);
    if (!pick.refusal.isEmpty()) {
        ctx_.messages().show(pick.refusal);
        return;
    }
    const int id = o.Id;
    switch (pick.action) {
    case OrderPick::Action::Open:
        accept();
        // Padre is a QPointer and turns null if the order window has been destroyed.
        if (Padre) Padre->SeleccionarOrden(id);
        break;
    case OrderPick::Action::Assign:
        accept();
        if (Padre2) Padre2->AsignarOrdenDeTrabajo(id);
        break;
    case OrderPick::Action::Charge:
        accept();
        if (Padre2) Padre2->CargarOrdenDeTrasbajo(id);
        break;
    case OrderPick::Action::None:
        break;
    }
}

bool TFrmBuscarOrdenDeTrabajo::eventFilter(QObject* watched, QEvent* event) {
    // Only one search term stands at a time: entering one box empties the other, while the rows
    // found so far stay.
    if (event->type() == QEvent::FocusIn) {
        if (watched == TxtNumero) TxtCliente->clear();
        if (watched == TxtCliente) TxtNumero->clear();
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == Grid && isEnter(key)) {
        GridDblClick();
        return true;
    }
    if (watched != TxtNumero && watched != TxtCliente) return QDialog::eventFilter(watched, event);
    if (key == Qt::Key_Down) {
        Grid->setFocus();
        return true;
    }
    if (watched == TxtNumero && key == Qt::Key_Right) {
        TxtCliente->setFocus();
        return true;
    }
    if (watched == TxtCliente && key == Qt::Key_Left) {
        TxtNumero->setFocus();
        return true;
    }
    if (isEnter(key)) {
        // Enter picks directly when the search left one row; with none or several it does nothing.
        // It is consumed either way, or the dialog could press its default button.
        if (rows_.size() == 1) GridDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace morva::aftersales
