/*
 * Captures a purchase order and stores it. A product found by code or by search waits in found_
 * until agregar turns it, with quantity and cost, into a line of capture_; an import or a stored
 * order adds lines there directly. Changes to capture_ are followed by refresh, which reads the
 * lines back into lines_ and rebuilds the grid and totals, so a grid row is always an index into
 * lines_. Accepting passes the header boxes and the captured lines to orders_, then clears the
 * capture and previews the stored order.
 */
#include "pos/goods/purchases/orders/OrdenDeCompra.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include "common/Decimal.h"
#include "common/MexicanFormat.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/domain/ProductKinds.h"
#include "pos/domain/ProductRows.h"
#include "pos/goods/purchases/PurchaseReports.h"
#include "pos/goods/purchases/orders/HistorialOrdenesCompra.h"
#include "pos/goods/purchases/orders/OrderTexts.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"

namespace morva::goods {

namespace texts = order_texts;

namespace {

// The order must match the header labels in the constructor and the cells built in refresh. kCount
// comes last so that it equals the number of columns, 10.
enum Column {
    kCantidad,
    kCodigo,
    kBarras,
    kProveedor,
    kNombre,
    kCosto,
    kImporte,
    kExistencia,
    kMaximo,
    kFamilia,
    kCount
};

bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QString plain(double value) { return QString::fromStdString(plainText(value)); }

// A number a column holds; nullopt for anything else.
std::optional<double> numberIn(const QString& text) {
    // Spaces around the number are ignored. The value must parse and also fit what a column can
    // store, so that a bad amount is refused here and not by the database.
    double value = 0;
    if (!parseNumber(text.trimmed().toStdString(), value) || !storable(value, Sign::Any)) return std::nullopt;
    return value;
}

}  // namespace

// The captured lines go through the second connection, cnn2, while products and suppliers are read
// through cnn.
TFrmOrdenDeCompra::TFrmOrdenDeCompra(core::AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), orders_(ctx), capture_(ctx.cnn2()) {
    setupUi(this);
    for (QLineEdit* box : {Edit6, Edit5, txtcostosextras}) core::acceptOnlyAmounts(box);
    fechapedido->setDate(ctx_.clock().now().date());
    fechaentrega->setDate(ctx_.clock().now().date());
    RbUnidades->setChecked(true);
    // Hidden until showFound meets a product that has units per package.
    RbPaquetes->setVisible(false);
    grid->setColumnCount(kCount);
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Cantidad"), QStringLiteral("Código"), QStringLiteral("Código de Barras"),
         QStringLiteral("Código Proveedor"), QStringLiteral("Nombre"), QStringLiteral("Costo"),
         QStringLiteral("Importe"), QStringLiteral("Existencia"), QStringLiteral("Máximo"), QStringLiteral("Familia")});
    grid->verticalHeader()->setVisible(false);
    loadSuppliers();
    for (QWidget* box : {static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Edit6), static_cast<QWidget*>(Edit5)})
        box->installEventFilter(this);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmOrdenDeCompra::buscar);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmOrdenDeCompra::agregar);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmOrdenDeCompra::borrarProducto);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { importar(true); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { importar(false); });
    connect(cancelar, &QPushButton::clicked, this, &TFrmOrdenDeCompra::cancelarCaptura);
    connect(Aceptar, &QPushButton::clicked, this, &TFrmOrdenDeCompra::aceptar);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmOrdenDeCompra::historial);
    connect(BitBtn6, &QPushButton::clicked, this, &TFrmOrdenDeCompra::modificarReporte);
    connect(grid, &QTableWidget::cellChanged, this, &TFrmOrdenDeCompra::cellEdited);
    // Shows the lines capture_ already holds, if there are some, and sets the totals.
    refresh();
}

// IndiceProveedores gets an id for each name, at the same position in the box. There is no entry
// for "all" here, and the box starts at -1, so a supplier has to be chosen before importing or
// accepting.
void TFrmOrdenDeCompra::loadSuppliers() {
    for (const domain::Choice& supplier : domain::ChoiceLists(ctx_.cnn()).suppliers()) {
        IndiceProveedores << supplier.id;
        CmbProveedor->addItem(supplier.name);
    }
    CmbProveedor->setCurrentIndex(-1);
}

