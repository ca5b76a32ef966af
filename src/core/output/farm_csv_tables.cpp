#include "output/farm_csv_tables.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "common/CL_Trad.h"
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

namespace csv_labels {
namespace {

// The French texts are the file's own: a French program writes them byte for byte.
constexpr FrenchText kLabels[] = {
    {"L_TitreQuant", "QUANTITES PHYSIQUES"},
    {"L_TitreRecDep", "RECETTES DEPENSES"},
    {"L_TitreRecDepGP", "RECETTES DEPENSES Grands Postes"},
    {"L_ValeursEn", "Valeurs en "},
    {"L_TitreCeg", "Compte de Résultat"},
    {"L_TitreBilan", "BILAN"},
    {"L_Actif", "ACTIF"},
    {"L_TitrePrive", "Privé"},
    {"L_TitreExt", "Externalités"},
    {"L_TitreFinances", "Finances"},
    {"L_TitreImmo", "Immobilisations"},
    {"L_TitreTva", "Calcul Tva"},
    {"L_Produits", "Produits"},
    {"L_Charges", "Charges"},
    {"L_ChStruct", "Charges de Structure"},
    {"L_RecDiv", "Recettes Diverses"},
    {"L_DepDiv", "Dépenses Diverses"},
    {"L_RecFam", "Recettes Familiales"},
    {"L_DepFam", "Dépenses Familiales"},
    {"L_SousTotal", "total"},
    {"L_Total", "TOTAL"},
    {"L_Marge", "MARGE"},
    {"L_Immobilisation", "Immobilisation"},
    {"L_Achat", "Achat"},
    {"L_Vente", "Vente"},
    {"L_AchatVente", "Achat-Vente"},
    {"L_Emprunts", "Emprunts"},
    {"L_Emprunt", "Emprunt"},
    {"L_Remboursement", "Remboursement"},
    {"L_Interet", "Interet"},
    {"L_Net", "net"},
    {"L_Solde", "SOLDE"},
    {"L_TresoIni", "Tresorerie Initiale"},
    {"L_SoldeCumule", "SOLDE CUMULE"},
    {"L_ResultatCeg", "Résultat Ceg"},
    {"L_EBE", "EBE "},
    {"L_CAF", "CAF "},
    {"L_CegProduits", "Produits"},
    {"L_CegRecettes", ".  Recettes"},
    {"L_CegRecDiv", ".  Recettes Diverses"},
    {"L_CegVarStock", ".  Var. Stock"},
    {"L_CegVarStockTerre", ".  Var. Stock en terre"},
    {"L_CegVarAnimal", ".  Var.inv animal Repro"},
    {"L_CegAutre", ".                 Autre"},
    {"L_CegProdFin", ".  Produits financiers"},
    {"L_CegProdImmo", ".  Production d'immo"},
    {"L_CegCession", ".  Cession d'actif"},
    {"L_CegPerteExc", ".  Perte Exceptionnelle"},
    {"L_CegAmorSub", ".  Amortissemment Subvention"},
    {"L_CegCharges", "Charges"},
    {"L_CegDepExpl", ".  Dépenses Exploitation"},
    {"L_CegDepDiv", ".  Dépenses Diverses"},
    {"L_CegValCession", ".  Val comptable cession"},
    {"L_CegAmorImmo", ".  Amortissement Immo"},
    {"L_CegAmorPlant", ".  Amortissement Plantation"},
    {"L_CegFraisLT", ".  Frais fin LT"},
    {"L_CegFraisCT", ".  Frais fin CT"},
    {"L_CegFraisOccc", ".  Frais fin OCCC"},
    {"L_CegAutresCh", ".  Autres Ch Struct"},
    {"L_CegResultat", "Resultat"},
    {"L_PrivApports", "  + Apports "},
    {"L_PrivPrelev", "  - Prélevements"},
    {"L_PrivProdImmo", "  + Production d'immo"},
    {"L_PrivProdFin", "  + Produits financiers"},
    {"L_PrivRembLT", "  - Remboursement LT"},
    {"L_PrivRembCT", "  - Remboursement CT"},
    {"L_PrivFraisLT", "  - Frais fin LT"},
    {"L_PrivFraisCT", "  - Frais fin CT"},
    {"L_PrivPlact", "  - Placements"},
    {"L_PrivSolde", "Solde Privé"},
    {"L_ExtNeg", "Négatives"},
    {"L_ExtPos", "Positives"},
    {"L_TvaEncaisse", "Encaissé"},
    {"L_TvaVerse", "Versé"},
    {"L_TvaAcompteFev", "Acompte Fevrier"},
    {"L_TvaRemb", "Remboursement"},
    {"L_TvaRegul", "Régularisation"},
    {"L_TvaAcompteMai", "Acompte Mai"},
    {"L_TvaAcompteAout", "Acompte Aout"},
    {"L_TvaAcompteNov", "Acompte Novembre"},
    {"L_TvaSolde", "Solde"},
    {"L_EmpLT", "Emprunts Long terme"},
    {"L_EmpCT", "Emprunts Court terme"},
    {"L_Occc", "Occc"},
    {"L_FraisOccc", "Frais d'Occc"},
    {"L_AutreEmpLT", "Autres Emprunts Long Terme "},
    {"L_AutreEmpCT", "Autres Emprunts Court Terme "},
    {"L_Recap", "RECAPITULATION"},
    {"L_Placements", "Placements"},
    {"L_Capital", "Capital"},
    {"L_Versement", "Versement"},
    {"L_DontRemb", ". Remboursement"},
    {"L_DontInteret", ". Intérêt"},
    {"L_Dette", "Dette"},
    {"L_Placement", "Placement"},
    {"L_Rentree", "Rentrée"},
    {"L_InteretPlact", "Intérêt"},
    {"L_Creance", "Créance"},
    {"L_PetitMateriel", "Petit matériel"},
    {"L_AutresImmo", "Autres Immobilisations"},
    {"L_ValResid", "Valeur Résiduelle"},
    {"L_Amortissement", "Amortissement"},
    {"L_ProdImmo", "Production d'immobilisation"},
    {"L_Cession", "Cession d'actif"},
};

constexpr auto kLabelKeys = [] {
    std::array<std::string_view, std::size(kLabels)> keys{};
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = kLabels[i].key;
    return keys;
}();

}  // namespace
}  // namespace csv_labels

