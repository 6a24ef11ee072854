#pragma once

#include <QString>

#include "reporting/Primitives.h"
#include "reporting/ReportData.h"

class QWidget;

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// The printed documents of the stock screens: the count sheet
// ("ComInvFisico", dataset "DSTicketInvFis") and the transfer voucher
// ("TraspasoAlmacenes", datasets "Fdatatrasalm" and "FDDatosPrincipal").
class StockDocuments {
public:
    static inline const QString kCountSheet = QStringLiteral("ComInvFisico");
    static inline const QString kTransferVoucher = QStringLiteral("TraspasoAlmacenes");

    explicit StockDocuments(core::AppContext& ctx) : ctx_(ctx) {}

    report::ReportData countSheet(qint64 saldo) const;
    report::ReportData transferVoucher(qint64 saldo) const;
    // The newest count's and transfer's data, for the template editor.
    report::ReportData latestCountSheet() const;
    report::ReportData latestTransferVoucher() const;
    // Laid out; ReportError on a template fault.
    report::Document document(const QString& name, const report::ReportData& data) const;
    // Shows the laid-out document in a preview window of the main window; a
    // template fault is shown as a message.
    void preview(const QString& name, const report::ReportData& data, const QString& caption) const;
    // The template editor on the company's copy.
    void design(const QString& name, const report::ReportData& data, QWidget* parent) const;

private:
    core::AppContext& ctx_;
};

}  // namespace morva::goods
