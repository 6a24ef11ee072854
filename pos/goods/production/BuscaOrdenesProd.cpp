/*
 * Lists the stored production orders with the lines of the selected one, and opens or deletes an
 * order. ids_ holds the order Id of each row of GridOrdenes, and every action turns the current
 * row into an Id through it. Moving the selection calls showLines; opening hands the Id to the
 * order screen and closes the dialog; deleting reads the list again.
 */
#include "pos/goods/production/BuscaOrdenesProd.h"

#include <QHeaderView>
#include <QSqlQuery>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/goods/production/OrdenProduccion.h"
#include "schema/SqlTime.h"

namespace morva::goods {

TFrmBuscaOrdenesProd::TFrmBuscaOrdenesProd(core::AppContext& ctx, TFrmOrdenProduccion& padre)
    : QDialog(&padre), ctx_(ctx), Padre(padre), orders_(ctx.cnn()) {
    setupUi(this);
    GridOrdenes->setColumnCount(4);
    GridOrdenes->setHorizontalHeaderLabels(
        {QStringLiteral("Id"), QStringLiteral("Lote"), QStringLiteral("Fecha Inicio"), QStringLiteral("Fabricó")});
    GridProductos->setColumnCount(5);
    GridProductos->setHorizontalHeaderLabels({QStringLiteral("Cantidad"), QStringLiteral("Producto"),
                                              QStringLiteral("Conforme"), QStringLiteral("Inconforme"),
                                              QStringLiteral("Entregados")});
    for (QTableWidget* grid : {GridOrdenes, GridProductos}) grid->verticalHeader()->hide();
    // Connected before the first reload, so selecting a row there already shows its lines. The
    // slots ignore the signal's cell numbers and ask the grid for its current row.
    connect(GridOrdenes, &QTableWidget::currentCellChanged, this, &TFrmBuscaOrdenesProd::showLines);
    connect(GridOrdenes, &QTableWidget::cellDoubleClicked, this, &TFrmBuscaOrdenesProd::abrir);
    connect(BtnAbrir, &QPushButton::clicked, this, &TFrmBuscaOrdenesProd::abrir);
    connect(BtnBorrarOrden, &QPushButton::clicked, this, &TFrmBuscaOrdenesProd::borrarOrden);
    reload();
}

void TFrmBuscaOrdenesProd::reload() {
    // Emptied before the grid: removing rows can move the current cell and call showLines, which
    // then finds no Id and stops instead of reading lines for a row that is going away.
    ids_.clear();
    GridOrdenes->setRowCount(0);
    QSqlQuery q = orders_.list();
    while (q.next()) {
        const int row = GridOrdenes->rowCount();
        GridOrdenes->insertRow(row);
        // Added together with the row, to keep position and Id in step.
        ids_ << q.value(0).toLongLong();
        GridOrdenes->setItem(row, 0, new QTableWidgetItem(q.value(0).toString()));
        GridOrdenes->setItem(row, 1, new QTableWidgetItem(q.value(1).toString()));
        GridOrdenes->setItem(row, 2,
                             new QTableWidgetItem(db::dateTimeOf(q.value(2)).toString(QStringLiteral("dd/MM/yyyy"))));
        GridOrdenes->setItem(row, 3, new QTableWidgetItem(q.value(3).toString()));
    }
    if (!ids_.isEmpty()) GridOrdenes->selectRow(0);
    // Needed when the list is empty, as no row is selected then and the lines of a deleted order
    // must not stay on screen.
    showLines();
}

void TFrmBuscaOrdenesProd::showLines() {
    GridProductos->setRowCount(0);
    const int row = GridOrdenes->currentRow();
    // The row is -1 when nothing is current, and it can be past the end of ids_ while reload is
    // rebuilding the list. The lines grid is already cleared by then, so it stays empty.
    if (row < 0 || row >= ids_.size()) return;
    for (const ProductionLine& line : orders_.lines(ids_[row])) {
        const int at = GridProductos->rowCount();
        GridProductos->insertRow(at);
        // The cells follow the order of the headings set in the constructor; a column added there
        // needs its value here.
        const QStringList cells{QString::number(line.cantidad), line.nomProducto, QString::number(line.conforme),
                                QString::number(line.inconforme), QString::number(line.entregados)};
        for (int c = 0; c < cells.size(); ++c) GridProductos->setItem(at, c, new QTableWidgetItem(cells[c]));
    }
}

void TFrmBuscaOrdenesProd::abrir() {
    const int row = GridOrdenes->currentRow();
    if (row < 0 || row >= ids_.size()) return;
    // The Id is passed on while the dialog is still open. Padre is also the dialog's parent, so
    // the reference stays valid as long as the dialog exists.
    Padre.abrir(ids_[row]);
    accept();
}

void TFrmBuscaOrdenesProd::borrarOrden() {
    const int row = GridOrdenes->currentRow();
    if (row < 0 || row >= ids_.size()) return;
    if (!ctx_.messages().confirm(QStringLiteral("Estas seguro de querer eliminar la orden seleccionada?"))) return;
    orders_.remove(ids_[row]);
    // Rebuilds ids_ and the rows together, which puts the selection on the first order, not on the
    // neighbour of the deleted one.
    reload();
}

}  // namespace morva::goods
