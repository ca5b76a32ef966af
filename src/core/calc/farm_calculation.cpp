// The farm calculation driver.

#include "calc/farm_calculation.h"

#include <algorithm>

#include "activity/labour_calculation.h"
#include "calc/CL_Compil.h"
#include "calc/calculation_trace.h"
#include "calc/farm_values.h"
#include "calc/item_formulas.h"
#include "calc/past_values.h"
#include "calc/quantities.h"
#include "farm/finance_totals.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_ES.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::calc {

namespace {

constexpr int kYears = 10;
constexpr int kNatureLayout = 102;

void zero(float (&v)[10]) { std::fill_n(v, kYears, 0.0f); }

CL_AgriRes* newResults() {
    return new CL_AgriRes(V_CatProduit, V_CatCharge, V_CatChStruct, V_CatRecDiv, V_CatDepDiv, V_CatRecFam,
                          V_CatDepFam);
}

// Values an indicator kept from an earlier calculation (perhaps of another farm) must
// never be read by this one.
void resetIndicatorValues() {
    for (CL_Indicateur* ind : V_Indicateur)
        if (ind) zero(ind->Valeur);
}

void itemFormulas(CL_Agriculteur& farm) {
    for (int section : {SectionProduits, SectionCharges, SectionExtNeg, SectionExtPos}) {
        const bool added = CompleteFormule(farm, section);
        if (added && farmCalculationHooks().formulaSectionChanged)
            farmCalculationHooks().formulaSectionChanged(section);
        EcritFormules(*formulaVectorOfSection(farm, section));
    }
    for (int section : {SectionChStruct, SectionRecDiv, SectionDepDiv, SectionRecFam, SectionDepFam})
        EcritFormules(*formulaVectorOfSection(farm, section));
}

void year(CL_Agriculteur& farm, int i) {
    CL_AgriRes& r = *farm.Resultat;
    CL_TvaEnt& tva = *r.Tva;
    V_Indicateur.marquer(0);
    CalculFormulesAn(farm.LesProduits, i);
    CalculProduitsCharges(farm, i);
    CalculFormulesAn(farm.LesCharges, i);
    TotaliserListe(farm.LesCharges, *r.QVCharge, i, tva.Verse, *r.CatCharge, r.TotCharge);
    CalculFormulesAn(farm.LesExternalitesNegatives, i);
    CalculFormulesAn(farm.LesExternalitesPositives, i);
    CalculFormulesAn(farm.LesChargesStruct, i);
    TotaliserListe(farm.LesChargesStruct, *r.QVChStruct, i, tva.Verse, *r.CatChStruct, r.TotChStruct);
    CalculFormulesAn(farm.LesRecettesDiverses, i);
    TotaliserListe(farm.LesRecettesDiverses, *r.QVRecDiv, i, tva.Encaisse, *r.CatRecDiv, r.TotRecDiv);
    CalculFormulesAn(farm.LesDepensesDiverses, i);
    TotaliserListe(farm.LesDepensesDiverses, *r.QVDepDiv, i, tva.Verse, *r.CatDepDiv, r.TotDepDiv);
    CalculFormulesAn(farm.LesRecettesFamiliales, i);
    TotaliserListe(farm.LesRecettesFamiliales, *r.QVRecFam, i, nullptr, *r.CatRecFam, r.TotRecFam);
    CalculFormulesAn(farm.LesDepensesFamiliales, i);
    TotaliserListe(farm.LesDepensesFamiliales, *r.QVDepFam, i, nullptr, *r.CatDepFam, r.TotDepFam);
    // VAT of the assets bought and sold.
    if (r.ImmoTotal) {
        tva.Verse[i] += r.ImmoTotal->TvaAchat[i];
        tva.Encaisse[i] += r.ImmoTotal->TvaVente[i];
    }
    CalculTva(farm, farm.TvaIni);
    CalculSoldeTresorerie(farm, i);
    CalculBilan(r, farm);
    if (i == 0 && farmCalculationHooks().fillDictionaryTree) farmCalculationHooks().fillDictionaryTree(farm);
    CalculIndicateurs(i);
}

}  // namespace

FarmCalculationHooks& farmCalculationHooks() {
    static FarmCalculationHooks hooks;
    return hooks;
}

