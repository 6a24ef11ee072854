#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace morva::core::test {

// Stands in for the system browser while it lives: the web addresses the
// program opens are kept in `opened`.
class BrowserFake : public QObject {
    Q_OBJECT
public:
    BrowserFake() {
        for (const char* scheme : {"http", "https"}) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~BrowserFake() override {
        for (const char* scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
    }

    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

}  // namespace morva::core::test
