#include "bench/BenchRun.h"

// Main of the benchmarks without Qt.
int main(int argc, char** argv) { return morva::bench::runBenchmarks(argc, argv); }
