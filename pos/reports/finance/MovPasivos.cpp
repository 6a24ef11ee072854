/*
 * Records a payment or an increase against a chosen liability through LiabilityBook.
 * reloadPasivos() fills the box and indicepasivos in step, so the chosen row leads back to the
 * liability's id. A caller loads the list first, then calls choosePasivo() if one is to be
 * preselected, since reloading clears the choice.
 */
#include "pos/reports/finance/MovPasivos.h"

#include <QSqlQuery>

#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/finance/EntryBoxes.h"
#include "pos/reports/finance/FinanceTexts.h"
#include "pos/reports/finance/LiabilityBook.h"
#include "schema/Clock.h"
#include "schema/DbError.h"
#include "schema/SqlTime.h"

namespace morva::reports {

TFrmMovPasivos::TFrmMovPasivos(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    core::acceptOnlyAmounts(TxtCantidad);
    connect(BtnAceptar, &QPushButton::clicked, this, &TFrmMovPasivos::BtnAceptarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmMovPasivos::reloadPasivos() {
    CmbPasivos->clear();
    indicepasivos.clear();
    for (const domain::Choice& pasivo : domain::ChoiceLists(ctx_.cnn()).liabilities()) {
        indicepasivos << pasivo.id;
        CmbPasivos->addItem(pasivo.name);
    }
    // Undoes Qt's own selection of the first item, so a movement cannot land on a liability nobody
    // picked.
    CmbPasivos->setCurrentIndex(-1);
}

// An id missing from the list gives -1, and accepting then does nothing.
void TFrmMovPasivos::choosePasivo(int id) { CmbPasivos->setCurrentIndex(int(indicepasivos.indexOf(id))); }

void TFrmMovPasivos::BtnAceptarClick() {
    // Without a liability or an amount nothing happens and the dialog stays.
    const std::optional<double> cantidad = amountIn(TxtCantidad->text());
    if (CmbPasivos->currentIndex() < 0 || !cantidad) return;
    try {
        LiabilityBook(ctx_.cnn(), db::sqlDateTime(ctx_.clock().now()))
            .saveMovement({tipo == 1 ? 0 : movimiento, indicepasivos.at(CmbPasivos->currentIndex()),
                           RbPago->isChecked(), *cantidad, DtpFecha->dateTime()});
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
        return;
    }
    accept();
}

}  // namespace morva::reports
