// Receivables and debts carried over, initial stocks and stock policies of the farms.

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "access/finance_fields.h"
#include "access/finance_texts.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_EnCours.h"
#include "model/CL_Item.h"
#include "model/CL_PolStock.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"

namespace tarvel::access::finance {

namespace {

// The item list a receivable's or a debt's family names (products, charges, misc
// receipts and expenses, structure charges); null for any other family.
const CL_Vecteur<CL_Item>* itemsOfFamily(DataSet& data, int family) {
    // The family number comes straight from a row, so it is checked against this list before
    // itemsOfNature is asked: 5 is passed on, 2 gives null without a lookup.
    constexpr int kFamilies[] = {0, 1, 5, 6, 9};
    return std::find(std::begin(kFamilies), std::end(kFamilies), family) != std::end(kFamilies)
               ? itemsOfNature(data, family)
               : nullptr;
}

// Shared by the receivables and the debts: the member pointer picks which of the farm's two lists
// the rows go to, and the table name serves the reports. Each row handed over by forEachFarmRow
// becomes one record at the end of that list.
void readOutstanding(ImportRun& run, const std::string& sql, std::string_view table,
                     CL_Vecteur<CL_EnCours> CL_Agriculteur::*records) {
    forEachFarmRow(run, sql, table, [&](CL_Agriculteur& farm, const RowReader& row) {
        // The record is in the list before its fields are read, numbered by its position (0 for
        // the first in an empty list), not by the row's NoItem.
        CL_EnCours& record = appendAtPosition(farm.*records);
        record.NoItem = row.getInt("NoItem");
        record.NoFamille = row.getInt("NoFamille");
        // NoFamille has to be read before this point: the item number alone does not say which
        // list to search.
        if (const CL_Vecteur<CL_Item>* items = itemsOfFamily(run.data, record.NoFamille)) {
            record.Item = items->trouve(record.NoItem);
        } else if (!run.failed()) {
            // A row of an unknown family is reported but kept: its record stays in the list with
            // its numbers and amounts, just without a link to an item. Once the run has failed,
            // nothing more is reported here.
            run.report(financeText(finance_text::kUnknownFamily) + " " +
                       financeText(finance_text::kUnknownFamilyDetail,
                                   {shell::textArg(table), shell::textArg(farm.Nom),
                                    shell::integerArg(record.NoFamille)}));
        }
        record.Valeur = row.getFloat("Valeur");
        record.APaie = row.getInt("APaie");
        record.MPaie = row.getInt("MPaie");
    });
}

// The linked item's present number wins over the number stored in the record: with a stored 7 and
// a linked item now numbered 12, 12 is written. The stored number serves only when there is no
// link.
int productNumber(const CL_Item* item, int number) { return item ? item->No : number; }

// Works for any record with Item and NoItem; it is handed to the farm table as a function for
// receivables and debts, and called directly for policies.
template <class R>
int productNumberOf(const R& record) {
    return productNumber(record.Item, record.NoItem);
}

// Used for writing only. readOutstanding reads the same members one by one, so a column added here
// also needs a line there, a place in both SELECT lists and one in outstandingTable.
const Field<CL_EnCours> kOutstandingFields[] = {{"Valeur", &CL_EnCours::Valeur},
                                                {"APaie", &CL_EnCours::APaie},
                                                {"MPaie", &CL_EnCours::MPaie},
                                                {"NoFamille", &CL_EnCours::NoFamille}};

// The largest stored quantity goes into an integer column: a whole number.
const Field<CL_PolStock> kPolicyFields[] = {{"Prix", &CL_PolStock::Prix},
                                            {"PcentStock", &CL_PolStock::PcentStock},
                                            {"MaxiStockable", &CL_PolStock::MaxiStockable, FieldForm::WholeNumber},
                                            {"PcentDecote", &CL_PolStock::PcentDecote}};

}  // namespace

// The key holds no family: of two records of one farm on the same item number the
// second is refused, and the writer logs and counts it.
void EcrireAgriEnCours(ExportRun& run, int kind) {
    // Without this test any other kind would be written as debts, since the choices below only ask
    // whether the kind is kReceivables.
    if (kind != kReceivables && kind != kDebts) return;
    writeFarmTable(run, FarmTable<CL_EnCours>{kind == kReceivables ? "Agri_EnCoursCreance" : "Agri_EnCoursDette",
                                              kind == kReceivables ? &CL_Agriculteur::LesCreances
                                                                   : &CL_Agriculteur::LesDettes,
                                              kOutstandingFields, productNumberOf<CL_EnCours>});
}

// Two rows per stock: the quantities under the product's number, the cost prices
// under -(number + 1).
void EcrireAgriStockIni(ExportRun& run) {
    RowWriter row(run, "Agri_StockIni");
    row.deferRows();
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        for (const CL_StockIni* stock : farm->LesStocks) {
            // Product 12 gives the rows 12 and -13, product 0 the rows 0 and -1. The shift by one
            // keeps product 0's two rows apart, which a plain change of sign would not.
            const int product = productNumber(stock->Item, stock->NoItem);
            row.setInt("NoAgri", farm->No).setInt("NoItem", product);
            writeYears(row, stock->quantite);
            row.post();
            row.setInt("NoAgri", farm->No).setInt("NoItem", costPriceRowNumber(product));
            writeYears(row, stock->prixRevient);
            row.post();
        }
    }
}

