/*
 * Shows a customer's receipts between two chosen days in a preview and lets a permitted user edit
 * the layout of that report. Both buttons read the same history for the customer fixed at
 * construction and the two dates on the form, and find one template through the same locator. The
 * preview goes to the sink passed in, or to a system sink the window owns.
 */
#include "pos/aftersales/credit/HistorialPagos.h"

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/devices/PrintRule.h"
#include "reporting/ReportError.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateEditor.h"
#include "schema/Clock.h"

namespace morva::aftersales {

namespace {

const QString kTemplate = QStringLiteral("HistorialDePagos");

// The window's initializer list passes systemSink_ as `own`, so that member has to stay declared
// before sink_: members are built in declaration order, and the pointer must exist before this
// fills it. A given sink is not owned and must outlive the window.
devices::TicketSink& chosen(devices::TicketSink* given, std::unique_ptr<devices::TicketSink>& own) {
    if (given) return *given;
    own = std::make_unique<devices::SystemTicketSink>();
    return *own;
}

}  // namespace

TFrmHistorialPagos::TFrmHistorialPagos(core::AppContext& ctx, int cliente, devices::TicketSink* sink, QWidget* parent)
    : QWidget(parent), ctx_(ctx), cliente_(cliente), sink_(chosen(sink, systemSink_)) {
    setupUi(this);
    // Both ends start on today by the context's clock.
    date1->setDate(ctx.clock().now().date());
    date2->setDate(ctx.clock().now().date());
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmHistorialPagos::BitBtn1Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFrmHistorialPagos::BitBtn6Click);
    BitBtn6->setEnabled(core::Permissions(ctx).Activado(core::permission::kTemplateDesign));
}

// Defined here because the header only forward-declares TicketSink, and unique_ptr needs the
// complete type to delete it.
TFrmHistorialPagos::~TFrmHistorialPagos() = default;

void TFrmHistorialPagos::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Read again at every show, since the right may differ from what it was at construction.
    BitBtn6->setEnabled(core::Permissions(ctx_).Activado(core::permission::kTemplateDesign));
}

void TFrmHistorialPagos::BitBtn1Click() {
    try {
        // A failure in the query, in the layout or in the preview ends as an error message and the
        // window stays open.
        const report::ReportData history = Receipts(ctx_).history(cliente_, date1->date(), date2->date());
        const report::TemplateLocator locator(ctx_.session().RutaSistema(), report::shippedTemplatesFolder());
        sink_.preview(devices::layoutTemplate(locator, kTemplate, history), QString());
    } catch (const std::exception& e) {
        ctx_.messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
}

void TFrmHistorialPagos::BitBtn6Click() {
    const report::TemplateLocator locator(ctx_.session().RutaSistema(), report::shippedTemplatesFolder());
    // The editor gets the history of the dates now on the form, so the design works on the rows
    // the report would show.
    report::TemplateEditor editor(locator, kTemplate, Receipts(ctx_).history(cliente_, date1->date(), date2->date()),
                                  this);
    editor.exec();
}

}  // namespace morva::aftersales
