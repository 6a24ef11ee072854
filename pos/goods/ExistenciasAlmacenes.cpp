/*
 * Shows one product's rows of tbl_app_existencias in a grid and turns an edited quantity into a
 * stock movement. The grid's storeRow callback passes the quantities before and after the edit to
 * adjustWarehouseStock, which works with the difference between them. Read-only mode locks the
 * grid and the save button together.
 */
#include "pos/goods/ExistenciasAlmacenes.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"
#include "pos/core/CatalogueGrid.h"
#include "pos/goods/GoodsTexts.h"
#include "pos/goods/MovementLog.h"
#include "pos/goods/StockPlace.h"
#include "schema/Database.h"

namespace morva::goods {

void adjustWarehouseStock(core::AppContext& ctx, qint64 producto, qint64 almacen, double antes, double ahora) {
    // The difference is what moves, not the new total: 10 before and 7 now gives -3.
    const double cantidad = ahora - antes;
    if (cantidad == 0) return;
    ctx.cnn().transaction([&] {
        StockPlace place(ctx, int(producto), int(almacen));
        place.add(cantidad);
        // The total is asked for after add, so that the log entry gets the figure that follows the
        // move.
        writeAdjustment(ctx, producto, cantidad, texts::kModuloAjustes, place.totalStock());
    });
}

TFrmExistenciasAlmacenes::TFrmExistenciasAlmacenes(core::AppContext& ctx, qint64 producto, bool readOnly) {
    setObjectName(QStringLiteral("FrmExistenciasAlmacenes"));
    setWindowTitle(QStringLiteral("Existencia en Almacenes"));
    core::GridSource source(
        QStringLiteral("tbl_app_existencias"),
        {core::GridColumn::shown(
             QStringLiteral("Almacén"),
             QStringLiteral("(select Z.Almacen from tbl_app_almacenes Z where Z.Id = tbl_app_existencias.Almacen)")),
         core::GridColumn::shown(QStringLiteral("Clave"), QStringLiteral("Almacen"), core::FieldKind::Integer),
         core::GridColumn(QStringLiteral("Existencia"), QStringLiteral("Existencia"), core::FieldKind::Number)});
    source.where = QStringLiteral("Producto = :producto");
    source.params.insert(QStringLiteral("producto"), producto);
    source.orderBy = QStringLiteral("tbl_app_existencias.Almacen");
    grid = new core::CatalogueGrid(ctx, source, this);
    grid->setObjectName(QStringLiteral("grid"));
    // Column 1 is Clave, the warehouse's Id. It is hidden but has to stay in the source because
    // storeRow reads it, and this index must follow any change in the column order above.
    grid->hideColumn(1);
    grid->allowNewRows = false;
    // The callback keeps a reference to ctx, which must therefore outlive the grid, and its own
    // copy of producto.
    grid->storeRow = [&ctx, producto](qint64, const QVariantMap& values, const QVariantMap& before) {
        adjustWarehouseStock(ctx, producto, values.value(QStringLiteral("Clave")).toLongLong(),
                             before.value(QStringLiteral("Existencia")).toDouble(),
                             values.value(QStringLiteral("Existencia")).toDouble());
    };
    grid->setReadOnly(readOnly);
    BtnGuardar = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QString());
    BtnGuardar->setObjectName(QStringLiteral("BtnGuardar"));
    BtnGuardar->setEnabled(!readOnly);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BtnGuardar, 0, Qt::AlignLeft);
    layout->addWidget(grid);
    connect(BtnGuardar, &QPushButton::clicked, grid, &core::CatalogueGrid::storeCurrent);
}

void TFrmExistenciasAlmacenes::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget does not close on Escape by itself, unlike a QDialog.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace morva::goods
