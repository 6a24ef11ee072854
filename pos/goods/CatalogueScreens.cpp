/*
 * Sets up five catalogue screens, each a core::CatalogueScreen that is given a title, a grid
 * source and the captions of its add and delete buttons. The helpers at the top build the sources:
 * one table with one text column as the base, or the wider supplier list with its optional name
 * filter. Each screen answers in mayDelete whether the current row may go. Families and warehouses
 * first look for products or stock that still depend on the row and refuse with a warning; the
 * others leave it to the user's answer.
 */
#include "pos/goods/CatalogueScreens.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/TutorialPage.h"
#include "pos/domain/ProductRows.h"
#include "pos/goods/GoodsTexts.h"
#include "pos/goods/StockPlace.h"
#include "schema/Database.h"

namespace morva::goods {

namespace {

// One name serves as both field and heading, so this suits only columns whose database name can be
// shown as it stands.
core::GridColumn text(const char* column) {
    return core::GridColumn(QString::fromUtf8(column), QString::fromUtf8(column));
}

// Rows are ordered by Id unless the caller names another column; of the screens here only families
// do, with Nombre.
core::GridSource table(const char* name, const char* column, const char* orderBy = "Id") {
    core::GridSource source(QString::fromLatin1(name), {text(column)});
    source.orderBy = QString::fromLatin1(orderBy);
    return source;
}

core::GridSource suppliers(const QString& nombre, const db::Dialect& dialect) {
    core::GridSource source(
        QStringLiteral("tbl_app_proveedores"),
        {core::GridColumn::shown(QStringLiteral("Id"), QStringLiteral("Id"), core::FieldKind::Integer), text("Nombre"),
         core::GridColumn(QStringLiteral("Dias_Credito"), QStringLiteral("Dias De Crédito"), core::FieldKind::Integer),
         text("Telefono"), text("Correo"), text("Direccion"), text("Estado"), text("Ciudad"), text("Contacto_Nombre"),
         text("Contacto_Telefono"), text("Contacto_Celular")});
    // An empty name adds no condition, so the whole list shows. Otherwise the text is bound
    // between two % signs: "ace" becomes "%ace%" and matches anywhere in the name. The dialect
    // writes the comparison, as the engines differ in how they ignore case.
    if (!nombre.isEmpty()) {
        source.where = dialect.likeCi(QStringLiteral("Nombre"), QStringLiteral(":nombre"));
        source.params.insert(QStringLiteral("nombre"), QLatin1Char('%') + nombre + QLatin1Char('%'));
    }
    return source;
}

}  // namespace

TFrmFamilias::TFrmFamilias(core::AppContext& ctx)
    : core::CatalogueScreen(
          ctx, QStringLiteral("Familias"),
          [] {
              // The base constructor takes a finished source, so the percentage column is added
              // inside this lambda, before the source is handed over.
              core::GridSource source = table("tbl_app_familias", "Nombre", "Nombre");
              source.columns << core::GridColumn(QStringLiteral("Porcentaje"), QStringLiteral("Porcentaje"),
                                                 core::FieldKind::Integer);
              return source;
          }(),
          QStringLiteral("Agregar Familia"), QStringLiteral("Borrar Familia")) {
    setObjectName(QStringLiteral("FrmFamilias"));
    addButton->setObjectName(QStringLiteral("BitBtn1"));
    deleteButton->setObjectName(QStringLiteral("BitBtn2"));
    buttons_->addWidget(core::tutorialButton(ctx_, QStringLiteral("Familias")));
}

bool TFrmFamilias::mayDelete() {
    // The check comes before the question, so the user is not asked to confirm a delete that would
    // then be refused.
    if (domain::ProductRows(ctx_.cnn()).anyOfFamily(grid->currentId())) {
        ctx_.messages().show(texts::kFamiliaConProductos, core::MessageKind::Warning);
        return false;
    }
    return ctx_.messages().confirm(texts::kBorrarFamilia);
}

TFrmProveedores::TFrmProveedores(core::AppContext& ctx)
    : core::CatalogueScreen(ctx, QStringLiteral("Proveedores y Vendedores"), suppliers({}, ctx.cnn().dialect()),
                            QStringLiteral("Agregar Proveedor"), QStringLiteral("Borrar Proveedor")) {
    setObjectName(QStringLiteral("FrmProveedores"));
    addButton->setObjectName(QStringLiteral("BitBtn1"));
    deleteButton->setObjectName(QStringLiteral("BitBtn2"));
    TxtNombre = new QLineEdit;
    TxtNombre->setObjectName(QStringLiteral("TxtNombre"));
    BtnBuscar = new QPushButton(QStringLiteral("Buscar"));
    BtnBuscar->setObjectName(QStringLiteral("BtnBuscar"));
    buttons_->addWidget(new QLabel(QStringLiteral("Nombre")));
    buttons_->addWidget(TxtNombre);
    buttons_->addWidget(BtnBuscar);
    // The button and Enter in the name box run the same search; typing alone does not filter.
    connect(BtnBuscar, &QPushButton::clicked, this, &TFrmProveedores::buscar);
    connect(TxtNombre, &QLineEdit::returnPressed, this, &TFrmProveedores::buscar);
}

// Builds a fresh source each time instead of changing the old one, so searching with an emptied
// box drops the earlier filter.
void TFrmProveedores::buscar() { grid->setSource(suppliers(TxtNombre->text(), ctx_.cnn().dialect())); }

bool TFrmProveedores::mayDelete() { return ctx_.messages().confirm(texts::kBorrarProveedor); }

TFrmAlmacenes::TFrmAlmacenes(core::AppContext& ctx)
    : core::CatalogueScreen(ctx, QStringLiteral("Almacenes"), table("tbl_app_almacenes", "Almacen"), QString(),
                            QString()) {
    setObjectName(QStringLiteral("FrmAlmacenes"));
    addButton->setObjectName(QStringLiteral("BtnAgregar"));
    // Both captions were passed as empty strings, so the tooltip and the icon are what tells the
    // user which button is which.
    addButton->setToolTip(QStringLiteral("Agregar"));
    deleteButton->setObjectName(QStringLiteral("BtnBorrar"));
    deleteButton->setToolTip(QStringLiteral("Borrar"));
    addButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    deleteButton->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    BtnGuardar = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QString());
    BtnGuardar->setObjectName(QStringLiteral("BtnGuardar"));
    BtnGuardar->setToolTip(QStringLiteral("Guardar"));
    // Index 2 makes this the third item of the button row, which relies on the base class having
    // put its own items there first.
    buttons_->insertWidget(2, BtnGuardar);
    connect(BtnGuardar, &QPushButton::clicked, grid, &core::CatalogueGrid::storeCurrent);
}

