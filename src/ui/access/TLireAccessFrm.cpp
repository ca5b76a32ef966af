#include "access/TLireAccessFrm.h"

TLireAccessFrm::TLireAccessFrm(QWidget* parent)
    : DatabaseProgressWindow("LireAccessFrm", "LireAccess", QStringLiteral("Lecture en cours ...."),
                             tarvel::access::kFirstBarEnd, parent) {}

bool TLireAccessFrm::LireBase() {
    if (!ensureDataFileNamed(newDataFile)) return false;
    std::string path;
    if (!chooseImportFile(path)) return false;
    return BaseChoisie(path);
}

bool TLireAccessFrm::BaseChoisie(const std::string& path) {
    const auto out = runImport(path, startRun(path), [this](DataSet& data) {
        if (classificationListRefilled) classificationListRefilled(data);
    });
    // The window closes before the message that ends the run.
    endRun();
    showImportMessage(out, path);
    return out.imported;
}
