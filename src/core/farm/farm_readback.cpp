// Reading the farm grid back into the farm, and storing its row order.

#include <algorithm>
#include <climits>
#include <type_traits>
#include <utility>

#include "common/text.h"
#include "farm/farm_entry.h"
#include "farm/farm_record_lists.h"
#include "farm/farm_row_copy.h"
#include "forms/cell_texts.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/CL_EnCours.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_PolStock.h"
#include "model/CL_Sub.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::farm {

float storedNumber(const FarmGrid& grid, int col, int row, float current) {
    if (grid.unchanged(col, row)) return current;
    const forms::CellNumber n = forms::readCellNumber(grid.text(col, row), forms::decimalField());
    return n.ok() ? static_cast<float>(n.value) : current;
}

int storedWhole(const FarmGrid& grid, int col, int row, int current) {
    if (grid.unchanged(col, row)) return current;
    const forms::CellNumber n = forms::readCellNumber(grid.text(col, row), forms::wholeField());
    return n.ok() ? static_cast<int>(n.value) : current;
}

float RowReader::number(int col, float current) const { return storedNumber(grid_, col, row_, current); }

int RowReader::whole(int col, int current) const { return storedWhole(grid_, col, row_, current); }

std::string RowReader::text(int col) const { return text::trimmed(grid_.text(col, row_)); }

char RowReader::letter(int col) const {
    const std::string t = text(col);
    return t.empty() ? ' ' : t[0];
}

void RowReader::monthYear(int col, int& year, int& month) const {
    if (grid_.unchanged(col, row_)) return;
    const forms::MonthYear d = forms::readMonthYear(grid_.text(col, row_));
    if (d.error == forms::CellError::Empty) {
        year = month = 0;
        return;
    }
    // A date that cannot be read (the row checks refuse it) never replaces the record's.
    if (d.error != forms::CellError::None) return;
    year = d.year;
    month = d.month;
}

char RowReader::choice(int col, std::string_view allowed, char current) {
    if (grid_.unchanged(col, row_) && allowed.find(current) != std::string_view::npos) return current;
    const forms::Choice c = forms::readChoice(grid_.text(col, row_), allowed);
    if (rewrite_) {
        grid_.set(col, row_, std::string(1, c.letter));
        if (c.defaulted && messages_) messages_->push_back(c.message);
    }
    return c.letter;
}

void copyRow(RowReader& in, CL_EmpLT& e) {
    e.Nom = in.text(2);
    e.Montant = in.number(3, e.Montant);
    e.Duree = in.whole(4, e.Duree);
    e.Taux = in.number(5, e.Taux);
    e.Duree2 = in.whole(6, e.Duree2);
    e.Taux2 = in.number(7, e.Taux2);
    e.Type = in.text(8);
    in.monthYear(9, e.AReal, e.MReal);
    in.monthYear(10, e.ARemb, e.MRemb);
    e.Pour = in.choice(11, "EP", e.Pour);
}

namespace {

// Short loans and placements have the same columns: name, amount, rate, kind (the
// caller's), start, term, for whom.
template <class T>
void copyTermRow(RowReader& in, T& e, int& termYear, int& termMonth) {
    e.Nom = in.text(2);
    e.Montant = in.number(3, e.Montant);
    e.Taux = in.number(4, e.Taux);
    in.monthYear(6, e.AReal, e.MReal);
    in.monthYear(7, termYear, termMonth);
    e.Pour = in.choice(8, "EP", e.Pour);
}

}  // namespace

void copyRow(RowReader& in, CL_EmpCT& e) {
    copyTermRow(in, e, e.ARemb, e.MRemb);
    e.Type = std::string(1, in.letter(5));
}

void copyRow(RowReader& in, CL_Sub& e) {
    e.Nom = in.text(2);
    e.Montant = in.number(3, e.Montant);
    in.monthYear(4, e.AReal, e.MReal);
    e.Duree = in.whole(5, e.Duree);
}

void copyRow(RowReader& in, CL_Plact& e) {
    copyTermRow(in, e, e.ATerme, e.MTerme);
    e.Type = in.letter(5);
}

void copyRow(RowReader& in, CL_Immo& e) {
    e.Nom = in.text(2);
    e.ValAchat = in.number(3, e.ValAchat);
    in.monthYear(4, e.AAchat, e.MAchat);
    e.TypeAmor = in.letter(5);
    e.Duree = in.whole(6, e.Duree);
    e.ValVente = in.number(8, e.ValVente);
    in.monthYear(9, e.AVente, e.MVente);
}

namespace {

// Years from start to end, within what an int holds.
int years(int end, int start) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(end) - start, INT_MIN, INT_MAX));
}

void copyValues(RowReader& in, float (&values)[10]) {
    for (int y = 0; y < 10; ++y) values[y] = in.number(4 + y, values[y]);
}

// Copies the row into its record, by the record's type.
struct RowCopier {
    RowReader& in;
    const FarmEntryContext& ctx;
    int section;

