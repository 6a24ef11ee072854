/*
 * Lists the stored purchase orders with their lines, and reprints, deletes or loads the selected
 * one. The caller's number, kept in Ventana by prepare, decides which buttons show and where
 * cargar sends the lines: back to the order capture for 1, to the purchase screen otherwise. Rows
 * in the upper grid match rows_ by position, and the order is found through that index.
 */
#include "pos/goods/purchases/orders/HistorialOrdenesCompra.h"

#include <QHeaderView>

#include "common/Decimal.h"
#include "common/MexicanFormat.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/goods/purchases/Compras.h"
#include "pos/goods/purchases/PurchaseReports.h"
#include "pos/goods/purchases/orders/OrdenDeCompra.h"
#include "pos/goods/purchases/orders/OrderTexts.h"
#include "pos/goods/purchases/orders/OrderToPurchase.h"
#include "schema/Database.h"

namespace morva::goods {

namespace texts = order_texts;

TFrmHistorialOrdenesCompra::TFrmHistorialOrdenesCompra(core::AppContext& ctx) : ctx_(ctx), orders_(ctx) {
    setupUi(this);
    DBGrid1->setColumnCount(3);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Orden"), QStringLiteral("Fecha"), QStringLiteral("Proveedor")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->setColumnCount(6);
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("Cantidad"), QStringLiteral("Familia"), QStringLiteral("Nombre"),
                                        QStringLiteral("Código Interno"), QStringLiteral("Código Proveedor"),
                                        QStringLiteral("Costo")});
    for (QTableWidget* grid : {DBGrid1, DBGrid2}) grid->verticalHeader()->setVisible(false);
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this, &TFrmHistorialOrdenesCompra::showSelectedLines);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmHistorialOrdenesCompra::reimprimir);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmHistorialOrdenesCompra::cargar);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmHistorialOrdenesCompra::borrar);
}

void TFrmHistorialOrdenesCompra::showFor(int ventana, TFrmOrdenDeCompra* padre, TFrmCompras* padre2) {
    prepare(ventana, padre, padre2);
    exec();
}

// Caller, pointers and buttons are set anew at each opening, since the same dialog serves both
// screens. Reprinting and deleting are offered to the order screen alone.
void TFrmHistorialOrdenesCompra::prepare(int ventana, TFrmOrdenDeCompra* padre, TFrmCompras* padre2) {
    Ventana = ventana;
    Padre = padre;
    Padre2 = padre2;
    BitBtn1->setVisible(ventana == 1);
    BitBtn3->setVisible(ventana == 1);
    reload();
}

void TFrmHistorialOrdenesCompra::reload() {
    rows_ = orders_.list();
    // Signals are held while the grid is rebuilt, otherwise clearing and filling could ask for the
    // lines of a row that is about to change.
    const bool blocked = DBGrid1->blockSignals(true);
    DBGrid1->clearContents();
    DBGrid1->setRowCount(int(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) {
        const StoredOrder& order = rows_[r];
        DBGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(order.id)));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(order.fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
        DBGrid1->setItem(r, 2, new QTableWidgetItem(order.tipo));
    }
    DBGrid1->blockSignals(blocked);
    if (!rows_.isEmpty()) DBGrid1->selectRow(0);
    // Needed for an empty list, where no row gets selected and the old lines would stay on view.
    showSelectedLines();
}

std::optional<qint64> TFrmHistorialOrdenesCompra::selected() const {
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= rows_.size()) return std::nullopt;
    return rows_[row].id;
}

void TFrmHistorialOrdenesCompra::showSelectedLines() {
    const std::optional<qint64> orden = selected();
    const QList<OrderLine> lines = orden ? orders_.lines(*orden) : QList<OrderLine>{};
    DBGrid2->clearContents();
    DBGrid2->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const OrderLine& line = lines[r];
        // The cells follow the order of the six headers set in the constructor; change both
        // together.
        const QStringList cells{QString::fromStdString(plainText(line.cantidad)),
                                line.familiaNom,
                                line.nombre,
                                QString::number(line.codigoInterno),
                                line.codigoDeProveedor,
                                QString::fromStdString(mx::money(line.costo))};
        for (int c = 0; c < cells.size(); ++c) DBGrid2->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

void TFrmHistorialOrdenesCompra::reimprimir() {
    if (const std::optional<qint64> orden = selected())
        showPreview(ctx_, QStringLiteral("Orden de Compra"), [&] { return orders_.document(*orden); });
}

// A failed delete leaves the list as it is and shows the error; the list is read again and the
// final message shown only after remove returns.
void TFrmHistorialOrdenesCompra::borrar() {
    const std::optional<qint64> orden = selected();
    if (!orden || !ctx_.messages().confirm(texts::kEliminarOrden.arg(*orden))) return;
    try {
        orders_.remove(*orden);
    } catch (const db::DbError& error) {
        ctx_.messages().show(texts::kErrorOrden.arg(error.message()), core::MessageKind::Error);
        return;
    }
    reload();
    ctx_.messages().show(texts::kOrdenBorrada);
}

void TFrmHistorialOrdenesCompra::cargar() {
    const std::optional<qint64> orden = selected();
    if (!orden) return;
    if (Ventana == 1) {
        // Padre and Padre2 are QPointers, which become null when their screen is destroyed, so
        // both are tested before use.
        if (!Padre) return;
        // Loading replaces the capture, so the question is asked only when there are lines to
        // lose.
        if (Padre->hasLines() && !ctx_.messages().confirm(texts::kReemplazarCaptura)) return;
        // When no header is found, nothing is loaded and the current capture stays as it was.
        if (const std::optional<OrderHeader> header = orders_.header(*orden))
            Padre->loadOrder(*header, orders_.lines(*orden));
        return;  // the dialog stays open
    }
    if (!Padre2 || !ctx_.messages().confirm(texts::kCargarEnCompra)) return;
    // The lines are converted for the purchase screen first, using its current capture, the
    // configuration and the state of its ChkIVA box, so a change to that box must come before
    // loading.
    Padre2->loadLines(
        purchaseLinesOf(Padre2->capture(), ctx_.conf(), orders_.lines(*orden), Padre2->ChkIVA->isChecked()));
    // Unlike the order screen's branch, this one closes the dialog after loading.
    accept();
}

}  // namespace morva::goods
