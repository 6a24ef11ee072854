/*
 * Runs the cancellations dialog. Sales, remissions and withdrawals are each held both in a grid
 * and in a member list with the same row order, so a grid row index finds its document. Selecting
 * a sale loads its lines, and selecting a line fills in the quantity to return. The cancelling
 * buttons take the current row, leave the work to the service and read the list again when it
 * succeeds. Returned products gather in CGrid until their voucher is printed.
 */
#include "pos/aftersales/cancel/Cancelaciones.h"

#include <QColor>

#include "common/Decimal.h"
#include "pos/aftersales/GridCells.h"
#include "pos/aftersales/ScreenPrinter.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/Neighbours.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "reporting/ReportError.h"
#include "reporting/TemplateEditor.h"

namespace morva::aftersales {

namespace perm = core::permission;

namespace {

// The days of each "Mostrar:" item; the last one ("Todo") has no limit.
constexpr int kPeriods[] = {1, 31, 62, 124, 186, 365, 730, 1460};
const QColor kLayaway(0x9B, 0xC6, 0x1A);
enum CGridColumn { ColEmpty, ColCodigo, ColNombre, ColCantidad, ColNota, ColReentry };

// Item 2 gives 62 days; item 8 lies past the eight entries and gives an empty filter, as does -1
// when nothing is chosen.
ListFilter periodOf(int item) {
    if (item >= 0 && item < int(std::size(kPeriods))) return {std::nullopt, kPeriods[item]};
    return {};
}

QString plain(double value) { return QString::fromStdString(plainText(value)); }

void showDocuments(QTableWidget* grid, const QList<DocumentRow>& rows) {
    grid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const DocumentRow& r = rows[row];
        setRow(grid, row, {QString::number(r.Id), dateCell(r.Fecha), moneyCell(r.Total), r.UsuarioNom, r.VendedorNom});
        // item() is null for a cell that was never filled, so the grid must have no more columns
        // than the five written by setRow.
        if (r.Apartado)
            for (int col = 0; col < grid->columnCount(); ++col) grid->item(row, col)->setBackground(kLayaway);
    }
    // Makes row 0 the current row, which the selected... functions and the cancelling buttons
    // read.
    if (!rows.isEmpty()) grid->selectRow(0);
}

void showLines(QTableWidget* grid, const QList<DocumentLine>& rows) {
    grid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const DocumentLine& l = rows[row];
        setRow(grid, row,
               {QString::number(l.Codigo), l.Nombre.left(255), plain(l.Cantidad), moneyCell(l.Precio),
                moneyCell(l.Subtotal)});
    }
    if (!rows.isEmpty()) grid->selectRow(0);
}

}  // namespace

// chosenSink fills systemSink_ while service_ is being initialized, so systemSink_ must stay
// declared before service_. It is then already constructed when it is filled, and it is destroyed
// after the service whose printer refers to it.
TFrmCancelaciones::TFrmCancelaciones(core::AppContext& ctx, devices::TicketSink* sink, QWidget* parent)
    : QDialog(parent), ctx_(ctx), service_(ctx, printerFor(ctx, chosenSink(sink, systemSink_))) {
    setupUi(this);
    core::acceptOnlyDigits(Edit1);
    core::acceptOnlyDigits(TxtRemision);
    core::acceptOnlyAmounts(TxtCantidad);
    Shape1->setFixedSize(16, 16);
    // Takes the colour from the constant the grids use, so the sample matches the layaway rows.
    Shape1->setStyleSheet(QStringLiteral("background: %1").arg(kLayaway.name()));
    CGrid->setColumnWidth(ColEmpty, 30);
    // The hidden column keeps each return's re-entry Id, which BitBtn3Click reads back for the
    // voucher.
    CGrid->setColumnHidden(ColReentry, true);
    BitBtn6->setEnabled(core::Permissions(ctx_).Activado(perm::kTemplateDesign));
    prepareCGrid();
    connect(Edit1, &QLineEdit::returnPressed, this, &TFrmCancelaciones::Edit1KeyDown);
    // `activated` fires only on the user's own choice, so the setCurrentIndex calls in
    // FormActivate and in the Enter handlers do not list a second time.
    connect(CmbDias, &QComboBox::activated, this, &TFrmCancelaciones::CmbDiasChange);
    connect(TxtRemision, &QLineEdit::returnPressed, this, &TFrmCancelaciones::TxtRemisionKeyDown);
    connect(CmbDiasRemisiones, &QComboBox::activated, this, &TFrmCancelaciones::CmbDiasRemisionesChange);
    connect(DBGrid2, &QTableWidget::itemSelectionChanged, this, &TFrmCancelaciones::DSventasDataChange);
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this, &TFrmCancelaciones::DSproductosDataChange);
    connect(DBGrid4, &QTableWidget::itemSelectionChanged, this, &TFrmCancelaciones::showRemissionLines);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmCancelaciones::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmCancelaciones::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmCancelaciones::BitBtn3Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFrmCancelaciones::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFrmCancelaciones::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TFrmCancelaciones::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TFrmCancelaciones::BitBtn9Click);
}

