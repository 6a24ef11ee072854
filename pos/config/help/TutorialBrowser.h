#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <QtPlugin>

namespace morva::config {

// The web browser of the tutorial window. It lives in a plugin beside the
// program, so that Qt WebEngine (over a hundred libraries) is mapped only
// once a tutorial page shows, never at start-up.
class TutorialBrowser {
public:
    virtual ~TutorialBrowser() = default;
    // A new browser view, a child of `parent`.
    virtual QWidget* createView(QWidget* parent) = 0;
    // `view`, made by createView, goes to `page`.
    virtual void open(QWidget& view, const QUrl& page) = 0;
};

// The plugin's file: lib<name>.so beside the program, or in any folder of
// QCoreApplication::libraryPaths().
inline constexpr const char* kTutorialBrowserPlugin = "morva_tutorial_browser";

// The plugin's browser, loaded the first time it is asked for and kept for
// the rest of the run; null while the plugin is missing or cannot be loaded.
TutorialBrowser* loadTutorialBrowser();

}  // namespace morva::config

#define MORVA_TUTORIAL_BROWSER_IID "mx.morva.Lorimet5.TutorialBrowser/1"
Q_DECLARE_INTERFACE(morva::config::TutorialBrowser, MORVA_TUTORIAL_BROWSER_IID)
