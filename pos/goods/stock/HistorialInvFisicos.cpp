/*
 * Lists the applied stock counts with their lines in a HistoryLists widget and previews the sheet
 * of the selected one. The queries come from stockCounts, and the action button only reads: it
 * builds the sheet from the stored count by its Id.
 */
#include "pos/goods/stock/HistorialInvFisicos.h"

#include <QSqlQuery>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"
#include "pos/goods/stock/HistoryLists.h"
#include "pos/goods/stock/StockDocuments.h"
#include "pos/goods/stock/StockHistories.h"
#include "schema/Database.h"

namespace morva::goods {

TFrmHistorialInvFisicos::TFrmHistorialInvFisicos(core::AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("FrmHistorialInvFisicos"));
    setWindowTitle(QStringLiteral("Historial Inventarios Físicos"));
    lists = new HistoryLists(QStringLiteral("&Reimprimir"),
                             {QStringLiteral("Id"), QStringLiteral("Fecha"), QStringLiteral("Total")},
                             {QStringLiteral("Codigo"), QStringLiteral("CBarras"), QStringLiteral("CProveedor"),
                              QStringLiteral("Nombre"), QStringLiteral("Cantidad"), QStringLiteral("Existencia"),
                              QStringLiteral("Diferencia"), QStringLiteral("Costo"), QStringLiteral("Total")},
                             this);
    const StockHistory history = stockCounts(ctx_.cnn());
    // The titles above and the columns of these queries are matched by position, and reload needs
    // both queries set.
    lists->documents = history.documents;
    lists->linesOf = history.linesOf;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lists);
    connect(lists->BtnAccion, &QPushButton::clicked, this, [this] {
        const qint64 saldo = lists->selectedId();
        // An empty history gives Id 0, for which there is no sheet to show.
        if (saldo == 0) return;
        StockDocuments docs(ctx_);
        docs.preview(StockDocuments::kCountSheet, docs.countSheet(saldo), windowTitle());
    });
    lists->reload();
}

}  // namespace morva::goods
