#pragma once

#include <QString>
#include <QToolButton>

namespace morva::core {

class AppContext;

// A screen's tutorial page: its address sits under [Tutoriales] in
// Instalacion.ini (key `page`) and opens in the system browser. Without a
// web address there the user is told so.
void openTutorialPage(AppContext& ctx, const QString& page);

// The "?" button that opens `page`'s tutorial.
QToolButton* tutorialButton(AppContext& ctx, const QString& page);

}  // namespace morva::core
