// Evaluating compiled formulas for the years of the current farm.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "calc/CL_Compil.h"
#include "calc/compil_texts.h"
#include "calc/calculation_context.h"
#include "calc/element_binding.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Elt.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

namespace {

constexpr int kNatureIndicateur = 19;
constexpr int kNatureTroupeau = 40;

constexpr int kNatureCulture = 15;
constexpr float kLogOfNonPositive = -99999.0f;

// The natures bound to a line of the farm's results for an item.
bool hasResultLine(int nature) {
    switch (nature) {
        case 0: case 1: case 3: case 4: case 5: case 6: case 9: case 10: case 11: case 22: case 23: return true;
        default: return false;
    }
}

bool operationOfTwoLeaves(const CL_Arbre& a) {
    if (a.BrancheX != 3) return false;
    const Branche* n = a.Nodes;
    return nodeOperandCount(n[2].code) == 2 && n[2].arg[0] == 0 && n[2].arg[1] == 1 &&
           nodeOperandCount(n[0].code) == 0 && nodeOperandCount(n[1].code) == 0;
}

bool matchesKey(const CL_Elt& e, int nature, int sousNo, int noItem) {
    if (e.Nature != nature || e.NoItemElt != noItem) return false;
    return nature != kNatureTroupeau || e.Code2 == sousNo;
}

}  // namespace

void CL_Compil::openScope() {
    notices_.clear();
    noticeSet_.clear();
    toldLines_.clear();
    ++elementSerial_;
}

void CL_Compil::closeScope() {
    if (!notices_.empty()) {
        std::string text;
        for (const std::string& line : notices_) {
            if (!text.empty()) text += '\n';
            text += line;
        }
        notices_.clear();
        noticeSet_.clear();
        dialogs().message(text, "", tarvel::Dialogs::Buttons::Ok, tarvel::Dialogs::Icon::Warning);
    }
    computing_.clear();
}

void CL_Compil::notice(const std::string& line) {
    if (noticeSet_.insert(line).second) notices_.push_back(line);
}

// The dictionary changes only when it is made anew or the data replaced wholesale: the
// index made in one calculation serves the next ones until then.
unsigned long CL_Compil::dictionaryBuilds() const { return data_.Dictionary.builds(); }

bool CL_Compil::indexIsCurrent() const {
    return indexBuilt_ && indexedCount_ == data_.V_Elt.Nbelt && indexedNoX_ == data_.V_Elt.NoX &&
           indexedGeneration_ == data_.Generation && indexedBuilds_ == dictionaryBuilds();
}

void CL_Compil::buildIndex() {
    ++elementSerial_;
    eltIndex_.clear();
    totalIndex_.clear();
    for (int i = 0; i < data_.V_Elt.Nbelt; ++i) {
        const CL_Elt* e = data_.V_Elt[i];
        if (!e) continue;
        // emplace keeps the first element of a key, as the scans in order find it.
        eltIndex_.add(EltKey{e->Nature, e->Nature == kNatureTroupeau ? e->Code2 : 0, e->NoItemElt}, i);
        totalIndex_.add(EltKey{e->Nature, e->NoCateg, 0}, i);
    }
    indexedCount_ = data_.V_Elt.Nbelt;
    indexedNoX_ = data_.V_Elt.NoX;
    indexedGeneration_ = data_.Generation;
    indexedBuilds_ = dictionaryBuilds();
    indexBuilt_ = true;
}

inline void CL_Compil::checkIndex() {
    if (!indexIsCurrent()) buildIndex();
}

CL_Agriculteur* CL_Compil::farm() const { return Farm ? Farm : data_.AgriEnCours; }

void CL_Compil::bind(CL_Elt& e) {
    if (CompleteElt)
        CompleteElt(e);
    else if (Context)
        tarvel::calc::CompleteElt(*Context, e);
    else
        tarvel::calc::CompleteElt(data_, e, farm());
}

tarvel::ErrorLog& CL_Compil::log() const { return Context ? Context->log : tarvel::errorLog(); }

tarvel::Dialogs& CL_Compil::dialogs() const { return Context ? Context->dialogs : tarvel::dialogs(); }

CL_Elt* CL_Compil::TrouveElt(int nature, int sousNo, int noItem) {
    // Within a calculation the dictionary does not change: it is indexed once.
    if (scopeDepth_ > 0) {
        checkIndex();
        const int* found = eltIndex_.find(EltKey{nature, nature == kNatureTroupeau ? sousNo : 0, noItem});
        if (!found) return nullptr;
        CL_Elt* e = *found < data_.V_Elt.Nbelt ? data_.V_Elt[*found] : nullptr;
        if (e && matchesKey(*e, nature, sousNo, noItem)) [[likely]]
            return e;
        indexBuilt_ = false;
    }
    return scanElements(nature, sousNo, noItem);
}