    void operator()(CL_Valeur& v) const { copyValues(in, v.Valeur); }
    void operator()(CL_Formule& f) const { copyValues(in, f.Valeur); }
    void operator()(CL_Verger& v) const {
        v.Surface = in.number(4, v.Surface);
        v.AnPlant = in.whole(5, v.AnPlant);
        if (section == section::Pluriannuals) {
            // A year beyond what an int holds is a typing error: it stays at the limit.
            const long long end = static_cast<long long>(v.AnPlant) + in.whole(6, years(v.AnArr, v.AnPlant));
            v.AnArr = static_cast<int>(std::clamp<long long>(end, INT_MIN, INT_MAX));
        } else {
            v.AnArr = in.whole(6, v.AnArr);
        }
    }
    template <class T>
        requires requires(RowReader& r, T& t) { copyRow(r, t); }
    void operator()(T& e) const {
        copyRow(in, e);
        if constexpr (std::is_same_v<T, CL_Immo>) {
            CL_Tva* fixedAssetVat = ctx.data ? ctx.data->TvaImmo : nullptr;
            if (!e.Tva && fixedAssetVat) {
                e.Tva = fixedAssetVat;
                e.NoTva = fixedAssetVat->No;
            }
        }
    }
    void operator()(CL_EnCours& e) const {
        e.Valeur = in.number(3, e.Valeur);
        in.monthYear(4, e.APaie, e.MPaie);
    }
    void operator()(CL_Occc& line) const {
        line.Montant = in.number(1, line.Montant);
        line.Pcent = in.number(2, line.Pcent);
        line.Taux = in.number(3, line.Taux);
        line.Frais = line.Pcent / 100 * line.Montant * line.Taux / 100;
    }
};

// Financial rows are copied only for a live status; the rows of values whatever it is.
constexpr bool copiesOnlyLive(int s) { return s >= section::LongLoans && s <= section::Receivables; }

template <class T>
void commonWalk(FarmGrid& grid, CL_Vecteur<T>& list, const FarmEntryContext& ctx,
                std::vector<std::string>* messages, bool removes) {
    const int s = grid.section;
    const bool numbered = !isFormulaSection(s);
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (grid.rowEmpty(r, 1)) continue;
        T* e = grid.objectAs<T>(r);
        if (!e) continue;
        char& status = statusOf(*e);
        if (status == 'N') handToList(grid.rows[r], list, numbered);
        if (!copiesOnlyLive(s) || status == 'N' || status == 'M' || status == 'O') {
            RowReader in(grid, r, true, messages);
            if constexpr (std::is_same_v<T, CL_Occc>) e->Ex = r;
            if constexpr (std::is_invocable_v<RowCopier, T&>) RowCopier{in, ctx, s}(*e);
        }
        status = 'O';
    }
    if (removes) removeDeleted(list);
}

void readSummary(FarmGrid& grid, CL_Vecteur<CL_FN_Xp1>& lines, bool finance) {
    for (int r = 1; r < grid.rowCount(); ++r) {
        auto* line = grid.objectAs<CL_FN_Xp1>(r);
        if (!line || grid.rowEmpty(r, 1)) continue;
        if (lines.indexOf(line) < 0) continue;  // the lines are made by the filling, never here
        RowReader in(grid, r, false);
        const bool opening = r == 1 || (finance && r == EmpGlobal::DetteCT + 1);
        if (opening) {
            for (int k = 0; k < 11; ++k) line->Val[k] = in.number(3 + k, line->Val[k]);
        } else {
            for (int k = 0; k < 10; ++k) line->Val[k] = in.number(4 + k, line->Val[k]);
        }
        line->Flag = 'O';
    }
}

void readPastValues(FarmGrid& grid) {
    for (int r = 1; r < grid.rowCount(); ++r) {
        CL_Elt* e = grid.rows[r].element;
        if (!e || !e->Passe) continue;
        RowReader in(grid, r, false);
        for (int k = 0; k < 5; ++k) e->Passe[k] = in.number(3 + k, e->Passe[k]);
    }
}


// The store a read-back made of the farm, said to the context's data set.
void sectionStored(const FarmEntryContext& ctx, CL_Agriculteur& farm, int s) {
    const std::optional<model::StoreKind> kind = storeKindOfSection(s);
    if (kind && ctx.data) ctx.data->announceFarmStore(farm, *kind);
}

void readInitialStocks(FarmGrid& grid, CL_Agriculteur& farm) {
    for (int r = 1; r < grid.rowCount(); r += 2) {
        if (grid.rowEmpty(r, 1)) continue;
        auto* stock = grid.objectAs<CL_StockIni>(r);
        if (!stock) continue;
        if (stock->Flag == 'N') handToList(grid.rows[r], farm.LesStocks, true);
        if (stock->Flag == 'N' || stock->Flag == 'M' || stock->Flag == 'O') {
            RowReader quantities(grid, r, false);
            RowReader prices(grid, r + 1, false);
            for (int y = 0; y < 10; ++y) {
                stock->quantite[y] = quantities.number(3 + y, stock->quantite[y]);
                stock->prixRevient[y] = prices.number(3 + y, stock->prixRevient[y]);
            }
        }
        stock->Flag = 'O';
    }
    removeDeleted(farm.LesStocks);
}

}  // namespace

