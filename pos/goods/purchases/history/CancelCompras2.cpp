/*
 * Shows the stored purchases with the lines of the selected one, and cancels that purchase after a
 * confirmation. The grid's current row is an index into rows_, so the two are replaced together in
 * reload. The stock and table changes are left to PurchaseCancellation; the dialog turns its
 * result or error into a message and then reads the list again.
 */
#include "pos/goods/purchases/history/CancelCompras2.h"

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/SessionRoutines.h"
#include "pos/goods/purchases/PurchaseGrids.h"
#include "pos/goods/purchases/StoredPurchaseTexts.h"
#include "pos/goods/purchases/history/PurchaseCancellation.h"
#include "schema/Database.h"

namespace morva::goods {

namespace texts = stored_purchase_texts;

TFrmCancelCompras2::TFrmCancelCompras2(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this, &TFrmCancelCompras2::showSelectedLines);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmCancelCompras2::cancelarCompra);
}

void TFrmCancelCompras2::showModal() {
    reload();
    DBGrid1->setFocus();
    exec();
}

void TFrmCancelCompras2::reload() {
    rows_ = storedPurchases(ctx_.cnn());
    showPurchases(DBGrid1, rows_,
                  {{PurchaseField::Id, QStringLiteral("Id")},
                   {PurchaseField::Fecha, QStringLiteral("Fecha")},
                   {PurchaseField::Total, QStringLiteral("Total")},
                   {PurchaseField::Documento, QStringLiteral("Documento")}});
    // Called directly so that the lower grid is emptied too when no purchase is selected.
    showSelectedLines();
}

std::optional<qint64> TFrmCancelCompras2::selected() const {
    const int row = DBGrid1->currentRow();
    // The current row is -1 when nothing is selected, and no index outside rows_ may be used.
    if (row < 0 || row >= rows_.size()) return std::nullopt;
    return rows_[row].id;
}

void TFrmCancelCompras2::showSelectedLines() {
    const std::optional<qint64> compra = selected();
    showLines(DBGrid2, compra ? storedLines(ctx_.cnn(), *compra) : QList<StoredLine>{});
}

void TFrmCancelCompras2::cancelarCompra() {
    const std::optional<qint64> compra = selected();
    if (!compra || !ctx_.messages().confirm(texts::kCancelarCompra + QString::number(*compra))) return;
    try {
        // Gone needs no message: the reload below drops the purchase from the list.
        if (PurchaseCancellation(ctx_).cancel(*compra) == PurchaseCancellation::Result::HasPayments)
            ctx_.messages().show(texts::kCompraConPagos, core::MessageKind::Warning);
    } catch (const db::DbError& error) {
        ctx_.messages().show(texts::kErrorCompra.arg(error.message()), core::MessageKind::Error);
        return;
    }
    reload();
    // Has its own try because the cancellation has already ended by now: an error here must not be
    // reported as a cancellation that changed nothing.
    try {
        core::SessionRoutines(ctx_).SaveMercancias();
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

}  // namespace morva::goods
