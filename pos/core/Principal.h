#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "pos/core/ActionTable.h"
#include "pos/core/MainWindow.h"
#include "pos/core/Permissions.h"
#include "pos/core/Ribbon.h"
#include "pos/core/SessionRoutines.h"

class QAction;
class QMdiSubWindow;

namespace morva::core {

class DatabaseWaitNotice;

class AppContext;
class NumericKeypad;
class PendingNeighbours;
class ModuleRegistry;
class WallpaperArea;

// The main window: the ribbon with every action of the program under the
// user's permissions, the child windows, the numeric keypad panel, and the
// routines that the screens share. Screens see it as a MainWindow.
class TFrmPrincipal : public QMainWindow, public MainWindow {
    Q_OBJECT
public:
    TFrmPrincipal(AppContext& ctx, const ModuleRegistry& modules);
    ~TFrmPrincipal() override;

    AppContext& context() override { return ctx_; }
    Permissions& permissions() { return permissions_; }

    QAction* action(const QString& name) const { return actions_.value(name); }
    // The modules' actions and the window's own, in order.
    const ActionTable& actionTable() const { return table_; }
    Ribbon* ribbon() const { return ribbon_; }
    WallpaperArea* mdiArea() const { return mdi_; }
    NumericKeypad* Herramientas;     // shown and hidden by the sales screen
    DatabaseWaitNotice* waitNotice;  // while another workstation holds the database

    bool PrimeraVez = false;

    // Permissions (see Permissions): one query per call.
    bool Activado(int Modulo) { return permissions_.Activado(Modulo); }
    // Enables each gated action from the user's current grants; on a database
    // error every gated action is left disabled and the error is rethrown.
    void AplicarPermisos() override;
    // The user's appearance and permissions; run on each activation, the first
    // one after the login also applying the colour scheme and wallpaper.
    void FormActivate();

    // Opens a screen as a child window (the "not available" window when the
    // screen is not built); null when the screen made nothing.
    QMdiSubWindow* openChild(const QString& screen, const QString& caption);
    // Adds a screen already made as a child window; null for no screen.
    QMdiSubWindow* addChild(QWidget* widget);
    // Shows a long-lived dialog modally (the "not available" child window when
    // the screen is not built).
    void openModal(const QString& screen, const QString& caption);
    // The child window whose screen has this object name ("FrmVentas").
    QMdiSubWindow* findChildScreen(const QString& objectName) const;
    // A child window opened with this screen ("TFrmVentas"); null when none is.
    QMdiSubWindow* windowOf(const QString& screen) const;

    // MainWindow
    QWidget* openScreen(const QString& screen, const QString& caption) override;
    void openWidget(QWidget* screen) override { addChild(screen); }
    void openDialog(const QString& screen, const QString& caption) override { openModal(screen, caption); }
    void openPick(const QString& screen, const QString& caption, const PickRequest& request) override;
    QWidget* findScreen(const QString& objectName) const override;
    void showKeypad(bool shown) override;
    void AbreVentana() override;
    void openCashCut() override;
    Invoicing& invoicing() override { return *invoicing_; }
    Catalogue& catalogue() override { return *catalogue_; }
    AfterSales& afterSales() override { return *afterSales_; }
    Reports& reports() override { return *reports_; }
    Tutorials& tutorials() override { return *tutorials_; }
    SessionRoutines& routines() override { return routines_; }

    // Asks for the wallpaper picture; empty when cancelled. Tests replace it.
    std::function<QString()> choosePicture;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    // Runs a user's request; a database failure is reported, not thrown into
    // the event loop.
    void safely(const std::function<void()>& work);
    void trigger(const ActionDef& def);
    // The open window of a single-instance screen to the front.
    void bringForward(QMdiSubWindow* window);
    void changeUser();
    void giveKeyboardBack();
    void applyScheme(int estilo);
    void chooseScheme(int estilo);
    void chooseWallpaper();
    void loadWallpaper(const QString& path);

    AppContext& ctx_;
    const ModuleRegistry& modules_;
    ActionTable table_;
    Permissions permissions_;
    SessionRoutines routines_;
    // The neighbour services the modules registered, stand-ins for the others.
    std::unique_ptr<PendingNeighbours> pending_;
    std::unique_ptr<Invoicing> ownInvoicing_;
    std::unique_ptr<Catalogue> ownCatalogue_;
    std::unique_ptr<AfterSales> ownAfterSales_;
    std::unique_ptr<Reports> ownReports_;
    std::unique_ptr<Tutorials> ownTutorials_;
    Invoicing* invoicing_;
    Catalogue* catalogue_;
    AfterSales* afterSales_;
    Reports* reports_;
    Tutorials* tutorials_;
    QHash<QString, QAction*> actions_;
    Ribbon* ribbon_;
    WallpaperArea* mdi_;
};

}  // namespace morva::core
