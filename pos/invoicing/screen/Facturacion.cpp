/*
 * Runs the invoicing screen: it lists unbilled notes and stored invoices, collects the chosen
 * notes, the customer and the options into one InvoiceRequest, and passes that to the routine for
 * the configured mode. The list widgets show text, while IndiceNotas and IndiceFacturas hold the
 * matching ids by row, so a list and its index must change together. Activation settles pending
 * invoices first and then reloads the lists. Cargando blocks closing during that reload, and
 * Facturando keeps an activation from reloading while an operation with a progress window is under
 * way. After a generation the selection is cleared, unless keepSelection_ asks to keep it.
 */
#include "pos/invoicing/screen/Facturacion.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QShortcut>

#include <utility>

#include "pos/core/AppContext.h"
#include "pos/core/CustomerAddress.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/Settings.h"
#include "pos/core/SettingsStore.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/domain/CustomerRows.h"
#include "pos/invoicing/Cfdi33Invoicing.h"
#include "pos/invoicing/InvoiceFiles.h"
#include "pos/invoicing/InvoiceMail.h"
#include "pos/invoicing/InvoicePdf.h"
#include "pos/invoicing/InvoiceSource.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/SealMaterial.h"
#include "pos/invoicing/StampBalance.h"
#include "pos/invoicing/Timbrado.h"
#include "pos/invoicing/cancel/CancelInvoice.h"
#include "pos/invoicing/ine/ComplementoINE.h"
#include "pos/invoicing/preview/PreInvoiceReport.h"
#include "pos/invoicing/screen/FlagWhile.h"
#include "pos/invoicing/screen/StoredInvoiceActions.h"
#include "reporting/Layout.h"
#include "reporting/PreviewWindow.h"
#include "reporting/PrinterOutput.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateLocator.h"
#include "schema/Clock.h"
#include "schema/Database.h"

namespace morva::invoicing {

namespace perm = core::permission;

namespace {

QString text(const char* message) { return QString::fromUtf8(message); }

// Fills a list in one go: the view repaints once, not once per row.
template <class Fill>
void refill(QListWidget* list, Fill fill) {
    list->setUpdatesEnabled(false);
    list->clear();
    fill();
    list->setUpdatesEnabled(true);
}

}  // namespace

// Fills the boxes from the database and wires the signals. The clock lambda holds ctx by
// reference, so the context must outlive the screen, and the lists ask for the time when they need
// it instead of keeping the time of opening.
TFrmFacturacion::TFrmFacturacion(core::AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), lists_(ctx.cnn(), [&ctx] { return ctx.clock().now(); }) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmFacturacion"));
    // Closing deletes the widget, so a pointer to the screen is invalid once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    const QDate today = ctx_.clock().now().date();
    for (QDateEdit* box : {FechaFac, Fechade, Fechaa, fechadefacturas, fechaafacturas}) box->setDate(today);
    // Starts with nothing chosen, so that generate() and preview() can tell a missing choice
    // (index -1) from the first entry.
    CmbUsoCFDI->setCurrentIndex(-1);
    CmbUsuarios->addItem(QStringLiteral("Todos"), 0);
    for (const domain::Choice& user : domain::ChoiceLists(ctx_.cnn()).users()) CmbUsuarios->addItem(user.name, user.id);
    // Settings 211 and 212 hold the IVA and ISR retention rates. The event filter writes them back
    // under the same ids.
    TxtRetencionIVA->setText(core::storedSetting(ctx_.cnn(), 211));
    TxtRetencionISR->setText(core::storedSetting(ctx_.cnn(), 212));

