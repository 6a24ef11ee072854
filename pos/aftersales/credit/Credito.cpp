/*
 * Runs the credit screen on top of CreditService: it picks a customer or everybody, shows one of
 * four lists and collects the controls for payments, discounts, statements and file loading.
 * AbrirCredito is the hub: it stores the list kind, reads rows_ and refills the grid, and the
 * handlers return to it after a change. Grid row r always stands for rows_[r], which is how the
 * focused and selected rows are found again. A payment works on a PaymentInput copied from the
 * controls, and afterPayment then resets them according to the result.
 */
#include "pos/aftersales/credit/Credito.h"

#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QShortcut>
#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/aftersales/GridCells.h"
#include "pos/aftersales/ScreenPrinter.h"
#include "pos/aftersales/credit/CancelacionesCredito.h"
#include "pos/aftersales/credit/CreditTexts.h"
#include "pos/aftersales/credit/HistorialPagos.h"
#include "pos/aftersales/credit/SeguimientoNota.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/BackgroundWork.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/domain/ChoiceLists.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateEditor.h"
#include "schema/Clock.h"
#include "schema/Database.h"

namespace morva::aftersales {

namespace {

namespace t = credit_text;
namespace m = core::permission;

// The order must match the list of cell texts built in fillGrid.
enum Column { ColDocumento, ColNomCliente, ColCantidad, ColFecha, ColVencimiento, ColSaldo, ColFactura, ColInfo };

const QColor kOverdue(0xFF, 0x80, 0x00);

// Shared by the preview and the template editor, so both act on the template that the detail box
// selects.
QString statementTemplate(bool detallado) {
    return detallado ? QStringLiteral("EstadoDeCuenta") : QStringLiteral("EstadoDeCuentaSinDetalle");
}

}  // namespace

TFrmCredito::TFrmCredito(core::AppContext& ctx, devices::TicketSink* sink, QWidget* parent)
    : QWidget(parent), ctx_(ctx), givenSink_(sink), service_(ctx, printerFor(ctx, chosenSink(sink, systemSink_))) {
    setupUi(this);
    Shape1 = new QFrame(PanelListas);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setStyleSheet(QStringLiteral("background: #1e6fd9"));
    grid->setColumnWidth(ColNomCliente, 140);
    // The customer's name is shown only while every customer is listed.
    grid->setColumnHidden(ColNomCliente, true);
    Label3->hide();
    LBlTotalSeleccionadas->hide();

    core::acceptOnlyAmounts(TxtCantidad);
    core::acceptOnlyDigits(txtnocliente);
    Fecha->setDateTime(ctx.clock().now());
    Fecha->setEnabled(allowed(m::kPaymentDate));
    // cuentas_ runs parallel to the combo box: the id at position i belongs to the item at index
    // i, so both must be filled in the same pass.
    for (const domain::BankAccount& cuenta : domain::ChoiceLists(ctx.cnn()).bankAccountsByBank()) {
        CmbCuentas->addItem(cuenta.Banco + QLatin1Char('-') + cuenta.Cuenta);
        cuentas_ << cuenta.id;
    }
    // No account is chosen at the start; paymentInput turns the index -1 into account 0, which the
    // service refuses when a bank movement is required.
    CmbCuentas->setCurrentIndex(-1);

    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    // Limits F4 to the times when the focus is on this screen or one of its children.
    f4->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f4, &QShortcut::activated, this, &TFrmCredito::BitBtn3Click);
    connect(txtnocliente, &QLineEdit::returnPressed, this, &TFrmCredito::txtnoclienteEnter);
    connect(TxtCantidad, &QLineEdit::returnPressed, this, &TFrmCredito::BtnPagarClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmCredito::BitBtn3Click);
    // This signal comes from the user's click and not from setChecked, so code that changes the
    // box must call the handler itself.
    connect(ChkTodos, &QCheckBox::clicked, this, &TFrmCredito::ChkTodosClick);
    // The numbers passed here and below are the values of CreditList.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { AbrirCredito(1); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { AbrirCredito(2); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { AbrirCredito(3); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { AbrirCredito(4); });
    connect(grid, &QTableWidget::itemSelectionChanged, this, &TFrmCredito::showSelectionTotal);
    connect(BtnPagar, &QPushButton::clicked, this, &TFrmCredito::BtnPagarClick);
    connect(pagarnota, &QPushButton::clicked, this, &TFrmCredito::pagarnotaClick);
    // Follows toggled, so the account list is also enabled when the code ticks the box.
    connect(ChkBancos, &QCheckBox::toggled, CmbCuentas, &QComboBox::setEnabled);
    connect(BitBtn5, &QPushButton::clicked, this, &TFrmCredito::BitBtn5Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TFrmCredito::BitBtn9Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFrmCredito::BitBtn7Click);
    connect(BitBtn11, &QPushButton::clicked, this, &TFrmCredito::BitBtn11Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFrmCredito::BitBtn6Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TFrmCredito::BitBtn8Click);
    connect(BitBtn18, &QPushButton::clicked, this, &TFrmCredito::BitBtn18Click);
    applyModules();
}

