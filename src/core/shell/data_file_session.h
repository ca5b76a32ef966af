#pragma once

#include <filesystem>
#include <string>

class CL_ES;

namespace tarvel::shell {

// What opening a data file came to.
enum class OpenOutcome {
    Read,     // the file was read
    Created,  // it was missing, the user agreed to create it, and it was written with the defaults
    NotRead,  // refused, damaged, not created, or the creation failed: what was open stays open
};

// The data file as a whole: which one is open, opening, creating and storing it.
// Keeps FicOuvert and the paths of the data-file object in step. Every message
// comes from the data-file object itself.
class DataFileSession {
public:
    explicit DataFileSession(CL_ES& es) : es_(es) {}

    bool isOpen() const;

    // Removes what saves of path cut short left beside it, then reads the file at
    // path (whole, or its global data only) beside the data in memory, which it
    // replaces only once read. A missing file that the user agrees to create gets
    // the defaults of a new file. On NotRead the data, the file open (if any), its
    // path and the window's title are as they were.
    OpenOutcome open(const std::string& path, bool complet);

    // Empties the data and leaves no file open: nothing can be written until one is.
    void close();

    // Writes a new file with the defaults at path, which then replaces the data
    // and becomes the open file. False when it could not be written: the data and
    // the file open before stay.
    bool createNew(const std::string& path);

    // Writes the whole data to the open file; false (with nothing written) when
    // none is open or the write failed.
    bool store();

    // Writes the whole data to path, which then becomes the open file. When the
    // write fails the file open before stays the open one, with its path.
    bool storeAs(const std::string& path);

    // What quitting stores: the open file, unless it was read for its global
    // data only (storing would lose its farms). Writes nothing with no file open.
    bool storeOnQuit();
    // Whether quitting writes a file at all.
    bool storesOnQuit() const;

    // Records the open file: the spreadsheet name beside it and the start-up file
    // (path and language letter). False when the start-up file could not be written.
    bool recordCurrentFile(const std::filesystem::path& startupFile, char letter);

    // The title of the main window naming the open file.
    std::string windowTitle() const;

private:
    CL_ES& es_;
};

}  // namespace tarvel::shell
