/*
 * Runs the screen that collects labels and prints them. Products enter through the code box, a
 * click on a family or supplier, or lines handed over from the purchase history; each way writes
 * to the database list and then calls reload, which reads it back into rows_ and the grid. Grid
 * row n stands for rows_[n], and deleting and editing rely on that match. Printing reads the list
 * again and sends it either to the text label printer or through a report template into a preview.
 */
#include "pos/goods/labels/RepEtiquetasCB.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSqlQuery>

#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/goods/labels/LabelChoiceBoxes.h"
#include "pos/goods/labels/LabelSheet.h"
#include "pos/goods/labels/TextLabelJobs.h"
#include "pos/goods/purchases/history/ReimpresionCompras.h"
#include "reporting/Layout.h"
#include "reporting/PreviewWindow.h"
#include "reporting/ReportError.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateEditor.h"
#include "reporting/TemplateLocator.h"
#include "schema/Database.h"
#include "schema/DbError.h"

namespace morva::goods {
namespace {

const QString kNoExiste = QStringLiteral("No existe el producto");
const QString kEliminarLinea = QStringLiteral("Estas seguro de eliminar la linea seleccionada?");
const QString kLimpiar = QStringLiteral("En verdad quieres borrar todas las etiquetas?");
// Ours: "&Agregar" without a product or a number of labels.
const QString kFaltaProducto = QStringLiteral("Por favor captura el producto y la cantidad de etiquetas, gracias!");
// Ours: the label printer could not start a job.
const QString kSinImpresora = QStringLiteral("No se pudo imprimir en la impresora de etiquetas.");

// The order is shared with the header labels in the constructor and the cells built in reload; a
// moved column must move in all three.
enum Column { CInterno, CNombre, CCantidad, CFamilia, CProveedor, CBarras, CProveedorCodigo };

// Adds name and Id in step, so that the index of a list entry is also the index of its Id in ids.
void fillList(const QList<domain::Choice>& choices, QListWidget* list, QList<qint64>& ids) {
    for (const domain::Choice& choice : choices) {
        list->addItem(choice.name);
        ids << choice.id;
    }
}

}  // namespace

TFrmRepEtiquetasCB::TFrmRepEtiquetasCB(core::AppContext& ctx) : ctx_(ctx), list_(ctx.cnn()) {
    setupUi(this);
    core::acceptOnlyDigits(Edit2);
    const domain::ChoiceLists lists(ctx_.cnn());
    fillList(lists.families(), LstFamilias, IndiceFamilias);
    fillList(lists.suppliers(), LstProveedores, IndiceProveedores);
    DBGrid1->setColumnCount(7);
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("C. Interno"), QStringLiteral("Nombre"), QStringLiteral("Cantidad"), QStringLiteral("Familia"),
         QStringLiteral("Proveedor"), QStringLiteral("Codigo de Barras"), QStringLiteral("Codigo de Proveedor")});
    DBGrid1->verticalHeader()->hide();
    // Changing the templates is tied to a permission; printing with them is not.
    BitBtn6->setEnabled(core::Permissions(ctx_).Activado(core::permission::kTemplateDesign));
    // The filter lets eventFilter handle Enter in these boxes and in the grid, and the code box
    // losing focus.
    for (QWidget* box : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(DBGrid1)})
        box->installEventFilter(this);
    connect(BtnBuscar, &QPushButton::clicked, this, &TFrmRepEtiquetasCB::buscar);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmRepEtiquetasCB::agregar);
    connect(LstFamilias, &QListWidget::itemClicked, this, &TFrmRepEtiquetasCB::porFamilia);
    connect(LstProveedores, &QListWidget::itemClicked, this, &TFrmRepEtiquetasCB::porProveedor);
    connect(BitBtn5, &QPushButton::clicked, this, &TFrmRepEtiquetasCB::importarDeCompras);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmRepEtiquetasCB::eliminar);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmRepEtiquetasCB::limpiar);
    for (QRadioButton* kind : {RBProductos, RBCabezera, RbSoloTexto})
        connect(kind, &QRadioButton::toggled, this, &TFrmRepEtiquetasCB::tipoCambiado);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmRepEtiquetasCB::verReporte);
    connect(BitBtn6, &QPushButton::clicked, this, &TFrmRepEtiquetasCB::modificarReporte);
    connect(DBGrid1, &QTableWidget::itemChanged, this, &TFrmRepEtiquetasCB::cantidadEditada);
    reload();
}

