#pragma once

#include <QDialog>
#include <QUrl>
#include <memory>

class QLabel;

namespace Ui {
class TFrmManualesMultimedia;
}

namespace morva::core {
class AppContext;
}

namespace morva::config {

class TutorialBrowser;

// The tutorial window "Manuales Multimedia": a web browser `web`, 674 x 412
// inside, with a fixed border and only the system menu, above the other
// windows. The browser comes from its plugin when the first page shows, so
// the window costs little until then; without the plugin the window says so.
// Closing it leaves the browser on a blank page, so that a playing tutorial
// stops; the window stays for the next tutorial.
class TFrmManualesMultimedia : public QDialog {
    Q_OBJECT
public:
    explicit TFrmManualesMultimedia(core::AppContext& ctx);
    ~TFrmManualesMultimedia() override;

    // `page` (a web address), shown without waiting at the bottom-right
    // corner of the main window whose frame is `mainWindow`.
    void showPage(const QUrl& page, const QRect& mainWindow);
    // `page`, modally, where the window last was.
    void showPageModally(const QUrl& page);

    // Where the window's frame (`frame`) goes: 20 px in from the bottom-right
    // corner of the main window's frame.
    static QPoint corner(const QRect& mainWindow, const QSize& frame);
    // What the browser shows once the window is closed.
    static QUrl blankPage();
    // Qt WebEngine ends the whole process when it starts for the superuser
    // with its sandbox on.
    static bool browserCanStart();

private:
    void navigate(const QUrl& page);
    // The browser view, made by the plugin the first time it is needed;
    // null, with the window telling why, while the plugin cannot be loaded.
    QWidget* browserView();

    std::unique_ptr<Ui::TFrmManualesMultimedia> ui;
    TutorialBrowser* browser_ = nullptr;
    QWidget* web_ = nullptr;
    QLabel* missingBrowser_ = nullptr;
};

}  // namespace morva::config
