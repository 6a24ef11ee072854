/*
 * Runs the window where top-ups are switched on, accounts entered, and balances, payments, history
 * and movements looked at. The window collects input and fills grids, while `settings_` does the
 * storing and the provider calls. Most provider buttons go through guarded, which turns an
 * exception into a message. The two provider lists and IndiceProveedores are filled together, so a
 * chosen index gives the platform to ask. What can be used depends on the switch and the user's
 * permissions, which applyPermissions works out again whenever the window is shown or activated.
 */
#include "pos/aftersales/topups/ConfRecargasyServicios.h"

#include <QDesktopServices>
#include <QInputDialog>
#include <QUrl>

#include "common/Decimal.h"
#include "pos/aftersales/topups/CatalogueDownload.h"
#include "pos/aftersales/topups/TopUpTexts.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/core/Settings.h"
#include "schema/Clock.h"

namespace morva::aftersales::topups {

namespace perm = core::permission;

namespace {

QString say(const char* message) { return QString::fromUtf8(message); }

// Replaces the grid's whole content. Clearing also removes the headings, so they are set each
// time. Cells beyond the last heading are dropped, and a short row leaves cells without an item,
// which readers of the grid must allow for. The grid owns the items it is given.
void fill(QTableWidget* grid, const QStringList& headings, const QList<QStringList>& rows) {
    grid->clear();
    grid->setColumnCount(int(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < headings.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
}

}  // namespace

TFrmConfRecargasyServicios::TFrmConfRecargasyServicios(core::AppContext& ctx) : ctx_(ctx), settings_(ctx, this) {
    setupUi(this);
    // Kept as a replaceable function so that a code can be supplied without a dialog. Cancelling
    // returns an empty text, which CambiarCodigo takes as giving up.
    askSecret = [this](const QString& prompt) {
        return QInputDialog::getText(this, say(texts::kCodeTitle), prompt, QLineEdit::Password);
    };
    openLink = [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); };
    // The ids are limited to digits; the cashier codes are left out and take other characters.
    for (QLineEdit* box : {TRMIdCliente, TRMIdTienda, TRMIdLorimet, CVIdCliente, CVIdTienda, CVIdLorimet})
        core::acceptOnlyDigits(box);
    extrasPanel->hide();

    // Listens to `clicked`, which setChecked does not emit, so setting the box from code does not
    // write the switch.
    connect(ChkActivar, &QCheckBox::clicked, this, [this] { ChkActivarClick(); });
    connect(BtnGuardaryValidar1, &QPushButton::clicked, this, [this] { guarded([this] { GuardaryValidar(1); }); });
    connect(BtnGuardarYValidar2, &QPushButton::clicked, this, [this] { guarded([this] { GuardaryValidar(2); }); });
    connect(BtnCambiar1, &QPushButton::clicked, this, [this] { guarded([this] { CambiarCodigo(1); }); });
    connect(BtnCambiar2, &QPushButton::clicked, this, [this] { guarded([this] { CambiarCodigo(2); }); });
    // Needs no guard, since the download catches its own exceptions and shows the message. Passing
    // 2 means no time limit. The lists are reloaded after a failure as well, then from the
    // catalogue as it was.
    connect(BtnCargarProvProd, &QPushButton::clicked, this, [this] {
        CargarProductosyProveedores(ctx_, 2, this);
        loadCarriers();
    });
    connect(balancesButton, &QPushButton::clicked, this, [this] { ObtenerSaldos(); });
    connect(helpLink, &QLabel::linkActivated, this, [this] { openLink(paymentHelpAddress(ctx_)); });
    connect(banksButton, &QPushButton::clicked, this, [this] { guarded([this] { ObtenerBancos(); }); });
    connect(sendButton, &QPushButton::clicked, this, [this] { guarded([this] { Enviar(); }); });
    connect(refreshButton, &QPushButton::clicked, this, [this] { showHistory(); });
    connect(retryButton, &QPushButton::clicked, this, [this] { guarded([this] { Reintentar(); }); });
    connect(queryButton, &QPushButton::clicked, this, [this] { guarded([this] { Obtener(); }); });
    connect(showExtrasButton, &QPushButton::clicked, extrasPanel, &QWidget::show);
    // The values go by position: both addresses, then both time-outs, then both WSDLs.
    connect(saveExtrasButton, &QPushButton::clicked, this, [this] {
        settings_.saveExtras({TxtUrl1->text(), TxtUrl2->text(), TxtTimeOut1->text(), TxtTimeOut2->text(),
                              TxtWSDL1->text(), TxtWSDL2->text()});
    });
    // Reloads every box from the settings, so unsaved account entries on the general tab go back
    // too.
    connect(cancelExtrasButton, &QPushButton::clicked, this, [this] {
        loadBoxes();
        ctx_.messages().show(say(texts::kExtrasRestored));
    });

    // Today comes from the context's clock, not from the system, so the pickers follow a clock set
    // for a test.
    const QDate today = ctx_.clock().now().date();
    for (QDateEdit* picker : {FechaInicio, FechaFin, CmbFecha}) picker->setDate(today);
    loadCarriers();
    tabs->setCurrentWidget(generalTab);
    showHistory();
    showPayments();
    fill(SaldosGrid,
         {QString(), QStringLiteral("Proveedor"), QStringLiteral("Saldo"), QString(), QStringLiteral("Proveedores")},
         {});
    // Column 3 carries the carrier id and stays out of sight. ObtenerSaldos refills the grid with
    // the same five columns, so it stays hidden.
    SaldosGrid->setColumnHidden(3, true);
    const bool on = core::isOne(ctx_.conf().ConfRecargas);
    ChkActivar->setChecked(on);
    // Setting the box above did not run its handler, so it is called here; it applies the
    // permissions itself. With the switch off, that step is all that is needed.
    if (on) ChkActivarClick();
    else applyPermissions();
    loadBoxes();
}

// Permissions may have changed while another window was in front, so they are applied again on
// return. The event still goes on to the base class.
bool TFrmConfRecargasyServicios::event(QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) applyPermissions();
    return QWidget::event(event);
}

// The tabs for balances, history, queries and extras need both the switch and their own
// permission. The general tab depends on its permission alone: it holds the switch, and tying it
// to the switch would leave no way to turn top-ups on. Buttons follow their own permission
// whatever the switch says.
void TFrmConfRecargasyServicios::applyPermissions() {
    const core::Permissions permissions(ctx_);
    const bool on = ChkActivar->isChecked();
    tabs->setTabEnabled(tabs->indexOf(generalTab), permissions.Activado(perm::kTopUpGeneral));
    ChkActivar->setEnabled(permissions.Activado(perm::kTopUpSwitch));
    for (QPushButton* b : {BtnGuardaryValidar1, BtnGuardarYValidar2})
        b->setEnabled(permissions.Activado(perm::kTopUpCredentials));
    for (QPushButton* b : {BtnCambiar1, BtnCambiar2}) b->setEnabled(permissions.Activado(perm::kTopUpCashierCode));
    BtnCargarProvProd->setEnabled(permissions.Activado(perm::kTopUpCatalogue));
    tabs->setTabEnabled(tabs->indexOf(balancesTab), on && permissions.Activado(perm::kTopUpBalancesTab));
    balancesButton->setEnabled(permissions.Activado(perm::kTopUpBalances));
    sendButton->setEnabled(permissions.Activado(perm::kTopUpSend));
    tabs->setTabEnabled(tabs->indexOf(historyTab), on && permissions.Activado(perm::kTopUpHistoryTab));
    retryButton->setEnabled(permissions.Activado(perm::kTopUpRetry));
    tabs->setTabEnabled(tabs->indexOf(queriesTab), on && permissions.Activado(perm::kTopUpQueriesTab));
    tabs->setTabEnabled(tabs->indexOf(extrasTab), on && permissions.Activado(perm::kTopUpExtrasTab));
}

// Stores the switch first and then opens or closes the tabs. applyPermissions reads the check box
// itself, not the stored value.
void TFrmConfRecargasyServicios::ChkActivarClick() {
    settings_.setSwitch(ChkActivar->isChecked());
    applyPermissions();
}

// The TRM boxes belong to platform 1 and the CV boxes to platform 2. GuardaryValidar reads the
// same boxes back, so the pairing must stay alike in both.
void TFrmConfRecargasyServicios::loadBoxes() {
    const core::Settings& c = ctx_.conf();
    TRMIdCliente->setText(c.Rec_ClienteIdServ1);
    TRMIdTienda->setText(c.Rec_TiendaIdServ1);
    TRMIdLorimet->setText(c.Rec_KVTIdServ1);
    TRMCodigoCajero->setText(c.Rec_CajeroCodigoServ1);
    CVIdCliente->setText(c.Rec_ClienteIdServ2);
    CVIdTienda->setText(c.Rec_TiendaIdServ2);
    CVIdLorimet->setText(c.Rec_KVTIdServ2);
    CVCodigoCajero->setText(c.Rec_CajeroCodigoServ2);
    TxtUrl1->setText(c.Rec_UrlServ1);
    TxtUrl2->setText(c.Rec_UrlServ2);
    TxtTimeOut1->setText(c.Rec_TimeOutServ1);
    TxtTimeOut2->setText(c.Rec_TimeOutServ2);
    TxtWSDL1->setText(c.Rec_WSDLServ1);
    TxtWSDL2->setText(c.Rec_WSDLServ2);
}

// Both lists and IndiceProveedores are cleared and filled in the same loop to stay in step. If the
// second carrier belongs to platform 2, index 1 in either list leads to 2.
void TFrmConfRecargasyServicios::loadCarriers() {
    TxtProveedor->clear();
    CmbProveedores->clear();
    IndiceProveedores.clear();
    for (const auto& [nombre, service] : settings_.carriers()) {
        TxtProveedor->addItem(nombre);
        CmbProveedores->addItem(nombre);
        IndiceProveedores.append(service);
    }
    // Qt selects the first entry added to an empty list; -1 takes that back, so that no provider
    // is chosen until the user picks one.
    TxtProveedor->setCurrentIndex(-1);
    CmbProveedores->setCurrentIndex(-1);
}

// The headings name the columns by position and must keep the order in which `settings_` returns
// the values.
void TFrmConfRecargasyServicios::showPayments() {
    fill(
        paymentsGrid,
        {QStringLiteral("Proveedor"), QStringLiteral("Monto"), QStringLiteral("Banco"), QStringLiteral("Folio"),
         QStringLiteral("Fecha"), QStringLiteral("Cuenta"), QStringLiteral("Método"), QStringLiteral("Mensaje Status")},
        settings_.payments());
}

// The id has to stay in column 0, where Reintentar reads it.
void TFrmConfRecargasyServicios::showHistory() {
    fill(historyGrid,
         {QStringLiteral("Id"), QStringLiteral("Nombre"), QStringLiteral("Referencia"), QStringLiteral("Monto"),
          QStringLiteral("Usuario"), QStringLiteral("Nota"), QStringLiteral("Respuesta RPM"),
          QStringLiteral("No. Autorización Proveedor"), QStringLiteral("Fecha Transacción"),
          QStringLiteral("Id de Transacción RPM")},
         settings_.history());
}

// Qt does not support exceptions leaving a slot, so they end here. A throwing step is left at that
// point: if a payment fails this way, Enviar has not yet cleared its boxes and the entries remain.
void TFrmConfRecargasyServicios::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        ctx_.messages().showWithDetail(say(texts::kProviderError), QString::fromUtf8(error.what()),
                                       core::MessageKind::Error);
    }
}

