#pragma once

#include <string>

#include "datafile/DataFileTexts.h"

struct CL_AgriDefSim;
struct DataSet;

namespace tarvel::files {
class FileBytes;
}

// The data-file object: writes the whole data set to the data file and reads a
// data file into the program-wide vectors.
class CL_ES {
public:
    static constexpr int kVersionCourante = 136;
    static constexpr int kVersionMin = 101;

    // Results of lireFichier.
    enum ReadResult { Lu = 0, NouveauDemande = 1, Echec = 2 };

    int currentVersion = kVersionCourante;  // the version written
    int fileVersion = 0;                    // the version of the last file read
    std::string dataFileName;               // as shown and stored in the start-up file
    std::string dataFilePath;               // what lireFichier opens and ecrireFichier writes
    std::string spreadsheetFileName;
    bool showLog = false;
    // The file at dataFilePath was read for its global data only: writing would
    // replace it by a file without its farms and sets, so no write goes there.
    bool globalDataOnly = false;
    DataFileTexts Textes;

    CL_ES() = default;
    CL_ES(const CL_ES&) = delete;
    CL_ES& operator=(const CL_ES&) = delete;

    // Writes the whole data set to dataFilePath, atomically. False, with a
    // message, when nothing was written (no path, a path read for its global
    // data only, a failed write); the file on disk is then untouched.
    bool ecrireFichier();

    // Reads dataFilePath: the whole file, or the global data only.
    ReadResult lireFichier(bool complet);

    // Copies the data file just read (the very file whose bytes were read) to the
    // same path with the extension ".bak", through the safe write: a copy that
    // fails leaves the previous one whole. Reports nothing.
    void copierBak(const tarvel::files::FileBytes& read) const;

    // Files older than 123: builds the animal kinds (and their one category)
    // from the animal activities, and joins the herds to them.
    void creerBestiauxAncien();

    // Repairs repeated farm numbers after the farms are read.
    void VerifNumeroAgri();
    // Makes the ten trend and scenario links of a definition from its positions.
    void adresseAgriDefSim(CL_AgriDefSim* defSim) const;

    // Back to the state of a program just started (tests, and a new session of data).
    void clearState();

    // ---- what follows every read and write

    // Rebuilds every link from the stored numbers. While a read is in progress
    // the shared error log is not emptied (the read's own lines stay).
    void LesAdresses(bool readInProgress = false);
    // The nature codes with their names in the current language, in the program's
    // data set or in the one given.
    void creerPostes();
    void creerPostes(DataSet& data);
    // The element dictionary V_Elt, in its fixed order, of the program's data set or
    // of the one given, from this object's titles.
    void IniV_Elt();
    void IniV_Elt(DataSet& data);
    // Recomputes Supprimable of every element, and EstSupprimable of every farm.
    void marquerSupprimables();
    // Variant numbers and the tree of farm variants, after a read.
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
    std::string RegleNom() const;

    // ---- emptying the data and a new file

    void purge();
    // The defaults of a new file, then the file written at dataFilePath; false
    // when the write failed (the write has said why).
    bool initNouveau();

private:
    ReadResult fail();
    // ecrireFichier without the rebuild that follows it.
    bool writeDataFile();
};

extern CL_ES*& ES;

// Makes a data-file object for the data set and attaches it (the data set keeps it
// alive and clears it with its data); the data set's Es points at it.
CL_ES& attachDataFileObject(DataSet& data);
