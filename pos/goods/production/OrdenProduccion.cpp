/*
 * Drives the capture of a production order from number to stock. A new order takes its number
 * first, so lines can be stored under it while its header exists only on the screen; saving then
 * writes the header, and cancelling or closing before that deletes the lines. Nuevo tells those
 * two states apart, order_ holds the number shown and liberado_ blocks a second release. The grid
 * reads and edits the stored lines directly, so it is pointed at the order again whenever order_
 * changes.
 */
#include "pos/goods/production/OrdenProduccion.h"

#include <QCloseEvent>

#include "pos/core/AppContext.h"
#include "pos/core/CatalogueGrid.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/SearchCallers.h"
#include "pos/goods/production/BuscaOrdenesProd.h"
#include "reporting/Layout.h"
#include "reporting/PreviewWindow.h"
#include "reporting/ReportError.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateLocator.h"
#include "schema/Clock.h"
#include "schema/DbError.h"

namespace morva::goods {
namespace {

const QString kRemover = QStringLiteral(
    "Estas seguro de querer remover el producto seleccionado de la orden de producción?");
const QString kGuardaPrimero = QStringLiteral("Por favor primero guarda la orden, gracias!");
const QString kSinOrden = QStringLiteral("Por favor selecciona una orden de producción!, Gracias.");
const QString kCeroEntregados = QStringLiteral("El producto: %1 cuenta con 0 productos entregados, deseas continuar?");
const QString kLiberar = QStringLiteral("Estas seguro de querer liberar los productos fabricados?");
const QString kLiberada = QStringLiteral(
    "La orden de producción ha sido liberada, y los productos se encuentran ya en existencia!");

// Builds the grid's source for one order's lines. Saldo holds the order number in the lines table;
// the callers pass 0 when no order is shown.
core::GridSource linesOf(qint64 order) {
    using core::FieldKind;
    using core::GridColumn;
    core::GridSource source(
        QStringLiteral("tbl_app_kardexordenesdeproduccion"),
        {GridColumn::shown(QStringLiteral("Producto"), QStringLiteral("Producto"), FieldKind::Integer),
         GridColumn::shown(QStringLiteral("Nombre"), QStringLiteral("NomProducto")),
         GridColumn(QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), FieldKind::Number),
         GridColumn(QStringLiteral("Conforme"), QStringLiteral("Conforme"), FieldKind::Number),
         GridColumn(QStringLiteral("Inconforme"), QStringLiteral("Inconforme"), FieldKind::Number),
         GridColumn(QStringLiteral("Entregados"), QStringLiteral("Entregados"), FieldKind::Number)});
    source.where = QStringLiteral("Saldo = :saldo");
    source.params = {{QStringLiteral("saldo"), order}};
    // The same number that filters the rows is also given as their fixed Saldo, so the two must
    // stay equal or a row would fall outside its own grid.
    source.fixed = {{QStringLiteral("Saldo"), order}};
    return source;
}

}  // namespace

TFrmOrdenProduccion::TFrmOrdenProduccion(core::AppContext& ctx) : ctx_(ctx), orders_(ctx.cnn()) {
    setupUi(this);
    // The grid starts on order 0 because no order is chosen yet; showLines later swaps the source.
    grid = new core::CatalogueGrid(ctx, linesOf(0), this);
    grid->setObjectName(QStringLiteral("grid"));
    // Lines come from the product search through takePick, which stores the product's id and name
    // together, so typing a new row into the grid is turned off.
    grid->allowNewRows = false;
    gridPlace->addWidget(grid);
    const QDateTime opened = ctx_.clock().now();
    for (QDateTimeEdit* picker : {DtpInicio, DtpFinal, DtpRecibido}) picker->setDateTime(opened);
    connect(BtnNueva, &QPushButton::clicked, this, &TFrmOrdenProduccion::nueva);
    connect(BtnBuscar, &QPushButton::clicked, this, &TFrmOrdenProduccion::buscar);
    connect(BtnGuardar, &QPushButton::clicked, this, &TFrmOrdenProduccion::guardar);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmOrdenProduccion::cancelarEdicion);
    connect(BtnAgregar, &QPushButton::clicked, this, &TFrmOrdenProduccion::agregar);
    connect(BtnRemover, &QPushButton::clicked, this, &TFrmOrdenProduccion::remover);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmOrdenProduccion::imprimir);
    connect(BtnLiberar, &QPushButton::clicked, this, &TFrmOrdenProduccion::liberar);
    setEditing(false);
    // setEditing leaves this button alone, because releasing depends on the order's state and not
    // only on the edit mode. Each caller sets it separately.
    BtnLiberar->setEnabled(false);
}