// Takes what the boxes show now, saved or not. CambiarCodigo relies on this to store a new code.
void TFrmConfRecargasyServicios::GuardaryValidar(int platform) {
    const bool first = platform == 1;
    settings_.GuardaryValidar(
        platform,
        first ? Account{TRMIdCliente->text(), TRMIdTienda->text(), TRMIdLorimet->text(), TRMCodigoCajero->text()}
              : Account{CVIdCliente->text(), CVIdTienda->text(), CVIdLorimet->text(), CVCodigoCajero->text()});
}

// Asks for the old code once and the new one twice. An empty answer at any prompt ends it without
// a message and before anything is changed.
void TFrmConfRecargasyServicios::CambiarCodigo(int platform) {
    const QString old = askSecret(say(texts::kOldCode));
    if (old.isEmpty()) return;
    const QString fresh = askSecret(say(texts::kNewCode));
    if (fresh.isEmpty()) return;
    const QString again = askSecret(say(texts::kNewCodeAgain));
    if (again.isEmpty()) return;
    // Compared before the provider is asked, so a typing error does not reach it.
    if (fresh != again) {
        ctx_.messages().show(say(texts::kCodesDiffer), core::MessageKind::Warning);
        return;
    }
    if (!settings_.CambiaCodigo(platform, old, fresh)) {
        ctx_.messages().show(say(texts::kCodeNotChanged), core::MessageKind::Warning);
        return;
    }
    (platform == 1 ? TRMCodigoCajero : CVCodigoCajero)->setText(fresh);
    ctx_.messages().show(say(texts::kCodeChanged));
    // Has to follow the change of the box, because it reads the new code from there. It submits
    // the platform's other three boxes as well.
    GuardaryValidar(platform);
}

