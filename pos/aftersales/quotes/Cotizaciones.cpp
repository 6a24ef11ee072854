/*
 * Runs the quotation dialog on top of the sales screen `Padre`: printing and saving read its cart,
 * and opening a stored quotation writes lines back into its grid. Saving stores the cart, notes
 * the new number in `saved_`, raises `Guardada` and then runs the print handler, so a saved
 * quotation is printed and the sale restarted by the same code as a plain print. `ListBox1` and
 * `IndiceCotizaciones` are filled together, row for row, which is how a selected row becomes a
 * quotation id.
 */
#include "pos/aftersales/quotes/Cotizaciones.h"

#include <QKeyEvent>
#include <QShortcut>

#include "pos/aftersales/quotes/QuotePrint.h"
#include "pos/aftersales/quotes/QuoteTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/DeviceSettings.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/Neighbours.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/domain/CustomerRows.h"
#include "reporting/ReportError.h"
#include "schema/Clock.h"
#include "schema/DbError.h"
#include "schema/OutOfRange.h"
#include "schema/SqlTime.h"

namespace morva::aftersales {

namespace {

namespace t = quote_text;

// Days of each "Mostrar:" period; 0: every quotation.
constexpr int kPeriodDays[] = {31, 62, 124, 186, 365, 730, 1460, 0};
// Reach of the list each time the dialog is shown; the periods above apply once the user picks one
// or a save or delete refreshes the list.
constexpr int kDaysOnActivate = 30;

}  // namespace

// `systemSink_` is declared before `printer_` in the class, so it is already constructed when
// `chosenSink` receives it here. Reordering those members would hand over an object that does not
// exist yet.
TFrmCotizaciones::TFrmCotizaciones(core::AppContext& ctx, core::SalesScreen& padre, devices::TicketSink* sink,
                                   QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      Padre(padre),
      printer_(printerFor(ctx, chosenSink(sink, systemSink_))),
      store_(ctx.cnn()) {
    setupUi(this);
    PnGuardar->hide();
    // `activated` fires for the user's choices only, so showEvent can reset the combo in code
    // without the list being read twice.
    connect(CmbDias, &QComboBox::activated, this, &TFrmCotizaciones::CmbDiasChange);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmCotizaciones::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmCotizaciones::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmCotizaciones::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, PnGuardar, &QWidget::hide);
    connect(BitBtn5, &QPushButton::clicked, this, &TFrmCotizaciones::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFrmCotizaciones::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFrmCotizaciones::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TFrmCotizaciones::BitBtn8Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TFrmCotizaciones::BitBtn6Click);
    // F4 works only while the save panel is open, because the customer it looks up belongs to the
    // quotation being saved.
    connect(new QShortcut(Qt::Key_F4, this), &QShortcut::activated, this, [this] {
        if (PnGuardar->isVisible()) BitBtn3Click();
    });
    ListBox1->installEventFilter(this);
    BitBtn1->installEventFilter(this);
    BitBtn8->installEventFilter(this);
    // Takes the sale's customer at once, so a quotation printed without saving still carries it. A
    // sale without customer leaves `Cliente` at 0.
    if (Padre.Cliente() != 0) {
        Cliente = Padre.Cliente();
        lblcliente->setText(Padre.clienteNombre());
    }
}

// Runs at every show, so the follow-up permission and the list are read afresh even if the same
// dialog object is shown again.
void TFrmCotizaciones::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    BitBtn8->setEnabled(core::Permissions(ctx_).Activado(core::permission::kQuoteFollowUp));
    CmbDias->setCurrentIndex(0);
    listQuotes(kDaysOnActivate);
}

