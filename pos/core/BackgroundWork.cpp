/*
 * Runs long work on a second thread while the caller waits in a local event loop, optionally
 * behind a progress dialog. Both runInBackground() forms end in runOnWorker(), which carries an
 * exception back to the calling thread.
 */
#include "pos/core/BackgroundWork.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <exception>
#include <memory>

namespace morva::core {

void runOnWorker(const std::function<void()>& work) {
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Connected before the start, so a worker that finishes before exec() still ends the loop.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // finished is emitted while the thread is still ending; waiting makes it sound to read failure
    // and destroy the thread.
    worker->wait();
    if (failure) std::rethrow_exception(failure);
}

void runInBackground(const QString& status, QWidget* parent, const std::function<void()>& work) {
    runInBackground(status, parent, [&](const ShowStatus&) { work(); });
}

void runInBackground(const QString& status, QWidget* parent, const std::function<void(const ShowStatus& show)>& work) {
    QProgressDialog progress(status, QString(), 0, 0, parent);
    // Queued to the dialog's thread; dropped once the dialog is gone.
    const ShowStatus show = [&progress](const QString& text) {
        QMetaObject::invokeMethod(
            &progress, [&progress, text] { progress.setLabelText(text); }, Qt::QueuedConnection);
    };
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if the work lasts over about 400 ms.
    progress.setMinimumDuration(400);
    progress.setCancelButton(nullptr);
    runOnWorker([&] { work(show); });
}

}  // namespace morva::core
