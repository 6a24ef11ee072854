// GeneraCFD of a CFDI 3.2 job of 10 and of 4,000 concepts with the SAT's test
// certificate
// (read the job, open certificate and key, build, seal, save, original string
// again for the caller), against its floor: one bare RSA-2048 PKCS#1 v1.5
// SHA-1 signature of the same original string, as `openssl speed` measures it.
// The job also writes its 14 lines to the process log, which it rereads and
// rewrites whole for every line (up to 10,000 lines); "FreshLog" empties the
// log before each job, "GrowingLog" lets it grow and roll over as a caller's does.
// "Concepts" runs the job with a fresh log for each size and reports the time
// per concept, which must not grow with the count (4,000 concepts in under 1 s).
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "common/PrivateKey.h"
#include "fiscal_library/frame/Library.h"
#include "fiscal_library/frame/ProcessLog.h"
#include "fiscal_library/jobs/Jobs.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCerts = fs::path(MORVA_SOURCE_DIR) / "tests" / "data" / "sat" / "certs";
const std::string kPassword = "12345678a";

// A new folder made from a mkdtemp pattern.
fs::path unique(std::string pattern) {
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    return pattern;
}

// A scratch folder that is also $TMPDIR, so the process log lands in it.
struct Scratch {
    const char* oldTmp = std::getenv("TMPDIR");
    std::string previous = oldTmp ? oldTmp : "";
    fs::path dir = unique((fs::temp_directory_path() / "bench_cfd-XXXXXX").string());
    Scratch() { setenv("TMPDIR", dir.c_str(), 1); }
    ~Scratch() {
        if (oldTmp) setenv("TMPDIR", previous.c_str(), 1);
        else unsetenv("TMPDIR");
        fs::remove_all(dir);
    }
};

std::string conceptJob(const fs::path& destination, int concepts) {
    std::string ini = "[Parametros]\r\nCertificado=" + (kCerts / "EKU9003173C9.cer").string() +
                      "\r\nLlavePrivada=" + (kCerts / "EKU9003173C9.key").string() +
                      "\r\nXMLDestino=" + destination.string() +
                      "\r\n[Comprobante]\r\nVersion=3.2\r\nSerie=A\r\nFolio=1\r\nFecha=2017-02-01T10:00:00\r\n"
                      "FormaDePago=PAGO EN UNA SOLA EXHIBICION\r\nSubTotal=1000.00\r\nTotal=1160.00\r\n"
                      "MetodoDePago=01\r\nTipoDeComprobante=ingreso\r\nLugarExpedicion=Puebla, Puebla\r\n"
                      "[Emisor]\r\nRFC=EKU9003173C9\r\nNombre=ESCUELA KEMPER URGATE\r\nRegimen=601\r\n"
                      "Pais=Mexico\r\nCalle=Reforma\r\nMunicipio=Puebla\r\nEstado=Puebla\r\nCodigoPostal=72000\r\n"
                      "[Receptor]\r\nRFC=XAXX010101000\r\nNombre=Publico en general\r\n";
    for (int n = 1; n <= concepts; ++n)
        ini += "[Concepto" + std::to_string(n) + "]\r\nCantidad=1\r\nUnidad=pieza\r\nNoIdentificacion=P-" +
               std::to_string(n) + "\r\nDescripcion=Producto numero " + std::to_string(n) +
               "\r\nValorUnitario=100.00\r\nImporte=100.00\r\n";
    ini += "[Impuestos]\r\nTotalImpuestosTrasladados=160.00\r\nIVATrasladado=160.00\r\nIVATasa=16.00\r\n";
    return ini;
}

void runJobs(benchmark::State& state, bool freshLog, int concepts = 10) {
    Scratch scratch;
    const fs::path job = scratch.dir / "job.ini";
    std::ofstream(job, std::ios::binary) << conceptJob(scratch.dir / "cfdi.xml", concepts);
    fiscora::Library library{fiscora::LibrarySettings{}};
    for (auto _ : state) {
        if (freshLog) {
            state.PauseTiming();
            fs::remove(fiscora::ProcessLog::path());
            state.ResumeTiming();
        }
        const auto code = library.RunJob(fiscora::GenerationJob, job.string(), [](fiscora::JobContext& context) {
            fiscora::GenerateFromIniJob(context, kPassword);
        });
        if (code != 0) state.SkipWithError("GeneraCFD failed");
    }
    state.counters["jobs/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["concepts"] = concepts;
    state.counters["s/concept"] = benchmark::Counter(static_cast<double>(state.iterations() * concepts),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GeneraCFD_Concepts(benchmark::State& state) { runJobs(state, true, static_cast<int>(state.range(0))); }
void BM_GeneraCFD_FreshLog(benchmark::State& state) { runJobs(state, true); }
void BM_GeneraCFD_GrowingLog(benchmark::State& state) { runJobs(state, false); }

// Four processes running jobs for a few seconds, sharing one process log
// (arg 1) or each with its own (arg 0). Target: shared reaches 75 % of the
// separate logs' jobs per second.
void BM_GeneraCFD_FourProcesses(benchmark::State& state) {
    constexpr int kProcesses = 4;
    constexpr auto kRun = std::chrono::seconds(3);
    const bool shared = state.range(0) == 1;
    Scratch scratch;
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) state.SkipWithError("pipe");
        const auto start = std::chrono::steady_clock::now();
        for (int p = 0; p < kProcesses; ++p) {
            if (fork() != 0) continue;
            const fs::path own = shared ? scratch.dir : unique((scratch.dir / "proc-XXXXXX").string());
            setenv("TMPDIR", own.c_str(), 1);
            const fs::path ownJob = own / ("job" + std::to_string(p) + ".ini");
            std::ofstream(ownJob, std::ios::binary) << conceptJob(own / ("cfdi" + std::to_string(p) + ".xml"), 10);
            fiscora::Library library{fiscora::LibrarySettings{}};
            long jobs = 0;
            while (std::chrono::steady_clock::now() - start < kRun) {
                library.RunJob(fiscora::GenerationJob, ownJob.string(),
                               [](fiscora::JobContext& context) { fiscora::GenerateFromIniJob(context, kPassword); });
                ++jobs;
            }
            if (write(pipeEnds[1], &jobs, sizeof jobs) != sizeof jobs) _exit(1);
            _exit(0);
        }
        close(pipeEnds[1]);
        long total = 0;
        for (long jobs = 0; read(pipeEnds[0], &jobs, sizeof jobs) == sizeof jobs;) total += jobs;
        close(pipeEnds[0]);
        while (wait(nullptr) > 0) {}
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["jobs/s"] = static_cast<double>(total) / seconds;
    }
}

void BM_RsaSha1Sign(benchmark::State& state) {
    Scratch scratch;
    const auto key = morva::crypto::PrivateKey::openFile(kCerts / "EKU9003173C9.key", kPassword);
    if (!key) {
        state.SkipWithError("SAT test key not found");
        return;
    }
    // The original string of the benchmark's job is about 600 bytes.
    const std::string text(600, 'x');
    unsigned char signature[512];
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    for (auto _ : state) {
        std::size_t size = sizeof signature;
        EVP_DigestSignInit(context, nullptr, EVP_sha1(), nullptr, key.key->native());
        EVP_DigestSign(context, signature, &size, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        benchmark::DoNotOptimize(signature);
    }
    EVP_MD_CTX_free(context);
    state.counters["signs/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

BENCHMARK(BM_GeneraCFD_FreshLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneraCFD_Concepts)->Arg(10)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneraCFD_GrowingLog)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BM_RsaSha1Sign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneraCFD_FourProcesses)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