TFrmCredito::~TFrmCredito() = default;

// Permissions are read again each time the screen is shown, and the bar is placed anew because it
// copies the button's geometry at that moment.
void TFrmCredito::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyModules();
    moveBar(BitBtn1);
}

bool TFrmCredito::allowed(int module) const { return core::Permissions(ctx_).Activado(module); }

// The statement, history, discount and customer search need one customer, so they are off while
// everybody is listed, whatever the permissions say.
void TFrmCredito::applyModules() {
    const bool todos = ChkTodos->isChecked();
    const bool one = !todos;
    Pago1->setEnabled(allowed(m::kPayByAmount));
    Pago2->setEnabled(allowed(m::kPayByNote));
    BitBtn5->setEnabled(one && allowed(m::kStatement));
    BitBtn7->setEnabled(one && allowed(m::kPaymentHistory));
    BitBtn8->setEnabled(one && allowed(m::kDiscounts));
    BitBtn6->setEnabled(allowed(m::kPaymentCancellation));
    BitBtn9->setEnabled(allowed(m::kTemplateDesign));
    BitBtn3->setEnabled(one);
}

void TFrmCredito::moveBar(QWidget* button) {
    Shape1->setGeometry(button->x(), button->y() + button->height(), button->width(), 3);
    Shape1->raise();
    Shape1->show();
}

// Remembers the kind of list even when it then stops for lack of a customer. The total shown is
// the open debt for all four kinds, the paid list included.
void TFrmCredito::AbrirCredito(int Tipo) {
    Label3->hide();
    LBlTotalSeleccionadas->hide();
    tipoMuestreo_ = Tipo;
    const bool todos = ChkTodos->isChecked();
    if (cliente_ == 0 && !todos) {
        ctx_.messages().show(t::kSeleccionaOTodos);
        return;
    }
    const int cliente = todos ? 0 : cliente_;
    lbltotal->setText(moneyCell(service_.adeudo(cliente)));
    grid->setColumnHidden(ColNomCliente, !todos);
    rows_ = service_.rows(static_cast<CreditList>(Tipo), cliente);
    fillGrid();
    const bool paid = Tipo == 4;
    // There is nothing to pay or discount on paid rows, so those controls disappear and come back
    // with the next open list.
    for (QWidget* w : {static_cast<QWidget*>(Pago1), static_cast<QWidget*>(Pago2), static_cast<QWidget*>(BitBtn8),
                       static_cast<QWidget*>(BitBtn18)})
        w->setVisible(!paid);
    // List 3 takes index 2, BitBtn4; a number outside 1 to 4 falls back to the first button.
    moveBar(QList<QWidget*>{BitBtn1, BitBtn2, BitBtn4, BitBtn10}.value(Tipo - 1, BitBtn1));
    applyModules();
}

void TFrmCredito::fillGrid() {
    grid->clearContents();
    grid->setRowCount(rows_.size());
    // The overdue test reads just the date, so without this a note paid long ago would be painted
    // as late.
    const bool paint = tipoMuestreo_ != 4;
    for (int r = 0; r < rows_.size(); ++r) {
        const CreditRow& row = rows_[r];
        setRow(grid, r,
               {QString::number(row.Documento), row.NomCliente, moneyCell(row.Cantidad), dateCell(row.Fecha),
                dateCell(row.FechaVencimiento), moneyCell(row.Saldo), row.Factura, row.InformacionEx});
        if (paint && service_.overdue(row))
            for (int c = 0; c < grid->columnCount(); ++c) grid->item(r, c)->setBackground(kOverdue);
    }
    // Focusing the first row gives the payment and discount buttons a row to act on straight away.
    if (!rows_.isEmpty()) grid->setCurrentCell(0, 0);
}