// Apart, so that the lookup of a calculation, made for every element it reads, stays small.
[[gnu::noinline]] CL_Elt* CL_Compil::scanElements(int nature, int sousNo, int noItem) const {
    for (CL_Elt* e : data_.V_Elt)
        if (e && matchesKey(*e, nature, sousNo, noItem)) return e;
    return nullptr;
}

bool CL_Compil::Calcul(const CL_Prog* prog, int debut, int fin, float* resultat) {
    return Calcul(prog ? prog->Reseau : nullptr, prog ? prog->Arbre : nullptr, debut, fin, resultat);
}

// The values of the nodes of one tree for one year, each computed once, its operands
// first: a node array from a file may share its nodes many times over and be as deep
// as it is long, so a tree is walked with a stack of its own, not by recursion. A
// small tree's table lives on the evaluator's stack (no allocation for the formulas
// the calculation evaluates by the million).
class CL_Compil::NodeTable {
public:
    static constexpr int kInline = 32;

    explicit NodeTable(int count) : count_(std::max(count, 0)) {
        if (count_ > kInline) {
            const size_t n = static_cast<size_t>(count_);
            heap_ = std::make_unique<int[]>(n + 2 * n + 1 + (n + sizeof(int) - 1) / sizeof(int));
            values = reinterpret_cast<float*>(heap_.get());
            stack = heap_.get() + n;
            states = reinterpret_cast<unsigned char*>(heap_.get() + 3 * n + 1);
        }
    }
    NodeTable(const NodeTable&) = delete;
    NodeTable& operator=(const NodeTable&) = delete;

    // Nothing computed: before each year.
    void clear() {
        for (int i = 0; i < count_; ++i) states[i] = kUnseen;
    }
    int count() const { return count_; }

    static constexpr unsigned char kUnseen = 0, kOperandsAsked = 1, kKnown = 2;
    float* values = inlineValues_;
    unsigned char* states = inlineStates_;
    // Each node asks for its operands once, two at most: room for all of them.
    int* stack = inlineStack_;

private:
    int count_;
    float inlineValues_[kInline];
    unsigned char inlineStates_[kInline];
    int inlineStack_[2 * kInline + 1];
    std::unique_ptr<int[]> heap_;  // a large tree's values, stack and states
};


// Computed for every node of every formula of every year: inlined where it is used.
[[gnu::always_inline]] inline float CL_Compil::nodeValue(const Branche& b, float l, float r, int annee) {
    constexpr float U = Undefined;
    switch (b.code) {
        case '+': case '-': case '*':
            if (l == U || r == U) return U;
            return b.code == '+' ? l + r : b.code == '-' ? l - r : l * r;
        case '/':
            if (l == U) return 0;
            if (r == 0) [[unlikely]]
                return takenAsZero(OutOfNumbers::DivisionByZero, annee);
            return l / r;
        case '<': return l < r ? 1.0f : 0.0f;
        case '>': return l > r ? 1.0f : 0.0f;
        case '=': return l == r ? 1.0f : 0.0f;
        case '#': return l != r ? 1.0f : 0.0f;
        case TokInfEg: return l <= r ? 1.0f : 0.0f;
        case TokSupEg: return l >= r ? 1.0f : 0.0f;
        case TokEt: return l != 0 && r != 0 ? 1.0f : 0.0f;
        case TokOu: return l == 0 && r == 0 ? 0.0f : 1.0f;
        case TokMUnaire: return -l;
        case TokN: return static_cast<float>(annee + 1);
        case TokNombre:
            return b.arg[0] == '%' ? static_cast<float>(static_cast<double>(b.valeur) * 0.01) : b.valeur;
        case TokAn: {
            const CL_Agriculteur* f = farm();
            return f && f->DefSim ? static_cast<float>(f->firstYear() + annee) : 0.0f;
        }
        case TokLog: return l <= 0 ? kLogOfNonPositive : std::log(l);
        case TokExp: return std::exp(l);
        case TokTotal: return SommeTotal(b.arg[0], b.arg[1], annee);
        case TokTotalCulture: return SommeCultures(annee);
        case TokIdent: return elementValue(b, annee);
        default: return 0;
    }
}

