/*
 * Gathers a list of products in a grid and turns it, with two dates and a kind of report, into a
 * request. A code reaches the text box by typing or from the product search, which answers through
 * takePick(). Enter and leaving the box both go through lookUp(), which calls Agregar() for a
 * product it finds; the button calls Agregar() directly. The grid itself stores the chosen Ids,
 * and its last line stays blank for the next product. request() reads them back through
 * listedProducts().
 */
#include "pos/reports/RepVentasXProducto.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTableWidget>

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/SearchCallers.h"
#include "pos/reports/ProductMovesReport.h"
#include "schema/Clock.h"

namespace morva::reports {

namespace {

const QString kNoExisteProducto = QStringLiteral("No existe el producto");
constexpr int kOpcionCodigo = 4;  // the pick is for the code box

QDateEdit* datePicker(const QString& name, const QDate& day, QWidget* parent) {
    auto* picker = new QDateEdit(day, parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}

}  // namespace

TFrmRepVentasXProducto::TFrmRepVentasXProducto(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepVentasXProducto"), QStringLiteral("Movimientos Por Producto")) {
    Edit7 = new QLineEdit(this);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    LblNombre = new QLabel(this);
    BtnBuscar = new QPushButton(QStringLiteral("Buscar (F4)"), this);
    BtnAgregar = new QPushButton(QStringLiteral("Agregar"), this);
    BtnLimpiar = new QPushButton(QStringLiteral("Limpiar"), this);
    auto* code = new QHBoxLayout;
    code->addWidget(new QLabel(QStringLiteral("Código:"), this));
    code->addWidget(Edit7);
    code->addWidget(BtnBuscar);
    code->addWidget(LblNombre, 1);
    code->addWidget(BtnAgregar);
    code->addWidget(BtnLimpiar);
    options()->addLayout(code);

    StringGrid1 = new QTableWidget(0, 3, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QString(), QStringLiteral("Codigo"), QStringLiteral("Nombre")});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setColumnWidth(0, 10);
    StringGrid1->setColumnWidth(1, 40);
    StringGrid1->setColumnWidth(2, 180);
    options()->addWidget(StringGrid1);
    // Needs the grid to exist already, and gives it the blank line that Agregar() fills first.
    Limpiar();

    const QDate today = ctx.clock().now().date();
    DateTimePicker1 = datePicker(QStringLiteral("DateTimePicker1"), today, this);
    DateTimePicker2 = datePicker(QStringLiteral("DateTimePicker2"), today, this);
    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("Del:"), DateTimePicker1);
    dates->addRow(QStringLiteral("Al:"), DateTimePicker2);
    options()->addLayout(dates);
    ChkTodos = addCheck(nullptr, QStringLiteral("ChkTodos"), QStringLiteral("Mostrar todos los productos en la base"));
    QGroupBox* choice = addGroup(QString());
    RbTodos = addRadio(choice, QStringLiteral("RbTodos"), QStringLiteral("Todos los Movimientos"));
    RbVentas = addRadio(choice, QStringLiteral("RbVentas"), QStringLiteral("Sólo Ventas"), true);
    RbVendedor = addRadio(choice, QStringLiteral("RbVendedor"), QStringLiteral("Ventas por Vendedor"));
    RbCambios = addRadio(choice, QStringLiteral("RbCambios"), QStringLiteral("Cambios de Precio y Costo"));

    // Lets eventFilter() see the box's focus and key events before the box handles them.
    Edit7->installEventFilter(this);
    connect(Edit7, &QLineEdit::returnPressed, this, &TFrmRepVentasXProducto::codeEntered);
    connect(BtnBuscar, &QPushButton::clicked, this, &TFrmRepVentasXProducto::openSearch);
    connect(BtnAgregar, &QPushButton::clicked, this, &TFrmRepVentasXProducto::Agregar);
    connect(BtnLimpiar, &QPushButton::clicked, this, &TFrmRepVentasXProducto::Limpiar);
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    // F4 works only while the focus is in this screen or one of its children, so other open
    // windows can use the same key.
    f4->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f4, &QShortcut::activated, this, &TFrmRepVentasXProducto::openSearch);
}

bool TFrmRepVentasXProducto::eventFilter(QObject* watched, QEvent* event) {
    // The lookup is queued rather than called here, and `this` as its context drops it if the
    // screen is destroyed first.
    if (watched == Edit7 && event->type() == QEvent::FocusOut) {
        // A popup or a message box (the lookup's own among them) has the focus only for a while.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Once the focus has moved, so that the lookup may put it back on the box.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The text is tested when the queued call runs, not when the focus left. A box
                    // emptied in between, or left blank, brings up no message.
                    if (!Edit7->text().trimmed().isEmpty()) lookUp();
                },
                Qt::QueuedConnection);
    } else if (watched == Edit7 && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        // Row 0 exists even in an empty list, because Limpiar() leaves one line.
        StringGrid1->setCurrentCell(0, 1);
        StringGrid1->setFocus();
        return true;
    }
    return ReportScreen::eventFilter(watched, event);
}

