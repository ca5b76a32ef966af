#include "treasury/treasury_settings_grid.h"

#include <string>

#include "common/CL_Trad.h"
#include "common/text.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_PossibOcPlact.h"
#include "treasury/treasury_numbers.h"

namespace tarvel::treasury {

namespace {

// The word of a maximum without a limit in the language loaded ("Sans", "None"...):
// shown in its cells and read back, as the French word is.
std::string noMaximumWord() { return tarvel::text::trimmed(messageOr("TresoDefOcccFrm", "L_SansMaxi", "Sans")); }

bool meansNoMaximum(std::string_view text) {
    const std::string t = tarvel::text::trimmed(text);
    return t == "Sans" || (!t.empty() && t == noMaximumWord());
}

}  // namespace

namespace {
constexpr int kValueRows[] = {TreasurySettingsGrid::kTauxOc1, TreasurySettingsGrid::kMaxiOc1,
                              TreasurySettingsGrid::kTauxOc2, TreasurySettingsGrid::kMaxiOc2,
                              TreasurySettingsGrid::kTauxPlact, TreasurySettingsGrid::kMaxiPlact};

bool isHeadingRow(int row) {
    return row == TreasurySettingsGrid::kOc1 || row == TreasurySettingsGrid::kOc2 || row == TreasurySettingsGrid::kPlact;
}
bool isMaxiRow(int row) {
    return row == TreasurySettingsGrid::kMaxiOc1 || row == TreasurySettingsGrid::kMaxiOc2 ||
           row == TreasurySettingsGrid::kMaxiPlact;
}
}  // namespace

TreasurySettingsGrid::Texts TreasurySettingsGrid::Texts::fromTables(const Lookup& lookup) {
    Texts t;
    takeTableTexts(lookup, "TresoDefOcccFrm",
                   {{"L_Occc1", &t.occc1}, {"L_Occc2", &t.occc2}, {"L_Placement", &t.placement},
                    {"L_Taux", &t.taux}, {"L_Maxi", &t.maxi}});
    return t;
}

CL_PossibOcPlact* TreasurySettingsGrid::settings() const { return farm_ ? farm_->PossibOcPlact : nullptr; }

void TreasurySettingsGrid::FormActivate(CL_Agriculteur& farm) {
    modified_ = false;
    farm_ = &farm;
    if (!farm.PossibOcPlact) farm.PossibOcPlact = new CL_PossibOcPlact;
    layOut();
    VersGrille();
}

void TreasurySettingsGrid::layOut() {
    Grille0 = CellTable(kCols, kRows);
    Grille0.setCell(0, kOc1, texts.occc1);
    Grille0.setCell(0, kOc2, texts.occc2);
    Grille0.setCell(0, kPlact, texts.placement);
    for (int row : {kTauxOc1, kTauxOc2, kTauxPlact}) Grille0.setCell(0, row, texts.taux);
    for (int row : {kMaxiOc1, kMaxiOc2, kMaxiPlact}) Grille0.setCell(0, row, texts.maxi);
}

float* TreasurySettingsGrid::valuesOfRow(int row) const {
    CL_PossibOcPlact* s = settings();
    if (!s) return nullptr;
    switch (row) {
        case kTauxOc1: return s->TauxOc1;
        case kMaxiOc1: return s->MaxOc1;
        case kTauxOc2: return s->TauxOc2;
        case kMaxiOc2: return s->MaxOc2;
        case kTauxPlact: return s->TauxPlact;
        case kMaxiPlact: return s->Plact;
        default: return nullptr;
    }
}

int TreasurySettingsGrid::decimalsOfRow(int row) { return isMaxiRow(row) ? 0 : 2; }

void TreasurySettingsGrid::VersGrille() {
    if (!farm_) return;
    const int an0 = farm_->firstYear();
    for (int c = 1; c < kCols; ++c) {
        // A year is no amount: no thousands separator ("2026", not "2 026").
        Grille0.setCell(c, kYearRow, std::to_string(an0 + c - 1));
        for (int row : {kOc1, kOc2, kPlact}) Grille0.setCell(c, row, "  ...");
        for (int row : kValueRows)
            if (const float* v = valuesOfRow(row)) Grille0.setCell(c, row, TexteVal(v[c - 1], decimalsOfRow(row)));
    }
}

void TreasurySettingsGrid::DeGrille() {
    for (int row : kValueRows) {
        float* v = valuesOfRow(row);
        if (!v) return;
        for (int c = 1; c < kCols; ++c) v[c - 1] = LireVal(Grille0.cell(c, row));
    }
}

std::string TreasurySettingsGrid::TexteVal(float value, int decimals) {
    return value == kSans ? "  " + noMaximumWord() : treasury::TexteVal(value, decimals);
}

float TreasurySettingsGrid::LireVal(std::string_view text) {
    if (meansNoMaximum(text)) return kSans;
    const forms::CellNumber n = forms::readCellNumber(text, forms::decimalField());
    return n.ok() ? static_cast<float>(n.value) : 0.0f;
}

forms::NumberField TreasurySettingsGrid::fieldOfRow(int row) {
    return isMaxiRow(row) ? forms::decimalField(0) : forms::decimalField(0, 100);
}

bool TreasurySettingsGrid::isValueCell(int col, int row) {
    return col >= 1 && col < kCols && row > kYearRow && row < kRows && !isHeadingRow(row);
}

bool TreasurySettingsGrid::Grille0KeyPress(int col, int row, char key) const {
    if (!isValueCell(col, row)) return false;
    return tarvel::text::isAsciiDigit(key) || key == '.' || key == '\b';
}

bool TreasurySettingsGrid::cellEdited(int col, int row, std::string text) {
    refusal.clear();
    if (!isValueCell(col, row)) return false;
    if (!(isMaxiRow(row) && meansNoMaximum(text))) {
        const forms::NumberField field = fieldOfRow(row);
        const forms::CellNumber n = forms::readCellNumber(text, field);
        if (!n.ok()) {
            refusal = forms::numberRefusalMessage(n.error, field);
            return false;
        }
    }
    Grille0.setCell(col, row, std::move(text));
    modified_ = true;
    return true;
}

bool TreasurySettingsGrid::SansMaxiClick() {
    if (!isValueCell(Col, Row) || !isMaxiRow(Row)) return false;
    Grille0.setCell(Col, Row, noMaximumWord());
    modified_ = true;
    return true;
}

bool TreasurySettingsGrid::copyRight(int col, int row, bool checkSource) {
    if (!isValueCell(col, row)) return false;
    const std::string source = Grille0.cell(col, row);
    if (checkSource && source.empty()) return false;
    bool copied = false;
    for (int c = col + 1; c < kCols; ++c) {
        if (!ReportTout && Grille0.cell(c, row).size() >= 2) continue;
        Grille0.setCell(c, row, source);
        copied = true;
    }
    if (copied) modified_ = true;
    return copied;
}

bool TreasurySettingsGrid::BtReportDroitClick() { return copyRight(Col, Row, true); }

bool TreasurySettingsGrid::BtRepToutDroitClick() {
    if (Col < 1 || Col >= kCols) return false;
    bool copied = false;
    for (int row : kValueRows) copied = copyRight(Col, row, false) || copied;
    return copied;
}

bool TreasurySettingsGrid::FormCloseQuery() {
    if (modified_) DeGrille();
    return true;
}

void TreasurySettingsGrid::BtBnCalculClick() {
    if (modified_) DeGrille();
    if (showResults) showResults();
}

void TreasurySettingsGrid::Stocker() {
    DeGrille();
    // The values typed show as the stored ones do.
    VersGrille();
    modified_ = false;
}

}  // namespace tarvel::treasury
