#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The start-up file "tarvel.fic": the path of the last data file, one line
// feed, then "Langue " and the language letter, with no final line feed.
namespace tarvel::shell {

inline constexpr const char* kStartupFileName = "tarvel.fic";

struct StartupFile {
    std::string dataFilePath;
    // The letter, when the file names one; otherwise the language in use stays.
    std::optional<char> letter;
};

std::string encodeStartupFile(std::string_view dataFilePath, char letter);

// Line 1, up to its line feed, is the path. The letter is the first character
// after the first word of line 2 and the blanks that follow it; a file without
// a line 2 has the letter sought the same way in line 1.
StartupFile decodeStartupFile(std::string_view bytes);

// Nothing when the file cannot be read.
std::optional<StartupFile> readStartupFile(const std::filesystem::path& file);
// Replaces the file whole (its folder is made when missing). False, with nothing
// written, when the file cannot be written or the path holds a line feed (it
// could not be read back).
bool writeStartupFile(const std::filesystem::path& file, std::string_view dataFilePath, char letter);

// The user's configuration folder for the program: $XDG_CONFIG_HOME/tarvel,
// else $HOME/.config/tarvel; empty when neither is set.
std::filesystem::path userConfigFolder();

// "tarvel.fic" beside the program when the program's folder can be written,
// else in the configuration folder (when there is one).
std::filesystem::path startupFileLocation(const std::filesystem::path& programFolder,
                                          const std::filesystem::path& configFolder);

}  // namespace tarvel::shell
