// The farm calculation driver.

#include "calc/farm_calculation.h"

#include <algorithm>

#include "activity/labour_calculation.h"
#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/calculation_run.h"
#include "calc/late_reference_answers.h"
#include "calc/calculation_trace.h"
#include "calc/element_binding.h"
#include "calc/finite_figures.h"
#include "calc/farm_values.h"
#include "calc/formula_order.h"
#include "calc/item_formulas.h"
#include "calc/output_state_catalogue.h"
#include "calc/past_values.h"
#include "calc/quantities.h"
#include "farm/finance_totals.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::calc {

namespace {

constexpr int kNatureLayout = 102;

void zero(float (&v)[10]) { std::fill_n(v, kYears, 0.0f); }

CL_AgriRes* newResults(DataSet& d) {
    return new CL_AgriRes(d.V_CatProduit, d.V_CatCharge, d.V_CatChStruct, d.V_CatRecDiv, d.V_CatDepDiv,
                          d.V_CatRecFam, d.V_CatDepFam);
}

void renewResults(DataSet& d, CL_AgriRes& r) {
    r.renew(d.V_CatProduit, d.V_CatCharge, d.V_CatChStruct, d.V_CatRecDiv, d.V_CatDepDiv, d.V_CatRecFam,
            d.V_CatDepFam);
}

// Values an indicator kept from an earlier calculation (perhaps of another farm) must
// never be read by this one. Until the years, a marked indicator reads them as they
// stand.
void resetIndicatorValues(DataSet& d) {
    for (CL_Indicateur* ind : d.V_Indicateur)
        if (ind) zero(ind->Valeur);
    holdIndicatorValues(d.V_Indicateur);
}

// The programs are printed back to text only for a window that shows them.
void itemFormulas(const CalculationContext& c) {
    for (int section : {SectionProduits, SectionCharges, SectionExtNeg, SectionExtPos}) {
        bool changed = false;
        const bool added = CompleteFormule(c.compiler, c.farm, section, &changed);
        // Lines made, deleted or given a program are a store of the farm's formulas.
        if (changed) c.data.announceFarmStore(c.farm, model::StoreKind::Formula);
        if (added && c.hooks.formulaSectionChanged) c.hooks.formulaSectionChanged(section);
        markTypedFormulas(*formulaVectorOfSection(c.farm, section));
    }
    for (int section : {SectionChStruct, SectionRecDiv, SectionDepDiv, SectionRecFam, SectionDepFam})
        markTypedFormulas(*formulaVectorOfSection(c.farm, section));
    if (c.formulaTexts)
        for (CL_Vecteur<CL_Formule>* lines : c.farm.formulaVectors()) printFormulaTexts(c.compiler, *lines);
}

void year(const CalculationContext& c, int i) {
    CL_Agriculteur& farm = c.farm;
    CL_Compil& compiler = c.compiler;
    CL_AgriRes& r = *farm.Resultat;
    CL_TvaEnt& tva = *r.Tva;
    c.data.V_Indicateur.marquer(0);
    CalculFormulesAn(compiler, farm.LesProduits, i);
    CalculProduitsCharges(c, i);
    CalculFormulesAn(compiler, farm.LesCharges, i);
    TotaliserListe(farm.LesCharges, *r.QVCharge, i, tva.Verse, *r.CatCharge, r.TotCharge);
    CalculFormulesAn(compiler, farm.LesExternalitesNegatives, i);
    CalculFormulesAn(compiler, farm.LesExternalitesPositives, i);
    CalculFormulesAn(compiler, farm.LesChargesStruct, i);
    TotaliserListe(farm.LesChargesStruct, *r.QVChStruct, i, tva.Verse, *r.CatChStruct, r.TotChStruct);
    CalculFormulesAn(compiler, farm.LesRecettesDiverses, i);
    TotaliserListe(farm.LesRecettesDiverses, *r.QVRecDiv, i, tva.Encaisse, *r.CatRecDiv, r.TotRecDiv);
    CalculFormulesAn(compiler, farm.LesDepensesDiverses, i);
    TotaliserListe(farm.LesDepensesDiverses, *r.QVDepDiv, i, tva.Verse, *r.CatDepDiv, r.TotDepDiv);
    CalculFormulesAn(compiler, farm.LesRecettesFamiliales, i);
    TotaliserListe(farm.LesRecettesFamiliales, *r.QVRecFam, i, nullptr, *r.CatRecFam, r.TotRecFam);
    CalculFormulesAn(compiler, farm.LesDepensesFamiliales, i);
    TotaliserListe(farm.LesDepensesFamiliales, *r.QVDepFam, i, nullptr, *r.CatDepFam, r.TotDepFam);
    // VAT of the assets bought and sold.
    if (r.ImmoTotal) {
        tva.Verse[i] += r.ImmoTotal->TvaAchat[i];
        tva.Encaisse[i] += r.ImmoTotal->TvaVente[i];
    }
    CalculTva(farm, farm.TvaIni);
    CalculSoldeTresorerie(farm, i);
    CalculBilan(r, farm);
    if (i == 0 && c.hooks.fillDictionaryTree) c.hooks.fillDictionaryTree(farm);
    CalculIndicateurs(c.compiler, c.data.V_Indicateur, i);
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

void RazUtilise(DataSet& d) {
    for (CL_Vecteur<CL_Categorie>* v : {&d.V_CatProduit, &d.V_CatCharge, &d.V_CatExternalite, &d.V_CatChStruct,
                                        &d.V_CatRecDiv, &d.V_CatDepDiv, &d.V_CatRecFam, &d.V_CatDepFam})
        v->marquer('N');
}

void CompleteToutElt(const CalculationContext& c) {
    // A binding the compiler was given (tests) takes each element in turn.
    if (!c.compiler.CompleteElt) return bindEveryElement(c);
    for (CL_Elt* e : c.data.V_Elt) {
        if (!e) continue;
        c.bind(*e);
        e->Marque = 0;
    }
}

void CompleteToutElt(CL_Agriculteur& farm) { CompleteToutElt(programContext(farm)); }

void CalculIndicateurs(CL_Compil& compiler, const CL_Vecteur<CL_Indicateur>& indicators, int year) {
    for (CL_Indicateur* ind : indicators)
        if (ind && !CL_Compil::computedFor(*ind, year)) compiler.computeIndicatorYear(*ind, year);
}

void holdIndicatorValues(const CL_Vecteur<CL_Indicateur>& indicators) {
    for (CL_Indicateur* ind : indicators)
        if (ind) ind->YearsComputed = 0;
}

void MajEtatsSortie(const CalculationContext& c) {
    for (CL_EtatSortie* state : c.data.V_EtatSortie) {
        if (!state || !state->LesElts) continue;
        for (CL_Elt* line : *state->LesElts) {
            if (!line || line->Nature == kNatureLayout) continue;
            const CL_Elt* match = matchingElement(c.data.V_Elt, *line);
            if (!match) continue;
            takeNames(*line, *match);
            line->Poste = match->Poste;
            line->Item = match->Item;
            line->Categorie = match->Categorie;
            line->EtatSortie = match->EtatSortie;
            line->Code2 = match->Code2;
            line->NoEspece = match->NoEspece;
            line->Valeur = match->Valeur;
            line->Passe = match->Passe;
            c.bind(*line);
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

void MajEtatsSortie(CL_Agriculteur& farm) { MajEtatsSortie(programContext(farm)); }

void calculateFarm(const CalculationContext& c) {
    const FigureWatch figures;
    c.trace.clear();
    CL_Agriculteur& farm = c.farm;
    CompilerContext compilerContext(c);
    const bool setMember = c.mode == ResultMode::SetMember;
    if (!setMember) {
        // The farm's record is made new in place: nothing of the last calculation stays.
        if (farm.Resultat)
            renewResults(c.data, *farm.Resultat);
        else
            farm.Resultat = newResults(c.data);
        RazUtilise(c.data);
        // Alone, the data set's dictionary serves while nothing it is made from moved.
        if (c.run)
            c.run->prepareDictionary(c.data, c.dialogs);
        else
            c.data.Dictionary.prepare(c.data, c.dialogs);
    } else if (!farm.Resultat) {
        // A set's caller puts the record in; without one there would be nowhere to write.
        farm.Resultat = newResults(c.data);
    }
    c.compiler.beginCalculation();
    if (!setMember) LierPasse(c.compiler, c.data.V_Indicateur, farm);
    resetIndicatorValues(c.data);

    CalculQuantites(c);
    CalculEEF(farm);
    CalculAvanceProdImmo(farm);

    const CL_Tva* vat = c.data.TvaDefaut;
    tarvel::farm::computeFinanceAndAssetTotals(farm, vat ? vat->Taux : 0.0f, c.log);

    // Before the formulas, which may read the calendars' yearly labour needs.
    tarvel::activity::totalBesoins(c.data.V_Calendrier, farm, c.dialogs);
    if (c.hooks.labour) c.hooks.labour(farm);

    CompleteToutElt(c);

    itemFormulas(c);
    // A formula that reads what is given after it is told, as the values it gets are wrong.
    if (c.run)
        c.run->reportLateReferences(c);
    else
        lateReferenceAnswers(c.data).report(c);

    CL_AgriRes& r = *farm.Resultat;
    r.Tva->raz();
    PurgerVentes(c.data, farm);
    for (float* total : {r.TotCharge, r.TotChStruct, r.TotRecDiv, r.TotDepDiv, r.TotRecFam, r.TotDepFam})
        std::fill_n(total, kYears, 0.0f);

    for (int i = 0; i < kYears; ++i) year(c, i);
    // What reads an indicator now (a window's formula, an output) reads its values.
    holdIndicatorValues(c.data.V_Indicateur);
    if (figures.mayHaveOverflowed()) keepFiguresFinite(c);

    MajEtatsSortie(c);
    c.compiler.endCalculation();
}

void CalculAgri(CL_Agriculteur& farm) {
    const CalculationContext c = programContext(farm);
    c.data.AgriEnCours = &farm;
    calculateFarm(c);
}

}  // namespace tarvel::calc
