/*
 * Converts between an activity's model data and the text cells of its editing grids, and works out
 * the titles and totals shown around them. Advances are stored as runs of months: filling a grid
 * spreads the runs into a table of twelve values per period, and reading it back rebuilds runs
 * from such a table. Grid cells are addressed column first, then row. The functions share no
 * state, but the arrays they read are sized by the number of periods, so fitToPeriods has to run
 * after that number changes.
 */
#include "activity/activity_grids.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "common/numbers.h"
#include "common/text.h"
#include "forms/cell_texts.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"

namespace tarvel::activity {

namespace {

// The format must take exactly one int; snprintf cuts a longer result to 31 characters instead of
// overrunning the buffer.
std::string printf1(const char* format, int a) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, a);
    return buf;
}

std::string printf2(const char* format, int a, int b) {
    char buf[48];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

// The title of each age phase of a species, stopping after the open one.
std::vector<std::string> phaseTitles(const CL_Espece& e, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count && i < CL_Espece::kMaxPhases; ++i) {
        const int s = e.Phase[i];
        // Phase holds starting years, and a phase ends the year before the next one starts. A next
        // start of 0, or the end of the array, marks the open phase. Starts 1, 4, 5, 0 give "   1
        // -  3", "   4" and "   5 ...".
        const int n = i + 1 < CL_Espece::kMaxPhases ? e.Phase[i + 1] : 0;
        if (n == s + 1) {
            out.push_back(printf1("  %2d", s));
        } else if (n != 0) {
            out.push_back(printf2("  %2d - %2d", s, n - 1));
        } else {
            out.push_back(printf1("  %2d ...", s));
            break;
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> TitresPeriodes(int nature, int nbPhase, const CL_Espece* espece,
                                        const std::string& avant) {
    std::vector<std::string> out{avant};
    int years = 0;
    if (nature == kAnimaux || nature == kCulture) years = 2;
    if (nature == kVivrier) years = 4;
    for (int y = 1; y <= years; ++y) out.push_back(printf1("  %d", y));
    // Period 0 already has its title, which leaves nbPhase - 1 for the phases.
    if (nature == kPerenne && espece)
        for (std::string& t : phaseTitles(*espece, nbPhase - 1)) out.push_back(std::move(t));
    // Only shortens the list: a crop with nbPhase 2 keeps `avant` and "  1", while a species with
    // few phases gets no padding.
    if (nbPhase >= 1 && static_cast<int>(out.size()) > nbPhase) out.resize(static_cast<size_t>(nbPhase));
    return out;
}

std::vector<std::string> sideGridTitles(int nature, int nbPhase, const CL_Espece* espece,
                                     const std::string& avant) {
    // Unlike TitresPeriodes, the result has one entry per period, so a period without a phase
    // title keeps an empty string.
    std::vector<std::string> out(static_cast<size_t>(std::max(nbPhase, 0)));
    if (out.empty()) return out;
    out[0] = avant;
    if (nature == kPerenne) {
        std::vector<std::string> phases = espece ? phaseTitles(*espece, nbPhase - 1) : std::vector<std::string>{};
        for (size_t i = 0; i < phases.size() && i + 1 < out.size(); ++i) out[i + 1] = phases[i];
    } else {
        for (int i = 1; i < nbPhase; ++i) out[static_cast<size_t>(i)] = printf1("   %d", i);
    }
    return out;
}

double pricePerUnit(float prix, float ratio21) {
    // A ratio of 0 has to be caught before the division. Otherwise a price of 1500 with a ratio of
    // 1000 gives 1.5.
    if (ratio21 == 1.0f || ratio21 == 0.0f) return prix;
    return static_cast<double>(prix) / ratio21;
}

std::vector<double> chargeTotals(const CL_Atelier& a) {
    std::vector<double> totals(static_cast<size_t>(std::clamp(a.NbPhase, 0, CL_Atelier::kMaxPhases)), 0.0);
    for (const CL_ItemParAtelier* line : a.V_Charge) {
        if (!line->Item) continue;
        const CL_SystemeUnite* s = line->Item->Systeme;
        const double price = pricePerUnit(line->Item->Prix, s ? s->Ratio21 : 1.0f);
        // Bounded by both sizes, since a line may hold fewer or more values than the activity has
        // periods.
        for (size_t p = 0; p < totals.size() && p < line->Valeurs.size(); ++p)
            if (line->Valeurs[p] != 0.0f) totals[p] += line->Valeurs[p] * price;
    }
    return totals;
}

std::vector<std::array<float, 12>> monthsFromAdvances(const CL_Vecteur<CL_EEF>& runs, int nbPhase) {
    std::vector<std::array<float, 12>> months(static_cast<size_t>(std::max(nbPhase, 0)));
    for (auto& m : months) m.fill(0.0f);
    for (const CL_EEF* run : runs) {
        // Months count from 1, so month 14 falls in period 1, index 1. Where runs overlap, the
        // later one in the list overwrites the earlier.
        for (int m = std::max(run->Debut, 1); m <= run->Fin; ++m) {
            const int p = (m - 1) / 12;
            if (p >= nbPhase) break;
            months[static_cast<size_t>(p)][static_cast<size_t>((m - 1) % 12)] = run->Valeur;
        }
    }
    return months;
}

std::vector<AdvanceRun> advancesFromMonths(const std::vector<std::array<float, 12>>& months) {
    std::vector<AdvanceRun> runs;
    for (size_t p = 0; p < months.size(); ++p) {
        const int base = 12 * static_cast<int>(p);
        int m = 0;
        while (m < 12) {
            const float v = months[p][static_cast<size_t>(m)];
            if (v == 0.0f) {
                ++m;
                continue;
            }
            // The search stops at month 12, so a run never crosses into the next period: months 11
            // to 14 at 5 come back as 11 to 12 and 13 to 14.
            int last = m;
            while (last + 1 < 12 && months[p][static_cast<size_t>(last + 1)] == v) ++last;
            runs.push_back({base + m + 1, base + last + 1, v});
            m = last + 1;
        }
    }
    return runs;
}

void fillAdvanceGrid(CellTable& grid, const CL_Vecteur<CL_EEF>& runs, int nbPhase) {
    const auto months = monthsFromAdvances(runs, nbPhase);
    for (size_t p = 0; p < months.size(); ++p)
        for (int m = 0; m < 12; ++m) {
            const float v = months[p][static_cast<size_t>(m)];
            // A zero month leaves its cell untouched, so text already there stays.
            if (v != 0.0f) grid.setCell(static_cast<int>(p) + 1, m + 1, numbers::formatNumber(v, 0));
        }
}

std::vector<AdvanceRun> readAdvanceGrid(const CellTable& grid, int nbPhase) {
    std::vector<std::array<float, 12>> months(static_cast<size_t>(std::max(nbPhase, 0)));
    for (size_t p = 0; p < months.size(); ++p)
        for (int m = 0; m < 12; ++m)
            months[p][static_cast<size_t>(m)] = static_cast<float>(
                forms::checkedCellNumber(grid.cell(static_cast<int>(p) + 1, m + 1), kActivityValueField));
    return advancesFromMonths(months);
}

std::vector<float> readValues(const CellTable& grid, int row, int firstCol, int count) {
    std::vector<float> out(static_cast<size_t>(std::max(count, 0)), 0.0f);
    for (int k = 0; k < count; ++k)
        out[static_cast<size_t>(k)] =
            static_cast<float>(forms::checkedCellNumber(grid.cell(firstCol + k, row), kActivityValueField));
    return out;
}

bool ligneVide(const CellTable& grid, int row, int firstCol) {
    // A firstCol at or past ColCount checks no cell and gives true.
    for (int c = firstCol; c < grid.ColCount; ++c)
        if (!forms::isBlankText(grid.cell(c, row))) return false;
    return true;
}

double labourTotals(CellTable& grid) {
    const int last = grid.RowCount - 1;
    double all = 0.0;
    if (last < 1) return all;
    for (int c = 1; c < grid.ColCount; ++c) {
        double sum = 0.0;
        // Stops before the totals row, so calling this again does not add the old totals in.
        for (int r = 1; r < last; ++r) sum += CL_BesTrav::LireCellule(grid.cell(c, r));
        grid.setCell(c, last, sum != 0.0 ? numbers::formatNumber(sum, 2) : std::string());
        all += sum;
    }
    return all;
}

std::optional<int> wholeNumber(std::string_view textIn) {
    const std::string t = text::trimmed(std::string(textIn));
    if (t.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" parses as 12 and is refused
    // only by the end check. A number too large for int is refused through ec.
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

void fitToPeriods(CL_Atelier& a) {
    const int n = std::clamp(a.NbPhase, 0, CL_Atelier::kMaxPhases);
    for (CL_Vecteur<CL_ItemParAtelier>* v : a.lineVectors())
        for (CL_ItemParAtelier* line : *v)
            if (static_cast<int>(line->Valeurs.size()) != n) line->Valeurs.resize(static_cast<size_t>(n), 0.0f);
    if (a.PImmoExiste) a.PImmo.resize(static_cast<size_t>(n), 0.0f);
    if (a.PImmoFamExiste) a.PImmoFam.resize(static_cast<size_t>(n), 0.0f);
    for (CL_BesTrav* need : a.V_BesTrav) {
        // Both the stored count and the matrix width must match; a missing matrix is built even
        // when the count is right.
        if (need->NbPhase == n && need->Besoins && need->Besoins->NbCol == n) continue;
        auto* m = new CL_Matrice(need->Besoins ? need->Besoins->NbLigne : std::max(need->NbPeriodeCal, 0), n);
        // Copies only the columns both matrices have: going from 3 periods to 5 copies columns 0
        // to 2, from 5 to 3 drops the last two.
        if (need->Besoins)
            for (int j = 0; j < std::min(n, need->Besoins->NbCol); ++j)
                for (int i = 0; i < m->NbLigne; ++i) m->MetVal(i, j, need->Besoins->Val(i, j));
        // The need owns its matrix, and the old one can go only after its values have been copied.
        delete need->Besoins;
        need->Besoins = m;
        need->NbPhase = n;
    }
}

}  // namespace tarvel::activity
