#pragma once

#include <QString>
#include <QToolButton>

namespace morva::core {

class AppContext;

// A screen's tutorial page: its address sits under [Tutoriales] in
// Instalacion.ini (key `page`) and shows in the tutorial window. Without a
// web address there the user is told so.

// Shows it without waiting at the bottom-right corner of the main window
// that holds `caller`.
void openTutorialPage(AppContext& ctx, const QString& page, const QWidget& caller);
// Shows it modally, where the tutorial window last was.
void openTutorialPageModally(AppContext& ctx, const QString& page);

// The "?" button that opens `page`'s tutorial beside the main window.
QToolButton* tutorialButton(AppContext& ctx, const QString& page);

}  // namespace morva::core
