// A call into a library the program opens on first use goes through its stub
// (common/LazyLibrary.h: a function-local pointer, then an indirect call).
// Floor: the same function called through the pointer dlsym gives. The
// figure is the time of one call of curl_easy_strerror, which only looks up
// a text.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <dlfcn.h>

#include <string>

#include "common/CurlHandle.h"
#include "common/LazyLibrary.h"

namespace {

CURLcode codeOf(benchmark::IterationCount i) { return static_cast<CURLcode>(i & 7); }

void BM_CallThroughStub(benchmark::State& state) {
    if (const std::string& failure = morva::curl::library().failure(); !failure.empty())
        state.SkipWithError(failure.c_str());
    benchmark::IterationCount i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(curl_easy_strerror(codeOf(++i)));
}

void BM_DirectCallFloor(benchmark::State& state) {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    auto* direct = library ? reinterpret_cast<decltype(&curl_easy_strerror)>(dlsym(library, "curl_easy_strerror"))
                           : nullptr;
    if (!direct) {
        state.SkipWithError("libcurl no disponible");
        return;
    }
    benchmark::IterationCount i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(direct(codeOf(++i)));
    dlclose(library);
}

}  // namespace

BENCHMARK(BM_CallThroughStub)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DirectCallFloor)->Repetitions(5)->ReportAggregatesOnly(true);