// The cells follow the five headings: an empty first one, name, balance, the hidden carrier id and
// the carriers' names.
void TFrmConfRecargasyServicios::ObtenerSaldos() {
    QList<QStringList> rows;
    for (const BalanceRow& b : settings_.ObtenerSaldos())
        rows.append({QString(), b.ProviderName, b.Balance, b.CarrierId, b.carriers});
    fill(SaldosGrid,
         {QString(), QStringLiteral("Proveedor"), QStringLiteral("Saldo"), QString(), QStringLiteral("Proveedores")},
         rows);
}

void TFrmConfRecargasyServicios::ObtenerBancos() {
    // Fetched before either list is cleared, so a failed call leaves the earlier entries in place.
    const auto [banks, methods] = settings_.ObtenerBancosymetodospago();
    CmbBancos->clear();
    CmbBancos->addItems(banks);
    CmbMetodos->clear();
    CmbMetodos->addItems(methods);
}

void TFrmConfRecargasyServicios::Enviar() {
    PaymentReport p;
    const QString amount = TxtMonto->text().trimmed();
    // An empty amount passes and leaves `Monto` at its default; deciding whether the report is
    // complete is left to EnviarPago. A text such as "12x" that does not read as a number is
    // refused here.
    if (!amount.isEmpty() && !parseNumber(amount.toStdString(), p.Monto)) {
        ctx_.messages().show(say(texts::kNotANumber).arg(amount), core::MessageKind::Warning);
        return;
    }
    p.Banco = CmbBancos->currentText();
    p.Folio = TxtReferencia->text();
    p.Fecha = CmbFecha->date();
    p.Cuenta = TxtCuenta->text();
    p.MetodoPago = CmbMetodos->currentText();
    p.Proveedor = TxtProveedor->currentText();
    p.ProveedorDesc = TxtProveedor->currentText();
    // With no provider chosen the index is -1, which is out of range, so `value` falls back to
    // platform 1.
    p.Servicio = IndiceProveedores.value(TxtProveedor->currentIndex(), 1);
    // An incomplete report keeps the entries so that the user can add what is lacking. After any
    // other outcome the payments are shown anew and the boxes emptied, except the date.
    if (settings_.EnviarPago(p) == TopUpSettings::Payment::Incomplete) return;
    showPayments();
    for (QLineEdit* box : {TxtMonto, TxtReferencia, TxtCuenta}) box->clear();
    for (QComboBox* list : {CmbBancos, CmbMetodos, TxtProveedor}) list->setCurrentIndex(-1);
}

