#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "pos/core/ActionTable.h"
#include "pos/core/Neighbours.h"
#include "pos/core/ScreenCatalog.h"

namespace morva::core {

class AppContext;
class MainWindow;

// What the modules of the program add to it. Each module fills it in one
// call (`registerSalesModule` and the like, all called by pos/app's
// `registerAllModules`): its screens with the ribbon and menu actions that
// open them, the services it offers the others and the start-up steps it
// needs before the login.
class ModuleRegistry {
public:
    template <class Service>
    using ServiceFactory = std::function<std::unique_ptr<Service>(AppContext&, MainWindow&)>;
    // The steps of a ribbon action of mode Special.
    using SpecialAction = std::function<void(MainWindow&, const ActionDef&)>;
    // Runs after the start-up and before the login; it shows its own
    // messages and does not stop the program.
    struct StartupStep {
        QString status;  // shown on the splash screen while it runs
        std::function<void(AppContext&)> run;
    };

    ScreenCatalog screens;
    // The module's actions; the main window adds its own and lays them out.
    ActionTable actions;

    // The neighbour services; a module not registered leaves a stand-in.
    ServiceFactory<Invoicing> invoicing;
    ServiceFactory<Catalogue> catalogue;
    ServiceFactory<AfterSales> afterSales;
    ServiceFactory<Reports> reports;
    ServiceFactory<Tutorials> tutorials;

    // An action with the screen it opens in a child window.
    void addChildAction(ActionDef action, ScreenCatalog::ChildFactory make) {
        screens.addChild(action.screen, std::move(make));
        add(std::move(action), OpenMode::Child);
    }
    void addChildAction(ActionDef action, ScreenCatalog::ChildFactory make, SingleInstance once) {
        screens.addChild(action.screen, std::move(make), std::move(once));
        add(std::move(action), OpenMode::Child);
    }
    // An action with the long-lived dialog it shows modally.
    void addModalAction(ActionDef action, ScreenCatalog::ModalRunner run) {
        screens.addModal(action.screen, std::move(run));
        add(std::move(action), OpenMode::Modal);
    }
    // An action with the long-lived window it shows without waiting.
    void addModelessAction(ActionDef action, ScreenCatalog::ModalRunner show) {
        screens.addModeless(action.screen, std::move(show));
        add(std::move(action), OpenMode::Modeless);
    }
    // An action with the steps it runs.
    void addSpecialAction(ActionDef action, SpecialAction run) {
        specials_.emplace(action.name, std::move(run));
        add(std::move(action), OpenMode::Special);
    }
    const SpecialAction* specialAction(const QString& action) const {
        auto it = specials_.constFind(action);
        return it == specials_.constEnd() ? nullptr : &*it;
    }

    void addStartupStep(const QString& status, std::function<void(AppContext&)> run) {
        startup_.append({status, std::move(run)});
    }
    const QList<StartupStep>& startupSteps() const { return startup_; }

    // Runs when the main window closes, after its own steps; it shows its own
    // messages and never keeps the window open.
    void addClosingStep(std::function<void(AppContext&)> run) { closing_.append(std::move(run)); }
    const QList<std::function<void(AppContext&)>>& closingSteps() const { return closing_; }

private:
    void add(ActionDef action, OpenMode mode) {
        action.mode = mode;
        actions.add(std::move(action));
    }

    QHash<QString, SpecialAction> specials_;
    QList<StartupStep> startup_;
    QList<std::function<void(AppContext&)>> closing_;
};

}  // namespace morva::core
