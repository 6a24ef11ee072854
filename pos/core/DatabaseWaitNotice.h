#pragma once

#include <QLabel>

#include "schema/Database.h"

namespace morva::core {

// While another workstation holds the database: a wait cursor at once and,
// past two seconds, a note over the window that says the program is waiting.
class DatabaseWaitNotice : public QLabel, public db::WaitObserver {
    Q_OBJECT
public:
    explicit DatabaseWaitNotice(QWidget* window);
    ~DatabaseWaitNotice() override;

    void waiting(std::chrono::milliseconds waited) override;
    void waitOver() override;

    // How long a wait lasts before the note shows; tests shorten it.
    void setNoteAfter(std::chrono::milliseconds after) { noteAfter_ = after; }
    int timesShown = 0;

private:
    std::chrono::milliseconds noteAfter_{2000};
    QWidget* window_;
    bool cursor_ = false;
};

}  // namespace morva::core