    connect(BtnBuscar, &QPushButton::clicked, this, &TFrmFacturacion::searchNotes);
    connect(TxtCliente, &QLineEdit::returnPressed, this, &TFrmFacturacion::searchNotes);
    connect(BitBtn8, &QPushButton::clicked, this, &TFrmFacturacion::addTypedNote);
    connect(TxtNota, &QLineEdit::returnPressed, this, &TFrmFacturacion::addTypedNote);
    connect(BitBtn7, &QPushButton::clicked, this, &TFrmFacturacion::addCheckedNotes);
    // The selection and its visible list are emptied together, or the screen would show notes that
    // are no longer to be invoiced.
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
        toInvoice_.clear();
        LstNotas->clear();
    });
    connect(BitBtn10, &QPushButton::clicked, this, &TFrmFacturacion::filterNotes);
    connect(BitBtn11, &QPushButton::clicked, this, [this] { showNotes(lists_.recentNotes()); });
    // The clicked signal comes from the user and not from setChecked(), so addCheckedNotes() can
    // reset this box without unchecking the notes it refused.
    connect(ChkTodo, &QCheckBox::clicked, this, [this](bool on) {
        for (int i = 0; i < ChkNotas->count(); ++i) ChkNotas->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmFacturacion::generate);
    connect(txtfactura, &QLineEdit::returnPressed, this, &TFrmFacturacion::generate);
    connect(txtnocliente, &QLineEdit::returnPressed, this, [this] {
        if (txtnocliente->text().isEmpty()) BitBtn3->click();
        else BuscaCliente();
    });
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        if (ctx_.mainWindow())
            ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaClientes"), QStringLiteral("Búsqueda de Clientes"),
                                        core::PickRequest(this, 0, core::search_caller::kInvoiceCustomers));
    });
    auto* search = new QShortcut(QKeySequence(Qt::Key_F4), this);
    // F4 works while the focus is inside this screen, so another open window can use the same key.
    search->setContext(Qt::WidgetWithChildrenShortcut);
    connect(search, &QShortcut::activated, BitBtn3, &QPushButton::click);
    connect(CmbDias, &QComboBox::activated, this,
            [this](int index) { showInvoices(lists_.invoicesOfLastDays(periodDays(index))); });
    connect(BitBtn12, &QPushButton::clicked, this,
            [this] { showInvoices(lists_.invoicesOfLastDays(periodDays(CmbDias->currentIndex()))); });
    connect(BitBtn13, &QPushButton::clicked, this,
            [this] { showInvoices(lists_.invoicesBetween(fechadefacturas->date(), fechaafacturas->date())); });
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { showInvoices(lists_.invoicesOfFolio(Edit1->text())); });
    // Emptying the folio box brings back the list for the chosen period without pressing Enter.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& folio) {
        if (folio.isEmpty()) showInvoices(lists_.invoicesOfLastDays(periodDays(CmbDias->currentIndex())));
    });
    // The list reloads when both search boxes are empty. Clearing the one that had text therefore
    // causes one reload, and clearing an already empty box sends no signal.
    connect(TxtNota, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty() && TxtCliente->text().isEmpty()) showNotes(lists_.recentNotes());
    });
    connect(TxtCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty() && TxtNota->text().isEmpty()) showNotes(lists_.recentNotes());
    });
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmFacturacion::reprint);
    connect(BitBtn6, &QPushButton::clicked, this, &TFrmFacturacion::resend);
    connect(BtnXML, &QPushButton::clicked, this, &TFrmFacturacion::saveXml);
    connect(BitBtn14, &QPushButton::clicked, this, &TFrmFacturacion::preview);
    connect(BtnConsultarTim, &QPushButton::clicked, this, &TFrmFacturacion::consultBalance);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmFacturacion::cancelInvoice);
    // The INE complement and batch invoicing are dialogs of their own.
    connect(BtnIne, &QPushButton::clicked, this, [this] {
        if (ctx_.mainWindow())
            ctx_.mainWindow()->openDialog(QStringLiteral("TFrmComplementoINE"), QStringLiteral("Complemento INE"));
    });
    connect(BitBtn15, &QPushButton::clicked, this, [this] {
        if (ctx_.mainWindow())
            ctx_.mainWindow()->openDialog(QStringLiteral("TFrmFacturacionAutomatica"),
                                          QStringLiteral("Facturación Automática"));
    });
    for (QLineEdit* box : {TxtRetencionIVA, TxtRetencionISR, TxtNota, TxtCliente}) box->installEventFilter(this);

    // Returns an empty path when the user cancels, which saveXml() takes as the order to stop.
    chooseXmlFile = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, QString(), suggested, QStringLiteral("XML (*.xml)"));
    };
    showInvoiceReport = [this](const QString& form, const report::ReportData& printed) {
        const report::TemplateLocator templates(ctx_.session().RutaSistema(), report::shippedTemplatesFolder());
        // The preview has no parent and deletes itself on closing, so it can stay open after this
        // screen is gone.
        auto* preview = new report::PreviewWindow;
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->setDocument(report::layoutReport(templates.load(form), printed));
        preview->show();
    };
    printInvoiceReport = [this](const QString& form, const report::ReportData& printed, bool withDialog) {
        const report::TemplateLocator templates(ctx_.session().RutaSistema(), report::shippedTemplatesFolder());
        report::PrintOptions options;
        options.showDialog = withDialog;
        report::printDocument(report::layoutReport(templates.load(form), printed), options, this);
    };
}

