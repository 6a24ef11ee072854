#pragma once

#include <QList>
#include <QString>

namespace morva::core {

// How an action opens what it names.
enum class OpenMode {
    Child,       // a new child window each time
    ChildOnce,   // a child window guarded by a single-instance flag
    Modal,       // a dialog that lives for the whole run, shown modally
    Special,     // steps of its own (the main window knows them)
    Modeless,    // shown without waiting (help)
    DropDown,    // opens the list of its entries
    SubMenu,     // a submenu of the application menu
    Appearance,  // colour scheme or wallpaper of the user
    ChangeUser,  // the change-of-user dialog
    Exit,        // closes the main window
};

// Guards of the screens that may exist once; each is a field of AppContext.
enum class SingleFlag {
    None,
    ComprasOpen,
    FamiliasOpen,
    ProveedoresOpen,
    ConfOpen,
    ConfRecOpen,
    cortecaja,
    FinanzasOpen
};

// Where an action sits: a ribbon page and group, an entry of a drop-down
// button, or an entry of the application menu (under a submenu or not).
struct ActionDef {
    QString name;  // AcVentas, Cambios, ...
    QString caption;
    QString page;    // ribbon page; empty for the application menu
    QString group;   // ribbon group
    QString parent;  // the drop-down button or submenu that lists it
    QString screen;  // the screen class it opens
    OpenMode mode = OpenMode::Child;
    QList<int> modules;  // every one is needed; empty = never gated
    SingleFlag flag = SingleFlag::None;
    QString shortcut;       // as QKeySequence text
    bool disabled = false;  // outside the ribbon and the menus, never enabled
};

// The ribbon pages in order.
const QStringList& ribbonPages();
// Every user-reachable action of the main window, in ribbon and menu order.
const QList<ActionDef>& actionTable();
const ActionDef* findAction(const QString& name);

}  // namespace morva::core