FarmTableTexts::FarmTableTexts() : FarmTableTexts(nullptr) {}

FarmTableTexts::FarmTableTexts(const CL_Trad* trad) : texts_(csv_labels::kLabels) {
    if (!trad) return;
    texts_.replaceAll([trad](const FrenchText& l) {
        std::string text = trad->Message(kSection, l.key);
        return text.empty() ? std::string(l.french) : text;
    });
}

const std::string& FarmTableTexts::operator[](std::string_view key) const { return texts_[key]; }

std::string_view FarmTableTexts::french(std::string_view key) {
    for (const FrenchText& l : csv_labels::kLabels)
        if (l.key == key) return l.french;
    return {};
}

std::span<const std::string_view> FarmTableTexts::messageKeys() { return csv_labels::kLabelKeys; }

// Its own namespace: the helper names meet those of other files in a unity batch.
namespace csv_tables {
namespace {

using Lines = CL_Vecteur<CL_QuanVal>;

std::string valuesIn(const DataSet& data, const FarmTableTexts& t) { return t["L_ValeursEn"] + currencyUnitName(data); }

// A row whose values fall under a year row of four filler cells.
void row(CL_Excel& x, int indent, const std::string& label, const float* values) {
    x.EcritLigneIndent(indent, label, 4, values);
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

// A section of the receipts and expenses: its name, what each used category shows, its total.
template <class PerCategory>
void categorySection(CL_Excel& x, const FarmTableTexts& t, const std::string& name,
                     const CL_Vecteur<CL_Categorie>& categories, const Lines* lines, const float* total,
                     PerCategory perCategory) {
    if (empty(lines)) return;
    x.FinLigne();
    x.EcrireTitre(1, name);
    for (const CL_Categorie* cat : categories)
        if (cat && cat->Flag != 'N') perCategory(*cat);
    row(x, 1, t["L_Total"], total);
}

void EcrireSectionDetail(CL_Excel& x, const FarmTableTexts& t, const std::string& name, const CL_Vecteur<CL_Categorie>& categories,
                         const Lines* lines, const float* total, const Lines* catLines) {
    categorySection(x, t, name, categories, lines, total, [&](const CL_Categorie& cat) {
        x.EcrireTitre(2, cat.Nom);
        int count = 0;
        if (lines)
            for (const CL_QuanVal* line : *lines) {
                if (!line || !inCategory(*line, cat)) continue;
                x.EcritLigneValeurs(3, itemName(*line), line->Val);
                ++count;
            }
        const CL_QuanVal* catLine = categoryLine(catLines, cat);
        if (count > 1 && catLine) x.EcritLigneValeurs(3, t["L_SousTotal"], catLine->Val);
    });
}

void EcrireSectionCategories(CL_Excel& x, const FarmTableTexts& t, const std::string& name, const CL_Vecteur<CL_Categorie>& categories,
                             const Lines* lines, const float* total, const Lines* catLines) {
    categorySection(x, t, name, categories, lines, total, [&](const CL_Categorie& cat) {
        if (const CL_QuanVal* catLine = categoryLine(catLines, cat)) x.EcritLigneValeurs(3, cat.Nom, catLine->Val);
    });
}

// The farm's heading and the table's title over the years' row: four filler cells, or
// three and the opening.
void farmTitle(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const std::string& title,
               bool withOpening = false) {
    x.EcritEnteteAgri(farm, data);
    x.EcrireTitre(0, title);
    if (withOpening) x.EcritLigneAnneesAvant(3, farm.firstYear());
    else x.EcritLigneAnnees(4, farm.firstYear());
}

// The rows of an output state: its line ends and titles between the elements' values.
template <class Elements, class Bind>
void elementRows(CL_Excel& x, const Elements& elements, int titleIndent, Bind bind) {
    for (auto* e : elements) {
        if (!e) continue;
        if (e->Nature == 102) {
            if (e->NoItemElt == 103 || e->NoItemElt == 104) x.FinLigne();
            else if (e->NoItemElt == 105) x.EcrireTitre(titleIndent, e->Nom);
            continue;
        }
        bind(*e);
        x.EcritLigneValeurs(3, e->Nom, e->Valeur);
    }
}

void titleAndYears(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t,
                   const std::string& title) {
    x.EcritEnteteAgri(farm, data);
    x.EcrireTitre(0, title);
    x.EcrireTitre(0, " ");
    x.EcrireTitre(0, valuesIn(data, t));
    x.EcritLigneAnnees(4, farm.firstYear());
}

// The assets, loans and cash rows that close both receipts-and-expenses tables.
void closingBlock(CL_Excel& x, const CL_AgriRes& r, const FarmTableTexts& t) {
    float w[10];
    x.FinLigne();
    x.EcrireTitre(1, t["L_Immobilisation"]);
    row(x, 2, t["L_Achat"], r.ImmoTotal->Achat);
    row(x, 2, t["L_Vente"], r.ImmoTotal->Vente);
    for (int i = 0; i < 10; ++i) w[i] = r.ImmoTotal->Achat[i] - r.ImmoTotal->Vente[i];
    row(x, 1, t["L_AchatVente"], w);
    x.FinLigne();
    const CL_TotEmp& loans = *r.EmpTotalE;
    x.EcrireTitre(1, t["L_Emprunts"]);
    row(x, 2, t["L_Emprunt"], loans.Nouveau);
    row(x, 2, t["L_Remboursement"], loans.RembCap);
    row(x, 2, t["L_Interet"], loans.Interet);
    for (int i = 0; i < 10; ++i) w[i] = loans.Nouveau[i] - loans.RembCap[i] - loans.Interet[i];
    row(x, 1, t["L_Net"], w);
    x.FinLigne();
    row(x, 1, t["L_Solde"], r.Solde);
    w[0] = r.TresoDebut;
    for (int i = 1; i < 10; ++i) w[i] = r.SoldeCumule[i - 1];
    row(x, 1, t["L_TresoIni"], w);
    row(x, 1, t["L_SoldeCumule"], r.SoldeCumule);
    x.FinLigne();
}

bool ready(const CL_Excel& x, const CL_Agriculteur& farm) { return x.isOpen() && farm.Resultat; }

// Rows of a schedule block: a label, its values, 10 or 11 of them.
struct ScheduleRow {
    std::string_view key;
    const float* values;
    int count;
};

void scheduleBlock(CL_Excel& x, const FarmTableTexts& t, const std::string& name,
                   std::initializer_list<ScheduleRow> rows) {
    x.EcrireTitre(0, name);
    for (const ScheduleRow& r : rows) x.EcritLigneNValeurs(2, t[r.key], r.values, r.count);
}

void EcritEmprunts(CL_Excel& x, const FarmTableTexts& texts, const CL_TotEmp& t, const std::string& name) {
    if (t.Vide) return;
    float paid[10];
    for (int i = 0; i < 10; ++i) paid[i] = t.RembCap[i] + t.Interet[i];
    scheduleBlock(x, texts, name,
                  {{"L_Capital", t.Nouveau, 10}, {"L_Versement", paid, 10}, {"L_DontRemb", t.RembCap, 10},
                   {"L_DontInteret", t.Interet, 10}, {"L_Dette", t.Dette, 11}});
    x.FinLigne();
}

void EcritPlacements(CL_Excel& x, const FarmTableTexts& texts, const CL_TotEmp& t, const std::string& name) {
    if (t.Vide) return;
    scheduleBlock(x, texts, name,
                  {{"L_Placement", t.Nouveau, 10}, {"L_Rentree", t.RembCap, 10}, {"L_InteretPlact", t.Interet, 10},
                   {"L_Creance", t.Dette, 11}});
    x.FinLigne();
}

void EcritImmos(CL_Excel& x, const FarmTableTexts& texts, const CL_TotImmo& t, const std::string& name) {
    if (t.Vide) return;
    scheduleBlock(x, texts, name,
                  {{"L_Achat", t.Achat, 10}, {"L_Vente", t.Vente, 10}, {"L_ValResid", t.VResiduelle, 11},
                   {"L_Amortissement", t.Amortissement, 10}, {"L_ProdImmo", t.ProdImmo, 10},
                   {"L_Cession", t.Vente, 10}});
}

void EcritPetitMateriel(CL_Excel& x, const FarmTableTexts& texts, const CL_TotImmo& t, const std::string& name) {
    if (t.Vide) return;
    scheduleBlock(x, texts, name, {{"L_Achat", t.Achat, 10}, {"L_Amortissement", t.Amortissement, 10}});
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

void EcrireQuantites(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t) {
    if (!ct::ready(x, farm)) return;
    const CL_AgriRes& r = *farm.Resultat;
    ct::farmTitle(x, data, farm, t["L_TitreQuant"]);
    if (!ct::empty(r.QVProduit)) ct::EcrireQuantSection(x, data, t["L_Produits"], data.V_CatProduit, *r.QVProduit);
    if (!ct::empty(r.QVCharge)) ct::EcrireQuantSection(x, data, t["L_Charges"], data.V_CatCharge, *r.QVCharge);
}

void EcrireRecDep(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t) {
    if (!ct::ready(x, farm)) return;
    const CL_AgriRes& r = *farm.Resultat;
    ct::titleAndYears(x, data, farm, t, t["L_TitreRecDep"]);
    ct::EcrireSectionDetail(x, t, t["L_Produits"], data.V_CatProduit, r.QVProduit, r.TotProduit, r.CatProduit);
    ct::EcrireSectionDetail(x, t, t["L_Charges"], data.V_CatCharge, r.QVCharge, r.TotCharge, r.CatCharge);
    x.FinLigne();
    ct::row(x, 1, t["L_Marge"], r.Marge);
    x.FinLigne();
    ct::EcrireSectionDetail(x, t, t["L_ChStruct"], data.V_CatChStruct, r.QVChStruct, r.TotChStruct, r.CatChStruct);
    ct::EcrireSectionDetail(x, t, t["L_RecDiv"], data.V_CatRecDiv, r.QVRecDiv, r.TotRecDiv, r.CatRecDiv);
    ct::EcrireSectionDetail(x, t, t["L_DepDiv"], data.V_CatDepDiv, r.QVDepDiv, r.TotDepDiv, r.CatDepDiv);
    ct::EcrireSectionDetail(x, t, t["L_RecFam"], data.V_CatRecFam, r.QVRecFam, r.TotRecFam, r.CatRecFam);
    ct::EcrireSectionDetail(x, t, t["L_DepFam"], data.V_CatDepFam, r.QVDepFam, r.TotDepFam, r.CatDepFam);
    ct::closingBlock(x, r, t);
}

void EcrireRecDepGP(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t) {
    if (!ct::ready(x, farm)) return;
    const CL_AgriRes& r = *farm.Resultat;
    ct::titleAndYears(x, data, farm, t, t["L_TitreRecDepGP"]);
    ct::EcrireSectionCategories(x, t, t["L_Produits"], data.V_CatProduit, r.QVProduit, r.TotProduit,
                                        r.CatProduit);
    ct::EcrireSectionCategories(x, t, t["L_Charges"], data.V_CatCharge, r.QVCharge, r.TotCharge, r.CatCharge);
    x.FinLigne();
    ct::row(x, 1, t["L_Marge"], r.Marge);
    x.FinLigne();
    const std::pair<std::string_view, const float*> totals[] = {
        {"L_ChStruct", r.TotChStruct}, {"L_RecDiv", r.TotRecDiv}, {"L_DepDiv", r.TotDepDiv},
        {"L_RecFam", r.TotRecFam},     {"L_DepFam", r.TotDepFam}};
    for (const auto& [key, values] : totals)
        if (!EstNul(values, 10)) ct::row(x, 1, t[key], values);
    ct::closingBlock(x, r, t);
}

void EcrireSynthese(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t) {
    if (!ct::ready(x, farm)) return;
    const CL_AgriRes& r = *farm.Resultat;
    ct::farmTitle(x, data, farm, ct::valuesIn(data, t));
    ct::row(x, 1, t["L_Marge"], r.Marge);
    ct::row(x, 1, t["L_Solde"], r.Solde);
    ct::row(x, 1, t["L_SoldeCumule"], r.SoldeCumule);
    ct::row(x, 1, t["L_ResultatCeg"], r.ResultatCeg);
    ct::row(x, 1, t["L_EBE"], r.EBE);
    ct::row(x, 1, t["L_CAF"], r.CAF);
}

namespace {

// The two account tables open alike: the accounts recomputed, the farm heading,
// the title, the unit and the years.
CL_AgriRes& accountsOpening(CL_Excel& x, const DataSet& data, CL_Agriculteur& farm, const FarmTableTexts& t,
                            std::string_view titleKey, const AccountsRecompute& recompute) {
    CL_AgriRes& r = *farm.Resultat;
    if (recompute) recompute(r, farm);
    x.EcritEnteteAgri(farm, data);
    x.EcrireTitre(0, t[titleKey]);
    x.EcrireTitre(0, ct::valuesIn(data, t));
    x.EcritLigneAnnees(1, farm.firstYear());
    x.FinLigne();
    return r;
}

}  // namespace

void EcrireCompteResultat(CL_Excel& x, const DataSet& data, CL_Agriculteur& farm, const FarmTableTexts& t,
                          const AccountsRecompute& recompute) {
    if (!ct::ready(x, farm)) return;
    CL_AgriRes& r = accountsOpening(x, data, farm, t, "L_TitreCeg", recompute);
    // The account's lines in order; an empty label is a line end between groups.
    static constexpr std::string_view kLines[] = {
        "L_CegProduits", {}, "L_CegRecettes", "L_CegRecDiv", "L_CegVarStock", "L_CegVarStockTerre",
        "L_CegVarAnimal", "L_CegAutre", "L_CegProdFin", "L_CegProdImmo", "L_CegCession", "L_CegPerteExc",
        "L_CegAmorSub", {}, "L_CegCharges", {}, "L_CegDepExpl", "L_CegDepDiv", "L_CegValCession", {},
        "L_ChStruct", {}, "L_CegAmorImmo", "L_CegAmorPlant", "L_CegFraisLT", "L_CegFraisCT", "L_CegFraisOccc",
        "L_CegAutresCh", {}, "L_CegResultat"};
    int k = 0;
    for (std::string_view key : kLines) {
        if (key.empty()) x.FinLigne();
        else x.EcritLigneValeurs(0, t[key], ct::cegLine(r, k++));
    }
}

void EcrireBilan(CL_Excel& x, const DataSet& data, CL_Agriculteur& farm, const FarmTableTexts& t) {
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
    x.EcrireTitre(0, t["L_TitreBilan"]);
    x.EcritLigneAnnees(4, farm.firstYear());
    x.EcrireTitre(2, t["L_Actif"]);
    for (int k = 0; k <= 12; ++k) ct::row(x, 3, title(k), line(k));
    x.FinLigne();
    x.EcrireTitre(2, title(13));
    for (int k = 14; k <= 22; ++k) ct::row(x, 3, title(k), line(k));
}

void EcrireSoldePrive(CL_Excel& x, const DataSet& data, CL_Agriculteur& farm, const FarmTableTexts& t,
                      const AccountsRecompute& recompute) {
    if (!ct::ready(x, farm)) return;
    CL_AgriRes& r = accountsOpening(x, data, farm, t, "L_TitrePrive", recompute);
    const float* privateBalance = balanceSheetLine(r, 15);
    const std::pair<std::string_view, const float*> rows[] = {
        {"L_PrivApports", r.TotRecFam},
        {"L_PrivPrelev", r.TotDepFam},
        {"L_PrivProdImmo", r.Annexe4},  // immobilised production of the private plantings
        {"L_PrivProdFin", r.PlactP->Interet},
        {"L_PrivRembLT", r.EmpLTP->RembCap},
        {"L_PrivRembCT", r.EmpCTP->RembCap},
        {"L_PrivFraisLT", r.EmpLTP->Interet},
        {"L_PrivFraisCT", r.EmpCTP->Interet},
        {"L_PrivPlact", r.PlactP->Nouveau},
        {"L_PrivSolde", privateBalance ? privateBalance : ct::kZeros}};
    for (const auto& [key, values] : rows) x.EcritLigneValeurs(0, t[key], values);
}

void EcrireExternalites(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t) {
    if (!ct::ready(x, farm)) return;
    const CL_AgriRes& r = *farm.Resultat;
    ct::farmTitle(x, data, farm, t["L_TitreExt"]);
    auto block = [&](const std::string& name, const ct::Lines* lines) {
        if (ct::empty(lines)) return;
        x.FinLigne();
        x.EcrireTitre(1, name);
        for (const CL_QuanVal* line : *lines)
            if (line) ct::quantityRow(x, data, *line);
    };
    block(t["L_ExtNeg"], r.QVExtNeg);
    block(t["L_ExtPos"], r.QVExtPos);
}

void EcritTableurFinances(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t) {
    if (!ct::ready(x, farm)) return;
    (void)data;
    const CL_AgriRes& r = *farm.Resultat;
    ct::farmTitle(x, data, farm, t["L_TitreFinances"], true);
    ct::EcritEmprunts(x, t, *r.EmpLTE, t["L_EmpLT"]);
    ct::EcritEmprunts(x, t, *r.EmpCTE, t["L_EmpCT"]);
    bool overdraft = false;
    for (float v : r.FraisOccc) overdraft = overdraft || v > 0;
    if (overdraft) {
        x.EcrireTitre(0, t["L_Occc"]);
        x.EcritLigneNValeurs(2, t["L_FraisOccc"], r.FraisOccc, 10);
        x.FinLigne();
    }
    ct::EcritEmprunts(x, t, *r.AutreEmpLT, t["L_AutreEmpLT"]);
    ct::EcritEmprunts(x, t, *r.AutreEmpCT, t["L_AutreEmpCT"]);
    ct::EcritEmprunts(x, t, *r.EmpTotalE, t["L_Recap"]);
    ct::EcritPlacements(x, t, *r.PlactE, t["L_Placements"]);
}

void EcritTableurImmo(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t) {
    if (!ct::ready(x, farm)) return;
    (void)data;
    const CL_AgriRes& r = *farm.Resultat;
    ct::farmTitle(x, data, farm, t["L_TitreImmo"], true);
    ct::EcritImmos(x, t, *r.Immo, t["L_TitreImmo"]);
    ct::EcritPetitMateriel(x, t, *r.Petit, t["L_PetitMateriel"]);
    ct::EcritImmos(x, t, *r.ImmoGlobal, t["L_AutresImmo"]);
    ct::EcritImmos(x, t, *r.ImmoTotal, t["L_Recap"]);
}

void EcrireTva(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t) {
    if (!ct::ready(x, farm)) return;
    (void)data;
    const CL_TvaEnt& v = *farm.Resultat->Tva;
    ct::farmTitle(x, data, farm, t["L_TitreTva"]);
    x.EcritLigneValeurs(3, t["L_TvaEncaisse"], v.Encaisse);
    x.EcritLigneValeurs(3, t["L_TvaVerse"], v.Verse);
    x.FinLigne();
    x.EcritLigneValeurs(3, t["L_TvaAcompteFev"], v.AcompteFev);
    x.EcritLigneValeurs(3, t["L_TvaRemb"], v.Remboursement);
    x.EcritLigneValeurs(3, t["L_TvaRegul"], v.Regularisation);
    x.FinLigne();
    x.EcritLigneValeurs(3, t["L_TvaAcompteMai"], v.AcompteMai);
    x.EcritLigneValeurs(3, t["L_TvaAcompteAout"], v.AcompteAout);
    x.EcritLigneValeurs(3, t["L_TvaAcompteNov"], v.AcompteNov);
    x.EcritLigneValeurs(3, t["L_TvaSolde"], v.Solde);
}

void EcritTableurEtat(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, CL_EtatSortie& state,
                      const ElementBinder& bind) {
    if (!ct::ready(x, farm)) return;
    (void)data;
    ct::farmTitle(x, data, farm, state.Nom);
    x.FinLigne();
    if (!state.LesElts) return;
    ct::elementRows(x, *state.LesElts, 0, [&](CL_Elt& e) {
        if (bind) bind(e);
    });
}

void EcrireComparaison(CL_Excel& x, const CL_EtatSortie& series, const std::vector<const CL_Elt*>& rows,
                       int firstYear) {
    if (!x.isOpen()) return;
    x.EcrireEntete();
    x.EcrireTitre(0, series.Nom);
    x.EcritLigneAnnees(4, firstYear);
    x.FinLigne();
    ct::elementRows(x, rows, 1, [](const CL_Elt&) {});
}

void writeFarmTable(SpreadsheetTable table, CL_Excel& x, const DataSet& data, CL_Agriculteur& farm,
                    const FarmTableTexts& t, const AccountsRecompute& recompute) {
    switch (table) {
        case SpreadsheetTable::EcrireSynthese: EcrireSynthese(x, data, farm, t); break;
        case SpreadsheetTable::EcrireRecDep: EcrireRecDep(x, data, farm, t); break;
        case SpreadsheetTable::EcrireRecDepGP: EcrireRecDepGP(x, data, farm, t); break;
        case SpreadsheetTable::EcrireQuantites: EcrireQuantites(x, data, farm, t); break;
        case SpreadsheetTable::EcrireCompteResultat: EcrireCompteResultat(x, data, farm, t, recompute); break;
        case SpreadsheetTable::EcrireBilan: EcrireBilan(x, data, farm, t); break;
        case SpreadsheetTable::EcrireSoldePrive: EcrireSoldePrive(x, data, farm, t, recompute); break;
        case SpreadsheetTable::EcrireExternalites: EcrireExternalites(x, data, farm, t); break;
        case SpreadsheetTable::EcritTableurFinances: EcritTableurFinances(x, data, farm, t); break;
        case SpreadsheetTable::EcritTableurImmo: EcritTableurImmo(x, data, farm, t); break;
        case SpreadsheetTable::EcrireTva: EcrireTva(x, data, farm, t); break;
    }
}

}  // namespace tarvel::output
