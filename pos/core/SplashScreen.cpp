/*
 * Builds a fixed-size window with a title in the middle and a status line below, centred on the
 * primary screen.
 */
#include "pos/core/SplashScreen.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace morva::core {

TFrmSplashScreen::TFrmSplashScreen() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setFixedSize(600, 400);
    setStyleSheet(QStringLiteral("background-color: #1f3b5a; color: white;"));
    title_ = new QLabel(QStringLiteral("Morva Lorimet 5"), this);
    title_->setStyleSheet(QStringLiteral("font-size: 28pt; font-weight: bold;"));
    title_->setAlignment(Qt::AlignCenter);
    status_ = new QLabel(this);
    status_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(title_);
    layout->addStretch();
    layout->addWidget(status_);
    // On a 1920 by 1040 area the centres are (959, 519) and (299, 199), which puts the corner at
    // (660, 320).
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFrmSplashScreen::setStatus(const QString& text) {
    status_->setText(text);
    // repaint draws without waiting for the event loop; processEvents then runs all pending
    // events, so other handlers may run during this call.
    repaint();
    QApplication::processEvents();
}

QString TFrmSplashScreen::status() const { return status_->text(); }

}  // namespace morva::core
