/*
 * Points dictionary elements at ten-year value arrays for one farm, and builds the display tree
 * from them. Both CompleteElt forms and bindEveryElement go through bind, which picks the source
 * by the element's Nature. Many bindings are plain pointers into the farm's results or the data
 * set, so they are good only while those records live; sums and prices are written into the
 * element's own array instead. The full pass first indexes lines and items in Lookups, while
 * single bindings search the vectors. Marque is shared between calls: bindPrice sets it to keep a
 * computed price, and bindEveryElement clears it.
 */
#include "calc/element_binding.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/random.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_Espece.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_Poste.h"
#include "model/CL_Tendance.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"
#include "model/result_lines.h"
#include "variation/letters.h"

namespace tarvel::calc {

namespace {


// What a binding reads and writes beside the element and the farm: the data set (its
// dictionaries and zero values), the calculation's trace of the prices (none when
// nobody reads one), the generator of the drawn scenarios and the dialogs that tell a
// forgotten element.
struct Binder {
    DataSet& data;
    ErrorLog* trace;
    Random& random;
    Dialogs& dialogs;

    void report(const std::string& text) const {
        dialogs.message(text, "", Dialogs::Buttons::Ok, Dialogs::Icon::Error);
    }

    // The caller chooses the result, because some cases bind zeros and still count as found.
    bool zeros(CL_Elt& e, bool result) const {
        e.Valeur = ValeursNulles(data);
        return result;
    }
};

// Records of a vector by number, as trouve finds them (the first of a number), for a
// pass over the whole dictionary rather than a walk of the vector for each element:
// a table by number when the numbers are few and small, as they mostly are (made in
// one pass, done every calculation), else a search in a sorted table.
template <class T>
class FirstByNumber {
public:
    // Can be called again for another vector, since both stores are emptied first. A null or empty
    // vector leaves them empty, and find then returns null.
    void index(const CL_Vecteur<T>* v) {
        entries_.clear();
        byNumber_.clear();
        if (!v) return;
        int lowest = 0, highest = -1, count = 0;
        for (int i = 0; i < v->Nbelt; ++i)
            if (const T* e = (*v)[i]) {
                lowest = count == 0 ? e->No : std::min(lowest, e->No);
                highest = count == 0 ? e->No : std::max(highest, e->No);
                ++count;
            }
        if (count == 0) return;
        // The number serves as the index, so negatives rule the table out. With 100 records the
        // limit is 4 * 100 + 256 = 656: a highest number of 600 gets a table, 700 gets the sorted
        // search.
        if (lowest >= 0 && highest <= 4 * count + 256) {
            byNumber_.assign(static_cast<size_t>(highest) + 1, nullptr);
            // A slot already taken is not overwritten, which keeps the first record of a repeated
            // number.
            for (int i = 0; i < v->Nbelt; ++i)
                if (T* e = (*v)[i]; e && !byNumber_[static_cast<size_t>(e->No)]) byNumber_[static_cast<size_t>(e->No)] = e;
            return;
        }
        entries_.reserve(static_cast<size_t>(count));
        for (int i = 0; i < v->Nbelt; ++i)
            if (T* e = (*v)[i]) entries_.push_back({e->No, i, e});
        // Equal numbers are ordered by position, so lower_bound in find lands on the one that came
        // first in the vector.
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.no != b.no ? a.no < b.no : a.position < b.position;
        });
    }
    T* find(int no) const {
        // A filled table means index chose that form; otherwise the sorted entries are searched,
        // and they may be empty.
        if (!byNumber_.empty())
            return no >= 0 && static_cast<size_t>(no) < byNumber_.size() ? byNumber_[static_cast<size_t>(no)] : nullptr;
        auto it = std::lower_bound(entries_.begin(), entries_.end(), no,
                                   [](const Entry& e, int n) { return e.no < n; });
        return it != entries_.end() && it->no == no ? it->record : nullptr;
    }

private:
    struct Entry {
        int no;
        int position;
        T* record;
    };
    std::vector<Entry> entries_;
    std::vector<T*> byNumber_;
};

// What a pass over the dictionary finds by number: the farm's result lines of each
// item nature, the products and the charges.
struct Lookups {
    // Natures 0, 1, 3, 4, 5, 6, 9, 10, 11; 22 and 23 read the lists of 0 and 1.
    static constexpr int kLists = 9;
    // Indexed by listOf. bindPrice also uses slots 0 and 1 directly for products and charges, so
    // the numbering must stay in step with it.
    FirstByNumber<CL_QuanVal> lines[kLists];
    FirstByNumber<CL_Item> products, charges;