std::optional<int> TFrmOrdenDeCompra::chosenSupplier() const {
    const int index = CmbProveedor->currentIndex();
    if (index < 0 || index >= IndiceProveedores.size()) return std::nullopt;
    return IndiceProveedores[index];
}

// The permission is checked again whenever the screen is shown or its window becomes active, so
// the template button follows a change made in the meantime.
bool TFrmOrdenDeCompra::event(QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        BitBtn6->setEnabled(core::Permissions(ctx_).Activado(core::permission::kTemplateDesign));
    return QWidget::event(event);
}

// Reached from the boxes as well, since a key a child widget does not use is passed on to its
// parent.
void TFrmOrdenDeCompra::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4) {
        buscar();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Enter moves the entry along: code, then quantity, then cost, then the add button. Those keys are
// consumed by returning true, while losing the focus is passed on, because the box has to handle
// that itself.
bool TFrmOrdenDeCompra::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit3) {
        if (isEnter(event)) {
            if (Edit3->text().trimmed().isEmpty()) buscar();
            else resolveCode();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
            grid->setFocus();
            return true;
        }
        // Leaving the box for another box looks the code up; a message box taking the focus does not.
        if (event->type() == QEvent::FocusOut && !Edit3->text().isEmpty() && !found_) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A refused code leaves found_ empty while its message is open, so without this test
            // the focus lost to the message would start the same lookup again.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) resolveCode();
        }
    } else if (watched == Edit6 && isEnter(event)) {
        Edit5->setFocus();
        return true;
    } else if (watched == Edit5 && isEnter(event)) {
        BitBtn1->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Does nothing without a main window. The chosen product comes back through takePick.
void TFrmOrdenDeCompra::buscar() {
    if (!ctx_.mainWindow()) return;
    ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaProductos"), QStringLiteral("Buscar Productos"),
                                core::PickRequest(this, 0, core::search_caller::kPurchaseOrderProducts));
}

// Takes the first id of the pick. An empty pick leaves the entry untouched, and a product that
// cannot be read leaves found_ empty, so nothing can be added by mistake.
void TFrmOrdenDeCompra::takePick(const core::Pick& pick) {
    if (pick.ids.isEmpty()) return;
    found_ = orders_.product(pick.ids.first().toLongLong());
    if (!found_) return;
    Edit3->setText(QString::number(found_->id));
    Label8->setText(found_->nombre);
    Edit5->setText(plain(found_->costo));
    Edit6->setFocus();
}

// An unknown code and a kit are both refused, each with its own text. found_ is reset before the
// message, so a refused kit cannot be added afterwards, and the code is left selected to be typed
// over.
void TFrmOrdenDeCompra::resolveCode() {
    found_ = orders_.lookup(Edit3->text());
    const QString refusal = !found_                                              ? texts::kNoExisteProducto
                            : found_->tipoProducto == domain::product_kind::kKit ? texts::kCompuesto
                                                                                 : QString();
    if (!refusal.isEmpty()) {
        found_.reset();
        ctx_.messages().show(refusal);
        Edit3->setFocus();
        Edit3->selectAll();
        return;
    }
    showFound();
}

// A product with units per package starts in packages: with 12 units the option appears and is
// checked, while with 0 it is hidden and units are checked. The proposed cost can be changed
// before adding.
void TFrmOrdenDeCompra::showFound() {
    Label8->setText(found_->nombre);
    const bool packages = found_->unidadesPaquete > 0;
    RbPaquetes->setVisible(packages);
    (packages ? RbPaquetes : RbUnidades)->setChecked(true);
    Edit5->setText(plain(found_->costo));
    Edit6->setFocus();
}