// A figure beyond the floats (an overflow, the exponential of a large value) or no
// number at all carried on would spoil every figure computed from it: 0 instead.
[[gnu::always_inline]] inline float CL_Compil::finiteValue(const Branche& b, float l, float r, int annee) {
    const float v = nodeValue(b, l, r, annee);
    if (!std::isfinite(v)) [[unlikely]]
        return takenAsZero(OutOfNumbers::Overflow, annee);
    return v;
}

// Told once per formula and year of a calculation, however often evaluated.
[[gnu::noinline]] float CL_Compil::takenAsZero(OutOfNumbers cause, int annee) {
    const CL_Agriculteur* f = farm();
    const int year = (f ? f->firstYear() : 0) + annee;
    const std::string who = formulaOfLog();
    tellOnce(cause == OutOfNumbers::DivisionByZero ? tarvel::calc::divisionByZero(who, year)
                                                   : tarvel::calc::outOfNumbers(who, year));
    return 0;
}

bool CL_Compil::Calcul(const CL_Reseau* reseau, const CL_Arbre* arbre, int debut, int fin,
                       float* resultat) {
    beginCalculation();
    ++evalDepth_;
    const char outerFlag = ErrorFlag;
    ErrorFlag = 0;
    debut = std::clamp(debut, 0, NbAnnees);
    fin = std::clamp(fin, 0, NbAnnees);
    const bool withNetwork = reseau && reseau->MailleX > 0;
    const int root = arbre ? arbre->BrancheX - 1 : -1;
    if (!withNetwork && root >= 0 && nodeOperandCount(arbre->Nodes[root].code) == 0) {
        // A program of one value or one element, as most years of most lines are,
        // needs no table.
        for (int y = debut; y < fin; ++y) {
            const float v = finiteValue(arbre->Nodes[root], 0, 0, y);
            if (resultat) resultat[y] = v;
        }
    } else if (!withNetwork && arbre && operationOfTwoLeaves(*arbre)) {
        // One operation over two values or elements, as the default program of every
        // line the calculation makes (a quantity by a price): the operands in the
        // order the table takes them, and no table.
        const Branche* n = arbre->Nodes;
        for (int y = debut; y < fin; ++y) {
            const float left = finiteValue(n[0], 0, 0, y);
            const float right = finiteValue(n[1], 0, 0, y);
            const float v = finiteValue(n[2], left, right, y);
            if (resultat) resultat[y] = v;
        }
    } else {
        NodeTable table(arbre ? arbre->BrancheX : 0);
        for (int y = debut; y < fin; ++y) {
            float v = 0;
            table.clear();
            if (withNetwork)
                v = walkNetwork(reseau, arbre, y, table);
            else if (!arbre)
                ErrorFlag = 1;
            else if (root >= 0)
                v = evaluate(arbre, root, y, table);
            if (resultat) resultat[y] = v;
        }
    }
    const bool ok = !ErrorFlag;
    // An evaluation nested in another (an indicator computed on demand) adds its
    // failure to the outer one and loses nothing of it.
    if (--evalDepth_ > 0) ErrorFlag = static_cast<char>(ErrorFlag | outerFlag);
    endCalculation();
    return ok;
}

float CL_Compil::walkNetwork(const CL_Reseau* reseau, const CL_Arbre* arbre, int annee, NodeTable& table) {
    float value = 0;
    int cell = 0;
    // Links always lead forward; a damaged network cannot loop.
    for (int steps = 0; cell != -1; ++steps) {
        if (cell < 0 || cell >= reseau->MailleX || steps > reseau->MailleX) {
            unknownCell(annee);
            break;
        }
        const Maille& m = reseau->Cells[cell];
        if (m.code == TokNum) {
            value = evaluate(arbre, m.branche, annee, table);
            cell = m.apG;
        } else if (m.code == TokSi) {
            cell = evaluate(arbre, m.branche, annee, table) != 0 ? m.apG : m.apD;
        } else if (m.code == TokPont) {
            cell = m.apG;
        } else {
            unknownCell(annee);
            break;
        }
    }
    return value;
}

float CL_Compil::traiterArbre(const CL_Arbre* arbre, int noeud, int annee) {
    if (!arbre || noeud < 0 || noeud >= arbre->BrancheX) return 0;
    NodeTable table(noeud + 1);
    table.clear();
    return evaluate(arbre, noeud, annee, table);
}

