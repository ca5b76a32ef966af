#include "model/CL_Repart.h"

#include <charconv>
#include <cmath>

#include "common/numbers.h"
#include "common/text.h"
#include "model/binary_io.h"

using tarvel::numbers::formatNumber;

// ---- CL_IntFloat

void CL_IntFloat::Ecrire(tarvel::io::BinaryWriter& w) const {
    w.i32(Mois);
    w.f32(Valeur);
}

void CL_IntFloat::Lire(tarvel::io::BinaryReader& r) {
    Mois = r.i32();
    Valeur = r.f32();
}

// ---- CL_Repart

std::string CL_Repart::shareText(float share) {
    if (share == 0.0f) return " ";
    bool whole = std::trunc(share) == share;
    return formatNumber(share, whole ? 0 : 2);
}

std::string CL_Repart::amountText(float amount, bool twoDecimals) {
    if (amount == 0.0f) return " ";
    return formatNumber(amount, twoDecimals ? 2 : 0);
}

void CL_Repart::VersGrille(CellTable& grid, float amount, bool twoDecimalAmounts) const {
    bool withAmounts = grid.ColCount > 6;
    // Amount columns are emptied too, so that a month without a share shows no
    // amount left over from the key shown before.
    int lastCol = withAmounts ? 2 * kYears : kYears;
    for (int col = 1; col <= lastCol; ++col)
        for (int row = 1; row <= kMonths; ++row) grid.setCell(col, row, "");

    for (const CL_IntFloat& pair : Detail) {
        int m = pair.Mois;
        if (m < 1 || m > kLastMonth) continue;  // a damaged month never lands outside the grid
        int col = m > 24 ? 3 : m > 12 ? 2 : 1;
        int row = m - (col - 1) * kMonths;
        grid.setCell(col, row, shareText(pair.Valeur));
        if (withAmounts)
            grid.setCell(col + kYears, row, amountText(amount * pair.Valeur / 100, twoDecimalAmounts));
    }
}

void CL_Repart::DeGrille(const CellTable& grid) {
    Detail.clear();
    for (int col = 1; col <= kYears; ++col)
        for (int row = 1; row <= kMonths; ++row) {
            float v = LireCellule(grid.cell(col, row));
            if (v != 0.0f) Detail.emplace_back((col - 1) * kMonths + row, v);
        }
}

float CL_Repart::Total(const CellTable& grid) {
    float total = 0.0f;
    for (int col = 1; col <= kYears; ++col)
        for (int row = 1; row <= kMonths; ++row) total += LireCellule(grid.cell(col, row));
    return total;
}

float CL_Repart::TotalValeurs() const {
    float total = 0.0f;
    for (const CL_IntFloat& pair : Detail) total += pair.Valeur;
    return total;
}

float CL_Repart::LireCellule(std::string_view text) {
    std::string s = tarvel::text::trimmed(text);
    if (s.empty()) return 0.0f;
    bool negative = false;
    std::string kept;
    for (char c : s) {
        if (c == '-')
            negative = true;
        else if (tarvel::text::isAsciiDigit(c) || c == '.')
            kept += c;
    }
    double value = 0.0;
    // The longest leading number is taken ("1.2.3" reads 1.2); nothing readable is 0.
    auto result = std::from_chars(kept.data(), kept.data() + kept.size(), value);
    if (result.ec != std::errc()) value = 0.0;
    float v = static_cast<float>(value);
    return negative ? -v : v;
}

void CL_Repart::Ecrire(tarvel::io::BinaryWriter& w) const {
    w.i32(No);
    w.text(Nom);
    w.i32(NoCategorie);
    w.i32(static_cast<int32_t>(Detail.size()));
    for (const CL_IntFloat& pair : Detail) pair.Ecrire(w);
}

bool CL_Repart::Lire(tarvel::io::BinaryReader& r, const CL_Vecteur<CL_Categorie>& catRepart) {
    No = r.i32();
    Nom = r.text();
    NoCategorie = r.i32();
    int32_t n = r.count(8, "mois de clé de répartition");
    Detail.clear();
    for (int32_t i = 0; i < n && r.ok(); ++i) {
        CL_IntFloat pair;
        pair.Lire(r);
        Detail.push_back(pair);
    }
    Categorie = catRepart.trouve(NoCategorie);
    return r.ok();
}

// ---- CL_ItemRepart

void CL_ItemRepart::Ecrire(tarvel::io::BinaryWriter& w) const {
    w.i32(NoItem);
    w.i32(NoFamille);
    w.ints(NoRepartQ, kYears);
    w.ints(NoRepartV, kYears);
}

bool CL_ItemRepart::Lire(tarvel::io::BinaryReader& r, const CL_Vecteur<CL_Repart>& repart) {
    NoItem = r.i32();
    NoFamille = r.i32();
    r.ints(NoRepartQ, kYears);
    r.ints(NoRepartV, kYears);
    for (int i = 0; i < kYears; ++i) {
        RepartQ[i] = NoRepartQ[i] == -1 ? nullptr : repart.trouve(NoRepartQ[i]);
        RepartV[i] = NoRepartV[i] == -1 ? nullptr : repart.trouve(NoRepartV[i]);
    }
    return r.ok();
}