void TFrmOrdenProduccion::closeEvent(QCloseEvent* event) {
    // Nuevo is still true only if the order was never saved, so closing a stored order keeps its
    // lines. A database error is shown, but the window closes all the same.
    if (Nuevo && order_) {
        try {
            orders_.abandon(*order_);
        } catch (const db::DbError& error) {
            ctx_.messages().show(error.message(), core::MessageKind::Error);
        }
    }
    QWidget::closeEvent(event);
}

// Switches the capture fields and the new and search buttons in opposite directions, so another
// order can't be started or opened while one is in edit. imprimir reads this state back from
// TxtLote.
void TFrmOrdenProduccion::setEditing(bool editing) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{TxtLote, TxtQuienFabrico, TxtNoCajaFabrico, TxtQuienLibero, TxtNoCajaLibero,
                                         TxtQuienRecibio, TxtEspecificaciones, MemoDatosExtras, DtpInicio, DtpFinal,
                                         DtpRecibido, BtnGuardar, BtnCancelar, BtnAgregar, BtnRemover, grid})
        w->setEnabled(editing);
    BtnNueva->setEnabled(!editing);
    BtnBuscar->setEnabled(!editing);
}

void TFrmOrdenProduccion::showHeader(const ProductionOrder& order) {
    TxtId->setText(QString::number(order.id));
    TxtLote->setText(order.lote);
    TxtQuienFabrico->setText(order.quienFabrico);
    TxtNoCajaFabrico->setText(order.noCajaFabrico);
    TxtQuienLibero->setText(order.quienLibero);
    TxtNoCajaLibero->setText(order.noCajaLibero);
    TxtQuienRecibio->setText(order.quienRecibio);
    TxtEspecificaciones->setText(order.especificacionesResguardo);
    MemoDatosExtras->setPlainText(order.datosExtras);
}

// Collects the header only; lines are stored separately. liberado is not filled in, and save
// doesn't take it from here.
ProductionOrder TFrmOrdenProduccion::fromScreen() const {
    ProductionOrder o;
    o.id = order_.value_or(0);
    o.fechaInicio = DtpInicio->dateTime();
    o.fechaFinal = DtpFinal->dateTime();
    o.fechaRecibido = DtpRecibido->dateTime();
    o.lote = TxtLote->text();
    o.quienFabrico = TxtQuienFabrico->text();
    o.noCajaFabrico = TxtNoCajaFabrico->text();
    o.quienLibero = TxtQuienLibero->text();
    o.noCajaLibero = TxtNoCajaLibero->text();
    o.quienRecibio = TxtQuienRecibio->text();
    o.especificacionesResguardo = TxtEspecificaciones->text();
    o.datosExtras = MemoDatosExtras->toPlainText();
    return o;
}

void TFrmOrdenProduccion::showLines() { grid->setSource(linesOf(order_.value_or(0))); }

void TFrmOrdenProduccion::nueva() {
    qint64 number = 0;
    try {
        // The number is taken before anything on the screen changes, so a failure leaves the
        // previous order and its state as they were.
        number = orders_.takeNumber();
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
        return;
    }
    Nuevo = true;
    order_ = number;
    liberado_ = false;
    ProductionOrder empty;
    empty.id = number;
    showHeader(empty);
    // Has to follow the assignment of order_, since showLines reads the number from there.
    showLines();
    setEditing(true);
    // Releasing updates the header row, which a new order doesn't have until guardar writes it.
    BtnLiberar->setEnabled(false);
    TxtLote->setFocus();
}

void TFrmOrdenProduccion::buscar() {
    Nuevo = false;
    TFrmBuscaOrdenesProd dialog(ctx_, *this);
    dialog.exec();
}

void TFrmOrdenProduccion::abrir(qint64 id) {
    const std::optional<ProductionOrder> order = orders_.load(id);
    // An order deleted since the search listed it leaves the screen untouched.
    if (!order) return;
    Nuevo = false;
    order_ = id;
    liberado_ = order->liberado;
    showHeader(*order);
    // showHeader fills only the text boxes, so the dates are set here. A date that is missing in
    // the row leaves its picker at the value it already showed.
    for (auto [picker, value] : {std::pair{DtpInicio, order->fechaInicio}, std::pair{DtpFinal, order->fechaFinal},
                                 std::pair{DtpRecibido, order->fechaRecibido}})
        if (value.isValid()) picker->setDateTime(value);
    showLines();
    setEditing(true);
    BtnLiberar->setEnabled(!liberado_);
}

