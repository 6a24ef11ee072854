/*
 * Builds the report-selection window and routes a report id to one of its panels or to another
 * screen. The constructor fills `panels_` with a page per id, and `Reporte` looks the id up there,
 * so a page has to be registered before it can be shown. Label panels only emit signals: a search
 * goes out with an option number, and its pick comes back through `takePick` into the matching
 * code box. Their action button ends in a preview built from `labels_` or in jobs for the printer.
 */
#include "pos/reports/selection/Reportes.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/MexicanFormat.h"
#include "pos/core/AppContext.h"
#include "pos/core/ChildWindows.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/SearchCallers.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/ReportPreview.h"
#include "schema/Clock.h"
#include "schema/Database.h"

namespace morva::reports {

namespace {

// The product search's `Opcion` of each label panel.
constexpr int kOpcionEtiquetasCB = 1;
// These numbers are not panel ids: the price-and-code panel is searched with 2 but shown by
// `Reporte(4)`, and the shelf headers are searched with 3 but shown by `Reporte(2)`.
constexpr int kOpcionPrecioCodigo = 2;
constexpr int kOpcionCabeceras = 3;

// The panels that only show filters: caption and number of date calendars.
struct FilterPanel {
    int id;
    const char* caption;
    int calendars;
};
const FilterPanel kFilterPanels[] = {
    {3, "Resurtido", 0},
    {5, "Inventarios", 0},
    {6, "Corte de Caja", 1},
    {7, "Reporte de Ventas", 2},
    {8, "Reporte de Ventas por Familia", 2},
    {10, "Reporte de Flujo de Efectivo", 2},
    {11, "Reporte de Compras", 2},
    {12, "Balance General", 1},
    {15, "Reporte de Ventas por Vendedor", 2},
    {16, "Reporte de Ventas por Cliente", 2},
    {17, "Reporte de Ventas por Producto", 2},
};

}  // namespace

TFrmReportes::TFrmReportes(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmReportes"));
    resize(600, height());

    // Row n of the list and entry n of `IndiceFamilias` belong to the same family, so both are
    // filled in one pass; sorting or removing rows in only one of them would break the pairing.
    for (const domain::Choice& family : domain::ChoiceLists(ctx.cnn()).familiesById()) {
        auto* item = new QListWidgetItem(family.name, LstFamilias);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        IndiceFamilias << family.id;
    }
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool all) {
        for (int i = 0; i < LstFamilias->count(); ++i)
            LstFamilias->item(i)->setCheckState(all ? Qt::Checked : Qt::Unchecked);
    });
    panels_.insert(0, PnlProductos);

    PnlEtiquetasCB = new LabelPanel(ctx, LabelPanel::Kind::Barcode, contador, Paneles);
    PnlCabeceras = new LabelPanel(ctx, LabelPanel::Kind::ShelfHeader, contador, Paneles);
    PnlPrecioCodigo = new LabelPanel(ctx, LabelPanel::Kind::PriceBarcode, contador, Paneles);
    const std::pair<int, LabelPanel*> labelPanels[] = {{1, PnlEtiquetasCB}, {2, PnlCabeceras}, {4, PnlPrecioCodigo}};
    for (const auto& [id, labelPanel] : labelPanels) {
        Paneles->addWidget(labelPanel);
        panels_.insert(id, labelPanel);
    }
    for (const FilterPanel& filter : kFilterPanels)
        panels_.insert(filter.id, datePanel(QString::fromUtf8(filter.caption), filter.calendars));

    connect(PnlEtiquetasCB, &LabelPanel::searchWanted, this, [this] { openSearch(kOpcionEtiquetasCB); });
    connect(PnlCabeceras, &LabelPanel::searchWanted, this, [this] { openSearch(kOpcionCabeceras); });
    connect(PnlPrecioCodigo, &LabelPanel::searchWanted, this, [this] { openSearch(kOpcionPrecioCodigo); });
    connect(PnlEtiquetasCB, &LabelPanel::actionWanted, this, &TFrmReportes::verEtiquetas);
    connect(PnlCabeceras, &LabelPanel::actionWanted, this, &TFrmReportes::verCabeceras);
    connect(PnlPrecioCodigo, &LabelPanel::actionWanted, this, &TFrmReportes::imprimirEtiquetas);
}

