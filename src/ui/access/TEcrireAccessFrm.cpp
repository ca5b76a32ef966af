#include "access/TEcrireAccessFrm.h"

TEcrireAccessFrm::TEcrireAccessFrm(QWidget* parent)
    : DatabaseProgressWindow("EcrireAccessFrm", "EcrireAccess", QStringLiteral("Ecriture Access en cours..."), 100,
                             parent) {}

void TEcrireAccessFrm::Exporter() {
    std::string path;
    if (!chooseExportFile(path)) return;  // nothing created, shown or logged
    EcrireMdb(path);
}

tarvel::access::ExportOutcome TEcrireAccessFrm::EcrireMdb(const std::string& path) {
    const auto out = runExport(path, startRun(path));
    // The window closes before the message that ends the run.
    endRun();
    showExportMessage(out, path);
    return out;
}
