// The in-cell editors of the sales grid: the price box over the "Precio"
// cell (special prices, manual prices, generic lines, e-wallet credits) and
// the name box over the "Producto" cell of a generic line.
#include <QLineEdit>

#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/sales/screen/Ventas.h"

namespace morva::sales {

void TFrmVentas::createEditors() {
    // Both editors are children of the viewport, so the cell rectangles from visualRect can be
    // used as they are, and Qt deletes the editors with the grid.
    Edit4 = new QLineEdit(grid->viewport());
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit7 = new QLineEdit(grid->viewport());
    Edit7->setObjectName(QStringLiteral("Edit7"));
    core::acceptOnlyAmounts(Edit4, true);
    for (QLineEdit* editor : {Edit4, Edit7}) {
        editor->hide();
        if (ctx_.conf().ConfTamLetra > 0) {
            QFont f = editor->font();
            f.setPointSize(ctx_.conf().ConfTamLetra);
            editor->setFont(f);
        }
    }
    connect(BtnOff, &QToolButton::clicked, this, &TFrmVentas::BtnOffClick);
    connect(Edit4, &QLineEdit::textChanged, this, &TFrmVentas::Edit4Change);
    connect(Edit7, &QLineEdit::textChanged, this, &TFrmVentas::Edit7Change);
}

void TFrmVentas::placeEditor(QLineEdit* editor, int row, int col) {
    editor->setGeometry(grid->visualRect(grid->model()->index(row - 1, col)));
    editor->show();
    editor->raise();
}

void TFrmVentas::openPriceBox(int row, const QString& text) {
    editedRow_ = row;
    // Without the blocker, filling the box would fire Edit4Change and send the old price to the
    // cart as if it had been typed.
    const QSignalBlocker quiet(Edit4);
    Edit4->setText(text);
    placeEditor(Edit4, row, ColPrecio);
}

void TFrmVentas::BtnOffClick() {
    const int row = selectedLine();
    const std::optional<QString> text = cart_->openPriceEditor(row);
    if (!text) return;
    openPriceBox(row, *text);
    Edit4->setFocus();
    Edit4->selectAll();
}

// A generic line: its name first, then its price.
void TFrmVentas::ProdGenerico(int row) {
    // The price box goes first because it sets editedRow_ and fills Edit4. Edit7Change ignores the
    // name while Edit4 is empty or editedRow_ isn't a line.
    openPriceBox(row, cart_->grid.cell(row, ColPrecioBase));
    {
        const QSignalBlocker quiet(Edit7);
        Edit7->setText(cart_->grid.cell(row, ColProducto));
    }
    placeEditor(Edit7, row, ColProducto);
    Edit7->setFocus();
    Edit7->selectAll();
}

void TFrmVentas::Edit4Change(const QString& text) {
    // Runs at each keystroke. An emptied box is skipped, so the line keeps its last price until a
    // new digit arrives.
    if (text.isEmpty() || !cart_->grid.isLine(editedRow_)) return;
    cart_->priceEdited(editedRow_, text);
    showCart(editedRow_);
}

void TFrmVentas::Edit7Change(const QString& text) {
    if (Edit4->text().isEmpty() || !cart_->grid.isLine(editedRow_)) return;
    // A name doesn't alter the sums, so only this cell is updated, without the full redraw a price
    // needs.
    cart_->grid.setCell(editedRow_, ColProducto, text);
    if (QTableWidgetItem* item = grid->item(editedRow_ - 1, ColProducto)) item->setText(text);
}

void TFrmVentas::Edit4Enter() {
    // Copied first, since hideEditors sets editedRow_ to 0.
    const int row = editedRow_;
    const int courtesyRow = cart_->grid.isLine(row) ? cart_->priceEntered(row, Edit4->text()) : 0;
    hideEditors();
    showCart(courtesyRow);
    if (courtesyRow) {
        Edit1->clear();
        Edit2->setText(QStringLiteral("1"));
    }
    Edit1->setFocus();
}

// Order matters: the replacement name reaches the cart through Edit7Change, which needs editedRow_
// to be still set, and the visibility test only works before Edit7 is hidden.
void TFrmVentas::hideEditors() {
    // A generic line whose name was emptied keeps a name.
    if (Edit7->isVisible() && Edit7->text().isEmpty()) Edit7->setText(QStringLiteral("Producto Genérico"));
    Edit4->hide();
    Edit7->hide();
    editedRow_ = 0;
}

}  // namespace morva::sales
