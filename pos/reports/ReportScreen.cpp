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
#include "schema/Clock.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/Permissions.h"
#include "pos/reports/ReportRunner.h"
#include "reporting/Layout.h"
#include "reporting/PreviewWindow.h"
#include "reporting/ReportError.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateEditor.h"
#include "reporting/TemplateLocator.h"
#include "schema/DbError.h"

namespace morva::reports {

namespace {

report::TemplateLocator locatorFor(const core::AppContext& ctx) {
    return {ctx.RutaSistema, report::shippedTemplatesFolder()};
}


}  // namespace

ReportScreen::ReportScreen(core::AppContext& ctx, const QString& objectName, const QString& caption,
                           const QString& showCaption)
    : ctx_(ctx),
      options_(new QVBoxLayout),
      show_(new QPushButton(showCaption, this)),
      design_(new QPushButton(QStringLiteral("Modificar Reporte"), this)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    design_->setObjectName(QStringLiteral("BitBtn6"));
    design_->setEnabled(core::Permissions(ctx_).Activado(90));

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
    calendar->setSelectedDate(ctx_.clock.now().date());
    column->addWidget(calendar);
    calendars_->layout()->addWidget(box);
    return calendar;
}

QGroupBox* ReportScreen::addGroup(const QString& title) {
    auto* group = new QGroupBox(title, this);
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
    if (group)
        group->layout()->addWidget(box);
    else
        options_->addWidget(box);
    return box;
}

QComboBox* ReportScreen::addCombo(const QString& name, const QString& label, const QList<QPair<int, QString>>& first,
                                  const QString& sql, QList<int>& ids) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    for (const auto& [id, text] : first) {
        combo->addItem(text);
        ids << id;
    }
    QSqlQuery rows = ctx_.cnn->exec(sql);
    while (rows.next()) {
        combo->addItem(rows.value(1).toString());
        ids << rows.value(0).toInt();
    }
    auto* row = new QFormLayout;
    row->addRow(label, combo);
    options_->addLayout(row);
    return combo;
}

DateRange ReportScreen::rangeOf(const QCalendarWidget* from, const QCalendarWidget* to) {
    return {from->selectedDate(), to->selectedDate()};
}

std::nullopt_t ReportScreen::refuse(const QString& message) {
    ctx_.messages.show(message, core::MessageKind::Warning);
    return std::nullopt;
}

std::optional<report::ReportData> ReportScreen::fetch(const ReportRequest& request) {
    try {
        return fetchInBackground(ctx_.cnn->settings(), request, this);
    } catch (const db::DbError& error) {
        ctx_.messages.show(error.message(), core::MessageKind::Error);
        return std::nullopt;
    }
}

// A child window of the main window; a window of its own outside one.
void ReportScreen::showPreview(QWidget* preview) {
    if (ctx_.mainWindow) {
        ctx_.mainWindow->openWidget(preview);
        return;
    }
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->resize(900, 700);
    preview->show();
}

void ReportScreen::showReport() {
    const std::optional<ReportRequest> wanted = request();
    if (!wanted) return;
    std::optional<report::ReportData> data = fetch(*wanted);
    if (!data) return;
    try {
        const report::TemplateLocator locator = locatorFor(ctx_);
        report::Document pages = report::layoutReport(locator.load(wanted->templateName), *data, locator.companyFolder());
        auto* preview = new report::PreviewWindow;
        preview->setWindowTitle(windowTitle());
        preview->setDocument(pages);
        lastData_ = std::move(*data);
        lastDocument_ = std::move(pages);
        showPreview(preview);
    } catch (const report::ReportError& error) {
        ctx_.messages.show(error.message(), core::MessageKind::Error);
    }
}

void ReportScreen::designReport() {
    const std::optional<ReportRequest> wanted = request();
    if (!wanted) return;
    std::optional<report::ReportData> data = fetch(*wanted);
    if (!data) return;
    try {
        report::TemplateEditor editor(locatorFor(ctx_), wanted->templateName, std::move(*data), this);
        editor.exec();
    } catch (const report::ReportError& error) {
        ctx_.messages.show(error.message(), core::MessageKind::Error);
    }
}

}  // namespace morva::reports
