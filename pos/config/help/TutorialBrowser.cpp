#include "pos/config/help/TutorialBrowser.h"

#include <QPluginLoader>

namespace morva::config {

TutorialBrowser* loadTutorialBrowser() {
    // Never unloaded: Qt WebEngine cannot be taken out of a running process.
    QPluginLoader plugin(QString::fromLatin1(kTutorialBrowserPlugin));
    return qobject_cast<TutorialBrowser*>(plugin.instance());
}

}  // namespace morva::config
