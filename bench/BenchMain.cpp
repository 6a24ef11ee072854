#include <QGuiApplication>

#include "bench/BenchRun.h"

// Main of the benchmarks that use Qt: an application object, no display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return morva::bench::runBenchmarks(argc, argv);
}
