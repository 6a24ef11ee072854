/*
 * Collects a configurable number of text items in a modal dialog and returns them by position. The
 * constructor builds all the boxes once; capture() shows as many as the settings ask for and
 * blocks until guardar() accepts. While the user types, suggest() looks up a stored value and
 * floats it under the box, and eventFilter() makes Enter either take that value or save.
 */
#include "pos/sales/screen/CapturaDatosExtras.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"

namespace morva::sales {
namespace {

constexpr int kItemsPerColumn = 13;

// The window grows with the items shown; a second column starts at item 14.
QSize windowSize(int shown) {
    static const int heights[kItemsPerColumn] = {120, 160, 200, 240, 280, 320, 340, 380, 420, 460, 500, 540, 580};
    // Needs shown to be at least 1, which capture() ensures by clamping. 5 items give 267 by 280;
    // 14 give 528 by 580.
    return {shown > kItemsPerColumn ? 528 : 267, heights[std::min(shown, kItemsPerColumn) - 1]};
}

}  // namespace

TFrmCapturaDatosExtras::TFrmCapturaDatosExtras(core::AppContext& ctx) : ctx_(ctx) {
    setWindowTitle(QStringLiteral("Captura de datos extras"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QGridLayout(this);
    for (int n = 1; n <= kExtraDataFields; ++n) {
        auto* label = new QLabel;
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("Edit%1").arg(n));
        box->installEventFilter(this);
        const int column = n > kItemsPerColumn ? 1 : 0;
        // Each item takes two grid rows, label above box. Item 13 uses rows 24 and 25, item 14
        // starts again at row 0 in the second column, and the button sits below on row 26.
        const int place = (n - 1) % kItemsPerColumn;
        layout->addWidget(label, 2 * place, column);
        layout->addWidget(box, 2 * place + 1, column);
        connect(box, &QLineEdit::textChanged, this, [this, n](const QString& text) { suggest(n, text); });
        labels << label;
        boxes << box;
    }
    Guardar = new QPushButton(QStringLiteral("Guardar"));
    Guardar->setAutoDefault(false);
    layout->addWidget(Guardar, 2 * kItemsPerColumn, 0, 1, 2, Qt::AlignRight);
    connect(Guardar, &QPushButton::clicked, this, &TFrmCapturaDatosExtras::guardar);
    // Kept out of the layout so that it can float over the boxes.
    suggestion = new QLabel(this);
    suggestion->setAutoFillBackground(true);
    suggestion->setFrameShape(QFrame::Box);
    suggestion->hide();
}

QStringList TFrmCapturaDatosExtras::capture(const ExtraDataSettings& settings) {
    shown_ = std::clamp(settings.CantidadAMostrar, 1, kExtraDataFields);
    for (int i = 0; i < kExtraDataFields; ++i) {
        labels[i]->setText(settings.labels.value(i));
        {
            // Keeps textChanged from running suggest() while the old values are cleared.
            const QSignalBlocker quiet(boxes[i]);
            boxes[i]->clear();
        }
        labels[i]->setVisible(i < shown_);
        boxes[i]->setVisible(i < shown_);
    }
    suggestion->hide();
    resize(windowSize(shown_));
    boxes[0]->setFocus();
    exec();
    QStringList values;
    // The list has kExtraDataFields entries whatever was shown, with hidden items empty, so item n
    // stays at n - 1.
    for (int i = 0; i < kExtraDataFields; ++i) values << (i < shown_ ? boxes[i]->text() : QString());
    return values;
}

void TFrmCapturaDatosExtras::suggest(int item, const QString& typed) {
    // Cleared text skips the database lookup and just hides the label.
    const QString value = typed.isEmpty() ? QString() : extraDataSuggestion(ctx_.cnn(), item, typed);
    if (value.isEmpty()) {
        suggestion->clear();
        suggestion->hide();
        return;
    }
    QLineEdit* box = boxes[item - 1];
    suggestion->setText(value);
    suggestion->adjustSize();
    suggestion->move(box->mapTo(this, QPoint(0, box->height())));
    suggestion->show();
    suggestion->raise();
}

void TFrmCapturaDatosExtras::guardar() {
    QStringList values;
    for (int i = 0; i < shown_; ++i) values << boxes[i]->text();
    if (!extraDataComplete(values, shown_)) {
        ctx_.messages().show(QStringLiteral("Te faltan datos por capturar, gracias!"), core::MessageKind::Warning);
        return;
    }
    accept();
}

// Covers close requests that come from the window system instead of through reject().
void TFrmCapturaDatosExtras::closeEvent(QCloseEvent* event) { event->ignore(); }

bool TFrmCapturaDatosExtras::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusOut) suggestion->hide();
    if (!box || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
    if (suggestion->isVisible()) {
        // setText() fires textChanged and so runs suggest() again, which may show the label once
        // more; hiding has to come after it.
        box->setText(suggestion->text());
        suggestion->hide();
        focusNextChild();
    } else {
        guardar();
    }
    return true;
}

}  // namespace morva::sales
