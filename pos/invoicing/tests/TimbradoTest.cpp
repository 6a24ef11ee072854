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
    QTimer::singleShot(0, [&] {
        visible = window.isVisible();
        title = window.title();
        step = window.step();
        seen.set_value();
    });
    QThread* worker = nullptr;
    window.stampingExchange()([&] {
        worker = QThread::currentThread();
        seen.get_future().wait();
    });
    EXPECT_NE(worker, QThread::currentThread());
    EXPECT_TRUE(visible);
    EXPECT_EQ(title, "Timbrando CFDi");
    EXPECT_EQ(step, "Enviando XML para timbrado...");
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace morva::invoicing
