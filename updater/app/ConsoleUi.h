#pragma once

#include "updater/UpdateUi.h"

namespace morva::updater {

// The update without a window: log lines on standard output, messages on
// standard error, every question answered No.
class ConsoleUi : public UpdateUi {
public:
    void status(const QString&) override {}
    void log(const QString& line) override;
    // Lines already written stay; the saved log has only the kept ones.
    void keepLogLines(qsizetype) override {}
    void progress(int, int) override {}
    bool question(const QString& text) override;
    void message(const QString& text) override;
    void endPage(EndPage) override {}
};

}  // namespace morva::updater
