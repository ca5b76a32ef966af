#include "montecarlo/definition_window_editor.h"

#include <algorithm>
#include <cstring>

#include "calc/calculation_context.h"
#include "common/safe_format.h"
#include "calc/farm_calculation.h"
#include "farm/farm_list.h"
#include "farm/long_series.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "model/simulated_years.h"
#include "sets/series_calculation.h"
#include "variation/variation_sets.h"

namespace tarvel::ui {

namespace {

// The vectors of the five kinds, in the order of the definition's fields.
using SetVector = CL_Vecteur<CL_Tendance> DataSet::*;
constexpr SetVector kDefinitionTrendVectors[DefinitionEditor::kKinds] = {
    &DataSet::V_TendPrixProd, &DataSet::V_TendPrixCharge, &DataSet::V_TendQProd, &DataSet::V_TendQCharge,
    &DataSet::V_TendQExt};
constexpr SetVector kDefinitionScenarioVectors[DefinitionEditor::kKinds] = {
    &DataSet::V_ScenPrixProd, &DataSet::V_ScenPrixCharge, &DataSet::V_ScenQProd, &DataSet::V_ScenQCharge,
    &DataSet::V_ScenQExt};

int variationTypeOfItem(int item) { return item == DefinitionEditor::kWith ? 2 : item == DefinitionEditor::kMonteCarlo ? 3 : 0; }
int itemOfVariationType(int type) {
    return type == 2 ? DefinitionEditor::kWith : type == 3 ? DefinitionEditor::kMonteCarlo : DefinitionEditor::kWithout;
}

// Fills a list with "none" and the sets of a vector, each held, and selects the
// linked set; a definition that never chose one (position -1) selects nothing.
void fillSetList(tarvel::platform::ComboModel& list, std::vector<model::HeldRecord<CL_Tendance>>& held,
                 const DataSet& data, const CL_Vecteur<CL_Tendance>& sets, const std::string& none,
                 const CL_Tendance* linked, int position) {
    list.Clear();
    list.Add(none);
    held.assign(1, {});
    for (CL_Tendance* set : sets) {
        list.Add(set->Nom, tarvel::platform::Payload::of(set));
        held.emplace_back(set, data);
    }
    const int at = linked ? list.IndexOfObject(linked) : -1;
    list.setItemIndex(at >= 0 ? at : position < 0 ? -1 : 0);
}


}  // namespace

DefinitionEditor::DefinitionEditor(EditorServices services)
    : services_(services) {
    for (int k = 0; k < kKinds; ++k) {
        trendLists[k].OnClick = [this, k] { trendChosen(k, trendLists[k].ItemIndex()); };
        scenarioLists[k].OnClick = [this, k] { scenarioChosen(k, scenarioLists[k].ItemIndex()); };
    }
    tarvel::platform::GridOptions o = GrilleEnch.Options();
    o.editing = true;
    o.alwaysShowEditor = false;
    GrilleEnch.setOptions(o);
    // A letter replaces the cell's content; any other key is ignored.
    GrilleEnch.OnKeyPress = [this](char& key) {
        chainKey(key);
        key = 0;
    };
    GrilleEnch.OnCellChanged = [this](int col, int row) { chainCellChanged(col, row); };
    LBResultatPour.OnClick = [this] { LBResultatPourClick(LBResultatPour.ItemIndex()); };
}

CL_AgriDefSim& DefinitionEditor::definition() const { return *farm()->DefSim; }

std::string DefinitionEditor::text(const char* key) const { return services_.text(kSection, key); }

void DefinitionEditor::showModified(bool shown) {
    modified_ = shown;
    if (hooks.modifiedChanged) hooks.modifiedChanged(shown);
}

void DefinitionEditor::followData(const model::DataMoved& moved) {
    if (!farm_.id()) return;
    const DataSet& d = services_.data;
    if (!farm()) {
        farm_.letGo();
        showModified(false);
        if (hooks.hidePicker) hooks.hidePicker();
        if (hooks.showAgain) hooks.showAgain();
        return;
    }
    using model::RecordKind;
    if (!moved.lost({RecordKind::VariationSet, RecordKind::Category, RecordKind::Item})) return;
    // Sets may have gone from the lists: they show what is there, the definition's links
    // selected. A classification value or kind gone leaves its column.
    fillLists();
    for (int c = 0; c < GrilleCritere.ColCount() && c < static_cast<int>(values_.size()); ++c) {
        if (!kinds_[static_cast<size_t>(c)].find(d)) GrilleCritere.clearObject(c, 0);
        if (!values_[static_cast<size_t>(c)].id() || values_[static_cast<size_t>(c)].find(d)) continue;
        GrilleCritere.setCell(c, 1, "???");
        GrilleCritere.clearObject(c, 1);
    }
    if (hooks.showAgain) hooks.showAgain();
}

void DefinitionEditor::AfficheDefSim(CL_Agriculteur& farm) {
    farm_.hold(&farm, services_.data);
    follower_.see();
    const CL_AgriDefSim& d = definition();
    farmName = farm.Nom;
    variantText = std::to_string(tarvel::farm::variantNumberShown(farm));
    EdAn0 = std::to_string(d.An_0);
    yearTyped_ = false;
    CBOuv = std::clamp(d.MDeb - 1, 0, 11);
    fillLists();
    fillCriteria();
    // Showing a definition is no change: no "Modifié !", no Monte Carlo notice.
    RGAlea = itemOfVariationType(d.TypeAlea);
    fillChain();
    CBNbAnnee = std::clamp((d.NbAnSim - 10) / 10, 0, 9);
    decadesShown = d.NbAnSim > 10;
    if (decadesShown) fillDecades();
    showModified(false);
}

void DefinitionEditor::FormActivate() { showModified(false); }

void DefinitionEditor::fillLists() {
    if (!farm()) return;
    const CL_AgriDefSim& d = definition();
    const DataSet& data = services_.data;
    const std::string none = text("L_Aucun");
    for (int k = 0; k < kKinds; ++k) {
        fillSetList(trendLists[k], trendsHeld_[k], data, data.*kDefinitionTrendVectors[k], none,
                    d.*TrendLinkFields[k], d.*TrendPositionFields[k]);
        fillSetList(scenarioLists[k], scenariosHeld_[k], data, data.*kDefinitionScenarioVectors[k], none,
                    d.*ScenarioLinkFields[k], d.*ScenarioPositionFields[k]);
    }
}

void DefinitionEditor::fillCriteria() {
    const CL_Vecteur<CL_Categorie>& kinds = services_.data.V_CatTypeZone;
    GrilleCritere.clearRows(0);
    GrilleCritere.setColCount(std::max(1, kinds.Nbelt));
    kinds_.assign(static_cast<size_t>(GrilleCritere.ColCount()), {});
    values_.assign(static_cast<size_t>(GrilleCritere.ColCount()), {});
    int col = 0;
    for (CL_Categorie* kind : kinds) {
        GrilleCritere.setCell(col, 0, kind->Nom);
        GrilleCritere.setObject(col, 0, kind);
        kinds_[static_cast<size_t>(col)].hold(kind, services_.data);
        CL_Item* value = nullptr;
        for (CL_Item* v : farm()->LstCritere)
            if (v && v->Categorie == kind) value = v;
        if (value) {
            GrilleCritere.setCell(col, 1, value->Nom);
            GrilleCritere.setObject(col, 1, value);
            values_[static_cast<size_t>(col)].hold(value, services_.data);
        } else {
            GrilleCritere.setCell(col, 1, "???");
        }
        ++col;
    }
    GrilleCritere.setCursor(0, 1);
}

void DefinitionEditor::fillChain() {
    const CL_AgriDefSim& d = definition();
    const int year = typedYear() >= 0 ? typedYear() : d.An_0;
    for (int i = 0; i < kYears; ++i) {
        GrilleEnch.setCell(i, 0, std::to_string(year + i));
        const char letter = d.Chaine[i];
        setChainCell(i, letter ? std::string(1, letter) : std::string());
    }
    GrilleEnch.setCursor(0, 1);
}

void DefinitionEditor::fillDecades() {
    LBResultatPour.Clear();
    CL_Agriculteur& head = farm::seriesHead(*farm());
    const int first = head.DefSim->An_0;
    const int decades = std::max(1, head.DefSim->NbAnSim / 10);
    for (int k = 0; k < decades; ++k)
        LBResultatPour.Add(std::to_string(first + 10 * k) + " - " + std::to_string(first + 10 * k + 9));
    LBResultatPour.setItemIndex(decade < decades ? decade : -1);
}

int DefinitionEditor::typedYear() const {
    if (EdAn0.empty() || EdAn0.size() > 9) return -1;
    if (!std::all_of(EdAn0.begin(), EdAn0.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    return std::stoi(EdAn0);
}

void DefinitionEditor::RGAleaClick(int item) {
    if (!farm()) return;
    showModified(true);
    fillLists();
    RGAlea = item;
    definition().TypeAlea = variationTypeOfItem(item);
    if (item == kWithout) return;
    fillChain();
    if (item == kMonteCarlo)
        services_.tell(text("L_VoirMC"), "", Dialogs::Icon::Information);
}

CL_Tendance* DefinitionEditor::chosenSet(bool scenario, int kind) const {
    const int i = (scenario ? scenarioLists : trendLists)[kind].ItemIndex();
    const auto& held = (scenario ? scenariosHeld_ : trendsHeld_)[kind];
    // Found again by its identity: a set gone since the list was filled is never linked.
    return i > 0 && i < static_cast<int>(held.size()) ? held[static_cast<size_t>(i)].find(services_.data) : nullptr;
}

void DefinitionEditor::trendChosen(int kind, int index) { setChosen(false, kind, index); }

void DefinitionEditor::scenarioChosen(int kind, int index) { setChosen(true, kind, index); }

void DefinitionEditor::setChosen(bool scenario, int kind, int index) {
    if (kind < 0 || kind >= kKinds || !farm()) return;
    tarvel::platform::ComboModel& list = (scenario ? scenarioLists : trendLists)[kind];
    const auto& held = (scenario ? scenariosHeld_ : trendsHeld_)[kind];
    // The set the entry showed, found again by its identity: the list may show a set
    // gone since it was filled, which is never linked.
    const bool listed = index > 0 && index < list.Count() && index < static_cast<int>(held.size());
    const CL_Tendance* set = listed ? held[static_cast<size_t>(index)].find(services_.data) : nullptr;
    if (listed && !set) return;
    list.setItemIndex(index);
    showModified(true);
    // The place the file keeps is the set's among those there now, as the list filled again shows it.
    const CL_Vecteur<CL_Tendance>& sets =
        services_.data.*(scenario ? kDefinitionScenarioVectors : kDefinitionTrendVectors)[kind];
    definition().*(scenario ? ScenarioPositionFields : TrendPositionFields)[kind] =
        set ? sets.indexOf(set) + 1 : list.ItemIndex();
    definition().*(scenario ? ScenarioLinkFields : TrendLinkFields)[kind] = chosenSet(scenario, kind);
}

void DefinitionEditor::EdAn0Change(const std::string& typed) {
    if (typed == EdAn0) return;
    EdAn0 = typed;
    yearTyped_ = true;
    showModified(true);
}

void DefinitionEditor::EdAn0Exit() {
    if (!yearTyped_ || !farm()) return;
    yearTyped_ = false;
    // The year reaches the definition when it is stored and checked; an emptied
    // field has no year to keep: the stored one comes back.
    if (typedYear() < 0) {
        services_.tell(text("L_LimDate"),
                       text("L_LimDateM"), Dialogs::Icon::Warning);
        EdAn0 = std::to_string(definition().An_0);
    }
    fillChain();
}

void DefinitionEditor::CBOuvChange(int index) {
    if (!farm() || index < 0 || index > 11) return;
    CBOuv = index;
    definition().MDeb = index + 1;
    services_.data.MDebEnCours = index + 1;
    showModified(true);
}

bool DefinitionEditor::chainKey(char key) {
    if (key < 'A' || key > 'J') return false;
    const int col = GrilleEnch.Col();
    if (col < 0 || col >= kYears) return false;
    setChainCell(col, std::string(1, key));
    showModified(true);
    return true;
}

namespace {

bool chainLetter(const std::string& text) { return text.empty() || (text.size() == 1 && text[0] >= 'A' && text[0] <= 'J'); }

}  // namespace

void DefinitionEditor::setChainCell(int col, const std::string& letter) {
    settingChain_ = true;
    GrilleEnch.setCell(col, 1, letter);
    settingChain_ = false;
    chainShown_[static_cast<size_t>(col)] = letter;
}

void DefinitionEditor::chainCellChanged(int col, int row) {
    if (settingChain_ || row != 1 || col < 0 || col >= kYears) return;
    const std::string now = GrilleEnch.Cells(col, 1);
    if (chainLetter(now)) {
        chainShown_[static_cast<size_t>(col)] = now;
        showModified(true);
        return;
    }
    setChainCell(col, chainShown_[static_cast<size_t>(col)]);
    services_.tell(text("L_LettreChaine"), "", Dialogs::Icon::Warning);
}

int DefinitionEditor::badChainCell() const {
    for (int i = 0; i < kYears; ++i)
        if (!chainLetter(GrilleEnch.Cells(i, 1))) return i;
    return -1;
}

void DefinitionEditor::BtReportDroitClick() {
    const int col = GrilleEnch.Col(), row = GrilleEnch.Row();
    if (col < 0 || row < 1) return;
    const std::string letter = GrilleEnch.Cells(col, row);
    for (int c = col + 1; c < kYears; ++c)
        if (ReportTout || GrilleEnch.Cells(c, row).empty()) {
            if (row == 1)
                setChainCell(c, letter);
            else
                GrilleEnch.setCell(c, row, letter);
        }
    showModified(true);
}

bool DefinitionEditor::CBNbAnneeChange(int index) {
    if (!farm() || index < 0 || index > 9) return false;
    const int years = index * 10 + 10;
    const int now = definition().NbAnSim;
    decadesShown = false;
    if (years == now) {
        CBNbAnnee = index;
        return true;
    }
    // A decade starting past the years the data file takes could not be stored.
    if (years > now && !farm::seriesYearsHeld(farm::seriesHead(*farm()), years)) {
        const int first = farm::seriesHead(*farm()).DefSim->An_0;
        services_.tell(shell::formatTableText(
                           services_.textOr(kSection, "L_SerieTropLongue",
                                            "Sur %d ans \xE0 partir de %d, la derni\xE8re d\xE9" "cennie commencerait "
                                            "apr\xE8s %d : dur\xE9" "e inchang\xE9" "e"),
                           {shell::integerArg(years), shell::integerArg(first),
                            shell::integerArg(model::kLastSimulatedYear)}),
                       "", Dialogs::Icon::Warning);
        CBNbAnnee = std::clamp((now - 10) / 10, 0, 9);
        decadesShown = now > 10;
        return false;
    }
    const std::string n = std::to_string(years);
    // The series is changed after the answer: not once anything went meanwhile.
    bool yes = false;
    if (now == 10)
        yes = services_.askYesNoOverData(text("L_CestSur"), text("L_SimSur") + "  " + n + " " + text("L_An"),
                                         Dialogs::Icon::Warning);
    else if (now < years)
        yes = services_.askYesNoOverData(text("L_BienSur"), text("L_Agrandir") + n + text("L_Ans"),
                                         Dialogs::Icon::Warning);
    else
        yes = services_.askYesNoOverData(text("L_BienSur"), text("L_Diminuer") + n + text("L_Ans"),
                                         Dialogs::Icon::Warning);
    if (!yes) {
        CBNbAnnee = std::clamp((now - 10) / 10, 0, 9);
        decadesShown = now > 10;
        return false;
    }
    CL_Agriculteur* shown = farm();
    if (now == 10) {
        farm::CreerSerie(farm::seriesHead(*shown), years);
    } else if (now < years) {
        farm::AllongerSerie(*shown, years, services_.data);
    } else {
        // The farm shown may be one of the copies cut: the first farm takes its place.
        CL_Agriculteur& head = farm::seriesHead(*shown);
        const bool cut = shown->NoSerie >= years / 10;
        const farm::FarmRemoval done = farm::RaccourcirSerie(head, years, services_.data);
        if (done.keptForSet) {
            services_.tell(done.keptBy ? shell::formatTableText(
                                             services_.textOr(kSection, "L_SerieUtilisee",
                                                              "L'ensemble %s utilise une d\xE9""cennie \xE0 supprimer : "
                                                              "dur\xE9""e inchang\xE9""e"),
                                             {shell::textArg(done.keptBy->Nom)})
                                       : text("L_VarSerieUtilisee"),
                           "", Dialogs::Icon::Warning);
            CBNbAnnee = std::clamp((now - 10) / 10, 0, 9);
            decadesShown = now > 10;
            return false;
        }
        // Its own removal: the farm shown is the first one, or stays.
        if (cut) farm_.hold(&head, services_.data);
        follower_.see();
        if (decade >= years / 10) decade = 0;
        if (cut) AfficheDefSim(head);
    }
    CBNbAnnee = index;
    fillDecades();
    decadesShown = true;
    showModified(true);
    return true;
}

void DefinitionEditor::LBResultatPourClick(int k) {
    if (!farm() || k < 0 || k >= LBResultatPour.Count()) return;
    decade = k;
    LBResultatPour.setItemIndex(k);
    CL_Agriculteur* chosen = sets::CalculSerie(*farm(), services_.data, k, [this](CL_Agriculteur& f) {
        calc::calculateFarm(services_.calculation(f));
    });
    if (chosen && hooks.openDecade) hooks.openDecade(*chosen);
}

void DefinitionEditor::GrilleCritereClick(int col) {
    if (!farm() || col < 0 || col >= GrilleCritere.ColCount()) return;
    GrilleCritere.setCursor(col, 1);
    CL_Categorie* kind = col < static_cast<int>(kinds_.size()) ? kinds_[static_cast<size_t>(col)].find(services_.data) : nullptr;
    if (kind && hooks.pickValue) hooks.pickValue(*kind, col);
}

void DefinitionEditor::valuePicked(CL_Item& value) {
    const int col = GrilleCritere.Col();
    if (!farm() || col < 0 || col >= GrilleCritere.ColCount()) return;
    GrilleCritere.setCell(col, 1, value.Nom);
    GrilleCritere.setObject(col, 1, &value);
    if (col < static_cast<int>(values_.size())) values_[static_cast<size_t>(col)].hold(&value, services_.data);
    showModified(true);
    VientDe = "LBTypeZone";
}

void DefinitionEditor::BtBnNotesClick() {
    if (farm() && hooks.editNotes) hooks.editNotes(*farm());
}

void DefinitionEditor::LBAleaClick(Manager which) {
    if (hooks.openManager) hooks.openManager(which);
}

bool DefinitionEditor::StockerDefSim() {
    if (!modified_ || !farm()) return true;
    const int year = typedYear();
    if (year < 1951 || year > 2049) {
        services_.tell(text("L_LimDate"),
                       text("L_LimDateM"), Dialogs::Icon::Warning);
        return false;
    }
    // A letter the calculation would not know is never stored.
    if (const int bad = badChainCell(); bad >= 0) {
        GrilleEnch.setCursor(bad, 1);
        services_.tell(text("L_LettreChaine"), "", Dialogs::Icon::Warning);
        return false;
    }
    CL_AgriDefSim& d = definition();
    // The farms of a series start ten years apart: a new start year moves them all.
    const CL_Agriculteur* shown = farm();
    if (year != d.An_0 && shown->LstSerie) {
        const int first = year - 10 * shown->NoSerie;
        for (const EntreeVariante* e : *shown->LstSerie)
            if (e->Agri && e->Agri != shown) e->Agri->DefSim->An_0 = first + 10 * e->Agri->NoSerie;
    }
    d.An_0 = year;
    for (int i = 0; i < kYears; ++i) {
        const std::string& cell = GrilleEnch.Cells(i, 1);
        d.Chaine[i] = cell.empty() ? '\0' : cell[0];
    }
    d.Chaine[kYears] = '\0';
    if (d.TypeAlea != 0) {
        for (int k = 0; k < kKinds; ++k) {
            d.*TrendLinkFields[k] = chosenSet(false, k);
            d.*ScenarioLinkFields[k] = chosenSet(true, k);
            d.*TrendPositionFields[k] = trendLists[k].ItemIndex();
            d.*ScenarioPositionFields[k] = std::max(0, scenarioLists[k].ItemIndex());
        }
        // The positions the file keeps follow the links.
        variation::positionsFromLinks(d, services_.data);
    }
    return true;
}

bool DefinitionEditor::FormCloseQuery() {
    if (!modified_ || !farm()) return true;
    if (!StockerDefSim()) return false;
    CL_Agriculteur& shown = *farm();
    shown.LstCritere.clear();
    for (const model::HeldRecord<CL_Item>& value : values_)
        if (CL_Item* v = value.find(services_.data)) shown.LstCritere.push_back(v);
    showModified(false);
    if (hooks.farmChanged) hooks.farmChanged(shown);
    services_.markDeletable();
    if (!services_.writeFile()) {
        // Stored, not written: the close asks again.
        showModified(true);
        return false;
    }
    if (hooks.hidePicker) hooks.hidePicker();
    return true;
}

}  // namespace tarvel::ui
