#pragma once

#include <QApplication>
#include <QString>
#include <functional>

namespace morva::app {

// The application object of the program: an error that no screen caught and
// that would leave an event handler (a slot, a timer, a completion handed back
// by a worker thread) ends only the step that raised it. It is logged and its
// text is shown in an error box; the program and its screens go on as they were.
class GuardedApplication : public QApplication {
public:
    // Shows the text of an error that escaped.
    using ErrorReport = std::function<void(const QString& text)>;

    GuardedApplication(int& argc, char** argv);

    // The previous report is returned, so that a test can put it back.
    ErrorReport setErrorReport(ErrorReport report);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void reportEscaped(const QString& text);

    ErrorReport report_;
    bool reporting_ = false;
};

// The text shown for an error that carries none of its own.
extern const QString kUnknownError;

}  // namespace morva::app
