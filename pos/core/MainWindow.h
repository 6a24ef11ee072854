#pragma once

#include <QString>

#include "pos/core/Neighbours.h"
#include "pos/core/Pick.h"

class QWidget;

namespace morva::core {

class AppContext;
class SessionRoutines;

// The main window as screens see it: opening other screens, finding open
// ones, the numeric keypad, the neighbour services and the shared routines.
// A screen reaches it through AppContext::mainWindow (null outside one).
class MainWindow {
public:
    virtual ~MainWindow() = default;

    // The context the window and its screens share.
    virtual AppContext& context() = 0;

    // A new child window with this screen (the "not available" window when no
    // module built it); the screen's widget, null when it made none.
    virtual QWidget* openScreen(const QString& screen, const QString& caption) = 0;
    // A screen the caller made, as a new child window that frees it on close.
    virtual void openWidget(QWidget* screen) = 0;
    // A long-lived dialog, modally.
    virtual void openDialog(const QString& screen, const QString& caption) = 0;
    // A search opened for `request`'s caller, which gets the pick back.
    virtual void openPick(const QString& screen, const QString& caption, const PickRequest& request) = 0;
    // The open child screen with this object name ("FrmVentas"), the active
    // one first; null when none is open.
    virtual QWidget* findScreen(const QString& objectName) const = 0;

    // Enables the ribbon's actions from the logged-in user's grants as they
    // stand now (after a change of permissions).
    virtual void AplicarPermisos() = 0;

    // The on-screen numeric keypad beside the child windows.
    virtual void showKeypad(bool shown) = 0;

    // The quotation follow-up, as a new child window.
    virtual void AbreVentana() = 0;
    // The cash cut, once: while one is open a message says so.
    virtual void openCashCut() = 0;

    virtual Invoicing& invoicing() = 0;
    virtual Catalogue& catalogue() = 0;
    virtual AfterSales& afterSales() = 0;
    virtual Reports& reports() = 0;
    virtual Tutorials& tutorials() = 0;
    virtual SessionRoutines& routines() = 0;
};

}  // namespace morva::core