// Checks product, quantity and cost in that order and stops at the first that fails, with the
// focus on its box. The entry is cleared only after the line has been captured.
void TFrmOrdenDeCompra::agregar() {
    if (!found_) {
        ctx_.messages().show(texts::kNoExisteProducto);
        Edit3->setFocus();
        return;
    }
    const std::optional<double> cantidad = numberIn(Edit6->text());
    if (!cantidad || *cantidad <= 0) {
        ctx_.messages().show(texts::kCantidadCero);
        Edit6->setFocus();
        Edit6->selectAll();
        return;
    }
    const std::optional<double> costo = numberIn(Edit5->text());
    if (!costo) {
        ctx_.messages().show(texts::kCostoInvalido);
        Edit5->setFocus();
        Edit5->selectAll();
        return;
    }
    // Lines are kept in units: 3 packages of 12 become 36, and the cost is per unit, so at 5 the
    // amount is 180.
    const double units = RbPaquetes->isChecked() ? *cantidad * found_->unidadesPaquete : *cantidad;
    // Two numbers that each fit can still give a product that does not, so the units and the
    // amount are tested again after multiplying.
    if (!allStorable({units, units * *costo})) {  // the line's amount as a quantity with too many digits
        ctx_.messages().show(texts::kCantidadCero);
        Edit6->setFocus();
        Edit6->selectAll();
        return;
    }
    capture_.append(PurchaseOrders::lineOf(*found_, units, *costo));
    refresh();
    clearEntry();
    grid->scrollToBottom();
}

// Clearing found_ matters as much as clearing the boxes: a second press of the add button then
// finds no product and does not repeat the line.
void TFrmOrdenDeCompra::clearEntry() {
    found_.reset();
    for (QLineEdit* box : {Edit3, Edit6, Edit5}) box->clear();
    Label8->clear();
    RbPaquetes->setVisible(false);
    RbUnidades->setChecked(true);
    Edit3->setFocus();
}

// The lines are added to what is already captured, without clearing it first. The flag chooses
// between the supplier's suggested products and the whole list.
void TFrmOrdenDeCompra::importar(bool onlySuggested) {
    const std::optional<int> proveedor = chosenSupplier();
    if (!proveedor) {
        ctx_.messages().show(texts::kSeleccionaProveedorImportar);
        return;
    }
    const QList<OrderLine> lines = onlySuggested ? orders_.suggested(*proveedor) : orders_.all(*proveedor);
    PB1->setMaximum(int(lines.size()));
    PB1->setValue(0);
    capture_.append(lines);
    PB1->setValue(int(lines.size()));
    refresh();
    clearEntry();
    grid->scrollToTop();
}

void TFrmOrdenDeCompra::borrarProducto() {
    const int row = grid->currentRow();
    if (row < 0 || row >= lines_.size()) return;
    if (!ctx_.messages().confirm(texts::kEliminarProducto.arg(lines_[row].nombre))) return;
    // Removed by the line's id and not by its row, which is just a position in the last list read.
    capture_.remove(lines_[row].id);
    refresh();
}

void TFrmOrdenDeCompra::cancelarCaptura() {
    if (!ctx_.messages().confirm(texts::kCancelarCaptura)) return;
    capture_.clear();
    refresh();
}

// Nothing is stored until supplier, confirmation and extra costs have passed. When storing fails,
// the method returns before the clear, so the captured lines remain for another try.
void TFrmOrdenDeCompra::aceptar() {
    const std::optional<int> proveedor = chosenSupplier();
    if (!proveedor) {
        ctx_.messages().show(texts::kSeleccionaProveedor);
        return;
    }
    if (!ctx_.messages().confirm(texts::kProcesarOrden)) return;
    // An empty box counts as no extra costs; without this, numberIn would refuse it as an invalid
    // amount.
    if (txtcostosextras->text().trimmed().isEmpty()) txtcostosextras->setText(QStringLiteral("0"));
    const std::optional<double> extras = numberIn(txtcostosextras->text());
    if (!extras) {
        ctx_.messages().show(texts::kCostoInvalido);
        txtcostosextras->setFocus();
        return;
    }
    const OrderHeader order{*proveedor,
                            CmbProveedor->currentText(),
                            fechapedido->date().startOfDay(),
                            fechaentrega->date().startOfDay(),
                            txtterminosentrega->text(),
                            txtterminospago->text(),
                            txtlugardeentrega->text(),
                            *extras};
    qint64 orden = 0;
    try {
        orden = orders_.store(order, capture_.lines());
    } catch (const db::OutOfRange& refused) {
        ctx_.messages().show(refused.message(), core::MessageKind::Warning);
        return;
    } catch (const db::DbError& error) {
        ctx_.messages().show(texts::kErrorOrden.arg(error.message()), core::MessageKind::Error);
        return;
    }
    // Empties just the lines: the supplier, dates and terms stay in their boxes for the next
    // order.
    capture_.clear();
    refresh();
    showPreview(ctx_, QStringLiteral("Orden de Compra"), [&] { return orders_.document(orden); });
}

