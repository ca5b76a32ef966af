#include "calc/formula_order.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/compil_texts.h"
#include "calc/item_formulas.h"
#include "common/error_log.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "forms/dictionary_picks.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_PolStock.h"
#include "model/CL_QuantPrix.h"
#include "model/DataSet.h"

namespace tarvel::calc {

namespace {

constexpr int kNatureIndicator = 19;

// The steps of a year of the calculation, in their order (farm_calculation.cpp). The
// products' values of every year are made once, in the first year
// (CalculProduitsCharges): those of the sales plan, then those of the stock
// policies, then the formulas, line after line, then the products' totals.
enum Step : int {
    SalesPlanValues = 1,
    StockPolicyValues,
    ProductFormulas,
    ProductValues,
    ChargeFormulas,
    ChargeValues,
    ExternalityFormulas,
    StructureFormulas,
    StructureValues,
    ReceiptFormulas,
    ReceiptValues,
    ExpenseFormulas,
    ExpenseValues,
    FamilyReceiptFormulas,
    FamilyReceiptValues,
    FamilyExpenseFormulas,
    FamilyExpenseValues,
    VatStep,
    CashStep,
    AccountsStep,
    IndicatorStep,
};

// A step of a year, and within the step of the product formulas the line; what the
// calculation gives before the years comes first.
struct Moment {
    int year;
    int step;
    int rank = 0;
};
constexpr Moment kBeforeTheYears{-1, 0};
// The products' totals of every year are there once every product has its value.
constexpr Moment kProductValues{0, ProductValues};

bool earlier(Moment a, Moment b) {
    if (a.year != b.year) return a.year < b.year;
    return a.step != b.step ? a.step < b.step : a.rank < b.rank;
}

// When the formulas of a section are read for their year; `rank` places a product's
// line among the product formulas.
std::optional<Moment> readingOf(int section, int year, int rank) {
    switch (section) {
        // Every year's product formulas count as they were read in the first year,
        // each line in its turn.
        case SectionProduits: return Moment{0, ProductFormulas, rank};
        case SectionCharges: return Moment{year, ChargeFormulas};
        case SectionExtNeg:
        case SectionExtPos: return Moment{year, ExternalityFormulas};
        case SectionChStruct: return Moment{year, StructureFormulas};
        case SectionRecDiv: return Moment{year, ReceiptFormulas};
        case SectionDepDiv: return Moment{year, ExpenseFormulas};
        case SectionRecFam: return Moment{year, FamilyReceiptFormulas};
        case SectionDepFam: return Moment{year, FamilyExpenseFormulas};
        default: return std::nullopt;
    }
}

// How the calculation values a product of the farm: the first of its sales plan
// (kept for a product of a formula line or an initial stock), its stock policy (for a
// product the activities give, whose formula line the calculation made or took
// over), its formula line, in the line's turn.
Moment productValue(const CL_Agriculteur& farm, int itemNo) {
    const CL_Formule* line = nullptr;
    int rank = 0;
    for (const CL_Formule* f : farm.LesProduits) {
        if (f && (f->Item ? f->Item->No : f->No) == itemNo) {
            line = f;
            break;
        }
        ++rank;
    }
    bool initialStock = false;
    for (const CL_StockIni* s : farm.LesStocks)
        if (s && (s->Item ? s->Item->No : s->NoItem) == itemNo) initialStock = true;
    if (line || initialStock)
        for (const CL_QuantPrix* sale : farm.LesVentes)
            if (sale && sale->Item && sale->Item->No == itemNo) return {0, SalesPlanValues};
    if (line && line->Origine == 'C')
        for (const CL_PolStock* p : farm.LesPolitiquesStockage)
            if (p && (p->Item ? p->Item->No : p->NoItem) == itemNo) return {0, StockPolicyValues};
    if (line) return {0, ProductFormulas, rank};
    // Valued by nothing: 0 whenever it is read.
    return kBeforeTheYears;
}

// When the value of year j of the items of a family (and of their totals) is there;
// nothing for a family without formulas.
std::optional<Moment> itemValues(int nature, int j) {
    switch (nature) {
        case 0: return kProductValues;
        case 1: return Moment{j, ChargeValues};
        case 9: return Moment{j, StructureValues};
        case 5: return Moment{j, ReceiptValues};
        case 6: return Moment{j, ExpenseValues};
        case 10: return Moment{j, FamilyReceiptValues};
        case 11: return Moment{j, FamilyExpenseValues};
        default: return std::nullopt;
    }
}

Moment totalLine(int number, int j) {
    switch (number) {
        case 26: case 27: case 101: return {j, CashStep};
        case 106: case 107: case 124: return {j, AccountsStep};
        default: return itemValues(number, j).value_or(kBeforeTheYears);
    }
}

Moment incomeStatementLine(int line, int j) {
    switch (line) {
        case 1: return kProductValues;
        case 2: return {j, ReceiptValues};
        case 13: return {j, ChargeValues};
        case 14: return {j, ExpenseValues};
        case 22: return {j, StructureValues};
        // Schedules, immobilised production and plantations.
        case 7: case 8: case 9: case 10: case 11: case 15: case 17: case 18: case 19: case 20: case 21:
            return kBeforeTheYears;
        default: return {j, AccountsStep};
    }
}

// Most lines of the balance sheet are dates: date j closes year j - 1 (date 0 opens
// the first year, made with it).
Moment balanceSheetLine(int line, int j) {
    switch (line) {
        case 1: case 3: case 5: case 7: case 9: case 16: case 17: case 18: case 20: return kBeforeTheYears;
        case 2: case 6: return kProductValues;  // the animals' inventories
        case 11: case 15: case 21: return {j, AccountsStep};  // the year's loss, private balance, profit
        default: return {std::max(j - 1, 0), AccountsStep};
    }
}

// How the calculation values each product of the farm, found once for the walks of
// one check: the farm's lines, stocks, sales and policies do not change meanwhile.
class ProductMoments {
public:
    explicit ProductMoments(const CL_Agriculteur& farm) : farm_(farm) {}

