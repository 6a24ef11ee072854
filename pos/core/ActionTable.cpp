/*
 * Builds the definitions of the main window's actions and keeps them sorted. The builder functions
 * fill the fields that place an action on the ribbon or in a menu, and the with... functions take
 * a definition by value and return it changed, so calls can be nested before add(). Lookups walk
 * the sorted list and take the first match.
 */
#include "pos/core/ActionTable.h"

#include <algorithm>

namespace morva::core {

namespace {

ActionDef action(int order, const char* name, const char* caption, const char* screen, QList<int> modules) {
    ActionDef def;
    def.name = QString::fromUtf8(name);
    def.caption = QString::fromUtf8(caption);
    def.screen = QString::fromUtf8(screen);
    def.modules = std::move(modules);
    def.order = order;
    return def;
}

}  // namespace

ActionDef ribbonButton(const QString& page, const char* group, int order, const char* name, const char* caption,
                       const char* screen, QList<int> modules) {
    ActionDef def = action(order, name, caption, screen, std::move(modules));
    def.page = page;
    def.group = QString::fromUtf8(group);
    return def;
}

ActionDef menuEntry(const char* parent, int order, const char* name, const char* caption, const char* screen,
                    QList<int> modules) {
    ActionDef def = action(order, name, caption, screen, std::move(modules));
    def.parent = QString::fromUtf8(parent);
    return def;
}

ActionDef withShortcut(ActionDef def, const char* keys) {
    def.shortcut = QString::fromUtf8(keys);
    return def;
}

ActionDef withMode(ActionDef def, OpenMode mode) {
    def.mode = mode;
    return def;
}

void ActionTable::add(ActionDef def) {
    // upper_bound stops at the first greater order, so equal orders keep the sequence of their
    // adding: a new 20 among 10, 20, 30 goes in at index 2. It relies on the list being sorted,
    // which inserting only here ensures.
    const auto at = std::upper_bound(actions_.begin(), actions_.end(), def.order,
                                     [](int order, const ActionDef& other) { return order < other.order; });
    actions_.insert(at, std::move(def));
}

// The pointer leads into the list itself, so a later add() may invalidate it; null when no action
// has the name.
const ActionDef* ActionTable::find(const QString& name) const {
    for (const ActionDef& def : actions_)
        if (def.name == name) return &def;
    return nullptr;
}

QString ActionTable::captionOf(const QString& screen) const {
    for (const ActionDef& def : actions_)
        if (def.screen == screen) return def.caption;
    return screen;
}

const QStringList& ribbonPages() {
    namespace p = ribbon_page;
    // Built on the first call and shared by reference afterwards.
    static const QStringList pages{p::kVentas,   p::kInventarios,  p::kFinanzas,  p::kProduccion,
                                   p::kReportes, p::kAccesoRemoto, p::kApariencia};
    return pages;
}

}  // namespace morva::core
