/*
 * Sets up the shared catalogue screen for customer categories by giving it the table, its one
 * column, the captions and a question to ask before deleting.
 */
#include "pos/sales/customers/CategoriasClientes.h"

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/sales/customers/CustomerTexts.h"

namespace morva::sales {
namespace {

core::GridSource categories() {
    return core::GridSource(QStringLiteral("tbl_app_categoriasclientes"),
                            {core::GridColumn(QStringLiteral("Nombre"), QStringLiteral("Nombre"))});
}

}  // namespace

TFrmCategoriasClientes::TFrmCategoriasClientes(core::AppContext& ctx)
    : CatalogueScreen(ctx, QStringLiteral("Categorías Clientes"), categories(), QStringLiteral("Agregar Categoría"),
                      QStringLiteral("Borrar Categoría")) {
    setObjectName(QStringLiteral("FrmCategoriasClientes"));
}

// The answer is the whole check: customers that use the category are not looked up.
bool TFrmCategoriasClientes::mayDelete() { return ctx_.messages().confirm(texts::kBorrarCategoria); }

}  // namespace morva::sales
