#pragma once

#include <QString>
#include <QUrl>

namespace morva::core {

class AppContext;

inline const QString kSinTutorial = QStringLiteral("No hay una página de tutorial configurada para esta pantalla.");

// The address of a screen's tutorial page: key `screen` of the section
// [Tutoriales] of Instalacion.ini (no built-in address). Empty when missing.
QUrl tutorialPage(const AppContext& ctx, const QString& screen);

}  // namespace morva::core
