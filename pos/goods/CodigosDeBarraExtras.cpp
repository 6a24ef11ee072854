/*
 * Edits the extra barcodes of one product in a dialog built around a CatalogueGrid. The
 * constructor starts the grid on product 0; load then points it at the wanted product, and showFor
 * does so before running the dialog. The Borrar button and the delete keys caught by the event
 * filter end in the same confirmed removal.
 */
#include "pos/goods/CodigosDeBarraExtras.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"
#include "pos/core/CatalogueGrid.h"
#include "pos/core/MessageService.h"
#include "pos/goods/GoodsTexts.h"

namespace morva::goods {

namespace {

core::GridSource codesOf(qint64 producto) {
    core::GridSource source(QStringLiteral("tbl_app_CodigosDeBarras"),
                            {core::GridColumn(QStringLiteral("Codigo"), QStringLiteral("Codigo"))});
    source.where = QStringLiteral("Producto = :codigo");
    source.params.insert(QStringLiteral("codigo"), producto);
    // The product is not a grid column, so besides filtering the rows it is handed over in fixed.
    source.fixed.insert(QStringLiteral("Producto"), producto);
    return source;
}

}  // namespace

TFrmCodigosDeBarraExtras::TFrmCodigosDeBarraExtras(core::AppContext& ctx) : ctx_(ctx) {
    setWindowTitle(QStringLiteral("Códigos de Barras Extra"));
    grid = new core::CatalogueGrid(ctx, codesOf(0), this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    // Without the filter the grid would handle its keys itself and eventFilter would not see them.
    grid->installEventFilter(this);
    BtnAgregar = new QPushButton(QStringLiteral("Agregar"));
    BtnBorrar = new QPushButton(QStringLiteral("Borrar"));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of these
    // while codes are being entered.
    BtnAgregar->setAutoDefault(false);
    BtnBorrar->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnAgregar);
    buttons->addWidget(BtnBorrar);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(grid);
    connect(BtnAgregar, &QPushButton::clicked, this, &TFrmCodigosDeBarraExtras::agregar);
    connect(BtnBorrar, &QPushButton::clicked, this, &TFrmCodigosDeBarraExtras::borrar);
    connect(grid, &core::CatalogueGrid::rowStored, this, [this] { grid->appendRow(); });
}

void TFrmCodigosDeBarraExtras::load(qint64 producto) {
    Prod = producto;
    grid->setSource(codesOf(producto));
}

void TFrmCodigosDeBarraExtras::showFor(qint64 producto) {
    load(producto);
    exec();
}

void TFrmCodigosDeBarraExtras::agregar() {
    grid->setFocus();
    grid->appendRow();
}

void TFrmCodigosDeBarraExtras::borrar() {
    // A negative row means that none is current, so there is nothing to ask about.
    if (grid->currentRow() < 0) return;
    if (ctx_.messages().confirm(texts::kBorrarCodigo)) grid->removeCurrent();
}

bool TFrmCodigosDeBarraExtras::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            borrar();
            // Returning true stops the key here; otherwise the grid would act on it as well.
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace morva::goods
