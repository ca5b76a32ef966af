#pragma once

#include <ctime>
#include <string>
#include <string_view>

struct DataSet;

namespace tarvel {
class Dialogs;
}

// The procedures catalogue file: an XML file of its own beside the data files,
// root TarvelProcedure, categories holding procedures holding their program,
// exchange file and elements. Paths are the file system's bytes.
namespace tarvel::exchange {

// The catalogue's name in a data file's folder.
inline constexpr const char* kCatalogueFileName = "Procedures.xml";

// "Procedures.xml" in the folder of the data file (the current folder when the
// path names none).
std::string defaultCatalogueName(const std::string& dataFilePath);
// A file chosen in the dialog, under the same path with the extension ".xml".
std::string catalogueNameFromChoice(const std::string& chosen);

// Reads catalogue text into the data set's catalogue: every element child of the
// root is a category, every element child of a category a procedure, both of any
// name; categories and procedures are numbered from 0 in reading order (the
// procedures across the whole file). On success the lists are replaced and
// CatalogueLu set. A text that is not well-formed, a root other than
// TarvelProcedure or a missing attribute gives false with the reason in `error`,
// and the lists stay as they were.
bool readCatalogueText(DataSet& data, std::string_view bytes, std::string& error);

// The catalogue file of the data set's lists, as the writer lays it out. A
// procedure whose category is not listed is left out.
std::string catalogueText(const DataSet& data, std::time_t when);
// The catalogue with no category.
std::string emptyCatalogueText(std::time_t when);

// Reads the catalogue file at path (readCatalogueText); on success it becomes the
// file every rewrite replaces. A file that does not exist is first created empty,
// with the message "Je cree le fichier :  " and its name. Every failure is shown;
// the lists and the file name stay as they were.
bool LireFichier(DataSet& data, const std::string& path, Dialogs& dialogs);
// The manager's opening: reads path unless a catalogue has already been read in
// this run (then true at once).
bool ouvrirCatalogue(DataSet& data, const std::string& path, Dialogs& dialogs);
// Rewrites the whole catalogue file read, through a temporary file: a failure
// is shown and leaves the old file whole. False then, or when no file was read.
bool EcrireFichier(DataSet& data, Dialogs& dialogs);
// Writes an empty catalogue at path. False, with the reason in `error`.
bool CreerFichierVide(const std::string& path, std::string& error);

}  // namespace tarvel::exchange