// A total appears from two selected rows on: balances of 100 and 50 show 150. A row index outside
// rows_ yields a default row and adds 0.
void TFrmCredito::showSelectionTotal() {
    const QModelIndexList selected = grid->selectionModel()->selectedRows();
    const bool several = selected.size() >= 2;
    Label3->setVisible(several);
    LBlTotalSeleccionadas->setVisible(several);
    if (!several) return;
    double total = 0;
    for (const QModelIndex& index : selected) total += rows_.value(index.row()).Saldo;
    LBlTotalSeleccionadas->setText(moneyCell(total));
}

std::optional<CreditRow> TFrmCredito::focusedRow() const {
    const int r = grid->currentRow();
    if (r < 0 || r >= rows_.size()) return std::nullopt;
    return rows_[r];
}

// An unknown id leaves the customer already loaded in place.
void TFrmCredito::loadCustomer(int id) {
    const auto found = service_.customer(id);
    if (!found) return;
    cliente_ = id;
    txtnocliente->setText(QString::number(id));
    lblnombre->setText(found->first);
    lbldireccion->setText(found->second);
}

void TFrmCredito::clearCustomer() {
    cliente_ = 0;
    txtnocliente->clear();
    lblnombre->clear();
    lbldireccion->clear();
}

void TFrmCredito::BitBtn3Click() {
    // F4 reaches this handler without passing through the button, so the disabled state has to be
    // checked here.
    if (!BitBtn3->isEnabled() || !ctx_.mainWindow()) return;
    ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaClientes"), QStringLiteral("Buscar Clientes"),
                                core::PickRequest(this, 0, core::search_caller::kCreditCustomers));
}

// Receives the choice from both search windows. A discount goes to the row focused when the choice
// arrives; a customer is loaded and its open list shown.
void TFrmCredito::takePick(const core::Pick& pick) {
    if (pick.ids.isEmpty()) return;
    if (pick.kind == core::Pick::Kind::Discount) {
        Descuento(pick.ids.first().toInt());
        return;
    }
    if (pick.kind != core::Pick::Kind::Customer) return;
    loadCustomer(pick.ids.first().toInt());
    txtnocliente->setFocus();
    AbrirCredito(1);
}

void TFrmCredito::txtnoclienteEnter() {
    // Enter on an empty box opens the customer search instead of reporting an error.
    const QString text = txtnocliente->text().trimmed();
    if (text.isEmpty()) {
        BitBtn3Click();
        return;
    }
    if (!service_.customer(text.toInt())) {
        ctx_.messages().show(t::kClienteNoEncontrado);
        return;
    }
    loadCustomer(text.toInt());
    grid->setFocus();
    AbrirCredito(1);
}

