#include "dict/dict_windows.h"

#include "dict/TDefBestiauxFrm.h"
#include "dict/TDefItemFrm.h"
#include "dict/TEspeceFrm.h"
#include "dict/TGereCatItemFrm.h"
#include "dict/TLBSysUnitFrm.h"
#include "dict/TLBTvaFrm.h"
#include "dict/TSysUniteFrm.h"
#include "dict/TTvaFrm.h"
#include "output/TConversionFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

namespace {

// An item grid with the two pickers it opens.
template <class W>
void addGrid(WindowRegistry& windows, const char* name) {
    windows.add<W>(name, [&windows](W& grid) {
        grid.unitPicker = windows.link<TLBSysUnitFrm>();
        grid.vatPicker = windows.link<TLBTvaFrm>();
    });
}

// A category manager with the grid it opens on a category.
template <class W, class Grid>
void addCategories(WindowRegistry& windows, const char* name, Manager which) {
    windows.addManager<W>(name, which, [&windows](W& manager) { manager.itemGrid = windows.link<Grid>(); });
}

}  // namespace

void registerDictWindows(WindowRegistry& windows) {
    windows.addManager<TSysUniteFrm>("SysUniteFrm", Manager::SysUnite);
    windows.addManager<TTvaFrm>("TvaFrm", Manager::Tva);
    windows.add<TLBSysUnitFrm>("LBSysUnitFrm", [&windows](TLBSysUnitFrm& units) {
        units.productGrid = windows.link<TDefProduitFrm>();
        units.variableGrid = windows.link<TDefVariableFrm>();
        units.conversionList = windows.link<TLBConversionFrm>();
    });
    windows.add<TLBTvaFrm>("LBTvaFrm", [&windows](TLBTvaFrm& rates) {
        rates.productGrid = windows.link<TDefProduitFrm>();
        rates.structureGrid = windows.link<TDefChStructFrm>();
        rates.herdGrid = windows.link<TDefBestiauxFrm>();
    });

    addGrid<TDefProduitFrm>(windows, "DefProduitFrm");
    addGrid<TDefChStructFrm>(windows, "DefChStructFrm");
    addGrid<TDefVariableFrm>(windows, "DefVariableFrm");
    addGrid<TDefZoneFrm>(windows, "DefZoneFrm");
    addGrid<TDefBestiauxFrm>(windows, "DefBestiauxFrm");
    windows.add<TGereCatItemFrm>("GereCatItemFrm");
    addCategories<TGereCatProduitFrm, TDefProduitFrm>(windows, "GereCatProduitFrm", Manager::GereCatProduit);
    addCategories<TGereCatChStructFrm, TDefChStructFrm>(windows, "GereCatChStructFrm", Manager::GereCatChStruct);
    addCategories<TGereCatVariableFrm, TDefVariableFrm>(windows, "GereCatVariableFrm", Manager::GereCatVariable);
    addCategories<TGereCatZoneFrm, TDefZoneFrm>(windows, "GereCatZoneFrm", Manager::GereCatZone);
    addCategories<TGereCatBestiauxFrm, TDefBestiauxFrm>(windows, "GereCatBestiauxFrm", Manager::GereCatBestiaux);

    windows.addManager<TEspeceFrm>("EspeceFrm", Manager::Espece);
    // The conversion list's choice of a unit system.
    windows.whenMade<TLBConversionFrm>([&windows](TLBConversionFrm& list) {
        list.chooseSystem = [&windows, &list] {
            if (auto* units = windows.find<TLBSysUnitFrm>()) units->openFor("LBConversion", &list);
        };
    });
}

}  // namespace tarvel::ui
