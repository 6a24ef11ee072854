/*
 * Shows the cost changes of one product in a read-only table inside a modal dialog. The
 * constructor builds the empty table once; each load() replaces its rows with what costHistory
 * returns, and showFor() loads before it opens the dialog.
 */
#include "pos/goods/HistCostos.h"

#include <QHeaderView>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"
#include "pos/goods/CostHistory.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::goods {

TFrmHistCostos::TFrmHistCostos(core::AppContext& ctx) : ctx_(ctx) {
    setWindowTitle(QStringLiteral("Historial de Costos"));
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Compra"), QStringLiteral("Costo"), QStringLiteral("Fecha"), QStringLiteral("Proveedor")});
    // Rows are for reading only; nothing typed here could reach the database.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    resize(560, 360);
}

void TFrmHistCostos::load(qint64 producto) {
    const QList<CostChange> changes = costHistory(ctx_.cnn(), producto);
    // Dropping the old rows first lets the same dialog serve another product without mixing
    // histories. A product with no changes leaves just the headers.
    DBGrid1->setRowCount(0);
    for (const CostChange& change : changes) {
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        // The table takes ownership of each item, so none is deleted here.
        DBGrid1->setItem(row, 0, new QTableWidgetItem(change.Compra));
        DBGrid1->setItem(row, 1, new QTableWidgetItem(ctx_.conf().moneyText(change.Costo)));
        DBGrid1->setItem(row, 2, new QTableWidgetItem(change.Fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
        DBGrid1->setItem(row, 3, new QTableWidgetItem(change.Proveedor));
    }
}

void TFrmHistCostos::showFor(qint64 producto) {
    // Must come before exec(), which does not return until the dialog closes.
    load(producto);
    exec();
}

}  // namespace morva::goods
