/*
 * Turns the repeated calls of one database wait into a cursor set once and a note shown later.
 * waitOver() takes both back and also runs from the destructor, so the wait cursor does not
 * outlive this object.
 */
#include "pos/core/DatabaseWaitNotice.h"

#include <QApplication>

namespace morva::core {

DatabaseWaitNotice::DatabaseWaitNotice(QWidget* window)
    : QLabel(QStringLiteral("Otro equipo está ocupando la base de datos, esperando a que se libere. "
                            "Por favor espera, gracias!")),
      window_(window) {
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setMargin(16);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
}

DatabaseWaitNotice::~DatabaseWaitNotice() { waitOver(); }

void DatabaseWaitNotice::waiting(std::chrono::milliseconds waited) {
    if (!cursor_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursor_ = true;
    }
    if (waited >= noteAfter_ && !isVisible()) {
        adjustSize();
        move(window_->geometry().center() - rect().center());
        show();
        ++timesShown;
    }
    // Paints the cursor and the note; what the cashier types waits for the database.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DatabaseWaitNotice::waitOver() {
    hide();
    // Qt stacks override cursors, so restoring without having set one would remove somebody
    // else's; `cursor_` also lets waitOver() run twice in a row.
    if (cursor_) QApplication::restoreOverrideCursor();
    cursor_ = false;
}

}  // namespace morva::core
