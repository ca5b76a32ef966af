#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "exchange/change_run.h"
#include "forms/record_editors.h"

namespace tarvel::ui {

// The choices of the batch window, as its controls hold them.
struct BatchSettings {
    // The language of the keywords: 0 French .. 4 Portuguese, 5 the spare column
    // ("xxx"); -1 when none is chosen (French).
    int language = 0;
    int csvChoice = 0;      // 0 ";", 1 ","
    int decimalChoice = 0;  // 0 ".", 1 ","
    std::string baseFile;
    std::string changeFile;
    std::string resultFile;
};

// The texts of the batch and "Import Delta" windows' messages.
inline constexpr std::string_view kBatchTextSection = "AgriDataFrm";

// Reads the base file's dictionary, applies a change file to it and writes the
// result as a new data file, which then takes the place of the data in memory;
// or applies a change file to the data in memory ("Import Delta"). The data set
// given is the program's; a batch run works on a data set of its own until its
// result file is written, so a run refused, stopped or failing leaves the data
// and every file as they were.
class BatchRunEditor {
public:
    explicit BatchRunEditor(EditorServices services) : services_(std::move(services)) {}

    BatchSettings settings;
    // The keyword table (the program's folder holds it).
    std::filesystem::path keywordTable;
    // Makes the whole program speak a language (F, E, S, N, P); asked once the
    // settings are accepted, before the keywords are read.
    std::function<void(char letter)> changeLanguage;
    // Told how far the change file is read (bytes done, bytes in all) while a
    // batch runs; answering false stops the run.
    std::function<bool(std::uintmax_t done, std::uintmax_t total)> progress;

    // The language letter of a language index: F, E, S, N, P or X; F when none is chosen.
    static char languageLetter(int index);
    static char csvSeparator(int choice) { return choice == 1 ? ',' : ';'; }
    static char decimalSeparator(int choice) { return choice == 1 ? ',' : '.'; }
    // The result file offered for a change file: its name with the extension ".tvl".
    static std::string proposedResultFile(const std::string& changeFile);

    // A change file chosen: it is named, and the result file offered beside it.
    void changeFileChosen(const std::string& path);

    // Why the batch cannot run with these settings, or empty: a file not named,
    // the base file missing, the result file being the base file, "," for both
    // separators.
    std::string refusal() const;

    enum class RunEnd {
        Refused,     // the settings were refused before anything was read (said why), or
                     // replacing an existing result file was declined
        BaseNotRead, // the base file could not be read: nothing written
        Stopped,     // the user stopped the run: nothing written, the data as before
        NotWritten,  // the result file could not be written (the writer said why)
        Written,     // the result file written; it is now the program's data file
    };
    struct RunReport {
        RunEnd end = RunEnd::Refused;
        tarvel::exchange::ChangeOutcome outcome;
        tarvel::exchange::ResultsChoice results;
    };

    // The batch run: language, keywords, base file, change file, result file. Refusals,
    // missing keywords, error lines (into the log, shown) and the run's notices
    // are told here; the results are the caller's to show (RunReport::results).
    RunReport run();

    // Applies the change file to the data in memory with the keywords of the
    // language index given; writes no file. Ends with "<file>  lu" once applied.
    // False when nothing was applied (no file named, separators refused, file unreadable).
    bool importDelta(const std::string& changeFile, int csvChoice, int decimalChoice, int languageIndex);

    EditorServices& services() { return services_; }

private:
    EditorServices services_;

    std::string text(std::string_view key, std::string_view french) const;
    // Sets a run's separators and keywords; shows the missing keys' message.
    void prepare(tarvel::exchange::ChangeRun& run, int csvChoice, int decimalChoice, int languageIndex) const;
    // The run's error lines into the log (shown) and its notices told.
    void report(const tarvel::exchange::ChangeOutcome& outcome) const;
};

}  // namespace tarvel::ui
