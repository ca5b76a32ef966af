#include "farm/summary_check_editor.h"

#include <algorithm>

#include "common/CL_Trad.h"
#include "grid_model.h"

namespace tarvel::ui {

using tarvel::farm::AssetFigures;
using tarvel::farm::FarmGrid;
using tarvel::farm::FinanceFigures;
using tarvel::platform::GridModel;

namespace {

constexpr unsigned kMagenta = 0xFF00FF;
constexpr unsigned kAqua = 0x00FFFF;

// Texts in Windows-1252, as the translation tables give them.
const char* const kAssetLines[] = {
    "La Formule",
    "Valeur R\xe9siduelle[n]=",
    "       Valeur Residuelle(n-1)",
    "       -  Amortissement(n)",
    "       + Achat(n)",
    "       - Revente(n)",
    "       + Production d'immo(n)",
    "N'EST PAS VERIFIEE !",
};
const char* const kFinanceLines[] = {
    "La Formule",
    "Dette[n]=",
    "       Dette(n-1)",
    "       -  Remboursement(n)",
    "       + Nouveau(n)",
    " ",
    "N'EST PAS VERIFIEE !",
};

// The texts of the keys, in order, from the section of the window.
std::vector<std::string> translated(CL_Trad& trad, const char* section, std::initializer_list<const char*> keys) {
    std::vector<std::string> texts;
    for (const char* key : keys) texts.push_back(trad.TrouveTexte(section, key));
    return texts;
}

// The radio group's recompute: the first, the second, or none.
template <class Recompute>
Recompute chosen(int choice, Recompute first, Recompute second, Recompute none) {
    return choice == 0 ? first : choice == 1 ? second : none;
}

}  // namespace

SummaryCheckLook summaryCheckLook(bool failed) {
    if (failed) return {kMagenta, "ERREUR", true};
    return {kAqua, "PAS D'ERREUR", false};
}

AssetSummaryCheck::AssetSummaryCheck()
    : AssetSummaryCheck({std::begin(kAssetLines), std::end(kAssetLines)},
                        {" Valeurs R\xe9siduelles", " Amortissements", " Ne rien faire"}) {}

AssetSummaryCheck::AssetSummaryCheck(std::vector<std::string> lines, std::array<std::string, 3> choices)
    : lines_(std::move(lines)), choices_(std::move(choices)) {}

void AssetSummaryCheck::open(GridModel* grid, const AssetFigures& rows, bool failed) {
    grid_ = grid;
    assets_ = rows;
    failed_ = failed;
}

bool AssetSummaryCheck::recomputeIntoGrid(const std::function<bool(FarmGrid&)>& recompute) {
    FarmGrid copy;
    if (grid_) {
        copy.colCount = grid_->ColCount();
        copy.setRowCount(grid_->RowCount());
        for (int r = 0; r < grid_->RowCount(); ++r)
            for (int c = 0; c < grid_->ColCount(); ++c) copy.set(c, r, grid_->Cells(c, r));
    }
    const bool closes = recompute(copy);
    if (grid_)
        for (int r = 0; r < grid_->RowCount(); ++r)
            for (int c = 0; c < grid_->ColCount(); ++c)
                if (copy.text(c, r) != grid_->Cells(c, r)) grid_->setCell(c, r, copy.text(c, r));
    return closes;
}

bool AssetSummaryCheck::BtBnCalculerClick() {
    if (showModified) showModified();
    return recomputeIntoGrid([this](FarmGrid& g) { return recompute(g); });
}

bool AssetSummaryCheck::recompute(FarmGrid& cells) {
    using tarvel::farm::AssetRecompute;
    return tarvel::farm::recomputeAssets(
        assets_, chosen(choice, AssetRecompute::ResidualValues, AssetRecompute::Depreciation, AssetRecompute::Nothing),
        cells);
}

void AssetSummaryCheck::translate(CL_Trad& trad, const char* section, std::initializer_list<const char*> lineKeys,
                                  std::initializer_list<const char*> choiceKeys) {
    lines_ = translated(trad, section, lineKeys);
    const auto items = translated(trad, section, choiceKeys);
    std::copy(items.begin(), items.end(), choices_.begin());
}

void AssetSummaryCheck::TexteChaine(CL_Trad& trad) {
    translate(trad, "ErreurImmoSommaireFrm",
              {"L_LaFormule", "L_ValResid", "L_ValResidN", "L_Amor", "L_Achat", "L_Revente", "L_ProdImmo", "L_NonVerif"},
              {"L_ValResiduelles", "L_Amors", "L_NeRienFaire"});
}

FinanceSummaryCheck::FinanceSummaryCheck()
    : AssetSummaryCheck({std::begin(kFinanceLines), std::end(kFinanceLines)},
                        {" Dette", " Remboursement", " Ne rien faire"}) {}

void FinanceSummaryCheck::open(GridModel* grid, const FinanceFigures& rows, bool failed) {
    AssetSummaryCheck::open(grid, AssetFigures{}, failed);
    finance_ = rows;
}

bool FinanceSummaryCheck::recompute(FarmGrid& cells) {
    using tarvel::farm::FinanceRecompute;
    return tarvel::farm::recomputeFinance(
        finance_, chosen(choice, FinanceRecompute::Debt, FinanceRecompute::Repayments, FinanceRecompute::Nothing),
        cells);
}

void FinanceSummaryCheck::TexteChaine(CL_Trad& trad) {
    translate(trad, "ErreurFinSommaireFrm",
              {"L_LaFormule", "L_DetteN", "L_DetteN1", "L_RembourN", "L_NouveauN", "L_NonVerif"},
              {"L_Dette", "L_Rembour", "L_NeRienFaire"});
}

}  // namespace tarvel::ui
