#include "exchange/batch_run_editor.h"

#include <array>
#include <fstream>
#include <streambuf>
#include <system_error>

#include "calc/CL_Compil.h"
#include "common/error_log.h"
#include "common/files.h"
#include "common/text.h"
#include "datafile/CL_ES.h"
#include "model/CL_Poste.h"
#include "model/DataSet.h"

namespace tarvel::ui {

namespace ex = tarvel::exchange;

namespace {

bool samePath(const std::string& a, const std::string& b) {
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(std::filesystem::path(a), ea);
    const auto cb = std::filesystem::weakly_canonical(std::filesystem::path(b), eb);
    if (ea || eb) return a == b;
    return ca == cb;
}

// A file read in pieces, telling how far it is read; once told to stop it reads
// as ended, so the run ends at once and its data set is thrown away.
class ProgressFile : public std::streambuf {
public:
    using Progress = std::function<bool(std::uintmax_t, std::uintmax_t)>;

    ProgressFile(const std::filesystem::path& path, Progress progress)
        : in_(path, std::ios::binary), progress_(std::move(progress)) {
        std::error_code ec;
        total_ = std::filesystem::file_size(path, ec);
        if (ec) total_ = 0;
    }
    bool isOpen() const { return in_.is_open(); }
    bool stopped() const { return stopped_; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (stopped_) return traits_type::eof();
        if (progress_ && !progress_(done_, total_)) {
            stopped_ = true;
            return traits_type::eof();
        }
        in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        const std::streamsize n = in_.gcount();
        if (n <= 0) return traits_type::eof();
        done_ += static_cast<std::uintmax_t>(n);
        setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::ifstream in_;
    Progress progress_;
    std::array<char, 16384> buffer_{};
    std::uintmax_t total_ = 0, done_ = 0;
    bool stopped_ = false;
};

// The nature codes follow the language, not the file: a data set of the run's own
// takes those in use, as a file read does.
void copyNatureCodes(const DataSet& from, DataSet& to) {
    to.V_Poste.purge();
    for (const CL_Poste* p : from.V_Poste) to.V_Poste.ins(new CL_Poste(*p));
    to.V_Poste.NoX = from.V_Poste.NoX;
}

}  // namespace

char BatchRunEditor::languageLetter(int index) {
    constexpr std::string_view letters = "FESNPX";
    return index >= 0 && index < static_cast<int>(letters.size()) ? letters[static_cast<size_t>(index)] : 'F';
}

std::string BatchRunEditor::proposedResultFile(const std::string& changeFile) {
    if (changeFile.empty()) return {};
    return std::filesystem::path(changeFile).replace_extension(".tvl").string();
}

void BatchRunEditor::changeFileChosen(const std::string& path) {
    settings.changeFile = path;
    settings.resultFile = proposedResultFile(path);
}

std::string BatchRunEditor::text(std::string_view key, std::string_view french) const {
    return services_.textOr(kBatchTextSection, key, french);
}

std::string BatchRunEditor::refusal() const {
    const BatchSettings& s = settings;
    if (s.baseFile.empty()) return text("L_PasBase", "Pas de fichier de base");
    if (s.changeFile.empty()) return ex::noChangeFileText();
    if (s.resultFile.empty()) return text("L_PasResultat", "Pas de fichier r\xE9sultat");
    const std::string clash = ex::ChangeRun::separatorRefusal(csvSeparator(s.csvChoice),
                                                              decimalSeparator(s.decimalChoice));
    if (!clash.empty()) return clash;
    if (!tarvel::files::exists(s.baseFile))
        return text("L_BaseAbsente", "Fichier de base introuvable. Rien n'est \xE9" "crit :") + "\n" + tarvel::text::pathForMessage(s.baseFile);
    // Writing the result over the base would lose the base's farms.
    if (samePath(s.baseFile, s.resultFile))
        return text("L_ResultatEgalBase",
                    "Le fichier r\xE9sultat est le fichier de base : choisissez un autre nom");
    return {};
}

void BatchRunEditor::prepare(ex::ChangeRun& run, int csvChoice, int decimalChoice, int languageIndex) const {
    run.reset();
    run.csvSeparator = csvSeparator(csvChoice);
    run.decimalSeparator = decimalSeparator(decimalChoice);
    const std::string missing = run.LireIdent(keywordTable, languageIndex < 0 ? 0 : languageIndex);
    if (!missing.empty()) services_.tell(missing, "", Dialogs::Icon::Warning);
}

void BatchRunEditor::report(const ex::ChangeOutcome& outcome) const {
    if (outcome.hasErrors()) {
        for (const std::string& line : outcome.errorLines) services_.log.add(line);
        services_.log.show();
    }
    for (const std::string& notice : outcome.notices) services_.tell(notice, "", Dialogs::Icon::Information);
}

BatchRunEditor::RunReport BatchRunEditor::run() {
    RunReport r;
    if (const std::string why = refusal(); !why.empty()) {
        services_.tell(why, "", Dialogs::Icon::Stop);
        return r;
    }
    // A data file already there is replaced only when the user says so.
    if (tarvel::files::exists(settings.resultFile) &&
        !services_.askYesNo(text("L_RemplacerQ", "Le fichier r\xE9sultat existe d\xE9j\xE0 : le remplacer ?") + "\n" +
                                tarvel::text::pathForMessage(settings.resultFile),
                            "", Dialogs::Icon::Warning))
        return r;
    // The spare column ("xxx") has no tables of its own: the program keeps its language.
    if (const char letter = languageLetter(settings.language); letter != 'X' && changeLanguage) changeLanguage(letter);
    DataSet& program = services_.data;
    CL_ES& programFile = program.Es ? *program.Es : attachDataFileObject(program);

    // The base file's dictionary, read into a data set of the run's own.
    DataSet work;
    CL_ES& file = attachDataFileObject(work);
    attachCompiler(work);
    file.currentVersion = programFile.currentVersion;
    file.Textes = programFile.Textes;
    file.messageLog = programFile.messageLog;
    file.messageDialogs = programFile.messageDialogs;
    copyNatureCodes(program, work);

    ex::ChangeRun change(work);
    prepare(change, settings.csvChoice, settings.decimalChoice, settings.language);
    if (file.lireFichier(settings.baseFile, false) != CL_ES::Read) {
        services_.tell(text("L_BaseIllisible", "Le fichier de base n'a pas pu \xEAtre lu. Rien n'est \xE9" "crit :") +
                           "\n" + tarvel::text::pathForMessage(settings.baseFile),
                       "", Dialogs::Icon::Stop);
        r.end = RunEnd::BaseNotRead;
        return r;
    }

    services_.log.clear();
    ProgressFile source(settings.changeFile, progress);
    if (!source.isOpen()) {
        services_.tell(ex::changeFileUnreadableText() + "\n" + tarvel::text::pathForMessage(settings.changeFile), "", Dialogs::Icon::Stop);
        return r;
    }
    std::istream in(&source);
    r.outcome = change.LireCsv(in);
    if (source.stopped()) {
        services_.tell(text("L_Interrompu", "Traitement interrompu : les donn\xE9" "es et les fichiers sont inchang\xE9s"), "",
                       Dialogs::Icon::Information);
        r.end = RunEnd::Stopped;
        return r;
    }
    if (!r.outcome.applied) {
        services_.tell(r.outcome.refusal, "", Dialogs::Icon::Stop);
        return r;
    }

    // The result file, then the data it holds in place of the program's.
    file.dataFilePath = settings.resultFile;
    file.dataFileName = settings.resultFile;
    file.globalDataOnly = false;
    if (!file.ecrireFichier()) {
        r.end = RunEnd::NotWritten;
        return r;
    }
    program.exchangeData(work);
    programFile.dataFilePath = settings.resultFile;
    programFile.dataFileName = settings.resultFile;
    programFile.globalDataOnly = false;
    programFile.fileVersion = programFile.currentVersion;
    // The dictionary and links rebuilt on the program's own data set and bindings.
    programFile.LesAdresses();
    programFile.IniV_Elt();
    programFile.marquerSupprimables();

    report(r.outcome);
    r.results = change.resultsChoice(program.V_Agriculteur.Nbelt > 0);
    r.end = RunEnd::Written;
    return r;
}

bool BatchRunEditor::importDelta(const std::string& changeFile, int csvChoice, int decimalChoice, int languageIndex) {
    if (changeFile.empty()) {
        services_.tell(ex::noChangeFileText(), "", Dialogs::Icon::Warning);
        return false;
    }
    ex::ChangeRun change(services_.data);
    prepare(change, csvChoice, decimalChoice, languageIndex);
    services_.log.clear();
    const ex::ChangeOutcome outcome = change.LireCsv(std::filesystem::path(changeFile));
    if (!outcome.applied) {
        services_.tell(outcome.refusal, "", Dialogs::Icon::Stop);
        return false;
    }
    report(outcome);
    services_.tell(tarvel::text::pathForMessage(changeFile) + ex::fileReadText(), "", Dialogs::Icon::Information);
    return true;
}

}  // namespace tarvel::ui
