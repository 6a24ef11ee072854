/*
 * Builds a list of lines to return from a stored purchase and hands it over as one return.
 * Choosing a purchase loads its lines, clicking a line proposes its quantity, and adding it moves
 * it to the return list, which is the source for the lower grid. The purchase whose lines are on
 * screen is remembered apart from the grid's selection, because a change of purchase is refused
 * while the return list has entries. A successful return empties the list and loads the purchases
 * again.
 */
#include "pos/goods/purchases/returns/DevolucionesCompra.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "common/Decimal.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/goods/purchases/PurchaseGrids.h"
#include "pos/goods/purchases/StoredPurchaseTexts.h"
#include "schema/Database.h"

namespace morva::goods {

namespace texts = stored_purchase_texts;

TFrmDevolucionesCompra::TFrmDevolucionesCompra(core::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setupUi(this);
    core::acceptOnlyAmounts(Edit1);
    // Lets Enter in the quantity box press the add button, through eventFilter.
    Edit1->installEventFilter(this);
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this, &TFrmDevolucionesCompra::purchaseChosen);
    connect(DBGrid2, &QTableWidget::cellClicked, this, [this](int row, int) { lineClicked(row); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmDevolucionesCompra::agregar);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmDevolucionesCompra::devolver);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmDevolucionesCompra::limpiar);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmDevolucionesCompra::eliminarLinea);
    // Must come before the purchases are loaded: it empties the return list, and purchaseChosen
    // only loads lines when that list is empty.
    FormatGrid();
    reloadPurchases();
}

bool TFrmDevolucionesCompra::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BitBtn1->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmDevolucionesCompra::reloadPurchases() {
    purchases_ = storedPurchases(ctx_.cnn());
    showPurchases(DBGrid1, purchases_,
                  {{PurchaseField::Id, QStringLiteral("Id")},
                   {PurchaseField::Fecha, QStringLiteral("Fecha")},
                   {PurchaseField::Total, QStringLiteral("Total")}});
    // Called outright as well as by the selection signal, so the lines are loaded even if filling
    // the grid changed no selection. A repeated call ends at the comparison with shown_.
    purchaseChosen();
}

std::optional<qint64> TFrmDevolucionesCompra::selectedPurchase() const {
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= purchases_.size()) return std::nullopt;
    return purchases_[row].id;
}

void TFrmDevolucionesCompra::purchaseChosen() {
    const std::optional<qint64> compra = selectedPurchase();
    // Also the quiet way back after a refusal: selecting the purchase already on screen gives no
    // message.
    if (compra == shown_) return;
    // The highlight has already moved, but shown_ and lines_ stay with the earlier purchase. With
    // entries from purchase 10 and a click on 12, the lines on screen are still those of 10.
    if (!list_.isEmpty()) {
        ctx_.messages().show(texts::kLimpiaListado);
        return;
    }
    shown_ = compra;
    showPurchaseLines(compra.value_or(0));
}

void TFrmDevolucionesCompra::showPurchaseLines(qint64 compra) {
    // Tests shown_ and not the number, so the 0 passed for no purchase is never queried.
    lines_ = shown_ ? storedLines(ctx_.cnn(), compra) : QList<StoredLine>{};
    showLines(DBGrid2, lines_);
}

void TFrmDevolucionesCompra::lineClicked(int row) {
    if (row < 0 || row >= lines_.size()) return;
    // Proposes the line's whole quantity, selected so that typing a smaller one replaces it.
    Edit1->setText(QString::fromStdString(plainText(lines_[row].cantidad)));
    Edit1->setFocus();
    Edit1->selectAll();
}

void TFrmDevolucionesCompra::agregar() {
    const int row = DBGrid2->currentRow();
    if (!shown_ || row < 0 || row >= lines_.size()) return;
    // Uses shown_ and not the selected purchase, since lines_ belongs to shown_ even when the
    // highlight is elsewhere. The typed text goes in unparsed; an empty answer means the entry was
    // taken, anything else is the message to show.
    const QString refusal = list_.add(*shown_, lines_[row], Edit1->text());
    if (!refusal.isEmpty()) {
        ctx_.messages().show(refusal);
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    showEntries();
    Edit1->clear();
    DBGrid2->setFocus();
}

void TFrmDevolucionesCompra::devolver() {
    if (list_.isEmpty() || !ctx_.messages().confirm(texts::kDevolver)) return;
    // The whole list goes in one call. An error or any of the three refusals below returns with
    // the list intact, so the user can correct it and try again.
    PurchaseReturn::Result result;
    try {
        result = PurchaseReturn(ctx_).devolver(list_.entries());
    } catch (const db::DbError& error) {
        ctx_.messages().show(texts::kErrorCompra.arg(error.message()), core::MessageKind::Error);
        return;
    }
    if (result == PurchaseReturn::Result::Exceeds) {
        ctx_.messages().show(texts::kExcedeCantidad);
        return;
    }
    if (result == PurchaseReturn::Result::Changed) {
        ctx_.messages().show(texts::kExistenciaCambio, core::MessageKind::Warning);
        return;
    }
    if (result == PurchaseReturn::Result::Gone) {
        ctx_.messages().show(texts::kCompraCancelada, core::MessageKind::Warning);
        return;
    }
    ctx_.messages().show(texts::kDevolucionRealizada);
    // The order matters: purchaseChosen refuses to load while entries remain, and returns early
    // when the selected purchase equals shown_. Clearing the list and then shown_ lets the reload
    // fetch the lines again, even for the same purchase.
    FormatGrid();
    shown_.reset();
    reloadPurchases();
}

void TFrmDevolucionesCompra::limpiar() {
    if (!ctx_.messages().confirm(texts::kLimpiar)) return;
    FormatGrid();
}

void TFrmDevolucionesCompra::eliminarLinea() {
    if (!ctx_.messages().confirm(texts::kEliminarLinea)) return;
    list_.removeAt(grid->currentRow());  // the empty last row is no entry
    showEntries();
}

// Does more than lay out the grid: it discards the pending entries, which is why limpiar and
// devolver use it as their reset.
void TFrmDevolucionesCompra::FormatGrid() {
    list_.clear();
    grid->setColumnCount(6);
    grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Compra"), QStringLiteral("Código"),
                                     QStringLiteral("Producto"), QStringLiteral("Cantidad"), QString()});
    // The last column holds the purchase line's number and is hidden.
    const int widths[6] = {30, 100, 100, 250, 100, 0};
    for (int c = 0; c < 6; ++c) grid->setColumnWidth(c, widths[c]);
    grid->setColumnHidden(5, true);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(20);
    QFont font = grid->font();
    font.setPointSize(12);
    grid->setFont(font);
    showEntries();
}

// Rebuilds the grid from the list each time, keeping grid row and entry index equal; eliminarLinea
// relies on this to remove the right entry.
void TFrmDevolucionesCompra::showEntries() {
    const QList<ReturnEntry>& entries = list_.entries();
    grid->clearContents();
    grid->setRowCount(int(entries.size()) + 1);  // the empty row for the next entry
    for (int r = 0; r < entries.size(); ++r) {
        const ReturnEntry& e = entries[r];
        const QStringList cells{QString(), QString::number(e.compra), QString::number(e.codigo),
                                e.nombre,  e.cantidadTexto,           QString::number(e.linea)};
        for (int c = 0; c < cells.size(); ++c) grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // Leaves the cursor on the blank row. With two entries the grid has three rows and row 2 is
    // current, so a deletion without picking a row first points at no entry.
    grid->setCurrentCell(int(entries.size()), 1);
}

}  // namespace morva::goods
