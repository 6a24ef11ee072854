/*
 * Prints one product's label, with the copy count taken from its stock. showFor reads the stock,
 * turns it into a number of copies and runs the dialog modally; imprimir then lays out a single
 * label row and leaves the repetition to the print options. setProduct has to run before imprimir,
 * which works from the stored Producto and Cantidad.
 */
#include "pos/goods/labels/EtiquetasRapidas.h"

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/domain/ProductRows.h"
#include "pos/goods/labels/LabelChoiceBoxes.h"
#include "pos/goods/labels/LabelSheet.h"
#include "reporting/Layout.h"
#include "reporting/ReportError.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateLocator.h"
#include "schema/Database.h"

namespace morva::goods {

TFrmEtiquetasRapidas::TFrmEtiquetasRapidas(core::AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setupUi(this);
    printing.showDialog = true;
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmEtiquetasRapidas::imprimir);
}

// A stock of 7.6 gives 8 copies; 0, 0.3 or a negative stock gives 1.
int TFrmEtiquetasRapidas::copiesFor(double existencia) {
    return std::max(1, static_cast<int>(roundHalfEven(existencia, 0)));
}

void TFrmEtiquetasRapidas::showFor(core::AppContext& ctx, QWidget* parent, qint64 producto) {
    const double existencia = domain::ProductRows(ctx.cnn()).stock(producto);
    TFrmEtiquetasRapidas dialog(ctx, parent);
    dialog.setProduct(producto, copiesFor(existencia));
    dialog.exec();
}

void TFrmEtiquetasRapidas::setProduct(qint64 producto, int cantidad) {
    Producto = producto;
    Cantidad = cantidad;
    LblCopias->setText(QString::number(Cantidad));
}

void TFrmEtiquetasRapidas::imprimir() {
    const std::optional<LabelSource> product = readLabelSource(ctx_.cnn(), Producto);
    // A product no longer in the database ends the run here, with the dialog left open.
    if (!product) return;
    LabelRows rows;
    rows.add(*product, 1, labelChoiceOf(*this), ctx_.conf().ConfIVA);
    try {
        const report::TemplateLocator locator(ctx_.session().RutaSistema(), report::shippedTemplatesFolder());
        const report::Document pages = report::layoutReport(locator.load(QStringLiteral("EtiquetasCB")),
                                                            rows.reportData(), locator.companyFolder());
        report::PrintOptions options = printing;
        options.copies = std::max(1, Cantidad);
        report::printDocument(pages, options, this);
    } catch (const report::ReportError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
        return;
    }
    // Not reached after a report error, so the dialog then stays open for another try.
    accept();
}

}  // namespace morva::goods
