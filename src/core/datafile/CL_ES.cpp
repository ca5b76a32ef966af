#include "datafile/CL_ES.h"

#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/files.h"
#include "common/text.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Poste.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "datafile/datafile_sections.h"
#include "model/read_texts.h"
#include "common/safe_format.h"

namespace {

using tarvel::Dialogs;
using tarvel::shell::formatTableText;
using tarvel::shell::realArg;
using tarvel::shell::textArg;

constexpr const char* kImpossibleTitle = "IMPOSSIBLE";
constexpr const char* kEcritureImpossible = " Pas de fichier OU fichier protégé en écriture";
constexpr const char* kFichierEndommage =
    "Fichier illisible ou endommagé : il n'a pas été chargé et n'a pas été modifié.";
constexpr const char* kGlobalSeulement =
    "Ce fichier a été lu pour ses données globales seulement : l'enregistrer ici effacerait ses "
    "agriculteurs et ses ensembles. Enregistrez sous un autre nom.";
constexpr const char* kReglagesPerdus =
    "Réglages de découvert et placement de %s non enregistrés : aucune clé de répartition.";

// A text of the tables, or its French form before the tables are read.
std::string orFrench(const std::string& text, const char* french) { return text.empty() ? french : text; }

}  // namespace

tarvel::ErrorLog& CL_ES::log() const { return messageLog ? *messageLog : tarvel::errorLog(); }

tarvel::Dialogs& CL_ES::dialogs() const { return messageDialogs ? *messageDialogs : tarvel::dialogs(); }

void CL_ES::clearState() {
    fileVersion = 0;
    dataFileName.clear();
    dataFilePath.clear();
    spreadsheetFileName.clear();
    showLog = false;
    globalDataOnly = false;
    backupOwedFor_.clear();
}

void CL_ES::prepareLike(const CL_ES& from, const std::string& path) {
    currentVersion = from.currentVersion;
    Textes = from.Textes;
    messageLog = from.messageLog;
    messageDialogs = from.messageDialogs;
    dataFileName = path;
    dataFilePath = path;
    globalDataOnly = false;
    // The nature codes follow the language, not the file: the data set takes those in use.
    data_.V_Poste.purge();
    for (const CL_Poste* p : from.data_.V_Poste) data_.V_Poste.ins(new CL_Poste(*p));
    data_.V_Poste.NoX = from.data_.V_Poste.NoX;
}

void CL_ES::takeFileOf(CL_ES& from) {
    data_.exchangeData(from.data_);
    dataFilePath = from.dataFilePath;
    globalDataOnly = from.globalDataOnly;
    backupOwedFor_ = from.backupOwedFor_;
    ++fileSyncs_;
}

bool CL_ES::ecrireFichier() {
    if (!writeDataFile()) return false;
    LesAdresses();
    IniV_Elt();
    marquerSupprimables();
    return true;
}

bool CL_ES::writeDataFile() {
    if (dataFilePath.empty()) return false;
    if (globalDataOnly) {
        dialogs().message(orFrench(Textes.L_GlobalSeulement, kGlobalSeulement),
                          orFrench(Textes.L_Impossible, kImpossibleTitle), Dialogs::Buttons::Ok,
                          Dialogs::Icon::Error);
        return false;
    }
    // The file read is copied before it is first replaced; a copy that fails is
    // owed again at the next store.
    if (!backupOwedFor_.empty() && backupOwedFor_ == dataFilePath && copierBak()) backupOwedFor_.clear();
    // The bytes go to the file in pieces as they are made: a large file needs
    // neither all of its bytes in memory nor a fresh buffer at each save.
    tarvel::files::SafeWrite file;
    std::string error;
    bool written = file.open(dataFilePath, error);
    if (written) {
        tarvel::io::BinaryWriter w([&file](std::string_view piece) { return file.write(piece); });
        w.i32(currentVersion);
        tarvel::datafile::writeGlobal(w, data_);
        tarvel::datafile::writeFarms(w, data_);
        tarvel::datafile::writeSetsAndClosing(w, data_);
        w.flush();
        // What is written is read: the reader takes the bytes back before they
        // replace the file, and what it refuses leaves the file on disk as it is.
        std::string why;
        {
            tarvel::files::FileBytes back;
            written = file.readBack(back, error);
            if (written) why = readerRefusal(back.view());
        }
        if (!why.empty()) {
            dialogs().message(tarvel::io::readText(tarvel::io::read_text::kStoreRefused, {textArg(why)}),
                              orFrench(Textes.L_Impossible, kImpossibleTitle), Dialogs::Buttons::Ok,
                              Dialogs::Icon::Error);
            return false;
        }
        written = written && file.commit(error);
    }
    if (!written) {
        dialogs().message(orFrench(Textes.L_EcritureImpossible, kEcritureImpossible) + "\n" + error,
                          orFrench(Textes.L_Impossible, kImpossibleTitle), Dialogs::Buttons::Ok,
                          Dialogs::Icon::Error);
        return false;
    }
    ++fileSyncs_;
    warnOfDroppedSettings();
    return true;
}

