#pragma once

#include <optional>

#include "farm/farm_grid.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"

// The farm's list behind each section of the farm grid.
namespace tarvel::farm {

// The formula list of a formula section; null for any other section.
inline CL_Vecteur<CL_Formule>* formulaList(CL_Agriculteur& farm, int s) {
    switch (s) {
    case section::Products: return &farm.LesProduits;
    case section::Charges: return &farm.LesCharges;
    case section::StructureCharges: return &farm.LesChargesStruct;
    case section::FamilyReceipts: return &farm.LesRecettesFamiliales;
    case section::FamilyExpenses: return &farm.LesDepensesFamiliales;
    case section::NegativeExternalities: return &farm.LesExternalitesNegatives;
    case section::PositiveExternalities: return &farm.LesExternalitesPositives;
    case section::MiscReceipts: return &farm.LesRecettesDiverses;
    case section::MiscExpenses: return &farm.LesDepensesDiverses;
    default: return nullptr;
    }
}

// The categories that order a formula section's rows.
inline const CL_Vecteur<CL_Categorie>* formulaCategories(const DataSet* data, int s) {
    if (!data) return nullptr;
    switch (s) {
    case section::Products: return &data->V_CatProduit;
    case section::Charges: return &data->V_CatCharge;
    case section::StructureCharges: return &data->V_CatChStruct;
    case section::FamilyReceipts: return &data->V_CatRecFam;
    case section::FamilyExpenses: return &data->V_CatDepFam;
    case section::NegativeExternalities:
    case section::PositiveExternalities: return &data->V_CatExternalite;
    case section::MiscReceipts: return &data->V_CatRecDiv;
    case section::MiscExpenses: return &data->V_CatDepDiv;
    default: return nullptr;
    }
}

// The kind of store a section's read-back makes of the farm's records that a
// calculation keeps answers from: formulas (formula sections, past values) or stocks
// (initial stocks, stock policies); none for the others.
inline std::optional<model::StoreKind> storeKindOfSection(int s) {
    if (isFormulaSection(s) || s == section::PastValues) return model::StoreKind::Formula;
    if (s == section::InitialStocks || s == section::StockPolicies) return model::StoreKind::Stock;
    return std::nullopt;
}

// Calls f with the farm's list of the section (any element type); false when the
// section has none.
template <class F>
bool withSectionList(CL_Agriculteur& farm, int s, F&& f) {
    switch (s) {
    case section::Crops: f(farm.Assolement); return true;
    case section::Perennials: f(farm.LesPerennes); return true;
    case section::Animals: f(farm.LesAnimaux); return true;
    case section::Variables: f(farm.LesVariables); return true;
    case section::Pluriannuals: f(farm.LesVivriers); return true;
    case section::LongLoans: f(farm.LesEmpruntsLT); return true;
    case section::ShortLoans: f(farm.LesEmpruntsCT); return true;
    case section::Subsidies: f(farm.LesSubventions); return true;
    case section::Placements: f(farm.LesPlacements); return true;
    case section::Overdrafts: f(farm.LesOccc); return true;
    case section::FinanceSummary: f(farm.LesEmpGlobaux); return true;
    case section::Assets: f(farm.LesMateriels); return true;
    case section::SmallEquipment: f(farm.LesPetitsMateriels); return true;
    case section::AssetSummary: f(farm.LesImmoGlobales); return true;
    case section::Debts: f(farm.LesDettes); return true;
    case section::Receivables: f(farm.LesCreances); return true;
    case section::InitialStocks: f(farm.LesStocks); return true;
    case section::StockPolicies: f(farm.LesPolitiquesStockage); return true;
    default:
        if (CL_Vecteur<CL_Formule>* list = formulaList(farm, s)) {
            f(*list);
            return true;
        }
        return false;
    }
}

}  // namespace tarvel::farm