void LireStockIni(FarmGrid& grid, CL_Agriculteur& farm, const FarmEntryContext& ctx) {
    readInitialStocks(grid, farm);
    sectionStored(ctx, farm, section::InitialStocks);
}

bool LireLigne(FarmGrid& grid, int row) {
    CL_0* o = grid.object(row);
    if (!o) return false;
    RowReader in(grid, row, true);
    switch (grid.section) {
    case section::LongLoans: copyRow(in, static_cast<CL_EmpLT&>(*o)); return true;
    case section::ShortLoans: copyRow(in, static_cast<CL_EmpCT&>(*o)); return true;
    case section::Subsidies: copyRow(in, static_cast<CL_Sub&>(*o)); return true;
    case section::Placements: copyRow(in, static_cast<CL_Plact&>(*o)); return true;
    case section::Assets: copyRow(in, static_cast<CL_Immo&>(*o)); return true;
    default: return false;
    }
}

namespace {

// The list is rebuilt from the rows; a policy whose row was deleted is deleted.
void readPolicies(FarmGrid& grid, CL_Agriculteur& farm) {
    CL_Vecteur<CL_PolStock>& list = farm.LesPolitiquesStockage;
    std::vector<CL_PolStock*> before(list.begin(), list.end());
    const int numbers = list.NoX;
    list.vide();
    for (int r = 1; r < grid.rowCount(); ++r) {
        auto* policy = grid.objectAs<CL_PolStock>(r);
        if (!policy || list.indexOf(policy) >= 0) continue;
        stockPolicyFromGrid(*policy, grid, r);
        policy->Flag = 'O';
        handToList(grid.rows[r], list, false);
    }
    list.NoX = std::max(list.NoX, numbers);
    for (CL_PolStock* p : before)
        if (list.indexOf(p) < 0) delete p;
}

}  // namespace

void DeGrille(FarmGrid& grid, CL_Agriculteur& farm, const FarmEntryContext& ctx, std::vector<std::string>* messages) {
    const int s = grid.section;
    switch (s) {
    case section::FinanceSummary: readSummary(grid, farm.LesEmpGlobaux, true); return;
    case section::AssetSummary: readSummary(grid, farm.LesImmoGlobales, false); return;
    case section::SmallEquipment:
        for (int r = 1; r < grid.rowCount(); ++r) {
            auto* line = grid.objectAs<CL_Petit>(r);
            if (!line) continue;
            if (line->Flag == 'N') handToList(grid.rows[r], farm.LesPetitsMateriels, true);
            line->ValAchat = RowReader(grid, r, false).number(3, line->ValAchat);
            line->Flag = 'O';
        }
        return;
    case section::InitialStocks: readInitialStocks(grid, farm); break;
    case section::PastValues: readPastValues(grid); break;
    case section::StockPolicies: readPolicies(grid, farm); break;
    default: {
        const bool known = withSectionList(farm, s, [&](auto& list) {
            commonWalk(grid, list, ctx, messages, s != section::Overdrafts);
        });
        if (!known && messages) messages->push_back(kNoReadBack);
    }
    }
    sectionStored(ctx, farm, s);
}

namespace {

constexpr bool hasStoredOrder(int s) {
    return (s >= 0 && s <= 14) || s == section::Assets || s == section::Debts || s == section::Receivables ||
           s == section::InitialStocks;
}

}  // namespace

bool StockerOrdre(const FarmGrid& grid, CL_Agriculteur& farm, const FarmEntryContext& ctx) {
    const int s = grid.section;
    if (!hasStoredOrder(s)) return false;
    sectionStored(ctx, farm, s);
    return withSectionList(farm, s, [&](auto& list) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(*list.begin())>>;
        std::vector<T*> order;
        std::vector<bool> taken(static_cast<std::size_t>(list.Nbelt), false);
        const int step = s == section::InitialStocks ? 2 : 1;
        for (int r = 1; r < grid.rowCount(); r += step) {
            if (grid.rowEmpty(r, 1)) continue;
            T* e = grid.objectAs<T>(r);
            const int at = e ? list.indexOf(e) : -1;
            if (at < 0 || taken[at]) continue;
            taken[at] = true;
            order.push_back(e);
        }
        for (int i = 0; i < list.Nbelt; ++i)
            if (!taken[i]) order.push_back(list[i]);
        std::copy(order.begin(), order.end(), list.begin());
    });
}

bool moveRow(FarmGrid& grid, int row, int direction) {
    if (direction != 1 && direction != -1) return false;
    if (grid.section == section::InitialStocks) {
        if (row % 2 == 0) --row;
        const int target = row + 2 * direction;
        if (row < 1 || target < 1 || row + 1 >= grid.rowCount() || target + 1 >= grid.rowCount()) return false;
        std::swap(grid.rows[row], grid.rows[target]);
        std::swap(grid.rows[row + 1], grid.rows[target + 1]);
        return true;
    }
    const int target = row + direction;
    if (row < 1 || target < 1 || row >= grid.rowCount() || target >= grid.rowCount()) return false;
    std::swap(grid.rows[row], grid.rows[target]);
    return true;
}

}  // namespace tarvel::farm
