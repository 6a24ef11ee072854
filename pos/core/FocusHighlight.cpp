#include "pos/core/FocusHighlight.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace morva::core {

FocusHighlight::FocusHighlight(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, &FocusHighlight::focusChanged);
}

const QColor& FocusHighlight::color() {
    static const QColor yellow(255, 255, 0);
    return yellow;
}

bool FocusHighlight::isEntryBox(const QWidget* widget) {
    if (!widget) return false;
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
    // The line edit inside an editable list or a spin box is coloured through
    // its owner, which gets the focus event.
    if (qobject_cast<const QLineEdit*>(widget))
        return !qobject_cast<const QComboBox*>(widget->parentWidget()) &&
               !qobject_cast<const QAbstractSpinBox*>(widget->parentWidget());
    return qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget);
}

void FocusHighlight::focusChanged(QWidget* /*old*/, QWidget* now) {
    // The focus may go to a part of a box (the line edit of an editable list).
    QWidget* box = now;
    if (box && !isEntryBox(box) && isEntryBox(box->parentWidget())) box = box->parentWidget();
    if (box == highlighted_) return;
    if (highlighted_) highlighted_->setPalette(saved_);
    highlighted_ = nullptr;
    if (!isEntryBox(box)) return;
    saved_ = box->palette();
    QPalette yellow = saved_;
    yellow.setColor(QPalette::Base, color());
    box->setPalette(yellow);
    highlighted_ = box;
}

}  // namespace morva::core