TFrmCancelaciones::~TFrmCancelaciones() = default;

void TFrmCancelaciones::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each show event reads everything again, so a dialog that is shown anew starts with current
    // lists and permissions.
    FormActivate();
}

// Several keys of the sales screen wait for the focus in its code box.
void TFrmCancelaciones::done(int result) {
    QDialog::done(result);
    if (!ctx_.mainWindow()) return;
    // The cast gives null both for no screen and for a screen of another type; the focus is then
    // left alone.
    if (auto* ventas = dynamic_cast<core::SalesScreen*>(ctx_.mainWindow()->findScreen(QStringLiteral("FrmVentas"))))
        ventas->focusCodeBox();
}

void TFrmCancelaciones::FormActivate() {
    listWithdrawals();
    CmbDias->setCurrentIndex(0);
    CmbDiasRemisiones->setCurrentIndex(0);
    // Listed by hand to match item 0, since setting the index in code does not run the combo
    // handlers. Each call also loads the lines of the first document.
    listSales(periodOf(0));
    listRemissions(periodOf(0));
    applyModules();
    PageControl1->setCurrentWidget(TabNotas);
}

// Permissions set the enabled state of BitBtn1 and BitBtn2, while DSventasDataChange changes only
// their visibility, so neither undoes the other. BitBtn8 is hidden outright instead of greyed.
void TFrmCancelaciones::applyModules() {
    const core::Permissions permissions(ctx_);
    BitBtn1->setEnabled(permissions.Activado(perm::kCancelWholeSale));
    BitBtn7->setEnabled(permissions.Activado(perm::kCancelRemission));
    BitBtn2->setEnabled(permissions.Activado(perm::kReturnProducts));
    BitBtn8->setVisible(permissions.Activado(perm::kDeleteSales));
    BitBtn9->setEnabled(permissions.Activado(perm::kCancelWithdrawal));
}

void TFrmCancelaciones::Edit1KeyDown() {
    if (Edit1->text().isEmpty()) {
        CmbDias->setCurrentIndex(0);
        listSales(periodOf(0));
        return;
    }
    // The number replaces the period: the filter has an id and no days, so the sale is found
    // whatever its age.
    listSales({Edit1->text().toLongLong(), std::nullopt});
}

void TFrmCancelaciones::CmbDiasChange() {
    // Number and period exclude each other, so choosing a period empties the number box.
    Edit1->clear();
    listSales(periodOf(CmbDias->currentIndex()));
}

void TFrmCancelaciones::TxtRemisionKeyDown() {
    if (TxtRemision->text().isEmpty()) {
        CmbDiasRemisiones->setCurrentIndex(0);
        listRemissions(periodOf(0));
        return;
    }
    listRemissions({TxtRemision->text().toLongLong(), std::nullopt});
}

void TFrmCancelaciones::CmbDiasRemisionesChange() {
    TxtRemision->clear();
    listRemissions(periodOf(CmbDiasRemisiones->currentIndex()));
}

void TFrmCancelaciones::listSales(const ListFilter& filter) {
    // Kept so that the same list can be read again after a cancellation, deletion or return.
    salesFilter_ = filter;
    sales_ = service_.sales(filter);
    // Filling the grid and selecting row 0 would run DSventasDataChange through its signal. It is
    // blocked and called once by hand instead, which also covers an empty list, where no row is
    // selected and the old lines must go.
    const QSignalBlocker block(DBGrid2);
    showDocuments(DBGrid2, sales_);
    DSventasDataChange();
}

std::optional<DocumentRow> TFrmCancelaciones::selectedSale() const {
    const int row = DBGrid2->currentRow();
    // currentRow is -1 when the grid has no current cell; the upper bound keeps the index inside
    // sales_.
    if (row < 0 || row >= sales_.size()) return std::nullopt;
    return sales_[row];
}

std::optional<DocumentLine> TFrmCancelaciones::selectedLine() const {
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= lines_.size()) return std::nullopt;
    return lines_[row];
}

// A layaway hides the button for returning single products but keeps the one for cancelling the
// whole sale. With no sale selected both show, and their handlers stop at the missing selection.
void TFrmCancelaciones::DSventasDataChange() {
    const std::optional<DocumentRow> sale = selectedSale();
    if (sale && sale->Apartado) {
        BitBtn2->hide();
    } else {
        BitBtn1->show();
        BitBtn2->show();
    }
    lines_ = sale ? service_.saleLines(sale->Id) : QList<DocumentLine>{};
    // As in listSales, one direct call replaces the signals; with no lines it empties the quantity
    // box.
    const QSignalBlocker block(DBGrid1);
    showLines(DBGrid1, lines_);
    DSproductosDataChange();
}

void TFrmCancelaciones::DSproductosDataChange() {
    const std::optional<DocumentLine> line = selectedLine();
    // Offers the line's full quantity as the default; the user may change it before returning the
    // product.
    TxtCantidad->setText(line ? plain(line->Cantidad) : QString());
}

