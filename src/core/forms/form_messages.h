#pragma once

// Fixed texts of the grid windows and the spreadsheet dialog (Windows-1252, not
// translated). Windows compiled with UTF-8 literals take them from here.
namespace tarvel::forms::messages {

extern const char* const kNoDefinirLesGrilles;
extern const char* const kNoPersonnaliser;
extern const char* const kNoIniGrille;
extern const char* const kNoVersGrille;
extern const char* const kNoDeGrille;
extern const char* const kNoStocker;
extern const char* const kTagBeyondTables;
extern const char* const kNoCurrentGrid;
extern const char* const kModifie;
extern const char* const kClipboardNoText;
extern const char* const kCellLocked;
extern const char* const kNoPaste;
extern const char* const kCorrection;
extern const char* const kErreur;

extern const char* const kCsvCaption;
extern const char* const kCsvNoChoice;
extern const char* const kCsvCannotOpen;
extern const char* const kCsvProblem;
extern const char* const kCsvWriteFailed;  // the file's name follows
extern const char* const kCsvGroup;
extern const char* const kCsvAppend;
extern const char* const kCsvReset;
extern const char* const kCsvOther;
extern const char* const kCsvBrowse;

// The name of month 1 to 12 ("janvier"...); "" outside.
const char* monthName(int month);

}  // namespace tarvel::forms::messages
