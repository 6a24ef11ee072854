/*
 * Shows one product's bill of materials and edits it until the product is sealed. A product
 * arrives from the search window through takePick and loadProduct, which sets producto_, points
 * the grid at its lines and opens or locks the editing controls. Lines are added, removed and
 * sealed through bom_, and the grid is read again after a line is added or removed. Until a
 * product is loaded producto_ is empty, and each action that needs one tests it first.
 */
#include "pos/goods/production/AsignacionMateriales.h"

#include <QKeyEvent>

#include "pos/core/AppContext.h"
#include "pos/core/CatalogueGrid.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/SearchCallers.h"
#include "pos/goods/production/BuscaMateriales.h"

namespace morva::goods {
namespace {

const QString kBorrarLinea = QStringLiteral("Estas seguro de borrar el material del producto?");
// Ours: adding or sealing before a product is chosen.
const QString kSinProducto = QStringLiteral("Por favor primero selecciona un producto, gracias!");

// Describes the grid's data for one product. The filter is a bound parameter, so changing product
// means giving the grid a new source, as loadProduct does.
core::GridSource linesOf(qint64 producto) {
    core::GridSource source(
        QStringLiteral("tbl_app_materialesproductos"),
        {core::GridColumn::shown(QStringLiteral("Material"), QStringLiteral("NomMaterial")),
         core::GridColumn(QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), core::FieldKind::Number)});
    source.where = QStringLiteral("Producto = :producto");
    source.params = {{QStringLiteral("producto"), producto}};
    source.fixed = {{QStringLiteral("Producto"), producto}};
    return source;
}

}  // namespace

TFrmAsignacionMateriales::TFrmAsignacionMateriales(core::AppContext& ctx) : ctx_(ctx), bom_(ctx.cnn()) {
    setupUi(this);
    // Product 0 stands in until one is chosen, so the grid has its columns from the start.
    grid = new core::CatalogueGrid(ctx, linesOf(0), this);
    grid->setObjectName(QStringLiteral("grid"));
    // Lines come in through agregarMaterial, which has the seal checked and the material's name
    // copied; a row typed straight into the grid would skip both.
    grid->allowNewRows = false;
    gridPlace->addWidget(grid);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmAsignacionMateriales::seleccionarProducto);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmAsignacionMateriales::agregar);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmAsignacionMateriales::borrar);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmAsignacionMateriales::sellar);
}

void TFrmAsignacionMateriales::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4) {
        seleccionarProducto();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Opens the search and returns without a result; the choice comes back later through takePick.
void TFrmAsignacionMateriales::seleccionarProducto() {
    if (ctx_.mainWindow())
        ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaProductos"), QStringLiteral("Buscar Productos"),
                                    core::PickRequest(this, 0, core::search_caller::kBillOfMaterials));
}

void TFrmAsignacionMateriales::takePick(const core::Pick& pick) {
    // Uses the first Id alone. An empty pick leaves the product on screen as it was.
    if (!pick.ids.isEmpty()) loadProduct(pick.ids.first().toLongLong());
}

void TFrmAsignacionMateriales::loadProduct(qint64 id) {
    const std::optional<BomProduct> product = bom_.product(id);
    // Returns before anything is changed, so with an unknown Id the labels, the grid and producto_
    // still agree on the previous product.
    if (!product) return;
    producto_ = id;
    LblId->setText(QString::number(product->id));
    LblNombre->setText(product->nombre);
    LblFamilia->setText(product->familia);
    LblCodigoBarras->setText(product->codigoDeBarras);
    LblCodigoProveedor->setText(product->codigoProveedor);
    grid->setSource(linesOf(id));
    enableEditing(!product->sellado);
}

// BitBtn1 is left out, so another product can still be chosen while a sealed one is shown.
void TFrmAsignacionMateriales::enableEditing(bool open) {
    for (QPushButton* button : {BitBtn2, BitBtn3, BitBtn4}) button->setEnabled(open);
    grid->setReadOnly(!open);
    grid->setEnabled(open);
}

void TFrmAsignacionMateriales::agregar() {
    if (!producto_) {
        ctx_.messages().show(kSinProducto, core::MessageKind::Error);
        return;
    }
    // The search is a child of this screen and goes with it, so the captured this cannot outlive
    // the screen. The window does not block this one: the material goes to whichever product is
    // loaded when it is picked, not when the search was opened.
    auto* search = new TFrmBuscaMateriales(ctx_, this, [this](qint64 material) { agregarMaterial(material); });
    search->show();
}

void TFrmAsignacionMateriales::agregarMaterial(qint64 material) {
    // The seal is checked again in the database, since another station may have sealed the product
    // after it was loaded here. A false result means no line was added, so there is nothing to
    // reload.
    if (!producto_ || !bom_.addMaterial(*producto_, material)) return;
    grid->reload();
}

void TFrmAsignacionMateriales::borrar() {
    // A current Id of 0 is taken as no line selected, and then no question is asked.
    if (!producto_ || grid->currentId() == 0) return;
    if (!ctx_.messages().confirm(kBorrarLinea)) return;
    bom_.removeLine(*producto_, grid->currentId());
    grid->reload();
}

void TFrmAsignacionMateriales::sellar() {
    if (!producto_) {
        ctx_.messages().show(kSinProducto, core::MessageKind::Error);
        return;
    }
    bom_.seal(*producto_);
    // Locks the screen at once, without loading the product again.
    enableEditing(false);
}

}  // namespace morva::goods
