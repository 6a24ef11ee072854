#pragma once

#include <QObject>

#include "pos/config/help/TutorialBrowser.h"

namespace morva::config {

// The tutorial window's browser over Qt WebEngine, the one part of the
// program that links it.
class WebEngineBrowser : public QObject, public TutorialBrowser {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MORVA_TUTORIAL_BROWSER_IID)
    Q_INTERFACES(morva::config::TutorialBrowser)
public:
    WebEngineBrowser();

    QWidget* createView(QWidget* parent) override;
    void open(QWidget& view, const QUrl& page) override;
};

}  // namespace morva::config
