#pragma once

class QCoreApplication;
class QTranslator;

namespace morva::core {

// Installs Qt's own Spanish texts (standard buttons, file dialogs, the edit
// menu of text boxes) from the translations Debian ships in
// qt6-translations-l10n, with the few texts of the file dialogs those leave
// in English ("Folder"). The translator belongs to `app`; nullptr when the
// translations are not installed, and Qt's texts stay in English.
QTranslator* installQtSpanish(QCoreApplication& app);

// The program speaks Spanish (Mexico) whatever the machine's settings: Qt's
// default locale (calendars, date boxes, month and day names), Qt's Spanish
// texts, and Qt's own dialogs rather than the desktop's, which follow the
// machine. Amounts keep the program's own format, and the machine's settings
// stay in QLocale::system(). Gives installQtSpanish's translator.
QTranslator* speakSpanish(QCoreApplication& app);

}  // namespace morva::core