// Opens as caller 1 and passes this screen, which lets the dialog give an order back through
// loadOrder.
void TFrmOrdenDeCompra::historial() { ctx_.dialogs().get<TFrmHistorialOrdenesCompra>().showFor(1, this, nullptr); }

// The template is edited with the data of latestReportData, not with the order being captured.
void TFrmOrdenDeCompra::modificarReporte() {
    editTemplate(ctx_, companyTemplates(ctx_), PurchaseOrders::kTemplate, orders_.latestReportData(), this);
}

// Replaces the whole capture, so the caller asks the user beforehand.
void TFrmOrdenDeCompra::loadOrder(const OrderHeader& order, const QList<OrderLine>& lines) {
    capture_.clear();
    capture_.append(lines);
    // A supplier no longer in the list gives -1, which leaves the box without a choice, and
    // accepting then asks for one.
    CmbProveedor->setCurrentIndex(int(IndiceProveedores.indexOf(order.proveedor)));
    fechapedido->setDate(order.fechaPedido.date());
    fechaentrega->setDate(order.fechaEntrega.date());
    txtterminosentrega->setText(order.terminosEntrega);
    txtterminospago->setText(order.terminosPago);
    txtcostosextras->setText(plain(order.costosExtras));
    txtlugardeentrega->setText(order.lugarEntrega);
    refresh();
}

// Writes the edited cell into a copy of the line, saves it and rebuilds the grid. Changes that
// refresh itself makes are ignored through filling_.
void TFrmOrdenDeCompra::cellEdited(int row, int column) {
    if (filling_ || row < 0 || row >= lines_.size()) return;
    OrderLine line = lines_[row];
    const QString text = grid->item(row, column)->text();
    if (column == kCantidad || column == kCosto) {
        const std::optional<double> value = numberIn(text);
        // Text that is not a usable number leaves the old value: typing "abc" over a quantity of 5
        // keeps 5, and the refresh below puts it back in the cell.
        if (value) (column == kCantidad ? line.cantidad : line.costo) = *value;
    } else if (column == kProveedor) {
        line.codigoDeProveedor = text;
    } else if (column == kNombre) {
        line.nombre = text;
    }
    capture_.update(line);
    refresh();
    Edit3->setFocus();
}

// Setting an item raises cellChanged, which is connected to cellEdited. Without filling_, filling
// the grid would save lines and start another refresh from inside this one.
void TFrmOrdenDeCompra::refresh() {
    // Cleared however the refresh ends, so that the grid takes edits again.
    const QScopedValueRollback<bool> filling(filling_, true);
    lines_ = capture_.lines();
    grid->clearContents();
    grid->setRowCount(int(lines_.size()));
    double cantidad = 0, importe = 0;
    for (int r = 0; r < lines_.size(); ++r) {
        // Taken by reference so that the family name is also kept in lines_, not just shown.
        OrderLine& line = lines_[r];
        line.familiaNom = domain::ProductRows(ctx_.cnn()).familyName(line.codigoInterno);
        cantidad += line.cantidad;
        importe += line.importe();
        const QStringList cells{plain(line.cantidad),
                                QString::number(line.codigoInterno),
                                line.codigoDeBarras,
                                line.codigoDeProveedor,
                                line.nombre,
                                plain(line.costo),
                                QString::fromStdString(mx::money(line.importe())),
                                line.existencia.isNull() ? QString() : plain(line.existencia.toDouble()),
                                line.maximo.isNull() ? QString() : plain(line.maximo.toDouble()),
                                line.familiaNom};
        for (int c = 0; c < kCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            const bool editable = c == kCantidad || c == kCosto || c == kProveedor || c == kNombre;
            // The editable columns are the four that cellEdited knows how to save; a column opened
            // here needs a branch there as well.
            item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
            grid->setItem(r, c, item);
        }
    }
    // Both totals are summed anew from the lines just read, so they need no separate upkeep when a
    // line changes, and an empty capture shows zero.
    Label12->setText(plain(cantidad));
    Label14->setText(QString::fromStdString(mx::money(importe)));
}

}  // namespace morva::goods