float CL_Compil::evaluate(const CL_Arbre* arbre, int root, int annee, NodeTable& table) {
    if (!arbre || root < 0 || root >= arbre->BrancheX || root >= table.count()) return 0;
    float* values = table.values;
    unsigned char* states = table.states;
    int* stack = table.stack;
    int top = 0;
    if (states[root] != NodeTable::kKnown) stack[top++] = root;
    while (top > 0) {
        const int n = stack[top - 1];
        if (states[n] == NodeTable::kKnown) {
            --top;
            continue;
        }
        const Branche& b = arbre->Nodes[n];
        const int operands = nodeOperandCount(b.code);
        if (states[n] == NodeTable::kUnseen) {
            states[n] = NodeTable::kOperandsAsked;
            // Operands are computed in their order: a number or an element at once
            // while none before it waits, the others pushed (the first last, so that it
            // comes first). Operands come before the node that reads them; anything
            // else is damage and reads 0.
            int waiting[2];
            int waits = 0;
            for (int k = 0; k < operands; ++k) {
                const int i = b.arg[k];
                if (i < 0 || i >= n || states[i] != NodeTable::kUnseen) continue;
                if (const Branche& o = arbre->Nodes[i]; waits == 0 && nodeOperandCount(o.code) == 0) {
                    values[i] = finiteValue(o, 0, 0, annee);
                    states[i] = NodeTable::kKnown;
                } else {
                    waiting[waits++] = i;
                }
            }
            while (waits > 0) stack[top++] = waiting[--waits];
            if (top > 0 && stack[top - 1] != n) continue;
        }
        float operand[2] = {0, 0};
        for (int k = 0; k < operands; ++k) {
            const int i = b.arg[k];
            if (i >= 0 && i < n) operand[k] = values[i];
        }
        values[n] = finiteValue(b, operand[0], operand[1], annee);
        states[n] = NodeTable::kKnown;
        --top;
    }
    return values[root];
}

namespace {

// Value i of an element: its year i, or its past value for i from -5 to -1.
float yearValue(const CL_Elt& e, int i) {
    if (i >= CL_Compil::NbAnnees) return 0;
    if (i >= 0) return e.Valeur ? e.Valeur[i] : 0.0f;
    if (i >= -5) return e.Passe ? e.Passe[i + 5] : 0.0f;
    return 0;
}

}  // namespace

CL_Elt* CL_Compil::elementOf(const Branche& b) {
    // Evaluations run within a calculation, where the dictionary stays as it is.
    checkIndex();
    NodeElement& known = nodeElements_[(reinterpret_cast<std::uintptr_t>(&b) / sizeof(Branche)) % kNodeElements];
    const EltKey key{b.arg[0], b.arg[1], b.arg[2]};
    // Another program may stand where a deleted one stood: the key tells. An element
    // renumbered in place is looked for again, as TrouveElt does.
    if (known.node == &b && known.serial == elementSerial_ && known.key == key &&
        (!known.element || matchesKey(*known.element, key.a, key.b, key.c)))
        return known.element;
    CL_Elt* e = TrouveElt(key.a, key.b, key.c);
    known = {&b, key, e, elementSerial_};
    return e;
}

float CL_Compil::elementValue(const Branche& b, int annee) {
    CL_Elt* e = scopeDepth_ > 0 ? elementOf(b) : TrouveElt(b.arg[0], b.arg[1], b.arg[2]);
    if (!e) {
        notice("traiterArbre elt=NULL  " + std::to_string(b.arg[0]) + " " + std::to_string(b.arg[2]));
        return 0;
    }
    if (e->Item) e->Item->Supprimable = 0;
    if (e->Nature == kNatureIndicateur) return indicatorValue(*e, b, annee);
    const int d = b.date;
    const int i = d == 100 ? annee : d > 100 ? d - 101 : annee - d;
    // An item whose result line the calculation had not made when the dictionary was
    // bound (the lines of formula-valued items come with their first values) reads
    // that line once it is there.
    if (e->Valeur == data_.ZeroValues && hasResultLine(e->Nature)) bind(*e);
    if (i >= 0 && i < NbAnnees && !e->Valeur) {
        bind(*e);
        if (!e->Valeur) {
            notice(tarvel::calc::eltSansValeur(e->displayName()));
            return 1;
        }
    }
    return yearValue(*e, i);
}

