#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "pos/core/ModuleRegistry.h"
#include "pos/core/Neighbours.h"

namespace morva::core::test {

// The after-sales service of a test: records which opener each sales screen
// reached; a top-up is never sent.
struct RecordingAfterSales : AfterSales {
    struct Call {
        QString opener;  // "openTopUp", "openCancellations", "openQuotation", "assignWorkOrder", "openWorkOrder"
        SalesScreen* ventas;
    };
    QList<Call> calls;

    TopUpAnswer AplicaRecargasServicios(int) override { return {}; }
    void openTopUp(SalesScreen& ventas) override { calls.append({QStringLiteral("openTopUp"), &ventas}); }
    void openCancellations(SalesScreen& ventas) override {
        calls.append({QStringLiteral("openCancellations"), &ventas});
    }
    void openQuotation(SalesScreen& ventas) override { calls.append({QStringLiteral("openQuotation"), &ventas}); }
    void openWorkOrders(SalesScreen& ventas, bool assign) override {
        calls.append({assign ? QStringLiteral("assignWorkOrder") : QStringLiteral("openWorkOrder"), &ventas});
    }
};

// The tutorial window of a test: records the pages shown, and how.
struct RecordingTutorials : Tutorials {
    struct Shown {
        QUrl page;
        bool modal;
        QRect mainWindow;  // the main window's frame beside which it shows
    };
    QList<Shown> shown;

    void showTutorial(const QUrl& page, const QRect& mainWindow) override { shown.append({page, false, mainWindow}); }
    void showTutorialModally(const QUrl& page) override { shown.append({page, true, {}}); }

    // Registers one for the main window made next, which owns it; `seen`
    // points at it once that window is made.
    static void registerIn(ModuleRegistry& modules, RecordingTutorials*& seen) {
        modules.tutorials = [&seen](AppContext&, MainWindow&) {
            auto tutorials = std::make_unique<RecordingTutorials>();
            seen = tutorials.get();
            return tutorials;
        };
    }
};

}  // namespace morva::core::test