TFrmFacturacion::~TFrmFacturacion() = default;

// The enclosing QMdiSubWindow is looked up here because the screen may not have been placed in one
// when it was constructed. A screen can be shown more than once, and the unique connection keeps
// FormActivate from being called twice per activation.
void TFrmFacturacion::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(window, &QMdiSubWindow::aboutToActivate, this, &TFrmFacturacion::FormActivate, Qt::UniqueConnection);
    FormActivate();
}

void TFrmFacturacion::closeEvent(QCloseEvent* event) {
    if (Cargando) return event->ignore();
    QWidget::closeEvent(event);
}

// Entering one search box clears the other, so a search has one criterion. Leaving a rate box
// checks and stores its value. The event is still passed on, since the boxes need it for their own
// focus handling.
bool TFrmFacturacion::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == TxtNota) TxtCliente->clear();
        if (watched == TxtCliente) TxtNota->clear();
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == TxtRetencionIVA) storeRetention(211, TxtRetencionIVA);
        if (watched == TxtRetencionISR) storeRetention(212, TxtRetencionISR);
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmFacturacion::applyMode(int mode) {
    const ModeControls c = controlsFor(mode);
    for (QWidget* w : {static_cast<QWidget*>(LblFactura), static_cast<QWidget*>(txtfactura)})
        w->setVisible(c.invoiceNumber);
    for (QWidget* w : {static_cast<QWidget*>(LblFechaFac), static_cast<QWidget*>(FechaFac)})
        w->setVisible(c.invoiceDate);
    for (QWidget* w :
         std::initializer_list<QWidget*>{ChkGlobal, ChkParcialidades, ChkRetencion, ChkRetencionISR, TxtRetencionIVA,
                                         TxtRetencionISR, LblPorIVA, LblPorISR, ChkNoDesglosar, BitBtn14})
        w->setVisible(c.options);
    BitBtn2->setVisible(c.reprint);
    BitBtn6->setVisible(c.resend);
    for (QWidget* w : std::initializer_list<QWidget*>{BtnXML, BtnConsultarTim, BtnIne}) w->setVisible(c.stampedFiles);
    for (QWidget* w : std::initializer_list<QWidget*>{LblUsoCFDI, CmbUsoCFDI}) w->setVisible(c.usoCfdi);
}

// Brings the screen up to date with the configuration, the database and the permissions. It runs
// on each activation of the window and after a generation or a cancellation, so a choice or a
// search result in the lists does not survive it.
void TFrmFacturacion::FormActivate() {
    const int mode = ctx_.conf().ConfTipoFactura;
    applyMode(mode);
    // An operation in progress can activate the screen again; stopping here keeps that from
    // starting another settlement or replacing the lists under it.
    if (Facturando) return;
    // Comes before the lists are read, so that they show the state the settlement leaves behind.
    settlePending();
    account_ = invoiceMailAccount(ctx_.conf(), ctx_.installation().settingsFile(), ctx_.installation().secrets());
    // Mode 1 takes no automatic number: only mode 2 locks the box.
    txtfactura->setEnabled(!(core::isOne(ctx_.conf().ConfConseAuto) && mode == 2));
    Cargando = true;
    showNotes(lists_.activationNotes());
    CmbDias->setCurrentIndex(0);
    showInvoices(lists_.invoicesOfLastDays(periodDays(0)));
    core::Permissions permissions(ctx_);
    const bool invoices = permissions.Activado(perm::kInvoiceIssue);
    // Reprinting follows the permission to issue invoices, while cancelling has one of its own.
    BitBtn1->setEnabled(invoices);
    BitBtn2->setEnabled(invoices);
    BitBtn4->setEnabled(permissions.Activado(perm::kInvoiceCancel));
    Cargando = false;
}

// Row i of ChkNotas belongs to IndiceNotas[i]. Both are rebuilt here in the same order, and
// addCheckedNotes() relies on that to find the id of a checked row.
void TFrmFacturacion::showNotes(const std::vector<NoteRow>& rows) {
    IndiceNotas.clear();
    refill(ChkNotas, [&] {
        for (const NoteRow& row : rows) {
            auto* item = new QListWidgetItem(row.line, ChkNotas);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            IndiceNotas.push_back(row.id);
        }
    });
}

