#include "dict/dict_windows.h"

#include "activity/TGereEspeceFrm.h"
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
W* makeGrid(WindowRegistry& windows, const char* name) {
    W* grid = windows.make<W>(name);
    grid->unitPicker = windows.link<TLBSysUnitFrm>();
    grid->vatPicker = windows.link<TLBTvaFrm>();
    return grid;
}

// A category manager with the grid it opens on a category.
template <class W, class Grid>
void makeCategories(WindowRegistry& windows, const char* name, Manager which) {
    windows.makeManager<W>(name, which)->itemGrid = windows.link<Grid>();
}

}  // namespace

void registerDictWindows(WindowRegistry& windows) {
    windows.makeManager<TSysUniteFrm>("SysUniteFrm", Manager::SysUnite);
    windows.makeManager<TTvaFrm>("TvaFrm", Manager::Tva);
    auto* units = windows.make<TLBSysUnitFrm>("LBSysUnitFrm");
    units->productGrid = windows.link<TDefProduitFrm>();
    units->variableGrid = windows.link<TDefVariableFrm>();
    units->conversionList = windows.link<TLBConversionFrm>();
    auto* rates = windows.make<TLBTvaFrm>("LBTvaFrm");
    rates->productGrid = windows.link<TDefProduitFrm>();
    rates->structureGrid = windows.link<TDefChStructFrm>();
    rates->herdGrid = windows.link<TDefBestiauxFrm>();

    makeGrid<TDefProduitFrm>(windows, "DefProduitFrm");
    makeGrid<TDefChStructFrm>(windows, "DefChStructFrm");
    makeGrid<TDefVariableFrm>(windows, "DefVariableFrm");
    makeGrid<TDefZoneFrm>(windows, "DefZoneFrm");
    makeGrid<TDefBestiauxFrm>(windows, "DefBestiauxFrm");
    windows.make<TGereCatItemFrm>("GereCatItemFrm");
    makeCategories<TGereCatProduitFrm, TDefProduitFrm>(windows, "GereCatProduitFrm", Manager::GereCatProduit);
    makeCategories<TGereCatChStructFrm, TDefChStructFrm>(windows, "GereCatChStructFrm", Manager::GereCatChStruct);
    makeCategories<TGereCatVariableFrm, TDefVariableFrm>(windows, "GereCatVariableFrm", Manager::GereCatVariable);
    makeCategories<TGereCatZoneFrm, TDefZoneFrm>(windows, "GereCatZoneFrm", Manager::GereCatZone);
    makeCategories<TGereCatBestiauxFrm, TDefBestiauxFrm>(windows, "GereCatBestiauxFrm", Manager::GereCatBestiaux);

    windows.makeManager<TEspeceFrm>("EspeceFrm", Manager::Espece)->speciesManager = windows.link<TGereEspeceFrm>();
}

}  // namespace tarvel::ui
