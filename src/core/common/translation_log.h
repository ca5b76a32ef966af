#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tarvel::shell {

// The log of translation misses ("TarvelTxtErreur.txt"). Every line written is
// also kept in memory, so that misses are never lost when the file cannot be
// made (a folder without write access) or a write fails.
class TranslationErrorLog {
public:
    // Makes or empties the file and forgets earlier lines; false when the file
    // cannot be made: lines are then kept in memory only.
    bool open(const std::filesystem::path& file);
    void write(std::string_view text);
    void close();

    bool fileOpen() const { return file_.is_open(); }
    const std::filesystem::path& path() const { return path_; }
    // Everything written since the last open.
    const std::string& content() const { return content_; }

private:
    std::ofstream file_;
    std::filesystem::path path_;
    std::string content_;
};

}  // namespace tarvel::shell
