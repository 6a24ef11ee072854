/*
 * Lays out a fixed table of keys as buttons and turns each press into a key press and release for
 * the focused widget. The table drives everything: a new key needs only a new row in it, placed in
 * a free grid cell.
 */
#include "pos/core/NumericKeypad.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace morva::core {

namespace {

// `label` is what the button shows, while `key`, `text` and `modifiers` go into the event. Text
// boxes insert the event's text, not its key code, so "7" needs both; Backspace acts by its code
// and leaves the text empty.
struct Key {
    const char* label;
    int key;
    const char* text;
    Qt::KeyboardModifiers modifiers;
    int row, column, columnSpan;
};

// Rows: 7 8 9 / 4 5 6 / 1 2 3 / 0 . Backspace / Enter across the fifth row.
const Key kKeys[] = {
    {"7", Qt::Key_7, "7", Qt::KeypadModifier, 0, 0, 1},
    {"8", Qt::Key_8, "8", Qt::KeypadModifier, 0, 1, 1},
    {"9", Qt::Key_9, "9", Qt::KeypadModifier, 0, 2, 1},
    {"4", Qt::Key_4, "4", Qt::KeypadModifier, 1, 0, 1},
    {"5", Qt::Key_5, "5", Qt::KeypadModifier, 1, 1, 1},
    {"6", Qt::Key_6, "6", Qt::KeypadModifier, 1, 2, 1},
    {"1", Qt::Key_1, "1", Qt::KeypadModifier, 2, 0, 1},
    {"2", Qt::Key_2, "2", Qt::KeypadModifier, 2, 1, 1},
    {"3", Qt::Key_3, "3", Qt::KeypadModifier, 2, 2, 1},
    {"0", Qt::Key_0, "0", Qt::KeypadModifier, 3, 0, 1},
    {".", Qt::Key_Period, ".", Qt::KeypadModifier, 3, 1, 1},
    {"\u2190", Qt::Key_Backspace, "", Qt::NoModifier, 3, 2, 1},
    {"Enter", Qt::Key_Enter, "\r", Qt::KeypadModifier, 4, 0, 3},
};

}  // namespace

NumericKeypad::NumericKeypad(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Herramientas"));
    setFixedWidth(222);
    auto* grid = new QGridLayout(this);
    for (const Key& key : kKeys) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf8(key.label));
        // A button that took the focus would become the target of its own key, and the box being
        // filled in would get nothing.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(56);
        QFont font = button->font();
        font.setPointSize(16);
        button->setFont(font);
        // The lambda copies the table row, so it doesn't depend on the loop variable after the
        // constructor ends.
        connect(button, &QToolButton::pressed, this,
                [key] { sendKey(key.key, QString::fromUtf8(key.text), key.modifiers); });
        grid->addWidget(button, key.row, key.column, 1, key.columnSpan);
    }
    // Keys fill rows 0 to 4; the empty row 5 takes the spare height and keeps them together at the
    // top.
    grid->setRowStretch(5, 1);
    hide();
}

void NumericKeypad::sendKey(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    // Looked up at every press, so the key follows the focus. With no focused widget in the
    // application the key is dropped.
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    // sendEvent delivers before it returns, which is why the events can live on the stack.
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

}  // namespace morva::core