// Keeps IndiceFacturas in step with the rows, as showNotes() does for the notes; chosenInvoice()
// and cancelInvoice() take the folio from it.
void TFrmFacturacion::showInvoices(const std::vector<InvoiceRow>& rows) {
    IndiceFacturas.clear();
    refill(LstFacturas, [&] {
        for (const InvoiceRow& row : rows) {
            LstFacturas->addItem(row.line);
            IndiceFacturas.push_back(row.folio);
        }
    });
}

// Accepts surrounding spaces and a sign: " 125 " gives 125. An empty text, "12a" or a number too
// large for 64 bits gives no value, which callers must tell apart from 0.
std::optional<qint64> TFrmFacturacion::typedNumber(const QLineEdit* box) {
    bool ok = false;
    const qint64 number = box->text().trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return number;
}

// A typed note number takes precedence over a customer number, and with both boxes empty the
// recent notes are shown. Text that is not a number empties the list without a message; the
// message is kept for a readable note number that finds nothing.
void TFrmFacturacion::searchNotes() {
    if (!TxtNota->text().isEmpty()) {
        const auto nota = typedNumber(TxtNota);
        if (!nota) return showNotes({});
        const std::vector<NoteRow> rows = lists_.unbilledNote(*nota);
        showNotes(rows);
        if (rows.empty()) ctx_.messages().show(text(texts::kNoteNotFound));
    } else if (!TxtCliente->text().isEmpty()) {
        const auto cliente = typedNumber(TxtCliente);
        showNotes(cliente ? lists_.customerNotes(*cliente) : std::vector<NoteRow>{});
    } else {
        showNotes(lists_.recentNotes());
    }
}

void TFrmFacturacion::addCheckedNotes() {
    for (int i = 0; i < ChkNotas->count(); ++i) {
        QListWidgetItem* item = ChkNotas->item(i);
        if (item->checkState() != Qt::Checked) continue;
        // The note is read again because the list may be older than the database: it could have
        // been invoiced since it was shown.
        const auto rows = lists_.unbilledNote(IndiceNotas[size_t(i)]);
        if (rows.empty()) {
            ctx_.messages().show(text(texts::kNoteNotFound));
            continue;
        }
        const NotesToInvoice::Added added = toInvoice_.add(rows.front());
        // A refused note keeps its check mark and the loop goes on, so one duplicate does not hold
        // up the others.
        if (added == NotesToInvoice::Added::Duplicate) {
            ctx_.messages().show(text(texts::kNoteDuplicate));
            continue;
        }
        if (added == NotesToInvoice::Added::Full) {
            ctx_.messages().show(text(texts::kNotesFull));
            // Once the selection is full the remaining checked notes would be refused too, so the
            // loop ends after one message.
            break;
        }
        LstNotas->addItem(item->text());
        item->setCheckState(Qt::Unchecked);
        // Each added note sets the payment condition, so the last one decides: a credit note
        // followed by a cash note leaves index 0.
        CmbCondiciones->setCurrentIndex(rows.front().credito ? 1 : 0);
    }
    // Clearing a box that had text also reloads the recent notes through its textChanged handler.
    TxtCliente->clear();
    TxtNota->clear();
    ChkTodo->setChecked(false);
}

// Puts the typed note through the same path as a checked one: it searches for it, checks the first
// row found and lets addCheckedNotes() do the adding, with its tests for duplicates and a full
// selection.
void TFrmFacturacion::addTypedNote() {
    if (TxtNota->text().isEmpty()) return ctx_.messages().show(text(texts::kNoteBoxEmpty));
    const auto nota = typedNumber(TxtNota);
    if (!nota) return;
    // Writes the number back in plain form, so " 0125" becomes "125".
    TxtNota->setText(QString::number(*nota));
    searchNotes();
    // searchNotes() has already told the user that nothing was found.
    if (ChkNotas->count() == 0) return;
    ChkNotas->item(0)->setCheckState(Qt::Checked);
    addCheckedNotes();
}

void TFrmFacturacion::filterNotes() {
    showNotes(lists_.filteredNotes(Fechade->date(), Fechaa->date(), CmbUsuarios->currentData().toInt(),
                                   ChkContado->isChecked(), ChkCredito->isChecked()));
}

