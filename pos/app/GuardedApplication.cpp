#include "pos/app/GuardedApplication.h"

#include <QDebug>
#include <QScopedValueRollback>
#include <exception>
#include <utility>

namespace morva::app {

const QString kUnknownError = QStringLiteral("Ocurrió un error inesperado, por favor intenta de nuevo, gracias!");

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

GuardedApplication::ErrorReport GuardedApplication::setErrorReport(ErrorReport report) {
    return std::exchange(report_, std::move(report));
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportEscaped(QString::fromUtf8(error.what()));
    } catch (...) {
        reportEscaped(kUnknownError);
    }
    return false;
}

// An error raised while its box is open (the box repaints what failed) is
// only logged, so boxes never pile up.
void GuardedApplication::reportEscaped(const QString& text) {
    qCritical().noquote() << "Error no atendido:" << text;
    if (reporting_ || !report_) return;
    const QScopedValueRollback<bool> reporting(reporting_, true);
    report_(text);
}

}  // namespace morva::app
