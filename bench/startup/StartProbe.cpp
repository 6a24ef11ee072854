// A Qt generic plugin that ends a program the moment a window of a given
// class first paints, after printing when that was (the monotonic clock, in
// nanoseconds) and what the process holds then: its resident memory and the
// shared libraries mapped into it. Loaded into any
// Qt program, unchanged, through the environment:
//   QT_PLUGIN_PATH=<this folder's build> QT_QPA_GENERIC_PLUGINS=morvastartprobe:<class>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QSet>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <utility>

namespace {

// The resident memory of this process in kB (VmRSS).
long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

struct MappedLibraries {
    qsizetype all = 0;
    qsizetype webEngine = 0;
};

MappedLibraries mappedLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    QSet<QByteArray> files;
    if (maps.open(QIODevice::ReadOnly))
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const qsizetype path = line.indexOf('/');
            if (path >= 0 && line.contains(".so")) files.insert(line.mid(path));
        }
    MappedLibraries libraries{files.size(), 0};
    for (const QByteArray& file : files)
        if (file.contains("WebEngine")) ++libraries.webEngine;
    return libraries;
}

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QByteArray windowClass) : windowClass_(std::move(windowClass)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            windowClass_ == static_cast<QWidget*>(watched)->window()->metaObject()->className()) {
            const auto painted = std::chrono::steady_clock::now().time_since_epoch();
            const MappedLibraries libraries = mappedLibraries();
            std::printf("window=%s painted_ns=%lld rss_kb=%ld libraries=%lld webengine_libraries=%lld\n",
                        windowClass_.constData(),
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(painted).count()),
                        residentKb(), static_cast<long long>(libraries.all),
                        static_cast<long long>(libraries.webEngine));
            std::fflush(stdout);
            // Only the start is measured: no clean-up.
            _exit(0);
        }
        return false;
    }

private:
    QByteArray windowClass_;
};

}  // namespace

class StartProbe : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "StartProbe.json")
public:
    QObject* create(const QString& /*key*/, const QString& windowClass) override {
        auto* probe = new FirstPaint(windowClass.toLatin1());
        QCoreApplication::instance()->installEventFilter(probe);
        return probe;
    }
};

#include "StartProbe.moc"
