#include "output/farm_csv_tables.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "datafile/CL_ES.h"
#include "forms/CL_Excel.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "model/result_lines.h"
#include "model/result_mode.h"
#include "output/statement.h"

namespace tarvel::output {

// Its own namespace: the helper names meet those of other files in a unity batch.
namespace csv_tables {
namespace {

using Lines = CL_Vecteur<CL_QuanVal>;

int firstYear(const CL_Agriculteur& farm) { return farm.DefSim ? farm.DefSim->An_0 : 0; }

std::string valuesIn(const DataSet& data) { return "Valeurs en " + currencyUnitName(data); }

// A row whose values fall under a year row of four filler cells.
void row(CL_Excel& x, int indent, const std::string& label, const float* values) {
    x.EcritLigneIndent(indent, label, 4, values);
}

bool inCategory(const CL_QuanVal& line, const CL_Categorie& cat) {
    if (!line.Item) return false;
    return line.Item->Categorie ? line.Item->Categorie == &cat : line.Item->NoCategorie == cat.No;
}

const CL_QuanVal* categoryLine(const Lines* catLines, const CL_Categorie& cat) {
    if (!catLines) return nullptr;
    for (const CL_QuanVal* l : *catLines)
        if (l && (l->Categorie == &cat || l->No == cat.No)) return l;
    return nullptr;
}

bool empty(const Lines* lines) { return !lines || lines->Nbelt == 0; }

std::string itemName(const CL_QuanVal& line) { return line.Item ? line.Item->Nom : std::string(); }

// An item's quantities with their unit: for totals and sets, in the larger unit, as
// the quantity printout counts them.
void quantityRow(CL_Excel& x, const DataSet& data, const CL_QuanVal& line) {
    const bool farmLevel = model::isFarmLevel(model::resultModeOf(data.ModeResultat));
    const CL_SystemeUnite* units = line.Item ? line.Item->Systeme : nullptr;
    std::string unit;
    float q[10];
    std::copy(line.Qte, line.Qte + 10, q);
    if (units) {
        unit = farmLevel ? units->UTrans : units->UGlobal;
        if (!farmLevel && units->Ratio32 != 0)
            for (float& v : q) v /= units->Ratio32;
    }
    x.EcritLigne2Textes(2, itemName(line), unit, q);
}

// EcrireQuantSection: items under their used categories, with their unit.
void EcrireQuantSection(CL_Excel& x, const DataSet& data, const std::string& name,
                        const CL_Vecteur<CL_Categorie>& categories, const Lines& lines) {
    x.FinLigne();
    x.EcrireTitre(0, name);
    for (const CL_Categorie* cat : categories) {
        if (!cat || cat->Flag == 'N') continue;
        x.EcrireTitre(1, cat->Nom);
        for (const CL_QuanVal* line : lines)
            if (line && inCategory(*line, *cat)) quantityRow(x, data, *line);
    }
}

void EcrireSectionDetail(CL_Excel& x, const std::string& name, const CL_Vecteur<CL_Categorie>& categories,
                         const Lines* lines, const float* total, const Lines* catLines) {
    if (empty(lines)) return;
    x.FinLigne();
    x.EcrireTitre(1, name);
    for (const CL_Categorie* cat : categories) {
        if (!cat || cat->Flag == 'N') continue;
        x.EcrireTitre(2, cat->Nom);
        int count = 0;
        if (lines)
            for (const CL_QuanVal* line : *lines) {
                if (!line || !inCategory(*line, *cat)) continue;
                x.EcritLigneValeurs(3, itemName(*line), line->Val);
                ++count;
            }
        const CL_QuanVal* catLine = categoryLine(catLines, *cat);
        if (count > 1 && catLine) x.EcritLigneValeurs(3, "total", catLine->Val);
    }
    row(x, 1, "TOTAL", total);
}

void EcrireSectionCategories(CL_Excel& x, const std::string& name, const CL_Vecteur<CL_Categorie>& categories,
                             const Lines* lines, const float* total, const Lines* catLines) {
    if (empty(lines)) return;
    x.FinLigne();
    x.EcrireTitre(1, name);
    for (const CL_Categorie* cat : categories) {
        if (!cat || cat->Flag == 'N') continue;
        if (const CL_QuanVal* catLine = categoryLine(catLines, *cat)) x.EcritLigneValeurs(3, cat->Nom, catLine->Val);
    }
    row(x, 1, "TOTAL", total);
}

void titleAndYears(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const std::string& title) {
    x.EcritEnteteAgri(farm);
    x.EcrireTitre(0, title);
    x.EcrireTitre(0, " ");
    x.EcrireTitre(0, valuesIn(data));
    x.EcritLigneAnnees(4, firstYear(farm));
}

// The assets, loans and cash rows that close both receipts-and-expenses tables.
void closingBlock(CL_Excel& x, const CL_AgriRes& r) {
    float w[10];
    x.FinLigne();
    x.EcrireTitre(1, "Immobilisation");
    row(x, 2, "Achat", r.ImmoTotal->Achat);
    row(x, 2, "Vente", r.ImmoTotal->Vente);
    for (int i = 0; i < 10; ++i) w[i] = r.ImmoTotal->Achat[i] - r.ImmoTotal->Vente[i];
    row(x, 1, "Achat-Vente", w);
    x.FinLigne();
    const CL_TotEmp& loans = *r.EmpTotalE;
    x.EcrireTitre(1, "Emprunts");
    row(x, 2, "Emprunt", loans.Nouveau);
    row(x, 2, "Remboursement", loans.RembCap);
    row(x, 2, "Interet", loans.Interet);
    for (int i = 0; i < 10; ++i) w[i] = loans.Nouveau[i] - loans.RembCap[i] - loans.Interet[i];
    row(x, 1, "net", w);
    x.FinLigne();
    row(x, 1, "SOLDE", r.Solde);
    w[0] = r.TresoDebut;
    for (int i = 1; i < 10; ++i) w[i] = r.SoldeCumule[i - 1];
    row(x, 1, "Tresorerie Initiale", w);
    row(x, 1, "SOLDE CUMULE", r.SoldeCumule);
    x.FinLigne();
}

bool ready(const CL_Excel& x, const CL_Agriculteur& farm) { return x.isOpen() && farm.Resultat; }

// Rows of a schedule block: a label, its values, 10 or 11 of them.
struct ScheduleRow {
    const char* label;
    const float* values;
    int count;
};

void scheduleBlock(CL_Excel& x, const std::string& name, std::initializer_list<ScheduleRow> rows) {
    x.EcrireTitre(0, name);
    for (const ScheduleRow& r : rows) x.EcritLigneNValeurs(2, r.label, r.values, r.count);
}

void EcritEmprunts(CL_Excel& x, const CL_TotEmp& t, const std::string& name) {
    if (t.Vide) return;
    float paid[10];
    for (int i = 0; i < 10; ++i) paid[i] = t.RembCap[i] + t.Interet[i];
    scheduleBlock(x, name,
                  {{"Capital", t.Nouveau, 10}, {"Versement", paid, 10}, {". Remboursement", t.RembCap, 10},
                   {". Intérêt", t.Interet, 10}, {"Dette", t.Dette, 11}});
    x.FinLigne();
}

void EcritPlacements(CL_Excel& x, const CL_TotEmp& t, const std::string& name) {
    if (t.Vide) return;
    scheduleBlock(x, name,
                  {{"Placement", t.Nouveau, 10}, {"Rentrée", t.RembCap, 10}, {"Intérêt", t.Interet, 10},
                   {"Créance", t.Dette, 11}});
    x.FinLigne();
}

void EcritImmos(CL_Excel& x, const CL_TotImmo& t, const std::string& name) {
    if (t.Vide) return;
    scheduleBlock(x, name,
                  {{"Achat", t.Achat, 10}, {"Vente", t.Vente, 10}, {"Valeur Résiduelle", t.VResiduelle, 11},
                   {"Amortissement", t.Amortissement, 10}, {"Production d'immobilisation", t.ProdImmo, 10},
                   {"Cession d'actif", t.Vente, 10}});
}

void EcritPetitMateriel(CL_Excel& x, const CL_TotImmo& t, const std::string& name) {
    if (t.Vide) return;
    scheduleBlock(x, name, {{"Achat", t.Achat, 10}, {"Amortissement", t.Amortissement, 10}});
    x.FinLigne();
}

constexpr float kZeros[11] = {};

const float* cegLine(CL_AgriRes& r, int k) {
    const float* v = incomeStatementLine(r, k);
    return v ? v : kZeros;
}

}  // namespace
}  // namespace csv_tables

namespace ct = csv_tables;

void EcrireQuantites(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm) {
    if (!ct::ready(x, farm)) return;
    const CL_AgriRes& r = *farm.Resultat;
    x.EcritEnteteAgri(farm);
    x.EcrireTitre(0, "QUANTITES PHYSIQUES");
    x.EcritLigneAnnees(4, ct::firstYear(farm));
    if (!ct::empty(r.QVProduit)) ct::EcrireQuantSection(x, data, "Produits", data.V_CatProduit, *r.QVProduit);
    if (!ct::empty(r.QVCharge)) ct::EcrireQuantSection(x, data, "Charges", data.V_CatCharge, *r.QVCharge);
}

void EcrireRecDep(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm) {
    if (!ct::ready(x, farm)) return;
    const CL_AgriRes& r = *farm.Resultat;
    ct::titleAndYears(x, data, farm, "RECETTES DEPENSES");
    ct::EcrireSectionDetail(x, "Produits", data.V_CatProduit, r.QVProduit, r.TotProduit, r.CatProduit);
    ct::EcrireSectionDetail(x, "Charges", data.V_CatCharge, r.QVCharge, r.TotCharge, r.CatCharge);
    x.FinLigne();
    ct::row(x, 1, "MARGE", r.Marge);
    x.FinLigne();
    ct::EcrireSectionDetail(x, "Charges de Structure", data.V_CatChStruct, r.QVChStruct, r.TotChStruct, r.CatChStruct);
    ct::EcrireSectionDetail(x, "Recettes Diverses", data.V_CatRecDiv, r.QVRecDiv, r.TotRecDiv, r.CatRecDiv);
    ct::EcrireSectionDetail(x, "Dépenses Diverses", data.V_CatDepDiv, r.QVDepDiv, r.TotDepDiv, r.CatDepDiv);
    ct::EcrireSectionDetail(x, "Recettes Familiales", data.V_CatRecFam, r.QVRecFam, r.TotRecFam, r.CatRecFam);
    ct::EcrireSectionDetail(x, "Dépenses Familiales", data.V_CatDepFam, r.QVDepFam, r.TotDepFam, r.CatDepFam);
    ct::closingBlock(x, r);
}

void EcrireRecDepGP(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm) {
    if (!ct::ready(x, farm)) return;
    const CL_AgriRes& r = *farm.Resultat;
    ct::titleAndYears(x, data, farm, "RECETTES DEPENSES Grands Postes");
    ct::EcrireSectionCategories(x, "Produits", data.V_CatProduit, r.QVProduit, r.TotProduit,
                                        r.CatProduit);
    ct::EcrireSectionCategories(x, "Charges", data.V_CatCharge, r.QVCharge, r.TotCharge, r.CatCharge);
    x.FinLigne();
    ct::row(x, 1, "MARGE", r.Marge);
    x.FinLigne();
    const std::pair<const char*, const float*> totals[] = {
        {"Charges de Structure", r.TotChStruct}, {"Recettes Diverses", r.TotRecDiv},
        {"Dépenses Diverses", r.TotDepDiv},      {"Recettes Familiales", r.TotRecFam},
        {"Dépenses Familiales", r.TotDepFam}};
    for (const auto& [label, values] : totals)
        if (!EstNul(values, 10)) ct::row(x, 1, label, values);
    ct::closingBlock(x, r);
}

void EcrireSynthese(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm) {
    if (!ct::ready(x, farm)) return;
    const CL_AgriRes& r = *farm.Resultat;
    x.EcritEnteteAgri(farm);
    x.EcrireTitre(0, ct::valuesIn(data));
    x.EcritLigneAnnees(4, ct::firstYear(farm));
    ct::row(x, 1, "MARGE", r.Marge);
    ct::row(x, 1, "SOLDE", r.Solde);
    ct::row(x, 1, "SOLDE CUMULE", r.SoldeCumule);
    ct::row(x, 1, "Résultat Ceg", r.ResultatCeg);
    ct::row(x, 1, "EBE ", r.EBE);
    ct::row(x, 1, "CAF ", r.CAF);
}

void EcrireCompteResultat(CL_Excel& x, const DataSet& data, CL_Agriculteur& farm, const AccountsRecompute& recompute) {
    if (!ct::ready(x, farm)) return;
    CL_AgriRes& r = *farm.Resultat;
    if (recompute) recompute(r, farm);
    x.EcritEnteteAgri(farm);
    x.EcrireTitre(0, "Compte de Résultat");
    x.EcrireTitre(0, ct::valuesIn(data));
    x.EcritLigneAnnees(1, ct::firstYear(farm));
    x.FinLigne();
    // The account's lines in order; an empty label is a line end between groups.
    static constexpr const char* kLabels[] = {
        "Produits", nullptr, ".  Recettes", ".  Recettes Diverses", ".  Var. Stock", ".  Var. Stock en terre",
        ".  Var.inv animal Repro", ".                 Autre", ".  Produits financiers", ".  Production d'immo",
        ".  Cession d'actif", ".  Perte Exceptionnelle", ".  Amortissemment Subvention", nullptr, "Charges", nullptr,
        ".  Dépenses Exploitation", ".  Dépenses Diverses", ".  Val comptable cession", nullptr,
        "Charges de Structure", nullptr, ".  Amortissement Immo", ".  Amortissement Plantation", ".  Frais fin LT",
        ".  Frais fin CT", ".  Frais fin OCCC", ".  Autres Ch Struct", nullptr, "Resultat"};
    int k = 0;
    for (const char* label : kLabels) {
        if (!label) x.FinLigne();
        else x.EcritLigneValeurs(0, label, ct::cegLine(r, k++));
    }
}

void EcrireBilan(CL_Excel& x, const DataSet& data, CL_Agriculteur& farm) {
    if (!ct::ready(x, farm)) return;
    CL_AgriRes& r = *farm.Resultat;
    auto title = [&](int k) {
        return data.Es ? data.Es->Textes.LesTitresBilan[static_cast<size_t>(k)] : std::string();
    };
    auto line = [&](int k) {
        const float* v = balanceSheetLine(r, k);
        if (!v) return ct::kZeros;
        // Lines held from the opening: the year-end values stand under the years.
        return k == 11 || k == 15 || k == 21 ? v : v + 1;
    };
    x.EcrireTitre(0, "BILAN");
    x.EcritLigneAnnees(4, ct::firstYear(farm));
    x.EcrireTitre(2, "ACTIF");
    for (int k = 0; k <= 12; ++k) ct::row(x, 3, title(k), line(k));
    x.FinLigne();
    x.EcrireTitre(2, title(13));
    for (int k = 14; k <= 22; ++k) ct::row(x, 3, title(k), line(k));
}

void EcrireSoldePrive(CL_Excel& x, const DataSet& data, CL_Agriculteur& farm, const AccountsRecompute& recompute) {
    if (!ct::ready(x, farm)) return;
    CL_AgriRes& r = *farm.Resultat;
    if (recompute) recompute(r, farm);
    x.EcritEnteteAgri(farm);
    x.EcrireTitre(0, "Privé");
    x.EcrireTitre(0, ct::valuesIn(data));
    x.EcritLigneAnnees(1, ct::firstYear(farm));
    x.FinLigne();
    const float* privateBalance = balanceSheetLine(r, 15);
    const std::pair<const char*, const float*> rows[] = {
        {"  + Apports ", r.TotRecFam},
        {"  - Prélevements", r.TotDepFam},
        {"  + Production d'immo", r.Annexe4},  // immobilised production of the private plantings
        {"  + Produits financiers", r.PlactP->Interet},
        {"  - Remboursement LT", r.EmpLTP->RembCap},
        {"  - Remboursement CT", r.EmpCTP->RembCap},
        {"  - Frais fin LT", r.EmpLTP->Interet},
        {"  - Frais fin CT", r.EmpCTP->Interet},
        {"  - Placements", r.PlactP->Nouveau},
        {"Solde Privé", privateBalance ? privateBalance : ct::kZeros}};
    for (const auto& [label, values] : rows) x.EcritLigneValeurs(0, label, values);
}

void EcrireExternalites(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm) {
    if (!ct::ready(x, farm)) return;
    const CL_AgriRes& r = *farm.Resultat;
    x.EcritEnteteAgri(farm);
    x.EcrireTitre(0, "Externalités");
    x.EcritLigneAnnees(4, ct::firstYear(farm));
    auto block = [&](const char* name, const ct::Lines* lines) {
        if (ct::empty(lines)) return;
        x.FinLigne();
        x.EcrireTitre(1, name);
        for (const CL_QuanVal* line : *lines)
            if (line) ct::quantityRow(x, data, *line);
    };
    block("Négatives", r.QVExtNeg);
    block("Positives", r.QVExtPos);
}

void EcritTableurFinances(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm) {
    if (!ct::ready(x, farm)) return;
    (void)data;
    const CL_AgriRes& r = *farm.Resultat;
    x.EcritEnteteAgri(farm);
    x.EcrireTitre(0, "Finances");
    x.EcritLigneAnneesAvant(3, ct::firstYear(farm));
    ct::EcritEmprunts(x, *r.EmpLTE, "Emprunts Long terme");
    ct::EcritEmprunts(x, *r.EmpCTE, "Emprunts Court terme");
    bool overdraft = false;
    for (float v : r.FraisOccc) overdraft = overdraft || v > 0;
    if (overdraft) {
        x.EcrireTitre(0, "Occc");
        x.EcritLigneNValeurs(2, "Frais d'Occc", r.FraisOccc, 10);
        x.FinLigne();
    }
    ct::EcritEmprunts(x, *r.AutreEmpLT, "Autres Emprunts Long Terme ");
    ct::EcritEmprunts(x, *r.AutreEmpCT, "Autres Emprunts Court Terme ");
    ct::EcritEmprunts(x, *r.EmpTotalE, "RECAPITULATION");
    ct::EcritPlacements(x, *r.PlactE, "Placements");
}

void EcritTableurImmo(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm) {
    if (!ct::ready(x, farm)) return;
    (void)data;
    const CL_AgriRes& r = *farm.Resultat;
    x.EcritEnteteAgri(farm);
    x.EcrireTitre(0, "Immobilisations");
    x.EcritLigneAnneesAvant(3, ct::firstYear(farm));
    ct::EcritImmos(x, *r.Immo, "Immobilisations");
    ct::EcritPetitMateriel(x, *r.Petit, "Petit matériel");
    ct::EcritImmos(x, *r.ImmoGlobal, "Autres Immobilisations");
    ct::EcritImmos(x, *r.ImmoTotal, "RECAPITULATION");
}

void EcrireTva(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm) {
    if (!ct::ready(x, farm)) return;
    (void)data;
    const CL_TvaEnt& t = *farm.Resultat->Tva;
    x.EcritEnteteAgri(farm);
    x.EcrireTitre(0, "Calcul Tva");
    x.EcritLigneAnnees(4, ct::firstYear(farm));
    x.EcritLigneValeurs(3, "Encaissé", t.Encaisse);
    x.EcritLigneValeurs(3, "Versé", t.Verse);
    x.FinLigne();
    x.EcritLigneValeurs(3, "Acompte Fevrier", t.AcompteFev);
    x.EcritLigneValeurs(3, "Remboursement", t.Remboursement);
    x.EcritLigneValeurs(3, "Régularisation", t.Regularisation);
    x.FinLigne();
    x.EcritLigneValeurs(3, "Acompte Mai", t.AcompteMai);
    x.EcritLigneValeurs(3, "Acompte Aout", t.AcompteAout);
    x.EcritLigneValeurs(3, "Acompte Novembre", t.AcompteNov);
    x.EcritLigneValeurs(3, "Solde", t.Solde);
}

void EcritTableurEtat(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, CL_EtatSortie& state,
                      const ElementBinder& bind) {
    if (!ct::ready(x, farm)) return;
    (void)data;
    x.EcritEnteteAgri(farm);
    x.EcrireTitre(0, state.Nom);
    x.EcritLigneAnnees(4, ct::firstYear(farm));
    x.FinLigne();
    if (!state.LesElts) return;
    for (CL_Elt* e : *state.LesElts) {
        if (!e) continue;
        if (e->Nature == 102) {
            if (e->NoItemElt == 103 || e->NoItemElt == 104) x.FinLigne();
            else if (e->NoItemElt == 105) x.EcrireTitre(0, e->Nom);
            continue;
        }
        if (bind) bind(*e);
        x.EcritLigneValeurs(3, e->Nom, e->Valeur);
    }
}

void EcrireComparaison(CL_Excel& x, const CL_EtatSortie& series, const std::vector<const CL_Elt*>& rows,
                       int firstYear) {
    if (!x.isOpen()) return;
    x.EcrireEntete();
    x.EcrireTitre(0, series.Nom);
    x.EcritLigneAnnees(4, firstYear);
    x.FinLigne();
    for (const CL_Elt* e : rows) {
        if (!e) continue;
        if (e->Nature == 102) {
            if (e->NoItemElt == 103 || e->NoItemElt == 104) x.FinLigne();
            else if (e->NoItemElt == 105) x.EcrireTitre(1, e->Nom);
            continue;
        }
        x.EcritLigneValeurs(3, e->Nom, e->Valeur);
    }
}

void writeFarmTable(SpreadsheetTable table, CL_Excel& x, const DataSet& data, CL_Agriculteur& farm,
                    const AccountsRecompute& recompute) {
    switch (table) {
        case SpreadsheetTable::EcrireSynthese: EcrireSynthese(x, data, farm); break;
        case SpreadsheetTable::EcrireRecDep: EcrireRecDep(x, data, farm); break;
        case SpreadsheetTable::EcrireRecDepGP: EcrireRecDepGP(x, data, farm); break;
        case SpreadsheetTable::EcrireQuantites: EcrireQuantites(x, data, farm); break;
        case SpreadsheetTable::EcrireCompteResultat: EcrireCompteResultat(x, data, farm, recompute); break;
        case SpreadsheetTable::EcrireBilan: EcrireBilan(x, data, farm); break;
        case SpreadsheetTable::EcrireSoldePrive: EcrireSoldePrive(x, data, farm, recompute); break;
        case SpreadsheetTable::EcrireExternalites: EcrireExternalites(x, data, farm); break;
        case SpreadsheetTable::EcritTableurFinances: EcritTableurFinances(x, data, farm); break;
        case SpreadsheetTable::EcritTableurImmo: EcritTableurImmo(x, data, farm); break;
        case SpreadsheetTable::EcrireTva: EcrireTva(x, data, farm); break;
    }
}

}  // namespace tarvel::output
