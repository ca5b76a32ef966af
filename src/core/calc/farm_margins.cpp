// The margins of chosen activities of a farm, with the calculation's quantity steps.

#include "calc/farm_margins.h"

#include <algorithm>

#include "calc/calculation_context.h"
#include "calc/element_binding.h"
#include "calc/quantities.h"
#include "common/numbers.h"
#include "common/year_rows.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/CL_Troupeau.h"

namespace tarvel::calc {

namespace {


bool anyPositive(const float (&v)[10]) {
    return std::any_of(v, v + kYears, [](float x) { return x > 0.0f; });
}

// A line of a herd's sales or purchases: a temporary item priced 1, so that its value is
// the amount itself. Its number is below every dictionary number, so that no item of a
// later activity is ever added into it.
void addHerdAmounts(FarmMarginQuantities& q, CL_Vecteur<CL_QuanVal>& lines, const std::string& name,
                    const float (&amounts)[10]) {
    auto item = std::make_unique<CL_Item>();
    item->Nom = name;
    item->Prix = 1.0f;
    item->No = -1 - static_cast<int>(q.TemporaryItems.size());
    auto* line = new CL_QuanVal;
    line->No = item->No;
    line->Item = item.get();
    std::copy_n(amounts, kYears, line->Qte);
    lines.ins(line);
    q.TemporaryItems.push_back(std::move(item));
}

void valueLines(CL_Vecteur<CL_QuanVal>& lines, const CL_Tendance* priceTrend, float (&total)[10]) {
    for (CL_QuanVal* line : lines) {
        if (!line) continue;
        const float price = line->Item ? line->Item->Prix : 0.0f;
        const float* index = IndicesTendance(line->Item, priceTrend);
        for (int y = 0; y < kYears; ++y) {
            line->Val[y] = line->Qte[y] * price * (index ? index[y] / 100.0f : 1.0f);
            total[y] += line->Val[y];
        }
    }
}

// A table of 11 columns with the year titles in row 0.
CellTable yearTable(int rows, int firstYear) {
    CellTable t(1 + kYears, rows);
    for (int y = 0; y < kYears; ++y) t.setCell(1 + y, 0, "  " + std::to_string(firstYear + y));
    return t;
}

// The margin tables' rows: every number written, zeros included.
YearRows marginRows(CellTable& table, int decimals) {
    return YearRows(table, kYears, decimals, [](float v, int d) { return numbers::formatNumber(v, d); });
}

std::string itemName(const CL_QuanVal& line) { return line.Item ? line.Item->Nom : std::string(); }

const CL_Categorie* categoryOf(const CL_QuanVal& line) {
    return line.Item ? line.Item->Categorie : line.Categorie;
}

}  // namespace

FarmMarginQuantities::FarmMarginQuantities() = default;

FarmMarginQuantities::~FarmMarginQuantities() {
    Produits.purge();
    Charges.purge();
    Externalites.purge();
}

std::vector<FarmActivityEntry> RemplirChLBAteliers(const CL_Agriculteur& farm, HerdActivities& herds) {
    herds.clear();
    std::vector<FarmActivityEntry> entries;
    auto addOnce = [&](CL_Atelier* a) {
        if (!a) return;
        for (const FarmActivityEntry& e : entries)
            if (e.atelier == a) return;
        entries.push_back({a->Nom, a});
    };
    for (const CL_Valeur* row : farm.Assolement)
        if (row) addOnce(row->Atelier);
    for (const CL_Valeur* row : farm.LesAnimaux)
        if (row) addOnce(row->Atelier);
    for (const CL_Verger* v : farm.LesPerennes)
        if (v) addOnce(v->Atelier);
    for (const CL_Verger* v : farm.LesVivriers)
        if (v) addOnce(v->Atelier);
    // Every herd of a category is gathered by the category's name: one entry per name,
    // so that no herd is counted twice.
    for (int i = 0; i < farm.LesTroupeaux.Count(); ++i) {
        const CL_Troupeau* t = farm.LesTroupeaux[i];
        if (!t || !t->CatBestiaux) continue;
        const std::string& name = t->CatBestiaux->Nom;
        const bool listed = std::any_of(herds.begin(), herds.end(), [&](const auto& h) { return h->Nom == name; });
        if (listed) continue;
        auto herd = std::make_unique<CL_Atelier>();
        herd->Nom = name;
        herd->Nature = kNatureTroupeau;
        entries.push_back({name, herd.get()});
        herds.push_back(std::move(herd));
    }
    return entries;
}

void QuantiteTroupeauMarge(const CalculationContext& context, const std::string& name, FarmMarginQuantities& q) {
    CL_Agriculteur& farm = context.farm;
    for (int i = 0; i < farm.LesTroupeaux.Count(); ++i) {
        const CL_Troupeau* t = farm.LesTroupeaux[i];
        if (!t || !t->CatBestiaux || t->CatBestiaux->Nom != name) continue;
        QuantiteTroupeauAteliers(context, *t, q.Produits, q.Charges, nullptr);
        for (const CL_InvAni* inv : t->LesInvAni) {
            if (!inv) continue;
            const std::string kind = inv->Animal ? inv->Animal->Nom : inv->Nom;
            if (anyPositive(inv->valVente)) addHerdAmounts(q, q.Produits, kind, inv->valVente);
            if (anyPositive(inv->valAchat)) addHerdAmounts(q, q.Charges, kind, inv->valAchat);
        }
    }
}

std::unique_ptr<FarmMarginQuantities> MargeAteliers(const CalculationContext& context,
                                                    const std::vector<const CL_Atelier*>& chosen,
                                                    const std::string& activityWord) {
    auto q = std::make_unique<FarmMarginQuantities>();
    CL_Agriculteur& farm = context.farm;
    q->Label = activityWord + " : ";
    bool first = true;
    for (const CL_Atelier* a : chosen) {
        if (!a) continue;
        q->Label += (first ? "  " : " + ") + a->Nom;
        first = false;
        switch (a->Nature) {
            case 14:
                QuantiteAtelier(context, *a, farm.LesAnimaux, false, q->Produits, q->Charges, q->Externalites);
                break;
            case 15:
                QuantiteAtelier(context, *a, farm.Assolement, true, q->Produits, q->Charges, q->Externalites);
                break;
            case 16:
                QuantiteAtelierPerenne(context, *a, farm.LesPerennes, true, q->Produits, q->Charges,
                                       q->Externalites);
                break;
            case 17:
                QuantiteAtelierPerenne(context, *a, farm.LesVivriers, false, q->Produits, q->Charges,
                                       q->Externalites);
                break;
            case kNatureTroupeau:
                QuantiteTroupeauMarge(context, a->Nom, *q);
                break;
            default:
                break;
        }
    }
    return q;
}

FarmMarginTotals Valoriser(const CL_Agriculteur& farm, FarmMarginQuantities& q) {
    FarmMarginTotals t;
    // The price trends apply when the simulation asks for variation, as in the calculation.
    const CL_AgriDefSim* def = farm.DefSim;
    const bool varies = def && def->TypeAlea != 0;
    valueLines(q.Produits, varies ? def->TendPrixProd : nullptr, t.TotProduit);
    valueLines(q.Charges, varies ? def->TendPrixCharge : nullptr, t.TotCharge);
    for (int y = 0; y < kYears; ++y) t.MargeAn[y] = t.TotProduit[y] - t.TotCharge[y];
    return t;
}

CellTable AfficherDetail(const FarmMarginQuantities& q, const FarmMarginTotals& totals,
                         const CL_Vecteur<CL_Categorie>& chargeCategories, const FarmMarginTexts& texts,
                         int decimals, int firstYear) {
    // The charge rows: the categories that hold some line, then the lines of none of them.
    struct ChargeRow {
        std::string title;
        float values[10] = {};
    };
    std::vector<ChargeRow> chargeRows;
    std::vector<bool> placed(static_cast<size_t>(q.Charges.Nbelt), false);
    for (const CL_Categorie* cat : chargeCategories) {
        if (!cat) continue;
        ChargeRow row{cat->Nom};
        bool any = false;
        for (int i = 0; i < q.Charges.Nbelt; ++i) {
            const CL_QuanVal* line = q.Charges[i];
            if (!line || categoryOf(*line) != cat) continue;
            any = true;
            placed[static_cast<size_t>(i)] = true;
            for (int y = 0; y < kYears; ++y) row.values[y] += line->Val[y];
        }
        if (any) chargeRows.push_back(row);
    }
    for (int i = 0; i < q.Charges.Nbelt; ++i) {
        const CL_QuanVal* line = q.Charges[i];
        if (!line || placed[static_cast<size_t>(i)]) continue;
        ChargeRow row{itemName(*line)};
        std::copy_n(line->Val, kYears, row.values);
        chargeRows.push_back(row);
    }

    const bool products = q.Produits.Nbelt > 0, charges = q.Charges.Nbelt > 0;
    const int rows = 1 + (products ? q.Produits.Nbelt + 2 : 0) +
                     (charges ? static_cast<int>(chargeRows.size()) + 2 : 0) + 2;
    CellTable table = yearTable(rows, firstYear);
    YearRows w = marginRows(table, decimals);
    if (products) {
        w.title(texts.produit);
        for (const CL_QuanVal* line : q.Produits)
            if (line) w.values(itemName(*line), line->Val);
        w.values(texts.totProd, totals.TotProduit);
    }
    if (charges) {
        w.title(texts.charge);
        for (const ChargeRow& row : chargeRows) w.values(row.title, row.values);
        w.values(texts.totCharge, totals.TotCharge);
    }
    w.skip();
    w.values(texts.marge, totals.MargeAn);
    return table;
}

CellTable AfficherSynthese(const FarmMarginQuantities& q, const FarmMarginTotals& totals,
                           const FarmMarginTexts& texts, int firstYear) {
    CellTable table = yearTable(7, firstYear);
    YearRows w = marginRows(table, 0);
    if (q.Produits.Nbelt > 0) {
        w.title(texts.produit);
        w.values(texts.totProd, totals.TotProduit);
    }
    if (q.Charges.Nbelt > 0) {
        w.title(texts.charge);
        w.values(texts.totCharge, totals.TotCharge);
    }
    w.skip();
    w.values(texts.marge, totals.MargeAn);
    return table;
}

}  // namespace tarvel::calc
