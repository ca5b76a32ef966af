#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/cell_table.h"
#include "model/CL_0.h"
#include "model/CL_Categorie.h"
#include "model/CL_Vecteur.h"
#include "model/record_pool.h"

namespace tarvel::io {
class BinaryWriter;
class BinaryReader;
}  // namespace tarvel::io

// One month of a distribution key.
struct CL_IntFloat {
    int Mois = 0;          // 1..12 first year, 13..24 second, 25..36 third
    float Valeur = 0.0f;   // share of the month, percent

    CL_IntFloat() = default;
    CL_IntFloat(int mois, float valeur) : Mois(mois), Valeur(valeur) {}

    void Ecrire(tarvel::io::BinaryWriter& w) const;
    void Lire(tarvel::io::BinaryReader& r);
};

// Distribution key: how an amount spreads over up to 36 months.
// The grid it is shown in has headings in column 0 and row 0, the three years
// in columns 1 to 3 and the months in rows 1 to 12; a grid of more than six
// columns also shows, in columns 4 to 6, the amount falling on each month.
struct CL_Repart : CL_0 {
    static constexpr int kYears = 3;
    static constexpr int kMonths = 12;
    static constexpr int kLastMonth = kYears * kMonths;

    int NoCategorie = 0;
    CL_Categorie* Categorie = nullptr;
    std::vector<CL_IntFloat> Detail;  // months carrying a share, in the order entered

    CL_Repart() { initBase(); }

    // A copy to become a new key: name, category and every pair.
    CL_Repart(const CL_Repart& o)
        : CL_0(o), NoCategorie(o.NoCategorie), Categorie(o.Categorie), Detail(o.Detail) {
        initBase();
    }

    CL_Repart& operator=(const CL_Repart&) = default;

    // Shows the key in the grid: the shares in columns 1 to 3 and, on a grid of
    // more than six columns, amount x share / 100 three columns further right,
    // with two decimals when twoDecimalAmounts. Months outside 1..36 are skipped.
    void VersGrille(CellTable& grid, float amount, bool twoDecimalAmounts = false) const;

    // Rebuilds the pairs from the grid: column by column, row by row, one pair
    // for every cell whose value is not 0.
    void DeGrille(const CellTable& grid);

    // Sum of the 36 month cells of the grid.
    static float Total(const CellTable& grid);

    // Sum of the shares of the pairs.
    float TotalValeurs() const;

    // Value of a key cell: digits and the point are kept in order, a minus sign
    // anywhere negates, every other character (the comma included) is dropped.
    static float LireCellule(std::string_view text);

    // Texts of a share and of an amount as the key grids show them; 0 is " ".
    static std::string shareText(float share);
    static std::string amountText(float amount, bool twoDecimals);

    // Data-file record: No, Nom, NoCategorie, pair count, pairs.
    void Ecrire(tarvel::io::BinaryWriter& w) const;
    // Reads the record and links the category found by number in catRepart
    // (null when missing). False when the bytes are damaged.
    bool Lire(tarvel::io::BinaryReader& r, const CL_Vecteur<CL_Categorie>& catRepart);
};

// The distribution keys chosen for one item of a farm, year by year.
struct CL_ItemRepart : CL_0, tarvel::model::PooledRecord {
    static constexpr int kYears = 10;

    int NoItem = 0;
    int NoFamille = 0;                     // nature code of the item
    int NoRepartQ[kYears];                 // quantity key per year; -1 none
    CL_Repart* RepartQ[kYears];
    int NoRepartV[kYears];                 // value key per year; -1 none
    CL_Repart* RepartV[kYears];

    CL_ItemRepart() : CL_ItemRepart(0, 0) {}

    CL_ItemRepart(int noItem, int noFamille) : NoItem(noItem), NoFamille(noFamille) {
        initBase();
        for (int i = 0; i < kYears; ++i) {
            NoRepartQ[i] = -1;
            RepartQ[i] = nullptr;
            NoRepartV[i] = -1;
            RepartV[i] = nullptr;
        }
    }

    // Shares the keys of the source.
    CL_ItemRepart(const CL_ItemRepart& o) : CL_0(o), NoItem(o.NoItem), NoFamille(o.NoFamille) {
        No = 0;
        Flag = ' ';
        for (int i = 0; i < kYears; ++i) {
            NoRepartQ[i] = o.NoRepartQ[i];
            RepartQ[i] = o.RepartQ[i];
            NoRepartV[i] = o.NoRepartV[i];
            RepartV[i] = o.RepartV[i];
        }
    }

    CL_ItemRepart& operator=(const CL_ItemRepart&) = default;

    // Data-file record: NoItem, NoFamille, ten quantity and ten value key numbers.
    void Ecrire(tarvel::io::BinaryWriter& w) const;
    // Reads the record and links every key number other than -1 to the key of
    // that number in repart (null when none has it). False when damaged.
    bool Lire(tarvel::io::BinaryReader& r, const CL_Vecteur<CL_Repart>& repart);
};
