#include "pos/config/help/ManualesMultimedia.h"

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
    connect(this, &QDialog::finished, this, [this] { ui->web->setUrl(blankPage()); });
}

TFrmManualesMultimedia::~TFrmManualesMultimedia() = default;

QUrl TFrmManualesMultimedia::blankPage() { return QUrl(QStringLiteral("about:blank")); }

bool TFrmManualesMultimedia::browserCanStart() {
#ifdef Q_OS_UNIX
    if (geteuid() == 0) return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
#endif
    return true;
}

QPoint TFrmManualesMultimedia::corner(const QRect& mainWindow, const QSize& frame) {
    constexpr int kInset = 20;
    return {mainWindow.left() + mainWindow.width() - frame.width() - kInset,
            mainWindow.top() + mainWindow.height() - frame.height() - kInset};
}

void TFrmManualesMultimedia::showPage(const QUrl& page, const QRect& mainWindow) {
    ui->web->setUrl(page);
    setModal(false);
    move(corner(mainWindow, frameGeometry().size()));
    show();
    // Its frame is known once it shows.
    move(corner(mainWindow, frameGeometry().size()));
    raise();
    activateWindow();
}

void TFrmManualesMultimedia::showPageModally(const QUrl& page) {
    ui->web->setUrl(page);
    // A window already up beside the main window becomes modal from here on.
    if (isVisible()) hide();
    exec();
}

}  // namespace morva::config
