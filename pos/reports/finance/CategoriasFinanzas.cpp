/*
 * Lets the finance categories be edited in a grid through a TableEditor on
 * tbl_app_categoriasfinanzas. Adding goes straight from the button to the editor, while deleting
 * passes through borrar, so that the current row is removed only after the user confirms.
 */
#include "pos/reports/finance/CategoriasFinanzas.h"

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/reports/finance/FinanceTexts.h"
#include "pos/reports/finance/TableEditor.h"

namespace morva::reports {

TFrmCategoriasFinanzas::TFrmCategoriasFinanzas(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmCategoriasFinanzas"));
    QCategorias = new TableEditor(ctx.cnn(), DBGrid1, QStringLiteral("tbl_app_categoriasfinanzas"),
                                  {{QStringLiteral("Categoria"), QStringLiteral("Categoría")}});
    connect(BtnAgregar, &QPushButton::clicked, QCategorias, &TableEditor::append);
    connect(BtnBorrar, &QPushButton::clicked, this, &TFrmCategoriasFinanzas::borrar);
}

void TFrmCategoriasFinanzas::borrar() {
    if (ctx_.messages().confirm(texts::kBorrarCategoria)) QCategorias->removeCurrent();
}

}  // namespace morva::reports
