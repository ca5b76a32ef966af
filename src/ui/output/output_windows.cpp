#include "output/output_windows.h"

#include "dict/TLBSysUnitFrm.h"
#include "output/TConversionFrm.h"
#include "output/TForme01Frm.h"
#include "output/TResGraphFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

void registerOutputWindows(WindowRegistry& windows) {
    auto* table = windows.make<TForme01Frm>("Forme01Frm");
    auto* chart = windows.make<TResGraphFrm>("ResGraphFrm");
    chart->outputTable = windows.link<TForme01Frm>();
    table->redoChartTable = [&windows] {
        if (auto* c = windows.find<TResGraphFrm>()) c->BtTableauClick();
    };
    auto* conversions = windows.make<TConversionFrm>("ConversionFrm");
    auto* list = windows.make<TLBConversionFrm>("LBConversionFrm");
    conversions->MontrerListe = [&windows] {
        auto* l = windows.find<TLBConversionFrm>();
        if (!l) return;
        l->FormActivate();
        l->show();
        l->raise();
    };
    list->conversionChosen = [&windows] {
        if (auto* c = windows.find<TConversionFrm>()) c->AjouteConversion();
    };
    list->ChoisirSysteme = [&windows] {
        if (auto* units = windows.find<TLBSysUnitFrm>()) units->ouvrirPour("LBConversion");
    };
}

}  // namespace tarvel::ui
