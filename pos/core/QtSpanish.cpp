/*
 * Turns Qt's own texts and formats Spanish through the default locale, Qt's own dialogs and a
 * translator added to the application. The translator asks the loaded qtbase texts first and fills
 * gaps from a small table, for one context only. speakSpanish() sets the locale and the dialogs
 * first, so they hold even when no translation loads and it returns nullptr.
 */
#include "pos/core/QtSpanish.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace morva::core {
namespace {

// Qt's Spanish translation with the texts it lacks: the kinds of entry the
// file dialogs list.
class QtSpanishTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        // A text that the table lacks too gives a null string, on which Qt goes on to the next
        // translator and in the end shows the source text.
        if (text.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
            text = missing().value(QLatin1String(sourceText));
        return text;
    }

private:
    static const QHash<QString, QString>& missing() {
        static const QHash<QString, QString> texts{{QStringLiteral("Folder"), QStringLiteral("Carpeta")},
                                                   {QStringLiteral("File Folder"), QStringLiteral("Carpeta")},
                                                   {QStringLiteral("Drive"), QStringLiteral("Unidad")},
                                                   {QStringLiteral("Shortcut"), QStringLiteral("Acceso directo")},
                                                   {QStringLiteral("Unknown"), QStringLiteral("Desconocido")}};
        return texts;
    }
};

QLocale spanishMexico() { return {QLocale::Spanish, QLocale::Mexico}; }

}  // namespace

QTranslator* installQtSpanish(QCoreApplication& app) {
    auto* translator = new QtSpanishTranslator(&app);
    // es_MX falls back to qtbase_es.qm, the file Debian ships.
    if (!translator->load(spanishMexico(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // Otherwise the application would keep the unused translator as its child until it ends.
        delete translator;
        return nullptr;
    }
    return translator;
}

QTranslator* speakSpanish(QCoreApplication& app) {
    // Only QLocale objects made after this call take the new default, so call it before building
    // windows.
    QLocale::setDefault(spanishMexico());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    return installQtSpanish(app);
}

}  // namespace morva::core
