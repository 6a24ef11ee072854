/*
 * Runs the sales screen: codes from the keyboard, the pad or a search go into cart_, the payment
 * panel GroupBox1 takes the tender, and a saved sale resets everything for the next one.
 * FormActivate applies the current user's permissions and is run again on window activation,
 * reset, panel closing and change of user. One event filter on the child widgets serves the
 * function keys, the movement between boxes and the on-screen keypad. Two flags guard against
 * re-entry: correcting_ marks check box changes made by code, and EnProceso blocks closing during
 * a charge.
 */
#include "pos/sales/screen/Ventas.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QSqlQuery>

#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/CambiaUsuario.h"
#include "pos/core/DeviceSettings.h"
#include "pos/core/MainWindow.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/SessionRoutines.h"
#include "pos/devices/ScaleWeightSource.h"
#include "pos/devices/TicketSink.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/domain/Warehouses.h"
#include "pos/sales/save/ChargeChecks.h"
#include "pos/sales/screen/ButtonPad.h"
#include "pos/sales/screen/PaymentPanel.h"
#include "pos/sales/screen/Retiros.h"
#include "pos/sales/screen/SalesScreenRules.h"
#include "schema/Database.h"

namespace morva::sales {

namespace perm = core::permission;

namespace {

// The main window's permission check for the cart and the rules.
class AppPermissions : public PermissionCheck {
public:
    explicit AppPermissions(core::AppContext& ctx) : permissions_(ctx) {}
    bool Activado(int modulo) override { return permissions_.Activado(modulo); }

private:
    core::Permissions permissions_;
};

const QString kCerrarConProductos = QStringLiteral(
    "No tienes permisos para cerrar la ventana con productos capturados, gracias!");

}  // namespace

TFrmVentas::TFrmVentas(core::AppContext& ctx, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      permissions_(std::make_unique<AppPermissions>(ctx)),
      systemSink_(std::make_unique<devices::SystemTicketSink>()) {
    setupUi(this);
    // checkout() is handed whatever sink points at; systemSink_ remains the owner of the default
    // one.
    sink = systemSink_.get();
    const core::Settings& c = ctx_.conf();
    scaleSettings_ = core::scaleSettingsOf(c);
    scale_ = std::make_unique<devices::ScaleWeightSource>(scaleSettings_);
    // The permission check and the scale must exist before the cart, which is handed both.
    cart_ = std::make_unique<SaleCart>(
        CartContext{c, ctx_.cnn(), *permissions_, ctx_.messages(), ctx_.clock(), scale_.get(), this});
    chooseLinesFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Texto (*.txt)"));
    };
    // Keeps a cancelled prompt, which gives nothing, apart from one accepted with empty text,
    // which gives an empty string.
    askText = [this](const QString& prompt, const QString& initial) -> std::optional<QString> {
        bool ok = false;
        const QString answer = QInputDialog::getText(this, QStringLiteral("Morva Lorimet"), prompt, QLineEdit::Normal,
                                                     initial, &ok);
        return ok ? std::optional<QString>(answer) : std::nullopt;
    };

    core::acceptOnlyAmounts(Edit2);
    for (QWidget* hidden : std::initializer_list<QWidget*>{Label10, Label8, LblMonLabel, LblMonCant, PTools, Pb1})
        hidden->hide();
    Label29->setVisible(core::isOne(c.ConfMuestraDolares));
    if (core::isOne(c.ConfVenGraAct)) {
        PnVentasGraficas = new ButtonPad(ctx_.cnn(), c, ctx_.session().RutaServerMultiEmpresa());
        PnVentasGraficas->build();
        middleLayout->insertWidget(c.ConfPosicion == 1 ? 0 : 1, PnVentasGraficas);
    }
    GroupBox1 = new PaymentPanel(ctx_, *permissions_, *cart_, this);
    // The order matters from here on: wireScreen connects to the panel and the pad, and bindKeys
    // installs its filter on the children that exist at that moment, so every widget to be watched
    // must be created before it.
    createEditors();
    wireScreen();
    // The combo boxes are connected through activated, which Qt emits for a user's choice and not
    // for setCurrentIndex, so filling them after wireScreen runs no handler.
    fillLists();
    formatgrid();
    bindKeys();
    FormActivate();
}

TFrmVentas::~TFrmVentas() = default;

// ---------------------------------------------------------------- wiring

void TFrmVentas::wireScreen() {
    connect(BitBtn10, &QPushButton::clicked, this, [this] {
        if (!permissions_->Activado(perm::kProductSearch)) return;
        PTools->hide();
        openSearch(QStringLiteral("TFrmBuscaProductos"), QStringLiteral("Búsqueda de Productos"),
                   core::search_caller::kSalesProducts);
    });
    connect(BitBtn15, &QPushButton::clicked, this, &TFrmVentas::showPicture);
    connect(BitBtn13, &QPushButton::clicked, this, &TFrmVentas::chooseCustomer);
    connect(CmbPrecio, &QComboBox::activated, this, &TFrmVentas::priceLevelChosen);
    connect(ChkAlmacen, &QCheckBox::toggled, this, &TFrmVentas::chooseWarehouse);
    // Ticking "Por Precio" sells the code already typed by the amount in the quantity box.
    connect(ChkPorPrecio, &QCheckBox::toggled, this, [this](bool ticked) {
        // A tick made through setChecked() sells nothing, and neither does unticking.
        if (correcting_ || !ticked) return;
        if (Edit1->text().trimmed().isEmpty()) Edit1->setFocus();
        else AgregarProd();
    });
    connect(CmbAlmacen, &QComboBox::activated, this, [this] {
        // The combo already shows the new warehouse when this runs, so a refusal takes it back by
        // clearing the choice. The cart is updated last from what the combo then holds: a refused
        // position 3 leaves warehouseId at -1.
        const int position = domain::warehousePosition(ctx_.cnn(), CmbAlmacen->currentData().toInt());
        if (position >= 1 && position <= 20 && !permissions_->Activado(core::Permissions::warehouseModule(position))) {
            ctx_.messages().show(QStringLiteral("No tienes permitido vender de este almacen"));
            CmbAlmacen->setCurrentIndex(-1);
        }
        cart_->warehouseId = CmbAlmacen->currentIndex() < 0 ? -1 : CmbAlmacen->currentData().toInt();
    });
    connect(CmbImpuestos, &QComboBox::activated, this, [this](int index) {
        // IndiceImpuestos is filled in the same order as the combo, so the index finds the
        // percentage; an index outside the list keeps the present rate.
        cart_->IVAConf = IndiceImpuestos.value(index, cart_->IVAConf);
        ActualizaSuma();
    });
    connect(BtnRecargas, &QPushButton::clicked, this, [this] {
        // Without the setting or the module the button still works, but opens the information
        // screen instead of a top-up.
        if (!core::isOne(ctx_.conf().ConfRecargas) || !permissions_->Activado(perm::kTopUps))
            return openScreen(QStringLiteral("TFrmPublicidadRecargas"),
                              QStringLiteral("Información Recargas y Pago de Servicios"));
        // Cart lines count from 1. One top-up line already in the sale is enough to refuse
        // another.
        for (int row = 1; row <= cart_->grid.lineCount(); ++row)
            if (cart_->grid.isTopUpLine(row)) {
                ctx_.messages().show(
                    QStringLiteral("Sólo puedes capturar 1 recarga o pago de servicios por nota, gracias!"));
                Edit1->setFocus();
                return;
            }
        if (core::MainWindow* main = ctx_.mainWindow()) main->afterSales().openTopUp(*this);
    });

    connect(BorrarProducto1, &QAction::triggered, this, [this] {
        BorrarProducto();
        Edit1->setFocus();
    });
    if (PnVentasGraficas)
        connect(PnVentasGraficas, &ButtonPad::ClickProducto, this, [this](qint64 id) {
            // A pad click goes through the code box, so a product chosen there takes the same path
            // as a typed code followed by Enter.
            Edit1->setText(QString::number(id));
            ChecarCodigo();
        });
    connect(Btnadd, &QToolButton::clicked, this, [this] {
        // Lines count from 1, so a result of 0 from selectedLine() means that there is no line to
        // change.
        if (const int row = selectedLine()) apply(cart_->addOne(row));
    });
    connect(Btnmin, &QToolButton::clicked, this, [this] {
        if (const int row = selectedLine()) {
            cart_->removeOne(row);
            showCart(row);
            // The focus goes back to the grid so that the next keypad minus reaches it and can
            // lower the same line again.
            grid->setFocus();
        }
    });
    connect(Btnrem, &QToolButton::clicked, this, [this] {
        if (!permissions_->Activado(perm::kRemoveLine)) return;
        BorrarProducto();
        Edit1->setFocus();
    });
    connect(grid, &QTableWidget::itemSelectionChanged, this, &TFrmVentas::showTools);
    // A click on the line already selected brings its tools back.
    connect(grid, &QTableWidget::cellClicked, this, [this] {
        hideEditors();
        showTools();
    });
    const auto opens = [this](QPushButton* button, const QString& screen, const QString& caption) {
        connect(button, &QPushButton::clicked, this, [this, screen, caption] { openScreen(screen, caption); });
    };
    opens(BitBtn3, QStringLiteral("TFrmReimpresion"), QStringLiteral("Reimpresión"));
    connect(BtnDescuentos, &QPushButton::clicked, this, [this] {
        openSearch(QStringLiteral("TFrmDescuentos"), QStringLiteral("Descuentos"),
                   core::search_caller::kSalesDiscounts);
    });
    connect(BtnTraspasos, &QPushButton::clicked, this, &TFrmVentas::BtnTraspasosClick);
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        if (core::MainWindow* main = ctx_.mainWindow()) main->afterSales().openCancellations(*this);
    });
    connect(BitBtn5, &QPushButton::clicked, this, [this] {
        if (core::MainWindow* main = ctx_.mainWindow()) main->afterSales().openQuotation(*this);
    });
    connect(BitBtn16, &QPushButton::clicked, this, [this] {
        if (core::MainWindow* main = ctx_.mainWindow()) main->AbreVentana();
    });
    connect(BtnCorte, &QPushButton::clicked, this, [this] {
        if (core::MainWindow* main = ctx_.mainWindow()) main->openCashCut();
    });
    connect(BitBtn12, &QPushButton::clicked, this, [this] {
        ctx_.dialogs().get<TFrmRetiros>().showFor([this] { ChecaEfectivo(); });
        Edit1->setFocus();
    });

    connect(cancelar, &QPushButton::clicked, this, &TFrmVentas::cancelarClick);
    connect(Aceptar, &QPushButton::clicked, this, &TFrmVentas::AceptarClick);
    connect(BitBtn18, &QPushButton::clicked, this, &TFrmVentas::archivoDeTexto);
    connect(BtnAsignarOrden, &QPushButton::clicked, this, [this] {
        if (hasLine()) openWorkOrders(true);
    });
    connect(BtnAbrirOrden, &QPushButton::clicked, this, [this] { openWorkOrders(false); });

    PaymentPanel* p = GroupBox1;
    connect(p->BitBtn1, &QPushButton::clicked, this, [this] {
        // While this is set closeEvent refuses to close the window, so the screen can't go away in
        // the middle of a charge. The guard below clears it on every way out, also when accept()
        // returns false.
        EnProceso = true;
        const auto done = qScopeGuard([this] { EnProceso = false; });
        if (GroupBox1->accept()) saveSale();
    });
    connect(p, &PaymentPanel::closed, this, &TFrmVentas::panelClosed);
    connect(p, &PaymentPanel::customerWanted, this, &TFrmVentas::chooseCustomer);
    connect(p, &PaymentPanel::sellerSearchWanted, this, [this] {
        openSearch(QStringLiteral("TFrmBuscaVendedores"), QStringLiteral("Vendedores"),
                   core::search_caller::kSalesSalespeople);
    });
    connect(p, &PaymentPanel::screenWanted, this, &TFrmVentas::openScreen);
    connect(p, &PaymentPanel::remissionWanted, this, &TFrmVentas::BitBtn17Click);
    connect(p, &PaymentPanel::layawayWanted, this, &TFrmVentas::BitBtn6Click);
}

