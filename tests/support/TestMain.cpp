#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "pos/app/GuardedApplication.h"

namespace {

// A test that asks the application to exit while no application loop runs
// (a fatal start-up error) leaves the request pending, and every later modal
// dialog in the same program would return at once. After each test, a pending
// request is consumed by one turn of the application loop.
class PendingExitReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (!exitPending()) return;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    // A local loop returns -1 at once while an exit request is pending.
    static bool exitPending() {
        QEventLoop probe;
        QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
        return probe.exec() == -1;
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    morva::app::GuardedApplication app(argc, argv);
    // An error that escapes an event handler fails the test that let it.
    app.setErrorReport([](const QString& text) { ADD_FAILURE() << "Error no atendido: " << text.toStdString(); });
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PendingExitReset);
    return RUN_ALL_TESTS();
}
