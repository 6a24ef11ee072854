#pragma once

#include <QWidget>

namespace morva::core {

// The on-screen numeric keypad: each button, as soon as it is pressed, types
// its key into the control that has the keyboard focus. The buttons never take
// the focus themselves.
class NumericKeypad : public QWidget {
    Q_OBJECT
public:
    explicit NumericKeypad(QWidget* parent = nullptr);

    // Sends the key to the focused control, as the keyboard would.
    static void sendKey(int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};

}  // namespace morva::core