void TFrmVentas::fillLists() {
    db::Database& db = ctx_.cnn();
    cart_->IVAConf = ctx_.conf().ConfIVA;
    const domain::ChoiceLists lists(db);
    for (const domain::TaxRate& tax : lists.taxRates()) {
        CmbImpuestos->addItem(tax.Nombre);
        IndiceImpuestos << tax.Porcentaje;
        if (tax.Porcentaje == ctx_.conf().ConfIVA) CmbImpuestos->setCurrentIndex(CmbImpuestos->count() - 1);
    }
    Label31->setText(ctx_.session().NombreUsuario());
    // The warehouse Id travels as item data; the combo's index is just its place in the list.
    // FormActivate finds entries by that Id, and -1 matches none of them.
    for (const domain::Choice& almacen : lists.warehouses()) CmbAlmacen->addItem(almacen.name, almacen.id);
    CmbAlmacen->setCurrentIndex(-1);
    GroupBox1->fillLists(db);
}

void TFrmVentas::chooseCustomer() {
    if (permissions_->Activado(perm::kChooseCustomer))
        openSearch(QStringLiteral("TFrmBuscaClientes"), QStringLiteral("Búsqueda de Clientes"),
                   core::search_caller::kSalesCustomers);
}

void TFrmVentas::openScreen(const QString& screen, const QString& caption) {
    if (core::MainWindow* main = ctx_.mainWindow()) main->openDialog(screen, caption);
}