void TFrmConfRecargasyServicios::Reintentar() {
    const int row = historyGrid->currentRow();
    // Covers both no row being selected and a row whose first cell has no item.
    if (row < 0 || !historyGrid->item(row, 0)) return;
    settings_.Reintentar(historyGrid->item(row, 0)->text().toInt());
    showHistory();
    // Refilling the grid loses the selection, so the same position is chosen again, limited to the
    // last row: position 4 in a list now four rows long becomes 3.
    historyGrid->setCurrentCell(std::min(row, historyGrid->rowCount() - 1), 0);
}

// Shows the movements of the chosen provider's platform between the two dates.
void TFrmConfRecargasyServicios::Obtener() {
    const QStringList headings{QString(),
                               QStringLiteral("Id Transacción"),
                               QStringLiteral("Id Cliente"),
                               QStringLiteral("Id Caja"),
                               QStringLiteral("Fecha"),
                               QStringLiteral("Producto"),
                               QStringLiteral("Proveedor"),
                               QStringLiteral("Monto"),
                               QStringLiteral("Autorización"),
                               QStringLiteral("Código Respuesta"),
                               QStringLiteral("Mensaje Respuesta"),
                               QStringLiteral("Id Movimiento"),
                               QStringLiteral("Referencia 1"),
                               QStringLiteral("Referencia 2"),
                               QStringLiteral("Referencia 3"),
                               QStringLiteral("Nombre Sucursal"),
                               QStringLiteral("Nombre Cajero"),
                               QStringLiteral("Apellido Cajero")};
    // Emptied before asking, so that old movements do not remain when no provider is chosen or the
    // call fails.
    fill(MovimientosGrid, headings, {});
    const int chosen = CmbProveedores->currentIndex();
    if (chosen < 0) return;  // no provider chosen: nothing to ask
    QList<QStringList> rows;
    // Each row is taken as a copy, because an empty cell goes in front to match the unnamed first
    // heading. With 18 headings, that leaves room for 17 values.
    for (QStringList row :
         settings_.ConsultarMovimientos(FechaInicio->date(), FechaFin->date(), IndiceProveedores.value(chosen, 1))) {
        row.prepend(QString());
        rows.append(row);
    }
    fill(MovimientosGrid, headings, rows);
}

}  // namespace morva::aftersales::topups
