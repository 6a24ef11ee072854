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

    static constexpr std::chrono::milliseconds kNoteAfter{2000};
    int timesShown = 0;

private:
    QWidget* window_;
    bool cursor_ = false;
};

}  // namespace morva::core
