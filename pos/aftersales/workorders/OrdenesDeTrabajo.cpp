/*
 * Keeps several work orders open as tabs and shows one of them at a time. IndiceTabs holds the
 * order Id for each tab position, and OrdenId names the order on screen. New, search, tab click
 * and tab close all go through SeleccionarOrden, which sets OrdenId and lets showOrder reload from
 * the store. order_ keeps the stored state, while the widgets and cliente_ hold pending edits
 * until BtnGuardarClick writes them. Comments and concepts are stored at once and refreshed on
 * their own.
 */
#include "pos/aftersales/workorders/OrdenesDeTrabajo.h"

#include "common/MexicanFormat.h"
#include "pos/aftersales/StoreErrors.h"
#include "pos/aftersales/workorders/BuscarOrdenDeTrabajo.h"
#include "pos/aftersales/workorders/WorkOrderTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/Settings.h"
#include "pos/domain/CustomerRows.h"
#include "reporting/ReportError.h"
#include "reporting/TemplateEditor.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/DbError.h"

namespace morva::aftersales {

namespace {

namespace t = order_text;

const QString kTemplate = QStringLiteral("OrdenDeTrabajo");

// Module numbers that allowed() hands to Permissions::Activado.
enum Module {
    kDesign = 90,
    kNew = 342,
    kOpen = 343,
    kPrint = 344,
    kStatus = 345,
    kSave = 346,
    kComment = 347,
    kDeleteConcept = 348
};

QString money(double value) { return QString::fromStdString(mx::money(value)); }

}  // namespace

// systemSink_ is declared before printer_, so it already exists when chosenSink receives it here;
// swapping the two members would break that.
TFrmOrdenesDeTrabajo::TFrmOrdenesDeTrabajo(core::AppContext& ctx, devices::TicketSink* sink, QWidget* parent)
    : QWidget(parent), ctx_(ctx), printer_(printerFor(ctx, chosenSink(sink, systemSink_))), store_(ctx.cnn()) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmOrdenesDeTrabajo"));
    PnOrden->hide();
    LblCobrada->hide();
    for (int i = 1; i <= kOrderFields; ++i) {
        fieldLabels << findChild<QLabel*>(QStringLiteral("Campo%1").arg(i));
        fieldBoxes << findChild<QLineEdit*>(QStringLiteral("EditCampo%1").arg(i));
    }
    storedOrShown(ctx_.messages(), t::kErrorBase, [&] {
        CmbStatus->addItems(store_.statuses());
        fields_ = store_.fields();
    });
    // fields() returns 13 captions even for an empty table, so Campo is empty here only after a
    // failed read. CamposAMostrar then keeps its default of 13 and the boxes appear with blank
    // captions.
    if (fields_.Campo.isEmpty()) fields_.Campo = QStringList(kOrderFields);
    for (int i = 0; i < kOrderFields; ++i) {
        fieldLabels[i]->setText(fields_.Campo.value(i));
        // With CamposAMostrar 5, fields 0 to 4 show. The hidden boxes are still filled by
        // showOrder and written by BtnGuardarClick, so their texts survive a save.
        fieldLabels[i]->setVisible(i < fields_.CamposAMostrar);
        fieldBoxes[i]->setVisible(i < fields_.CamposAMostrar);
    }
    connect(BtnNuevo, &QPushButton::clicked, this, &TFrmOrdenesDeTrabajo::BtnNuevoClick);
    connect(BtnAbrir, &QPushButton::clicked, this, &TFrmOrdenesDeTrabajo::BtnAbrirClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmOrdenesDeTrabajo::BitBtn3Click);
    connect(BtnFiltrar, &QPushButton::clicked, this, &TFrmOrdenesDeTrabajo::BtnFiltrarClick);
    connect(BtnGuardar, &QPushButton::clicked, this, &TFrmOrdenesDeTrabajo::BtnGuardarClick);
    connect(AgregarComentario, &QPushButton::clicked, this, &TFrmOrdenesDeTrabajo::AgregarComentarioClick);
    connect(BtnBorrarConcepto, &QPushButton::clicked, this, &TFrmOrdenesDeTrabajo::BtnBorrarConceptoClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmOrdenesDeTrabajo::BtnImprimirClick);
    connect(BitBtn6, &QPushButton::clicked, this, &TFrmOrdenesDeTrabajo::BitBtn6Click);
    // tabBarClicked comes from the mouse only, so setCurrentIndex and removeTab cannot set off
    // another selection. The index is -1 for a click beside the tabs.
    connect(tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index < IndiceTabs.size()) SeleccionarOrden(IndiceTabs[index]);
    });
}

