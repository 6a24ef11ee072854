/*
 * Checks that the stamping window runs a blocking call on another thread while it stays visible,
 * and that it shows its step texts in order. stampingExchange wraps one call; stampingSteps drives
 * the window over a longer run that may contain such a call.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>
#include <QTimer>

#include <future>

#include "pos/invoicing/Timbrado.h"

namespace morva::invoicing {
namespace {

TEST(TFrmTimbrado, RunsTheCallInAWorkerWhileTheWindowShowsItsTexts) {
    TFrmTimbrado window;
    std::promise<void> seen;
    bool visible = false;
    QString title, step;
    // Fires once the event loop turns, which has to happen while the exchange waits for its
    // worker.
    QTimer::singleShot(0, [&] {
        visible = window.isVisible();
        title = window.title();
        step = window.step();
        seen.set_value();
    });
    QThread* worker = nullptr;
    window.stampingExchange()([&] {
        worker = QThread::currentThread();
        // Holds the worker until the window has been looked at; otherwise the call could end and
        // hide it first.
        seen.get_future().wait();
    });
    EXPECT_NE(worker, QThread::currentThread());
    EXPECT_TRUE(visible);
    EXPECT_EQ(title, "Timbrando CFDi");
    EXPECT_EQ(step, "Enviando XML para timbrado...");
    EXPECT_FALSE(window.isVisible());
}

TEST(TFrmTimbrado, BuildStepsKeepTheWindowUpAcrossTheSendingUntilFinished) {
    TFrmTimbrado window;
    QStringList shown;
    QObject::connect(&window, &TFrmTimbrado::stepShown, [&](const QString& step) { shown << step; });
    const auto steps = window.stampingSteps();
    steps(StampingStep::CreatingXml);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.title(), "Timbrando CFDi");
    // On its own the exchange hides the window when it ends; within a run of steps that is left to
    // Finished.
    window.stampingExchange()([] {});
    EXPECT_TRUE(window.isVisible());
    steps(StampingStep::Saving);
    steps(StampingStep::Finished);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(shown, (QStringList{"Creando Xml...", "Enviando XML para timbrado...",
                                  "Timbrado exitoso, guardando factura..."}));
}

}  // namespace
}  // namespace morva::invoicing
