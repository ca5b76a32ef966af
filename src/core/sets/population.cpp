#include "sets/population.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/CL_Trad.h"
#include "common/numbers.h"
#include "common/text.h"
#include "forms/CL_Excel.h"
#include "forms/cell_texts.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"

namespace tarvel::sets {

// Named, so that a unity batch with the other set sources finds no clash.
namespace population_detail {

constexpr int kSimYears = 10;
// How far a row's float shares may pass 100 by their roundings alone.
constexpr double kShareSlack = 1e-3;

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace population_detail

using population_detail::kShareSlack;
using population_detail::kSimYears;

bool scenarioNameTaken(const CL_Ensemble& set, const std::string& name) {
    for (const CL_NewPop* pop : set.LesNewPop)
        if (population_detail::sameIgnoringCase(pop->Nom, name)) return true;
    return false;
}

CL_NewPop& CreerNewPop(CL_Ensemble& set, const std::string& name) {
    auto* pop = set.LesNewPop.add(new CL_NewPop(name));
    pop->Ensemble = &set;
    for (const CL_AgriEff* line : set.LesAgriEff) pop->LstAgri.add(newFarmType(*line));
    return *pop;
}

// ------------------------------------------------------------ transition matrix

TransitionMatrix::TransitionMatrix(CL_NewPop& pop) : pop_(pop) {
    const int n = typeCount();
    for (int i = 0; i < n; ++i) {
        OwnedList<CL_Suite>& list = pop_.LstAgri[i]->LstSuite;
        for (int k = list.Count() - 1; k >= 0; --k) {
            int dest = list[k]->NoDest;
            if (dest != CL_Suite::Disparu && (dest < 0 || dest >= n)) {
                list.removeAt(k);
                ++dropped_;
            }
        }
        if (!find(i, i)) list.insert(0, new CL_Suite(i, 100, 100));
        MajDiagonale(i);
    }
}

int TransitionMatrix::destinationOf(int column) const {
    return column == disparuColumn() ? CL_Suite::Disparu : column;
}

CL_Suite* TransitionMatrix::find(int type, int column) const {
    int dest = destinationOf(column);
    for (CL_Suite* t : pop_.LstAgri[type]->LstSuite)
        if (t->NoDest == dest) return t;
    return nullptr;
}

CL_Suite& TransitionMatrix::stay(int type) { return *find(type, type); }

const CL_Suite* TransitionMatrix::transition(int type, int column) const { return find(type, column); }

bool TransitionMatrix::fits(int type, int column, float pcentEff, float pcentSurf) const {
    if (column == type) return true;  // the stay cell gives way to the recomputed share
    const int dest = destinationOf(column);
    double eff = pcentEff, surf = pcentSurf;
    for (const CL_Suite* t : pop_.LstAgri[type]->LstSuite) {
        if (t->NoDest == type || t->NoDest == dest) continue;
        eff += t->PcentEff;
        surf += t->PcentSurf;
    }
    return eff <= 100 + kShareSlack && surf <= 100 + kShareSlack;
}

bool TransitionMatrix::setTransition(int type, int column, float pcentEff, float pcentSurf) {
    if (!fits(type, column, pcentEff, pcentSurf)) return false;
    if (CL_Suite* old = find(type, column)) {
        old->PcentEff = pcentEff;
        old->PcentSurf = pcentSurf;
    } else {
        pop_.LstAgri[type]->LstSuite.add(new CL_Suite(destinationOf(column), pcentEff, pcentSurf));
    }
    MajDiagonale(type);
    return true;
}

void TransitionMatrix::clearTransition(int type, int column) {
    if (column != type) pop_.LstAgri[type]->LstSuite.remove(find(type, column));
    MajDiagonale(type);
}

void TransitionMatrix::MajDiagonale(int type) {
    // Summed exactly, so that 12.5 + 12.5 leaves 75, as shown.
    double eff = 0, surf = 0;
    for (const CL_Suite* t : pop_.LstAgri[type]->LstSuite) {
        if (t->NoDest == type) continue;
        eff += t->PcentEff;
        surf += t->PcentSurf;
    }
    // Shares typed as 33.3 three times and 0.1 pass 100 by a rounding only: the stay is 0.
    auto rest = [](double sum) { return sum > 100 && sum <= 100 + kShareSlack ? 0.0f : static_cast<float>(100 - sum); };
    CL_Suite& s = stay(type);
    s.PcentEff = rest(eff);
    s.PcentSurf = rest(surf);
}

void TransitionMatrix::LireMatrice() {
    const int n = typeCount();
    for (int i = 0; i < n; ++i) {
        OwnedList<CL_Suite>& list = pop_.LstAgri[i]->LstSuite;
        // Column order: the types, then "Disparu" (999 sorts after every type).
        OwnedList<CL_Suite> ordered;
        ordered.add(list.release(list.indexOf(&stay(i))));
        while (!list.empty()) {
            int first = 0;
            for (int k = 1; k < list.Count(); ++k)
                if (list[k]->NoDest < list[first]->NoDest) first = k;
            ordered.add(list.release(first));
        }
        list = std::move(ordered);
        MajDiagonale(i);
    }
}

forms::CellNumber readPercent(std::string_view text) { return forms::readCellNumber(text, kPercentField); }

std::string transitionText(const CL_Suite& t) {
    auto shortest = [](float v) {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        return ec == std::errc() ? std::string(buf, end) : std::string();
    };
    return shortest(t.PcentEff) + "    " + shortest(t.PcentSurf);
}

// ------------------------------------------------------------ simulation

PopulationCrops Simuler(const OwnedList<CL_Agri>& types) {
    const int n = types.Count();
    // Products and sums in extended precision, stored as 32-bit floats at each step.
    using Ext = long double;
    for (CL_Agri* a : types) {
        for (int t = 1; t < kSimYears; ++t) a->Effectif[t] = a->SurfUnitaire[t] = a->SurfTotale[t] = 0;
        a->SurfTotale[0] = static_cast<float>(Ext(a->SurfUnitaire[0]) * a->Effectif[0]);
    }
    for (int t = 0; t + 1 < kSimYears; ++t) {
        for (const CL_Agri* source : types)
            for (const CL_Suite* move : source->LstSuite) {
                if (move->NoDest < 0 || move->NoDest >= n) continue;  // "Disparu" or no such type
                CL_Agri* d = types[move->NoDest];
                d->Effectif[t + 1] = static_cast<float>(d->Effectif[t + 1] + Ext(0.01) * source->Effectif[t] * move->PcentEff);
                d->SurfTotale[t + 1] =
                    static_cast<float>(d->SurfTotale[t + 1] + Ext(0.01) * source->SurfTotale[t] * move->PcentSurf);
            }
        for (CL_Agri* a : types)
            a->SurfUnitaire[t + 1] = a->Effectif[t + 1] != 0 ? static_cast<float>(Ext(a->SurfTotale[t + 1]) / a->Effectif[t + 1]) : 0;
    }

    PopulationCrops crops;
    for (const CL_Agri* a : types)
        for (CL_EltNP* crop : a->LstCulture) {
            for (int t = 1; t < kSimYears; ++t)
                crop->Surface[t] = a->SurfUnitaire[0] != 0
                                       ? static_cast<float>(Ext(crop->Surface[0]) * a->SurfUnitaire[t] / a->SurfUnitaire[0])
                                       : 0;
            const std::string name = crop->Culture ? crop->Culture->Nom : std::string();
            CL_Categorie* category = crop->Culture ? crop->Culture->Categorie : nullptr;
            auto c = std::find_if(crops.LstCultureNP.begin(), crops.LstCultureNP.end(),
                                  [&](const CL_CultureNP& e) { return e.Nom == name; });
            if (c == crops.LstCultureNP.end()) c = crops.LstCultureNP.insert(c, CL_CultureNP{name, category, {}});
            auto g = std::find_if(crops.LstCategorieNP.begin(), crops.LstCategorieNP.end(),
                                  [&](const CL_CategorieNP& e) { return e.Categorie == category; });
            if (g == crops.LstCategorieNP.end()) g = crops.LstCategorieNP.insert(g, CL_CategorieNP{category, {}});
            for (int t = 0; t < kSimYears; ++t) {
                Ext area = Ext(crop->Surface[t]) * a->Effectif[t];
                c->Surface[t] = static_cast<float>(c->Surface[t] + area);
                g->Surface[t] = static_cast<float>(g->Surface[t] + area);
            }
        }
    return crops;
}

void InsererDans(const PopulationCrops& crops, CL_Agriculteur& farm) {
    for (CL_Valeur* line : farm.Assolement) {
        if (!line || !line->Atelier) continue;
        for (const CL_CultureNP& c : crops.LstCultureNP)
            if (c.Nom == line->Atelier->Nom) std::copy(c.Surface.begin(), c.Surface.end(), line->Valeur);
    }
}

// ------------------------------------------------------------ tables

namespace population_detail {

template <class Values>
PopulationRow valueRow(std::string label, RowKind kind, const Values& values, int decimals) {
    PopulationRow row{std::move(label), kind, {}};
    for (int t = 0; t < kSimYears; ++t) row.cells[t] = numbers::formatNumber(values[t], decimals);
    return row;
}

std::string farmName(const CL_Agri& a) { return a.Agri ? a.Agri->Nom : std::string(); }

std::string categoryName(const CL_Categorie* c) { return c ? c->Nom : std::string(); }

std::string text(const SimulationText& t) { return messageOr(kSimulationSection, t.key, t.french); }

// A table of `rows` grid rows, the heading row included.
PopulationTable table(std::string origine, std::string title, size_t rows) {
    PopulationTable t{std::move(origine), std::move(title), {}};
    t.rows.reserve(rows - 1);
    return t;
}

void padTo(PopulationTable& t, size_t rows) {
    if (t.rows.size() < rows - 1) t.rows.resize(rows - 1);
}

}  // namespace population_detail

using population_detail::categoryName;
using population_detail::farmName;
using population_detail::padTo;
using population_detail::table;
using population_detail::text;
using population_detail::valueRow;

namespace population_detail {

// After the types' rows: an empty row, the total of the surfaces, the table padded
// to its row count and its equal values marked.
PopulationTable closedWithTotal(PopulationTable& t, const std::array<double, kSimYears>& total, size_t rows,
                                int decimals) {
    t.rows.emplace_back();
    t.rows.push_back(valueRow(text(kTotalSurfaces), RowKind::Total, total, decimals));
    padTo(t, rows);
    MarquerEgaux(t);
    return std::move(t);
}

// A table of the farm types, the rows of each written by `typeRows`, closed with
// the total of their surfaces.
template <class TypeRows>
PopulationTable typesTable(const OwnedList<CL_Agri>& types, const std::string& tag, const SimulationText& title,
                           int decimals, TypeRows typeRows) {
    const size_t rows = 3 * static_cast<size_t>(types.Count()) + 3;
    PopulationTable t = table(tag, text(title), rows);
    std::array<double, kSimYears> total{};
    for (const CL_Agri* a : types) {
        typeRows(t, *a);
        for (int y = 0; y < kSimYears; ++y) total[y] += a->SurfTotale[y];
    }
    return closedWithTotal(t, total, rows, decimals);
}

}  // namespace population_detail

using population_detail::typesTable;

PopulationTable AffEffectifs(const OwnedList<CL_Agri>& types, const std::string& tag, int decimals) {
    return typesTable(types, tag, kTitreEffectifs, decimals, [decimals](PopulationTable& t, const CL_Agri& a) {
        t.rows.push_back(valueRow(farmName(a), RowKind::Plain, a.Effectif, decimals));
        t.rows.push_back(valueRow(text(kSurfUnitaire), RowKind::SubTotal, a.SurfUnitaire, 0));
        t.rows.push_back(valueRow(text(kSurfTotale), RowKind::Total, a.SurfTotale, decimals));
    });
}

PopulationTable AffSurfaces(const OwnedList<CL_Agri>& types, const std::string& tag, int decimals) {
    return typesTable(types, tag, kTitreSurfaces, decimals, [decimals](PopulationTable& t, const CL_Agri& a) {
        t.rows.push_back(valueRow(farmName(a), RowKind::Plain, a.SurfTotale, decimals));
    });
}

PopulationTable AffResume(const OwnedList<CL_Agri>& types, const std::string& tag, int decimals) {
    const size_t rows = 3 * static_cast<size_t>(types.Count()) + 3;
    PopulationTable t = table(tag, text(kTitreResume), rows);
    std::array<double, kSimYears> surfaces{}, heads{};
    for (const CL_Agri* a : types) {
        PopulationRow row{farmName(*a), RowKind::None, {}};
        for (int y = 0; y < kSimYears; ++y) {
            char cell[96];
            // One line: a line break drawn in a one-line cell cut the pair to "12 1...".
            std::snprintf(cell, sizeof cell, "%4.0f  %4.0f", double(a->Effectif[y]), double(a->SurfUnitaire[y]));
            row.cells[y] = cell;
            surfaces[y] += double(a->Effectif[y]) * a->SurfUnitaire[y];
            heads[y] += a->Effectif[y];
        }
        t.rows.push_back(std::move(row));
    }
    t.rows.emplace_back();
    t.rows.push_back(valueRow(text(kTotalSurfaces), RowKind::Total, surfaces, decimals));
    t.rows.push_back(valueRow(text(kEffectifTotal), RowKind::None, heads, decimals));
    padTo(t, rows);
    MarquerEgaux(t);
    return t;
}

PopulationTable AffAssolEnsemble(const PopulationCrops& crops, int decimals) {
    const size_t rows = crops.LstCultureNP.size() + crops.LstCategorieNP.size() + 2;
    PopulationTable t = table("AffAssolEnsemble", text(kTitreAssol), rows);
    std::array<double, kSimYears> total{};
    for (const CL_CategorieNP& g : crops.LstCategorieNP) {
        for (const CL_CultureNP& c : crops.LstCultureNP)
            if (c.Categorie == g.Categorie) t.rows.push_back(valueRow("  " + c.Nom, RowKind::Plain, c.Surface, decimals));
        t.rows.push_back(valueRow(categoryName(g.Categorie), RowKind::SubTotal, g.Surface, decimals));
        for (int y = 0; y < kSimYears; ++y) total[y] += g.Surface[y];
    }
    t.rows.push_back(valueRow(text(kTotal), RowKind::Total, total, decimals));
    MarquerEgaux(t);
    return t;
}

PopulationTable AffCategorieEnsemble(const PopulationCrops& crops, int decimals) {
    const size_t rows = crops.LstCategorieNP.size() + 2;
    PopulationTable t = table("AffCategorieEnsemble", text(kTitreCategories), rows);
    std::array<double, kSimYears> total{};
    for (const CL_CategorieNP& g : crops.LstCategorieNP) {
        t.rows.push_back(valueRow(categoryName(g.Categorie), RowKind::SubTotal, g.Surface, decimals));
        for (int y = 0; y < kSimYears; ++y) total[y] += g.Surface[y];
    }
    t.rows.push_back(valueRow(text(kTotal), RowKind::Total, total, decimals));
    MarquerEgaux(t);
    return t;
}

void MarquerEgaux(PopulationTable& table) {
    for (PopulationRow& row : table.rows) {
        if (row.label.empty()) continue;
        std::string left = row.cells[0];
        for (int y = 1; y < kSimYears; ++y) {
            std::string own = row.cells[y];
            if (own == left) row.cells[y] = kEqualMark;
            left = std::move(own);
        }
    }
}

std::span<const SimulationText> simulationTexts() {
    static constexpr SimulationText all[] = {kTitreEffectifs, kSurfUnitaire, kSurfTotale,     kTotalSurfaces,
                                             kTitreSurfaces,  kTitreResume,  kEffectifTotal,  kTitreAssol,
                                             kTitreCategories, kTotal,       kPasTexte};
    return all;
}

// ------------------------------------------------------------ grid writer

bool LigneVide(const CellTable& grid, int row) {
    for (int c = 0; c < grid.ColCount; ++c)
        if (!tarvel::text::trimmed(grid.cell(c, row)).empty()) return false;
    return true;
}

void EcrireGrille(CL_Excel& excel, const CellTable& grid, const std::string& title) {
    excel.FinLigne();
    excel.EcrireEntete();
    excel.FinLigne();
    excel.rawText(title);
    excel.FinLigne();
    for (int c = 0; c < grid.ColCount; ++c) excel.textCell(grid.cell(c, 0));
    excel.FinLigne();
    for (int r = 1; r < grid.RowCount; ++r) {
        if (LigneVide(grid, r)) continue;
        for (int c = 0; c < grid.ColCount; ++c) {
            const std::string t = tarvel::text::trimmed(grid.cell(c, r));
            if (t.empty()) {
                excel.emptyCell();
            } else if (t[0] >= '1' && t[0] <= '9') {
                // The digits of the whole cell read as one number: "10    20" is 1020.
                // What reads as no number (two decimal parts) goes as it stands, in its cell.
                const auto v = forms::valueOfText(t);
                excel.textCell(v ? CL_Excel::gridNumber(*v) : t);
            } else {
                excel.textCell(t);
            }
        }
        excel.FinLigne();
    }
    excel.FinLigne();
}

}  // namespace tarvel::sets
