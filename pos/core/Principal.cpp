#include "pos/core/Principal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QToolButton>

#include "pos/core/AppContext.h"
#include "pos/core/CambiaUsuario.h"
#include "pos/core/ChildWindows.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/DatabaseWaitNotice.h"
#include "pos/core/HeaderCaptions.h"
#include "pos/core/MessageService.h"
#include "pos/core/ModuleRegistry.h"
#include "pos/core/NumericKeypad.h"
#include "pos/core/PendingNeighbours.h"
#include "pos/core/PendingScreen.h"
#include "pos/core/ShellActions.h"
#include "pos/core/UserLook.h"
#include "pos/core/WallpaperArea.h"

namespace morva::core {

namespace {

// The module's service when it registered one, else the stand-in.
template <class Service>
Service* service(const ModuleRegistry::ServiceFactory<Service>& make, std::unique_ptr<Service>& own, AppContext& ctx,
                 MainWindow& main, Service* standIn) {
    if (make) own = make(ctx, main);
    return own ? own.get() : standIn;
}

// These values are stored per user by storeUserScheme and come back as look->Estilo, so
// renumbering them would change the look of users already saved.
constexpr int kPlata = 1;
constexpr int kObsidiana = 2;
constexpr int kLuna = 3;

// The screen a child window was opened with.
constexpr char kScreenProperty[] = "openedScreen";

// Works on a copy, so the registry's table is not altered. Called from the initializer list, it
// completes table_ before any row is referenced.
ActionTable withShellActions(ActionTable table) {
    addShellActions(table);
    return table;
}

}  // namespace

TFrmPrincipal::TFrmPrincipal(AppContext& ctx, const ModuleRegistry& modules)
    : ctx_(ctx),
      modules_(modules),
      table_(withShellActions(modules.actions)),
      permissions_(ctx),
      routines_(ctx),
      pending_(std::make_unique<PendingNeighbours>(*this)) {
    // Registered before the factories run, so that they can reach this window through the context.
    // The ribbon and child area do not exist yet, so a factory must not open screens.
    ctx.setMainWindow(this);
    invoicing_ = service(modules.invoicing, ownInvoicing_, ctx, *this, static_cast<Invoicing*>(pending_.get()));
    catalogue_ = service(modules.catalogue, ownCatalogue_, ctx, *this, static_cast<Catalogue*>(pending_.get()));
    afterSales_ = service(modules.afterSales, ownAfterSales_, ctx, *this, static_cast<AfterSales*>(pending_.get()));
    reports_ = service(modules.reports, ownReports_, ctx, *this, static_cast<Reports*>(pending_.get()));
    tutorials_ = service(modules.tutorials, ownTutorials_, ctx, *this, static_cast<Tutorials*>(pending_.get()));
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(texts::kTituloAplicacion + QStringLiteral(" - ") + ctx.session().companyName());
    setMinimumSize(747, 200);
    // Has to precede the ribbon, which is built from the filled actions_.
    createActions();
    ribbon_ = new Ribbon(
        table_, actions_,
        ctx.session().CaptionRibbon().isEmpty() ? texts::kTituloAplicacion : ctx.session().CaptionRibbon(), this);
    setMenuWidget(ribbon_);
    for (const ActionDef& def : table_.all())
        if (def.onHelpButton)
            connect(ribbon_->helpButton(), &QToolButton::clicked, this,
                    [this, &def] { safely([&] { trigger(def); }); });

    mdi_ = new WallpaperArea(this);
    mdi_->setPlacement(ctx.conf().hasFondoLeft ? std::optional<int>(ctx.conf().FondoLeft) : std::nullopt,
                       !ctx.conf().FondoOpaco);
    if (!ctx.conf().FondoImagen.isNull()) mdi_->setPicture(ctx.conf().FondoImagen);
    Herramientas = new NumericKeypad(this);
    waitNotice = new DatabaseWaitNotice(this);
    new HeaderCaptions(this);
    // The connection holds a plain pointer to the notice; the destructor withdraws it before Qt
    // deletes the window's children.
    if (ctx.hasCnn()) ctx.cnn().setWaitObserver(waitNotice);
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mdi_, 1);
    layout->addWidget(Herramientas);
    setCentralWidget(central);

