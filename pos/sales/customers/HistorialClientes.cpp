/*
 * Shows one customer's notes in an upper grid and the lines of the selected note in a lower one,
 * and prints from them. Each listing goes through list(), which keeps the range and the note Ids
 * by row; selecting a row, reprinting and the report all work from that kept state. The report
 * reads its rows again from the database for the kept range. Template preview and template editor
 * are fed by the same reportData().
 */
#include "pos/sales/customers/HistorialClientes.h"

#include "common/Decimal.h"
#include "common/MexicanFormat.h"
#include "pos/core/AppContext.h"
#include "pos/core/ChildWindows.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/devices/TicketSink.h"
#include "pos/sales/customers/CustomerHistory.h"
#include "pos/sales/screen/OpenSalesScreen.h"
#include "pos/sales/screen/Ventas.h"
#include "pos/sales/tickets/ReprintDocuments.h"
#include "pos/sales/tickets/TicketContext.h"
#include "reporting/Layout.h"
#include "reporting/PreviewWindow.h"
#include "reporting/ReportError.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateEditor.h"
#include "reporting/TemplateLocator.h"
#include "schema/Clock.h"
#include "schema/SqlTime.h"

namespace morva::sales {
namespace {

const QString kTemplate = QStringLiteral("HistorialClientes");

// Pairs the installation's own folder with the shipped one; made anew at each use, so it follows
// the session's current path.
report::TemplateLocator templates(const core::AppContext& ctx) {
    return {ctx.session().RutaSistema(), report::shippedTemplatesFolder()};
}

QString money(double amount) { return QString::fromStdString(mx::money(amount)); }
QString plain(double value) { return QString::fromStdString(plainText(value)); }

// The table takes ownership of each new item and deletes the one it replaces. The row must already
// exist, so the callers set the row count first.
void setRow(QTableWidget* grid, int row, const QStringList& cells) {
    for (int col = 0; col < cells.size(); ++col) grid->setItem(row, col, new QTableWidgetItem(cells[col]));
}

}  // namespace

TFrmHistorialClientes::TFrmHistorialClientes(core::AppContext& ctx, qint64 cliente) : Cliente(cliente), ctx_(ctx) {
    setupUi(this);
    const QDate today = ctx_.clock().now().date();
    DtpDel->setDate(today);
    DtpAl->setDate(today);
    connect(BtnBuscar, &QPushButton::clicked, this, &TFrmHistorialClientes::buscar);
    connect(BtnReimprimir, &QPushButton::clicked, this, &TFrmHistorialClientes::reimprimir);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmHistorialClientes::imprimir);
    connect(BtnModificar, &QPushButton::clicked, this, &TFrmHistorialClientes::modificar);
    // The permission is read once, when the window is built; a later change shows only in a new
    // window.
    BtnModificar->setEnabled(core::Permissions(ctx_).Activado(core::permission::kTemplateDesign));
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TFrmHistorialClientes::showLines);
    // The first listing has no start date and so shows the notes from the first up to today,
    // although both date boxes say today. It comes after the connections, so selecting the first
    // row already reaches showLines.
    list({}, today);
}

void TFrmHistorialClientes::buscar() { list(DtpDel->date(), DtpAl->date()); }

void TFrmHistorialClientes::list(const QDate& from, const QDate& to) {
    // The range is kept apart from the date boxes, which the user may change without searching
    // again; the report then still matches the list on screen.
    from_ = from;
    to_ = to;
    const QList<HistoryNote> notes = customerNotes(ctx_.cnn(), Cliente, from, to);
    // Emptied before the grid changes: a new row count can move the current cell and call
    // showLines, which then finds no Id and reads nothing for a stale row.
    notes_.clear();
    DBGrid1->clearContents();
    DBGrid1->setRowCount(int(notes.size()));
    double total = 0;
    for (int r = 0; r < notes.size(); ++r) {
        const HistoryNote& n = notes[r];
        notes_ << n.Id;
        total += n.Total;
        setRow(DBGrid1, r,
               {QString::number(n.Id), n.tipo, n.Fecha.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), money(n.Total),
                n.Factura, n.vendedor, money(n.EfectivoPagado), money(n.Tarjeta), money(n.Cheque), money(n.Monedero)});
    }
    LblTotal->setText(money(total));
    if (!notes_.isEmpty()) DBGrid1->setCurrentCell(0, 0);
    // Called directly because the signal is not enough: an empty list selects nothing, and a cell
    // that was already current sends no change. Without this the lower grid would keep the lines
    // of the earlier list.
    showLines();
}

void TFrmHistorialClientes::showLines() {
    const int row = DBGrid1->currentRow();
    // The row is -1 when nothing is selected, and can lie beyond notes_ while list() refills the
    // grid; both cases empty the lower grid.
    const QList<HistoryLine> lines = row >= 0 && row < notes_.size() ? noteLines(ctx_.cnn(), notes_[row])
                                                                     : QList<HistoryLine>();
    DBGrid2->clearContents();
    DBGrid2->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r)
        setRow(DBGrid2, r,
               {plain(lines[r].Cantidad), lines[r].Nombre, money(lines[r].Precio), money(lines[r].Subtotal)});
}

void TFrmHistorialClientes::reimprimir() {
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= notes_.size()) return;
    TFrmVentas* ventas = openSalesScreen(ctx_);
    // Used when openSalesScreen gives no screen. It lives until the function ends, so it outlasts
    // the Reprint that prints through it.
    devices::SystemTicketSink systemSink;
    Reprint(ticketContext(ctx_, ventas ? *ventas->sink : systemSink)).note(int(notes_[row]));
}

report::ReportData TFrmHistorialClientes::reportData() {
    report::ReportData result;
    result.setDataSet(QStringLiteral("FDHistorialClientes"), historyReportRows(ctx_.cnn(), Cliente, from_, to_));
    // The same fallback as the query's lower bound, so the heading names the range really read.
    const QString start = from_.isValid() ? db::dayStart(from_) : QStringLiteral("1900-01-01 00:00:00");
    result.setVariable(QStringLiteral("rangofechas"),
                       QStringLiteral("Del ") + start + QStringLiteral(" Al ") + db::dayEnd(to_));
    return result;
}

void TFrmHistorialClientes::imprimir() {
    try {
        const report::TemplateLocator locator = templates(ctx_);
        auto* preview = new report::PreviewWindow;
        preview->setWindowTitle(windowTitle());
        // The template is loaded at each print, and the data is read at that moment: a note saved
        // since the listing and inside the range is included.
        preview->setDocument(report::layoutReport(locator.load(kTemplate), reportData(), locator.companyFolder()));
        core::openBeside(ctx_, preview);
    } catch (const report::ReportError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

void TFrmHistorialClientes::modificar() {
    try {
        // exec() holds this function until the editor closes, so the editor can live on the stack.
        // Only report errors become a message here; others go on to the caller.
        report::TemplateEditor editor(templates(ctx_), kTemplate, reportData(), this);
        editor.exec();
    } catch (const report::ReportError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

}  // namespace morva::sales
