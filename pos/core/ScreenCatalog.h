#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "pos/core/Pick.h"

class QWidget;

namespace morva::core {

class AppContext;

// A child screen that exists once: opening it again brings the open one to
// the front, or shows `alreadyOpen` instead when it is given.
struct SingleInstance {
    QString alreadyOpen;
};

// The screens that the main window opens, by class name. Each module
// registers the screens it has built; a screen without a factory is shown as
// the "not available yet" window.
class ScreenCatalog {
public:
    // Makes a new screen for a child window (it frees itself when closed).
    using ChildFactory = std::function<QWidget*(AppContext&)>;
    // Shows a dialog that lives for the whole run, modally.
    using ModalRunner = std::function<void(AppContext&)>;
    // Shows a search for a caller, which it hands its pick back to.
    using PickRunner = std::function<void(AppContext&, const PickRequest&)>;

    // QHash::insert copies its value; emplace, which also replaces, moves it.
    void addChild(const QString& screen, ChildFactory make) { children_.emplace(screen, std::move(make)); }
    void addChild(const QString& screen, ChildFactory make, SingleInstance once) {
        addChild(screen, std::move(make));
        single_.emplace(screen, std::move(once));
    }
    void addModal(const QString& screen, ModalRunner run) { modals_.emplace(screen, std::move(run)); }
    void addPick(const QString& screen, PickRunner run) { picks_.emplace(screen, std::move(run)); }
    // A window that lives for the whole run, shown without waiting.
    void addModeless(const QString& screen, ModalRunner show) { modeless_.emplace(screen, std::move(show)); }

    const ChildFactory* child(const QString& screen) const { return find(children_, screen); }
    const ModalRunner* modal(const QString& screen) const { return find(modals_, screen); }
    const PickRunner* pick(const QString& screen) const { return find(picks_, screen); }
    const ModalRunner* modeless(const QString& screen) const { return find(modeless_, screen); }
    const SingleInstance* singleInstance(const QString& screen) const { return find(single_, screen); }

    // The registered screens by class name: child windows, modal dialogs,
    // searches and the windows shown without waiting.
    QStringList childScreens() const { return children_.keys(); }
    QStringList modalScreens() const { return modals_.keys(); }
    QStringList pickScreens() const { return picks_.keys(); }
    QStringList modelessScreens() const { return modeless_.keys(); }

private:
    template <class Map>
    static const typename Map::mapped_type* find(const Map& map, const QString& screen) {
        auto it = map.constFind(screen);
        return it == map.constEnd() ? nullptr : &*it;
    }

    QHash<QString, ChildFactory> children_;
    QHash<QString, ModalRunner> modals_;
    QHash<QString, PickRunner> picks_;
    QHash<QString, ModalRunner> modeless_;
    QHash<QString, SingleInstance> single_;
};

}  // namespace morva::core
