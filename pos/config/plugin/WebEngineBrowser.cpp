#include "pos/config/plugin/WebEngineBrowser.h"

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QWebEngineView>

namespace morva::config {

WebEngineBrowser::WebEngineBrowser() {
    // Linked into a program, Qt WebEngine sets up the OpenGL context it
    // shares with Qt's windows as the application starts; loaded later, as
    // here, it must be set up before the first view (or WebEngine crashes).
    // Doing it here keeps OpenGL out of the program's start as well.
    QtWebEngineQuick::initialize();
}

QWidget* WebEngineBrowser::createView(QWidget* parent) { return new QWebEngineView(parent); }

void WebEngineBrowser::open(QWidget& view, const QUrl& page) {
    if (auto* web = qobject_cast<QWebEngineView*>(&view)) web->setUrl(page);
}

}  // namespace morva::config
