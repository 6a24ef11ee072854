#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>

namespace morva::test {

// A folder watched while the program writes in it, under the umask of a
// desktop session (022) that leaves a file made without a mode readable by
// others. A file made private only after its creation was readable by others
// for that moment; the watch sees its change of mode.
class PrivateWriteWatch {
public:
    explicit PrivateWriteWatch(const QString& folder);
    ~PrivateWriteWatch();
    PrivateWriteWatch(const PrivateWriteWatch&) = delete;
    PrivateWriteWatch& operator=(const PrivateWriteWatch&) = delete;

    // The names of the folder's entries whose mode changed since the watch began.
    QStringList modeChanges();
    // The names of the folder's files that are not rw for their owner only.
    QStringList notPrivate() const;
    // The names of the folder's files.
    QStringList files() const;

private:
    QString folder_;
    int inotify_;
    mode_t umask_;
};

}  // namespace morva::test
