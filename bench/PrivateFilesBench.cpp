// Writing a whole file in place of an earlier copy, private from its first
// byte (privatefiles::writeFile: a temporary file made 0600, written, flushed
// to the disk and renamed over the old one), for a ticket (1 KiB) and a scale
// export (10 MiB). Floors: QSaveFile, the same replacement as Qt does it, and
// a plain truncating write that leaves a half-written file readable on a
// failure (what exports and tickets did before).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include "common/PrivateFiles.h"

namespace {

using namespace morva;

QByteArray content(benchmark::State& state) { return QByteArray(state.range(0), 'x'); }

void BM_PrivateReplacement(benchmark::State& state) {
    const QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("exportacion.txt")).toStdString();
    const QByteArray bytes = content(state);
    for (auto _ : state) privatefiles::writeFile(path, {bytes.constData(), static_cast<std::size_t>(bytes.size())});
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_SaveFileFloor(benchmark::State& state) {
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("exportacion.txt"));
    const QByteArray bytes = content(state);
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            state.SkipWithError("QSaveFile");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_TruncatingWriteFloor(benchmark::State& state) {
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("exportacion.txt"));
    const QByteArray bytes = content(state);
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            state.SkipWithError("QFile");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

}  // namespace

BENCHMARK(BM_PrivateReplacement)->Arg(1 << 10)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveFileFloor)->Arg(1 << 10)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TruncatingWriteFloor)->Arg(1 << 10)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);