void TFrmRepVentasXProducto::codeEntered() {
    if (Edit7->text().trimmed().isEmpty()) {
        openSearch();
        return;
    }
    lookUp();
}

void TFrmRepVentasXProducto::lookUp() {
    // Showing the "not found" message can let further events run, and a second lookup of the same
    // text would then open another message. The rollback below clears the flag on both ways out.
    if (lookingUp_) return;
    const QScopedValueRollback<bool> lookingUp(lookingUp_, true);
    const auto product = findProduct(ctx_.cnn(), Edit7->text());
    if (!product) return notFound();
    LblNombre->setText(product->second);
    Agregar();
}

void TFrmRepVentasXProducto::Agregar() {
    // Leaving the box for this button has just added its product.
    if (Edit7->text().trimmed().isEmpty()) return;
    // Searches again even after lookUp() has found the product, since the button arrives here
    // without a lookup.
    const auto product = findProduct(ctx_.cnn(), Edit7->text());
    if (!product) return notFound();
    // The blank line is the last one. With two products listed, rowCount() is 3, so row is 2; that
    // line is filled and a new blank one goes in at 3. A product added twice takes two lines.
    const int row = StringGrid1->rowCount() - 1;
    // This text is the only record of the choice: listedProducts() turns it back into a number, so
    // the column must hold the Id and not the code as typed.
    StringGrid1->setItem(row, 1, new QTableWidgetItem(QString::number(product->first)));
    StringGrid1->setItem(row, 2, new QTableWidgetItem(product->second));
    StringGrid1->insertRow(row + 1);
    StringGrid1->setCurrentCell(row + 1, 1);
    Edit7->clear();
    LblNombre->clear();
    Edit7->setFocus();
}

void TFrmRepVentasXProducto::notFound() {
    ctx_.messages().show(kNoExisteProducto);
    Edit7->setFocus();
    // Selects the unknown code so that the next key typed replaces it.
    Edit7->selectAll();
}

void TFrmRepVentasXProducto::Limpiar() {
    // Going down to zero first discards the cells of the first line as well; setting one row at
    // once would keep its product.
    StringGrid1->setRowCount(0);
    StringGrid1->setRowCount(1);
}

void TFrmRepVentasXProducto::openSearch() {
    // Without a main window there is nowhere to open the search, and the call does nothing. The
    // request carries this screen as the one to receive the pick.
    if (ctx_.mainWindow())
        ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaProductos"), QStringLiteral("Búsqueda de Productos"),
                                    core::PickRequest(this, kOpcionCodigo, core::search_caller::kReports));
}

void TFrmRepVentasXProducto::takePick(const core::Pick& pick) {
    // Picks of another kind and empty picks leave the box as it was. Of several Ids only the first
    // is used, and it is not in the grid until Enter, the button or leaving the box adds it.
    if (pick.kind != core::Pick::Kind::Product || pick.ids.isEmpty()) return;
    Edit7->setText(pick.ids.first());
    Edit7->setFocus();
}

QList<int> TFrmRepVentasXProducto::listedProducts() const {
    QList<int> ids;
    // The blank last line has no item in column 1, so it is skipped and a cleared grid gives an
    // empty list.
    for (int row = 0; row < StringGrid1->rowCount(); ++row)
        if (const QTableWidgetItem* item = StringGrid1->item(row, 1)) ids << item->text().toInt();
    return ids;
}

std::optional<ReportRequest> TFrmRepVentasXProducto::request() {
    using Choice = VentasXProductoOptions::Choice;
    // RbVentas is not tested: Ventas is what remains when none of the other three buttons is
    // ticked.
    VentasXProductoOptions options{{DateTimePicker1->date(), DateTimePicker2->date()},
                                   listedProducts(),
                                   ChkTodos->isChecked(),
                                   RbTodos->isChecked()      ? Choice::Movimientos
                                   : RbVendedor->isChecked() ? Choice::Vendedor
                                   : RbCambios->isChecked()  ? Choice::Cambios
                                                             : Choice::Ventas};
    if (options.productos.isEmpty())
        return refuse(QStringLiteral("Por favor selecciona los productos que deseas, gracias!"));
    return options.request();
}

}  // namespace morva::reports
