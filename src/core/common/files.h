#pragma once

#include <string>

namespace tarvel::files {

// Reads a whole file. False, with a message, when it cannot be opened or read.
bool readAll(const std::string& path, std::string& bytes, std::string& error);

// Writes bytes to path through a temporary file in the same folder, checking every
// write, the flush and the close, then renaming it over path. On any failure the
// old file is left whole, the temporary file is removed, and false comes back
// with a message.
bool writeAtomically(const std::string& path, const std::string& bytes, std::string& error);

// Copies a file over another, without a shell. False when it could not be done.
bool copyOver(const std::string& from, const std::string& to);

// path with its extension replaced by ext (".bak"), or ext appended when it has none.
std::string withExtension(const std::string& path, const std::string& ext);

bool exists(const std::string& path);

}  // namespace tarvel::files
