/*
 * Gathers a withdrawal's row and the company data into one ReportData and hands it, with the
 * withdrawal's print settings and templates, to applyPrintRule. Both datasets must be in place
 * before that call, because the data is moved into it.
 */
#include "pos/sales/tickets/WithdrawalReceipt.h"

#include <QSqlQuery>

#include "pos/core/SettingsStore.h"
#include "pos/devices/PrintRule.h"
#include "pos/sales/tickets/TicketData.h"
#include "schema/Database.h"

namespace morva::sales {

void printWithdrawalReceipt(const TicketContext& context, int id) {
    report::ReportData data;
    // The left join keeps the withdrawal when no category matches its Motivo; MotivoTexto is then
    // null.
    QSqlQuery row = context.db.exec(
        QStringLiteral("SELECT R.*, C.Categoria AS MotivoTexto FROM tbl_app_KardexRetiros R "
                       "LEFT JOIN tbl_app_categoriasfinanzas C ON C.Id = R.Motivo WHERE R.Id = :id"),
        {{"id", id}});
    data.setDataSet(QStringLiteral("FDRetiros"), report::DataSet::fromQuery(row));
    data.setDataSet(QStringLiteral("FDDatosretiro"), core::companyData(context.db));
    devices::applyPrintRule(context.printer(), {core::printSettingsOf(context.conf, core::TicketDocument::Retiro),
                                                core::templatesOf(core::TicketDocument::Retiro),
                                                std::move(data),
                                                {},
                                                true});
}

}  // namespace morva::sales
