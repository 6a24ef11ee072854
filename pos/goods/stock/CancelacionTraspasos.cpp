/*
 * Shows the warehouse transfers in a HistoryLists widget and cancels the selected one. The
 * constructor hands the widget its two queries and connects its action button to cancelar, which
 * asks first, lets WarehouseTransfer do the work and then reads the lists again.
 */
#include "pos/goods/stock/CancelacionTraspasos.h"

#include <QSqlQuery>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/goods/stock/HistoryLists.h"
#include "pos/goods/stock/StockHistories.h"
#include "pos/goods/stock/StockTexts.h"
#include "pos/goods/stock/WarehouseTransfer.h"
#include "schema/Database.h"

namespace morva::goods {

namespace texts = stock_texts;

TFrmCancelacionTraspasos::TFrmCancelacionTraspasos(core::AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("FrmCancelacionTraspasos"));
    setWindowTitle(QStringLiteral("Historial de Traspasos"));
    lists = new HistoryLists(
        QStringLiteral("Cancelar Traspaso"),
        {QStringLiteral("Id"), QStringLiteral("Origen"), QStringLiteral("Destino"), QStringLiteral("Fecha")},
        {QStringLiteral("Cantidad"), QStringLiteral("Producto"), QStringLiteral("Codigo")}, this);
    const StockHistory history = warehouseTransfers(ctx_.cnn());
    // Both queries must be set before reload below, which calls them at once.
    lists->documents = history.documents;
    lists->linesOf = history.linesOf;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lists);
    connect(lists->BtnAccion, &QPushButton::clicked, this, &TFrmCancelacionTraspasos::cancelar);
    lists->reload();
}

void TFrmCancelacionTraspasos::cancelar() {
    const qint64 saldo = lists->selectedId();
    // The selection is tested first, so no question appears when nothing is selected.
    if (saldo == 0 || !ctx_.messages().confirm(texts::kCancelarTraspaso)) return;
    try {
        WarehouseTransfer(ctx_.cnn()).cancel(saldo);
    } catch (const db::DbError& error) {
        ctx_.messages().show(texts::kNoSeGuardo.arg(error.message()), core::MessageKind::Error);
    }
    // Also reached after an error, so the list shows what the database holds either way.
    lists->reload();
}

}  // namespace morva::goods
