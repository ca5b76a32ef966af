#include "shell/startup_file.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tarvel::shell {

namespace {

// The file is a path and a word: anything larger is not one of ours.
constexpr std::streamsize kMaxStartupFileBytes = 1 << 20;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::optional<char> letterAfterFirstWord(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i == s.size()) return std::nullopt;
    while (i < s.size() && !isSpace(s[i])) ++i;
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i == s.size()) return std::nullopt;
    return s[i];
}

bool canWriteIn(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ofstream probe(file, std::ios::binary | std::ios::app);
        return probe.is_open();
    }
    if (!std::filesystem::is_directory(folder, ec)) return false;
    std::filesystem::path probePath = file;
    probePath += ".probe";
    bool ok;
    {
        std::ofstream probe(probePath, std::ios::binary | std::ios::trunc);
        ok = probe.is_open();
    }
    if (ok) std::filesystem::remove(probePath, ec);
    return ok;
}

}  // namespace

std::string encodeStartupFile(std::string_view dataFilePath, char letter) {
    std::string out(dataFilePath);
    out += "\nLangue ";
    out += letter;
    return out;
}

StartupFile decodeStartupFile(std::string_view bytes) {
    StartupFile result;
    size_t lf = bytes.find('\n');
    std::string_view line1 = bytes.substr(0, lf);
    // A file edited on Windows: the carriage return is no part of the path.
    if (!line1.empty() && line1.back() == '\r') line1.remove_suffix(1);
    result.dataFilePath = std::string(line1);

    std::string_view line2;
    if (lf != std::string_view::npos && lf + 1 < bytes.size()) {
        line2 = bytes.substr(lf + 1);
        line2 = line2.substr(0, line2.find('\n'));
    } else {
        line2 = bytes.substr(0, lf);
    }
    result.letter = letterAfterFirstWord(line2);
    return result;
}

std::optional<StartupFile> readStartupFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    std::string bytes(static_cast<size_t>(kMaxStartupFileBytes), '\0');
    in.read(bytes.data(), kMaxStartupFileBytes);
    bytes.resize(static_cast<size_t>(in.gcount()));
    return decodeStartupFile(bytes);
}

bool writeStartupFile(const std::filesystem::path& file, std::string_view dataFilePath, char letter) {
    if (dataFilePath.find('\n') != std::string_view::npos) return false;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) return false;
    std::string bytes = encodeStartupFile(dataFilePath, letter);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

std::filesystem::path userConfigFolder() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "tarvel";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".config" / "tarvel";
    return {};
}

std::filesystem::path startupFileLocation(const std::filesystem::path& programFolder,
                                          const std::filesystem::path& configFolder) {
    std::filesystem::path beside = programFolder / kStartupFileName;
    if (canWriteIn(programFolder, beside) || configFolder.empty()) return beside;
    return configFolder / kStartupFileName;
}

}  // namespace tarvel::shell
