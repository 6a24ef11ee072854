/*
 * Checks what happens to an exception that leaves a slot or a timer callback: its text is
 * collected and the event loop goes on. Each test creates an EscapedErrors object before the
 * failure, makes a DbError escape in a plain window, a modal dialog or a wait for a worker, and
 * then compares the collected texts. An error thrown by the work itself takes another way, back to
 * the caller.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "pos/core/BackgroundWork.h"
#include "schema/DbError.h"
#include "tests/support/EscapedErrors.h"

namespace morva::core {
namespace {

const QString kLockTimeout = QStringLiteral("canceling statement due to lock timeout");

// A button whose slot fails as a save does when another workstation holds a row.
QPushButton* failingButton(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("Guardar"), parent);
    QObject::connect(button, &QPushButton::clicked,
                     [] { throw db::DbError(kLockTimeout, QStringLiteral("55P03"), true); });
    return button;
}

TEST(EscapedError, ASlotThatThrowsShowsTheErrorAndTheProgramGoesOn) {
    QWidget window;
    QPushButton* button = failingButton(&window);
    window.show();
    test::EscapedErrors escaped;
    QTest::mouseClick(button, Qt::LeftButton);
    // The second click shows that the first error left the button and its connection working.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(escaped.texts, QStringList({kLockTimeout, kLockTimeout}));
    EXPECT_TRUE(window.isVisible());
}

TEST(EscapedError, InsideAModalDialogTheDialogStaysOpen) {
    QDialog dialog;
    QPushButton* button = failingButton(&dialog);
    test::EscapedErrors escaped;
    bool openAfterTheError = false;
    // The timer fires only once exec() runs its event loop, so the click happens inside the modal
    // loop. accept() then ends exec(), which would otherwise never return.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        openAfterTheError = dialog.isVisible();
        dialog.accept();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(openAfterTheError);
    EXPECT_EQ(escaped.texts, QStringList{kLockTimeout});
}

// A timer fires while the window waits for its worker; the worker's own
// failure still comes back to the caller.
TEST(EscapedError, InsideTheWaitForAWorkerTheWorkGoesOn) {
    QWidget window;
    test::EscapedErrors escaped;
    std::atomic<bool> timerDone{false};
    QTimer::singleShot(0, &window, [] { throw db::DbError(kLockTimeout, QStringLiteral("55P03"), true); });
    QTimer::singleShot(0, &window, [&] { timerDone = true; });
    bool workEnded = false;
    // The worker spins until the second timer has fired, which needs the waiting window to keep
    // handling events even after the first timer has thrown.
    runInBackground(QStringLiteral("Importando..."), &window, [&] {
        while (!timerDone) std::this_thread::yield();
        workEnded = true;
    });
    EXPECT_TRUE(workEnded);
    EXPECT_EQ(escaped.texts, QStringList{kLockTimeout});

    EXPECT_THROW(runOnWorker([] { throw db::DbError(kLockTimeout); }), db::DbError);
    // Still the one text from the timer: the worker's error was caught by the caller and is not
    // collected as well.
    EXPECT_EQ(escaped.texts.size(), 1);
}

}  // namespace
}  // namespace morva::core