bool TFrmOrdenesDeTrabajo::allowed(int module) const { return core::Permissions(ctx_).Activado(module); }

void TFrmOrdenesDeTrabajo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (OrdenId > 0) SeleccionarOrden(OrdenId);
    BitBtn6->setEnabled(allowed(kDesign));
    BtnNuevo->setEnabled(allowed(kNew));
    BtnAbrir->setEnabled(allowed(kOpen));
    BtnImprimir->setEnabled(allowed(kPrint));
    // Needed even with no order selected, when showOrder has not run and the permissions would not
    // be applied.
    applyModules(order_.Status == t::kTerminada);
}

// The buttons for saving, comments and concepts and the status list need both an unfinished order
// and the permission; the customer, date and field boxes need only the first. BtnImprimir is left
// out, so a finished order can still be printed.
void TFrmOrdenesDeTrabajo::applyModules(bool terminada) {
    const bool open = !terminada;
    CmbStatus->setEnabled(open && allowed(kStatus));
    BtnGuardar->setEnabled(open && allowed(kSave));
    AgregarComentario->setEnabled(open && allowed(kComment));
    BtnBorrarConcepto->setEnabled(open && allowed(kDeleteConcept));
    BtnFiltrar->setEnabled(open);
    Fecha->setEnabled(open);
    Hora->setEnabled(open);
    for (QLineEdit* box : fieldBoxes) box->setEnabled(open);
}

void TFrmOrdenesDeTrabajo::BtnNuevoClick() {
    int id = 0;
    if (!storedOrShown(ctx_.messages(), t::kErrorBase,
                       [&] { id = store_.create(ctx_.session().ConfUsuario(), ctx_.clock().now()); }))
        return;
    SeleccionarOrden(id);
}

void TFrmOrdenesDeTrabajo::BtnAbrirClick() {
    TFrmBuscarOrdenDeTrabajo search(ctx_, this);
    search.ventana = 1;
    search.Padre = this;
    // Runs modally; a chosen order reaches SeleccionarOrden before exec() returns.
    search.exec();
}

void TFrmOrdenesDeTrabajo::SeleccionarOrden(int Id) {
    const int tab = IndiceTabs.indexOf(Id);
    // The limit counts only for a new tab: with 100 open, an order that already has one can still
    // be selected.
    if (tab < 0 && IndiceTabs.size() >= kMaxTabs) {
        ctx_.messages().show(t::kMaximoPestanas);
        return;
    }
    OrdenId = Id;
    if (tab >= 0) {
        tabs->setCurrentIndex(tab);
    } else {
        // Appended together with the tab, so positions in IndiceTabs and in tabs stay equal.
        IndiceTabs.append(Id);
        tabs->setCurrentIndex(tabs->addTab(QStringLiteral("#") + QString::number(Id)));
    }
    showOrder();
}

