/*
 * A small titled window with one centred notice, shown in place of a screen.
 */
#include "pos/core/PendingScreen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "pos/core/CoreTexts.h"

namespace morva::core {

// Only one leading T is removed, and a name without it is used whole; `screen_` keeps the name as
// given.
PendingScreen::PendingScreen(const QString& screen, const QString& caption) : screen_(screen) {
    // Named as the screen's instance is: TFrmCompras -> FrmCompras.
    setObjectName(screen.startsWith(QLatin1Char('T')) ? screen.mid(1) : screen);
    setWindowTitle(caption);
    auto* label = new QLabel(texts::kPantallaNoDisponible, this);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    resize(360, 120);
}

}  // namespace morva::core
