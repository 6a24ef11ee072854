#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <optional>

#include "pos/domain/ChoiceLists.h"
#include "pos/reports/ReportRequest.h"
#include "reporting/Primitives.h"
#include "reporting/ReportData.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// The frame every report screen shares: the screen's options above, "Ver
// Reporte" and "Modificar Reporte" below. A screen turns its options into a
// ReportRequest; the frame fills the datasets off the user-interface thread,
// lays the template out and opens the preview beside the screen.
class ReportScreen : public QWidget {
    Q_OBJECT
public:
    // The request the current options ask for; empty once a refusal has been
    // shown to the user.
    virtual std::optional<ReportRequest> request() = 0;

    // "Ver Reporte": the preview of the report, or the fault's message.
    void showReport();
    // "Modificar Reporte": the template editor on the template the show
    // button would load, with the report's data as its sample.
    void designReport();

    QPushButton* showButton() const { return show_; }
    QPushButton* designButton() const { return design_; }
    // The data and pages of the last report shown.
    const report::ReportData& lastData() const { return lastData_; }
    const report::Document& lastDocument() const { return lastDocument_; }

protected:
    ReportScreen(core::AppContext& ctx, const QString& objectName, const QString& caption,
                 const QString& showCaption = QStringLiteral("Ver Reporte"));

    // Where a screen puts its options, top to bottom.
    QVBoxLayout* options() const { return options_; }
    // A month calendar on today, under its label ("De:", "A:").
    QCalendarWidget* addCalendar(const QString& name, const QString& label);
    // A framed group of choices, and a radio button or check box in it (or
    // under the options when `group` is null).
    QGroupBox* addGroup(const QString& title);
    QRadioButton* addRadio(QGroupBox* group, const QString& name, const QString& caption, bool checked = false);
    QCheckBox* addCheck(QGroupBox* group, const QString& name, const QString& caption);
    // A drop-down list under its label: the `first` items, then `rows`,
    // with each item's id in `ids`.
    QComboBox* addCombo(const QString& name, const QString& label, const QList<QPair<int, QString>>& first,
                        const QList<domain::Choice>& rows, QList<int>& ids);
    // What "Ver Reporte" does before it asks for the request; false stops it.
    virtual bool prepareShow() { return true; }
    // The days between two calendars.
    static DateRange rangeOf(const QCalendarWidget* from, const QCalendarWidget* to);
    // Shows a refusal; the caller then gives no request.
    std::nullopt_t refuse(const QString& message);

    core::AppContext& ctx_;

private:
    QVBoxLayout* options_;
    QWidget* calendars_ = nullptr;
    QPushButton* show_;
    QPushButton* design_;
    report::ReportData lastData_;
    report::Document lastDocument_;
};

}  // namespace morva::reports
