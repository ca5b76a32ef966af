#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/cell_table.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/CL_Categorie.h"

struct CL_Agriculteur;

// The gross margin of some activities of a farm taken together, over its ten simulated
// years: the quantities the calculation books for the chosen crops, animal activities,
// plantings and herds, valued at the items' prices and the farm's price trends, shown
// item by item or as totals.
namespace tarvel::calc {

struct CalculationContext;

// Nature of the pseudo-activity that stands for the herds of one category in the list.
inline constexpr int kNatureTroupeau = 45;

// One entry of the list of a farm's activities.
struct FarmActivityEntry {
    std::string name;
    CL_Atelier* atelier = nullptr;
};

// The herd pseudo-activities of a list: owned by whoever filled the list, and freed at
// its next fill.
using HerdActivities = std::vector<std::unique_ptr<CL_Atelier>>;

// The farm's crops, animal activities, perennials and pluriannual crops, each activity
// once, in that order, then one entry per herd category of the farm (a pseudo-activity of
// nature 45 named after the category). `herds` is emptied first, then receives them.
std::vector<FarmActivityEntry> RemplirChLBAteliers(const CL_Agriculteur& farm, HerdActivities& herds);

// The quantities of the chosen activities: products, charges and externalities, one line
// per item (and one per herd sale or purchase, with a temporary item priced 1). Owns its
// lines and its temporary items.
struct FarmMarginQuantities {
    CL_Vecteur<CL_QuanVal> Produits, Charges, Externalites;
    std::vector<std::unique_ptr<CL_Item>> TemporaryItems;
    std::string Label;  // "Atelier :  Blé + Maïs"

    FarmMarginQuantities();
    FarmMarginQuantities(const FarmMarginQuantities&) = delete;
    FarmMarginQuantities& operator=(const FarmMarginQuantities&) = delete;
    ~FarmMarginQuantities();
};

// Gathers the quantities of the chosen entries of the context's farm, in their order;
// `activityWord` starts the label. Entries of another nature add their name only.
std::unique_ptr<FarmMarginQuantities> MargeAteliers(const CalculationContext& context,
                                                    const std::vector<const CL_Atelier*>& chosen,
                                                    const std::string& activityWord);

// Every herd of the context's farm whose category is named `name`: the activities its
// inventory lines feed, then its yearly sale values as products and purchase values as
// charges.
void QuantiteTroupeauMarge(const CalculationContext& context, const std::string& name, FarmMarginQuantities& q);

struct FarmMarginTotals {
    float TotProduit[10] = {};
    float TotCharge[10] = {};
    float MargeAn[10] = {};
};

// Values every product and charge line (Val) at its item's price and the farm's price
// trend of products or charges, when its simulation asks for variation; externalities are
// not valued.
FarmMarginTotals Valoriser(const CL_Agriculteur& farm, FarmMarginQuantities& q);

// The titles of the tables.
struct FarmMarginTexts {
    std::string produit, charge, marge, totProd, totCharge;
};

// The tables: column 0 the row titles, columns 1 to 10 the years ("  2020").
// Item by item, charges gathered by category (in the order of `chargeCategories`) then the
// lines of no such category, values with `decimals` decimals; as many rows as it has.
CellTable AfficherDetail(const FarmMarginQuantities& q, const FarmMarginTotals& totals,
                         const CL_Vecteur<CL_Categorie>& chargeCategories, const FarmMarginTexts& texts,
                         int decimals, int firstYear);
// Totals alone, 0 decimals, seven rows.
CellTable AfficherSynthese(const FarmMarginQuantities& q, const FarmMarginTotals& totals,
                           const FarmMarginTexts& texts, int firstYear);

}  // namespace tarvel::calc