// Returning true consumes the key: Enter on the list opens the quotation and does not travel on to
// the dialog, where it could press the default button.
bool TFrmCotizaciones::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == ListBox1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        BitBtn6Click();
        return true;
    }
    if (watched == ListBox1 && key == Qt::Key_Delete) {
        BitBtn7Click();
        return true;
    }
    // Without this, Qt would use Left to move the focus among the neighbouring buttons instead of
    // going to the list.
    if ((watched == BitBtn1 || watched == BitBtn8) && key == Qt::Key_Left) {
        ListBox1->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Both lists are emptied before the query, so after a database error they are both empty and still
// in step; a leftover id would point at the wrong row.
void TFrmCotizaciones::listQuotes(int days) {
    ListBox1->clear();
    IndiceCotizaciones.clear();
    try {
        for (const QuoteListEntry& e : store_.list(days, ctx_.clock().now())) {
            ListBox1->addItem(e.text);
            IndiceCotizaciones.append(e.Id);
        }
    } catch (const db::DbError& e) {
        ctx_.messages().showWithDetail(t::kErrorBase, QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
}

// The bound turns index -1, no choice, into the first period and keeps the index inside the eight
// entries. Index 2 lists 124 days; index 7 passes 0, which drops the date limit.
void TFrmCotizaciones::CmbDiasChange() { listQuotes(kPeriodDays[qBound(0, CmbDias->currentIndex(), 7)]); }

// Gives 0 when nothing is chosen, which callers test for. The isSelected check matters because a
// Qt list can have a current row that is not highlighted.
int TFrmCotizaciones::selectedQuote() const {
    const int row = ListBox1->currentRow();
    return row >= 0 && row < IndiceCotizaciones.size() && ListBox1->currentItem()->isSelected()
               ? IndiceCotizaciones[row]
               : 0;
}

// Reached from its button and from BitBtn5Click after a save. The cart is copied out of `Padre`
// first, because the sale is reset at the end; an error while building or printing is shown and
// the flow still goes on to that reset.
void TFrmCotizaciones::BitBtn1Click() {
    if (Padre.Total() <= 0) {
        ctx_.messages().show(t::kCarritoVacio);
        return;
    }
    QuoteCart cart;
    cart.lines = Padre.lines();
    cart.Total = Padre.Total();
    cart.IVAConf = Padre.IVAConf();
    cart.discount = discountFromCaption(Padre.discountShown());
    // The number printed is the one just saved, or else the one the sale was opened from. With
    // quotation 57 open, a plain print carries 57; saving it as 58 first prints 58. `Guardada` is
    // cleared right after, so `saved_` serves one print only.
    cart.Saldo = Guardada ? saved_ : Padre.CurrCot();
    cart.Vendedor = CmbVendedores->currentText();
    Guardada = false;
    Padre.setCurrCot(0);
    try {
        report::ReportData print = quotePrintData(ctx_.cnn(), cart, Cliente, db::sqlDateTime(ctx_.clock().now()),
                                                  ctx_.session().NombreUsuario());
        // Must come before the job is built, since `print` is moved into it and is no longer
        // usable here afterwards.
        lastData_ = print;
        devices::PrintJob job{core::printSettingsOf(ctx_.conf(), core::TicketDocument::Cotizacion),
                              core::templatesOf(core::TicketDocument::Cotizacion), std::move(print)};
        job.askBetweenCopies = false;
        devices::applyPrintRule(printer_, job);
    } catch (const db::DbError& e) {
        ctx_.messages().showWithDetail(t::kErrorBase, QString::fromUtf8(e.what()), core::MessageKind::Error);
    } catch (const report::ReportError& e) {
        ctx_.messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
    Padre.ReiniciarVentas();
    Padre.focusCodeBox();
    accept();
}

// Prepares the save panel and stores nothing yet. The proposed name joins the customer and the
// time to the minute, so two proposals coincide only for the same customer name within one minute;
// BitBtn5Click then asks before replacing.
void TFrmCotizaciones::BitBtn2Click() {
    if (Padre.Total() <= 0) {
        ctx_.messages().show(t::kCarritoVacio);
        return;
    }
    // Goes back to the sale's customer, dropping one picked during an earlier opening of the
    // panel.
    Cliente = Padre.Cliente();
    if (Cliente == 0) {
        lblcliente->setText(t::kSinCliente);
        txtnombre->clear();
    } else {
        lblcliente->setText(Padre.clienteNombre());
        txtnombre->setText(Padre.clienteNombre() + ctx_.clock().now().toString(QStringLiteral("_dd_MM_yyyy_HH_mm")));
    }
    loadSalespeople();
    PnGuardar->show();
    txtnombre->setFocus();
}

// The empty first entry carries 0, so leaving the combo alone saves seller 0. The id in the item
// data is what gets stored, while the visible text is what gets printed.
void TFrmCotizaciones::loadSalespeople() {
    CmbVendedores->clear();
    CmbVendedores->addItem(QString(), 0);
    for (const domain::Choice& seller : domain::ChoiceLists(ctx_.cnn()).salespeople())
        CmbVendedores->addItem(seller.name, seller.id);
}

// Passes this dialog as the caller of the search; the chosen customer comes back through takePick.
// Without a main window nothing happens.
void TFrmCotizaciones::BitBtn3Click() {
    if (core::MainWindow* main = ctx_.mainWindow())
        main->openPick(QStringLiteral("TFrmBuscaClientes"), QStringLiteral("Buscar Clientes"),
                       core::PickRequest(this, 0, core::search_caller::kQuotationCustomers));
}

void TFrmCotizaciones::takePick(const core::Pick& pick) {
    // A pick of another kind, or one without ids, leaves the current customer as it was.
    if (pick.kind != core::Pick::Kind::Customer || pick.ids.isEmpty()) return;
    Cliente = pick.ids.first().toInt();
    // Only the label follows the new customer; the name in `txtnombre` stays, since the user may
    // have edited it.
    lblcliente->setText(domain::CustomerRows(ctx_.cnn()).name(Cliente).toString());
}

// Each refusal or error returns before the panel is hidden, so the typed data and the cart remain
// for another try. A name already in use needs the user's consent, because the store replaces
// whatever has that name.
void TFrmCotizaciones::BitBtn5Click() {
    const QString nombre = txtnombre->text().trimmed();
    if (nombre.isEmpty()) {
        ctx_.messages().show(t::kNombreVacio);
        return;
    }
    try {
        if (store_.exists(nombre) && !ctx_.messages().confirm(t::kReemplazar)) return;
        QuoteHeader header{nombre, Cliente, CmbVendedores->currentData().toInt(), Padre.Total(),
                           discountFromCaption(Padre.discountShown())};
        saved_ = store_.save(header, Padre.lines(), ctx_.clock().now());
    } catch (const db::OutOfRange& refused) {
        ctx_.messages().show(refused.message(), core::MessageKind::Warning);
        return;
    } catch (const db::DbError& e) {
        ctx_.messages().showWithDetail(t::kErrorGuardar, QString::fromUtf8(e.what()), core::MessageKind::Error);
        return;
    }
    PnGuardar->hide();
    CmbDiasChange();
    // Has to be set before BitBtn1Click, which reads it to choose `saved_` as the printed number.
    Guardada = true;
    BitBtn1Click();
    ctx_.messages().show(t::kGuardada);
}

void TFrmCotizaciones::BitBtn6Click() {
    const int id = selectedQuote();
    if (id == 0) {
        ctx_.messages().show(t::kSelecciona);
        return;
    }
    // A cart with a total is not touched, so the lines of a quotation are never mixed with those
    // of a sale in progress.
    if (Padre.Total() != 0) {
        ctx_.messages().show(t::kPendientes);
        return;
    }
    // The whole quotation is read before `Padre` is changed; a database error therefore leaves the
    // sales screen as it was.
    LoadedQuote quote;
    try {
        quote = store_.load(id, core::isNotZero(ctx_.conf().ConfOrdenAlfabetico));
    } catch (const db::DbError& e) {
        ctx_.messages().showWithDetail(t::kErrorBase, QString::fromUtf8(e.what()), core::MessageKind::Error);
        return;
    }
    Padre.setCurrCot(id);
    // A quotation stored without customer keeps the one the sale already has.
    if (quote.Cliente != 0) Padre.setCliente(quote.Cliente);
    for (const QStringList& cells : quote.cells) Padre.appendLine(cells);
    Padre.ActualizaSuma();
    accept();
    Padre.focusCodeBox();
}

// With nothing selected it also reads the list again. After a confirmed deletion the list is
// refreshed whether or not it succeeded, so it shows what the database really holds.
void TFrmCotizaciones::BitBtn7Click() {
    const int id = selectedQuote();
    if (id == 0) {
        ctx_.messages().show(t::kSelecciona);
        CmbDiasChange();
        return;
    }
    if (!ctx_.messages().confirm(t::kBorrarPrefijo + ListBox1->currentItem()->text() + QLatin1Char('?'))) return;
    try {
        store_.remove(id);
    } catch (const db::DbError& e) {
        ctx_.messages().showWithDetail(t::kErrorBase, QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
    CmbDiasChange();
}

void TFrmCotizaciones::BitBtn8Click() {
    // Closes this modal dialog before asking the main window to open anything.
    reject();
    if (core::MainWindow* main = ctx_.mainWindow()) main->AbreVentana();
}

}  // namespace morva::aftersales
