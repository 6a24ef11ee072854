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

namespace morva::test {
namespace {

// The caption as drawn: "&&" is an ampersand, a single "&" marks a shortcut.
QString shown(QString text) {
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

QString describe(const QWidget& widget, const QString& text, const QSize& needs, const QSize& has) {
    return QStringLiteral("%1 %2 '%3' needs %4x%5 px, has %6x%7")
        .arg(QString::fromLatin1(widget.metaObject()->className()), widget.objectName(), text)
        .arg(needs.width())
        .arg(needs.height())
        .arg(has.width())
        .arg(has.height());
}

// What the widget needs to show its whole caption; empty when it shows no text.
QSize labelNeeds(const QLabel& label) {
    if (label.text().isEmpty()) return {};
    if (label.wordWrap()) return {label.width(), label.heightForWidth(label.width())};
    return label.minimumSizeHint();
}

// Push buttons draw their caption inside the frame; their size hint has a
// floor of its own, so the text is measured against the contents.
QSize pushButtonNeeds(const QPushButton& button) {
    if (button.text().isEmpty()) return {};
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (button.autoDefault() || button.isDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    int width = advance(button.fontMetrics(), shown(button.text()));
    if (!button.icon().isNull()) width += button.iconSize().width() + 4;
    if (button.menu()) width += button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button);
    return {button.width() - contents.width() + width, button.fontMetrics().height()};
}

QSize toolButtonNeeds(const QToolButton& button) {
    if (button.text().isEmpty() || button.toolButtonStyle() == Qt::ToolButtonIconOnly) return {};
    return button.sizeHint();
}

QSize checkNeeds(const QAbstractButton& button) {
    if (button.text().isEmpty()) return {};
    return button.sizeHint();
}

QSize groupNeeds(const QGroupBox& group) {
    if (group.title().isEmpty()) return {};
    return group.minimumSizeHint();
}

// Boxes that show a value: the chosen entry of a list, the date of a date box.
// Their edit field keeps a margin of 2 px on each side.
constexpr int kFieldMargins = 4;

QSize comboNeeds(const QComboBox& combo) {
    if (combo.currentText().isEmpty()) return {};
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                      &combo);
    return {combo.width() - field.width() + advance(combo.fontMetrics(), combo.currentText()) + kFieldMargins,
            combo.fontMetrics().height()};
}

QSize dateNeeds(const QDateTimeEdit& edit) {
    if (edit.text().isEmpty()) return {};
    QStyleOptionSpinBox option;
    option.initFrom(&edit);
    option.buttonSymbols = edit.buttonSymbols();
    option.frame = edit.hasFrame();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    if (edit.buttonSymbols() != QAbstractSpinBox::NoButtons)
        option.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const QRect field = edit.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, &edit);
    return {edit.width() - field.width() + advance(edit.fontMetrics(), edit.text()) + kFieldMargins,
            edit.fontMetrics().height()};
}

void checkWidget(const QWidget& widget, QStringList& clipped) {
    QSize needs;
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        needs = labelNeeds(*label);
        text = label->text();
    } else if (const auto* push = qobject_cast<const QPushButton*>(&widget)) {
        needs = pushButtonNeeds(*push);
        text = push->text();
    } else if (const auto* tool = qobject_cast<const QToolButton*>(&widget)) {
        needs = toolButtonNeeds(*tool);
        text = tool->text();
    } else if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget)) {
        const auto& button = static_cast<const QAbstractButton&>(widget);
        needs = checkNeeds(button);
        text = button.text();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        needs = groupNeeds(*group);
        text = group->title();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        needs = comboNeeds(*combo);
        text = combo->currentText();
    } else if (const auto* date = qobject_cast<const QDateTimeEdit*>(&widget)) {
        needs = dateNeeds(*date);
        text = date->text();
    }
    if (needs.isEmpty()) return;
    if (needs.width() > widget.width() || needs.height() > widget.height())
        clipped << describe(widget, text, needs, widget.size());
}

void checkHeader(const QHeaderView& header, QStringList& clipped) {
    const QAbstractItemModel* model = header.model();
    if (!model || header.orientation() != Qt::Horizontal) return;
    const int margin = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section)) continue;
        const QString text = model->headerData(section, Qt::Horizontal).toString();
        if (text.isEmpty()) continue;
        const int needs = advance(header.fontMetrics(), text) + margin;
        if (needs > header.sectionSize(section))
            clipped << QStringLiteral("QHeaderView %1 section %2 '%3' needs %4 px, has %5")
                           .arg(header.parentWidget() ? header.parentWidget()->objectName() : header.objectName())
                           .arg(section)
                           .arg(text)
                           .arg(needs)
                           .arg(header.sectionSize(section));
    }
}

}  // namespace

QStringList clippedTexts(const QWidget& window) {
    QStringList clipped;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        if (const auto* header = qobject_cast<const QHeaderView*>(widget)) checkHeader(*header, clipped);
        else checkWidget(*widget, clipped);
    }
    return clipped;
}

}  // namespace morva::test
