/*
 * Fills a table with the branches each time choose() runs and returns the Id of the row picked.
 * Rows and ids_ are filled in step, so a row number is also the index of its Id.
 */
#include "pos/sales/screen/SelSucursal.h"

#include <QKeyEvent>
#include <QSqlQuery>

#include "pos/core/AppContext.h"
#include "pos/domain/ChoiceLists.h"
#include "schema/Database.h"

namespace morva::sales {

TFrmSelSucursal::TFrmSelSucursal(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFrmSelSucursal::pick);
}

std::optional<int> TFrmSelSucursal::choose() {
    // The dialog object is reused, so the former pick is dropped first; otherwise closing without
    // a choice would return the old branch.
    picked_.reset();
    ids_.clear();
    DBGrid1->setRowCount(0);
    for (const domain::Choice& branch : domain::ChoiceLists(ctx_.cnn()).branches()) {
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        DBGrid1->setItem(row, 0, new QTableWidgetItem(branch.name));
        ids_ << branch.id;
    }
    if (!ids_.isEmpty()) DBGrid1->selectRow(0);
    DBGrid1->setFocus();
    exec();
    return picked_;
}

void TFrmSelSucursal::pick() {
    const int row = DBGrid1->currentRow();
    // With no branches there is no current row (-1), so Enter leaves the dialog open.
    if (row < 0 || row >= ids_.size()) return;
    picked_ = ids_.at(row);
    accept();
}

bool TFrmSelSucursal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace morva::sales
