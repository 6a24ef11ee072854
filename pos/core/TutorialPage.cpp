/*
 * Opens a screen's tutorial from the address in the installation settings. Both ways of opening,
 * modal or not, first need a main window, which owns the tutorial window, and then take the
 * address from tutorialAddress, which has already told the user when there is none. The button
 * goes through the non-modal way.
 */
#include "pos/core/TutorialPage.h"

#include <QToolButton>
#include <QUrl>
#include <optional>

#include "common/IniFile.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"

namespace morva::core {
namespace {

const QString kSinTutorial = QStringLiteral("No hay una página de tutorial configurada para esta pantalla.");

// The page's web address; none, and the user told so, when the setting holds
// none. Only web pages: the setting never opens a local file or program.
std::optional<QUrl> tutorialAddress(AppContext& ctx, const QString& page) {
    // Read again on every call, so an edited address works without a restart.
    const IniFile settings(ctx.installation().settingsFile().toStdString(), IniFile::Encoding::Utf8);
    const QUrl address(QString::fromStdString(settings.readString("Tutoriales", page.toStdString())).trimmed());
    // An empty setting gives an invalid QUrl and an address typed without its scheme has an empty
    // one, so both end in the message. QUrl lower-cases the scheme, so capitals pass.
    if (!address.isValid() ||
        (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))) {
        ctx.messages().show(kSinTutorial);
        return std::nullopt;
    }
    return address;
}

}  // namespace

void openTutorialPage(AppContext& ctx, const QString& page, const QWidget& caller) {
    if (!ctx.mainWindow()) return;
    if (const std::optional<QUrl> address = tutorialAddress(ctx, page))
        ctx.mainWindow()->tutorials().showTutorial(*address, caller.window()->frameGeometry());
}

void openTutorialPageModally(AppContext& ctx, const QString& page) {
    if (!ctx.mainWindow()) return;
    if (const std::optional<QUrl> address = tutorialAddress(ctx, page))
        ctx.mainWindow()->tutorials().showTutorialModally(*address);
}

QToolButton* tutorialButton(AppContext& ctx, const QString& page) {
    // Made without a parent: the caller must place it in a widget or delete it.
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("Image3"));
    button->setText(QStringLiteral("?"));
    button->setToolTip(QStringLiteral("Tutorial"));
    // The button is also the connection's context, so the captured pointer cannot outlive it;
    // `ctx` is held by reference and must live longer than the button.
    QObject::connect(button, &QToolButton::clicked, button,
                     [&ctx, page, button] { openTutorialPage(ctx, page, *button); });
    return button;
}

}  // namespace morva::core
