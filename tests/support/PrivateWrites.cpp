/*
 * Watches a folder in two ways: inotify queues the attribute changes as they happen, and
 * notPrivate() reads the modes as they stand now. The umask belongs to the whole process, so it is
 * changed for the object's life and put back by the destructor.
 */
#include "tests/support/PrivateWrites.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace morva::test {

PrivateWriteWatch::PrivateWriteWatch(const QString& folder)
    : folder_(folder), inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), umask_(::umask(022)) {
    if (inotify_ < 0 || ::inotify_add_watch(inotify_, QFile::encodeName(folder).constData(), IN_ATTRIB) < 0)
        throw std::runtime_error("no se puede vigilar " + folder.toStdString());
}

PrivateWriteWatch::~PrivateWriteWatch() {
    ::umask(umask_);
    ::close(inotify_);
}

QStringList PrivateWriteWatch::modeChanges() {
    QStringList names;
    alignas(inotify_event) std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t size = ::read(inotify_, buffer.data(), buffer.size());
        // The descriptor does not block, so an emptied queue gives -1 and ends the loop. Events
        // read are gone: a later call returns newer ones only.
        if (size <= 0) break;
        for (ssize_t at = 0; at < size;) {
            inotify_event event;
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const QString name = QFile::decodeName(buffer.data() + at + sizeof event);
            if (event.len > 0 && !names.contains(name)) names << name;
            // `len` counts the name's zero padding: a 16-byte header with len 16 moves on by 32.
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
    return names;
}

QStringList PrivateWriteWatch::notPrivate() const {
    QStringList names;
    for (const QFileInfo& file : QDir(folder_).entryInfoList(QDir::Files | QDir::Hidden)) {
        struct stat st {};
        // The mask keeps the set-id and sticky bits, so 0640 and 04600 are both listed, as is a
        // file that cannot be examined.
        if (::stat(QFile::encodeName(file.filePath()).constData(), &st) != 0 || (st.st_mode & 07777) != 0600)
            names << file.fileName();
    }
    return names;
}

QStringList PrivateWriteWatch::files() const { return QDir(folder_).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

}  // namespace morva::test
