/*
 * Delivers posted events before grabbing the widget, so that pending layout work shows in the
 * picture, and leaves the saved file readable and writable by its owner alone.
 */
#include "tests/support/Shots.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QWidget>

namespace morva::test {

void keepShot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("MORVA_SHOTS");
    if (folder.isEmpty()) return;
    QCoreApplication::sendPostedEvents();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (window.grab().save(path)) QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace morva::test