    choosePicture = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Fondo de Pantalla"), QString(),
                                            QStringLiteral("Imágenes (*.png *.jpg *.jpeg *.bmp *.gif)"));
    };
    // A new user gets their permissions here, but the scheme and wallpaper stay as they were:
    // those are read only on the first activation.
    connect(&ctx.dialogs().get<TFrmCambiaUsuario>(), &TFrmCambiaUsuario::userChanged, this,
            [this] { safely([this] { AplicarPermisos(); }); });
}

TFrmPrincipal::~TFrmPrincipal() {
    // Clears the registration only if it is still this window's, so a successor already registered
    // is left in place.
    if (ctx_.mainWindow() == this) ctx_.setMainWindow(nullptr);
    if (ctx_.hasCnn()) ctx_.cnn().setWaitObserver(nullptr);
}

void TFrmPrincipal::createActions() {
    for (const ActionDef& def : table_.all()) {
        auto* action = new QAction(def.caption, this);
        action->setObjectName(def.name);
        if (!def.shortcut.isEmpty()) {
            action->setShortcut(QKeySequence(def.shortcut));
            addAction(action);  // the shortcut works wherever the focus is in the window
        }
        // Gated actions stay disabled until the permissions have been applied.
        action->setEnabled(def.modules.isEmpty() && !def.disabled);
        // Drop-downs and submenus only hold other actions, so they get no handler; trigger()
        // ignores those modes as well.
        if (def.mode != OpenMode::DropDown && def.mode != OpenMode::SubMenu)
            connect(action, &QAction::triggered, this, [this, &def] { safely([&] { trigger(def); }); });
        actions_.insert(def.name, action);
    }
}

// Slots must not let exceptions escape into Qt's event loop, so handlers that touch the database
// go through here. Each std::exception ends in the same message.
void TFrmPrincipal::safely(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception&) {
        ctx_.messages().show(texts::kBaseInaccesible, MessageKind::Error);
    }
}

// Collects every answer before touching an action, so the screen never shows a mix of old and new
// grants. If the third query fails, the first two answers are dropped and all gated actions are
// disabled.
void TFrmPrincipal::AplicarPermisos() {
    QHash<QAction*, bool> enabled;
    try {
        for (const ActionDef& def : table_.all())
            if (!def.modules.isEmpty()) enabled.insert(actions_.value(def.name), permissions_.allows(def));
    } catch (...) {
        for (const ActionDef& def : table_.all())
            if (!def.modules.isEmpty()) actions_.value(def.name)->setEnabled(false);
        // Rethrown because callers react differently: the first activation ends the program, later
        // ones stay silent, and safely() shows a message.
        throw;
    }
    for (auto it = enabled.cbegin(); it != enabled.cend(); ++it) it.key()->setEnabled(it.value());
}

void TFrmPrincipal::FormActivate() {
    if (!PrimeraVez) {
        // Set before the work starts, so that an activation caused by the error message closing
        // takes the short path below instead of repeating all this.
        PrimeraVez = true;
        try {
            // A user without a stored look keeps the default one, and permissions are still
            // applied.
            if (const std::optional<UserLook> look = userLook(ctx_.cnn(), ctx_.session().ConfUsuario())) {
                applyScheme(look->Estilo);
                loadWallpaper(look->FondoPantalla);
            }
            AplicarPermisos();
        } catch (const std::exception&) {
            ctx_.messages().show(texts::kErrorFatalInicio, MessageKind::Error);
            // Only asks the event loop to end; execution continues to the return.
            QCoreApplication::exit(1);
        }
        return;
    }
    try {
        AplicarPermisos();
    } catch (const std::exception&) {
        // Every gated action stays disabled until the database answers again.
    }
}

bool TFrmPrincipal::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QMainWindow::event(event);
}

