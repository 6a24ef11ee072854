/*
 * Builds the frame of a report screen and carries its two buttons through to the preview or the
 * template editor. The constructor places an empty options area above the buttons, and the add
 * helpers then fill it from the top down. Both buttons ask the virtual request() for what to run,
 * and an empty answer ends the click. A completed preview leaves its data and pages behind for
 * lastData() and lastDocument().
 */
#include "pos/reports/ReportScreen.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/reports/ReportPreview.h"
#include "schema/Clock.h"

namespace morva::reports {

ReportScreen::ReportScreen(core::AppContext& ctx, const QString& objectName, const QString& caption,
                           const QString& showCaption)
    : ctx_(ctx),
      options_(new QVBoxLayout),
      show_(new QPushButton(showCaption, this)),
      design_(new QPushButton(QStringLiteral("Modificar Reporte"), this)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    design_->setObjectName(QStringLiteral("BitBtn6"));
    design_->setEnabled(core::Permissions(ctx_).Activado(core::permission::kTemplateDesign));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(show_);
    buttons->addWidget(design_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options_);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(show_, &QPushButton::clicked, this, &ReportScreen::showReport);
    connect(design_, &QPushButton::clicked, this, &ReportScreen::designReport);
}

QCalendarWidget* ReportScreen::addCalendar(const QString& name, const QString& label) {
    // The first calendar creates the shared row, so later ones stand beside it, and the row keeps
    // the place among the options that the first call gave it.
    if (!calendars_) {
        calendars_ = new QWidget(this);
        new QHBoxLayout(calendars_);
        calendars_->layout()->setContentsMargins(0, 0, 0, 0);
        options_->addWidget(calendars_);
    }
    auto* box = new QWidget(calendars_);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(label, box));
    auto* calendar = new QCalendarWidget(box);
    calendar->setObjectName(name);
    calendar->setSelectedDate(ctx_.clock().now().date());
    column->addWidget(calendar);
    calendars_->layout()->addWidget(box);
    return calendar;
}

QGroupBox* ReportScreen::addGroup(const QString& title) {
    auto* group = new QGroupBox(title, this);
    // addRadio and addCheck reach this layout through group->layout(), which would be null without
    // this line.
    new QVBoxLayout(group);
    options_->addWidget(group);
    return group;
}

QRadioButton* ReportScreen::addRadio(QGroupBox* group, const QString& name, const QString& caption, bool checked) {
    auto* button = new QRadioButton(caption, group);
    button->setObjectName(name);
    button->setChecked(checked);
    group->layout()->addWidget(button);
    return button;
}

QCheckBox* ReportScreen::addCheck(QGroupBox* group, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, group ? static_cast<QWidget*>(group) : this);
    box->setObjectName(name);
    if (group) group->layout()->addWidget(box);
    else options_->addWidget(box);
    return box;
}

// Appends to `ids` in step with the items, so a list handed over empty can be read by the combo's
// current index: with one first item of id 0 and rows 4 and 9, index 2 gives 9.
QComboBox* ReportScreen::addCombo(const QString& name, const QString& label, const QList<QPair<int, QString>>& first,
                                  const QList<domain::Choice>& rows, QList<int>& ids) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    for (const auto& [id, text] : first) {
        combo->addItem(text);
        ids << id;
    }
    for (const domain::Choice& row : rows) {
        combo->addItem(row.name);
        ids << row.id;
    }
    auto* row = new QFormLayout;
    row->addRow(label, combo);
    options_->addLayout(row);
    return combo;
}

DateRange ReportScreen::rangeOf(const QCalendarWidget* from, const QCalendarWidget* to) {
    return {from->selectedDate(), to->selectedDate()};
}

// Returning nullopt lets request() show the message and give its empty answer in one return
// statement.
std::nullopt_t ReportScreen::refuse(const QString& message) {
    ctx_.messages().show(message, core::MessageKind::Warning);
    return std::nullopt;
}

// Stops at the first step that yields nothing, and the data and pages of the previous preview then
// stay as they were.
void ReportScreen::showReport() {
    if (!prepareShow()) return;
    const std::optional<ReportRequest> wanted = request();
    if (!wanted) return;
    std::optional<ShownReport> shown = previewReport(ctx_, this, *wanted, windowTitle());
    if (!shown) return;
    lastData_ = std::move(shown->data);
    lastDocument_ = std::move(shown->pages);
}

void ReportScreen::designReport() {
    // The qualifier is needed because the member of the same name hides the free function.
    // prepareShow() is not run on this path.
    if (const std::optional<ReportRequest> wanted = request()) reports::designReport(ctx_, this, *wanted);
}

}  // namespace morva::reports
