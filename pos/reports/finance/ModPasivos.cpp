/*
 * Reads a liability's name, amount and date and passes them to LiabilityBook, which writes them.
 * Missing text, an unreadable amount or a database error shows a message and leaves the dialog
 * open; accept() is reached only after a successful save. The caller sets tipomov and pasivo
 * first.
 */
#include "pos/reports/finance/ModPasivos.h"

#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/reports/finance/EntryBoxes.h"
#include "pos/reports/finance/FinanceTexts.h"
#include "pos/reports/finance/LiabilityBook.h"
#include "schema/Clock.h"
#include "schema/DbError.h"
#include "schema/SqlTime.h"

namespace morva::reports {

TFrmModPasivos::TFrmModPasivos(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    core::acceptOnlyAmounts(TxtCantidad);
    connect(BtnAceptar, &QPushButton::clicked, this, &TFrmModPasivos::BtnAceptarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmModPasivos::BtnAceptarClick() {
    if (TxtNombre->text().isEmpty() || TxtCantidad->text().isEmpty()) {
        ctx_.messages().show(texts::kFaltanDatos, core::MessageKind::Warning);
        return;
    }
    const std::optional<double> cantidad = amountIn(TxtCantidad->text());
    if (!cantidad) {
        ctx_.messages().show(texts::kCantidadInvalida, core::MessageKind::Warning);
        return;
    }
    try {
        // The book gets the clock's time at the moment of saving, apart from the liability's own
        // date in DtpFecha. Id 0 stands for a new liability, so a leftover pasivo is ignored when
        // tipomov is 1.
        LiabilityBook(ctx_.cnn(), db::sqlDateTime(ctx_.clock().now()))
            .saveLiability(tipomov == 1 ? 0 : pasivo, TxtNombre->text(), *cantidad, DtpFecha->dateTime());
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
        return;
    }
    accept();
}

}  // namespace morva::reports
