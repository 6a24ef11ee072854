#include "pos/core/TutorialPage.h"

#include <QDesktopServices>
#include <QToolButton>
#include <QUrl>

#include "common/IniFile.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"

namespace morva::core {
namespace {

const QString kSinTutorial = QStringLiteral("No hay una página de tutorial configurada para esta pantalla.");

}  // namespace

void openTutorialPage(AppContext& ctx, const QString& page) {
    const IniFile settings(ctx.installation.settingsFile().toStdString(), IniFile::Encoding::Utf8);
    const QUrl address(QString::fromStdString(settings.readString("Tutoriales", page.toStdString())).trimmed());
    // Only web pages: the setting never starts a local program.
    if (!address.isValid() ||
        (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))) {
        ctx.messages.show(kSinTutorial);
        return;
    }
    QDesktopServices::openUrl(address);
}

QToolButton* tutorialButton(AppContext& ctx, const QString& page) {
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("Image3"));
    button->setText(QStringLiteral("?"));
    button->setToolTip(QStringLiteral("Tutorial"));
    QObject::connect(button, &QToolButton::clicked, button, [&ctx, page] { openTutorialPage(ctx, page); });
    return button;
}

}  // namespace morva::core
