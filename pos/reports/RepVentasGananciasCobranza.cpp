/*
 * Builds a screen with two calendars and a tick list of sellers, and turns the user's choices into
 * a report request. The constructor loads the sellers from the database once, so request() only
 * has to read the widgets. The connection serves there just to tell the options which SQL dialect
 * to write.
 */
#include "pos/reports/RepVentasGananciasCobranza.h"

#include <QGroupBox>
#include <QLayout>

#include "pos/core/AppContext.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/CheckList.h"
#include "pos/reports/CreditReports.h"

namespace morva::reports {

TFrmRepVentasGananciasCobranza::TFrmRepVentasGananciasCobranza(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepVentasGananciasCobranza"),
                   QStringLiteral("Ventas y ganancias respecto a cobranza")) {
    DeVendedor = addCalendar(QStringLiteral("DeVendedor"), QStringLiteral("De:"));
    AVendedor = addCalendar(QStringLiteral("AVendedor"), QStringLiteral("A:"));
    QGroupBox* sellers = addGroup(QStringLiteral("Vendedores"));
    LstVendedores = new CheckList(QStringLiteral("LstVendedores"), QStringLiteral("CheckBox1"),
                                  QStringLiteral("Seleccionar Todos"), sellers);
    LstVendedores->fill(domain::ChoiceLists(ctx.cnn()).salespeople());
    sellers->layout()->addWidget(LstVendedores);
}

std::optional<ReportRequest> TFrmRepVentasGananciasCobranza::request() {
    VentasCobranzaOptions options{rangeOf(DeVendedor, AVendedor), LstVendedores->checkedIds()};
    // This check stands before options.request(), so the query is not built from an empty list of
    // sellers.
    if (options.vendedores.isEmpty())
        return refuse(QStringLiteral("Por favor selecciona los vendedores que deseas, gracias!"));
    return options.request(ctx_.cnn().dialect());
}

}  // namespace morva::reports
