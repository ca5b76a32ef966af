#include "shell/data_file_session.h"

#include "common/CL_Trad.h"

#include <system_error>

#include "common/files.h"
#include "datafile/CL_ES.h"
#include "shell/program_state.h"
#include "shell/startup_file.h"

namespace tarvel::shell {

namespace {

bool samePath(const std::string& a, const std::string& b) {
    std::error_code ec1, ec2;
    auto ca = std::filesystem::weakly_canonical(a, ec1);
    auto cb = std::filesystem::weakly_canonical(b, ec2);
    if (ec1 || ec2) return a == b;
    return ca == cb;
}

}  // namespace

bool DataFileSession::isOpen() const { return FicOuvert == 1; }

OpenOutcome DataFileSession::open(const std::string& path, bool complet) {
    // A save cut short (the start-up after a crash opens the same file) left
    // its temporary file here.
    files::removeLeftoverTemporaries(path);
    switch (es_.lireFichier(path, complet)) {
        case CL_ES::Read:
            es_.dataFileName = path;
            FicOuvert = 1;
            return OpenOutcome::Read;
        case CL_ES::NewRequested:
            return createNew(path) ? OpenOutcome::Created : OpenOutcome::NotRead;
        case CL_ES::Failed:
            break;
    }
    return OpenOutcome::NotRead;
}

void DataFileSession::close() {
    es_.purge();
    es_.dataFileName.clear();
    es_.dataFilePath.clear();
    es_.globalDataOnly = false;
    FicOuvert = 0;
}

bool DataFileSession::createNew(const std::string& path) {
    if (!es_.createNewFile(path)) return false;
    es_.dataFileName = path;
    FicOuvert = 1;
    return true;
}

bool DataFileSession::store() {
    if (!isOpen()) return false;
    return es_.ecrireFichier();
}

bool DataFileSession::storeAs(const std::string& path) {
    if (!isOpen()) return false;
    const std::string oldName = es_.dataFileName;
    const std::string oldPath = es_.dataFilePath;
    const bool oldGlobalOnly = es_.globalDataOnly;
    es_.dataFileName = path;
    es_.dataFilePath = path;
    // Another file may take the global data; the file they came from may not.
    es_.globalDataOnly = oldGlobalOnly && samePath(path, oldPath);
    if (es_.ecrireFichier()) return true;
    es_.dataFileName = oldName;
    es_.dataFilePath = oldPath;
    es_.globalDataOnly = oldGlobalOnly;
    return false;
}

bool DataFileSession::storeOnQuit() { return storesOnQuit() && es_.ecrireFichier(); }

bool DataFileSession::storesOnQuit() const { return isOpen() && !es_.globalDataOnly; }

bool DataFileSession::recordCurrentFile(const std::filesystem::path& startupFile, char letter) {
    es_.spreadsheetFileName = files::withExtension(es_.dataFilePath, ".CSV");
    return writeStartupFile(startupFile, es_.dataFileName, letter == '\0' ? 'F' : letter);
}

std::string DataFileSession::windowTitle() const {
    return "TarvelInter" + messageOr("MainForm", "L_FichierTitre", "  fichier : ") + es_.dataFileName;
}

}  // namespace tarvel::shell