// Adds the box to `Paneles` as a page, which `setCurrentWidget` needs later. Only a pair of
// calendars gets labels, "De:" on the first and "A:" on the second; a single one stands alone, and
// 0 leaves just the captioned box.
QWidget* TFrmReportes::datePanel(const QString& caption, int calendars) {
    auto* box = new QGroupBox(caption, Paneles);
    auto* row = new QHBoxLayout(box);
    for (int i = 0; i < calendars; ++i) {
        auto* column = new QVBoxLayout;
        if (calendars == 2) column->addWidget(new QLabel(i == 0 ? QStringLiteral("De:") : QStringLiteral("A:"), box));
        column->addWidget(new QCalendarWidget(box));
        row->addLayout(column);
    }
    row->addStretch();
    Paneles->addWidget(box);
    return box;
}

// Ids that belong to another screen are handled first and don't switch panels; 13 also closes this
// window. The rest go through `panels_`, where an unknown id, such as 18, yields null and changes
// nothing.
void TFrmReportes::Reporte(int reporteid) {
    switch (reporteid) {
    case 9:
        return openOther(QStringLiteral("TFrmGrafica"), QStringLiteral("Gráfica de Ventas"));
    case 13:
        openOther(QStringLiteral("TFrmDiagnostico"), QStringLiteral("Gráfica de Diagnóstico"));
        core::closeScreen(this);
        return;
    case 14:
        return openOther(QStringLiteral("TFrmVentasVsCobranza"), QStringLiteral("Ventas Vs Cobranza"));
    default:
        break;
    }
    QWidget* shown = panels_.value(reporteid);
    if (!shown) return;
    const QDate today = ctx_.clock().now().date();
    // Runs on each call, so dates picked earlier on this panel go back to the application clock's
    // today.
    for (QCalendarWidget* calendar : shown->findChildren<QCalendarWidget*>()) calendar->setSelectedDate(today);
    Paneles->setCurrentWidget(shown);
    if (auto* labels = qobject_cast<LabelPanel*>(shown)) labels->EdtCodigo->setFocus();
}

void TFrmReportes::openOther(const QString& screen, const QString& caption) {
    if (ctx_.mainWindow()) ctx_.mainWindow()->openScreen(screen, caption);
}

void TFrmReportes::openSearch(int opcion) {
    if (ctx_.mainWindow())
        ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaProductos"), QStringLiteral("Búsqueda de Productos"),
                                    core::PickRequest(this, opcion, core::search_caller::kReports));
}

// Picks of another kind or without ids are dropped, and of several ids only the first is used. An
// option other than the two tested falls to the barcode panel, so a new label panel needs its own
// branch here.
void TFrmReportes::takePick(const core::Pick& pick) {
    if (pick.kind != core::Pick::Kind::Product || pick.ids.isEmpty()) return;
    LabelPanel* target = pick.option == kOpcionCabeceras      ? PnlCabeceras
                         : pick.option == kOpcionPrecioCodigo ? PnlPrecioCodigo
                                                              : PnlEtiquetasCB;
    target->takeCode(pick.ids.first());
}

// Starts from an empty `ReportData` so that rows of an earlier shelf-header preview don't stay
// beside the new data set. The member keeps the result for `labelData`.
void TFrmReportes::verEtiquetas() {
    labels_ = report::ReportData();
    labels_.setDataSet(QStringLiteral("tbl_App_etiquetas"), barcodeLabels(ctx_.cnn(), PnlEtiquetasCB->lines()));
    previewData(ctx_, QStringLiteral("ListaEtiquetasCB"), labels_, PnlEtiquetasCB->title());
}

void TFrmReportes::verCabeceras() {
    labels_ = report::ReportData();
    labels_.setDataSet(QStringLiteral("tbl_App_etiquetas2"), shelfLabels(ctx_.cnn(), PnlCabeceras->lines()));
    previewData(ctx_, QStringLiteral("ListaEtiquetasCabeceras"), labels_, PnlCabeceras->title());
}

// Each line is looked up again by product id, so name and price are read at printing time, not
// taken from the line. A product no longer found is skipped, and with no job left the printer
// isn't called.
void TFrmReportes::imprimirEtiquetas() {
    QList<devices::TextLabelJob> jobs;
    for (const LabelLine& line : PnlPrecioCodigo->lines()) {
        const std::optional<LabelProduct> product = labelProductById(ctx_.cnn(), line.id);
        if (!product) continue;
        jobs.append({product->nombre, tenDigitCode(product->id), QString::fromStdString(mx::money(product->precio1)),
                     line.cantidad});
    }
    if (jobs.isEmpty()) return;
    printer.print(jobs);
}

void TFrmReportes::closeEvent(QCloseEvent* event) {
    if (!ctx_.messages().confirm(kCerrarPantalla)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void openReportes(core::MainWindow& main, int reporteid) {
    if (auto* open = qobject_cast<TFrmReportes*>(
            main.openScreen(QStringLiteral("TFrmReportes"), QStringLiteral("Reportes"))))
        open->Reporte(reporteid);
}

}  // namespace morva::reports
