/*
 * Compares date intervals as lines on a radar chart. agregarIntervalo computes the indicators
 * between the two calendar dates, keeps the ticked ones and adds them as one line; limpiar empties
 * the chart and starts over. Adding an interval disables the check boxes, so lines added later
 * have the same axes, and the first box being enabled is what tells agregarIntervalo that the
 * chart has no lines yet.
 */
#include "pos/reports/diagnosis/Diagnostico.h"

#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>

#include "common/MexicanFormat.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/TutorialPage.h"
#include "schema/Clock.h"

namespace morva::reports {

TFrmDiagnostico::TFrmDiagnostico(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmDiagnostico"));
    // A box's index is used as its Indicator value, so this order must match the enum.
    boxes_ = {CheckBox1, CheckBox2, CheckBox3, CheckBox4,  CheckBox5, CheckBox6,
              CheckBox7, CheckBox8, CheckBox9, CheckBox10, CheckBox11};
    const QDate today = ctx.clock().now().date();
    MonthCalendar1->setSelectedDate(today);
    MonthCalendar2->setSelectedDate(today);
    Grafica->setTitle(windowTitle());
    // Needs boxes_ filled, since it enables them, and gives the empty chart its full set of
    // captioned axes.
    limpiar();
    connect(BtnAgregar, &QPushButton::clicked, this, &TFrmDiagnostico::agregarIntervalo);
    connect(BtnLimpiar, &QPushButton::clicked, this, &TFrmDiagnostico::limpiar);
    connect(BtnImprimir, &QPushButton::clicked, this, [this] {
        QPrinter printer(QPrinter::HighResolution);
        printImage(printer);
    });
    connect(BtnAyuda, &QToolButton::clicked, this,
            [this] { core::openTutorialPageModally(ctx_, QStringLiteral("Diagnostico")); });
}

QColor TFrmDiagnostico::lineColour(int line) {
    static const QColor kColours[] = {Qt::yellow,
                                      Qt::red,
                                      QColor(0, 128, 0),
                                      QColor(128, 0, 128),
                                      QColor(0, 0, 128),
                                      QColor(255, 0, 255),
                                      QColor(166, 202, 240),
                                      Qt::white};
    if (line >= 1 && line <= 8) return kColours[line - 1];
    // From the ninth line on the colour is random, an opaque value of 24 bits, so two calls with
    // the same number differ.
    return QColor::fromRgb(QRandomGenerator::global()->bounded(0x1000000u));
}

QString TFrmDiagnostico::intervalCaption(const QDate& d1, const QDate& d2) {
    const auto text = [](const QDate& day) {
        return QStringLiteral("%1/%2/%3")
            .arg(day.day(), 2, 10, QLatin1Char('0'))
            .arg(QString::fromStdString(mx::monthName(day.month())))
            .arg(day.year());
    };
    return QStringLiteral("De ") + text(d1) + QStringLiteral(" A ") + text(d2);
}

void TFrmDiagnostico::agregarIntervalo() {
    QList<int> ticked;
    for (int i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->isChecked()) ticked << i;
    // The first interval after a clearing fixes the axes.
    if (boxes_.first()->isEnabled()) Grafica->setAxisCount(int(ticked.size()));
    const QDate d1 = MonthCalendar1->selectedDate(), d2 = MonthCalendar2->selectedDate();
    const IndicatorValues all = diagnosisIndicators(ctx_.cnn(), d1, d2, ctx_.clock().now());
    RadarChart::Line line;
    for (int position = 0; position < ticked.size(); ++position) {
        // `position` is the axis, ticked[position] the indicator: with boxes 0, 4 and 9 ticked,
        // axis 1 shows Ventas.
        line.values << all[size_t(ticked[position])];
        Grafica->setAxisCaption(position, indicatorAxisCaptions()[ticked[position]]);
    }
    // Counted before the colour is chosen because lineColour numbers lines from 1.
    ++LinesCount;
    line.colour = lineColour(LinesCount);
    line.caption = intervalCaption(d1, d2);
    Grafica->addLine(line);
    for (QCheckBox* box : boxes_) box->setEnabled(false);
}

void TFrmDiagnostico::limpiar() {
    Grafica->clearLines();
    // Must precede the captions, as setting the count discards them.
    Grafica->setAxisCount(kIndicators);
    for (int axis = 0; axis < kIndicators; ++axis) Grafica->setAxisCaption(axis, indicatorAxisCaptions()[axis]);
    LinesCount = 0;
    for (QCheckBox* box : boxes_) box->setEnabled(true);
}

void TFrmDiagnostico::printImage(QPrinter& printer) {
    const QPixmap image = grab();
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // Fits the image to the page without distortion: 800 x 600 on a page of 4000 x 6000 becomes
    // 4000 x 3000, placed at the top left.
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
}

}  // namespace morva::reports