// Switching in either direction drops the loaded customer, since a payment takes its customer from
// the focused row in one mode and from cliente_ in the other.
void TFrmCredito::ChkTodosClick() {
    const bool todos = ChkTodos->isChecked();
    clearCustomer();
    ChkSeleccionada->setChecked(todos);
    ChkSeleccionada->setEnabled(!todos);
    // With everybody listed a payment goes to one row, so selecting several is not offered.
    grid->setSelectionMode(todos ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    if (todos) {
        lblnombre->setText(t::kTodos);
        AbrirCredito(1);
        return;
    }
    // Cleared before the grid, so a selection signal sent while the rows go away finds no old
    // balances.
    rows_.clear();
    grid->setRowCount(0);
    lbltotal->clear();
    grid->setColumnHidden(ColNomCliente, true);
    txtnocliente->setFocus();
    moveBar(BitBtn1);
    applyModules();
}

PaymentInput TFrmCredito::paymentInput() const {
    PaymentInput in;
    in.amount = TxtCantidad->text();
    in.fecha = Fecha->dateTime();
    // The first box ticked in this order wins, and cash is what remains when none is.
    in.tender = chktar->isChecked()     ? Tender::Tarjeta
                : chkche->isChecked()   ? Tender::Cheque
                : ChkDep->isChecked()   ? Tender::Deposito
                : ChkTrans->isChecked() ? Tender::Transferencia
                                        : Tender::Efectivo;
    in.no = TxtChq->text();
    in.referencia = TxtDep->text();
    in.cuenta = TxtCuenta->text();
    in.infoExtra = TxtInfoExtra->text();
    in.afectarBancos = ChkBancos->isChecked();
    in.cuentaBanco = cuentas_.value(CmbCuentas->currentIndex(), 0);
    in.cliente = cliente_;
    in.todos = ChkTodos->isChecked();
    in.seleccionadas = ChkSeleccionada->isChecked();
    in.focused = focusedRow();
    for (const QModelIndex& index : grid->selectionModel()->selectedRows()) in.selected << rows_.value(index.row()).Id;
    in.fromFile = DesdeArchivoDeTexto;
    return in;
}

void TFrmCredito::BtnPagarClick() {
    // Enter in the amount box also leads here, so the button's state guards both ways in.
    if (!BtnPagar->isEnabled()) return;
    // Must precede paymentInput, which copies the box.
    if (ctx_.conf().ConfSiempreBancos == 1) ChkBancos->setChecked(true);
    // Held off during the payment, so a second Enter or click while a message is open does not
    // start another one.
    BtnPagar->setEnabled(false);
    const PaymentInput input = paymentInput();
    const std::optional<Payment> paid = service_.Abonar(input);
    BtnPagar->setEnabled(true);
    afterPayment(paid, input);
}

void TFrmCredito::pagarnotaClick() {
    // Several selected rows are paid as an amount equal to their total: 100 and 50.25 put 150.25
    // in the box, and the ticked selection box directs it to those rows.
    if (grid->selectionModel()->selectedRows().size() >= 2) {
        double total = 0;
        for (const QModelIndex& index : grid->selectionModel()->selectedRows()) total += rows_.value(index.row()).Saldo;
        TxtCantidad->setText(QString::fromStdString(plainText(r4(total))));
        ChkSeleccionada->setChecked(true);
        BtnPagarClick();
        return;
    }
    if (ctx_.conf().ConfSiempreBancos == 1) ChkBancos->setChecked(true);
    const PaymentInput input = paymentInput();
    afterPayment(service_.payNote(input), input);
}

// A refused payment keeps all the controls and selects the amount for correction. A stored one
// clears them, so the next payment does not inherit a reference or an account.
void TFrmCredito::afterPayment(const std::optional<Payment>& paid, const PaymentInput& input) {
    if (!paid) {
        TxtCantidad->setFocus();
        TxtCantidad->selectAll();
        return;
    }
    if (input.afectarBancos || ctx_.conf().ConfSiempreBancos == 1) ChkBancos->setChecked(false);
    if (!input.todos && cliente_ != 0) loadCustomer(cliente_);
    AbrirCredito(1);
    TxtCantidad->clear();
    if (input.fromFile) return;
    for (QLineEdit* box : {TxtChq, TxtDep, TxtCuenta, TxtInfoExtra}) box->clear();
}

void TFrmCredito::printReceipt(qint64 receipt, double amount, int documento) {
    try {
        service_.printPaymentNote(service_.paymentNote(receipt, amount, documento));
    } catch (const std::exception& e) {
        ctx_.messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
}

void TFrmCredito::Descuento(int Id) {
    const std::optional<CreditRow> row = focusedRow();
    if (!row) return;
    // Returns to the list that was open instead of jumping to the first.
    if (service_.Descuento(Id, *row)) AbrirCredito(tipoMuestreo_);
}

// Notes in instalments are turned away before a discount can be picked. The pick comes back
// through takePick, which applies it.
void TFrmCredito::BitBtn8Click() {
    const std::optional<CreditRow> row = focusedRow();
    if (row && service_.rowsOfNote(row->Documento) >= 2) {
        ctx_.messages().show(t::kPlazos);
        return;
    }
    if (cliente_ == 0) {
        ctx_.messages().show(t::kSeleccionaCliente);
        return;
    }
    if (!row || !ctx_.mainWindow()) return;
    ctx_.mainWindow()->openPick(QStringLiteral("TFrmDescuentos"), QStringLiteral("Descuentos"),
                                core::PickRequest(this, 0, core::search_caller::kCreditDiscounts));
}

void TFrmCredito::BitBtn5Click() {
    if (lblnombre->text().isEmpty() || cliente_ == 0) {
        ctx_.messages().show(t::kSeleccionaClienteGracias);
        return;
    }
    try {
        const devices::Printer& printer = service_.printer();
        printer.sink.preview(devices::layoutTemplate(printer.locator, statementTemplate(ChkDetallado->isChecked()),
                                                     service_.statement(cliente_)),
                             QString());
    } catch (const std::exception& e) {
        ctx_.messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
}

void TFrmCredito::BitBtn9Click() {
    report::TemplateEditor editor(service_.printer().locator, statementTemplate(ChkDetallado->isChecked()),
                                  service_.statement(cliente_), this);
    editor.exec();
}

void TFrmCredito::BitBtn7Click() {
    if (lblnombre->text().isEmpty() || cliente_ == 0) {
        ctx_.messages().show(t::kSeleccionaClienteGracias);
        return;
    }
    auto* history = new TFrmHistorialPagos(ctx_, cliente_, givenSink_);
    // With no main window to hold it, the history is a window of its own and deletes itself on
    // closing.
    if (ctx_.mainWindow()) ctx_.mainWindow()->openWidget(history);
    else {
        history->setAttribute(Qt::WA_DeleteOnClose);
        history->show();
    }
}

void TFrmCredito::BitBtn11Click() {
    const std::optional<CreditRow> row = focusedRow();
    if (!row) return;
    ctx_.dialogs().get<TFrmSeguimientoNota>().showFor(*row, service_.printer());
}

void TFrmCredito::BitBtn6Click() {
    TFrmCancelacionesCredito& dialog = ctx_.dialogs().get<TFrmCancelacionesCredito>();
    dialog.Padre = this;
    dialog.refresh();
    dialog.exec();
    // A cancelled payment can change balances, so the list is read again once the dialog closes.
    if (cliente_ != 0 || ChkTodos->isChecked()) AbrirCredito(1);
}

void TFrmCredito::BitBtn18Click() {
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Texto (*.txt)"));
    if (!path.isEmpty()) loadFile(path);
}

// The whole file is parsed before any payment, so one refused line stops everything with its
// number. After that the lines are paid one by one, and a refusal among them does not undo the
// rest.
void TFrmCredito::loadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ctx_.messages().show(t::kErrorCarga, core::MessageKind::Error);
        return;
    }
    const PaymentFileContent content = readPaymentFile(file.readAll());
    if (content.refusedLine != 0) {
        ctx_.messages().show(t::errorCargaLinea(content.refusedLine), core::MessageKind::Error);
        return;
    }
    const QList<FilePayment>& lines = content.payments;
    if (lines.isEmpty()) return;
    // The loader works customer by customer, so the everybody mode is left first; setChecked does
    // not send clicked, hence the direct call.
    if (ChkTodos->isChecked()) {
        ChkTodos->setChecked(false);
        ChkTodosClick();
    }
    // The payments run on a connection of their own off this thread; what
    // they say is shown here afterwards, in file order.
    DesdeArchivoDeTexto = true;
    // Taken after the flag is set, which is how fromFile reaches the service, and on this thread,
    // because the work must not read the controls.
    const PaymentInput base = paymentInput();
    const db::ConnectionSettings where = ctx_.cnn().settings();
    const qsizetype total = lines.size();
    // Collects what the worker says, since message boxes belong to the user-interface thread.
    core::DeferredMessages said;
    int shown = 0;
    try {
        // The work captures these locals by reference, so the call must not return before it has
        // ended.
        core::runInBackground(t::cargandoPagos(0, total), this, [&](const core::ShowStatus& status) {
            db::Database connection(where);
            CreditService worker(ctx_, connection, said, service_.printer());
            shown = worker.loadFile(lines, base, [&](int done) { status(t::cargandoPagos(done, total)); });
        });
    } catch (const std::exception&) {
        said.show(t::kErrorCarga, core::MessageKind::Error);  // the connection did not open
    }
    DesdeArchivoDeTexto = false;
    said.replay(ctx_.messages());
    // Shows the customer of the last line found; with none found, the customer loaded before
    // stays.
    if (shown != 0) loadCustomer(shown);
    if (cliente_ != 0) AbrirCredito(1);
}

}  // namespace morva::aftersales
