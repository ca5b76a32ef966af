#pragma once

#include "model/CL_AgriRes.h"
#include "model/CL_Formule.h"

struct CL_Agriculteur;
struct CL_Item;
struct CL_Tendance;
struct CL_TvaEntIni;
struct DataSet;

namespace tarvel {
class ErrorLog;
}

// The steps of the farm calculation that value what the quantities and the item
// formulas give: advances in the ground, immobilised production and plantations,
// products (sales plan, stock policy, formula), the sections totalled year by year,
// animals, VAT, cash, income statement and balance sheet. The driver calls them in
// their order; each works on farm.Resultat, which must exist. The arrays they fill are
// named in calc/result_arrays.h.
namespace tarvel::calc {

struct CalculationContext;

// Advances in the ground (StockEnTerre).
void CalculEEF(CL_Agriculteur& farm);
// Immobilised production and plantations.
void CalculAvanceProdImmo(CL_Agriculteur& farm);
// Drops the sale records of products the farm no longer has (marks the data set's
// products); a drop is announced as a store of the farm's sales plan.
void PurgerVentes(DataSet& data, CL_Agriculteur& farm);
// Products of all ten years, their stocks and sales and the product VAT, the animals and
// the receivables and payables; works at year 0 only. A product is valued by its sales
// plan, else its stock policy, else its formula line.
void CalculProduitsCharges(const CalculationContext& context, int year);
// The same over the program's data set and compiler.
void CalculProduitsCharges(CL_Agriculteur& farm, int year);
// One year of a formula section into its result lines, category lines, total and VAT.
void TotaliserListe(CL_Vecteur<CL_Formule>& lines, CL_Vecteur<CL_QuanVal>& result, int year, float* vat,
                    CL_Vecteur<CL_QuanVal>& categories, float* total);
// Inventory values, sales and purchases of the animals into the results, with their VAT.
// A herd line without an animal kind is removed: the first one of a calculation logs
// "Revoir le Troupeau" in the log and deletes the movements of its herd.
void ValeursAnimaux(CL_Agriculteur& farm, CL_AgriRes& results, ErrorLog& log);
// A plain valuation of the product and charge lines of `results`: quantity times the
// item's price times the year factors of the price trends given (none: 1), into the
// lines, their category lines and TotProduit and TotCharge; the animals of the farm
// are valued into TotProduit too. Nothing is marked (the herd window's outputs).
void ValeursProduitsCharges(CL_Agriculteur& farm, CL_AgriRes& results, const CL_Tendance* productPrices,
                            const CL_Tendance* chargePrices, ErrorLog& log);
// The VAT account of the farm from its initial position.
void CalculTva(CL_Agriculteur& farm, const CL_TvaEntIni* initial);
// The same on an account: instalments, settlement, refund and net VAT from its
// collected and paid VAT.
void CalculTva(CL_TvaEnt& account, const CL_TvaEntIni* initial);
// Cash balance of a year.
void CalculSoldeTresorerie(CL_Agriculteur& farm, int year);
// Income statement, gross operating surplus, self-financing capacity, private balance
// and balance sheet of every year from the arrays as they stand; the profit or loss of a
// year is what balances its closing balance sheet.
void CalculBilan(CL_AgriRes& results, CL_Agriculteur& farm);

}  // namespace tarvel::calc
