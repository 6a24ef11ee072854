#pragma once

#include <QWidget>

namespace morva::core {

// Stands in for a screen that this version does not have yet: a small child
// window that names it and says it is not available.
class PendingScreen : public QWidget {
    Q_OBJECT
public:
    PendingScreen(const QString& screen, const QString& caption);

    const QString& screen() const { return screen_; }

private:
    QString screen_;
};

}  // namespace morva::core
