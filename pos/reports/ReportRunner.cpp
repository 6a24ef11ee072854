#include "pos/reports/ReportRunner.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <exception>
#include <memory>

namespace morva::reports {

report::ReportData fetchInBackground(const db::ConnectionSettings& where, const ReportRequest& request,
                                     QWidget* parent) {
    report::ReportData data;
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            db::Database connection(where);
            data = fetchReport(connection, request);
        } catch (...) {
            failure = std::current_exception();
        }
    }));

    QProgressDialog progress(QStringLiteral("Generando el reporte, espera un momento por favor..."), QString(), 0, 0,
                             parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    progress.setCancelButton(nullptr);

    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    if (failure) std::rethrow_exception(failure);
    return data;
}

}  // namespace morva::reports