void TFrmOrdenProduccion::guardar() {
    try {
        // Nuevo selects insert or update, so it may be cleared only after the save succeeds; a
        // retry after an error must still insert.
        orders_.save(fromScreen(), Nuevo);
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
        return;  // the order stays in edit with what was typed
    }
    Nuevo = false;
    setEditing(false);
    BtnLiberar->setEnabled(!liberado_);
}

void TFrmOrdenProduccion::cancelarEdicion() {
    if (Nuevo && order_) {
        try {
            // The lines of a new order are already in the table and have to be deleted. If that
            // fails, the screen stays in edit with Nuevo set, so cancelling can be tried again.
            orders_.abandon(*order_);
        } catch (const db::DbError& error) {
            ctx_.messages().show(error.message(), core::MessageKind::Error);
            return;
        }
        Nuevo = false;
        // Emptied before showLines, which then points the grid at order 0 and shows no lines of
        // the abandoned number.
        order_.reset();
        showHeader(ProductionOrder{});
        // showHeader writes the id as a number even when there is no order, so the box is emptied
        // afterwards.
        TxtId->clear();
        showLines();
    } else if (order_) {
        // For a stored order the header's text goes back to the saved values. Lines added or
        // removed meanwhile were written at once and stay that way.
        if (const std::optional<ProductionOrder> stored = orders_.load(*order_)) showHeader(*stored);
    }
    setEditing(false);
    BtnLiberar->setEnabled(order_ && !liberado_);
}

void TFrmOrdenProduccion::agregar() {
    if (ctx_.mainWindow() && order_)
        ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaProductos"), QStringLiteral("Buscar Productos"),
                                    core::PickRequest(this, 0, core::search_caller::kProductionOrder));
}

void TFrmOrdenProduccion::takePick(const core::Pick& pick) {
    if (!order_) return;
    // Picking the same product twice gives two lines, each starting at quantity 1. An id with no
    // product behind it adds nothing, because addLine returns false and the loop goes on.
    for (const QString& id : pick.ids) orders_.addLine(*order_, id.toLongLong());
    grid->reload();
}

void TFrmOrdenProduccion::remover() {
    const qint64 line = grid->currentId();
    // With no current line the id is 0 and the method ends before asking anything.
    if (line == 0 || !ctx_.messages().confirm(kRemover)) return;
    orders_.removeLine(line);
    grid->reload();
}

void TFrmOrdenProduccion::imprimir() {
    // TxtLote is enabled exactly while the order is in edit. The report reads the tables, so
    // printing then would miss header changes not saved yet.
    if (TxtLote->isEnabled()) {
        ctx_.messages().show(kGuardaPrimero);
        return;
    }
    // Having a number isn't enough: the row is looked up again, since the order may have been
    // deleted after it was shown.
    if (!order_ || !orders_.load(*order_)) {
        ctx_.messages().show(kSinOrden);
        return;
    }
    try {
        // The order's template lives in the program folder, whatever the company.
        const report::TemplateLocator locator(ctx_.folder().path(), report::shippedTemplatesFolder());
        auto* preview = new report::PreviewWindow;
        preview->setWindowTitle(windowTitle());
        preview->setDocument(
            report::layoutReport(locator.load(kTemplate), orders_.printData(*order_), locator.companyFolder()));
        if (ctx_.mainWindow()) ctx_.mainWindow()->openWidget(preview);
        else {
            // Without a main window to host it, the preview is a window of its own without an
            // owner, so it has to delete itself on closing.
            preview->setAttribute(Qt::WA_DeleteOnClose);
            preview->show();
        }
    } catch (const report::ReportError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

void TFrmOrdenProduccion::liberar() {
    if (!order_ || liberado_) {
        BtnLiberar->setEnabled(false);
        return;
    }
    // Each line with nothing delivered asks its own question, and the first refusal ends the
    // method before anything is written. With deliveries of 5, 0 and 0 the user answers twice
    // here, then once more for the release itself.
    for (const ProductionLine& line : orders_.lines(*order_))
        if (line.entregados == 0 && !ctx_.messages().confirm(kCeroEntregados.arg(line.nomProducto))) return;
    if (!ctx_.messages().confirm(kLiberar)) return;
    // Disabled before the release so the button can't start another one; it comes back only if the
    // database reports an error.
    BtnLiberar->setEnabled(false);
    bool released = false;
    try {
        released = orders_.release(*order_);
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
        BtnLiberar->setEnabled(true);
        return;
    }
    liberado_ = true;  // released now, or by another station before
    // A false result means the release found no unreleased order to mark, so the message that the
    // goods are now in stock is left out.
    if (released) ctx_.messages().show(kLiberada);
}

}  // namespace morva::goods