void EcrireAgriPolStock(ExportRun& run) {
    RowWriter row(run, "Agri_PolStock");
    row.deferRows();
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        for (const CL_PolStock* policy : farm->LesPolitiquesStockage) {
            row.setInt("NoAgri", farm->No).setInt("NoItem", productNumberOf(*policy));
            writeFields(row, run.data, *policy, kPolicyFields);
            // The linked unit system's number comes first, then the number the product itself
            // stores; -1 stands for a policy without a product.
            const int unit = policy->Item ? (policy->Item->Systeme ? policy->Item->Systeme->No
                                                                   : policy->Item->NoSysteme)
                                          : -1;
            // A negative number is written as null, which LireAgriPolStock takes as "leave the
            // product's unit system as it is".
            if (unit >= 0)
                row.setInt("IdSysUnit", unit);
            else
                row.setNull("IdSysUnit");
            row.post();
        }
    }
}

void LireAgriEnCoursCreance(ImportRun& run) {
    // The row order matters: it decides the position, and so the number, that each record gets in
    // its farm's list.
    readOutstanding(run,
                    "SELECT NoAgri, NoItem, Valeur, MPaie, APaie, NoFamille FROM Agri_EnCoursCreance NOT INDEXED ORDER BY " +
                        run.keyOrder("Agri_EnCoursCreance", "NoAgri, NoItem"),
                    "Agri_EnCoursCreance", &CL_Agriculteur::LesCreances);
}

void LireAgriEnCoursDette(ImportRun& run) {
    // The columns stand in another order than in the receivables' query; this makes no difference,
    // as readOutstanding fetches them by name.
    readOutstanding(run,
                    "SELECT NoItem, Valeur, NoAgri, MPaie, APaie, NoFamille FROM Agri_EnCoursDette NOT INDEXED ORDER BY " +
                        run.keyOrder("Agri_EnCoursDette", "NoAgri, NoItem"),
                    "Agri_EnCoursDette", &CL_Agriculteur::LesDettes);
}

