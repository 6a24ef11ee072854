/*
 * Shows the customer categories as a check list with a choice of order, and turns the ticks into a
 * request. An empty selection ends in a message and no request.
 */
#include "pos/reports/catalogues/RepCatClientes.h"

#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/CheckList.h"
#include "pos/reports/catalogues/CatalogueListings.h"

namespace morva::reports {

TFrmRepCatClientes::TFrmRepCatClientes(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepCatClientes"), QStringLiteral("Catálogo de Clientes")) {
    QGroupBox* categories = addGroup(QStringLiteral("Categorías"));
    LstCategorias = new CheckList(QStringLiteral("LstCategorias"), QStringLiteral("CheckBox1"),
                                  QStringLiteral("Seleccionar todas"), categories);
    // The categories are read once, when the screen is built, so one added later is missing until
    // the screen is opened again.
    LstCategorias->fill(domain::ChoiceLists(ctx.cnn()).customerCategories());
    categories->layout()->addWidget(LstCategorias);
    QGroupBox* order = addGroup(QStringLiteral("Ordenados por:"));
    RBNOmbre = addRadio(order, QStringLiteral("RBNOmbre"), QStringLiteral("Nombre"), true);
    RbId = addRadio(order, QStringLiteral("RbId"), QStringLiteral("Id"));
}

std::optional<ReportRequest> TFrmRepCatClientes::request() {
    // Filled by position, so the values must follow the field order of CatClientesOptions:
    // categorias, then porNombre.
    CatClientesOptions options{LstCategorias->checkedIds(), RBNOmbre->isChecked()};
    if (options.categorias.isEmpty()) {
        ctx_.messages().show(kSinCategorias, core::MessageKind::Error);
        return std::nullopt;
    }
    return options.request();
}

}  // namespace morva::reports
