#include "montecarlo/mcarlo_draws_editor.h"

#include <algorithm>
#include <cstring>

#include "forms/cell_texts.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/DataSet.h"
#include "output/chart.h"

namespace tarvel::ui {

namespace {

constexpr int kDrawYears = variation::kChainYears;
constexpr const char* kMarkOff = "   ";
constexpr const char* kMarkOn = "X   ";
constexpr const char* kMarkCleared = "  ";

}  // namespace

MonteCarloDrawsEditor::MonteCarloDrawsEditor(EditorServices services)
    : McarloTableEditor(std::move(services), kColCount, 2) {
    Grille0.setColWidth(kColNumber, 32);
    Grille0.setColWidth(kColMark, 16);
    Grille0.setColWidth(kColChain, 96);
}

std::string MonteCarloDrawsEditor::text(std::string_view section, std::string_view key,
                                        std::string_view french) const {
    return services_.textOr(section, key, french);
}

void MonteCarloDrawsEditor::forget() {
    draws_.clear();
    holdFarm(nullptr);
    element_.clear();
    unit_.clear();
    LabAgri.clear();
    LabTitre.clear();
    firstYear_ = 0;
    nextRow_ = 1;
    Grille0.setRowCount(2);
    Grille0.clearRows(0);
    setTitles(0);
}

void MonteCarloDrawsEditor::setTitles(int firstYear) {
    for (int c = 0; c < kColFirstValue; ++c) Grille0.setCell(c, 0, std::string());
    for (int j = 0; j < kDrawYears; ++j)
        Grille0.setCell(kColFirstValue + j, 0, firstYear ? std::to_string(firstYear + j) : std::string());
}

void MonteCarloDrawsEditor::showRun(const variation::MonteCarloRun& run, const CL_Elt& element,
                                    const std::string& tableName, CL_Agriculteur& farm) {
    const std::string name = run.element.empty() ? element.Nom : run.element;
    Initialiser(name, tableName.empty() ? run.tableName : tableName, static_cast<int>(run.draws.size()), farm);
    unit_ = element.Unite(services_.data);
    if (run.firstYear) {
        firstYear_ = run.firstYear;
        setTitles(firstYear_);
    }
    for (const variation::MonteCarloDraw& d : run.draws) AjouterTirage(d);
}

void MonteCarloDrawsEditor::Initialiser(const std::string& element, const std::string& tableName, int draws,
                                        CL_Agriculteur& farm) {
    follower_.see();
    draws_.clear();
    holdFarm(&farm);
    element_ = element;
    unit_.clear();
    LabAgri = farm.Nom;
    LabTitre = element + "  " + tableName;
    firstYear_ = farm.firstYear();
    Grille0.setRowCount(std::max(draws, 1) + 1);
    Grille0.clearRows(0);
    setTitles(firstYear_);
    nextRow_ = 1;
}

void MonteCarloDrawsEditor::AjouterTirage(const variation::MonteCarloDraw& draw) {
    if (!heldFarm()) return;
    if (nextRow_ >= Grille0.RowCount()) Grille0.setRowCount(nextRow_ + 1);
    draws_.push_back(draw);
    const int r = nextRow_++;
    Grille0.setCell(kColNumber, r, std::to_string(r));
    Grille0.setCell(kColMark, r, kMarkOff);
    Grille0.setCell(kColChain, r, draw.chain);
    for (int j = 0; j < kDrawYears; ++j) Grille0.setCell(kColFirstValue + j, r, valueText(draw.values[static_cast<size_t>(j)]));
}

const std::vector<variation::MonteCarloDraw>& MonteCarloDrawsEditor::draws() { return draws_; }

CL_Agriculteur* MonteCarloDrawsEditor::farm() { return heldFarm(); }

const variation::MonteCarloDraw* MonteCarloDrawsEditor::drawOfRow(int row) {
    if (row < 1 || row > static_cast<int>(draws_.size())) return nullptr;
    return &draws_[static_cast<size_t>(row - 1)];
}

void MonteCarloDrawsEditor::GrilleClick(int col, int row) {
    if (col != kColMark || !drawOfRow(row)) return;
    Grille0.setCell(kColMark, row, marked(row) ? kMarkCleared : kMarkOn);
}

bool MonteCarloDrawsEditor::marked(int row) const {
    return Grille0.contains(kColMark, row) && Grille0.Cells(kColMark, row).starts_with('X');
}

std::vector<output::ChartSeries> MonteCarloDrawsEditor::chartSeries(bool markedOnly) {
    std::vector<output::ChartSeries> series;
    for (int r = 1; r <= static_cast<int>(draws_.size()); ++r) {
        if (markedOnly && !marked(r)) continue;
        const variation::MonteCarloDraw& d = draws_[static_cast<size_t>(r - 1)];
        series.push_back(chartSeriesOf(d.chain, d.values));
    }
    return series;
}

MonteCarloDrawsEditor::ThresholdCount MonteCarloDrawsEditor::CompterSupInf(variation::ThresholdMode mode,
                                                                           const std::string& typed) {
    ThresholdCount c;
    const forms::CellNumber threshold = forms::readCellNumber(typed, forms::decimalField());
    if (!threshold.ok()) {
        services_.tell(forms::numberRefusalMessage(threshold.error, forms::decimalField()), "", Dialogs::Icon::Warning);
        c.refused = true;
        return c;
    }
    c.title = variation::thresholdRowTitle(element_, mode, typed);
    const auto counts = variation::CompterSupInf(draws(), static_cast<float>(threshold.value), mode);
    c.counts.assign(counts.begin(), counts.end());
    return c;
}

std::vector<int> MonteCarloDrawsEditor::CompterSupInf(const std::string& kind, float threshold) {
    const auto mode = kind == "supA" ? variation::ThresholdMode::SupA : variation::ThresholdMode::InfA;
    const auto counts = variation::CompterSupInf(draws(), threshold, mode);
    return {counts.begin(), counts.end()};
}

CL_Agriculteur* MonteCarloDrawsEditor::CalculSel(int row) {
    const variation::MonteCarloDraw* d = drawOfRow(row);
    CL_Agriculteur* farm = heldFarm();
    if (!d || !farm || !farm->DefSim) {
        services_.tell(text(variation::kLettersSection, variation::kNoDrawSelected.key,
                            variation::kNoDrawSelected.french),
                       "", Dialogs::Icon::Warning);
        return nullptr;
    }
    CL_AgriDefSim& def = *farm->DefSim;
    std::memset(def.Chaine, 0, sizeof def.Chaine);
    std::copy_n(d->chain.begin(), std::min<size_t>(d->chain.size(), kDrawYears), def.Chaine);
    // Only a definition with variation uses its chain: without it, or drawing afresh at
    // every calculation, the farm would not give that draw's results.
    def.TypeAlea = 2;
    services_.tell(text(kSection, kToDoKey, kToDoFrench), "", Dialogs::Icon::Information);
    return farm;
}

}  // namespace tarvel::ui