float CL_Compil::indicatorValue(CL_Elt& e, const Branche& b, int annee) {
    CL_Indicateur* ind = data_.V_Indicateur.trouve(b.arg[2]);
    if (!ind) {
        notice(tarvel::calc::indicInco(b.arg[2]));
        return 0;
    }
    ind->Supprimable = 0;
    const int d = b.date;
    if (d >= 1 && d <= 99) {
        const int i = annee - d;
        return i >= 0 ? ind->Valeur[i] : yearValue(e, i);
    }
    if (d == 100) return ind->Valeur[annee];
    if (d > 100) return d - 101 < NbAnnees ? ind->Valeur[d - 101] : 0.0f;
    if (std::find(computing_.begin(), computing_.end(), ind) != computing_.end()) {
        notice(tarvel::calc::indicBoucle(ind->Nom));
        return 0;
    }
    // Computed for the year asked, which is not always the year being computed: the
    // products of every year are valued in the first.
    if ((ind->Flag == 0 || ind->Flag == 1) && !computedFor(*ind, annee)) computeIndicatorYear(*ind, annee);
    e.Valeur = ind->Valeur;
    return ind->Valeur[annee];
}

bool CL_Compil::computedFor(const CL_Indicateur& ind, int annee) {
    return ind.Flag == 1 && (ind.YearsComputed == 0 || (ind.YearsComputed >> annee & 1u) != 0);
}

bool CL_Compil::computeIndicatorYear(CL_Indicateur& ind, int annee) {
    if (annee < 0 || annee >= NbAnnees) return false;
    if (computedFor(ind, annee)) return true;
    // Cleared marks forget the years of the year before.
    const unsigned years = ind.Flag == 1 ? ind.YearsComputed : 0u;
    beginCalculation();
    FormulaNamed named(*this, ind.Nom);
    computing_.push_back(&ind);
    const bool ok = Calcul(ind.Prog, annee, annee + 1, ind.Valeur);
    computing_.pop_back();
    ind.Flag = 1;
    ind.YearsComputed = static_cast<unsigned short>(years | (1u << annee));
    endCalculation();
    return ok;
}

float CL_Compil::SommeTotal(int nature, int cat, int annee) {
    int first = -1;
    if (scopeDepth_ > 0) {
        checkIndex();
        if (const int* found = totalIndex_.find(EltKey{nature, cat, 0})) first = *found;
    } else {
        for (int i = 0; i < data_.V_Elt.Nbelt && first < 0; ++i)
            if (data_.V_Elt[i] && data_.V_Elt[i]->Nature == nature && data_.V_Elt[i]->NoCateg == cat) first = i;
    }
    if (first < 0) return 0;
    float sum = 0;
    // The elements of one family and category lie next to each other.
    for (int i = first; i < data_.V_Elt.Nbelt; ++i) {
        const CL_Elt* e = data_.V_Elt[i];
        if (!e || e->Nature != nature || e->NoCateg != cat) break;
        if (!e->Valeur) continue;
        const float v = e->Valeur[annee];
        if (v == Undefined) return Undefined;
        sum += v;
    }
    return sum;
}

float CL_Compil::SommeCultures(int annee) {
    const CL_Agriculteur* f = farm();
    if (!f) return 0;
    auto grownOnFarm = [this, f](const CL_Elt& e) {
        for (CL_Valeur* row : f->Assolement) {
            if (!row || row->NoAtelier != e.NoItemElt) continue;
            const CL_Atelier* a = row->Atelier ? row->Atelier : data_.V_Culture.trouve(row->NoAtelier);
            if (a && a->Derobe != 1) return true;
        }
        return false;
    };
    float sum = 0;
    bool counted = false;
    for (const CL_Elt* e : data_.V_Elt) {
        if (!e) continue;
        if (e->Nature != kNatureCulture) {
            if (counted) break;
            continue;
        }
        if (!grownOnFarm(*e)) continue;
        counted = true;
        if (!e->Valeur) continue;
        const float v = e->Valeur[annee];
        if (v == Undefined) return Undefined;
        sum += v;
    }
    return sum;
}

// What an evaluation tells, apart from the code every formula runs.
[[gnu::cold]] std::string CL_Compil::formulaOfLog() const {
    const CL_Agriculteur* f = farm();
    std::string who = f ? f->Nom : std::string();
    if (!FormulaName.empty()) who += (who.empty() ? "" : " : ") + std::string(FormulaName);
    return who;
}

[[gnu::cold]] void CL_Compil::tellOnce(const std::string& line) {
    if (!toldLines_.insert(line).second) return;
    tarvel::ErrorLog& log = this->log();
    if (log.tell(line)) log.show();
}

// The walk of that year ends there, and the formula's evaluation fails.
[[gnu::cold]] [[gnu::noinline]] void CL_Compil::unknownCell(int annee) {
    const CL_Agriculteur* f = farm();
    tellOnce(tarvel::calc::unknownNetworkCell(formulaOfLog(), (f ? f->firstYear() : 0) + annee));
    ErrorFlag = 1;
}