    Moment of(int itemNo) {
        for (const auto& [no, moment] : known_)
            if (no == itemNo) return moment;
        const Moment m = productValue(farm_, itemNo);
        known_.emplace_back(itemNo, m);
        return m;
    }

private:
    const CL_Agriculteur& farm_;
    std::vector<std::pair<int, Moment>> known_;
};

// When the value of year j of the element the node names is there.
Moment givenAt(const CL_Agriculteur& farm, ProductMoments* products, int nature, int number, int j) {
    switch (nature) {
        case 0: return products ? products->of(number) : productValue(farm, number);
        case 100: return totalLine(number, j);
        case 50: return incomeStatementLine(number, j);
        case 51: return balanceSheetLine(number, j);
        case 118: return {j, VatStep};
        default: return itemValues(nature, j).value_or(kBeforeTheYears);
    }
}

// The year a node reads for the year evaluated: its own, some years back, or a fixed one.
int yearRead(const Branche& b, int year) { return b.date == 100 ? year : b.date > 100 ? b.date - 101 : year - b.date; }

class LateWalk {
public:
    LateWalk(CL_Compil& compiler, const DataSet& data, const CL_Agriculteur& farm, Moment reading,
             ProductMoments* products)
        : compiler_(compiler), data_(data), farm_(farm), reading_(reading), products_(products) {}

    void program(const CL_Prog& prog, int year) {
        if (!prog.Arbre) return;
        for (int n = 0; n < prog.Arbre->BrancheX; ++n) node(prog.Arbre->Nodes[n], year);
    }

    std::vector<std::string> names;

private:
    void node(const Branche& b, int year) {
        if (b.code == CL_Compil::TokTotal) {
            if (auto given = itemValues(b.arg[0], year); given && !earlier(*given, reading_)) addTotal(b);
            return;
        }
        if (b.code != CL_Compil::TokIdent) return;
        if (b.arg[0] == kNatureIndicator) {
            indicator(b, year);
            return;
        }
        const int j = yearRead(b, year);
        // Past years are the values typed for them.
        if (j < 0) return;
        if (!earlier(givenAt(farm_, products_, b.arg[0], b.arg[2], j), reading_)) addElement(b);
    }

    void indicator(const Branche& b, int year) {
        if (b.date != 0) {
            const int j = yearRead(b, year);
            if (j >= 0 && !earlier(Moment{j, IndicatorStep}, reading_)) addElement(b);
            return;
        }
        // Read without a year, an indicator is computed there and then: what it reads
        // counts. One that reads itself is told by the evaluation.
        const CL_Indicateur* ind = data_.V_Indicateur.trouve(b.arg[2]);
        if (!ind || !ind->Prog || std::find(visiting_.begin(), visiting_.end(), ind) != visiting_.end()) return;
        visiting_.push_back(ind);
        LateWalk inner(compiler_, data_, farm_, reading_, products_);
        inner.visiting_ = visiting_;
        inner.program(*ind->Prog, year);
        visiting_.pop_back();
        if (!inner.names.empty()) addElement(b);
    }

    void add(std::string name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }

    void addElement(const Branche& b) {
        if (const CL_Elt* e = compiler_.TrouveElt(b.arg[0], b.arg[1], b.arg[2]))
            add(text::trimmed(forms::referenceText(*e)));
    }

    void addTotal(const Branche& b) {
        for (const CL_Elt* e : data_.V_Elt)
            if (e && e->Nature == b.arg[0] && e->NoCateg == b.arg[1]) {
                add("TOTAL (" + e->NomPoste + ":" + e->NomCat + ")");
                return;
            }
    }

