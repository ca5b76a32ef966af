#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvel::files {

// What a read or a safe write does with a symbolic link at the path it is given:
// go to the file it leads to, or refuse it (a file another user may plant a link
// in place of, such as an exchange file in a shared folder).
enum class AtLink { Follow, Refuse };

// Reads a whole file. False, with a message, when it cannot be opened or read.
bool readAll(const std::string& path, std::string& bytes, std::string& error, AtLink atLink = AtLink::Follow);

// The bytes of a whole file, as readWhole reads them. A regular file is mapped,
// not copied, and stays open while they are held, so that copyAtomically can copy
// that very file.
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    std::string_view view() const { return mapped_ ? std::string_view(mapped_, size_) : std::string_view(grown_); }

private:
    friend bool readWhole(const std::string& path, FileBytes& bytes, std::string& error, AtLink atLink);
    friend bool copyAtomically(const FileBytes& from, const std::string& path, std::string& error);
    void clear();
    void append(const char* data, size_t n);

    const char* mapped_ = nullptr;  // the file's own pages, or none: the bytes are in grown_
    size_t size_ = 0;
    std::string grown_;
    int fd_ = -1;  // the file read, while its bytes are mapped
};

// Reads a whole file: a regular file is mapped in one piece at its size (its
// pages made ready at once, what a large data file needs), anything else read to
// its end. False, with a message, when it cannot be opened or read (or is a
// symbolic link refused).
bool readWhole(const std::string& path, FileBytes& bytes, std::string& error, AtLink atLink = AtLink::Follow);

// Writes bytes to path through a temporary file in the same folder, checking every
// write, the flush and the close, then renaming it over path and syncing the
// folder. A symbolic link is followed: the file it leads to is replaced and the
// link stays. A file without a write bit (for root too), one the user may not
// write, or one with several hard links is refused. On any failure before the
// rename the old file is left whole, the temporary file is removed, and false
// comes back with a message; a folder that could not be synced after the rename
// also gives false, the file then holding the new bytes. Leftovers of earlier
// saves of the same file are removed first. With AtLink::Refuse a link at path is
// refused with a message, and one planted there during the write is replaced
// itself, never written through.
bool writeAtomically(const std::string& path, std::string_view bytes, std::string& error,
                     AtLink atLink = AtLink::Follow);

// The same safe write, for bytes that come in pieces: open() checks that path may
// be replaced and makes the temporary file, write() adds a piece, commit() puts
// the file in path's place. Until commit() succeeds path is untouched, and a
// write never committed (a failure, or the object going first) removes its
// temporary file. The first failure is kept: later pieces are ignored and
// commit() gives its message.
class SafeWrite {
public:
    SafeWrite() = default;
    SafeWrite(const SafeWrite&) = delete;
    SafeWrite& operator=(const SafeWrite&) = delete;
    ~SafeWrite();

    bool open(const std::string& path, std::string& error, AtLink atLink = AtLink::Follow);
    bool write(std::string_view bytes);
    // The bytes written so far, read from the temporary file (before commit(), so
    // that they can be checked before they replace anything). False, with a
    // message, after a failure.
    bool readBack(FileBytes& bytes, std::string& error);
    bool commit(std::string& error);

private:
    friend bool copyAtomically(const FileBytes& from, const std::string& path, std::string& error);
    bool fail(const char* what);
    void abandon();

    std::string path_;          // as the caller named it, for the messages
    std::string target_;        // the file replaced, links followed
    std::string temporary_;
    int fd_ = -1;
    bool replacing_ = false;
    unsigned ownerUid_ = 0, ownerGid_ = 0, mode_ = 0;
    std::string error_;         // the first failure
};

// Copies the file just read by readWhole to path through the safe write; the
// system copies it where it can, without its bytes passing through the program.
// False, with a message, on any failure: what path held before stays whole.
bool copyAtomically(const FileBytes& from, const std::string& path, std::string& error);

// Removes the temporary files that saves of path, cut short (killed, power lost),
// left beside the file it leads to. Only files of the safe write's own naming
// go, and none that a running save still holds.
void removeLeftoverTemporaries(const std::string& path);

// path with its extension replaced by ext (".bak"), or ext appended when it has none.
std::string withExtension(const std::string& path, const std::string& ext);

bool exists(const std::string& path);

}  // namespace tarvel::files