    // Must accept the same natures as itemLines: bindItem uses the result as an array index
    // without testing for -1, having only checked that itemLines gave a list.
    static int listOf(int nature) {
        switch (nature) {
            case 0: case 22: return 0;
            case 1: case 23: return 1;
            case 3: return 2;
            case 4: return 3;
            case 5: return 4;
            case 6: return 5;
            case 9: return 6;
            case 10: return 7;
            case 11: return 8;
            default: return -1;
        }
    }
};

// Stores the pointer and copies nothing, so later changes to the array show through the element.
bool bindTo(CL_Elt& e, float* values) {
    e.Valeur = values;
    return true;
}

// Null for a sub-code that has no total here; bind turns that into a message and zeros.
float* totalOf(CL_AgriRes& r, int subCode) {
    switch (subCode) {
        case 0: return r.TotProduit;
        case 1: return r.TotCharge;
        case 5: return r.TotRecDiv;
        case 6: return r.TotDepDiv;
        case 9: return r.TotChStruct;
        case 10: return r.TotRecFam;
        case 11: return r.TotDepFam;
        case 26: return r.Solde;
        case 27: return r.SoldeCumule;
        case 101: return r.Marge;
        case 106: return r.EBE;
        case 107: return r.CAF;
        case 124: return r.ResultatCeg;
        default: return nullptr;
    }
}

CL_Vecteur<CL_QuanVal>* itemLines(CL_AgriRes& r, int nature) {
    switch (nature) {
        case 0: case 22: return r.QVProduit;
        case 1: case 23: return r.QVCharge;
        case 3: return r.QVExtPos;
        case 4: return r.QVExtNeg;
        case 5: return r.QVRecDiv;
        case 6: return r.QVDepDiv;
        case 9: return r.QVChStruct;
        case 10: return r.QVRecFam;
        case 11: return r.QVDepFam;
        default: return nullptr;
    }
}

// The nature picks the list and the column: 0 and 22 find the same product line, but 0 binds its
// Val and 22 its Qte. A missing list or line gives zeros and false.
bool bindItem(const Binder& b, CL_Elt& e, CL_AgriRes& r, const Lookups* found) {
    CL_Vecteur<CL_QuanVal>* lines = itemLines(r, e.Nature);
    if (!lines) return b.zeros(e, false);
    // Both ways return the first line with that number, so a single binding and the full pass
    // agree.
    CL_QuanVal* line = found ? found->lines[Lookups::listOf(e.Nature)].find(e.NoItemElt) : lines->trouve(e.NoItemElt);
    if (!line) return b.zeros(e, false);
    const bool quantities = e.Nature == 3 || e.Nature == 4 || e.Nature == 22 || e.Nature == 23;
    return bindTo(e, quantities ? line->Qte : line->Val);
}

// The linked record's number wins; the stored number serves only while no record is linked.
int activityNumber(const CL_Valeur& v) { return v.Atelier ? v.Atelier->No : v.NoAtelier; }
int activityNumber(const CL_Verger& v) { return v.Atelier ? v.Atelier->No : v.NoAtelier; }

// Adds up the rows of one activity year by year: rows of 3 and 2 in a year give 5. The result
// tells whether a row matched, not whether the sum differs from zero.
bool sumRows(CL_Elt& e, const CL_Vecteur<CL_Valeur>& rows) {
    e.useOwnValues();
    bool found = false;
    for (CL_Valeur* row : rows) {
        if (!row || activityNumber(*row) != e.NoItemElt) continue;
        found = true;
        // Adds onto what useOwnValues left in the array, so that call has to come before the loop.
        for (int y = 0; y < kYears; ++y) e.OwnValeur[y] += row->Valeur[y];
    }
    return found;
}

bool sumPlantings(CL_Elt& e, const CL_Vecteur<CL_Verger>& rows, bool bySpecies) {
    e.useOwnValues();
    bool found = false;
    for (CL_Verger* row : rows) {
        if (!row || activityNumber(*row) != e.NoItemElt) continue;
        // Nature 16 keeps the species of an activity apart; nature 17 sums the activity whatever
        // the species.
        if (bySpecies) {
            const int species = row->Espece ? row->Espece->No : row->NoEspece;
            if (species != e.NoEspece) continue;
        }
        found = true;
        for (int y = 0; y < kYears; ++y) e.OwnValeur[y] += row->SurfaceAn[y];
    }
    return found;
}

