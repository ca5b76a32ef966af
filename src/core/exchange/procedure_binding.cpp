// Binding a procedure's elements to the data of one farm: the family of an
// element says where to look, its name and category which entry to take.
#include <string_view>

#include "exchange/procedure_texts.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Item.h"
#include "model/CL_Procedure.h"
#include "model/DataSet.h"

namespace procedure_binding {

// The one node code FormuleEnValeurs accepts in a compiled program.
constexpr int kNumberNode = 301;

// The names the element tree gives the summary rows, by position.
constexpr std::string_view kAssetRows[] = {"V. Résiduelle", "Amortissement", "Achat",           "Revente",
                                           "Plus Value",    "Moins Value",   "Production d'Immo"};
// CompleteGlobal uses a name's index here as the row's index, so the order must follow the farm's
// rows and the length must match EmpGlobal::lineCount.
constexpr std::string_view kFinanceRows[] = {"Dette LT", "Remb Capital LT", "Interet LT", "Nouveaux LT",
                                             "Dette CT", "Remb Capital CT", "Interet CT", "Nouveaux CT"};

// An entry without a category never matches, even when the wanted name is empty.
bool named(const CL_Categorie* category, std::string_view name) { return category && category->Nom == name; }

// The formula lists each formula family searches, in order.
std::vector<CL_Vecteur<CL_Formule>*> formulaLists(std::string_view family, CL_Agriculteur& agri) {
    if (family == "Produits") return {&agri.LesProduits};
    if (family == "Charges") return {&agri.LesCharges};
    if (family == "Charges Structure") return {&agri.LesChargesStruct};
    if (family == "Recettes Diverses") return {&agri.LesRecettesDiverses};
    if (family == "Dépenses Diverses") return {&agri.LesDepensesDiverses};
    if (family == "Négatives") return {&agri.LesExternalitesNegatives};
    if (family == "Positives") return {&agri.LesExternalitesPositives};
    if (family == "Recettes Privées") return {&agri.LesRecettesFamiliales};
    if (family == "Dépenses Privées") return {&agri.LesDepensesFamiliales};
    // The element tree's externalities: their category (negative or positive) tells the list.
    if (family == "Externalités") return {&agri.LesExternalitesNegatives, &agri.LesExternalitesPositives};
    // An empty result also tells CompleteElt that the family is not a formula family. A known
    // family gives at least one list here, even when the farm has no formula in it.
    return {};
}

// Binds the element to the values of the first line whose activity or variable
// (`entry`) has the element's name and category; 1 when one does, else 0.
template <class Entry>
int bindValueLine(CL_EltProc& elt, const CL_Vecteur<CL_Valeur>& lines, Entry* CL_Valeur::*entry) {
    for (CL_Valeur* line : lines) {
        const Entry* e = line ? line->*entry : nullptr;
        if (e && e->Nom == elt.NomElt && named(e->Categorie, elt.Categorie)) {
            elt.Type = ' ';
            elt.Valeurs = line->Valeur;
            return 1;
        }
    }
    return 0;
}

}  // namespace procedure_binding

// True when no program of the formula computes anything: each is absent, blank or made of number
// nodes alone. A formula whose programs are all null therefore passes.
bool CL_Procedure::FormuleEnValeurs(const CL_Formule& formule) {
    for (const CL_Prog* prog : formule.Prog) {
        if (!prog) continue;
        if (prog->Reseau && prog->Reseau->MailleX > 0) return false;
        // A text never compiled may compute anything once it is.
        if (!prog->Arbre) {
            if (prog->Texte.find_first_not_of(" \t\r\n") != std::string::npos) return false;
            continue;
        }
        // One other node is enough to refuse: codes 301 then 300 give false at the second node.
        for (int i = 0; i < prog->Arbre->BrancheX; ++i)
            if (prog->Arbre->Nodes[i].code != procedure_binding::kNumberNode) return false;
    }
    return true;
}

int CL_Procedure::CompleteAtelier(CL_EltProc& elt, CL_Agriculteur& agri) {
    // Any family other than "Assolement" falls to the animals, so the caller must pass one of
    // those two families, as CompleteElt does.
    const CL_Vecteur<CL_Valeur>& lines = elt.Famille == "Assolement" ? agri.Assolement : agri.LesAnimaux;
    return procedure_binding::bindValueLine(elt, lines, &CL_Valeur::Atelier);
}

int CL_Procedure::CompleteVariable(CL_EltProc& elt, CL_Agriculteur& agri) {
    return procedure_binding::bindValueLine(elt, agri.LesVariables, &CL_Valeur::Variable);
}

