/*
 * Lists salespeople matching the typed text and hands the chosen Id back to the screen that asked.
 * Each change of text rebuilds the grid and ids_ together, so a grid row number indexes ids_
 * directly. showFor stores the request that pick later answers, on a double click or Enter in the
 * grid.
 */
#include "pos/sales/salespeople/BuscaVendedores.h"

#include <QKeyEvent>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/sales/salespeople/SalespersonSearch.h"
#include "schema/DbError.h"

namespace morva::sales {

TFrmBuscaVendedores::TFrmBuscaVendedores(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    TxtNombre->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    connect(TxtNombre, &QLineEdit::textChanged, this, &TFrmBuscaVendedores::search);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFrmBuscaVendedores::pick);
}

void TFrmBuscaVendedores::showFor(const core::PickRequest& request) {
    request_ = request;
    open();
    TxtNombre->setFocus();
}

void TFrmBuscaVendedores::search() {
    // Emptied before the query runs, so after a database error the list is blank and pick has no
    // outdated Id to return.
    ids_.clear();
    DBGrid1->clearContents();
    DBGrid1->setRowCount(0);
    try {
        for (const FoundSalesperson& found : searchSalespeople(ctx_.cnn(), TxtNombre->text())) {
            const int row = int(ids_.size());
            ids_ << found.Id;
            DBGrid1->setRowCount(row + 1);
            DBGrid1->setItem(row, 0, new QTableWidgetItem(found.Nombre));
            DBGrid1->setItem(row, 1, new QTableWidgetItem(found.Direccion));
        }
    } catch (const db::DbError& e) {
        ctx_.messages().show(e.message(), core::MessageKind::Error);
    }
    // Makes the first match current, so Down followed by Enter picks it without further selection.
    if (!ids_.isEmpty()) DBGrid1->setCurrentCell(0, 0);
}

void TFrmBuscaVendedores::pick() {
    const int row = DBGrid1->currentRow();
    // currentRow is -1 when no cell is current, as after a search without matches.
    if (row < 0 || row >= ids_.size()) return;
    close();
    request_.handBack({core::Pick::Kind::Salesperson, {QString::number(ids_[row])}});
}

bool TFrmBuscaVendedores::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == TxtNombre && key == Qt::Key_Down) {
        DBGrid1->setFocus();
        return true;
    }
    if (watched == DBGrid1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        pick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace morva::sales