void TFrmCancelaciones::listRemissions(const ListFilter& filter) {
    remissionsFilter_ = filter;
    remissions_ = service_.remissions(filter);
    const QSignalBlocker block(DBGrid4);
    showDocuments(DBGrid4, remissions_);
    showRemissionLines();
}

void TFrmCancelaciones::showRemissionLines() {
    const int row = DBGrid4->currentRow();
    // DBGrid3 has no selection handler here, so its signals need no blocking.
    showLines(DBGrid3, row >= 0 && row < remissions_.size() ? service_.remissionLines(remissions_[row].Id)
                                                            : QList<DocumentLine>{});
}

void TFrmCancelaciones::listWithdrawals() {
    withdrawals_ = service_.withdrawals();
    DBGrid7->setRowCount(int(withdrawals_.size()));
    for (int row = 0; row < withdrawals_.size(); ++row) {
        const WithdrawalRow& w = withdrawals_[row];
        setRow(DBGrid7, row,
               {QString::number(w.Id), dateCell(w.Fecha), moneyCell(w.Cantidad), w.Responsable, w.UsuarioNom,
                w.MotivoNom});
    }
    if (!withdrawals_.isEmpty()) DBGrid7->selectRow(0);
}

void TFrmCancelaciones::prepareCGrid() {
    // Going through 0 rows deletes the old items; setting 1 directly would keep the first return's
    // row.
    CGrid->setRowCount(0);
    CGrid->setRowCount(1);  // the empty row the next return fills
}

// The sale is read first because listSales replaces sales_ and selects row 0. If the sale is still
// listed, its row is found by Id and selected, and the selection signal, no longer blocked, loads
// its lines. If it is gone, row 0 stays selected.
void TFrmCancelaciones::afterSaleChange() {
    const std::optional<DocumentRow> sale = selectedSale();
    listSales(salesFilter_);
    if (!sale) return;
    for (int row = 0; row < sales_.size(); ++row)
        if (sales_[row].Id == sale->Id) {
            DBGrid2->selectRow(row);
            break;
        }
}

void TFrmCancelaciones::BitBtn1Click() {
    const std::optional<DocumentRow> sale = selectedSale();
    // When cancelSale returns false, both the typed reason and the list stay as they are.
    if (!sale || !service_.cancelSale(sale->Id, TxtMotivo->text())) return;
    TxtMotivo->clear();
    listSales(salesFilter_);
}

void TFrmCancelaciones::BitBtn8Click() {
    const std::optional<DocumentRow> sale = selectedSale();
    if (!sale || !service_.deleteSale(sale->Id)) return;
    listSales(salesFilter_);
}

void TFrmCancelaciones::BitBtn2Click() {
    const std::optional<DocumentRow> sale = selectedSale();
    const std::optional<DocumentLine> line = selectedLine();
    if (!sale || !line) return;
    // The quantity goes to the service as typed; an empty result means no return was made, and the
    // grids stay unchanged.
    const std::optional<ReturnRow> back = service_.returnProduct(sale->Id, line->Id, TxtCantidad->text());
    if (!back) return;
    // The last row is the empty one. With one row, the return fills row 0, the grid grows to two
    // rows and the new empty row 1 is selected.
    const int row = CGrid->rowCount() - 1;
    setRow(CGrid, row,
           {QString(), QString::number(back->Codigo), back->Nombre, plain(back->Cantidad), QString::number(back->Saldo),
            QString::number(back->Id)});
    CGrid->setRowCount(row + 2);
    CGrid->selectRow(row + 1);
    afterSaleChange();
}

void TFrmCancelaciones::BitBtn3Click() {
    QList<qint64> reentries;
    // Stops before the last row, which is empty and has no items to read: with 3 rows it takes
    // rows 0 and 1.
    for (int row = 0; row + 1 < CGrid->rowCount(); ++row)
        reentries << CGrid->item(row, ColReentry)->text().toLongLong();
    if (reentries.isEmpty()) return;
    service_.printReturns(reentries);
    prepareCGrid();
}

void TFrmCancelaciones::BitBtn6Click() {
    try {
        // The ticket for sale 0 gives the editor both data sets with their fields, without
        // depending on the selected sale.
        report::TemplateEditor editor(service_.printer().locator, service_.ticketTemplate(),
                                      service_.cancellationTicket(0), this);
        editor.exec();
    } catch (const report::ReportError& e) {
        ctx_.messages().show(e.what(), core::MessageKind::Error);
    }
}

void TFrmCancelaciones::BitBtn7Click() {
    const int row = DBGrid4->currentRow();
    // The bounds are tested before the service call, so remissions_ is never indexed with -1.
    if (row < 0 || row >= remissions_.size() || !service_.cancelRemission(remissions_[row].Id)) return;
    listRemissions(remissionsFilter_);
}

void TFrmCancelaciones::BitBtn9Click() {
    const int row = DBGrid7->currentRow();
    if (row < 0 || row >= withdrawals_.size() || !service_.cancelWithdrawal(withdrawals_[row].Id)) return;
    listWithdrawals();
}

}  // namespace morva::aftersales
