#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel::shell {

// The machine's memory figures, in bytes, as the memory information window shows them.
struct MemoryStatus {
    int load = 0;  // percent of physical memory in use, 0 to 100
    std::uint64_t totalPhys = 0, availPhys = 0;
    std::uint64_t totalPageFile = 0, availPageFile = 0;
    std::uint64_t totalVirtual = 0, availVirtual = 0;
};

// From the text of /proc/meminfo: physical memory from MemTotal and MemAvailable
// (MemFree on kernels without it), the page file from the swap, and virtual
// memory from the commit limit and what is committed. Nothing when MemTotal is missing.
std::optional<MemoryStatus> parseMeminfo(std::string_view text);

// /proc/meminfo of the running system; nothing when it cannot be read.
std::optional<MemoryStatus> readMemoryStatus();

// A size given in kilobytes: kilobytes up to 10000 (bytes below one), then megabytes
// and gigabytes with two decimals, in the units of the language loaded.
std::string FormaterTaille(double kilobytes);

// The larger of 100 - load and the free share of physical memory, cut to a whole number.
int freePercent(const MemoryStatus& s);

// The seven texts of the window; the free share in the language loaded ("% free" without one).
struct MemoryTexts {
    std::string physTotal, physFree, pageTotal, pageFree, virtualTotal, virtualFree, free;
};
MemoryTexts memoryTexts(const MemoryStatus& s);

}  // namespace tarvel::shell
