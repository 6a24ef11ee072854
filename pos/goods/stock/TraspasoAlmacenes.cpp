/*
 * Captures a transfer of products between two stores and carries it out. A code typed or picked is
 * resolved into a current product, a quantity turns that product into a line, and the lines wait
 * in memory until the transfer is performed in one go. The table is just a picture of those lines
 * and is rebuilt after they change. Keyboard handling runs through an event filter on the code
 * box, the quantity box and the table.
 */
#include "pos/goods/stock/TraspasoAlmacenes.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/TypedNumber.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/goods/stock/CancelacionTraspasos.h"
#include "pos/goods/stock/StockDocuments.h"
#include "pos/goods/stock/StockTexts.h"
#include "schema/Database.h"

namespace morva::goods {

namespace texts = stock_texts;

TFrmTraspasoAlmacenes::TFrmTraspasoAlmacenes(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    // Both lists get the same warehouses; the id kept as item data is what storeOf() reads back.
    for (const domain::Choice& almacen : domain::ChoiceLists(ctx_.cnn()).warehouses())
        for (QComboBox* list : {CmbAlmacenO, CmbAlmacenD}) list->addItem(almacen.name, almacen.id);
    // A combo box selects its first item as it is filled. Clearing that makes an untouched list
    // count as no choice instead of the first warehouse.
    CmbAlmacenO->setCurrentIndex(-1);
    CmbAlmacenD->setCurrentIndex(-1);
    connect(ChkPrincipalO, &QCheckBox::toggled, CmbAlmacenO, &QComboBox::setDisabled);
    connect(ChkPrincipalD, &QCheckBox::toggled, CmbAlmacenD, &QComboBox::setDisabled);
    core::acceptOnlyAmounts(Edit1);
    Edit7->installEventFilter(this);
    Edit1->installEventFilter(this);
    prodsgrid->installEventFilter(this);
    connect(BitBtn26, &QPushButton::clicked, this, [this] {
        // The product chosen in the search window comes back through takePick().
        if (ctx_.mainWindow())
            ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaProductos"), QStringLiteral("Buscar Productos"),
                                        core::PickRequest(this, 0, core::search_caller::kWarehouseTransfer));
    });
    BitBtn26->setShortcut(QKeySequence(Qt::Key_F4));
    connect(BitBtn24, &QPushButton::clicked, this, &TFrmTraspasoAlmacenes::agregar);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmTraspasoAlmacenes::removerLinea);
    connect(BitBtn25, &QPushButton::clicked, this, &TFrmTraspasoAlmacenes::limpiar);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmTraspasoAlmacenes::realizarTraspaso);
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        TFrmCancelacionTraspasos dialog(ctx_, this);
        dialog.exec();
    });
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        StockDocuments docs(ctx_);
        docs.design(StockDocuments::kTransferVoucher, docs.latestTransferVoucher(), this);
    });
    SetupGrid();
}

bool TFrmTraspasoAlmacenes::event(QEvent* event) {
    // Checked again whenever the window is shown or activated, so a permission changed while the
    // screen was open takes effect.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        BitBtn7->setEnabled(core::Permissions(ctx_).Activado(core::permission::kTemplateDesign));
    return QWidget::event(event);
}

void TFrmTraspasoAlmacenes::SetupGrid() {
    // This removes the headers along with the items, so they are set again below.
    prodsgrid->clear();
    prodsgrid->setColumnCount(4);
    prodsgrid->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Cantidad")});
    prodsgrid->verticalHeader()->hide();
    // One blank row follows the lines and the cursor rests on it: two lines give three rows, with
    // row 2 current. Pressing Delete right after a refresh therefore removes nothing.
    prodsgrid->setRowCount(int(lines_.size()) + 1);
    for (int row = 0; row < lines_.size(); ++row) {
        const TransferLine& line = lines_[row];
        prodsgrid->setItem(row, 1, new QTableWidgetItem(QString::number(line.codigo)));
        prodsgrid->setItem(row, 2, new QTableWidgetItem(line.nombre));
        prodsgrid->setItem(row, 3, new QTableWidgetItem(QString::fromStdString(plainText(line.cantidad))));
    }
    prodsgrid->setCurrentCell(int(lines_.size()), 1);
}

