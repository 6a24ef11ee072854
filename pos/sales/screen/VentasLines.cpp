// The sale lines of the sales screen: the grid, the code boxes, the lines
// file, the picks of the searches and the customer shown.
#include <QFile>
#include <QSqlQuery>

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/domain/ProductRows.h"
#include "pos/sales/screen/ButtonPad.h"
#include "pos/sales/screen/PaymentPanel.h"
#include "pos/sales/screen/SalesScreenRules.h"
#include "pos/sales/screen/Ventas.h"
#include "schema/Database.h"

namespace morva::sales {

namespace perm = core::permission;

namespace {

// A database failure while a code is looked up or added is shown; the code
// stays selected for another try.
CartResult codeEntry(core::MessageService& messages, const std::function<CartResult()>& entry) {
    try {
        return entry();
    } catch (const db::DbError& error) {
        messages.show(QStringLiteral("No fue posible consultar la base de datos: ") + error.message(),
                      core::MessageKind::Error);
        // The caller still passes this to apply, so after a failure the grid is redrawn and the
        // code is selected, ready to be retyped or entered again.
        CartResult r;
        r.focus = Focus::CodeBoxSelected;
        return r;
    }
}

}  // namespace

void TFrmVentas::formatgrid() {
    // The combo and the cart's level are reset together; changing only one would show a price
    // level different from the one the cart uses.
    if (ctx_.conf().ConfBloPrecios == 0) {
        CmbPrecio->setCurrentIndex(0);
        cart_->priceLevel = 0;
    }
    const core::Settings& c = ctx_.conf();
    grid->setColumnCount(ColumnCount);
    QStringList titles;
    for (const QString& title : SaleGrid::titles()) titles << title;
    grid->setHorizontalHeaderLabels(titles);
    // One entry per column, in the grid's column order, so a new column needs its entry in the
    // same place. A width of 0 hides the column: without the kStockColumn permission, the seventh
    // entry becomes 0 and stock isn't shown.
    const int widths[ColumnCount] = {
        30,
        orDefault(c.ConfTamCantidad, 60),
        orDefault(c.ConfTamProducto, 330),
        orDefault(c.ConfTamPrecio, 95),
        orDefault(c.ConfTamTotal, 105),
        orDefault(c.ConfTamCodigo, 130),
        permissions_->Activado(perm::kStockColumn) ? orDefault(c.ConfTamExistencias, 60) : 0,
        0,
        0,
        0,
        70,
        0};
    for (int col = 0; col < ColumnCount; ++col) {
        grid->setColumnHidden(col, widths[col] == 0);
        if (widths[col] > 0) grid->setColumnWidth(col, widths[col]);
    }
    grid->verticalHeader()->setDefaultSectionSize(orDefault(c.ConfAlturaRenglones, 26));
    if (c.ConfTamLetra > 0) {
        QFont f = grid->font();
        f.setPointSize(c.ConfTamLetra);
        grid->setFont(f);
    }
    showCart();
}

void TFrmVentas::showCart(int selectRow) {
    const SaleGrid& lines = cart_->grid;
    // The grid's own signals are silent during the rebuild and the selection, which is why
    // showTools is called by hand at the end.
    const QSignalBlocker quiet(grid);
    grid->setRowCount(lines.lineCount() + 1);  // the lines and the entry row
    for (int row = 1; row <= lines.entryRow(); ++row)
        for (int col = 0; col < ColumnCount; ++col) {
            // Each redraw makes new items; the grid owns them and deletes those they replace, so
            // no item pointer may be kept across a call. With two lines the grid has three rows,
            // the last one blank for entry.
            auto* item = new QTableWidgetItem(lines.isLine(row) ? lines.cell(row, col) : QString());
            if (col == ColPrecio || col == ColTotal || col == ColCantidad)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(row - 1, col, item);
        }
    if (selectRow > 0) grid->selectRow(selectRow - 1);
    const CartLabels l = cart_->labels();
    Label3->setText(l.total);
    Label10->setVisible(l.discountVisible);
    Label8->setVisible(l.discountVisible);
    Label8->setText(l.discount);
    LblIVA->setText(QStringLiteral("IVA: ") + l.iva);
    LblIEPS->setText(QStringLiteral("IEPS: ") + l.ieps);
    Label29->setText(l.dollars);
    LblCantidadArticulos->setText(QStringLiteral("Total de Artículos: ") + l.articles);
    LblMonLabel->setVisible(cart_->wallet.has_value());
    LblMonCant->setVisible(cart_->wallet.has_value());
    if (cart_->wallet) LblMonCant->setText(cart_->money(cart_->wallet->balance));
    showTools();
}

bool TFrmVentas::hasLine() const { return cart_->grid.lineCount() > 0; }

int TFrmVentas::selectedLine() const {
    const int row = grid->currentRow() + 1;
    return cart_->grid.isLine(row) ? row : 0;
}

// Both tests are needed: Qt can keep a current cell after the selection has been cleared.
void TFrmVentas::showTools() { PTools->setVisible(selectedLine() > 0 && grid->selectionModel()->hasSelection()); }

void TFrmVentas::ActualizaSuma() {
    cart_->ActualizaSuma();
    showCart(selectedLine());
}

void TFrmVentas::BorrarProducto() {
    const int row = selectedLine();
    // Nothing is deleted on the entry row or on a line without a quantity.
    if (!row || cart_->grid.cell(row, ColCantidad).isEmpty()) return;
    cart_->BorrarProducto(row);
    showCart();
}

void TFrmVentas::ChecarCodigo() {
    // The cart never reads the widgets: the boxes are copied in, the cart decides, and apply
    // writes back what it left in them. A box not copied here would be judged by its old content.
    cart_->codeBox = Edit1->text();
    cart_->quantityBox = Edit2->text();
    cart_->byAmount = ChkPorPrecio->isChecked();
    cart_->selmon = false;
    apply(codeEntry(ctx_.messages(), [&] { return cart_->ChecarCodigo(); }));
    setChecked(ChkPorPrecio, cart_->byAmount);  // a line by amount, or its refusal, unticks it
}

void TFrmVentas::AgregarProd() {
    cart_->codeBox = Edit1->text();
    cart_->quantityBox = Edit2->text();
    cart_->byAmount = ChkPorPrecio->isChecked();
    apply(codeEntry(ctx_.messages(), [&] { return cart_->AgregarProd(); }));
    setChecked(ChkPorPrecio, cart_->byAmount);
}

void TFrmVentas::apply(const CartResult& result) {
    // Must come first: the price and name editors opened further down are placed over a cell of
    // the row this draws and selects.
    showCart(result.selectRow);
    Edit1->setText(cart_->codeBox);
    Edit2->setText(cart_->quantityBox);
    if (result.subProductFamily && PnVentasGraficas) PnVentasGraficas->MostrarProds(*result.subProductFamily);
    if (result.focus == Focus::CodeBox || result.focus == Focus::CodeBoxSelected) Edit1->setFocus();
    if (result.focus == Focus::CodeBoxSelected) Edit1->selectAll();
    if (result.focus == Focus::QuantityBox) {
        Edit2->setFocus();
        Edit2->selectAll();
    }
    if (result.focus == Focus::NameEditor) ProdGenerico(result.selectRow);
    if (result.focus == Focus::PriceEditor) BtnOffClick();
    if (result.focus == Focus::Line) grid->setFocus();
    // The search and the payment come last, once the boxes show the cart's values and the focus
    // has been moved.
    if (result.openProductSearch) BitBtn10->click();
    if (result.openPayment) AceptarClick();
}

void TFrmVentas::customerChosen(const SaleCustomer& cliente) {
    GroupBox1->flow().setCustomer(cliente.Id);
    showCustomer(cliente.Nombre, QString::number(cliente.Id), cliente.Domicilio);
}

void TFrmVentas::showCustomer(const QString& nombre, const QString& id, const QString& domicilio) {
    // The screen shows a general name when there is none, but the panel's label stays empty.
    // BitBtn6Click tests that label to know whether a layaway has a customer, so the general name
    // must not be put there.
    Label21->setText(nombre.isEmpty() ? QStringLiteral("Público en General") : nombre);
    GroupBox1->LblIdCliente->setText(id);
    GroupBox1->LblClienteNombre->setText(nombre);
    GroupBox1->LblDomicilioCliente->setText(domicilio);
}

void TFrmVentas::loadLinesFile(const QString& path) {
    QFile file(path);
    QList<FileLine> lines;
    if (file.open(QIODevice::ReadOnly)) lines = parseLinesFile(file.readAll());
    // The lower limit of 0 covers a file that gives no lines, where size minus 1 would be -1.
    // Three lines give a range of 0 to 2.
    Pb1->setRange(0, std::max<int>(lines.size() - 1, 0));
    Pb1->setValue(0);
    Pb1->show();
    // The marks hold for this load only: codes typed afterwards ask for their quantity again.
    cart_->CodArchivoTexto = true;
    try {
        for (const FileLine& line : lines) {
            Edit1->setText(line.code);
            Edit2->setText(line.quantity);
            // Set again for each line, just before its code goes through ChecarCodigo exactly as a
            // typed one would.
            cart_->ProdPorImportacion = true;
            ChecarCodigo();
            Pb1->setValue(Pb1->value() + 1);
            // Lets the progress bar repaint during a long load; other waiting events, keys and
            // clicks included, are handled here too.
            QCoreApplication::processEvents();
        }
    } catch (const std::exception&) {
        ctx_.messages().show(
            QStringLiteral("Hubo en error al momento de la carga, por favor verifica la estructura de "
                           "tu archivo de texto, gracias!"));
    }
    // Placed after the catch so that a load cut short by an error also drops the marks and hides
    // the bar.
    cart_->CodArchivoTexto = false;
    cart_->ProdPorImportacion = false;
    Pb1->hide();
}

void TFrmVentas::archivoDeTexto() {
    // An unset chooser and a cancelled dialog both give an empty path, and nothing is loaded.
    const QString path = chooseLinesFile ? chooseLinesFile() : QString();
    if (!path.isEmpty()) loadLinesFile(path);
}

void TFrmVentas::showPicture() {
    const int row = grid->currentRow() + 1;
    if (!cart_->grid.isLine(row) || cart_->grid.cell(row, ColId).isEmpty()) return;
    QString name = cart_->grid.cell(row, ColId);
    // Pictures are named by product id, or by barcode when ConfImagenesCodBarras is on: id 15
    // gives Imagenes/15.jpg in the first case, and its trimmed barcode plus .jpg in the second.
    if (core::isOne(ctx_.conf().ConfImagenesCodBarras))
        name = domain::ProductRows(ctx_.cnn()).barcode(name.toLongLong()).trimmed();
    if (core::MainWindow* main = ctx_.mainWindow())
        main->catalogue().showProductPicture(ctx_.session().RutaServerMultiEmpresa() + QStringLiteral("Imagenes/") +
                                             name + QStringLiteral(".jpg"));
}

void TFrmVentas::takePick(const core::Pick& pick) {
    switch (pick.kind) {
    case core::Pick::Kind::Product:
        // Only the quantity and the by-amount tick are taken from the screen; the products come
        // from the pick, whatever the code box holds.
        cart_->quantityBox = Edit2->text();
        cart_->byAmount = ChkPorPrecio->isChecked();
        apply(cart_->productsPicked(pick.ids));
        setChecked(ChkPorPrecio, cart_->byAmount);
        return;
    case core::Pick::Kind::Customer:
        apply(cart_->customerPicked(pick.ids.value(0)));
        // Done after apply, which may have put the focus in the code box. With the panel open the
        // cashier goes on there, and the credit choice is run again because it was made under the
        // previous customer.
        if (GroupBox1->isVisible()) {
            GroupBox1->Edit3->setFocus();
            GroupBox1->creditoClick(GroupBox1->chkcredito->isChecked());
        }
        return;
    case core::Pick::Kind::Discount: {
        const int row = selectedLine();
        // A discount meant for one line does nothing without a selected line. Otherwise row 0
        // would be passed on, the value used when the discount isn't tied to a line.
        if (pick.selectedLineOnly && row == 0) return;
        cart_->Descuento(pick.ids.value(0).toInt(), pick.selectedLineOnly ? row : 0);
        showCart(row);
        Edit1->setFocus();
        return;
    }
    case core::Pick::Kind::Salesperson: {
        // By id: names may repeat.
        const int at = GroupBox1->flow().sellerIds.indexOf(pick.ids.value(0).toInt());
        // A salesperson not in the list gives -1 and the current choice stays.
        if (at >= 0) GroupBox1->LstVendedores->setCurrentRow(at);
        return;
    }
    }
}

void TFrmVentas::openWorkOrders(bool assign) {
    if (core::MainWindow* main = ctx_.mainWindow()) main->afterSales().openWorkOrders(*this, assign);
    Edit1->setFocus();
}

QList<QStringList> TFrmVentas::lines() const {
    QList<QStringList> rows;
    // Stops at the last line, so the blank entry row isn't handed out. The rows are copies:
    // changing them doesn't touch the cart.
    for (int row = 1; row <= cart_->grid.lineCount(); ++row) {
        const SaleRow& line = cart_->grid.line(row);
        rows.append(QStringList(line.begin(), line.end()));
    }
    return rows;
}

void TFrmVentas::appendLine(const QStringList& cells) {
    SaleRow row;
    // A short list is filled up with empty cells and cells past ColumnCount are dropped. The sums
    // aren't recalculated here; that takes a call to ActualizaSuma.
    for (int col = 0; col < ColumnCount; ++col) row[col] = cells.value(col);
    cart_->grid.append(row);
    showCart();
}

double TFrmVentas::Total() const { return cart_->Total; }
double TFrmVentas::IVAConf() const { return cart_->IVAConf; }
int TFrmVentas::Cliente() const { return cart_->Cliente; }
QString TFrmVentas::TipoPagoCliente() const { return cart_->TipoPagoCliente; }
QString TFrmVentas::clienteNombre() const { return GroupBox1->LblClienteNombre->text(); }
// isVisible is also false while the window itself is hidden, so the discount then reads as empty.
QString TFrmVentas::discountShown() const { return Label8->isVisible() ? Label8->text() : QString(); }
void TFrmVentas::focusCodeBox() { Edit1->setFocus(); }

void TFrmVentas::setCliente(int id) {
    // Takes the same path as a picked customer, so the cart's rules and the redraw apply, and a
    // database failure is shown instead of reaching the calling screen.
    apply(codeEntry(ctx_.messages(), [&] { return cart_->customerPicked(QString::number(id)); }));
}

}  // namespace morva::sales
