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

// Times `write(path, bytes)` over one file, replaced each iteration, with
// `state.range(0)` bytes; a false answer is an error.
template <class Write>
void timeWrites(benchmark::State& state, const char* writer, Write&& write) {
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("exportacion.txt"));
    const QByteArray bytes(state.range(0), 'x');
    for (auto _ : state)
        if (!write(path, bytes)) state.SkipWithError(writer);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_PrivateReplacement(benchmark::State& state) {
    timeWrites(state, "privatefiles", [](const QString& path, const QByteArray& bytes) {
        privatefiles::writeFile(path.toStdString(), {bytes.constData(), static_cast<std::size_t>(bytes.size())});
        return true;
    });
}

void BM_SaveFileFloor(benchmark::State& state) {
    timeWrites(state, "QSaveFile", [](const QString& path, const QByteArray& bytes) {
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    });
}

void BM_TruncatingWriteFloor(benchmark::State& state) {
    timeWrites(state, "QFile", [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    });
}

}  // namespace

BENCHMARK(BM_PrivateReplacement)->Arg(1 << 10)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveFileFloor)->Arg(1 << 10)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TruncatingWriteFloor)->Arg(1 << 10)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);
