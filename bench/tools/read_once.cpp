// Reads one data file whole, as the program does when it opens one, prints the
// nanoseconds the read took and ends: the first read of a fresh process.
//
//   tarvel_bench_read_once <file.tvl>

#include <chrono>
#include <cstdio>

#include "datafile/CL_ES.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvel_bench_read_once <file.tvl>\n");
        return 2;
    }
    ES->creerPostes();
    ES->dataFilePath = argv[1];
    const auto start = std::chrono::steady_clock::now();
    const CL_ES::ReadResult result = ES->lireFichier(true);
    const auto took = std::chrono::steady_clock::now() - start;
    std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(took).count()));
    return result == CL_ES::Read ? 0 : 1;
}