bool bindVariable(const Binder& b, CL_Elt& e, CL_Agriculteur& farm) {
    for (CL_Valeur* line : farm.LesVariables) {
        // The first empty slot or unlinked line ends the search; lines after it are not looked at.
        if (!line || !line->Variable) break;
        // The number alone is not enough: the category must match as well.
        if (line->Variable->No == e.NoItemElt && line->Variable->NoCategorie == e.NoCateg)
            return bindTo(e, line->Valeur);
    }
    return b.zeros(e, false);
}

// Takes no farm, as the values bound are those held by the data set's indicator.
bool bindIndicator(const Binder& b, CL_Elt& e) {
    for (CL_Indicateur* ind : b.data.V_Indicateur)
        if (ind && ind->No == e.NoItemElt && ind->NoCategorie == e.NoCateg) return bindTo(e, ind->Valeur);
    return b.zeros(e, false);
}

bool bindHerd(const Binder& b, CL_Elt& e, CL_Agriculteur& farm) {
    // A code outside the herd figures gives zeros but counts as found, unlike an animal that no
    // herd holds.
    if (e.Code2 < CL_Elt::Effectifs || e.Code2 > CL_Elt::ValInv) return b.zeros(e, true);
    // Stops at the first inventory of the animal, in herd order; figures of further herds are not
    // added to it.
    for (int t = 0; t < farm.LesTroupeaux.Count(); ++t) {
        CL_Troupeau* herd = farm.LesTroupeaux[t];
        if (!herd) continue;
        for (CL_InvAni* inv : herd->LesInvAni) {
            if (!inv) continue;
            const int kind = inv->Animal ? inv->Animal->No : inv->NoAnimal;
            if (kind != e.NoItemElt) continue;
            switch (e.Code2) {
                case CL_Elt::Effectifs: return bindTo(e, inv->effectif);
                case CL_Elt::EffVendus: return bindTo(e, inv->effVendu);
                case CL_Elt::EffAchetes: return bindTo(e, inv->effAchete);
                case CL_Elt::ValVentes: return bindTo(e, inv->valVente);
                case CL_Elt::ValAchats: return bindTo(e, inv->valAchat);
                // Takes the codes that passed the range check and have no case above, ValInv among
                // them.
                default: return bindTo(e, inv->valeurInv);
            }
        }
    }
    return b.zeros(e, false);
}

bool bindCalendar(const Binder& b, CL_Elt& e) {
    // Binds the calendar's yearly needs, which come from the data set and not from the farm.
    if (CL_Calendrier* cal = b.data.V_Calendrier.trouve(e.NoItemElt)) return bindTo(e, cal->BesoinAnnuel);
    return b.zeros(e, false);
}

// An unlisted sub-code of a result group: its own message, then the general one.
bool forgotten(const Binder& b, CL_Elt& e, const char* groupMessage) {
    b.report(groupMessage);
    b.report("CompleteElt 2 Oubli");
    return b.zeros(e, false);
}

// The line of a result group that subCode names, the group's sub-codes running on
// from `first` in the order of `lines`; null when there is none.
float* lineByCode(int subCode, int first, std::initializer_list<float*> lines) {
    // Nature 141 starts at 150, so sub-code 152 gives k = 2, the third line, Achat. The order of
    // the list at the call is therefore part of the code's meaning: inserting a line shifts those
    // after it.
    const int k = subCode - first;
    return k >= 0 && k < static_cast<int>(lines.size()) ? lines.begin()[k] : nullptr;
}

// Binds to the line of a result group, or reports the sub-code the group lacks.
bool bindGroupLine(const Binder& b, CL_Elt& e, float* line, const char* groupMessage) {
    // The line is also null when the farm lacks the whole group record, so that case shows the
    // same two messages.
    return line ? bindTo(e, line) : forgotten(b, e, groupMessage);
}

// ---- prices under the variation sets

