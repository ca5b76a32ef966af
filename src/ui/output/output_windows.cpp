#include "output/output_windows.h"

#include "output/TConversionFrm.h"
#include "output/TForme01Frm.h"
#include "output/TResGraphFrm.h"
#include "qt/beside_keeper.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

void registerOutputWindows(WindowRegistry& windows) {
    windows.add<TForme01Frm>("Forme01Frm", [&windows](TForme01Frm& table) {
        table.redoChartTable = [&windows] {
            if (auto* c = windows.existing<TResGraphFrm>()) c->BtTableauClick();
        };
    });
    windows.add<TResGraphFrm>("ResGraphFrm", [&windows](TResGraphFrm& chart) {
        chart.outputTable = windows.link<TForme01Frm>();
    });
    windows.add<TConversionFrm>("ConversionFrm", [&windows](TConversionFrm& conversions) {
        conversions.showList = [&windows, &conversions] {
            auto* l = windows.find<TLBConversionFrm>();
            if (!l) return;
            // Kept on top: beside the conversion window, whose commands it would cover.
            tarvel::qt::keepBeside(l, &conversions);
            l->FormActivate();
            l->show();
            l->raise();
        };
    });
    windows.add<TLBConversionFrm>("LBConversionFrm", [&windows](TLBConversionFrm& list) {
        list.conversionChosen = [&windows] {
            if (auto* c = windows.find<TConversionFrm>()) c->AjouteConversion();
        };
    });
}

}  // namespace tarvel::ui