void TFrmVentas::openSearch(const QString& screen, const QString& caption, int callerCode) {
    if (core::MainWindow* main = ctx_.mainWindow())
        main->openPick(screen, caption, core::PickRequest(this, 0, callerCode));
}

// ---------------------------------------------------------------- activation and reset

void TFrmVentas::FormActivate() {
    PermissionCheck& p = *permissions_;
    // No value means that the present choice stands. Otherwise widgets and cart are set together
    // so that they agree, with setChecked() keeping chooseWarehouse() from treating this as a
    // click by the user.
    if (const auto choice = activationWarehouse(ctx_.cnn(), p)) {
        setChecked(ChkAlmacen, choice->ticked);
        CmbAlmacen->setCurrentIndex(CmbAlmacen->findData(choice->almacen));
        CmbAlmacen->setEnabled(choice->enabled);
        cart_->warehouseTicked = choice->ticked;
        cart_->warehouseId = choice->almacen;
    }

    // A level of 1 or more chosen earlier outlives a new activation, while level 0 or no choice
    // gives way to the granted one. With 2 remembered and 0 granted the result is 2; with 0
    // remembered and 1 granted it is 1.
    const int remembered = CmbPrecio->currentIndex();
    const int position = ChkAlmacen->isChecked() ? domain::warehousePosition(ctx_.cnn(), cart_->warehouseId) : 0;
    if (const auto level = grantedPriceLevel(p, position)) CmbPrecio->setCurrentIndex(*level);
    if (remembered >= 1) CmbPrecio->setCurrentIndex(remembered);
    // setCurrentIndex does not run priceLevelChosen, so the cart has to be told the level here.
    cart_->priceLevel = CmbPrecio->currentIndex();
    ChecaEfectivo();

    Label31->setText(ctx_.session().NombreUsuario());
    const QList<std::pair<int, QWidget*>> gated = {{perm::kTopUps, BtnRecargas},
                                                   {perm::kAssignWorkOrder, BtnAsignarOrden},
                                                   {perm::kOpenWorkOrder, BtnAbrirOrden},
                                                   {perm::kByAmount, ChkPorPrecio},
                                                   {perm::kBranchTransfer, BtnTraspasos},
                                                   {perm::kCharge, Aceptar},
                                                   {perm::kDiscounts, BtnDescuentos},
                                                   {perm::kCancellations, BitBtn4},
                                                   {perm::kCashCut, BtnCorte},
                                                   {perm::kWithdrawals, BitBtn12},
                                                   {perm::kReprint, BitBtn3},
                                                   {perm::kQuotations, BitBtn5},
                                                   {perm::kQuoteFollowUp, BitBtn16},
                                                   {perm::kPriceLevel, CmbPrecio},
                                                   {perm::kWarehouseChoice, ChkAlmacen},
                                                   {perm::kChooseCustomer, BitBtn13},
                                                   {perm::kTaxChoice, CmbImpuestos},
                                                   {perm::kProductSearch, BitBtn10},
                                                   {perm::kCancelSale, cancelar}};
    // Each widget is set both ways on every run, so a change of user gives rights back as well as
    // taking them away.
    for (const auto& [modulo, widget] : gated) widget->setEnabled(p.Activado(modulo));
    GroupBox1->applyPermissions(p);
    BorrarProducto1->setEnabled(p.Activado(perm::kRemoveLine));
    const bool stock = p.Activado(perm::kStockColumn);
    grid->setColumnHidden(ColExistencia, !stock);
    if (stock) grid->setColumnWidth(ColExistencia, orDefault(ctx_.conf().ConfTamExistencias, 60));
}

