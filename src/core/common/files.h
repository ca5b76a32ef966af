#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvel::files {

// Reads a whole file. False, with a message, when it cannot be opened or read.
bool readAll(const std::string& path, std::string& bytes, std::string& error);

// The bytes of a whole file, as readWhole reads them.
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    std::string_view view() const { return mapped_ ? std::string_view(mapped_, size_) : std::string_view(grown_); }

private:
    friend bool readWhole(const std::string& path, FileBytes& bytes, std::string& error);
    void clear();
    char* makeRoom(size_t n);
    void append(const char* data, size_t n);

    char* mapped_ = nullptr;  // memory of its own, or none: the bytes are in grown_
    size_t mappedLength_ = 0;
    size_t size_ = 0;
    std::string grown_;
};

// Reads a whole file in one piece at its size, into memory made ready for it at
// once (what a large data file needs); readAll is this, copied into a string.
// False, with a message, when it cannot be opened or read.
bool readWhole(const std::string& path, FileBytes& bytes, std::string& error);

// Writes bytes to path through a temporary file in the same folder, checking every
// write, the flush and the close, then renaming it over path and syncing the
// folder. A symbolic link is followed: the file it leads to is replaced and the
// link stays. A file without a write bit (for root too), one the user may not
// write, or one with several hard links is refused. On any failure before the
// rename the old file is left whole, the temporary file is removed, and false
// comes back with a message; a folder that could not be synced after the rename
// also gives false, the file then holding the new bytes. Leftovers of earlier
// saves of the same file are removed first.
bool writeAtomically(const std::string& path, std::string_view bytes, std::string& error);

// Removes the temporary files that saves of path, cut short (killed, power lost),
// left beside the file it leads to. Only files of the safe write's own naming
// go, and none that a running save still holds.
void removeLeftoverTemporaries(const std::string& path);

// path with its extension replaced by ext (".bak"), or ext appended when it has none.
std::string withExtension(const std::string& path, const std::string& ext);

bool exists(const std::string& path);

}  // namespace tarvel::files