void TFrmPrincipal::closeEvent(QCloseEvent* event) {
    // Closing is refused while a child window is open, before anything is saved or any closing
    // step runs.
    if (!mdi_->subWindowList().isEmpty()) {
        ctx_.messages().show(texts::kCierraVentanas, MessageKind::Information);
        event->ignore();
        return;
    }
    try {
        routines_.SaveCuentasXPagarXCobrar();
    } catch (const std::exception&) {
        // The snapshot is not worth keeping the program open.
    }
    for (const auto& step : modules_.closingSteps()) step(ctx_);
    event->accept();
}

void TFrmPrincipal::trigger(const ActionDef& def) {
    // Opens the companion screen first, unless it is already there, so the requested one ends up
    // in front of it.
    if (!def.opensFirst.isEmpty() && !windowOf(def.opensFirst))
        openChild(def.opensFirst, table_.captionOf(def.opensFirst));
    switch (def.mode) {
    case OpenMode::Child:
        openChild(def.screen, def.caption);
        return;
    case OpenMode::Modeless:
        if (const ScreenCatalog::ModalRunner* show = modules_.screens.modeless(def.screen)) (*show)(ctx_);
        else openChild(def.screen, def.caption);
        return;
    case OpenMode::Modal:
        openModal(def.screen, def.caption);
        return;
    case OpenMode::Special:
        // A special action that no module registered does nothing.
        if (const ModuleRegistry::SpecialAction* run = modules_.specialAction(def.name)) (*run)(*this, def);
        return;
    case OpenMode::Appearance:
        // Any appearance action other than these three names selects Luna.
        if (def.name == QLatin1String("AcSeleccionar")) chooseWallpaper();
        else
            chooseScheme(def.name == QLatin1String("AcPlata")       ? kPlata
                         : def.name == QLatin1String("AcObsidiana") ? kObsidiana
                                                                    : kLuna);
        return;
    case OpenMode::ChangeUser:
        changeUser();
        return;
    case OpenMode::Exit:
        close();
        return;
    case OpenMode::DropDown:
    case OpenMode::SubMenu:
        return;
    }
}

QMdiSubWindow* TFrmPrincipal::openChild(const QString& screen, const QString& caption) {
    if (const SingleInstance* once = modules_.screens.singleInstance(screen))
        if (QMdiSubWindow* open = windowOf(screen)) {
            if (once->alreadyOpen.isEmpty()) bringForward(open);
            else ctx_.messages().show(once->alreadyOpen, MessageKind::Information);
            return open;
        }
    QWidget* widget = nullptr;
    if (const ScreenCatalog::ChildFactory* make = modules_.screens.child(screen)) widget = (*make)(ctx_);
    else widget = new PendingScreen(screen, caption);
    QMdiSubWindow* window = addChild(widget);
    // Set after addChild has shown the window, so windowOf cannot find it while the screen is
    // still being shown.
    if (window) window->setProperty(kScreenProperty, screen);
    return window;
}

QMdiSubWindow* TFrmPrincipal::windowOf(const QString& screen) const {
    for (QMdiSubWindow* window : mdi_->subWindowList())
        if (window->property(kScreenProperty).toString() == screen) return window;
    return nullptr;
}

void TFrmPrincipal::bringForward(QMdiSubWindow* window) {
    mdi_->setActiveSubWindow(window);
    window->raise();
    if (window->widget()) window->widget()->setFocus();
}

QMdiSubWindow* TFrmPrincipal::addChild(QWidget* widget) {
    if (!widget) return nullptr;
    // Both the screen and its frame, below, delete themselves on closing, so pointers kept
    // elsewhere to either go stale then.
    widget->setAttribute(Qt::WA_DeleteOnClose);
    // A screen that gave itself a size (its form's, or one it set) opens at
    // that size, never below what its contents need, and wide enough for its
    // caption; then whole inside the area, whatever windows are open already.
    const QSize own = widget->testAttribute(Qt::WA_Resized) ? widget->size().expandedTo(widget->minimumSizeHint())
                                                            : QSize();
    QMdiSubWindow* window = mdi_->addSubWindow(widget);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The difference between the two hints is the frame. With hints of 320x250 and 300x200 the
    // frame takes 20x50, so a screen of 640x480 gets a window of 660x530.
    if (own.isValid()) window->resize(window->sizeHint() - widget->sizeHint() + own);
    if (window->width() < captionWidth(*window)) window->resize(captionWidth(*window), window->height());
    window->show();
    tendChildWindow(*window);
    // A screen that put the keyboard in one of its boxes while showing keeps it there.
    if (!widget->focusWidget()) widget->setFocus();
    return window;
}