void TFrmVentas::ChecaEfectivo() {
    // Without a value the charge button keeps the visibility it had.
    if (const auto shown = sales::ChecaEfectivo(ctx_.cnn(), ctx_.conf(), ctx_.session().ConfUsuario(), ctx_.messages()))
        Aceptar->setVisible(*shown);
}

void TFrmVentas::ReiniciarVentas() {
    GroupBox1->reset(core::isNotZero(ctx_.conf().ConfBloVendedor));
    // Remision and OrdenId are passed to the next checkout, so a value left over from this sale
    // would be carried into the following one.
    currCot_ = 0;
    OrdenId = 0;
    Remision = 0;
    cart_->clearSale();
    showCustomer(QString(), QString(), QString());
    formatgrid();
    // Comes after clearSale(), because it writes the warehouse and the price level into the cart
    // for the next sale.
    FormActivate();
}

void TFrmVentas::setChecked(QCheckBox* box, bool ticked) {
    // The toggled handlers run inside setChecked on the box, so the flag covers exactly that call.
    // The signal is still sent; handlers that must react only to the user have to test correcting_
    // themselves.
    correcting_ = true;
    box->setChecked(ticked);
    correcting_ = false;
}

void TFrmVentas::cancelarClick() {
    if (!permissions_->Activado(perm::kCancelSale))
        ctx_.messages().show(QStringLiteral("No tienes los permisos suficientes para cancelar la venta, gracias!"));
    else if (ctx_.messages().confirm(QStringLiteral("En verdad quieres cancelar los productos?"))) ReiniciarVentas();
    Edit1->setFocus();
}

