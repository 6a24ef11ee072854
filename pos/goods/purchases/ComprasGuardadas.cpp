/*
 * Lists the stored purchase drafts and moves a capture between them and the purchase form given as
 * Padre. Saving takes Padre.draft() and stores it under the typed name; opening loads the selected
 * draft and passes it to Padre.loadDraft. rows_ mirrors the grid row by row, so the selection is
 * turned into a draft id by position.
 */
#include "pos/goods/purchases/ComprasGuardadas.h"

#include <QHeaderView>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/goods/purchases/Compras.h"
#include "pos/goods/purchases/PurchaseTexts.h"

namespace morva::goods {

TFrmComprasGuardadas::TFrmComprasGuardadas(core::AppContext& ctx, TFrmCompras& padre, bool saving)
    : QDialog(&padre), ctx_(ctx), Padre(padre), drafts_(ctx) {
    setupUi(this);
    // One dialog serves both directions: the name panel appears when saving, the open button when
    // loading.
    PnGuardar->setVisible(saving);
    BtnAbrir->setVisible(!saving);
    Grid->setColumnCount(3);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Nombre"), QStringLiteral("Proveedor"), QStringLiteral("Fecha")});
    Grid->horizontalHeader()->setStretchLastSection(true);
    connect(BtnGuardar, &QPushButton::clicked, this, &TFrmComprasGuardadas::guardar);
    connect(TxtNombre, &QLineEdit::returnPressed, this, &TFrmComprasGuardadas::guardar);
    connect(BtnAbrir, &QPushButton::clicked, this, &TFrmComprasGuardadas::abrir);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TFrmComprasGuardadas::abrir);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmComprasGuardadas::borrar);
    reload();
}

// rows_ and the grid are refilled together and must keep the same order, or selected() would
// return another draft's id.
void TFrmComprasGuardadas::reload() {
    rows_ = drafts_.list();
    Grid->setRowCount(int(rows_.size()));
    for (int row = 0; row < rows_.size(); ++row) {
        const DraftListRow& draft = rows_[row];
        Grid->setItem(row, 0, new QTableWidgetItem(draft.nombre));
        Grid->setItem(row, 1, new QTableWidgetItem(draft.proveedor));
        Grid->setItem(row, 2, new QTableWidgetItem(draft.fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
    }
    Pb->setMaximum(int(rows_.size()));
    Pb->setValue(int(rows_.size()));
    if (!rows_.isEmpty()) Grid->selectRow(0);
}

// No value when nothing is selected, for instance in an empty list; abrir and borrar then do
// nothing.
std::optional<qint64> TFrmComprasGuardadas::selected() const {
    const int row = Grid->currentRow();
    if (row < 0 || row >= rows_.size()) return std::nullopt;
    return rows_[row].id;
}

void TFrmComprasGuardadas::guardar() {
    // If nothing was stored, the dialog stays open with the name selected, ready to be retyped.
    if (!drafts_.saveAsking(TxtNombre->text(), Padre.draft())) {
        TxtNombre->setFocus();
        TxtNombre->selectAll();
        return;
    }
    accept();
}

void TFrmComprasGuardadas::abrir() {
    const std::optional<qint64> id = selected();
    // Asks first because loading discards what is currently captured in the purchase form.
    if (!id || !ctx_.messages().confirm(purchase_texts::kCargarBorrador)) return;
    Padre.loadDraft(drafts_.load(*id));
    accept();
}

void TFrmComprasGuardadas::borrar() {
    const std::optional<qint64> id = selected();
    if (!id || !ctx_.messages().confirm(purchase_texts::kBorrarBorrador)) return;
    drafts_.remove(*id);
    reload();
}

}  // namespace morva::goods
