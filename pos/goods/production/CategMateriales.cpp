/*
 * Sets up the inherited catalogue screen over Tbl_App_CategoriasMateriales with Categoria as its
 * one column, and makes a deletion depend on the user's answer; nothing here reads or writes rows
 * itself.
 */
#include "pos/goods/production/CategMateriales.h"

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"

namespace morva::goods {

TFrmCategMateriales::TFrmCategMateriales(core::AppContext& ctx)
    : core::CatalogueScreen(
          ctx, QStringLiteral("Categorías Materiales"),
          core::GridSource(QStringLiteral("Tbl_App_CategoriasMateriales"),
                           {core::GridColumn(QStringLiteral("Categoria"), QStringLiteral("Categoria"))}),
          QStringLiteral("Agregar"), QStringLiteral("Borrar")) {
    setObjectName(QStringLiteral("FrmCategMateriales"));
}

// Returning false keeps the category, so declining the question vetoes the deletion.
bool TFrmCategMateriales::mayDelete() {
    return ctx_.messages().confirm(QStringLiteral("Estas seguro de querer borrar la categoría???"));
}

}  // namespace morva::goods
