#include "access/access_windows.h"

#include "access/TEcrireAccessFrm.h"
#include "access/TLireAccessFrm.h"
#include "classing/TAgriClasstFrm.h"
#include "shell/TMainForm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

void registerAccessWindows(WindowRegistry& windows) {
    windows.add<TEcrireAccessFrm>("EcrireAccessFrm");
    windows.add<TLireAccessFrm>("LireAccessFrm", [&windows](TLireAccessFrm& read) {
        read.newDataFile = [] {
            if (MainForm) MainForm->NouveauClick();
        };
        // The classification keys were all ticked: a shown sorting window lists them again.
        read.classificationListRefilled = [&windows](DataSet&) {
            if (auto* sorting = windows.existing<TAgriClasstFrm>()) sorting->AffOrdreTri();
        };
    });
    if (!MainForm) return;
    MainForm->setAccessExport([&windows] {
        if (auto* write = windows.find<TEcrireAccessFrm>()) write->Exporter();
    });
    MainForm->setAccessImport([&windows] {
        auto* read = windows.find<TLireAccessFrm>();
        return read && read->LireBase();
    });
    windows.onClear([] {
        if (!MainForm) return;
        MainForm->setAccessExport({});
        MainForm->setAccessImport({});
    });
}

}  // namespace tarvel::ui
