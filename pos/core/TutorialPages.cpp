#include "pos/core/TutorialPages.h"

#include "common/IniFile.h"
#include "pos/core/AppContext.h"

namespace morva::core {

QUrl tutorialPage(const AppContext& ctx, const QString& screen) {
    IniFile settings(ctx.installation.settingsFile().toStdString(), IniFile::Encoding::Utf8);
    const QString address = QString::fromStdString(settings.readString("Tutoriales", screen.toStdString())).trimmed();
    // Only web pages: the setting never starts a local program.
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) return {};
    return url;
}

}  // namespace morva::core
