#pragma once

#include <QObject>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "updater/UpdateUi.h"

namespace morva::updater {

// The update's view for a run on a worker thread. Lives on the UI thread:
// status, log lines, progress and the end page travel as queued signals;
// questions and messages run on the UI thread while the worker waits.
class QueuedUpdateUi : public QObject, public UpdateUi {
    Q_OBJECT
public:
    using Ask = std::function<bool(const QString&)>;
    using Tell = std::function<void(const QString&)>;

    QueuedUpdateUi(Ask ask, Tell tell, QObject* parent = nullptr);

    void status(const QString& text) override { emit statusShown(text); }
    void log(const QString& line) override { emit lineLogged(line); }
    void keepLogLines(qsizetype count) override { emit logCut(int(count)); }
    void progress(int position, int maximum) override { emit progressed(position, maximum); }
    bool question(const QString& text) override;
    void message(const QString& text) override;
    void endPage(EndPage page) override { emit pageReached(page); }

    // Ends every wait of the worker; later questions count as No.
    void abandon();

signals:
    void statusShown(const QString& text);
    void lineLogged(const QString& line);
    void logCut(int keptLines);
    void progressed(int position, int maximum);
    void pageReached(morva::updater::UpdateUi::EndPage page);

private:
    bool onUiThread(const std::function<bool()>& call);

    Ask ask_;
    Tell tell_;
    std::mutex mutex_;
    std::condition_variable answered_;
    bool abandoned_ = false;
};

}  // namespace morva::updater