std::string CL_ES::readerRefusal(std::string_view bytes) const {
    DataSet read;
    CL_ES& reader = attachDataFileObject(read);
    reader.prepareLike(*this, dataFilePath);
    // What the reader would tell or ask on the way goes nowhere: its refusal alone counts.
    struct Quiet : Dialogs {
        Answer message(const std::string&, const std::string&, Buttons, Icon) override { return Answer::Ok; }
        bool inputText(const std::string&, const std::string&, std::string&) override { return false; }
    } quiet;
    tarvel::ErrorLog log;
    tarvel::io::BinaryReader r(bytes);
    tarvel::datafile::ReadContext ctx(read);
    ctx.version = r.i32();
    ctx.log = &log;
    ctx.dialogs = &quiet;
    const bool ok = r.ok() && tarvel::datafile::readGlobal(r, ctx) && tarvel::datafile::readFarms(r, ctx) &&
                    tarvel::datafile::readSetsAndClosing(r, ctx);
    if (ok && r.ok()) return {};
    return r.ok() ? orFrench(Textes.L_FichierEndommage, kFichierEndommage) : r.error();
}

// The file keeps a farm's overdraft and placement settings only where distribution
// keys exist (its readers expect them there): a store without keys drops them, and
// the user is told so rather than finding them gone at the next reading.
void CL_ES::warnOfDroppedSettings() {
    if (data_.V_Repart.Nbelt > 0) return;
    std::string names;
    for (const CL_Agriculteur* farm : data_.V_Agriculteur) {
        if (!farm || !farm->PossibOcPlact) continue;
        if (!names.empty()) names += ", ";
        names += farm->Nom;
    }
    if (names.empty()) return;
    dialogs().message(formatTableText(orFrench(Textes.L_ReglagesPerdus, kReglagesPerdus), {textArg(names)}),
                      "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

CL_ES::ReadResult CL_ES::lireFichier(const std::string& path, bool complet) {
    // The file is read beside the data in memory, which stay until it is read whole.
    DataSet fresh;
    CL_ES& reader = attachDataFileObject(fresh);
    reader.prepareLike(*this, path);
    const ReadResult result = reader.readIntoFreshData(complet);
    if (result != Read) return result;
    // The data read take the place of the data held, which `fresh` frees on leaving.
    takeFileOf(reader);
    fileVersion = reader.fileVersion;
    showLog = reader.showLog;
    if (showLog) log().show();
    return Read;
}

CL_ES::ReadResult CL_ES::lireFichier(bool complet) {
    const std::string path = dataFilePath;
    const ReadResult result = lireFichier(path, complet);
    // The path names a file that was not read: nothing may be written there.
    if (result == Failed) {
        dataFilePath.clear();
        globalDataOnly = false;
    }
    return result;
}

CL_ES::ReadResult CL_ES::readIntoFreshData(bool complet) {
    tarvel::files::FileBytes bytes;
    std::string error;
    if (!tarvel::files::exists(dataFilePath) ||
        !tarvel::files::readWhole(dataFilePath, bytes, error)) {
        auto answer = dialogs().message(formatTableText(Textes.L_ExistePas, {textArg(dataFilePath)}),
                                        Textes.L_ProbSurFichier, Dialogs::Buttons::YesNo,
                                        Dialogs::Icon::Warning);
        return answer == Dialogs::Answer::Yes ? NewRequested : Failed;
    }
    showLog = false;
    log().clear();

    tarvel::io::BinaryReader r(bytes.view());
    int version = r.i32();
    if (!r.ok() || version < kVersionMin || version > kCurrentVersion) {
        dialogs().message(formatTableText(Textes.L_VerInco, {realArg(r.ok() ? version / 100.0 : 0.0)}),
                          Textes.L_ProbSurFichier, Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
        return Failed;
    }
    bool converted = version < kCurrentVersion;
    if (converted) {
        auto answer = dialogs().message(formatTableText(Textes.L_JmetAJour, {realArg(version / 100.0)}),
                                        formatTableText(Textes.L_VerActuelle,
                                                        {realArg(kCurrentVersion / 100.0)}),
                                        Dialogs::Buttons::YesNo, Dialogs::Icon::Stop);
        if (answer != Dialogs::Answer::Yes) return Failed;
    }
    fileVersion = version;

    tarvel::datafile::ReadContext ctx(data_);
    ctx.version = version;
    ctx.complet = complet;
    ctx.log = &log();
    ctx.dialogs = &dialogs();
    bool ok = tarvel::datafile::readGlobal(r, ctx);
    if (ok && complet) ok = tarvel::datafile::readFarms(r, ctx) &&
                            tarvel::datafile::readSetsAndClosing(r, ctx);
    if (!ok || !r.ok()) {
        // A damaged file: nothing of it is put in place, and it is never written back.
        std::string detail = r.ok() ? std::string() : "\n" + r.error();
        dialogs().message(orFrench(Textes.L_FichierEndommage, kFichierEndommage) + "\n" +
                              tarvel::text::pathForMessage(dataFilePath) + detail,
                          Textes.L_ProbSurFichier, Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
        return Failed;
    }
    showLog = showLog || ctx.showLog;
    // Figures of the file that are no number were read as 0: each is told.
    for (const tarvel::io::BinaryReader::NonFinite& n : r.nonFinite()) {
        log().add(tarvel::io::nonFiniteLine(n));
        showLog = true;
    }
    // Files older than 123 had no animal kinds: they are made before anything
    // links to them.
    if (version < 123) creerBestiauxAncien();

    // Only a file read whole has a backup copy, made before any store (the
    // conversion's write-back below included) replaces it.
    backupOwedFor_ = complet ? dataFilePath : std::string();
    globalDataOnly = !complet;

    LesAdresses(/*readInProgress=*/true);
    IniV_Elt();
    marquerSupprimables();
    NumeroterVariantes();
    // The links, dictionary and flags just made are those of the data written:
    // the write-back of a converted file has nothing to rebuild.
    if (converted && complet) writeDataFile();

    data_.MDebEnCours = data_.AgriEnCours ? data_.AgriEnCours->DefSim->MDeb : 1;
    return Read;
}

bool CL_ES::createNewFile(const std::string& path) {
    DataSet fresh;
    CL_ES& maker = attachDataFileObject(fresh);
    maker.prepareLike(*this, path);
    if (!maker.initNouveau()) return false;
    takeFileOf(maker);
    return true;
}

bool CL_ES::copierBak() const {
    if (dataFilePath.empty()) return false;
    tarvel::files::FileBytes onDisk;
    std::string error;
    return tarvel::files::readWhole(dataFilePath, onDisk, error) &&
           tarvel::files::copyAtomically(onDisk, tarvel::files::withExtension(dataFilePath, ".bak"), error);
}

void CL_ES::purge() {
    // Everything a data file brought, the document texts included, so that the
    // next file inherits nothing; the nature codes and the fixed externality
    // categories stay.
    data_.purgeData();
    // What was put into the data went with them.
    ++fileSyncs_;
}

bool CL_ES::initNouveau() {
    DataSet& d = data_;
    struct Unit {
        const char *uut, *utrans, *uglobal;
        float ratio21, ratio32;
    };
    static const Unit units[] = {
        {"\x80", "\x80", "K\x80", 1, 1000}, {"f", "f", "Kf", 1, 1000}, {"q", "q", "T", 1, 10},
        {"T", "T", "T", 1, 1},             {"ha", "ha", "ha", 1, 1},   {"L", "1000L", "1000L", 1000, 1},
    };
    for (const Unit& u : units)
        d.V_SystemeUnite.insNouveau(
            new CL_SystemeUnite(u.uut, u.utrans, u.uglobal, u.ratio21, u.ratio32));
    d.SysMonnaie = d.V_SystemeUnite[0];

    const std::pair<const std::string*, float> rates[] = {
        {&Textes.L_Sans, 0.0f}, {&Textes.L_Reduit, 5.5f}, {&Textes.L_Normal, 19.6f}};
    for (const auto& [name, rate] : rates) {
        auto* tva = new CL_Tva;
        tva->Nom = *name;
        tva->Taux = rate;
        d.V_Tva.insNouveau(tva);
    }
    d.TvaDefaut = d.V_Tva[0];
    d.TvaImmo = d.V_Tva[0];

    auto addCategories = [](CL_Vecteur<CL_Categorie>& v,
                            std::initializer_list<const std::string*> names) {
        for (const std::string* name : names) {
            auto* c = new CL_Categorie;
            c->Nom = *name;
            v.insNouveau(c);
        }
    };
    addCategories(d.V_CatProduit, {&Textes.L_Cereale, &Textes.L_Oleagineux, &Textes.L_Proteagineux});
    addCategories(d.V_CatCharge,
                  {&Textes.L_ChGlob, &Textes.L_Engrais, &Textes.L_Semence, &Textes.L_Phyto});
    addCategories(d.V_CatCulture, {&Textes.L_Cereale, &Textes.L_Oleagineux, &Textes.L_Proteagineux});

    return ecrireFichier();
}
