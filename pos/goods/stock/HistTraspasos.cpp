/*
 * Lists the transfers to other branches in a HistoryLists widget and cancels the chosen one. The
 * widget gets its queries from branchTransfers and its button leads to cancelar, which confirms,
 * cancels through WarehouseTransfer, reloads and reports success.
 */
#include "pos/goods/stock/HistTraspasos.h"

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

TFrmHistTraspasos::TFrmHistTraspasos(core::AppContext& ctx) : ctx_(ctx) {
    setObjectName(QStringLiteral("FrmHistTraspasos"));
    setWindowTitle(QStringLiteral("Historial Traspasos"));
    lists = new HistoryLists(
        QStringLiteral("Cancelar Traspaso"), {QStringLiteral("Id"), QStringLiteral("Fecha"), QStringLiteral("Total")},
        {QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Cantidad"), QStringLiteral("Precio"),
         QStringLiteral("Subtotal"), QStringLiteral("Codigo De Barras"), QStringLiteral("Codigo Proveedor")},
        this);
    const StockHistory history = branchTransfers(ctx_.cnn());
    // reload at the end of the constructor runs these queries, so they have to be in place by
    // then.
    lists->documents = history.documents;
    lists->linesOf = history.linesOf;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lists);
    connect(lists->BtnAccion, &QPushButton::clicked, this, &TFrmHistTraspasos::cancelar);
    lists->reload();
}

void TFrmHistTraspasos::cancelar() {
    const qint64 saldo = lists->selectedId();
    // With nothing selected the Id is 0 and the method ends before asking; otherwise the question
    // names the transfer's number.
    if (saldo == 0 || !ctx_.messages().confirm(texts::kCancelarTraspasoNo.arg(saldo))) return;
    try {
        WarehouseTransfer(ctx_.cnn()).cancelBranchTransfer(saldo);
    } catch (const db::DbError& error) {
        ctx_.messages().show(texts::kNoSeGuardo.arg(error.message()), core::MessageKind::Error);
        // Leaves here so that the success message is not shown after an error; the list and its
        // selection stay as they were.
        return;
    }
    lists->reload();
    ctx_.messages().show(texts::kTraspasoCancelado);
}

}  // namespace morva::goods
