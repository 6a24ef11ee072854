#pragma once

class QCoreApplication;
class QTranslator;

namespace morva::core {

// Installs Qt's own Spanish texts (standard buttons, file dialogs, the edit
// menu of text boxes) from the translations Debian ships in
// qt6-translations-l10n. The translator belongs to `app`; nullptr when the
// translations are not installed, and Qt's texts stay in English.
QTranslator* installQtSpanish(QCoreApplication& app);

}  // namespace morva::core
