/*
 * Runs the label panels: a code is looked up, a quantity typed, and the pair added to a grid that
 * lines() hands over for printing. found_ carries the product from lookUp() to Agregar() and is
 * emptied whenever the code changes. The last grid row is kept blank as the place for the next
 * line. Kinds that count keep their label total in contador_, an integer owned by the caller,
 * which adding, deleting and clearing must keep in step with the grid.
 */
#include "pos/reports/selection/LabelPanel.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>

#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"

namespace morva::reports {

namespace {

// Grid column positions; the header labels and widths in the constructor follow this order.
enum Column { kBlank, kCodigo, kNombre, kCantidad };

QString titleOf(LabelPanel::Kind kind) {
    switch (kind) {
    case LabelPanel::Kind::Barcode:
        return QStringLiteral("Etiquetas de Codigos de Barras");
    case LabelPanel::Kind::ShelfHeader:
        return QStringLiteral("Etiquetas de Precios para Cabeceras");
    case LabelPanel::Kind::PriceBarcode:
        break;
    }
    return QStringLiteral("Etiquetas con Precios y Códigos de Barras");
}

QString actionOf(LabelPanel::Kind kind) {
    switch (kind) {
    case LabelPanel::Kind::Barcode:
        return QStringLiteral("&Ver Reporte");
    case LabelPanel::Kind::ShelfHeader:
        return QStringLiteral("Ver Reporte");
    case LabelPanel::Kind::PriceBarcode:
        break;
    }
    return QStringLiteral("Imprimir Etiquetas");
}

}  // namespace

// contador is held by reference, so it must outlive the panel, and its value is changed for the
// caller as well.
LabelPanel::LabelPanel(core::AppContext& ctx, Kind kind, int& contador, QWidget* parent)
    : QGroupBox(parent), ctx_(ctx), kind_(kind), contador_(contador) {
    setupUi(this);
    setTitle(titleOf(kind));
    BtnAccion->setText(actionOf(kind));
    // The sheet size is shown but read by nothing.
    Rb30->setVisible(kind == Kind::Barcode);
    Rb80->setVisible(kind == Kind::Barcode);
    LblTotal->setVisible(counted());
    core::acceptOnlyDigits(EdtCantidad);

    Grid->setColumnCount(4);
    Grid->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Cantidad")});
    Grid->verticalHeader()->hide();
    const int widths[] = {10, 40, 130, 50};
    for (int column = 0; column < 4; ++column) Grid->setColumnWidth(column, widths[column]);
    Grid->horizontalHeader()->setStretchLastSection(true);
    auto* borrar = new QAction(QStringLiteral("Borrar Linea"), Grid);
    borrar->setObjectName(QStringLiteral("BorrarLinea"));
    Grid->addAction(borrar);
    // Agregar() writes to the last row, so the grid must start with one blank row.
    Grid->setRowCount(1);

    EdtCodigo->installEventFilter(this);
    EdtCantidad->installEventFilter(this);
    Grid->installEventFilter(this);
    // A product found for another code is never added by mistake.
    connect(EdtCodigo, &QLineEdit::textEdited, this, [this] { found_.reset(); });
    connect(EdtCodigo, &QLineEdit::returnPressed, this, &LabelPanel::lookUp);
    connect(BtnBuscar, &QPushButton::clicked, this, &LabelPanel::searchWanted);
    connect(BtnAgregar, &QPushButton::clicked, this, &LabelPanel::Agregar);
    connect(BtnLimpiar, &QPushButton::clicked, this, &LabelPanel::Limpiar);
    connect(BtnAccion, &QPushButton::clicked, this, &LabelPanel::actionWanted);
    connect(borrar, &QAction::triggered, this, &LabelPanel::borrarLinea);
}

bool LabelPanel::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the code box with Tab or the mouse looks the code up as Enter does. After a
    // successful lookup found_ is already set when focus moves on, so the search does not run
    // twice.
    if (event->type() == QEvent::FocusOut && watched == EdtCodigo && !EdtCodigo->text().trimmed().isEmpty() && !found_)
        lookUp();
    if (event->type() != QEvent::KeyPress) return QGroupBox::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == EdtCodigo && key == Qt::Key_Down) {
        Grid->setCurrentCell(0, kCodigo);
        Grid->setFocus();
        return true;
    }
    if (watched == EdtCantidad && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Enter on an empty quantity does nothing in the barcode panel; in the others Agregar()
        // answers with its message. The key is consumed either way.
        if (kind_ != Kind::Barcode || !EdtCantidad->text().isEmpty()) Agregar();
        return true;
    }
    // The delete keys work in the barcode panel alone; the other kinds have the "Borrar Linea"
    // action.
    if (watched == Grid && kind_ == Kind::Barcode && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        borrarLinea();
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

void LabelPanel::lookUp() {
    if (EdtCodigo->text().trimmed().isEmpty()) {
        emit searchWanted();
        return;
    }
    // A failed search also empties found_, so an earlier product cannot be added under the new
    // code.
    found_ = findLabelProduct(ctx_.cnn(), EdtCodigo->text(), kind_ == Kind::PriceBarcode);
    if (!found_) {
        ctx_.messages().show(kNoExisteProducto, core::MessageKind::Information);
        EdtCodigo->setFocus();
        EdtCodigo->selectAll();
        return;
    }
    LblProducto->setText(found_->nombre);
    EdtCantidad->setFocus();
}

void LabelPanel::takeCode(const QString& code) {
    EdtCodigo->setText(code);
    // setText() does not emit textEdited, so the connection that resets found_ does not fire and
    // it has to be done here.
    found_.reset();
    EdtCodigo->setFocus();
}

void LabelPanel::Agregar() {
    const int cantidad = EdtCantidad->text().toInt();
    // A quantity of "0" passes this test and adds a line that prints no labels; just an empty box
    // is refused.
    if (!found_ || EdtCantidad->text().isEmpty()) {
        ctx_.messages().show(kSinProductoEtiqueta, core::MessageKind::Information);
        return;
    }
    // Fills the blank last row, then appends a new blank one below it and moves the selection
    // there.
    const int row = Grid->rowCount() - 1;
    Grid->setItem(row, kCodigo, new QTableWidgetItem(QString::number(found_->id)));
    Grid->setItem(row, kNombre, new QTableWidgetItem(found_->nombre));
    Grid->setItem(row, kCantidad, new QTableWidgetItem(QString::number(cantidad)));
    Grid->insertRow(row + 1);
    Grid->setCurrentCell(row + 1, kCodigo);
    EdtCodigo->clear();
    EdtCantidad->clear();
    LblProducto->clear();
    // Clearing the box from code emits no textEdited either. Without this reset, a second click
    // could add the same product again with no code shown.
    found_.reset();
    if (counted()) {
        contador_ += cantidad;
        LblTotal->setText(kind_ == Kind::Barcode ? QStringLiteral("Total: %1").arg(contador_)
                                                 : totalPaginas(contador_));
    }
    EdtCodigo->setFocus();
}

void LabelPanel::borrarLinea() {
    const int row = Grid->currentRow();
    const QTableWidgetItem* codigo = Grid->item(row, kCodigo);
    // The blank last row has no code item, so it cannot be deleted. With no current row the index
    // is -1 and item() returns null, which ends here too.
    if (row < 0 || !codigo || codigo->text().isEmpty()) return;
    if (counted()) {
        // The quantity must be read before removeRow() destroys its item.
        contador_ -= Grid->item(row, kCantidad)->text().toInt();
        LblTotal->setText(totalPaginas(contador_));
    }
    Grid->removeRow(row);
}

void LabelPanel::Limpiar() {
    if (counted()) {
        // Just the counting kinds ask first; the others clear at once. Refusing leaves both grid
        // and total unchanged.
        if (!ctx_.messages().confirm(kBorrarEtiquetas)) return;
        LblTotal->setText(QStringLiteral("Total: 0"));
        contador_ = 0;
    }
    // Going through 0 drops all the items; setting 1 directly would keep the first line instead of
    // leaving a blank row.
    Grid->setRowCount(0);
    Grid->setRowCount(1);
}

QList<LabelLine> LabelPanel::lines() const {
    QList<LabelLine> lines;
    for (int row = 0; row < Grid->rowCount(); ++row) {
        const QTableWidgetItem* codigo = Grid->item(row, kCodigo);
        // Skips the blank entry row, so an empty grid gives an empty list. Repeated products stay
        // separate lines, in grid order.
        if (!codigo || codigo->text().isEmpty()) continue;
        lines.append({codigo->text().toLongLong(), Grid->item(row, kNombre)->text(),
                      Grid->item(row, kCantidad)->text().toInt()});
    }
    return lines;
}

}  // namespace morva::reports
