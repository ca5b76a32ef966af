#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/cell_table.h"

struct CL_Agriculteur;
struct CL_Atelier;
struct CL_Item;
struct CL_Valeur;
struct CL_Verger;

// Which crop lines and plantings of a farm use an item in one simulated year, and how
// much: the table of the item-use window.
namespace tarvel::calc {

// One use of the item: per hectare, QteAvt, Qte and QteAp are the quantities of the
// phases before, of and after the year in the farm's unit; on a per-plant line QteAvt is
// the plants per hectare and Qte the quantity per plant.
struct CL_UtilPar {
    const CL_Atelier* Atelier = nullptr;
    float Surface = 0;
    float QteAvt = 0, Qte = 0, QteAp = 0;
    float Quantite = 0;
    float Coef = 1.0f;
    char ParPied = 'N';
};

// A use line under its activity's name.
struct ItemUseLine {
    std::string name;
    CL_UtilPar use;
};
using ItemUses = std::vector<ItemUseLine>;

// The factors of each use are the calculation's (FacteursQuantite, quantities.h).
// The uses of the item in year `year` (0 the first simulated year) by the farm's crop lines
// and perennial plantings (whose phases are set first); kind "Produit", "Charge" or
// "Exter" chooses the activities' lists and the quantity trend. Outside the ten years: none.
ItemUses ListeUtilisations(CL_Agriculteur& farm, const CL_Item& item, int year, std::string_view kind);

// One crop line: a use per line of the item, the year's crop in its phase plus the next
// year's crop in its phase before and the previous year's in its phase after.
void UtilisationAtelier(const CL_Agriculteur& farm, const CL_Valeur& row, const CL_Item& item, int year,
                        std::string_view kind, ItemUses& uses);
// One planting in its phase of the year; nothing when it does not stand that year.
void UtilisationPerenne(const CL_Agriculteur& farm, const CL_Verger& planting, const CL_Item& item, int year,
                        std::string_view kind, ItemUses& uses);
// The per-plant lines of a planting.
void UtilisationPied(const CL_Agriculteur& farm, const CL_Verger& planting, const CL_Item& item, int year,
                     std::string_view kind, ItemUses& uses);

// A number of the table: two blanks for 0, else grouped digits with the decimals.
std::string AffValeur(float value, int decimals);

// The table: a title row, one row per use (number, activity, area, quantities per hectare
// or per plant, factor in percent, quantity) and a total row. The titles of columns 1 to 7,
// the French ones when not given.
CellTable AfficheUtilisations(const ItemUses& uses, const std::vector<std::string>& titles = {});

}  // namespace tarvel::calc
