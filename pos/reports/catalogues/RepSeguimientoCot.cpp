/*
 * Lets the user pick a seller, or all of them, and the states of the quotations to follow up.
 * request() translates the ticked boxes into state texts and the combo row into a seller id, and
 * gives up with a message when no state is ticked.
 */
#include "pos/reports/catalogues/RepSeguimientoCot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/catalogues/CatalogueListings.h"

namespace morva::reports {

TFrmRepSeguimientoCot::TFrmRepSeguimientoCot(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepSeguimientoCot"), QStringLiteral("Seguimiento a Cotizaciones")) {
    // vendedores_ holds the seller ids by combo row, so request() can turn the current index into
    // an id.
    CmbVendedores = addCombo(QStringLiteral("CmbVendedores"), QStringLiteral("Vendedor"), {},
                             domain::ChoiceLists(ctx.cnn()).salespeople(), vendedores_);
    ChkTodos = addCheck(nullptr, QStringLiteral("ChkTodos"), QStringLiteral("Todos"));
    QGroupBox* states = addGroup(QString());
    ChkActivas = addCheck(states, QStringLiteral("ChkActivas"), QStringLiteral("Activas"));
    ChkPostergadas = addCheck(states, QStringLiteral("ChkPostergadas"), QStringLiteral("Postergadas"));
    ChkAceptadas = addCheck(states, QStringLiteral("ChkAceptadas"), QStringLiteral("Aceptadas"));
    ChkCanceladas = addCheck(states, QStringLiteral("ChkCanceladas"), QStringLiteral("Canceladas"));
}

std::optional<ReportRequest> TFrmRepSeguimientoCot::request() {
    SeguimientoCotOptions options;
    // Pairs each box with the text compared with the Tipo column, which is singular where the
    // label is plural: ticking Activas and Canceladas gives Activa and Cancelada.
    const std::pair<QCheckBox*, const char*> states[] = {{ChkActivas, "Activa"},
                                                         {ChkPostergadas, "Postergada"},
                                                         {ChkAceptadas, "Aceptada"},
                                                         {ChkCanceladas, "Cancelada"}};
    for (const auto& [box, tipo] : states)
        if (box->isChecked()) options.estados << QLatin1String(tipo);
    if (options.estados.isEmpty()) {
        ctx_.messages().show(kSinEstados, core::MessageKind::Information);
        return std::nullopt;
    }
    // When ticked, the seller below is still filled in, but the query neither filters by it nor
    // binds it.
    options.todos = ChkTodos->isChecked();
    // No seller chosen lists nothing.
    options.vendedor = vendedores_.value(CmbVendedores->currentIndex(), -1);
    return options.request();
}

}  // namespace morva::reports