void TFrmFacturacion::BuscaCliente() {
    const auto id = typedNumber(txtnocliente);
    // Text that is not a number is looked up as -1; the test on id below refuses it whatever that
    // lookup returns.
    const std::optional<domain::Customer> c = domain::CustomerRows(ctx_.cnn()).find(id.value_or(-1));
    if (!id || !c) return ctx_.messages().show(text(texts::kCustomerNotFound));
    customer_ = c->Id;
    lblnombre->setText(c->Nombre);
    lbldireccion->setText(c->Direccion);
}

// Receives the result of the customer search opened by BitBtn3. Picks of another kind are ignored,
// and of several ids the first is used.
void TFrmFacturacion::takePick(const core::Pick& pick) {
    if (pick.kind != core::Pick::Kind::Customer || pick.ids.isEmpty()) return;
    const std::optional<domain::Customer> c = domain::CustomerRows(ctx_.cnn()).find(pick.ids.first().toLongLong());
    if (!c) return;
    customer_ = c->Id;
    // Setting the text does not emit returnPressed, so BuscaCliente() is not triggered and the
    // labels are filled here.
    txtnocliente->setText(QString::number(*customer_));
    lblnombre->setText(c->Nombre);
    lbldireccion->setText(core::addressLine(c->Direccion, c->Numeroext, c->Numeroint, c->Colonia));
}

// Invoices the given notes for one customer with the options currently set on the screen,
// replacing any selection. The notes are added by id alone, without the lookup that the
// interactive paths make.
void TFrmFacturacion::generateForBatch(qint64 cliente, const std::vector<qint64>& notes) {
    toInvoice_.clear();
    LstNotas->clear();
    for (qint64 id : notes) {
        toInvoice_.add({id, false, QString::number(id)});
        LstNotas->addItem(QString::number(id));
    }
    txtnocliente->setText(QString::number(cliente));
    // BuscaCliente() leaves customer_ alone when it finds nobody. Without this reset a failed
    // lookup would invoice the notes to the previous customer.
    customer_.reset();
    BuscaCliente();
    // The flag has to be up during generate(), because invoiceStored() then prints the invoice
    // instead of opening a preview.
    const FlagWhile batch(DesdeFacAutomatica);
    generate();
}

// Adds a sale's note to the current selection without clearing it, and fills in the customer even
// when the note was not added. The invoice is not generated here: the focus goes to the button so
// that the user can confirm.
void TFrmFacturacion::takeSale(int nota, int cliente) {
    const auto rows = lists_.unbilledNote(nota);
    if (rows.empty()) {
        ctx_.messages().show(text(texts::kNoteNotFound));
    } else if (toInvoice_.add(rows.front()) == NotesToInvoice::Added::Added) {
        LstNotas->addItem(rows.front().line);
        CmbCondiciones->setCurrentIndex(rows.front().credito ? 1 : 0);
    }
    txtnocliente->setText(QString::number(cliente));
    BuscaCliente();
    activateWindow();
    BitBtn1->setFocus();
}

// Called when a rate box loses the focus. Unchanged text is not written again, and an unreadable
// rate is replaced by the stored one, so the box and the setting agree afterwards.
void TFrmFacturacion::storeRetention(int settingId, QLineEdit* box) {
    const QString stored = core::storedSetting(ctx_.cnn(), settingId);
    if (box->text() == stored) return;
    const auto rate = retentionRate(box->text());
    if (!rate) {
        box->setText(stored);
        return ctx_.messages().show(text(texts::kRateInvalid));
    }
    core::storeSetting(ctx_.cnn(), settingId, box->text());
}

// Checks the request, disables the button against a second start and runs the configured mode. A
// refusal returns before the clean-up object exists, so the notes and the customer stay in place
// for the user to correct.
void TFrmFacturacion::generate() {
    Previsualizar = false;
    const int mode = ctx_.conf().ConfTipoFactura;
    if (const auto refusal = generateRefusal(customer_.has_value(), mode, CmbUsoCFDI->currentIndex() >= 0,
                                             ChkGlobal->isChecked()))
        return ctx_.messages().show(*refusal);
    BitBtn1->setEnabled(false);
    // The clean-up runs however the mode ends, an escaping error included.
    struct CleanUp {
        TFrmFacturacion* screen;
        ~CleanUp() {
            // Reading the flag also resets it, so it holds for one run. When it was set, the
            // selection stays and the button is enabled directly, because FormActivate() is not
            // called on this path.
            if (std::exchange(screen->keepSelection_, false)) screen->BitBtn1->setEnabled(true);
            else screen->cleanUpAfterGeneration();
        }
    } cleanUp{this};
    runMode(mode);
}

