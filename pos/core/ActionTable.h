#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace morva::core {

// How an action opens what it names.
enum class OpenMode {
    Child,       // a child window (one at a time for a single-instance screen)
    Modal,       // a dialog that lives for the whole run, shown modally
    Special,     // steps of its own, registered with it by its module
    Modeless,    // shown without waiting (help)
    DropDown,    // opens the list of its entries
    SubMenu,     // a submenu of the application menu
    Appearance,  // colour scheme or wallpaper of the user
    ChangeUser,  // the change-of-user dialog
    Exit,        // closes the main window
};

// The ribbon pages, in the order the ribbon shows them.
namespace ribbon_page {
inline const QString kVentas = QStringLiteral("Ventas");
inline const QString kInventarios = QStringLiteral("Inventarios");
inline const QString kFinanzas = QStringLiteral("Finanzas");
inline const QString kProduccion = QStringLiteral("Producción");
inline const QString kReportes = QStringLiteral("Reportes");
inline const QString kAccesoRemoto = QStringLiteral("Acceso Remoto");
inline const QString kApariencia = QStringLiteral("Apariencia");
}  // namespace ribbon_page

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
    // Its place among the buttons of its page (the groups follow their first
    // button) or among the entries of its menu; see the numbering in
    // pos/README.md.
    int order = 0;
    QString shortcut;              // as QKeySequence text
    QString opensFirst;            // a screen opened before it unless one is open
    bool separatorBefore = false;  // a line above it in its menu
    bool mainCompanyOnly = false;  // disabled while another company is in use
    bool onHelpButton = false;     // the ribbon's "?" button runs it too
    bool disabled = false;         // outside the ribbon and the menus, never enabled
};

// A button of a ribbon page's group.
ActionDef ribbonButton(const QString& page, const char* group, int order, const char* name, const char* caption,
                       const char* screen, QList<int> modules);
// An entry of the drop-down button or submenu `parent`, or of the
// application menu when `parent` is empty.
ActionDef menuEntry(const char* parent, int order, const char* name, const char* caption, const char* screen,
                    QList<int> modules);
ActionDef withShortcut(ActionDef def, const char* keys);
ActionDef withMode(ActionDef def, OpenMode mode);

// The actions of the main window, kept in their order.
class ActionTable {
public:
    // After the actions of a lower or equal order.
    void add(ActionDef def);
    const QList<ActionDef>& all() const { return actions_; }
    const ActionDef* find(const QString& name) const;
    // The caption of the first action that opens `screen`; the screen's name
    // when none does.
    QString captionOf(const QString& screen) const;

private:
    QList<ActionDef> actions_;
};

// The ribbon pages in order.
const QStringList& ribbonPages();

}  // namespace morva::core
