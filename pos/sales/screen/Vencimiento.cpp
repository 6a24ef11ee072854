/*
 * Asks for a due date in a modal calendar and returns midnight of the accepted day, or nothing.
 * ask() clears chosen_ before showing the dialog, and aceptar(), reached by button or Enter, sets
 * it once the date passes the check.
 */
#include "pos/sales/screen/Vencimiento.h"

#include <QKeyEvent>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "schema/Clock.h"

namespace morva::sales {

TFrmVencimiento::TFrmVencimiento(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    // Enter in the calendar accepts; its keys reach its inner view first.
    fechaVen->installEventFilter(this);
    for (QWidget* inner : fechaVen->findChildren<QWidget*>()) inner->installEventFilter(this);
    connect(BtnAceptar, &QPushButton::clicked, this, &TFrmVencimiento::aceptar);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QDateTime> TFrmVencimiento::ask() {
    chosen_.reset();
    fechaVen->setSelectedDate(ctx_.clock().now().date());
    fechaVen->setFocus();
    exec();
    return chosen_;
}

void TFrmVencimiento::aceptar() {
    const QDateTime date(fechaVen->selectedDate(), QTime(0, 0));
    // Midnight of today is not later than now, so today is refused and the dialog stays open. On
    // the 10th at 15:00, the first date accepted is the 11th at 00:00.
    if (date <= ctx_.clock().now()) return ctx_.messages().show(kDueDateNotLater);
    chosen_ = date;
    accept();
}

bool TFrmVencimiento::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            aceptar();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace morva::sales