// Copies the state of the screen into a request, so that preview() and generation work from the
// same values. A missing customer becomes 0 and an unreadable rate becomes 0; callers check for
// the customer beforehand through generateRefusal().
InvoiceRequest TFrmFacturacion::request() const {
    InvoiceRequest request;
    request.notes = toInvoice_.ids();
    request.customer = customer_.value_or(0);
    InvoiceOptions& o = request.options;
    o.global = ChkGlobal->isChecked();
    o.parcialidades = ChkParcialidades->isChecked();
    o.noDesglosar = ChkNoDesglosar->isChecked();
    o.retainIva = ChkRetencion->isChecked();
    o.retainIvaRate = retentionRate(TxtRetencionIVA->text()).value_or(0);
    o.retainIsr = ChkRetencionISR->isChecked();
    o.retainIsrRate = retentionRate(TxtRetencionISR->text()).value_or(0);
    o.credito = CmbCondiciones->currentIndex() == 1;
    o.usoCfdi = CmbUsoCFDI->currentText();
    o.comentarios = TxtComentarios->text();
    // The complement is read from its dialog if that exists; otherwise o.ine keeps its default.
    if (ctx_.dialogs().exists<TFrmComplementoINE>()) o.ine = ctx_.dialogs().get<TFrmComplementoINE>().complement();
    return request;
}

// Sets up the invoicing object with hooks taken from the progress window. Callers declare the
// progress window first, so it is destroyed after the object that uses it.
Cfdi33Invoicing TFrmFacturacion::cfdi33(TFrmTimbrado& progress) {
    Cfdi33Invoicing invoicing(
        ctx_.cnn(), ctx_.installation().secrets(),
        StampingClient(StampingEndpoints::fromInstallation(ctx_.installation().settingsFile().toStdString())),
        ctx_.messages(), ctx_.session().RutaServerArchivos().toStdString(), [this] { return ctx_.clock().now(); });
    invoicing.setExchange(progress.stampingExchange());
    invoicing.setSteps(progress.stampingSteps());
    invoicing.setCompanyFolder(ctx_.session().RutaSistema());
    invoicing.setProgramFolder(ctx_.folder().path().toStdString());
    invoicing.setOutput(this);
    return invoicing;
}

// Modes 1 to 4 have routines of their own. Modes 5 and 6 share the same set-up and differ in the
// call that stamps the invoice.
void TFrmFacturacion::runMode(int mode) {
    if (mode == 1 || mode == 2) return paperInvoice(mode);
    if (mode == 3) return FacElectronica();
    if (mode == 4) return FacFactureya();
    if (mode != 5 && mode != 6) return;  // no other modes exist
    TFrmTimbrado progress(this);
    Cfdi33Invoicing invoicing = cfdi33(progress);
    const FlagWhile facturando(Facturando);
    if (mode == 5) invoicing.TimbradoFel(request());
    else invoicing.TimbradoFel33(request());
}

void TFrmFacturacion::settlePending() {
    // Closing the progress window activates the screen again: a provider that
    // did not answer is asked again only after a pause.
    constexpr qint64 kAskAgainMs = 60 * 1000;
    // After a failure at second 0, an activation at second 20 returns here and one at second 61
    // asks again. An invalid timer means that no failure is waiting, so there is no pause.
    if (unanswered_.isValid() && unanswered_.elapsed() < kAskAgainMs) return;
    TFrmTimbrado progress(this);
    Cfdi33Invoicing invoicing = cfdi33(progress);
    const FlagWhile facturando(Facturando);
    if (invoicing.settlePending()) unanswered_.invalidate();
    else unanswered_.start();
}

// Shows the invoice as a report without stamping or storing it, using the same refusal check and
// the same request() as generate().
void TFrmFacturacion::preview() {
    const int mode = ctx_.conf().ConfTipoFactura;
    if (const auto refusal = generateRefusal(customer_.has_value(), mode, CmbUsoCFDI->currentIndex() >= 0,
                                             ChkGlobal->isChecked()))
        return ctx_.messages().show(*refusal);
    Previsualizar = true;
    try {
        const InvoiceSettings settings = readInvoiceSettings(ctx_.cnn(), ctx_.installation().secrets());
        preInvoice_ = buildPreInvoice(loadInvoiceInput(ctx_.cnn(), request(), settings), mode);
    } catch (const InvoiceRefusal& refusal) {
        // Drops the pre-invoice of an earlier preview, so it cannot be taken for the refused one.
        preInvoice_.reset();
        return ctx_.messages().show(QString::fromStdString(refusal.what()));
    }
    const QString form = preInvoiceTemplate(mode);
    if (form.isEmpty()) return;
    try {
        showInvoiceReport(form, preInvoiceReport(ctx_.cnn(), *preInvoice_));
    } catch (const std::exception& e) {
        ctx_.messages().show(QString::fromStdString(e.what()), core::MessageKind::Error);
    }
}

