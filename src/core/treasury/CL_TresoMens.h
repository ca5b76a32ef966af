#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/cell_table.h"
#include "model/CL_Repart.h"

struct CL_QuanVal;

namespace tarvel::treasury {

// Months of the treasury: January of the first simulated year is month 0.
inline constexpr int kMois = 120;
using Mois = float[kMois];

// Value/quantity switch of a build.
inline constexpr int kValeurs = 121;
inline constexpr int kQuantites = 122;

// Columns of the two grids: title, mark (and unit), then the 120 months.
inline constexpr int kPremierMoisValeur = 2;
inline constexpr int kPremierMoisQuantite = 3;
inline constexpr int kColonnesValeur = kPremierMoisValeur + kMois;
inline constexpr int kColonnesQuantite = kPremierMoisQuantite + kMois;

}  // namespace tarvel::treasury

// One row of the monthly treasury: a title, an item spread by its keys, a subtotal,
// a total or a VAT row. Values are either sparse (pairs month, value; a month may hold
// several pairs, read as their sum) or full (one value a month); title rows hold none.
struct CL_TresoMens {
    enum Type {
        SousTotal = 180,     // subtotal of a group
        TotalFamille = 181,  // total of an item family
        Item = 182,          // item or record
        TitreGroupe = 183,
        TitreSection = 184,
        Total = 185,
        LigneTva = 186,
    };

    int TypeLigne = Item;
    char Marque = ' ';                   // 'G' once marked for the chart
    const CL_QuanVal* QuanVal = nullptr;  // the results line an item row spreads
    int ModeQV = 0;                      // 121 values, 122 quantities (results rows only)
    std::string TitreLigne;
    int Signe = 0;                       // 1: stored positive, shown negated
    std::optional<std::vector<CL_IntFloat>> LesMois;  // Mois is the month index 0..119
    std::optional<std::array<float, tarvel::treasury::kMois>> ValMois;
    char AvecValeurs = 1;                // 0: no key in any year, shown "?"

    // A results line, spread at once by Repartir (which the builder calls).
    CL_TresoMens(const CL_QuanVal& quanVal, int mode, int signe);
    // A 120-month array: sparse keeps the months that are not 0, else a full copy.
    CL_TresoMens(std::string titre, const tarvel::treasury::Mois& valeurs, int signe, int type, bool creux);
    // One or two single months: the outflow (negated) first, then the inflow; a zero adds nothing.
    CL_TresoMens(std::string titre, float entree, int moisEntree, float sortie, int moisSortie, int signe,
                 int type);
    // Inflows, then outflows negated, each month that is not 0 in month order.
    CL_TresoMens(std::string titre, const tarvel::treasury::Mois& entrees, const tarvel::treasury::Mois& sorties,
                 int signe, int type);
    // A title.
    CL_TresoMens(std::string titre, int signe, int type);

    // Spreads the results line over the months by the keys of its record, year by year,
    // and adds the VAT of what falls inside the 120 months into tva (values only).
    void Repartir(tarvel::treasury::Mois& tva);
    // Adds every value into the array.
    void AjouterA(tarvel::treasury::Mois& dest) const;
    // The array becomes the line's months.
    void VersTableau(tarvel::treasury::Mois& dest) const;
    // Least and greatest value over first <= m < end; months without pairs of a sparse
    // line take no part. Start values: the largest float and the smallest positive normal.
    void MinMax(float& mini, float& maxi, int premier, int fin) const;

    // Column 0 as its kind shows it; empty for a kind the table does not know.
    std::string Titre() const;
    static bool TypeConnu(int type) { return type >= SousTotal && type <= LigneTva; }
    // Writes the row of the value grid (title, mark, months with the decimals asked);
    // false for a kind it does not know (the row keeps only its mark).
    bool AffGrille(CellTable& grille, int ligne, int decimales) const;
    // The same in the quantity grid: title, unit, mark, quantities never negated.
    bool AffGrilleQuant(CellTable& grille, int ligne, int decimales) const;

    // Value of month m (the sum of its pairs), and whether it holds one.
    bool ValeurMois(int m, float& valeur) const;
};
