/*
 * Runs the window shown during a transfer. begin resets and opens it, status and gauge update it
 * and let it repaint, and end hides it so that it can be used again. Blocking work goes through
 * wait to a worker, while closing and Escape are refused.
 */
#include "pos/config/exchange/EsperaSubiendoDatos.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QStyle>

#include "pos/config/exchange/ExchangeTexts.h"
#include "pos/core/BackgroundWork.h"
#include "ui_EsperaSubiendoDatos.h"

namespace morva::config {

TFrmEsperaSubiendoDatos::TFrmEsperaSubiendoDatos(core::AppContext&)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TFrmEsperaSubiendoDatos>()) {
    ui_->setupUi(this);
    setFixedSize(614, 191);
    ui_->Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(64, 64));
}

TFrmEsperaSubiendoDatos::~TFrmEsperaSubiendoDatos() = default;

void TFrmEsperaSubiendoDatos::begin(const QString& caption) {
    setWindowTitle(caption);
    ui_->LblStatus->clear();
    ui_->Pb->setRange(0, 100);
    ui_->Pb->setValue(0);
    show();
    QCoreApplication::processEvents();
}

void TFrmEsperaSubiendoDatos::status(const QString& text) {
    ui_->LblStatus->setText(text);
    // Lets the window repaint without handling clicks or keys, which could start another action in
    // mid-transfer.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmEsperaSubiendoDatos::gauge(int done, int total) {
    // A total of 0 becomes 1, because a range of 0 to 0 turns the bar into a busy indicator. A
    // count past the end is cut, 10 of 9 to 9, since the bar ignores values outside its range.
    ui_->Pb->setRange(0, qMax(total, 1));
    ui_->Pb->setValue(qMin(done, qMax(total, 1)));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmEsperaSubiendoDatos::end() {
    // closeEvent accepts a close only while this flag is set, so it is lowered again right after
    // hiding.
    ending_ = true;
    hide();
    ending_ = false;
    setWindowTitle(texts::kSubiendoDatos);
}

void TFrmEsperaSubiendoDatos::wait(const std::function<void()>& work) { core::runOnWorker(work); }

QString TFrmEsperaSubiendoDatos::statusText() const { return ui_->LblStatus->text(); }

void TFrmEsperaSubiendoDatos::closeEvent(QCloseEvent* event) {
    if (ending_) event->accept();
    else event->ignore();
}

void TFrmEsperaSubiendoDatos::keyPressEvent(QKeyEvent* event) {
    // Escape would close a dialog; the transfer decides when it ends.
    if (event->key() != Qt::Key_Escape) QDialog::keyPressEvent(event);
}

}  // namespace morva::config
