/*
 * Runs the offers screen: a list of current offers, the products of the selected one, and a panel
 * for writing a new one. The lists are read through OfferStore, while the offer being written
 * lives in draft_ until it is saved. After a change the grids are rebuilt from their source
 * instead of being patched, so the draft must be altered before showDraft is called. Codes arrive
 * by typing or from the product search, whose choice comes back through takePick.
 */
#include "pos/sales/offers/Ofertas.h"

#include <QKeyEvent>
#include <QSqlQuery>

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/SearchCallers.h"
#include "pos/sales/cart/OfferStore.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::sales {
namespace {

const QString kConfirmaBorrar = QStringLiteral("Estas seguro de querer borrar la oferta?");

// The row must already exist. The grid owns the new items and deletes those they replace.
void setRow(QTableWidget* grid, int row, const QStringList& cells) {
    for (int col = 0; col < cells.size(); ++col) grid->setItem(row, col, new QTableWidgetItem(cells[col]));
}

}  // namespace

TFrmOfertas::TFrmOfertas(core::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), draft_(ctx.cnn()) {
    setupUi(this);
    // Closing deletes the widget, and an unsaved draft goes with it.
    setAttribute(Qt::WA_DeleteOnClose);
    DBGrid1->setColumnCount(6);
    DBGrid1->setHorizontalHeaderLabels({"Id", "FechaInicio", "FechaFinal", "Descuento", "Cantidad", "Prioridad"});
    // Hidden but still needed: showDetails and borrar read the offer's id from this column.
    DBGrid1->setColumnHidden(0, true);
    DBGrid2->setColumnCount(3);
    DBGrid2->setHorizontalHeaderLabels({"Producto", "Nombre", "Cantidad"});
    GridProductos->setColumnCount(3);
    GridProductos->setHorizontalHeaderLabels({"Codigo", "Nombre", "Cantidad"});
    // Lets eventFilter handle Enter in the code and quantity boxes, and F4 in the code box.
    for (QLineEdit* box : {Edit7, Edit1}) box->installEventFilter(this);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TFrmOfertas::showDetails);
    connect(BtnNueva, &QPushButton::clicked, PanelEdicion, &QWidget::show);
    connect(BtnBorrar, &QPushButton::clicked, this, &TFrmOfertas::borrar);
    connect(BtnBuscarProducto, &QPushButton::clicked, this, &TFrmOfertas::openProductSearch);
    connect(BtnAgregar, &QPushButton::clicked, this, &TFrmOfertas::agregar);
    connect(BtnLimpiar, &QPushButton::clicked, this, [this] {
        draft_.clear();
        showDraft();
    });
    connect(BtnGuardar, &QPushButton::clicked, this, &TFrmOfertas::guardar);
    resetPanel();
    showOffers();
}

// Serves both the first opening and the time after a save, so a new offer starts with today's
// dates, blank boxes and no products.
void TFrmOfertas::resetPanel() {
    PanelEdicion->hide();
    const QDate today = ctx_.clock().now().date();
    DateTimePicker1->setDate(today);
    DateTimePicker2->setDate(today);
    for (QLineEdit* box : {TxtCantidadGeneral, TxtDescuento, TxtPrioridad, Edit7, Edit1}) box->clear();
    Label24->clear();
    draft_.clear();
    showDraft();
}

void TFrmOfertas::showOffers() {
    const QList<QStringList> offers = OfferStore(ctx_.cnn()).current(ctx_.clock().now());
    DBGrid1->setRowCount(0);
    for (const QStringList& offer : offers) {
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        setRow(DBGrid1, row, offer);
    }
    // Column 1 is chosen because column 0 is hidden. showDetails is then called directly, so the
    // product list is emptied even when there is no offer to select.
    if (DBGrid1->rowCount() > 0) DBGrid1->setCurrentCell(0, 1);
    showDetails();
}

