/*
 * Lists layaway payments and lets the user reprint or cancel one, working through the service of
 * the window in Padre. Each showing rereads the permission and the payments, because the dialog
 * outlives the windows that open it. Padre is a QPointer that turns null when its window is
 * destroyed, so it is tested before use. Grid row n stands for rows_[n].
 */
#include "pos/aftersales/layaways/HistorialPagosApar.h"

#include <QSignalBlocker>

#include "pos/aftersales/GridCells.h"
#include "pos/aftersales/layaways/Apartados.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"

namespace morva::aftersales {

namespace {
const QColor kCancelled(0xFF, 0x77, 0x7A);
}  // namespace

TFrmHistorialPagosApar::TFrmHistorialPagosApar(core::AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setupUi(this);
    core::acceptOnlyDigits(Edit3);
    DBGrid1->setColumnWidth(3, 220);
    // Text in one filter box disables the other, so the user can filter by only one at a time.
    // Emptying it enables the other again.
    connect(Edit3, &QLineEdit::textChanged, this, [this] {
        Edit1->setEnabled(Edit3->text().isEmpty());
        reload();
    });
    connect(Edit1, &QLineEdit::textChanged, this, [this] {
        Edit3->setEnabled(Edit1->text().isEmpty());
        reload();
    });
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this, &TFrmHistorialPagosApar::DSPAgosDataChange);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmHistorialPagosApar::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmHistorialPagosApar::BitBtn1Click);
}

TFrmHistorialPagosApar::~TFrmHistorialPagosApar() = default;

void TFrmHistorialPagosApar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    BitBtn1->setEnabled(core::Permissions(ctx_).Activado(core::permission::kLayawayPaymentCancel));
    reload();
    Edit3->setFocus();
}

void TFrmHistorialPagosApar::reload() {
    if (!Padre) return;
    // Taken before rows_ changes, so the same payment can be found again by Id; otherwise the
    // first row becomes current.
    const std::optional<LayawayPaymentRow> before = selected();
    rows_ = Padre->service().payments(Edit3->text(), Edit1->text());
    // Keeps the selection handler quiet while the grid is refilled; it is called once at the end
    // instead.
    const QSignalBlocker quiet(DBGrid1);
    DBGrid1->clearContents();
    DBGrid1->setRowCount(rows_.size());
    int current = rows_.isEmpty() ? -1 : 0;
    for (int r = 0; r < rows_.size(); ++r) {
        const LayawayPaymentRow& row = rows_[r];
        setRow(DBGrid1, r,
               {QString::number(row.Id), QString::number(row.Apartado), moneyCell(row.Total), row.NomCliente,
                dateCell(row.Fecha), QString::number(row.Nota)});
        // Needs the cells that setRow has just created, since item() returns null for an empty
        // cell.
        if (row.Cancelado)
            for (int c = 0; c < DBGrid1->columnCount(); ++c) DBGrid1->item(r, c)->setBackground(kCancelled);
        if (before && before->Id == row.Id) current = r;
    }
    DBGrid1->setCurrentCell(current, 0);
    DSPAgosDataChange();
}

std::optional<LayawayPaymentRow> TFrmHistorialPagosApar::selected() const {
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= rows_.size()) return std::nullopt;
    return rows_[r];
}

// Both buttons are hidden for a cancelled payment or when nothing is selected. Visibility follows
// the payment while the enabled state follows the permission, so neither overrides the other.
void TFrmHistorialPagosApar::DSPAgosDataChange() {
    const std::optional<LayawayPaymentRow> row = selected();
    const bool active = row && !row->Cancelado;
    BitBtn1->setVisible(active);
    BitBtn3->setVisible(active);
}

void TFrmHistorialPagosApar::BitBtn3Click() {
    const std::optional<LayawayPaymentRow> row = selected();
    if (row && !row->Cancelado && Padre) Padre->service().reprintPayment(row->Id);
}

// The conditions are checked here too, since the method is public and can be called without the
// button.
void TFrmHistorialPagosApar::BitBtn1Click() {
    const std::optional<LayawayPaymentRow> row = selected();
    if (!row || row->Cancelado || !Padre || !BitBtn1->isEnabled()) return;
    if (!Padre->service().cancelPayment(row->Id)) return;
    reload();
    // The layaway window shows paid amounts, which the cancellation may have changed, so its list
    // is reloaded as well.
    Padre->refreshList();
}

}  // namespace morva::aftersales
