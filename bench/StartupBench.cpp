// Start-up: the program started on a program folder it has already set up
// (a second start), from exec to the first paint of the login window,
// against its floor: a Qt Widgets program showing one empty window. Both are
// whole processes, ended by a probe plugin when their window first paints,
// which also prints the resident memory and the shared libraries mapped at
// that moment. Target: within 1.75x of the bare window ("x_bare"), under
// 45 MB resident at the login ("rss_mb") and no Qt WebEngine library mapped
// ("webengine_libraries").
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <optional>

namespace {

struct Window {
    double seconds = 0;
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
    const auto began = std::chrono::steady_clock::now();
    process.start(program, {});
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    static const QRegularExpression report(QStringLiteral("rss_kb=(\\d+) libraries=(\\d+) webengine_libraries=(\\d+)"));
    const QRegularExpressionMatch found = report.match(QString::fromLatin1(process.readAllStandardOutput()));
    if (!found.hasMatch()) return std::nullopt;
    return Window{seconds, found.captured(1).toDouble() / 1024, found.captured(2).toInt(), found.captured(3).toInt()};
}

const QString kLoginWindow = QStringLiteral("morva::core::TFrmLogin");
const QString kBareWindow = QStringLiteral("QWidget");

// Starts the program once, so that every timed start is a second start.
bool programFolderSetUp() {
    static const bool setUp = startUntilPainted(QStringLiteral(MORVA_PROGRAM), kLoginWindow).has_value();
    return setUp;
}

void start(benchmark::State& state, const QString& program, const QString& windowClass) {
    if (!programFolderSetUp()) {
        state.SkipWithError("el programa no llegó a la ventana de acceso");
        return;
    }
    static double bareSeconds = 0;
    double seconds = 0;
    Window last;
    for (auto _ : state) {
        const std::optional<Window> window = startUntilPainted(program, windowClass);
        if (!window) {
            state.SkipWithError("la ventana no llegó a pintarse");
            return;
        }
        state.SetIterationTime(window->seconds);
        seconds += window->seconds;
        last = *window;
    }
    const double perStart = seconds / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (windowClass == kBareWindow) bareSeconds = perStart;
    else if (bareSeconds > 0) state.counters["x_bare"] = perStart / bareSeconds;
    state.counters["rss_mb"] = last.residentMb;
    state.counters["libraries"] = last.libraries;
    state.counters["webengine_libraries"] = last.webEngineLibraries;
}

void BM_BareWindowFloor(benchmark::State& state) { start(state, QStringLiteral(MORVA_BARE_WINDOW), kBareWindow); }
void BM_SecondStartToLogin(benchmark::State& state) { start(state, QStringLiteral(MORVA_PROGRAM), kLoginWindow); }

BENCHMARK(BM_BareWindowFloor)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SecondStartToLogin)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
