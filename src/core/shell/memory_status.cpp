#include "shell/memory_status.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "common/CL_Trad.h"
#include "common/numbers.h"

namespace tarvel::shell {

namespace {

// "Name:   12345 kB" lines, values in kilobytes.
std::map<std::string, std::uint64_t, std::less<>> meminfoFields(std::string_view text) {
    std::map<std::string, std::uint64_t, std::less<>> fields;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view rest = line.substr(colon + 1);
        size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) continue;
        rest = rest.substr(start);
        std::uint64_t value = 0;
        auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (ec != std::errc()) continue;
        fields.emplace(std::string(line.substr(0, colon)), value);
    }
    return fields;
}

std::string truncated(double v) {
    return std::to_string(static_cast<long long>(std::trunc(v)));
}

}  // namespace

std::optional<MemoryStatus> parseMeminfo(std::string_view text) {
    auto f = meminfoFields(text);
    auto kb = [&f](std::string_view name) -> std::optional<std::uint64_t> {
        auto it = f.find(name);
        if (it == f.end()) return std::nullopt;
        return it->second;
    };
    auto total = kb("MemTotal");
    if (!total || *total == 0) return std::nullopt;
    MemoryStatus s;
    s.totalPhys = *total * 1024;
    s.availPhys = kb("MemAvailable").value_or(kb("MemFree").value_or(0)) * 1024;
    if (s.availPhys > s.totalPhys) s.availPhys = s.totalPhys;
    s.totalPageFile = kb("SwapTotal").value_or(0) * 1024;
    s.availPageFile = kb("SwapFree").value_or(0) * 1024;
    s.totalVirtual = kb("CommitLimit").value_or(0) * 1024;
    std::uint64_t committed = kb("Committed_AS").value_or(0) * 1024;
    s.availVirtual = committed < s.totalVirtual ? s.totalVirtual - committed : 0;
    double used = static_cast<double>(s.totalPhys - s.availPhys) * 100.0 / s.totalPhys;
    s.load = static_cast<int>(std::lround(used));
    return s;
}

std::optional<MemoryStatus> readMemoryStatus() {
    std::ifstream in("/proc/meminfo");
    if (!in.is_open()) return std::nullopt;
    std::string text(std::istreambuf_iterator<char>(in), {});
    return parseMeminfo(text);
}

std::string FormaterTaille(double v) {
    // Each language writes its own units (octets, Ko, Mo, Go in French).
    auto unit = [](const char* key, const char* french) { return " " + messageOr("MemoireFrm", key, french); };
    auto within = [](double x) { return x >= -1000.0 && x <= 10000.0; };
    if (within(v)) return v >= 1.0 ? truncated(v) + unit("L_Ko", "Ko") : truncated(v * 1024.0) + unit("L_Octets", "octets");
    v /= 1024.0;
    if (within(v)) return numbers::formatNumber(v, 2) + unit("L_Mo", "Mo");
    return numbers::formatNumber(v / 1024.0, 2) + unit("L_Go", "Go");
}

int freePercent(const MemoryStatus& s) {
    int f = 100 - s.load;
    if (s.totalPhys == 0) return f;
    double r = static_cast<double>(s.availPhys) * 100.0 / static_cast<double>(s.totalPhys);
    if (r > f) f = static_cast<int>(std::trunc(r));
    return f;
}

MemoryTexts memoryTexts(const MemoryStatus& s) {
    // Whole kilobytes: the remainder of the division is dropped.
    auto size = [](std::uint64_t bytes) { return FormaterTaille(static_cast<double>(bytes / 1024)); };
    MemoryTexts t;
    t.physTotal = size(s.totalPhys);
    t.physFree = size(s.availPhys);
    t.pageTotal = size(s.totalPageFile);
    t.pageFree = size(s.availPageFile);
    t.virtualTotal = size(s.totalVirtual);
    t.virtualFree = size(s.availVirtual);
    t.free = std::to_string(freePercent(s)) + " " + messageOr("MemoireFrm", "L_PcLibre", "% free");
    return t;
}

}  // namespace tarvel::shell
