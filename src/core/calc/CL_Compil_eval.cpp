// Evaluating compiled formulas for the years of the current farm.

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/CL_Compil.h"
#include "calc/compil_texts.h"
#include "calc/calculation_context.h"
#include "calc/element_binding.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "datafile/CL_ES.h"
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

bool matchesKey(const CL_Elt& e, int nature, int sousNo, int noItem) {
    if (e.Nature != nature || e.NoItemElt != noItem) return false;
    return nature != kNatureTroupeau || e.Code2 == sousNo;
}

}  // namespace

void CL_Compil::beginCalculation() {
    if (scopeDepth_++ > 0) return;
    notices_.clear();
    noticeSet_.clear();
}

void CL_Compil::endCalculation() {
    if (scopeDepth_ == 0 || --scopeDepth_ > 0) return;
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
unsigned long CL_Compil::dictionaryBuilds() const { return data_.Es ? data_.Es->dictionaryBuilds() : 0; }

bool CL_Compil::indexIsCurrent() const {
    return indexBuilt_ && indexedArray_ == static_cast<const void*>(data_.V_Elt.Elements) &&
           indexedCount_ == data_.V_Elt.Nbelt && indexedNoX_ == data_.V_Elt.NoX &&
           indexedGeneration_ == data_.Generation && indexedBuilds_ == dictionaryBuilds();
}

void CL_Compil::buildIndex() {
    eltIndex_.clear();
    totalIndex_.clear();
    for (int i = 0; i < data_.V_Elt.Nbelt; ++i) {
        const CL_Elt* e = data_.V_Elt[i];
        if (!e) continue;
        // emplace keeps the first element of a key, as the scans in order find it.
        eltIndex_.add(EltKey{e->Nature, e->Nature == kNatureTroupeau ? e->Code2 : 0, e->NoItemElt}, i);
        totalIndex_.add(EltKey{e->Nature, e->NoCateg, 0}, i);
    }
    indexedArray_ = data_.V_Elt.Elements;
    indexedCount_ = data_.V_Elt.Nbelt;
    indexedNoX_ = data_.V_Elt.NoX;
    indexedGeneration_ = data_.Generation;
    indexedBuilds_ = dictionaryBuilds();
    indexBuilt_ = true;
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
        if (!indexIsCurrent()) buildIndex();
        const int* found = eltIndex_.find(EltKey{nature, nature == kNatureTroupeau ? sousNo : 0, noItem});
        if (!found) return nullptr;
        CL_Elt* e = *found < data_.V_Elt.Nbelt ? data_.V_Elt[*found] : nullptr;
        if (e && matchesKey(*e, nature, sousNo, noItem)) return e;
        indexBuilt_ = false;
    }
    for (CL_Elt* e : data_.V_Elt)
        if (e && matchesKey(*e, nature, sousNo, noItem)) return e;
    return nullptr;
}

bool CL_Compil::Calcul(const CL_Prog* prog, int debut, int fin, float* resultat) {
    return Calcul(prog ? prog->Reseau : nullptr, prog ? prog->Arbre : nullptr, debut, fin, resultat);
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
    for (int y = debut; y < fin; ++y) {
        float v = 0;
        if (withNetwork) {
            v = walkNetwork(reseau, arbre, y);
        } else if (!arbre) {
            ErrorFlag = 1;
        } else if (arbre->BrancheX > 0) {
            v = traiterArbre(arbre, arbre->BrancheX - 1, y);
        }
        if (resultat) resultat[y] = v;
    }
    const bool ok = !ErrorFlag;
    // An evaluation nested in another (an indicator computed on demand) adds its
    // failure to the outer one and loses nothing of it.
    if (--evalDepth_ > 0) ErrorFlag = static_cast<char>(ErrorFlag | outerFlag);
    endCalculation();
    return ok;
}

