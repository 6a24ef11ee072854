// Start-up: the program started on a program folder it has already set up
// (a second start), from the start of its process to the first paint of the
// login window, against its floor: a Qt Widgets program showing one window
// sized to a line of text (startup/BareWindow.cpp). Both are ended by a probe
// plugin when their window first paints, which prints the moment of the
// paint and the resident memory and shared libraries mapped then. Target:
// within 1.75x of the bare window ("x_bare"), under 45 MB resident at the
// login ("rss_mb") and no Qt WebEngine library mapped ("webengine_libraries").
// "x_bare_whole" compares the whole processes, their ending included.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace {

struct Window {
    double seconds = 0;  // to the first paint
    double wholeSeconds = 0;
    double residentMb = 0;
    int libraries = 0;
    int webEngineLibraries = 0;
};

// The program folder of every start; the first start sets it up.
const QTemporaryDir& programFolder() {
    static const QTemporaryDir folder;
    return folder;
}

// Runs `program` until the probe ends it at the first paint of a window of
// class `windowClass`; nothing when it ends otherwise or takes over a minute.
std::optional<Window> startUntilPainted(const QString& program, const QString& windowClass) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(MORVA_START_PROBE_DIR));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("morvastartprobe:") + windowClass);
    environment.insert(QStringLiteral("MORVA_LORIMET_HOME"), programFolder().path());
    process.setProcessEnvironment(environment);
    // The probe reads the same clock when the window paints.
    const auto began = std::chrono::steady_clock::now();
    process.start(program, {});
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    const auto ended = std::chrono::steady_clock::now();
    static const QRegularExpression report(
        QStringLiteral("painted_ns=(\\d+) rss_kb=(\\d+) libraries=(\\d+) webengine_libraries=(\\d+)"));
    const QRegularExpressionMatch found = report.match(QString::fromLatin1(process.readAllStandardOutput()));
    if (!found.hasMatch()) return std::nullopt;
    const std::chrono::steady_clock::time_point painted(std::chrono::nanoseconds(found.captured(1).toLongLong()));
    return Window{std::chrono::duration<double>(painted - began).count(),
                  std::chrono::duration<double>(ended - began).count(), found.captured(2).toDouble() / 1024,
                  found.captured(3).toInt(), found.captured(4).toInt()};
}

// The probe ends the program with _exit, which leaves the lock file a closed
// program removes; a left lock would make each start check whether its
// holder still runs, which a second start after a normal close does not.
void removeTheLeftLock() {
    QFile::remove(QDir(programFolder().path()).filePath(QStringLiteral("Morva_Lorimet_5.lock")));
}

const QString kLoginWindow = QStringLiteral("morva::core::TFrmLogin");
const QString kBareWindow = QStringLiteral("QLabel");

// Starts the program once, so that every timed start is a second start.
bool programFolderSetUp() {
    static const bool setUp = startUntilPainted(QStringLiteral(MORVA_PROGRAM), kLoginWindow).has_value();
    return setUp;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each iteration starts the bare window and then the program, so that both
// meet the same load on a shared machine; the time is the program's, and
// "x_bare" the median of the pairs' ratios.
void BM_SecondStartToLogin(benchmark::State& state) {
    if (!programFolderSetUp()) {
        state.SkipWithError("el programa no llegó a la ventana de acceso");
        return;
    }
    std::vector<double> bareSeconds;
    std::vector<double> ratios;
    std::vector<double> wholeRatios;
    Window bare;
    Window login;
    for (auto _ : state) {
        const std::optional<Window> floor = startUntilPainted(QStringLiteral(MORVA_BARE_WINDOW), kBareWindow);
        removeTheLeftLock();
        const std::optional<Window> program = startUntilPainted(QStringLiteral(MORVA_PROGRAM), kLoginWindow);
        if (!floor || !program) {
            state.SkipWithError("una ventana no llegó a pintarse");
            return;
        }
        state.SetIterationTime(program->seconds);
        bareSeconds.push_back(floor->seconds);
        ratios.push_back(program->seconds / floor->seconds);
        wholeRatios.push_back(program->wholeSeconds / floor->wholeSeconds);
        bare = *floor;
        login = *program;
    }
    state.counters["x_bare"] = median(ratios);
    state.counters["x_bare_whole"] = median(wholeRatios);
    state.counters["bare_ms"] = median(bareSeconds) * 1000;
    state.counters["rss_mb"] = login.residentMb;
    state.counters["bare_rss_mb"] = bare.residentMb;
    state.counters["libraries"] = login.libraries;
    state.counters["bare_libraries"] = bare.libraries;
    state.counters["webengine_libraries"] = login.webEngineLibraries;
}

BENCHMARK(BM_SecondStartToLogin)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
