/*
 * Switches a file's write protection by the means that binds the current user.
 */
#include "tests/support/ReadOnlyFile.h"

#include <unistd.h>
#include <QFile>
#include <QProcess>

namespace morva::test {

bool setReadOnly(const QString& file, bool readOnly) {
    if (::geteuid() == 0)
        return QProcess::execute(QStringLiteral("chattr"),
                                 {readOnly ? QStringLiteral("+i") : QStringLiteral("-i"), file}) == 0;
    // Replaces the whole mode, 0400 or 0600, so group and other permissions are dropped either
    // way.
    return QFile::setPermissions(file,
                                 readOnly ? QFileDevice::ReadOwner : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace morva::test