void TFrmVentas::priceLevelChosen(int level) {
    // A refused level leaves the combo with no selection instead of returning to the one before.
    if (cart_->CmbPrecioChange(level)) return;
    const QSignalBlocker quiet(CmbPrecio);
    CmbPrecio->setCurrentIndex(-1);
}

void TFrmVentas::chooseWarehouse(bool ticked) {
    if (correcting_) return;
    // The box has already flipped when its signal arrives, so a refusal is undone by setting the
    // opposite state, under correcting_ so that this handler doesn't run its checks a second time.
    if (const QString refusal = warehouseSwitchRefusal(*permissions_, ticked); !refusal.isEmpty()) {
        ctx_.messages().show(refusal);
        return setChecked(ChkAlmacen, !ticked);
    }
    if (!ticked) {
        CmbAlmacen->setEnabled(false);
        cart_->warehouseTicked = false;
        return;
    }
    // Lines already captured must go before the sale moves to a warehouse. With an empty cart the
    // question is skipped.
    if (hasLine()) {
        if (!ctx_.messages().confirm(
                QStringLiteral("Para vender en un almacén diferente, debes de empezar todo de nuevo, "
                               "deseas eliminar lo capturado?")))
            return setChecked(ChkAlmacen, false);
        ReiniciarVentas();
        Edit1->setFocus();
        // The reset ran FormActivate, which may have unticked the box, so the user's tick is put
        // back before the cart is told.
        setChecked(ChkAlmacen, true);
    }
    cart_->warehouseTicked = true;
    CmbAlmacen->setEnabled(true);
}

// ---------------------------------------------------------------- keys