int CL_Procedure::CompleteFormule(CL_EltProc& elt, CL_Agriculteur& agri) {
    for (CL_Vecteur<CL_Formule>* list : procedure_binding::formulaLists(elt.Famille, agri)) {
        for (CL_Formule* formule : *list) {
            // Holding plain values is part of the match: a formula with the right name and
            // category that computes something is passed over and the search goes on, so a later
            // one may still bind.
            if (formule && formule->Item && formule->Item->Nom == elt.NomElt &&
                procedure_binding::named(formule->Item->Categorie, elt.Categorie) && FormuleEnValeurs(*formule)) {
                elt.Type = 'F';
                elt.Valeurs = formule->Valeur;
                // Unlike the value lines, the element also keeps the formula itself, which belongs
                // to the farm.
                elt.Formule = formule;
                return 1;
            }
        }
    }
    return 0;
}

// Binds a summary row, which has no name of its own: the element's name is found in the table and
// its index picks the row. "Achat" is at index 2, so it takes the values of rows[2]. The element's
// category plays no part.
int CL_Procedure::CompleteGlobal(CL_EltProc& elt, CL_Agriculteur& agri) {
    const bool assets = elt.Famille == "Immobilisation";
    CL_Vecteur<CL_FN_Xp1>& rows = assets ? agri.LesImmoGlobales : agri.LesEmpGlobaux;
    // This works on the farm's own rows before the name is looked up, so the call can change the
    // farm even when it returns 0.
    fillEmptySummaryLines(rows, assets ? ImmoGlobale::lineCount : EmpGlobal::lineCount);
    const std::string_view* names = assets ? procedure_binding::kAssetRows : procedure_binding::kFinanceRows;
    const int count = assets ? ImmoGlobale::lineCount : EmpGlobal::lineCount;
    for (int position = 0; position < count; ++position) {
        if (names[position] != elt.NomElt) continue;
        // The row can still be short of the list or null here, and the element then stays unbound.
        if (position >= rows.Nbelt || !rows[position]) return 0;
        elt.Type = ' ';
        elt.Valeurs = rows[position]->Val;
        return 1;
    }
    return 0;
}

// Sets are looked up in the whole data set, by name alone, not in the farm. Only the set is
// attached; Valeurs is not filled here.
int CL_Procedure::CompleteEnsemble(CL_EltProc& elt, DataSet& data) {
    CL_Ensemble* set = data.V_Ensemble.trouveNom(elt.NomElt);
    if (!set) return 0;
    elt.Type = 'E';
    elt.Ensemble = set;
    return 1;
}

// Appends to `bound` a bound copy of each element that finds its data in this farm, in the order
// of LesElts, and returns how many it added. `bound` is not emptied first, so results of several
// farms can gather in it. Without a farm nothing is done.
int CL_Procedure::CompleteElt(DataSet& data, CL_Agriculteur* agri, BoundElements& bound,
                              std::vector<std::string>* unknown) const {
    if (!agri) return 0;
    int count = 0;
    for (CL_EltProc* source : LesElts) {
        if (!source) continue;
        // The binding is done on a copy so that the procedure's own elements stay free for another
        // farm; unbind() clears what the source carried, or isBound() below could answer for an
        // old binding.
        auto elt = std::make_unique<CL_EltProc>(*source);
        elt->unbind();
        const std::string& family = elt->Famille;
        // The family is tested before the nature, so an element of nature "Effectifs et
        // Assolements" whose family is "Animaux" binds to an animal line, not to a set.
        if (family == "Assolement" || family == "Animaux")
            CompleteAtelier(*elt, *agri);
        else if (family == "Variables")
            CompleteVariable(*elt, *agri);
        else if (!procedure_binding::formulaLists(family, *agri).empty())
            CompleteFormule(*elt, *agri);
        else if (family == "Immobilisation" || family == "Financement")
            CompleteGlobal(*elt, *agri);
        else if (elt->Nature == "Effectifs et Assolements")
            CompleteEnsemble(*elt, data);
        else if (unknown)
            unknown->push_back(tarvel::exchange::procedureText(tarvel::exchange::procedure_text::kUnknownFamily) +
                               " : " + family + " / " + elt->NomElt + " (" + agri->NomComplet() + ")");
        // An element of a known family whose name or category is not found is dropped here without
        // a message; `unknown` receives only families that no branch handles.
        if (!elt->isBound()) continue;
        elt->Agri = agri;
        bound.push_back(std::move(elt));
        ++count;
    }
    return count;
}