ErrorLog& calculationTrace() {
    static ErrorLog trace;
    return trace;
}

void RazUtilise() {
    for (CL_Vecteur<CL_Categorie>* v : {&V_CatProduit, &V_CatCharge, &V_CatExternalite, &V_CatChStruct,
                                        &V_CatRecDiv, &V_CatDepDiv, &V_CatRecFam, &V_CatDepFam})
        v->marquer('N');
}

void CompleteToutElt(CL_Agriculteur&) {
    for (CL_Elt* e : V_Elt) {
        if (!e) continue;
        if (Compil->CompleteElt) Compil->CompleteElt(*e);
        e->Marque = 0;
    }
}

void CalculIndicateurs(int year) {
    for (CL_Indicateur* ind : V_Indicateur)
        if (ind && ind->Flag != 1) Compil->computeIndicatorYear(*ind, year);
}

void MajEtatsSortie(CL_Agriculteur&) {
    for (CL_EtatSortie* state : V_EtatSortie) {
        if (!state || !state->LesElts) continue;
        for (CL_Elt* line : *state->LesElts) {
            if (!line || line->Nature == kNatureLayout) continue;
            const CL_Elt* match = nullptr;
            for (const CL_Elt* e : V_Elt) {
                if (e && e->Nature == line->Nature && e->NoCateg == line->NoCateg &&
                    e->NoItemElt == line->NoItemElt) {
                    match = e;
                    break;
                }
            }
            if (!match) continue;
            line->Nom = match->Nom;
            line->NomCat = match->NomCat;
            line->NomPoste = match->NomPoste;
            line->Poste = match->Poste;
            line->Item = match->Item;
            line->Categorie = match->Categorie;
            line->EtatSortie = match->EtatSortie;
            line->Code2 = match->Code2;
            line->NoEspece = match->NoEspece;
            line->Valeur = match->Valeur;
            line->Passe = match->Passe;
            if (Compil->CompleteElt) Compil->CompleteElt(*line);
            // The line keeps its own copy: what it pointed at (an element of the
            // dictionary, the farm's results) is replaced by the next calculation, and
            // a line that then finds no element must still show these values.
            if (line->Valeur && line->Valeur != line->OwnValeur)
                std::copy(line->Valeur, line->Valeur + kYears, line->OwnValeur);
            if (line->Valeur) line->Valeur = line->OwnValeur;
            if (line->Passe && line->Passe != line->OwnPasse) std::copy(line->Passe, line->Passe + 5, line->OwnPasse);
            if (line->Passe) line->Passe = line->OwnPasse;
        }
    }
}

void CalculAgri(CL_Agriculteur& farm) {
    calculationTrace().clear();
    AgriEnCours = &farm;
    const bool setMember = ModeResultat == 3;
    if (!setMember) {
        delete farm.Resultat;
        farm.Resultat = nullptr;
        farm.Resultat = newResults();
        RazUtilise();
        ES->IniV_Elt();
    } else if (!farm.Resultat) {
        // A set's caller puts the record in; without one there would be nowhere to write.
        farm.Resultat = newResults();
    }
    Compil->beginCalculation();
    if (!setMember) LierPasse(farm);
    resetIndicatorValues();

    CalculQuantites(farm);
    CalculEEF(farm);
    CalculAvanceProdImmo(farm);

    tarvel::farm::computeFinanceAndAssetTotals(farm, TvaDefaut ? TvaDefaut->Taux : 0.0f);

    // Before the formulas, which may read the calendars' yearly labour needs.
    tarvel::activity::totalBesoins(farm);
    if (farmCalculationHooks().labour) farmCalculationHooks().labour(farm);

    CompleteToutElt(farm);

    itemFormulas(farm);

    CL_AgriRes& r = *farm.Resultat;
    r.Tva->raz();
    PurgerVentes(farm);
    for (float* total : {r.TotCharge, r.TotChStruct, r.TotRecDiv, r.TotDepDiv, r.TotRecFam, r.TotDepFam})
        std::fill_n(total, kYears, 0.0f);

    for (int i = 0; i < kYears; ++i) year(farm, i);

    MajEtatsSortie(farm);
    Compil->endCalculation();
}

}  // namespace tarvel::calc