void TFrmFacturacion::consultBalance() {
    const int mode = ctx_.conf().ConfTipoFactura;
    const InvoiceSettings settings = readInvoiceSettings(ctx_.cnn(), ctx_.installation().secrets());
    const StampingClient client(StampingEndpoints::fromInstallation(ctx_.installation().settingsFile().toStdString()));
    // Declared outside the block below, so that the progress window is gone before the result is
    // shown in a message.
    BalanceOutcome outcome;
    {
        const FlagWhile facturando(Facturando);
        TFrmTimbrado progress(this);
        // The lambda writes to outcome by reference, so the exchange must not return before the
        // call has finished. The invoicing:: prefix is needed because the method of the same name
        // hides the free function.
        progress.balanceExchange()(
            [&] { outcome = invoicing::consultBalance(client, mode, settings.account, settings.accountPassword); });
    }
    const QString message = QString::fromStdString(outcome.message);
    if (outcome.failed)
        ctx_.messages().showWithDetail(message, QString::fromStdString(outcome.detail), core::MessageKind::Error);
    else ctx_.messages().show(message, core::MessageKind::Information);
}

void TFrmFacturacion::cancelInvoice() {
    const int row = LstFacturas->currentRow();
    // currentRow() is -1 when no row is current, so this has to be tested before the conversion to
    // size_t.
    if (row < 0 || size_t(row) >= IndiceFacturas.size()) return;
    if (cancelInvoiceOfScreen(ctx_, this, IndiceFacturas[size_t(row)])) FormActivate();
}

// Gives no value when no row is current; otherwise it looks up the stamped invoice by the folio of
// that row. Callers take an empty result as nothing to do.
std::optional<StoredInvoice> TFrmFacturacion::chosenInvoice() {
    const int row = LstFacturas->currentRow();
    if (row < 0 || size_t(row) >= IndiceFacturas.size()) return std::nullopt;
    return stampedInvoice(ctx_.cnn(), IndiceFacturas[size_t(row)]);
}

void TFrmFacturacion::reprint() {
    const int mode = ctx_.conf().ConfTipoFactura;
    if (mode == 1 || mode == 2) return reprintPaper(mode);
    const QString form = stampedInvoiceForm(mode);
    if (form.isEmpty()) return;
    const auto invoice = chosenInvoice();
    if (!invoice) return;
    // The cancelled state is read from the row's text, so the marker written into the invoice
    // lines and the one searched for here must stay the same.
    const bool cancelled = LstFacturas->currentItem()->text().contains(QStringLiteral("***CANCELADA"));
    bool qrMissing = false;
    const report::ReportData printed = reprintData(
        ctx_.cnn(), *invoice, ctx_.session().RutaServerArchivos().toStdString(), cancelled, qrMissing);
    if (qrMissing) ctx_.messages().show(text(texts::kQrMissing), core::MessageKind::Warning);
    showInvoiceReport(form, printed);
}

// Writes the invoice's files again before mailing them, so it does not depend on the earlier ones
// still being there. If that fails, nothing is sent. Mode 3 leaves for its own routine before
// this.
void TFrmFacturacion::resend() {
    const int mode = ctx_.conf().ConfTipoFactura;
    const QString form = stampedInvoiceForm(mode);
    if (form.isEmpty()) return;
    const auto invoice = chosenInvoice();
    if (!invoice) return;
    if (mode == 3) return resendRemote(*invoice);
    const std::filesystem::path serverFolder = ctx_.session().RutaServerArchivos().toStdString();
    InvoiceFileNames files;
    bool qrMissing = false;
    try {
        files = rewriteInvoiceFiles(ctx_.cnn(), *invoice, form, serverFolder, ctx_.session().RutaSistema(), qrMissing);
    } catch (const std::exception& e) {
        return ctx_.messages().show(QString::fromStdString(e.what()), core::MessageKind::Error);
    }
    if (qrMissing) ctx_.messages().show(text(texts::kQrMissing), core::MessageKind::Warning);
    mail(*invoice, files, QStringLiteral("6"), text(texts::kMailResendFailed));
}