void TFrmPrincipal::openModal(const QString& screen, const QString& caption) {
    if (const ScreenCatalog::ModalRunner* run = modules_.screens.modal(screen)) {
        (*run)(ctx_);
        giveKeyboardBack();
    } else openChild(screen, caption);
}

QWidget* TFrmPrincipal::openScreen(const QString& screen, const QString& caption) {
    QMdiSubWindow* window = openChild(screen, caption);
    return window ? window->widget() : nullptr;
}

void TFrmPrincipal::openPick(const QString& screen, const QString& caption, const PickRequest& request) {
    if (const ScreenCatalog::PickRunner* run = modules_.screens.pick(screen)) {
        (*run)(ctx_, request);
        giveKeyboardBack();
    } else openChild(screen, caption);
}

// With several copies open, the active one wins; otherwise the first match in the area's list is
// taken.
QWidget* TFrmPrincipal::findScreen(const QString& objectName) const {
    if (QMdiSubWindow* active = mdi_->activeSubWindow())
        if (active->widget() && active->widget()->objectName() == objectName) return active->widget();
    QMdiSubWindow* window = findChildScreen(objectName);
    return window ? window->widget() : nullptr;
}

void TFrmPrincipal::showKeypad(bool shown) { Herramientas->setVisible(shown); }

void TFrmPrincipal::AbreVentana() {
    openChild(QStringLiteral("TFrmSeguimientoCot"), QStringLiteral("Seguimiento de Cotizaciones"));
}

QMdiSubWindow* TFrmPrincipal::findChildScreen(const QString& objectName) const {
    for (QMdiSubWindow* window : mdi_->subWindowList())
        if (window->widget() && window->widget()->objectName() == objectName) return window;
    return nullptr;
}

void TFrmPrincipal::openCashCut() {
    const QString screen = QStringLiteral("TFrmCorteDeCaja");
    openChild(screen, table_.captionOf(screen));
}

// The result of exec() is not needed: permissions follow from the dialog's userChanged signal.
void TFrmPrincipal::changeUser() {
    ctx_.dialogs().get<TFrmCambiaUsuario>().exec();
    giveKeyboardBack();
}

void TFrmPrincipal::giveKeyboardBack() {
    // A long-lived dialog has no parent window, so nothing hands the keyboard
    // back when it closes: the window takes it, and with it the child window
    // and box that had it.
    activateWindow();
}

// A value outside the three known ones leaves the current scheme in place.
void TFrmPrincipal::applyScheme(int estilo) {
    if (estilo == kPlata) ribbon_->setScheme(RibbonScheme::Silver);
    if (estilo == kObsidiana) ribbon_->setScheme(RibbonScheme::Obsidian);
    if (estilo == kLuna) ribbon_->setScheme(RibbonScheme::Luna);
}

void TFrmPrincipal::chooseScheme(int estilo) {
    applyScheme(estilo);
    // If this throws, the new scheme is visible but has not been stored for the user.
    AplicarPermisos();
    storeUserScheme(ctx_.cnn(), ctx_.session().ConfUsuario(), estilo);
}

void TFrmPrincipal::chooseWallpaper() {
    const QString path = choosePicture();
    if (path.isEmpty()) return;
    // The path is stored, not the picture, so the file must still be there at the next login.
    storeUserWallpaper(ctx_.cnn(), ctx_.session().ConfUsuario(), path);
    loadWallpaper(path);
}

void TFrmPrincipal::loadWallpaper(const QString& path) {
    if (path.isEmpty()) return;
    QImage picture;
    // A missing or unreadable file leaves the current wallpaper, without a message.
    if (picture.load(path)) mdi_->setPicture(picture);
}

}  // namespace morva::core