bool TFrmTraspasoAlmacenes::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the code box resolves a code not tried yet (a message box taking the focus tries nothing again).
    if (watched == Edit7 && event->type() == QEvent::FocusOut && !Edit7->text().trimmed().isEmpty() &&
        Edit7->text().trimmed() != lastTried_)
        Buscaproducto4();
    // Returning true keeps the handled key from the widget itself; other keys and the focus change
    // above go on to normal handling.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == Edit7 && enter) {
            // Enter on an empty code box opens the search. With a code it looks it up even if that
            // code was tried before, unlike leaving the box.
            if (Edit7->text().trimmed().isEmpty()) BitBtn26->click();
            else Buscaproducto4();
            return true;
        }
        if (watched == Edit7 && key == Qt::Key_Down) {
            prodsgrid->setFocus();
            prodsgrid->setCurrentCell(0, 1);
            return true;
        }
        if (watched == Edit1 && enter) {
            agregar();
            return true;
        }
        if (watched == prodsgrid && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
            removerLinea();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Takes the first id and just fills the box; the lookup follows on Enter or when the box loses the
// focus.
void TFrmTraspasoAlmacenes::takePick(const core::Pick& pick) {
    if (pick.ids.isEmpty()) return;
    Edit7->setText(pick.ids.first());
    Edit7->setFocus();
}

void TFrmTraspasoAlmacenes::Buscaproducto4() {
    const QString code = Edit7->text().trimmed();
    if (code.isEmpty()) return;
    // Set before the lookup, because the message below and the move to the quantity box both take
    // the focus from Edit7, and the event filter would then look up the same code again.
    lastTried_ = code;
    // A failed lookup also empties current_, so the product found before cannot be added under the
    // new code.
    current_ = WarehouseTransfer(ctx_.cnn()).resolve(code);
    if (!current_) {
        Label5->clear();
        ctx_.messages().show(texts::kNoExisteProducto);
        Edit7->setFocus();
        Edit7->selectAll();
        return;
    }
    Label5->setText(current_->nombre);
    Edit1->setFocus();
}

void TFrmTraspasoAlmacenes::agregar() {
    // Enter in the quantity box gets here without a product too; the user is sent back to the code
    // box.
    if (!current_) {
        Edit7->setFocus();
        return;
    }
    // A line without a quantity above zero is refused here, not half-way through the transfer.
    const std::optional<double> cantidad = core::readNumber(Edit1->text());
    // Unreadable text, zero, negative numbers and figures with too many digits end in the same
    // message. Sign::Any is enough, since the sign was tested just before.
    if (!cantidad || *cantidad <= 0 || !storable(*cantidad, Sign::Any)) {
        ctx_.messages().show(texts::kCantidadMayorCero);
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    TransferLine line = *current_;
    line.cantidad = *cantidad;
    // Lines are not merged, so the same product added twice makes two lines.
    lines_ << line;
    current_.reset();
    // Forgetting the code lets the same product be typed again and resolved on leaving the box.
    lastTried_.clear();
    Edit7->clear();
    Edit1->clear();
    Label5->clear();
    SetupGrid();
    Edit7->setFocus();
}

void TFrmTraspasoAlmacenes::removerLinea() {
    const int row = prodsgrid->currentRow();
    // Covers both no selection and the blank last row, which has no line behind it.
    if (row < 0 || row >= lines_.size()) return;
    if (!ctx_.messages().confirm(texts::kEliminarLineaTraspaso)) return;
    lines_.removeAt(row);
    SetupGrid();
}

void TFrmTraspasoAlmacenes::limpiar() {
    if (!ctx_.messages().confirm(texts::kBorrarTodoTraspaso)) return;
    lines_.clear();
    SetupGrid();
}

// Id 0 stands for the main store. The check box is tested first, because the disabled list may
// still hold an earlier selection.
std::optional<Store> TFrmTraspasoAlmacenes::storeOf(const QCheckBox* principal, const QComboBox* list) const {
    if (principal->isChecked()) return Store{0, texts::kPrincipal};
    if (list->currentIndex() < 0) return std::nullopt;
    return Store{list->currentData().toInt(), list->currentText()};
}

// The origin is checked before the destination, so with both missing just the first message
// appears. A database error leaves the lines in place for another try.
void TFrmTraspasoAlmacenes::realizarTraspaso() {
    const std::optional<Store> origen = storeOf(ChkPrincipalO, CmbAlmacenO);
    if (!origen) {
        ctx_.messages().show(texts::kSinOrigen);
        return;
    }
    const std::optional<Store> destino = storeOf(ChkPrincipalD, CmbAlmacenD);
    if (!destino) {
        ctx_.messages().show(texts::kSinDestino);
        return;
    }
    TransferOutcome outcome;
    try {
        outcome = WarehouseTransfer(ctx_.cnn()).perform(*origen, *destino, lines_, MoveStamp::of(ctx_));
    } catch (const db::DbError& error) {
        ctx_.messages().show(texts::kNoSeGuardo.arg(error.message()), core::MessageKind::Error);
        return;
    }
    // Products short of stock are named one by one after the transfer has run.
    for (const QString& nombre : outcome.sinExistencia) ctx_.messages().show(texts::kNoHaySuficiente.arg(nombre));
    StockDocuments docs(ctx_);
    // The voucher is read back from the stored transfer, not built from the lines on screen, so it
    // shows what was saved.
    docs.preview(StockDocuments::kTransferVoucher, docs.transferVoucher(outcome.saldo), windowTitle());
    // Asks the same question as the clear button, and the lines stay listed if the user declines.
    limpiar();
}

}  // namespace morva::goods