void TFrmFacturacion::mail(const StoredInvoice& invoice, const InvoiceFileNames& files, const QString& signature,
                           const QString& failed) {
    const CustomerMail to = invoiceCustomerMail(ctx_.cnn(), invoice);
    TFrmTimbrado progress(this);
    InvoiceMailer mailer(
        invoiceMailSettings(ctx_.conf(), account_, ctx_.installation().settingsFile()),
        [this](const QString& initial) {
            bool ok = false;
            const QString answer = QInputDialog::getText(
                this, QStringLiteral("Morva Lorimet"),
                QStringLiteral("Por favor captura el mensaje a enviar en el correo..."), QLineEdit::Normal, initial,
                &ok);
            // Cancelling the box does not stop the mail: it goes on with the proposed text.
            return ok ? answer : initial;
        },
        progress.mailExchange());
    // The final slash makes this a folder prefix: a base of /srv gives /srv/XML/.
    const QString folder =
        QString::fromStdString(
            (std::filesystem::path(ctx_.session().RutaServerArchivos().toStdString()) / "XML").string()) +
        QLatin1Char('/');
    const QString sent = mailer.EnviarCorreoFactura(files.xml, files.pdf, folder, to.correo, to.correo2,
                                                    account_.ConfCuentacopia,
                                                    QString::fromStdString(invoice.referencia()), signature);
    if (mailer.lastTlsNotOffered()) ctx_.messages().show(text(texts::kMailSinCifrar), core::MessageKind::Error);
    // The mailer reports failure as the text "False", not as a bool; the reason comes from
    // lastError().
    if (sent == QLatin1String("False"))
        ctx_.messages().showWithDetail(failed, QString::fromStdString(mailer.lastError()), core::MessageKind::Error);
}

// Outputs an invoice that is already stored: a batch prints it, otherwise a preview opens. It is
// then mailed if the configuration asks for automatic mail.
void TFrmFacturacion::invoiceStored(const StoredInvoice& invoice) {
    bool qrMissing = false;  // told once already, when the invoice's PDF was written
    const report::ReportData printed = reprintData(ctx_.cnn(), invoice,
                                                   ctx_.session().RutaServerArchivos().toStdString(), false, qrMissing);
    // The counter is compared before it goes up, so the print dialog appears for the first
    // invoice, at 0, and the following ones print without asking.
    if (DesdeFacAutomatica) printInvoiceReport(invoiceForm(invoice), printed, ContadorImpresiones++ == 0);
    else showInvoiceReport(invoiceForm(invoice), printed);
    if (ctx_.conf().ConfCorreoAut != QLatin1String("1")) return;
    const std::filesystem::path xml = invoiceXmlPath(ctx_.session().RutaServerArchivos().toStdString(), invoice);
    const InvoiceFileNames files{
        QString::fromStdString(std::filesystem::path(xml).replace_extension(".pdf").filename().string()),
        QString::fromStdString(xml.filename().string())};
    mail(invoice, files, QStringLiteral("5"), text(texts::kMailFailed));
}

// Suggests the invoice's uuid as the file name. A failed write is reported in a message and leaves
// the screen as it was.
void TFrmFacturacion::saveXml() {
    const auto invoice = chosenInvoice();
    if (!invoice) return;
    const QString path = chooseXmlFile(QString::fromStdString(invoice->uuid) + QStringLiteral(".xml"));
    if (path.isEmpty()) return;
    try {
        saveStoredXml(*invoice, path);
    } catch (const std::exception& e) {
        ctx_.messages().show(QString::fromStdString(e.what()), core::MessageKind::Error);
    }
}

void TFrmFacturacion::cleanUpAfterGeneration() {
    if (ctx_.dialogs().exists<TFrmComplementoINE>()) ctx_.dialogs().get<TFrmComplementoINE>().Button1Click();
    toInvoice_.clear();
    LstNotas->clear();
    FormActivate();  // enables "Generar Factura" again by the permission
    txtfactura->clear();
    txtnocliente->clear();
    lbldireccion->clear();
    lblnombre->clear();
    // Goes together with the emptied customer boxes; otherwise the next generation would use a
    // customer the screen no longer shows.
    customer_.reset();
}

}  // namespace morva::invoicing
