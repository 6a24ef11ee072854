#pragma once

#include <QWidget>

class QLabel;

namespace morva::core {

// The borderless window shown while the program starts, with a status line.
class TFrmSplashScreen : public QWidget {
    Q_OBJECT
public:
    TFrmSplashScreen();
    // Shows the text and paints it at once: the start-up blocks the event loop.
    void setStatus(const QString& text);
    QString status() const;

private:
    QLabel* title_;
    QLabel* status_;
};

}  // namespace morva::core
