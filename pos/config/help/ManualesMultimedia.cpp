/*
 * Shows web pages in one reusable window whose browser view is made on first use. Both ways of
 * showing go through navigate(), which asks browserView() for the view and does nothing more when
 * there is none. web_ is set only after browser_, so a non-null web_ means both can be used.
 */
#include "pos/config/help/ManualesMultimedia.h"

#include <QLabel>

#include "pos/config/ConfigTexts.h"
#include "pos/config/help/TutorialBrowser.h"
#include "ui_ManualesMultimedia.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace morva::config {

TFrmManualesMultimedia::TFrmManualesMultimedia(core::AppContext& /*ctx*/)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::TFrmManualesMultimedia>()) {
    ui->setupUi(this);
    setFixedSize(674, 412);
    // Open or not, it never keeps the program running once the main window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(this, &QDialog::finished, this, [this] {
        if (web_) browser_->open(*web_, blankPage());
    });
}

TFrmManualesMultimedia::~TFrmManualesMultimedia() = default;

QUrl TFrmManualesMultimedia::blankPage() { return QUrl(QStringLiteral("about:blank")); }

bool TFrmManualesMultimedia::browserCanStart() {
#ifdef Q_OS_UNIX
    // On Unix the superuser passes only with this variable present in the environment; other users
    // pass regardless.
    if (geteuid() == 0) return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
#endif
    return true;
}

// With a main window at left 100, 1000 wide, and a frame 680 wide, the left edge is 100 + 1000 -
// 680 - 20 = 400.
QPoint TFrmManualesMultimedia::corner(const QRect& mainWindow, const QSize& frame) {
    constexpr int kInset = 20;
    return {mainWindow.left() + mainWindow.width() - frame.width() - kInset,
            mainWindow.top() + mainWindow.height() - frame.height() - kInset};
}

QWidget* TFrmManualesMultimedia::browserView() {
    if (web_) return web_;
    // Asked again on each page while the plugin is missing; the label is made once and goes away
    // if a later try succeeds.
    browser_ = loadTutorialBrowser();
    if (!browser_) {
        if (!missingBrowser_) {
            missingBrowser_ = new QLabel(QString::fromUtf8(texts::kManualesSinNavegador), this);
            missingBrowser_->setObjectName(QStringLiteral("missingBrowser"));
            missingBrowser_->setAlignment(Qt::AlignCenter);
            missingBrowser_->setWordWrap(true);
            missingBrowser_->setMargin(20);
            ui->layout->addWidget(missingBrowser_);
        }
        return nullptr;
    }
    delete missingBrowser_;
    missingBrowser_ = nullptr;
    web_ = browser_->createView(this);
    web_->setObjectName(QStringLiteral("web"));
    ui->layout->addWidget(web_);
    return web_;
}

void TFrmManualesMultimedia::navigate(const QUrl& page) {
    if (QWidget* view = browserView()) browser_->open(*view, page);
}

void TFrmManualesMultimedia::showPage(const QUrl& page, const QRect& mainWindow) {
    navigate(page);
    setModal(false);
    move(corner(mainWindow, frameGeometry().size()));
    show();
    // Its frame is known once it shows.
    move(corner(mainWindow, frameGeometry().size()));
    raise();
    activateWindow();
}

void TFrmManualesMultimedia::showPageModally(const QUrl& page) {
    // The page can be opened before hide() below, because hiding a QDialog does not emit finished
    // and so does not bring the blank page.
    navigate(page);
    // A window already up beside the main window becomes modal from here on.
    if (isVisible()) hide();
    exec();
}

}  // namespace morva::config
