#pragma once

#include <QList>
#include <memory>

#include "pos/core/ModuleRegistry.h"
#include "pos/core/Principal.h"
#include "pos/core/testing/CoreFixture.h"

namespace morva::core::test {

// A started context with a user logged in and the main window over it.
class MainWindowFixture : public CoreFixture {
protected:
    void SetUpWithDatabase() override;
    void TearDown() override;

    // User `id` with exactly these modules.
    void grant(int id, const QList<int>& modulos);
    // The main window as the login leaves it, activated for user `id`.
    void openMainWindow(int id);
    bool enabled(const QString& action) const { return main->action(action)->isEnabled(); }
    // Closes every child window and lets them go.
    void closeChildren();

    ModuleRegistry modules;
    std::unique_ptr<TFrmPrincipal> main;
};

}  // namespace morva::core::test