void TFrmVentas::bindKeys() {
    const auto key = [this](int k, const std::function<void()>& action) { functionKeys_.insert(k, action); };
    PermissionCheck& p = *permissions_;
    PaymentPanel* panel = GroupBox1;
    // A function key that clicks a button when the user holds its module.
    const auto gatedKey = [&](int k, int modulo, std::function<void()> action) {
        // The module is asked for at each key press and not when the key is bound, so after F12
        // changes the user the new user's rights count at once. The reference stays valid because
        // it refers to the object that permissions_ owns.
        key(k, [&p, modulo, action = std::move(action)] {
            if (p.Activado(modulo)) action();
        });
    };
    gatedKey(Qt::Key_F1, perm::kTopUps, [this] { BtnRecargas->click(); });
    gatedKey(Qt::Key_F2, perm::kChooseCustomer,
             [this, panel] { (panel->isVisible() ? panel->BitBtn9 : BitBtn13)->click(); });
    gatedKey(Qt::Key_F3, perm::kByAmount, [this] { ChkPorPrecio->toggle(); });
    key(Qt::Key_F4, [this] { BitBtn10->click(); });
    key(Qt::Key_F5, [panel] { panel->chkcredito->toggle(); });
    key(Qt::Key_F6, [this] { BitBtn15->click(); });
    gatedKey(Qt::Key_F7, perm::kNoTicket, [panel] { panel->Chksinnota->toggle(); });
    gatedKey(Qt::Key_F8, perm::kPriceLevel, [this] {
        // Steps through the five levels and wraps, so 4 goes to 0, and no selection (-1) also goes
        // to 0. The handler is called by hand because setCurrentIndex doesn't emit activated.
        CmbPrecio->setCurrentIndex((CmbPrecio->currentIndex() + 1) % 5);
        priceLevelChosen(CmbPrecio->currentIndex());
    });
    gatedKey(Qt::Key_F9, perm::kRemission, [this] { F9(); });
    // The layaway takes the amounts of the open panel: without it there are none to take.
    gatedKey(Qt::Key_F10, perm::kLayaway, [panel] {
        if (panel->isVisible() && panel->BitBtn6->isEnabled()) panel->BitBtn6->click();
    });
    gatedKey(Qt::Key_F11, perm::kDiscounts, [this] { BtnDescuentos->click(); });
    key(Qt::Key_F12, [this] {
        ctx_.dialogs().get<core::TFrmCambiaUsuario>().exec();
        // Run whether or not the user was changed, so that buttons and lists match whoever is now
        // signed in.
        FormActivate();
        activateWindow();
    });
    // Key preview: the screen sees every key of its controls first.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    connect(Edit1, &QLineEdit::returnPressed, this, &TFrmVentas::ChecarCodigo);
    connect(Edit2, &QLineEdit::returnPressed, this, [this] {
        if (Edit1->text().isEmpty()) Edit1->setFocus();
        else AgregarProd();
    });
}