float CL_Compil::walkNetwork(const CL_Reseau* reseau, const CL_Arbre* arbre, int annee) {
    float value = 0;
    int cell = 0;
    // Links always lead forward; a damaged network cannot loop.
    for (int steps = 0; cell != -1; ++steps) {
        if (cell < 0 || cell >= reseau->MailleX || steps > reseau->MailleX) {
            log().add("Reseau identificateur inconnu");
            ErrorFlag = 1;
            break;
        }
        const Maille& m = reseau->Cells[cell];
        if (m.code == TokNum) {
            value = traiterArbre(arbre, m.branche, annee);
            cell = m.apG;
        } else if (m.code == TokSi) {
            cell = traiterArbre(arbre, m.branche, annee) != 0 ? m.apG : m.apD;
        } else if (m.code == TokPont) {
            cell = m.apG;
        } else {
            log().add("Reseau identificateur inconnu");
            ErrorFlag = 1;
            break;
        }
    }
    return value;
}

float CL_Compil::traiterArbre(const CL_Arbre* arbre, int noeud, int annee) {
    if (!arbre || noeud < 0 || noeud >= arbre->BrancheX) return 0;
    const Branche& b = arbre->Nodes[noeud];
    // Operands come before the node that uses them; anything else is damage.
    auto operand = [&](int k) {
        const int i = b.arg[k];
        return i >= 0 && i < noeud ? traiterArbre(arbre, i, annee) : 0.0f;
    };
    constexpr float U = Undefined;
    switch (b.code) {
        case '+': case '-': case '*': {
            const float l = operand(0);
            const float r = operand(1);
            if (l == U || r == U) return U;
            return b.code == '+' ? l + r : b.code == '-' ? l - r : l * r;
        }
        case '/': {
            const float l = operand(0);
            const float r = operand(1);
            if (l == U || r == 0) return 0;
            return l / r;
        }
        case '<': case '>': case '=': case '#': case TokInfEg: case TokSupEg: {
            const float l = operand(0);
            const float r = operand(1);
            bool holds = false;
            switch (b.code) {
                case '<': holds = l < r; break;
                case '>': holds = l > r; break;
                case '=': holds = l == r; break;
                case '#': holds = l != r; break;
                case TokInfEg: holds = l <= r; break;
                default: holds = l >= r; break;
            }
            return holds ? 1.0f : 0.0f;
        }
        case TokEt: {
            const float l = operand(0);
            const float r = operand(1);
            return l != 0 && r != 0 ? 1.0f : 0.0f;
        }
        case TokOu: {
            const float l = operand(0);
            const float r = operand(1);
            return l == 0 && r == 0 ? 0.0f : 1.0f;
        }
        case TokMUnaire: return -operand(0);
        case TokN: return static_cast<float>(annee + 1);
        case TokNombre:
            return b.arg[0] == '%' ? static_cast<float>(static_cast<double>(b.valeur) * 0.01) : b.valeur;
        case TokAn:
        {
            const CL_Agriculteur* f = farm();
            return f && f->DefSim ? static_cast<float>(f->DefSim->An_0 + annee) : 0.0f;
        }
        case TokLog: {
            const float l = operand(0);
            return l <= 0 ? kLogOfNonPositive : std::log(l);
        }
        case TokExp: return std::exp(operand(0));
        case TokTotal: return SommeTotal(b.arg[0], b.arg[1], annee);
        case TokTotalCulture: return SommeCultures(annee);
        case TokIdent: return elementValue(arbre, b, annee);
        default: return 0;
    }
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

float CL_Compil::elementValue(const CL_Arbre*, const Branche& b, int annee) {
    CL_Elt* e = TrouveElt(b.arg[0], b.arg[1], b.arg[2]);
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
    if (ind->Flag == 0) computeIndicatorYear(*ind, annee);
    e.Valeur = ind->Valeur;
    return ind->Valeur[annee];
}

bool CL_Compil::computeIndicatorYear(CL_Indicateur& ind, int annee) {
    if (annee < 0 || annee >= NbAnnees) return false;
    if (ind.Flag == 1) return true;
    beginCalculation();
    computing_.push_back(&ind);
    const bool ok = Calcul(ind.Prog, annee, annee + 1, ind.Valeur);
    computing_.pop_back();
    ind.Flag = 1;
    endCalculation();
    return ok;
}

float CL_Compil::SommeTotal(int nature, int cat, int annee) {
    int first = -1;
    if (scopeDepth_ > 0) {
        if (!indexIsCurrent()) buildIndex();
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