bool TFrmAlmacenes::mayDelete() {
    const QString nombre = grid->value(grid->currentRow(), QStringLiteral("Almacen")).toString();
    // A row without a name ends here with neither warning nor question; the confirmation below
    // needs the name for its text.
    if (nombre.isEmpty()) return false;
    if (warehouseHasStock(ctx_.cnn(), grid->currentId())) {
        ctx_.messages().show(texts::kAlmacenConProductos, core::MessageKind::Warning);
        return false;
    }
    return ctx_.messages().confirm(texts::kBorrarAlmacen.arg(nombre));
}

TFrmSucursales::TFrmSucursales(core::AppContext& ctx)
    : core::CatalogueScreen(ctx, QStringLiteral("Sucursales"), table("tbl_App_Sucursales", "Sucursal"),
                            QStringLiteral("Agregar Sucursal"), QStringLiteral("Borrar Sucursal")) {
    setObjectName(QStringLiteral("FrmSucursales"));
}

// The user's answer alone decides; no other table is consulted.
bool TFrmSucursales::mayDelete() { return ctx_.messages().confirm(texts::kBorrarSucursal); }

TFrmMotivosMermas::TFrmMotivosMermas(core::AppContext& ctx)
    : core::CatalogueScreen(ctx, QStringLiteral("Motivos Mermas"), table("Tbl_App_MotivosAjustes", "Motivo"),
                            QStringLiteral("Agregar"), QStringLiteral("Borrar")) {
    setObjectName(QStringLiteral("FrmMotivosMermas"));
}

bool TFrmMotivosMermas::mayDelete() { return ctx_.messages().confirm(texts::kBorrarMotivo); }

}  // namespace morva::goods
