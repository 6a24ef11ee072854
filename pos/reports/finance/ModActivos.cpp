/*
 * Checks the typed asset, turns it into a map of column values and hands that to FinanceLists as
 * an insert or an update. The checks run from missing text to unreadable amounts, and each failure
 * shows a message and returns with the dialog still open. The caller sets TipoMod, and activo for
 * a modification, before the dialog is accepted.
 */
#include "pos/reports/finance/ModActivos.h"

#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/reports/finance/EntryBoxes.h"
#include "pos/reports/finance/FinanceLists.h"
#include "pos/reports/finance/FinanceTexts.h"
#include "schema/DbError.h"
#include "schema/SqlTime.h"

namespace morva::reports {

TFrmModActivos::TFrmModActivos(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    core::acceptOnlyAmounts(TxtCosto);
    core::acceptOnlyAmounts(TxtReventa);
    core::acceptOnlyDigits(TxtMeses);
    connect(BtnAceptar, &QPushButton::clicked, this, &TFrmModActivos::BtnAceptarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmModActivos::BtnAceptarClick() {
    if (TxtNombre->text().isEmpty() || TxtCosto->text().isEmpty() || TxtMeses->text().isEmpty() ||
        TxtReventa->text().isEmpty()) {
        ctx_.messages().show(texts::kFaltanDatos, core::MessageKind::Warning);
        return;
    }
    const std::optional<double> precio = amountIn(TxtCosto->text());
    const std::optional<double> reventa = amountIn(TxtReventa->text());
    // amountIn gives no value for text it cannot read as a number, so both results must be tested
    // before they are dereferenced below.
    if (!precio || !reventa) {
        ctx_.messages().show(texts::kCantidadInvalida, core::MessageKind::Warning);
        return;
    }
    QVariantMap values{{QStringLiteral("Nombre"), TxtNombre->text()},
                       {QStringLiteral("Precio"), *precio},
                       {QStringLiteral("PrecioReVenta"), *reventa},
                       {QStringLiteral("TiempoVida"), TxtMeses->text().toInt()},
                       {QStringLiteral("Fecha"), db::sqlDateTime(DtpFecha->dateTime())}};
    try {
        // Only 2 updates the row named by activo; any other TipoMod adds a new asset.
        if (TipoMod == 2) FinanceLists(ctx_.cnn()).updateAsset(activo, values);
        else FinanceLists(ctx_.cnn()).addAsset(values);
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
        // Returning before accept() keeps the typed values on screen after a database error, so
        // the user can try again.
        return;
    }
    accept();
}

}  // namespace morva::reports