void TFrmRepEtiquetasCB::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4) {
        buscar();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Enter drives entry by keyboard: in the code box it resolves the code, or opens the search when
// the box is empty; in the quantity box it adds the label; in the grid it goes down one row in the
// quantity column. Returning true keeps the key from being handled a second time by the widget
// itself.
bool TFrmRepEtiquetasCB::eventFilter(QObject* watched, QEvent* event) {
    const bool enter = event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (watched == Edit1 && enter) {
        if (Edit1->text().isEmpty()) buscar();
        else BuscaProducto();
        return true;
    }
    // Leaving the code box resolves it as well, but not for a code already tried. Without the
    // comparison with resolvedCode_, an unknown code would bring up its message again each time
    // the focus left the box.
    if (watched == Edit1 && event->type() == QEvent::FocusOut && !Edit1->text().isEmpty() &&
        Edit1->text() != resolvedCode_)
        BuscaProducto();
    if (watched == Edit2 && enter) {
        if (!Edit2->text().isEmpty()) agregar();
        return true;
    }
    if (watched == DBGrid1 && enter) {
        // On the last row the position stays put: with 5 rows and row 4 current, min(5, 4) is 4.
        DBGrid1->setCurrentCell(std::min(DBGrid1->currentRow() + 1, DBGrid1->rowCount() - 1), CCantidad);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmRepEtiquetasCB::buscar() {
    if (ctx_.mainWindow())
        ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaProductos"), QStringLiteral("Buscar Productos"),
                                    core::PickRequest(this, 1, core::search_caller::kReports));
}

// The Id is placed in the box but not resolved yet; that happens on Enter or when the box loses
// focus.
void TFrmRepEtiquetasCB::takePick(const core::Pick& pick) {
    if (pick.ids.isEmpty()) return;
    Edit1->setText(pick.ids.first());
    Edit1->setFocus();
}

bool TFrmRepEtiquetasCB::BuscaProducto() {
    if (Edit1->text().isEmpty()) return false;
    current_ = list_.resolve(Edit1->text());
    // Remembered even when nothing was found, and before the message is shown, since the message
    // can take the focus from the box and so trigger eventFilter.
    resolvedCode_ = Edit1->text();
    if (!current_) {
        LblNombre->clear();
        ctx_.messages().show(kNoExiste);
        Edit1->setFocus();
        Edit1->selectAll();
        return false;
    }
    LblNombre->setText(current_->nombre);
    Edit2->setFocus();
    return true;
}

void TFrmRepEtiquetasCB::agregar() {
    // current_ is the product last resolved, not the text in the box, so a code that was never
    // resolved adds nothing.
    if (!current_ || Edit2->text().isEmpty()) {
        ctx_.messages().show(kFaltaProducto, core::MessageKind::Error);
        return;
    }
    list_.add(*current_, Edit2->text().toInt());
    // Product, remembered code and boxes are cleared together; otherwise the next quantity could
    // be added to the previous product, or the same code typed again would be skipped on leaving
    // the box.
    current_.reset();
    resolvedCode_.clear();
    Edit1->clear();
    Edit2->clear();
    LblNombre->clear();
    Edit1->setFocus();
    reload();
}

void TFrmRepEtiquetasCB::porFamilia() {
    const int row = LstFamilias->currentRow();
    // No current entry gives -1, which must not reach the Id list.
    if (row < 0) return;
    list_.addFamily(IndiceFamilias[row]);
    reload();
}

void TFrmRepEtiquetasCB::porProveedor() {
    const int row = LstProveedores->currentRow();
    if (row < 0) return;
    list_.addSupplier(IndiceProveedores[row]);
    reload();
}

void TFrmRepEtiquetasCB::importarDeCompras() { ctx_.dialogs().get<TFrmReimpresionCompras>().showFor(this); }

// Called once per purchase line. The quantity becomes a whole number by dropping any fraction, and
// the total shown grows from call to call.
void TFrmRepEtiquetasCB::addLabel(const LabelRow& row) {
    const int cantidad = static_cast<int>(row.Cantidad);
    list_.add(LabelProduct{row.Id, row.Nombre, row.Familia, row.Proveedor, row.CodigoBarras, row.CodigoProveedor},
              cantidad);
    loadedLabels_ += cantidad;
    LblTotal->setText(QStringLiteral("Total: ") + QString::number(loadedLabels_));
    Edit1->clear();
    Edit2->clear();
    LblNombre->clear();
    current_.reset();
    resolvedCode_.clear();
    Edit1->setFocus();
    reload();
}

void TFrmRepEtiquetasCB::eliminar() {
    const int row = DBGrid1->currentRow();
    // The row is checked before the question, so the user is not asked to confirm when no line is
    // selected.
    if (row < 0 || row >= rows_.size() || !ctx_.messages().confirm(kEliminarLinea)) return;
    list_.remove(rows_[row].identificador);
    reload();
}

void TFrmRepEtiquetasCB::limpiar() {
    if (!ctx_.messages().confirm(kLimpiar)) return;
    list_.clear();
    reload();
}

// Rebuilds the whole grid from the database. setItem makes the table emit itemChanged, so filling_
// has to be true throughout; otherwise cantidadEditada would take the filling for user edits and
// write the quantities back.
void TFrmRepEtiquetasCB::reload() {
    // Cleared however the reload ends, so that the grid takes edits again.
    const QScopedValueRollback<bool> filling(filling_, true);
    rows_ = list_.rows();
    DBGrid1->setRowCount(int(rows_.size()));
    for (int row = 0; row < rows_.size(); ++row) {
        const LabelListRow& r = rows_[row];
        const QStringList cells{
            QString::number(r.id), r.nombre,         QString::number(r.cantidad), r.familia, r.proveedor,
            r.codigoBarras,        r.codigoProveedor};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Quantity is the one column left editable, as it is the one cantidadEditada saves.
            if (column != CCantidad) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(row, column, item);
        }
    }
}

void TFrmRepEtiquetasCB::cantidadEditada(QTableWidgetItem* item) {
    if (filling_ || item->column() != CCantidad || item->row() >= rows_.size()) return;
    bool number = false;
    const int cantidad = item->text().toInt(&number);
    // Text that is not a whole number, such as "abc" or "2.5", is not saved.
    if (!number) return;
    try {
        list_.setCantidad(rows_[item->row()].identificador, cantidad);
        // Done after the update, so a refused edit leaves the quantity in memory unchanged.
        rows_[item->row()].cantidad = cantidad;
    } catch (const db::DbError&) {
        // As the list always did: an edit the database refuses is dropped.
    }
}

// Switching kind fires toggled for the button going off and for the one going on. The handler sets
// everything from the current state of the buttons, so running twice does no harm.
void TFrmRepEtiquetasCB::tipoCambiado() {
    const bool soloTexto = RbSoloTexto->isChecked();
    const bool productos = RBProductos->isChecked();
    for (QWidget* group : {GrpHoja, GrpCodigo, GrpPrecio}) group->setVisible(!soloTexto);
    R30->setEnabled(productos);
    R80->setEnabled(productos);
    ChkPrecio->setEnabled(productos);
    // Headers have one sheet, so R30 is selected while the sheet buttons are disabled; with
    // ChkPrecio ticked, the price goes to level 1.
    if (RBCabezera->isChecked()) {
        R30->setChecked(true);
        if (ChkPrecio->isChecked()) RBPrecio1->setChecked(true);
    }
}

QString TFrmRepEtiquetasCB::templateName() const {
    if (!RBProductos->isChecked()) return QStringLiteral("EtiquetasCabezeras");
    return R80->isChecked() ? QStringLiteral("EtiquetasCB80") : QStringLiteral("EtiquetasCB");
}

void TFrmRepEtiquetasCB::verReporte() {
    // Read again because another station may have changed the shared list since the grid was
    // filled.
    rows_ = list_.rows();
    // Text labels need no template: the jobs go straight to the printer, and of the options on the
    // form they take the tax box alone.
    if (RbSoloTexto->isChecked()) {
        if (!textPrinter.print(textLabelJobs(ctx_.cnn(), rows_, ctx_.conf().ConfIVA, ChkIva->isChecked())))
            ctx_.messages().show(kSinImpresora, core::MessageKind::Error);
        return;
    }
    try {
        const report::TemplateLocator locator(ctx_.session().RutaSistema(), report::shippedTemplatesFolder());
        const LabelRows labels = labelRowsOf(ctx_.cnn(), rows_, labelChoiceOf(*this), ctx_.conf().ConfIVA);
        auto* preview = new report::PreviewWindow;
        preview->setWindowTitle(windowTitle());
        preview->setDocument(
            report::layoutReport(locator.load(templateName()), labels.reportData(), locator.companyFolder()));
        // The main window takes the preview in when there is one; otherwise the preview is a
        // window of its own and has to delete itself on closing.
        if (ctx_.mainWindow()) ctx_.mainWindow()->openWidget(preview);
        else {
            preview->setAttribute(Qt::WA_DeleteOnClose);
            preview->show();
        }
    } catch (const report::ReportError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

// Opens the template that the current choices would select, with the present list as its sample
// data. exec returns when the editor closes, so the locator and sample on the stack outlive it.
void TFrmRepEtiquetasCB::modificarReporte() {
    try {
        const report::TemplateLocator locator(ctx_.session().RutaSistema(), report::shippedTemplatesFolder());
        const LabelRows sample = labelRowsOf(ctx_.cnn(), list_.rows(), labelChoiceOf(*this), ctx_.conf().ConfIVA);
        report::TemplateEditor editor(locator, templateName(), sample.reportData(), this);
        editor.exec();
    } catch (const report::ReportError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

}  // namespace morva::goods