const CL_Delta* lineFor(const CL_Tendance* set, const CL_Item& item) {
    // Finds the first line of nature 0 for the item. A line linked to an item is compared by
    // address, and its stored number counts only when there is no link.
    if (!set || !set->Lines) return nullptr;
    for (CL_Delta* d : *set->Lines) {
        if (!d || d->Nature != 0) continue;
        if (d->Item ? d->Item == &item : d->NoItem == item.No) return d;
    }
    return nullptr;
}

// Ten rounded figures, padded to at least four characters and each followed by a space: 100 gives
// a leading space, the digits and a trailing space.
std::string valuesLine(const float* values) {
    std::string out;
    char buffer[64];
    for (int y = 0; y < kYears; ++y) {
        std::snprintf(buffer, sizeof buffer, "%4.0f ", static_cast<double>(values[y]));
        out += buffer;
    }
    return out;
}

// Draws one letter a year by the line's probabilities; a year without letter keeps
// 'N' and the index 100. A line without probabilities draws with 30/30/40, which it
// keeps, and the user is told to set its own: once for the scenario, whose other
// lines without probabilities take 30/30/40 at the same time (told line by line, the
// user met the message again at each command that drew another item).
void drawLetters(const Binder& b, CL_Tendance& scenario, CL_Delta& line, float (&indices)[kYears],
                 char (&chain)[kYears + 1]) {
    if (variation::patchEmptyProbabilities(line.Proba)) {
        if (scenario.Lines)
            for (CL_Delta* other : *scenario.Lines)
                if (other && other != &line) variation::patchEmptyProbabilities(other->Proba);
        b.dialogs.message(messageOr(variation::kLettersSection, variation::kNoProbabilitiesKey,
                                    variation::kNoProbabilitiesFrench),
                          "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    }
    // The percentages are read after the patch above, so a line that had none is drawn with those
    // it has just received.
    const auto drawn = variation::drawChain(b.random, variation::Percentages(line.Proba), chain);
    for (int y = 0; y < kYears; ++y) {
        // A negative index stands for a year without a letter, and must not reach Pcent.
        const int l = drawn[static_cast<size_t>(y)];
        indices[y] = l >= 0 ? line.Pcent[l] : 100.0f;
    }
}

// Computes ten yearly prices as the item's price times a trend index and a scenario index, both in
// percent and both 100 by default. The item must exist in the dictionary and have a line in the
// farm's results; otherwise the element reads zeros.
bool bindPrice(const Binder& b, CL_Elt& e, CL_Agriculteur& farm, const Lookups* found) {
    const DataSet& data = b.data;
    // A marked element keeps its price. Without this, reading it again under a random scenario
    // would draw new letters and change the values.
    if (e.Marque) return true;
    const bool product = e.Nature == 24;
    CL_Item* item = found ? (product ? found->products : found->charges).find(e.NoItemElt)
                          : (product ? data.V_Produit : data.V_Charge).trouve(e.NoItemElt);
    if (!item) return b.zeros(e, false);
    CL_AgriRes& r = *farm.Resultat;
    CL_Vecteur<CL_QuanVal>* lines = product ? r.QVProduit : r.QVCharge;
    if (!lines) return b.zeros(e, false);
    const CL_QuanVal* line = found ? found->lines[product ? 0 : 1].find(item->No) : lines->trouve(item->No);
    // Only the presence of the line matters; its quantities and values play no part in the price.
    if (!line) return b.zeros(e, false);
    // The prices are written into the element's own array, never into a results line it may have
    // been bound to.
    if (e.Valeur != e.OwnValeur) e.useOwnValues();

    const CL_AgriDefSim& def = *farm.DefSim;
    ErrorLog* trace = b.trace;
    const CL_Tendance* trend = product ? def.TendPrixProd : def.TendPrixCharge;
    float trendIdx[kYears];
    std::fill_n(trendIdx, kYears, 100.0f);
    // A TypeAlea of 0 switches off both the trend and the scenario, even when the farm has sets
    // chosen.
    const CL_Delta* trendLine = def.TypeAlea != 0 ? lineFor(trend, *item) : nullptr;
    if (trendLine) {
        std::copy_n(trendLine->Pcent, kYears, trendIdx);
        if (trace) {
            trace->add(item->Nom);
            trace->add("Tendance,  " + trend->Nom);
            trace->add(valuesLine(trendIdx));
        }
    } else if ((!trend || def.TypeAlea == 0) && trace) {
        trace->add(item->Nom);
        trace->add("Sans Tendance");
        trace->add(valuesLine(trendIdx));
    }

    CL_Tendance* scenario = product ? def.ScenPrixProd : def.ScenPrixCharge;
    float scenIdx[kYears];
    std::fill_n(scenIdx, kYears, 100.0f);
    // lineFor hands back a const line, but drawLetters may have to store default probabilities in
    // it. The cast is possible because the scenario set itself is not const here.
    CL_Delta* scenLine = def.TypeAlea != 0 ? const_cast<CL_Delta*>(lineFor(scenario, *item)) : nullptr;
    // Indices stay at 100 without a scenario, or with a TypeAlea other than 2 or 3. A scenario
    // lacking the item's line also keeps 100, but passes through all three branches untraced.
    if (!scenario || def.TypeAlea == 0 || (scenLine && def.TypeAlea != 2 && def.TypeAlea != 3)) {
        if (trace) {
            trace->add(item->Nom);
            trace->add("Sans Scenario");
            trace->add(valuesLine(scenIdx));
        }
    } else if (scenLine && def.TypeAlea == 2) {
        for (int y = 0; y < kYears; ++y) {
            // One letter a year: C gives index 2 and so Pcent[2]. A zero, a space or a letter
            // beyond the last known one leaves that year at 100.
            const char letter = def.Chaine[y];
            const int l = letter - 'A';
            if (letter != '0' && letter != ' ' && l >= 0 && l < CL_Delta::NbLettres) scenIdx[y] = scenLine->Pcent[l];
        }
        if (trace) {
            trace->add(item->Nom);
            trace->add("Scenario defini");
            trace->add(std::string(def.Chaine, kYears) + " ");
            trace->add(valuesLine(scenIdx));
        }
    } else if (scenLine) {
        // Only TypeAlea 3 gets here, the other values having been taken by the branches above. The
        // letters are drawn anew for each item priced, so two items can follow different chains.
        char chain[kYears + 1];
        drawLetters(b, *scenario, *scenLine, scenIdx, chain);
        if (trace) {
            trace->add(item->Nom);
            trace->add("Scenario aleatoire");
            trace->add(std::string(chain) + " ");
            trace->add(valuesLine(scenIdx));
            trace->add("-------------------");
            trace->add("-------------------");
        }
    }

    // A price of 200 with a trend of 110 and a scenario of 90 gives 220, then 198.
    for (int y = 0; y < kYears; ++y) e.OwnValeur[y] = item->Prix * trendIdx[y] / 100.0f * scenIdx[y] / 100.0f;
    e.Valeur = e.OwnValeur;
    // Set only once a price is computed; the early returns with zeros leave the element unmarked,
    // so it is tried again next time.
    e.Marque = 1;
    return true;
}

}  // namespace

// Returns the same array at each call, so the elements without values share it and none of them
// owns it.
float* ValeursNulles(DataSet& data) {
    std::fill(std::begin(data.ZeroValues), std::end(data.ZeroValues), 0.0f);
    return data.ZeroValues;
}

namespace {

// Without lookups the records are searched for in their vectors; with them, the indexes must have
// been built from this same farm and data set.
bool bind(const Binder& b, CL_Elt& e, CL_Agriculteur* farm, const Lookups* found = nullptr) {
    // Returns before touching the element, so it keeps whatever binding it had.
    if (!farm || e.Nature == 102) return false;
    // A farm not yet computed has nothing: every binding reads zeros.
    if (!farm->Resultat) {
        if (e.Nature == 171) b.report("AMORDETAIL");
        return b.zeros(e, false);
    }
    CL_AgriRes& r = *farm->Resultat;
    switch (e.Nature) {
        case 100:
            if (float* v = totalOf(r, e.NoItemElt)) return bindTo(e, v);
            // An unknown total is reported yet returns true, so a tree limited to found elements
            // still shows it. The two statements below do the same without a message.
            b.report("CompleteElt 1 Oubli");
            return b.zeros(e, true);
        case 50:
            if (float* v = incomeStatementLine(r, e.NoItemElt)) return bindTo(e, v);
            return b.zeros(e, true);
        case 51:
            if (float* v = balanceSheetLine(r, e.NoItemElt)) return bindTo(e, v);
            return b.zeros(e, true);
        case 0: case 1: case 3: case 4: case 5: case 6: case 9: case 10: case 11: case 22: case 23:
            return bindItem(b, e, r, found);
        case 24:
        case 25:
            return bindPrice(b, e, *farm, found);
        case 119: return bindVariable(b, e, *farm);
        case 19: return bindIndicator(b, e);
        // For natures 14 to 17, NoItemElt is the activity's number, and the values are summed over
        // the farm's rows.
        case 15: return sumRows(e, farm->Assolement);
        case 14: return sumRows(e, farm->LesAnimaux);
        case 16: return sumPlantings(e, farm->LesPerennes, true);
        case 17: return sumPlantings(e, farm->LesVivriers, false);
        case 40: return bindHerd(b, e, *farm);
        case 126: return bindCalendar(b, e);
        case 141: {
            CL_TotImmo* t = r.ImmoTotal;
            // Sub-codes 150 to 153, in the order of this list.
            float* line = t ? lineByCode(e.NoItemElt, 150, {t->Amortissement, t->VResiduelle, t->Achat, t->ValDetenue})
                            : nullptr;
            return bindGroupLine(b, e, line, "CompleteElt Immo Oubli");
        }
        case 1490: {
            CL_TotSub* t = r.Sub;
            float* line = t ? lineByCode(e.NoItemElt, 150, {t->Repris, t->Reste, t->Recu}) : nullptr;
            return bindGroupLine(b, e, line, "CompleteElt Subvention Oubli");
        }
        case 118: {
            CL_TvaEnt* t = r.Tva;
            float* line =
                t ? lineByCode(e.NoItemElt, 1, {t->Encaisse, t->Verse, t->Regularisation, t->Solde}) : nullptr;
            return bindGroupLine(b, e, line, "CompleteElt tva Oubli");
        }
        // The four natures differ only in the loan record they read. Their sub-codes run from 155
        // to 159: 157 gives k = 2, the interest.
        case 145: case 146: case 147: case 149: {
            CL_TotEmp* t = e.Nature == 145 ? r.EmpTotalE
                         : e.Nature == 146 ? r.EmpLTE
                         : e.Nature == 147 ? r.EmpCTE
                                           : r.EmpTotalP;
            float* line = t ? lineByCode(e.NoItemElt, 155, {t->Annuite, t->RembCap, t->Interet, t->Nouveau, t->Dette})
                            : nullptr;
            return bindGroupLine(b, e, line, "CompleteElt Emprunt Oubli");
        }
        case 171:
            b.report("AMORDETAIL");
            return b.zeros(e, false);
        default:
            b.report("CompleteElt 2 Oubli");
            return b.zeros(e, false);
    }
}

}  // namespace

bool CompleteElt(const CalculationContext& context, CL_Elt& e) {
    // The trace is passed only when the context is traced; everywhere below, a null trace means
    // that nothing is written.
    return bind(Binder{context.data, context.traced ? &context.trace : nullptr, context.random, context.dialogs}, e,
                &context.farm);
}

void bindEveryElement(const CalculationContext& context) {
    const Binder binder{context.data, context.traced ? &context.trace : nullptr, context.random, context.dialogs};
    CL_Agriculteur* farm = &context.farm;
    // Holds raw pointers into the farm's and the dictionary's vectors, so it lives for this pass
    // only and those vectors must not change meanwhile.
    Lookups found;
    // Without results the line indexes stay empty, which does no harm as bind returns before using
    // them.
    if (CL_AgriRes* r = farm->Resultat) {
        // One nature for each distinct list; 22 and 23 find their lines through 0 and 1.
        for (int nature : {0, 1, 3, 4, 5, 6, 9, 10, 11})
            found.lines[Lookups::listOf(nature)].index(itemLines(*r, nature));
    }
    found.products.index(&context.data.V_Produit);
    found.charges.index(&context.data.V_Charge);
    for (CL_Elt* e : context.data.V_Elt) {
        if (!e) continue;
        bind(binder, *e, farm, &found);
        // Cleared after the binding, so the next CompleteElt on a price element computes it again.
        e->Marque = 0;
    }
}

bool CompleteElt(DataSet& data, CL_Elt& e, CL_Agriculteur* farm) {
    return bind(Binder{data, nullptr, programRandom(), tarvel::dialogs()}, e, farm);
}

// The pointer leads into the trend's own line or to a shared constant array: the caller must not
// free it, and it follows later changes of the trend.
const float* IndicesTendance(const CL_Item* item, const CL_Tendance* trend) {
    static const float hundreds[kYears] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    if (!trend) return nullptr;
    if (item)
        if (const CL_Delta* d = lineFor(trend, *item)) return d->Pcent;
    return hundreds;
}

// Builds the tree in one pass, opening a group whenever the nature, object or figure differs from
// the previous one. This relies on V_Elt being ordered by those three: a nature that comes back
// later gets a second node.
std::vector<DictionaryNode> dictionaryTree(DataSet& data, CL_Agriculteur* farm, bool all) {
    std::vector<DictionaryNode> nodes;
    auto add = [&](int parent, std::string text, CL_Elt* element, std::unique_ptr<CL_Elt> own = {}) {
        DictionaryNode n;
        n.parent = parent;
        n.text = std::move(text);
        // The address is taken before own is moved into the node; after the move it would read as
        // null.
        n.element = own ? own.get() : element;
        n.ownElement = std::move(own);
        nodes.push_back(std::move(n));
        // Parents are added before their children, so a node's parent index is always smaller than
        // its own.
        return static_cast<int>(nodes.size()) - 1;
    };
    // The object an element belongs to: its category, or the species of a perennial.
    auto objectKey = [](const CL_Elt& e) -> std::pair<int, const void*> {
        if (e.Categorie) return {1, e.Categorie};
        // Species are told apart by number, carried in the pointer field and never dereferenced.
        // The leading 1 or 2 keeps such a number from matching a category's address.
        if (e.Nature == 16 && e.NoEspece) return {2, reinterpret_cast<const void*>(static_cast<intptr_t>(e.NoEspece))};
        return {0, nullptr};
    };
    int lastNature = -1;
    int natureNode = -1, objectNode = -1, subNode = -1;
    std::pair<int, const void*> currentObject{0, nullptr};
    int lastSubCode = 0;
    for (CL_Elt* e : data.V_Elt) {
        if (!e) continue;
        // Binding comes before the filter, so elements left out of the tree are bound to the farm
        // too.
        const bool has = CompleteElt(data, *e, farm);
        if (!all && !has) continue;
        if (e->Nature != lastNature) {
            lastNature = e->Nature;
            CL_Elt* whole = CL_Elt::forNature(e->Poste);
            // The group's element carries the nature's number as its item number.
            whole->NoItemElt = e->Nature;
            if (!e->Poste) whole->Nom = e->NomPoste;
            // The unique_ptr takes over the object made by forNature, which the node then owns.
            natureNode = add(-1, e->Poste ? e->Poste->Nom : e->NomPoste, nullptr, std::unique_ptr<CL_Elt>(whole));
            // Forgetting the object makes the same category open a new node under the new nature,
            // instead of joining the one under the previous nature.
            currentObject = {0, nullptr};
            objectNode = subNode = -1;
            lastSubCode = 0;
        }
        const auto key = objectKey(*e);
        // Elements without an object hang directly from the nature, and leave the current object
        // open for those that follow.
        if (key.first == 0) {
            add(natureNode, e->Nom, e);
            continue;
        }
        if (key != currentObject) {
            currentObject = key;
            std::unique_ptr<CL_Elt> obj(CL_Elt::forCategory(e->Poste, e->Categorie));
            obj->Nature = e->Nature;
            obj->NoCateg = e->NoCateg;
            obj->NomCat = e->NomCat;
            objectNode = add(natureNode, e->NomCat, nullptr, std::move(obj));
            // Each object gets its own figure nodes.
            subNode = -1;
            lastSubCode = 0;
        }
        // Successive codes 1, 1, 2 within one object open two figure nodes, the first holding two
        // elements. Code 0 opens none.
        if (e->Code2 != 0 && e->Code2 != lastSubCode) {
            lastSubCode = e->Code2;
            std::unique_ptr<CL_Elt> obj(CL_Elt::forCategory(e->Poste, e->Categorie));
            obj->Nature = e->Nature;
            obj->NoCateg = e->NoCateg;
            obj->NomCat = e->NomCat;
            subNode = add(objectNode, CL_Elt::NomEffectif(e->Code2), nullptr, std::move(obj));
        }
        // An element without a figure code goes under its object, even when figure nodes are
        // already open there.
        add(e->Code2 != 0 ? subNode : objectNode, e->Nom, e);
    }
    return nodes;
}

}  // namespace tarvel::calc
