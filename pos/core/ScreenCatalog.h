#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace morva::core {

class AppContext;

// The screens that the main window opens, by class name. Each part of the
// program registers the screens it has built; a screen without a factory is
// shown as the "not available yet" window.
class ScreenCatalog {
public:
    // Makes a new screen for a child window (it frees itself when closed).
    using ChildFactory = std::function<QWidget*(AppContext&)>;
    // Shows a dialog that lives for the whole run, modally.
    using ModalRunner = std::function<void(AppContext&)>;

    void addChild(const QString& screen, ChildFactory make) { children_.insert(screen, std::move(make)); }
    void addModal(const QString& screen, ModalRunner run) { modals_.insert(screen, std::move(run)); }

    const ChildFactory* child(const QString& screen) const {
        auto it = children_.constFind(screen);
        return it == children_.constEnd() ? nullptr : &*it;
    }
    const ModalRunner* modal(const QString& screen) const {
        auto it = modals_.constFind(screen);
        return it == modals_.constEnd() ? nullptr : &*it;
    }

private:
    QHash<QString, ChildFactory> children_;
    QHash<QString, ModalRunner> modals_;
};

}  // namespace morva::core