    CL_Compil& compiler_;
    const DataSet& data_;
    const CL_Agriculteur& farm_;
    const Moment reading_;
    ProductMoments* products_;
    std::vector<const CL_Indicateur*> visiting_;
};

// A line not in its section yet (a row being made) comes after those that are.
int rankOf(const CL_Agriculteur& farm, const CL_Formule& line, int section) {
    int rank = 0;
    if (section == SectionProduits)
        while (rank < farm.LesProduits.Nbelt && farm.LesProduits[rank] != &line) ++rank;
    return rank;
}

std::vector<std::string> walkLate(CL_Compil& compiler, const DataSet& data, const CL_Agriculteur& farm,
                                  const CL_Prog& prog, int section, int year, int rank, ProductMoments* products) {
    const std::optional<Moment> reading = readingOf(section, year, rank);
    if (!reading) return {};
    LateWalk walk(compiler, data, farm, *reading, products);
    walk.program(prog, year);
    return walk.names;
}

// Whether the node may read what a year gives, in some year: numbers, quantities,
// prices, areas and herds are all there before the years.
bool mayReadLate(const Branche& b) {
    switch (b.code) {
        case CL_Compil::TokTotal: return itemValues(b.arg[0], 0).has_value();
        case CL_Compil::TokIdent:
            switch (b.arg[0]) {
                case kNatureIndicator: case 0: case 100: case 50: case 51: case 118: return true;
                default: return itemValues(b.arg[0], 0).has_value();
            }
        default: return false;
    }
}

// Whether a walk of the program may find something: most programs read nothing a year
// gives (a quantity by a price).
bool mayReadLate(const CL_Prog& prog) {
    if (!prog.Arbre) return false;
    for (int n = 0; n < prog.Arbre->BrancheX; ++n)
        if (mayReadLate(prog.Arbre->Nodes[n])) return true;
    return false;
}

}  // namespace

std::vector<std::string> lateReferences(CL_Compil& compiler, const DataSet& data, const CL_Agriculteur& farm,
                                        const CL_Formule& line, const CL_Prog& prog, int section, int year) {
    return walkLate(compiler, data, farm, prog, section, year, rankOf(farm, line, section), nullptr);
}

std::string lateReferenceMessage(const std::string& formula, int calendarYear, const std::string& element) {
    // The element on a line of its own, so that the error window shows both whole.
    return shell::formatTableText(
               compilMessage("L_CalculeApres", "Formule de %s (%d) : ne peut être calculée avant ce qu'elle lit :"),
               {shell::textArg(formula), shell::integerArg(calendarYear)}) +
           "\n   " + element;
}

std::string lateReferenceMessage(const CL_Agriculteur& farm, const CL_Formule& line, int year,
                                 const std::string& element) {
    const int firstYear = farm.firstYear();
    return lateReferenceMessage(line.Item ? line.Item->Nom : line.Nom, firstYear + year, element);
}

bool reportLateReferences(const CalculationContext& c) {
    bool found = false;
    std::vector<std::string> messages;
    ProductMoments products(c.farm);
    for (int section : {SectionProduits, SectionCharges, SectionExtNeg, SectionExtPos, SectionChStruct, SectionRecDiv,
                        SectionDepDiv, SectionRecFam, SectionDepFam}) {
        const CL_Vecteur<CL_Formule>* lines = formulaVectorOfSection(c.farm, section);
        if (!lines) continue;
        for (const CL_Formule* f : *lines) {
            if (!f) continue;
            std::vector<std::string> told;
            const int rank = rankOf(c.farm, *f, section);
            // Years mostly share one program, or hold numbers alone.
            const CL_Prog* last = nullptr;
            bool lastReads = false;
            for (int y = 0; y < CL_Formule::NbAnnees; ++y) {
                const CL_Prog* prog = f->Prog[y];
                if (!prog) continue;
                if (prog != last) {
                    last = prog;
                    lastReads = mayReadLate(*prog);
                }
                if (!lastReads) continue;
                for (const std::string& element : walkLate(c.compiler, c.data, c.farm, *prog, section, y, rank, &products)) {
                    if (std::find(told.begin(), told.end(), element) != told.end()) continue;
                    told.push_back(element);
                    found = true;
                    messages.push_back(lateReferenceMessage(c.farm, *f, y, element));
                }
            }
        }
    }
    tellLateReferences(c.log, messages);
    return found;
}

void tellLateReferences(ErrorLog& log, const std::vector<std::string>& lines) {
    bool added = false;
    for (const std::string& line : lines) {
        const auto& held = log.lines();
        if (std::find(held.begin(), held.end(), line) != held.end()) continue;
        log.add(line);
        added = true;
    }
    if (added) log.show();
}

}  // namespace tarvel::calc