// The two rows of a product are paired, whatever their order; a farm's stocks come
// back in the order of their products' numbers.
void LireAgriStockIni(ImportRun& run) {
    // Both arrays start at zero, so a product with only one of its two rows gets ten zeros for the
    // other series.
    struct Series {
        float quantities[10] = {};
        float costPrices[10] = {};
    };
    // The outer map is ordered by the farms' addresses, which mean nothing, so farmOrder keeps the
    // farms in the order of their first rows. The inner map sorts by product number.
    std::map<CL_Agriculteur*, std::map<int, Series>> read;
    std::vector<CL_Agriculteur*> farmOrder;
    forEachFarmRow(run,
                   "SELECT NoAgri, NoItem, An1, An2, An3, An4, An5, An6, An7, An8, An9, An10 FROM Agri_StockIni "
                   "NOT INDEXED ORDER BY " +
                       run.keyOrder("Agri_StockIni", "NoAgri, NoItem"),
                   "Agri_StockIni", [&](CL_Agriculteur& farm, const RowReader& row) {
                       const int rowNumber = row.getInt("NoItem");
                       // try_emplace tells whether the farm is new to the map, so a farm enters
                       // farmOrder once however many rows it has.
                       auto [stocks, firstOfFarm] = read.try_emplace(&farm);
                       if (firstOfFarm) farmOrder.push_back(&farm);
                       // Row 12 fills the quantities of product 12 and row -13 its cost prices, as
                       // -(-13) - 1 = 12. Whichever comes first creates the Series, and the other
                       // finds it.
                       if (rowNumber >= 0)
                           readYears(row, stocks->second[rowNumber].quantities);
                       else
                           readYears(row, stocks->second[productOfCostPriceRow(rowNumber)].costPrices);
                   });
    // No farm has been given a stock up to here, so a failed read leaves no half-paired stocks
    // behind.
    if (run.failed()) return;
    for (CL_Agriculteur* farm : farmOrder) {
        for (const auto& [product, series] : read[farm]) {
            CL_StockIni& stock = appendAtPosition(farm->LesStocks);
            stock.NoItem = product;
            // NoItem is kept beside the link, so a stock whose product is not found can still be
            // written under its number.
            stock.Item = run.data.V_Produit.trouve(product);
            for (int y = 0; y < 10; ++y) {
                stock.quantite[y] = series.quantities[y];
                stock.prixRevient[y] = series.costPrices[y];
            }
        }
    }
}

// A policy takes its product's number as its own, so the calculation finds it by
// product; a row naming no product is left out, since a policy needs its product.
void LireAgriPolStock(ImportRun& run) {
    forEachFarmRow(
        run,
        "SELECT NoAgri, NoItem, Prix, IdSysUnit, PcentStock, MaxiStockable, PcentDecote FROM Agri_PolStock "
        "NOT INDEXED ORDER BY " +
            run.keyOrder("Agri_PolStock", "NoAgri, NoItem"),
        "Agri_PolStock", [&](CL_Agriculteur& farm, const RowReader& row) {
            const int number = row.getInt("NoItem");
            CL_Item* product = run.data.V_Produit.trouve(number);
            if (!product) {
                if (!run.failed())
                    reportSkippedRow(run, financeText(finance_text::kPolicyWithoutProduct,
                                                      {shell::textArg(farm.Nom), shell::integerArg(number)}));
                // Leaves this row only; the reading goes on with the next one.
                return;
            }
            // appendAtPosition does not fit here, as it would number the policy by its position.
            // The unique_ptr holds the policy until the list has taken it.
            auto policy = std::make_unique<CL_PolStock>();
            policy->No = number;
            policy->NoItem = number;
            policy->Item = product;
            readFields(row, run.data, *policy, kPolicyFields);
            // The policy's row gives its product's unit system.
            if (!row.isNull("IdSysUnit")) {
                // The unit system is set on the product, which all farms share: if two farms' rows
                // name different systems for one product, the row read last decides. NoSysteme is
                // kept even when no such system is found, and the writer then falls back on it.
                product->NoSysteme = row.getInt("IdSysUnit");
                product->Systeme = run.data.V_SystemeUnite.trouve(product->NoSysteme);
            }
            farm.LesPolitiquesStockage.ins(policy.get());
            policy.release();
        });
}

}  // namespace tarvel::access::finance
