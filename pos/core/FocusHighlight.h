#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>

class QWidget;

namespace morva::core {

// The yellow background of the entry box that has the keyboard, for every
// window of the program: line edits, spin and date boxes, editable lists
// and text boxes. The box gets its own colours back when it loses focus.
class FocusHighlight : public QObject {
    Q_OBJECT
public:
    // Starts following the application's focus; the object lives as long as
    // `parent`.
    explicit FocusHighlight(QObject* parent = nullptr);

    static bool isEntryBox(const QWidget* widget);
    static const QColor& color();

private:
    void focusChanged(QWidget* old, QWidget* now);

    QPointer<QWidget> highlighted_;
    QPalette saved_;
};

}  // namespace morva::core
