#pragma once

#include <QString>

namespace morva::updater {

// What the update shows: the wizard's progress page, or the console when it
// runs without a window. Every call comes from the thread that runs the update.
class UpdateUi {
public:
    enum class EndPage { Success, Failure };

    virtual ~UpdateUi() = default;
    virtual void status(const QString& text) = 0;
    // One finished line of the event log, its time stamp included.
    virtual void log(const QString& line) = 0;
    // The event log keeps only its first `count` lines: a step tried again
    // logs anew.
    virtual void keepLogLines(qsizetype count) = 0;
    virtual void progress(int position, int maximum) = 0;
    // A Yes/No question; no answer counts as No.
    virtual bool question(const QString& text) = 0;
    virtual void message(const QString& text) = 0;
    virtual void endPage(EndPage page) = 0;
};

}  // namespace morva::updater