bool TFrmVentas::eventFilter(QObject* watched, QEvent* event) {
    // Takes the focus changes first, then the function keys, then the keys that belong to single
    // boxes. Returning true ends the event here; whatever isn't claimed goes on to its widget
    // through the base class.
    const bool keypadBox = watched == Edit2 || GroupBox1->amountBoxes().contains(watched);
    if (event->type() == QEvent::FocusIn && watched == Edit1) {
        PTools->hide();
        hideEditors();
    }
    if (ctx_.mainWindow() && core::isOne(ctx_.conf().ConfTeclado)) {
        // The keypad appears for the quantity box and for the panel's amount boxes, but in this
        // filter only the quantity box hides it when it loses the focus.
        if (event->type() == QEvent::FocusIn && keypadBox) ctx_.mainWindow()->showKeypad(true);
        if (event->type() == QEvent::FocusOut && watched == Edit2) ctx_.mainWindow()->showKeypad(false);
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    const auto* k = static_cast<QKeyEvent*>(event);
    const int key = k->key();
    // The function keys are the screen's, not the main window's shortcuts (F12 included).
    const bool ownWindow = watched->isWidgetType() && isAncestorOf(static_cast<QWidget*>(watched));
    if (ownWindow && k->modifiers() == Qt::NoModifier && functionKeys_.contains(key)) {
        // Qt sends ShortcutOverride before it tries shortcuts; accepting it makes the key arrive
        // as a normal KeyPress. The action runs on that second event alone, so one press does its
        // work once.
        event->accept();
        if (event->type() == QEvent::KeyPress) functionKeys_.value(key)();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    // Each rule: the box it applies to, whether the key applies, and what it does.
    const auto route = [&](bool applies, const std::function<void()>& action) {
        // Handing back the condition lets the caller stop at the first rule that applied, even if
        // its action changed the state the condition was read from.
        if (applies) action();
        return applies;
    };
    // Enter in an in-cell editor is its own; the grid under it never sees it.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (route(enter && watched == Edit4, [this] { Edit4Enter(); })) return true;
    if (route(enter && watched == Edit7, [this] {
            Edit4->setFocus();
            Edit4->selectAll();
        }))
        return true;
    if (watched == Edit1) {
        // Right leaves the box only with the cursor behind the last character, so it still moves
        // through the text. With "750" typed, that is position 3. Left in the quantity box mirrors
        // this at position 0.
        if (route(key == Qt::Key_Right && Edit1->cursorPosition() == Edit1->text().size(),
                  [this] { Edit2->setFocus(); }))
            return true;
        if (route(key == Qt::Key_Down && hasLine(), [this] {
                grid->setFocus();
                grid->selectRow(0);
            }))
            return true;
    } else if (watched == Edit2) {
        if (route(key == Qt::Key_Left && Edit2->cursorPosition() == 0, [this] { Edit1->setFocus(); })) return true;
    } else if (watched == grid) {
        const bool keypad = k->modifiers() & Qt::KeypadModifier;
        // The keypad modifier is required, so plus and minus on the main keyboard don't change
        // quantities.
        if (route(key == Qt::Key_Plus && keypad, [this] { Btnadd->click(); })) return true;
        if (route(key == Qt::Key_Minus && keypad, [this] { Btnmin->click(); })) return true;
        // Up on the first row returns to the code box, the counterpart of Down in that box, which
        // selects row 0.
        if (route(key == Qt::Key_Up && grid->currentRow() == 0, [this] { Edit1->setFocus(); })) return true;
        if (route(enter && permissions_->Activado(perm::kEditPrice), [this] { BtnOffClick(); })) return true;
        if (route((key == Qt::Key_Delete || key == Qt::Key_Backspace) && permissions_->Activado(perm::kRemoveLine),
                  [this] {
                      BorrarProducto();
                      Edit1->setFocus();
                  }))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- payment panel

void TFrmVentas::placePanel(int lift) {
    GroupBox1->adjustSize();
    const QSize size = GroupBox1->sizeHint().expandedTo(GroupBox1->minimumSizeHint());
    // The panel is cut down to the screen's size if it wants more, so the centring below works
    // with the size it really has.
    GroupBox1->resize(size.boundedTo(this->size()));
    const int left = qRound(width() / 2.0 - GroupBox1->width() / 2.0);
    // Centres the panel, raised by lift, but keeps its lower edge from passing the top of Panel3.
    // With a height of 700, a panel of 400 and no lift, the centre gives 150; Panel3 at 500 allows
    // 100, so the top is 100. A negative result becomes 0 when it is moved.
    const int top = std::min(qRound(height() / 2.0 - GroupBox1->height() / 2.0) - lift,
                             Panel3->y() - GroupBox1->height());
    GroupBox1->move(std::max(left, 0), std::max(top, 0));
    GroupBox1->raise();
}

// The payment panel goes over the disabled screen.
void TFrmVentas::coverScreen() {
    PTools->hide();
    hideEditors();
    // The cart can't be edited while its amount is being paid. Whoever calls this relies on
    // panelClosed() or saveSale() to enable the three panels again.
    for (QWidget* w : {Panel1, Panel2, Panel3}) w->setEnabled(false);
    TipoVen = 1;
    placePanel(0);
}

void TFrmVentas::AceptarClick() {
    if (const auto refusal = GroupBox1->flow().chargeRefused(*cart_)) {
        // An empty text is a refusal too, one without a message; only the absence of a value lets
        // the charge go on.
        if (refusal->isEmpty()) return;
        ctx_.messages().show(*refusal);
        return Edit1->setFocus();
    }
    coverScreen();
    GroupBox1->openForSale();
}

void TFrmVentas::F9() {
    // With the panel already open, F9 presses its remission button instead of opening it again.
    if (GroupBox1->isVisible()) return GroupBox1->BitBtn17->click();
    coverScreen();
    GroupBox1->openForRemission();
}

void TFrmVentas::panelClosed() {
    for (QWidget* w : {Panel1, Panel2, Panel3}) w->setEnabled(true);
    Edit1->setFocus();
    FormActivate();  // the amount boxes keep their permission gates
}

void TFrmVentas::saveSale() {
    PaymentPanel* p = GroupBox1;
    // Tender, credit and choices are read while the panel still holds them, since
    // ReiniciarVentas() resets it further down.
    const Tender tender = p->readTender();
    const bool credito = p->chkcredito->isChecked();
    const PanelChoices choices = p->choices();
    for (QWidget* w : {Panel1, Panel2, Panel3}) w->setEnabled(true);
    p->hide();
    // Kept aside before checkout and reset, so the invoice gets the customer of this sale and not
    // whatever the cart holds afterwards.
    const int cliente = cart_->Cliente;
    const Checkout done = p->flow().checkout(*cart_, tender, credito, choices, Remision, OrdenId, *sink);
    // An unsaved sale skips the reset and leaves the figures of the last sale on display.
    if (done.result.saved) {
        LblUlttotal->setText(done.result.ultimaVentaTotal);
        LblUltPagado->setText(done.result.ultimaVentaPagado);
        LblUltCambio->setText(done.result.ultimaVentaCambio);
        ReiniciarVentas();
    }
    // The code box takes the keyboard before the invoice screen opens: that
    // screen stays in front, and the code box has it when this one comes back.
    Edit1->setFocus();
    if (done.result.saved && done.next == AfterTicket::OpenInvoice && ctx_.mainWindow())
        ctx_.mainWindow()->invoicing().invoiceSale(done.result.nota, cliente);
    // The reset after a saved sale has already checked the cash through FormActivate; this call
    // also covers a sale that was not saved.
    ChecaEfectivo();
    if (ctx_.mainWindow() && done.result.saved) ctx_.mainWindow()->routines().SaveMercancias();
}

// ---------------------------------------------------------------- window

void TFrmVentas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (GroupBox1->isVisible()) placePanel(25);
    GBUltimaventa->setVisible(width() >= 974);  // the design width: the form of 990 with its frame
}

void TFrmVentas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // showEvent runs each time the screen is shown. The unique connection keeps repeated shows
        // from stacking up, which would run FormActivate several times for one activation.
        connect(sub, &QMdiSubWindow::aboutToActivate, this, &TFrmVentas::FormActivate, Qt::UniqueConnection);
        if (!placed_) placeWindow(*sub);
    }
    Edit1->setFocus();
}

// Opens at its design size, or maximized where the work area is smaller.
void TFrmVentas::placeWindow(QMdiSubWindow& window) {
    placed_ = true;
    // The difference between window and screen is the frame. With a frame of 16 by 39, the window
    // wanted is 990 by 718.
    const QSize wanted = QSize(974, 679) + (window.size() - size());
    const QMdiArea* area = window.mdiArea();
    if (area && (wanted.width() > area->viewport()->width() || wanted.height() > area->viewport()->height()))
        window.showMaximized();
    else window.resize(wanted);
}

void TFrmVentas::closeEvent(QCloseEvent* event) {
    // The checks run from hardest to softest: a charge in progress refuses silently, a missing
    // module refuses with a message, and otherwise the user decides. An empty cart closes without
    // a question.
    if (EnProceso) return event->ignore();
    if (hasLine()) {
        if (!permissions_->Activado(perm::kCloseWithLines)) {
            ctx_.messages().show(kCerrarConProductos);
            return event->ignore();
        }
        if (!ctx_.messages().confirm(
                QStringLiteral("Tienes productos capturados, estas seguro de querer cerrar la ventana?")))
            return event->ignore();
    }
    // The keypad is the main window's, so it has to be put away here or it would stay open after
    // the screen is gone.
    if (core::MainWindow* main = ctx_.mainWindow()) main->showKeypad(false);
    event->accept();
}

}  // namespace morva::sales
