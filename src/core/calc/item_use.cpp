// Which crop lines and plantings of a farm use an item, and how much.

#include "calc/item_use.h"

#include "calc/calculation_context.h"
#include "calc/quantities.h"
#include "common/numbers.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"

namespace tarvel::calc {

namespace {


const CL_Tendance* trendsOf(const CL_Agriculteur& farm, std::string_view kind) {
    if (!farm.DefSim) return nullptr;
    if (kind == "Produit") return farm.DefSim->TendQProd;
    if (kind == "Charge") return farm.DefSim->TendQCharge;
    return farm.DefSim->TendQExt;
}

const CL_Vecteur<CL_ItemParAtelier>* linesOf(const CL_Atelier& a, std::string_view kind) {
    if (kind == "Produit") return &a.V_Produit;
    if (kind == "Charge") return &a.V_Charge;
    if (kind == "Exter") return &a.V_Externalite;
    return nullptr;
}

const CL_Vecteur<CL_ItemParAtelier>* perPlantLinesOf(const CL_Atelier& a, std::string_view kind) {
    if (kind == "Produit") return &a.V_ProdPied;
    if (kind == "Charge") return &a.V_ChPied;
    return nullptr;
}

// Activity units per farm unit; a ratio of 0 counts as 1.
float ratio21(const CL_Item& item) {
    return item.Systeme && item.Systeme->Ratio21 != 0.0f ? item.Systeme->Ratio21 : 1.0f;
}

float phaseValue(const CL_ItemParAtelier& line, int k) {
    return k >= 0 && k < static_cast<int>(line.Valeurs.size()) ? line.Valeurs[static_cast<size_t>(k)] : 0.0f;
}

bool inYears(int year) { return year >= 0 && year < kYears; }

// The planting's phase in the year, or -1.
int phaseOf(const CL_Verger& planting, int year) { return inYears(year) ? planting.Phase[year] : -1; }

}  // namespace

void UtilisationAtelier(const CL_Agriculteur& farm, const CL_Valeur& row, const CL_Item& item, int year,
                        std::string_view kind, ItemUses& uses) {
    const CL_Atelier* a = row.Atelier;
    const CL_Vecteur<CL_ItemParAtelier>* lines = a ? linesOf(*a, kind) : nullptr;
    if (!lines || !inYears(year)) return;
    const float* s = row.Valeur;
    for (const CL_ItemParAtelier* line : *lines) {
        if (!line || line->Item != &item) continue;
        if (item.Categorie) item.Categorie->Flag = 'O';
        float f[10];
        FacteursQuantite(farm, a, &item, trendsOf(farm, kind), f);
        // As the calculation books them: per farm unit, each crop at the factor of its own year.
        const float r = ratio21(item);
        CL_UtilPar u;
        u.Atelier = a;
        u.QteAvt = phaseValue(*line, 0) / r;
        u.Qte = phaseValue(*line, 1) / r;
        u.QteAp = phaseValue(*line, 2) / r;
        u.Surface = s[year];
        u.Coef = f[year];
        u.Quantite = s[year] * u.Qte * f[year];
        if (year < kYears - 1) u.Quantite += s[year + 1] * u.QteAvt * f[year + 1];
        if (year > 0) u.Quantite += s[year - 1] * u.QteAp * f[year - 1];
        uses.push_back({a->Nom, u});
    }
}

namespace {

// The lines of the item among a planting's lines, in the planting's phase of the year:
// per hectare, or per plant with the plants per hectare of the phase.
void plantingUses(const CL_Agriculteur& farm, const CL_Verger& planting, const CL_Vecteur<CL_ItemParAtelier>* lines,
                  bool perPlant, const CL_Item& item, int year, std::string_view kind, ItemUses& uses) {
    const CL_Atelier* a = planting.Atelier;
    const int p = phaseOf(planting, year);
    if (!a || !lines || p < 0) return;
    for (const CL_ItemParAtelier* line : *lines) {
        if (!line || line->Item != &item) continue;
        float f[10];
        FacteursQuantite(farm, a, &item, trendsOf(farm, kind), f);
        CL_UtilPar u;
        u.Atelier = a;
        u.Qte = phaseValue(*line, p) / ratio21(item);
        u.Surface = planting.Surface;
        u.Coef = f[year];
        u.Quantite = u.Surface * u.Qte * f[year];
        if (perPlant) {
            u.ParPied = 'O';
            u.QteAvt = p < CL_Atelier::kMaxPhases ? a->PiedHa[p] : 0.0f;
            u.Quantite *= u.QteAvt;
        }
        uses.push_back({a->Nom, u});
    }
}

}  // namespace

void UtilisationPerenne(const CL_Agriculteur& farm, const CL_Verger& planting, const CL_Item& item, int year,
                        std::string_view kind, ItemUses& uses) {
    plantingUses(farm, planting, planting.Atelier ? linesOf(*planting.Atelier, kind) : nullptr, false, item, year,
                 kind, uses);
}

void UtilisationPied(const CL_Agriculteur& farm, const CL_Verger& planting, const CL_Item& item, int year,
                     std::string_view kind, ItemUses& uses) {
    plantingUses(farm, planting, planting.Atelier ? perPlantLinesOf(*planting.Atelier, kind) : nullptr, true, item,
                 year, kind, uses);
}

ItemUses ListeUtilisations(CL_Agriculteur& farm, const CL_Item& item, int year, std::string_view kind) {
    ItemUses uses;
    if (!inYears(year)) return uses;
    for (const CL_Valeur* row : farm.Assolement)
        if (row) UtilisationAtelier(farm, *row, item, year, kind, uses);
    for (CL_Verger* v : farm.LesPerennes) {
        if (!v || !v->Atelier) continue;
        PhasesPerenne(farm, *v);
        UtilisationPerenne(farm, *v, item, year, kind, uses);
        UtilisationPied(farm, *v, item, year, kind, uses);
    }
    return uses;
}

std::string AffValeur(float value, int decimals) {
    return value == 0.0f ? std::string("  ") : numbers::formatNumber(value, decimals);
}

CellTable AfficheUtilisations(const ItemUses& uses, const std::vector<std::string>& titles) {
    const int n = static_cast<int>(uses.size());
    CellTable t(8, n + 2);
    const char* french[] = {"Culture", "Surface", "Qté/ha Avt", "Qté/ha", "Qté/ha Ap", "Coef %", "Quantité"};
    for (int c = 0; c < 7; ++c)
        t.setCell(c + 1, 0, static_cast<size_t>(c) < titles.size() ? titles[static_cast<size_t>(c)] : french[c]);
    float total = 0;
    for (int i = 0; i < n; ++i) {
        const CL_UtilPar& u = uses[static_cast<size_t>(i)].use;
        const int r = i + 1;
        t.setCell(0, r, std::to_string(r));
        t.setCell(1, r, uses[static_cast<size_t>(i)].name);
        t.setCell(2, r, AffValeur(u.Surface, 2));
        if (u.ParPied == 'O') {
            t.setCell(3, r, "Pied/ha " + AffValeur(u.QteAvt, 2));
            t.setCell(4, r, "Q/Pied " + AffValeur(u.Qte, 2));
        } else {
            t.setCell(3, r, AffValeur(u.QteAvt, 2));
            t.setCell(4, r, AffValeur(u.Qte, 2));
            t.setCell(5, r, AffValeur(u.QteAp, 2));
        }
        t.setCell(6, r, AffValeur(u.Coef * 100.0f, 2));
        t.setCell(7, r, AffValeur(u.Quantite, 2));
        total += u.Quantite;
    }
    t.setCell(7, n + 1, AffValeur(total, 2));
    return t;
}

}  // namespace tarvel::calc
