/*
 * Finds captions that do not fit their widgets. clippedTexts walks the visible descendants of a
 * window, captionOf works out the text and the size it needs for each supported kind of widget,
 * and checkHeader does the same section by section for grid headers. Each shortfall becomes one
 * line of text. Everything is measured with the widget's own font and style at its present size,
 * so the window must be shown and laid out before the call.
 */
#include "tests/support/TextFit.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QToolButton>
#include <optional>

namespace morva::test {
namespace {

// A widget's text and the size it needs to show it whole.
struct Caption {
    QString text;
    QSize needs;
};

// The caption as drawn: "&&" is an ampersand, a single "&" marks a shortcut.
QString shown(QString text) {
    // The control character holds the place of a literal ampersand while shortcut marks are
    // removed: "A&&B &C" ends as "A&B C". Removing the single marks first would lose both.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The width of the widest line of `text`.
int advance(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// A wrapping label is taken at its present width, so only its height can fall short; any other
// label must have room for its minimum size hint.
QSize labelNeeds(const QLabel& label) {
    if (label.wordWrap()) return {label.width(), label.heightForWidth(label.width())};
    return label.minimumSizeHint();
}

// Push buttons draw their caption inside the frame; their size hint has a
// floor of its own, so the text is measured against the contents.
QSize pushButtonNeeds(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    // A style may reserve room around an auto-default button. Without this flag the contents
    // rectangle could come out wider than the one really drawn, and a cut caption would pass.
    if (button.autoDefault() || button.isDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    int width = advance(button.fontMetrics(), shown(button.text()));
    if (!button.icon().isNull()) width += button.iconSize().width() + 4;
    if (button.menu()) width += button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button);
    // What lies outside the contents is added to the caption: a 100 px button with 88 px of
    // contents and an 80 px caption needs 12 + 80 = 92 px. The height allows for one line of text.
    return {button.width() - contents.width() + width, button.fontMetrics().height()};
}

// A box showing a value in an edit field of its own (the chosen entry of a
// list, a date), which keeps a margin of 2 px on each side of it.
QSize fieldNeeds(const QWidget& box, const QRect& field, const QString& text) {
    // A 120 px box with a 96 px field and a 100 px text needs 120 - 96 + 100 + 4 = 128 px, so it
    // is reported as 8 px short. Comparing against the whole box would hide this, since the arrow
    // or buttons take part of it.
    return {box.width() - field.width() + advance(box.fontMetrics(), text) + 4, box.fontMetrics().height()};
}

// The style places the edit field according to the option, so the editable and frame flags must
// mirror the real box.
QRect comboField(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
}

QRect dateField(const QDateTimeEdit& edit) {
    QStyleOptionSpinBox option;
    option.initFrom(&edit);
    option.buttonSymbols = edit.buttonSymbols();
    option.frame = edit.hasFrame();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    // The up and down buttons narrow the edit field, so they are named only when the box has them.
    if (edit.buttonSymbols() != QAbstractSpinBox::NoButtons)
        option.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    return edit.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, &edit);
}

// What a widget shows, if it is a kind that shows a caption.
std::optional<Caption> captionOf(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) return Caption{label->text(), labelNeeds(*label)};
    if (const auto* push = qobject_cast<const QPushButton*>(&widget))
        return Caption{push->text(), pushButtonNeeds(*push)};
    // A tool button that shows just its icon falls through to the end and gives no caption, so its
    // text is not checked.
    if (const auto* tool = qobject_cast<const QToolButton*>(&widget);
        tool && tool->toolButtonStyle() != Qt::ToolButtonIconOnly)
        return Caption{tool->text(), tool->sizeHint()};
    if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget))
        return Caption{static_cast<const QAbstractButton&>(widget).text(), widget.sizeHint()};
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        return Caption{group->title(), group->minimumSizeHint()};
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return Caption{combo->currentText(), fieldNeeds(*combo, comboField(*combo), combo->currentText())};
    // The cast accepts subclasses, so QDateEdit and QTimeEdit are measured here too.
    if (const auto* date = qobject_cast<const QDateTimeEdit*>(&widget))
        return Caption{date->text(), fieldNeeds(*date, dateField(*date), date->text())};
    return std::nullopt;
}

QString clipped(const QString& what, const QString& text, const QSize& needs, const QSize& has) {
    return QStringLiteral("%1 '%2' needs %3x%4 px, has %5x%6")
        .arg(what, text)
        .arg(needs.width())
        .arg(needs.height())
        .arg(has.width())
        .arg(has.height());
}

// Only widths are compared; both sizes carry the header's own height just to fill the message.
// Hidden sections and those without text are passed over.
void checkHeader(const QHeaderView& header, QStringList& found) {
    const QAbstractItemModel* model = header.model();
    if (!model || header.orientation() != Qt::Horizontal) return;
    const int margins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    // The header's parent is normally the grid, whose object name tells the reader where to look.
    const QString grid = header.parentWidget() ? header.parentWidget()->objectName() : header.objectName();
    for (int section = 0; section < header.count(); ++section) {
        const QString text = model->headerData(section, Qt::Horizontal).toString();
        if (header.isSectionHidden(section) || text.isEmpty()) continue;
        // With a 4 px margin on each side, a 70 px title needs 78 px, so a section of 75 px is
        // reported.
        const QSize needs(advance(header.fontMetrics(), text) + margins, header.height());
        const QSize has(header.sectionSize(section), header.height());
        if (needs.width() > has.width())
            found << clipped(QStringLiteral("QHeaderView %1 section %2").arg(grid).arg(section), text, needs, has);
    }
}

}  // namespace

QStringList clippedTexts(const QWidget& window) {
    QStringList found;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        if (const auto* header = qobject_cast<const QHeaderView*>(widget)) {
            checkHeader(*header, found);
        } else if (const std::optional<Caption> caption = captionOf(*widget); caption && !caption->text.isEmpty()) {
            const QSize has = widget->size();
            // An exact fit passes; one pixel short in either direction is enough for an entry.
            if (caption->needs.width() > has.width() || caption->needs.height() > has.height())
                found << clipped(QString::fromLatin1(widget->metaObject()->className()) + ' ' + widget->objectName(),
                                 caption->text, caption->needs, has);
        }
    }
    return found;
}

}  // namespace morva::test