void TFrmOrdenesDeTrabajo::showOrder() {
    if (!storedOrShown(ctx_.messages(), t::kErrorBase, [&] { order_ = store_.load(OrdenId); })) return;
    LblFecha->setText(order_.Fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    const int status = CmbStatus->findText(order_.Status);
    if (status >= 0) CmbStatus->setCurrentIndex(status);
    // Kept apart from order_ so that takePick can change the customer without saving it.
    cliente_ = order_.Cliente;
    LblCliente->setText(order_.ClienteNombre);
    for (int i = 0; i < kOrderFields; ++i) fieldBoxes[i]->setText(order_.Dato.value(i));
    Fecha->setDate(order_.FechaVencimiento.date());
    Hora->setTime(order_.FechaVencimiento.time());
    showCommentsAndConcepts();
    applyModules(order_.Status == t::kTerminada);
    LblCobrada->setVisible(order_.Nota >= 1);
    LblCobrada->setText(t::kPagada + QString::number(order_.Nota));
    PnOrden->show();
}

void TFrmOrdenesDeTrabajo::showCommentsAndConcepts() {
    QList<OrderComment> comments;
    storedOrShown(ctx_.messages(), t::kErrorBase, [&] {
        comments = store_.comments(OrdenId);
        concepts_ = store_.concepts(OrdenId);
    });
    MemoComentarios->setPlainText(commentLog(comments));
    MemoComentarios->moveCursor(QTextCursor::Start);
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(concepts_.size());
    double total = 0;
    for (int r = 0; r < concepts_.size(); ++r) {
        const OrderConcept& c = concepts_[r];
        const QStringList cells{QString::number(c.Cantidad), c.Nombre.left(255), money(c.Precio), money(c.Subtotal),
                                c.Codigo};
        for (int col = 0; col < cells.size(); ++col) DBGrid1->setItem(r, col, new QTableWidgetItem(cells[col]));
        // The total adds the stored subtotals, not Cantidad times Precio: 100 and 50.5 give 150.5.
        total += c.Subtotal;
    }
    LblTotal->setText(money(total));
}

void TFrmOrdenesDeTrabajo::BitBtn3Click() {
    // The last tab cannot be closed, so the selection below finds an order.
    if (tabs->count() < 2) return;
    const int current = tabs->currentIndex();
    // Both lists lose the same position. removeTab then makes a neighbour current, and its Id is
    // read from the shortened IndiceTabs.
    IndiceTabs.removeAt(current);
    tabs->removeTab(current);
    SeleccionarOrden(IndiceTabs[tabs->currentIndex()]);
}

void TFrmOrdenesDeTrabajo::BtnFiltrarClick() {
    // The choice comes back through takePick.
    if (core::MainWindow* main = ctx_.mainWindow())
        main->openPick(QStringLiteral("TFrmBuscaClientes"), QStringLiteral("Buscar Clientes"),
                       core::PickRequest(this, 0, core::search_caller::kWorkOrderCustomers));
}

void TFrmOrdenesDeTrabajo::takePick(const core::Pick& pick) {
    // Only a customer pick counts, and of several Ids only the first.
    if (pick.kind != core::Pick::Kind::Customer || pick.ids.isEmpty()) return;
    cliente_ = pick.ids.first().toInt();
    storedOrShown(ctx_.messages(), t::kErrorBase,
                  [&] { LblCliente->setText(domain::CustomerRows(ctx_.cnn()).name(cliente_).toString()); });
}

void TFrmOrdenesDeTrabajo::BtnGuardarClick() {
    if (OrdenId == 0) return;
    WorkOrder o = order_;
    o.Status = CmbStatus->currentText();
    o.FechaVencimiento = QDateTime(Fecha->date(), Hora->time());
    o.Cliente = cliente_;
    // The copy already holds 13 texts. Without clearing, the new ones would land at positions 13
    // to 25, and save(), which reads 0 to 12, would write the old texts back.
    o.Dato.clear();
    for (QLineEdit* box : fieldBoxes) o.Dato << box->text();
    // The reload brings the stored Status back and with it the locks of applyModules; after an
    // error the edits stay on screen.
    if (storedOrShown(ctx_.messages(), t::kErrorBase, [&] { store_.save(o); })) showOrder();
}

void TFrmOrdenesDeTrabajo::AgregarComentarioClick() {
    const QString text = MemoAgregarComentario->toPlainText();
    // Trimming serves only the blank test; the text is stored as typed.
    if (text.trimmed().isEmpty() || OrdenId == 0) return;
    if (!storedOrShown(ctx_.messages(), t::kErrorBase,
                       [&] { store_.addComment(OrdenId, text, ctx_.session().ConfUsuario(), ctx_.clock().now()); }))
        return;
    MemoAgregarComentario->clear();
    // Only this part is refreshed, as showOrder would overwrite unsaved edits in the other fields.
    showCommentsAndConcepts();
}

void TFrmOrdenesDeTrabajo::BtnBorrarConceptoClick() {
    const int row = DBGrid1->currentRow();
    if (concepts_.isEmpty() || row < 0 || row >= concepts_.size()) return;
    if (!ctx_.messages().confirm(t::kEliminarConcepto)) return;
    storedOrShown(ctx_.messages(), t::kErrorBase,
                  [&] { store_.deleteConcept(concepts_[row], core::isOne(ctx_.conf().ConfDescontarOrden)); });
    // Runs even when nothing was deleted, which also clears a concept already removed elsewhere
    // from the grid.
    showCommentsAndConcepts();
}

// Reads the stored order, so unsaved edits do not print. The captions are those loaded when this
// window was created.
report::ReportData TFrmOrdenesDeTrabajo::printData() const { return store_.printData(OrdenId, fields_); }

void TFrmOrdenesDeTrabajo::BtnImprimirClick() {
    if (OrdenId == 0) return;
    try {
        const devices::Printer& p = printer_;
        p.sink.preview(devices::layoutTemplate(p.locator, kTemplate, printData()), QString());
    } catch (const db::DbError& e) {
        ctx_.messages().showWithDetail(t::kErrorBase, QString::fromUtf8(e.what()), core::MessageKind::Error);
    } catch (const report::ReportError& e) {
        ctx_.messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
}

void TFrmOrdenesDeTrabajo::BitBtn6Click() {
    report::TemplateEditor editor(printer_.locator, kTemplate, printData(), this);
    editor.exec();
}

}  // namespace morva::aftersales
