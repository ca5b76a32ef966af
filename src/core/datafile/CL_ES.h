#pragma once

#include <string>
#include <string_view>

#include "datafile/DataFileTexts.h"

struct CL_AgriDefSim;
struct DataSet;

namespace tarvel {
class Dialogs;
class ErrorLog;
}  // namespace tarvel

namespace tarvel::files {
class FileBytes;
}

// The data-file object of a data set: writes the whole data set to the data file
// and reads a data file into it. The program's data set has one (ES); any other
// data set can have its own (attachDataFileObject), and reads and writes its
// files without touching the program's data.
class CL_ES {
public:
    static constexpr int kCurrentVersion = 136;
    static constexpr int kVersionMin = 101;

    // Results of lireFichier.
    enum ReadResult { Read = 0, NewRequested = 1, Failed = 2 };

    int currentVersion = kCurrentVersion;  // the version written
    int fileVersion = 0;                    // the version of the last file read
    std::string dataFileName;               // as shown and stored in the start-up file
    std::string dataFilePath;               // what lireFichier opens and ecrireFichier writes
    std::string spreadsheetFileName;
    bool showLog = false;
    // The file at dataFilePath was read for its global data only: writing would
    // replace it by a file without its farms and sets, so no write goes there.
    bool globalDataOnly = false;
    DataFileTexts Textes;
    // Where the messages of this object go: null gives the program's shared log
    // and the dialogs in force.
    tarvel::ErrorLog* messageLog = nullptr;
    tarvel::Dialogs* messageDialogs = nullptr;

    explicit CL_ES(DataSet& data);
    CL_ES(const CL_ES&) = delete;
    CL_ES& operator=(const CL_ES&) = delete;

    // The data set this object reads into and writes from.
    DataSet& data() const { return data_; }
    tarvel::ErrorLog& log() const;
    tarvel::Dialogs& dialogs() const;

    // Writes the whole data set to dataFilePath, atomically. False, with a
    // message, when nothing was written (no path, a path read for its global
    // data only, a failed write); the file on disk is then untouched.
    bool ecrireFichier();

    // Reads the file at path (whole, or its global data only) into a fresh data
    // set, and puts that in place of this object's data only when the read
    // succeeds: path then becomes dataFilePath. A missing, refused (its version,
    // or its conversion) or damaged file leaves the data, the paths and the flags
    // of this object as they were; the former data are freed after a read.
    ReadResult lireFichier(const std::string& path, bool complet);
    // Reads dataFilePath so. After a failure dataFilePath is cleared: it names a
    // file that was not read, and nothing may be written there.
    ReadResult lireFichier(bool complet);

    // The defaults of a new file, made in a fresh data set and written at path;
    // put in place of this object's data (path becoming dataFilePath) only when
    // written. False when the write failed (the write has said why): the data and
    // the paths are then as they were.
    bool createNewFile(const std::string& path);

    // Copies the data file at dataFilePath, as it is on disk, to the same path with
    // the extension ".bak", through the safe write: a copy that fails leaves the
    // previous one whole. Reports nothing; false when no copy was made.
    bool copierBak() const;

    // Files older than 123: builds the animal kinds (and their one category)
    // from the animal activities, and joins the herds to them.
    void creerBestiauxAncien();

    // Repairs repeated farm numbers after the farms are read.
    void VerifNumeroAgri();
    // Makes the ten trend and scenario links of a definition from its positions.
    void adresseAgriDefSim(CL_AgriDefSim* defSim) const;

    // Back to the state of a program just started (tests, and a new session of data).
    void clearState();

    // ---- what follows every read and write, on this object's data set

    // Rebuilds every link from the stored numbers. While a read is in progress
    // the log is not emptied (the read's own lines stay).
    void LesAdresses(bool readInProgress = false);
    // The nature codes with their names in the current language.
    void creerPostes();
    // The element dictionary V_Elt, in its fixed order, from this object's titles.
    void IniV_Elt();
    // Counts the times what was put into the data stopped being owed to the file:
    // each write, each file read or made in place of the data, each emptying. A
    // window that put something into the data knows by it whether it is owed still.
    unsigned long fileSyncs() const { return fileSyncs_; }
    // Counts the times IniV_Elt made the elements anew (the former ones deleted): a
    // window that holds elements of the dictionary finds them again after it moves.
    unsigned long dictionaryBuilds() const;
    // Recomputes Supprimable of every element, and EstSupprimable of every farm.
    void marquerSupprimables();
    // Marks in use what the formulas of indicators and farms name, every other
    // flag left as it is: a formula compiled since the flags were made counts.
    void markFormulaUses();
    // Variant numbers and the tree of farm variants, and the numbers of set variants, after a read.
    void NumeroterVariantes();

    // ---- names and sort codes

    // Two code characters for a number from 0 to 20159, for sort keys; a larger
    // number gets a longer code that sorts after them (negative numbers count as 0).
    static std::string CodeTri(int n);
    // True for the characters a name may hold, a space aside (SaisirNom allows it).
    static bool CarValide(char c);
    // Asks for a name until a valid one is entered; false when the user cancels.
    // The entry says what a name may hold; a refusal says why, then the name.
    bool SaisirNom(const std::string& caption, const std::string& prompt, std::string& nom);
    // What a name may hold, in the language loaded.
    std::string nameRule() const;

    // ---- emptying the data and a new file

    // Empties this object's data set (the nature codes and the fixed externality
    // categories stay).
    void purge();
    // The defaults of a new file in this object's data set, which is empty, then
    // the file written at dataFilePath; false when the write failed (the write
    // has said why).
    bool initNouveau();

private:
    DataSet& data_;
    // The file read whole whose backup copy is still owed: made just before the
    // first store replaces it, so that a read costs no copy and no sync.
    std::string backupOwedFor_;
    unsigned long fileSyncs_ = 0;

    // Makes this object, whose data set is fresh, ready to read or make a file:
    // the versions, texts and message targets of `from`, the path given, and a
    // copy of the nature codes of the data set of `from`.
    void prepareLike(const CL_ES& from, const std::string& path);

    // Reads dataFilePath into this object's data set, which is fresh: nothing of
    // it is emptied first. On failure the data set holds what was read.
    ReadResult readIntoFreshData(bool complet);
    // Takes the data and the state of the file just read or made by `from`.
    void takeFileOf(CL_ES& from);
    // ecrireFichier without the rebuild that follows it.
    bool writeDataFile();
    // "" when the reader takes the bytes of a data file, read into data of their
    // own, else why not.
    std::string readerRefusal(std::string_view bytes) const;
    void warnOfDroppedSettings();
};

extern CL_ES*& ES;

// Makes a data-file object for the data set and attaches it (the data set keeps it
// alive and clears it with its data); the data set's Es points at it, and it reads
// into and writes from that data set.
CL_ES& attachDataFileObject(DataSet& data);
