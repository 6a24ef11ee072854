// The invoice screen's modes that stamp nothing: the paper invoices (modes 1
// and 2) and the bridge file for the outside invoicing program (mode 4).
#include "pos/invoicing/screen/Facturacion.h"

#include "common/SilentAbort.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/invoicing/bridge/BridgeTexts.h"
#include "pos/invoicing/bridge/FactureyaBridge.h"
#include "pos/invoicing/paper/PaperInvoice.h"
#include "reporting/ReportError.h"
#include "reporting/ShippedTemplates.h"
#include "schema/Clock.h"
#include "schema/DbError.h"

namespace morva::invoicing {

namespace {

PaperInvoicing paperInvoicing(core::AppContext& ctx) {
    return PaperInvoicing(ctx.cnn(),
                          report::TemplateLocator(ctx.session().RutaSistema(), report::shippedTemplatesFolder()),
                          ctx.conf().ConfIVA, core::isOne(ctx.conf().ConfOrdenAlfabetico));
}

}  // namespace

void TFrmFacturacion::paperInvoice(int mode) {
    PaperInvoicing paper = paperInvoicing(ctx_);
    // Whatever stops it before the notes are marked leaves the selection for another try.
    keepSelection_ = true;
    try {
        if (mode == 2 && core::isOne(ctx_.conf().ConfConseAuto)) txtfactura->setText(paper.takeAutomaticNumber());
        // The box holds a day: the invoice takes it with the time of the moment.
        const QDateTime fechaFac(FechaFac->date(), ctx_.clock().now().time());
        const PaperOutcome outcome = paper.generate(
            {mode, txtfactura->text(), toInvoice_.ids(), customer_.value_or(0), fechaFac});
        if (!outcome.refusal.isEmpty()) {
            ctx_.messages().show(outcome.refusal);
            if (outcome.selectNumber) {
                txtfactura->setFocus();
                txtfactura->selectAll();
            }
            return;
        }
        keepSelection_ = false;
        showInvoiceReport(paperTemplate(mode), outcome.data);
    } catch (const report::ReportError& e) {
        ctx_.messages().show(e.message(), core::MessageKind::Error);
    } catch (const db::DbError& e) {
        ctx_.messages().show(e.message(), core::MessageKind::Error);
    } catch (const SilentAbort&) {}
}

void TFrmFacturacion::reprintPaper(int mode) {
    const int row = LstFacturas->currentRow();
    if (row < 0 || size_t(row) >= IndiceFacturas.size()) return;
    try {
        const auto printed = paperInvoicing(ctx_).reprint(IndiceFacturas[size_t(row)], mode);
        if (printed) showInvoiceReport(paperTemplate(mode), *printed);
    } catch (const report::ReportError& e) {
        ctx_.messages().show(e.message(), core::MessageKind::Error);
    } catch (const SilentAbort&) {}
}

void TFrmFacturacion::FacFactureya() {
    FactureyaBridge bridge(ctx_.cnn(), ctx_.session().RutaSistema());
    try {
        // The VAT rate is the configured one: the screen keeps no rate of its own.
        bridge.FacFactureya({toInvoice_.ids(), customer_.value_or(0), ctx_.conf().ConfIVA});
    } catch (const BridgeRefusal& e) {
        return ctx_.messages().show(QString::fromStdString(e.what()), core::MessageKind::Warning);
    } catch (const db::DbError& e) {
        return ctx_.messages().show(e.message(), core::MessageKind::Error);
    }
    ctx_.messages().show(QString::fromUtf8(texts::kBridgeDone));
}

}  // namespace morva::invoicing
