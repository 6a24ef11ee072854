/*
 * Offers the discounts in a list and hands the chosen Id back to whoever asked. showFor must run
 * first: it stores the request, refills the list and opens the dialog without waiting. The answer
 * goes out later from aplicar(), reached by button, double click or Enter; closing the dialog
 * otherwise sends nothing.
 */
#include "pos/sales/discounts/Descuentos.h"

#include <QKeyEvent>
#include <QSqlQuery>

#include "pos/core/AppContext.h"
#include "pos/core/SearchCallers.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/sales/cart/SaleCart.h"
#include "schema/Database.h"

namespace morva::sales {

TFrmDescuentos::TFrmDescuentos(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    LstDescuentos->installEventFilter(this);
    connect(LstDescuentos, &QListWidget::itemDoubleClicked, this, &TFrmDescuentos::aplicar);
    connect(BtnAplicar, &QPushButton::clicked, this, &TFrmDescuentos::aplicar);
}

void TFrmDescuentos::showFor(const core::PickRequest& request) {
    request_ = request;
    ChkProdUni->setVisible(request.callerCode() == core::search_caller::kSalesDiscounts);
    LstDescuentos->clear();
    // Row 0 stands for no discount. Each row added to the list needs its Id appended here too,
    // since aplicar() finds the Id by row number.
    IndiceDescuentos = {SaleCart::kNoDiscount};
    LstDescuentos->addItem(QStringLiteral("Ninguno"));
    for (const domain::Choice& discount : domain::ChoiceLists(ctx_.cnn()).discounts()) {
        IndiceDescuentos.append(discount.id);
        LstDescuentos->addItem(discount.name);
    }
    open();
    LstDescuentos->setFocus();
}

void TFrmDescuentos::aplicar() {
    const int at = LstDescuentos->currentRow();
    if (at < 0) return;
    core::Pick pick{core::Pick::Kind::Discount, {QString::number(IndiceDescuentos.value(at))}};
    // The box counts only for the caller it is shown to. It is unticked after reading, as the
    // dialog may be opened again.
    pick.selectedLineOnly = !ChkProdUni->isHidden() && ChkProdUni->isChecked();
    ChkProdUni->setChecked(false);
    // Closed first, so the receiving screen acts with the dialog already gone.
    close();
    request_.handBack(pick);
}

bool TFrmDescuentos::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LstDescuentos && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            aplicar();
            // Consumes the key, so that the dialog's default button does not act on the same
            // Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace morva::sales