void TFrmOfertas::showDetails() {
    DBGrid2->setRowCount(0);
    const int row = DBGrid1->currentRow();
    // No selected offer: the product list stays empty.
    if (row < 0) return;
    for (const QStringList& product : OfferStore(ctx_.cnn()).products(DBGrid1->item(row, 0)->text().toLongLong())) {
        const int at = DBGrid2->rowCount();
        DBGrid2->insertRow(at);
        setRow(DBGrid2, at, product);
    }
}

void TFrmOfertas::showDraft() {
    const QList<OfferDraftRow>& rows = draft_.rows();
    GridProductos->setRowCount(rows.size() + 1);  // and the empty row to fill next
    for (int r = 0; r < rows.size(); ++r)
        setRow(GridProductos, r, {QString::number(rows[r].Codigo), rows[r].Nombre, rows[r].Cantidad});
    // The blanks must be written, since setRowCount keeps the items of the rows that remain. After
    // clearing a draft of three products, row 0 would otherwise still show the first of them.
    setRow(GridProductos, rows.size(), {QString(), QString(), QString()});
    GridProductos->setCurrentCell(rows.size(), 0);
}

void TFrmOfertas::lookUpCode() {
    // Only checks the code and shows the name; the product joins the draft later, in agregar.
    const auto product = draft_.lookup(Edit7->text());
    if (!product) {
        ctx_.messages().show(kNoExisteProducto);
        Edit7->setFocus();
        Edit7->selectAll();
        return;
    }
    // The name is shown for confirmation, and the focus moves on to the quantity.
    Label24->setText(product->second);
    Edit1->setFocus();
}

void TFrmOfertas::openProductSearch() {
    // Without a main window nothing opens. The request names this widget as caller, and the answer
    // arrives in takePick.
    if (ctx_.mainWindow())
        ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaProductos"), QStringLiteral("Búsqueda de Productos"),
                                    core::PickRequest(this, 0, core::search_caller::kOffers));
}

void TFrmOfertas::takePick(const core::Pick& pick) {
    // Picks of another kind, or without an id, leave the boxes untouched.
    if (pick.kind != core::Pick::Kind::Product || pick.ids.isEmpty()) return;
    Edit7->setText(pick.ids.first());
    // The pick is looked up again for its name; if nothing is found the label is left empty.
    Label24->setText(draft_.lookup(pick.ids.first()).value_or(std::make_pair(qint64(0), QString())).second);
    Edit1->setFocus();
}

void TFrmOfertas::agregar() {
    // The code is looked up afresh here, so a code can be added without Enter having been pressed
    // on it. On failure the draft and both boxes keep their contents.
    if (!draft_.add(Edit7->text(), Edit1->text())) {
        ctx_.messages().show(kNoExisteProducto);
        Edit7->setFocus();
        Edit7->selectAll();
        return;
    }
    showDraft();
    // Cleared for the next product, with the focus back on the code.
    Edit7->clear();
    Edit1->clear();
    Label24->clear();
    Edit7->setFocus();
}

void TFrmOfertas::guardar() {
    // The boxes are passed as typed; the draft converts them to numbers. The panel is reset only
    // after the save returns, so an exception leaves the entries in place.
    draft_.save(DateTimePicker1->date(), DateTimePicker2->date(), TxtDescuento->text(), TxtCantidadGeneral->text(),
                TxtPrioridad->text());
    resetPanel();
    showOffers();
}

void TFrmOfertas::borrar() {
    const int row = DBGrid1->currentRow();
    // The row is tested first, so the question is asked only when an offer is selected.
    if (row < 0 || !ctx_.messages().confirm(kConfirmaBorrar)) return;
    OfferStore(ctx_.cnn()).remove(DBGrid1->item(row, 0)->text().toLongLong());
    showOffers();
}

bool TFrmOfertas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == Edit7 && key == Qt::Key_F4) {
        openProductSearch();
        return true;
    }
    // Returning false lets the box handle other keys as usual.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // Enter in the quantity box adds the product. In the code box it opens the search when the box
    // is empty and looks the code up otherwise.
    if (watched == Edit1) agregar();
    else if (Edit7->text().isEmpty()) openProductSearch();
    else lookUpCode();
    return true;
}

}  // namespace morva::sales
