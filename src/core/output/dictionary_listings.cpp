#include "output/dictionary_listings.h"

#include <cstdio>
#include <string>

#include "forms/CL_Excel.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"

namespace tarvel::output {

// Its own namespace: the names below meet those of other files in a unity batch.
namespace dictionary_csv {
namespace {

constexpr int kPerennial = 16;

std::string nameOf(const CL_Item* item) { return item ? item->Nom : std::string(); }
std::string categoryOf(const CL_Item* item) {
    return item && item->Categorie ? item->Categorie->Nom : std::string();
}
std::string unitOf(const CL_Item* item) { return item && item->Systeme ? item->Systeme->UUt : std::string(); }

// One value per phase of the activity; a line holding fewer values gives 0 for the rest.
void phaseValues(CL_Excel& excel, const CL_ItemParAtelier& line, int phases) {
    for (int j = 0; j < phases; ++j)
        excel.valueCell(j < static_cast<int>(line.Valeurs.size()) ? line.Valeurs[static_cast<size_t>(j)] : 0.0);
}

void headingStart(CL_Excel& excel) {
    excel.FinLigne();
    excel.textCell("");
    excel.textCell("Nom");
    excel.textCell("Categorie");
    excel.textCell("Unit\xe9 Atelier");
    excel.textCell("");
    excel.textCell("Avant 1");
}

void EcrireEnteteAtelier(CL_Excel& excel) {
    headingStart(excel);
    excel.textCell("1");
    excel.textCell("2");
    excel.FinLigne();
}

// A phase of one year shows its first year alone, a longer one "et +" after it.
void EcrireEntetePerenne(CL_Excel& excel, const CL_Atelier& activity) {
    headingStart(excel);
    const CL_Espece* species = activity.Espece;
    if (species) {
        for (int i = 0; i < activity.NbPhase && i < CL_Espece::kMaxPhases; ++i) {
            const int first = species->Phase[i];
            const int next = i + 1 < CL_Espece::kMaxPhases ? species->Phase[i + 1] : 0;
            char cell[48];
            if (next == first + 1) std::snprintf(cell, sizeof cell, "  %2d;", first);
            else std::snprintf(cell, sizeof cell, "  %2d et +;", first);
            excel.rawText(cell);
        }
    }
    excel.FinLigne();
}

// A block of an activity's lines under its title: a blank cell, the line's own cells, its
// values by phase. Nothing without lines.
template <class Cells>
void lineBlock(CL_Excel& excel, const std::string& title, const CL_Vecteur<CL_ItemParAtelier>& lines, int phases,
               Cells cells) {
    if (lines.Nbelt == 0) return;
    excel.rawText(title);
    excel.FinLigne();
    for (const CL_ItemParAtelier* line : lines) {
        if (!line) continue;
        excel.oneBlankCell();
        cells(*line);
        phaseValues(excel, *line, phases);
        excel.FinLigne();
    }
}

void EcrireItemsAtelier(CL_Excel& excel, const std::string& title, const CL_Vecteur<CL_ItemParAtelier>& lines,
                        int phases) {
    lineBlock(excel, title, lines, phases, [&](const CL_ItemParAtelier& line) {
        excel.textCell(nameOf(line.Item));
        excel.textCell(categoryOf(line.Item));
        excel.textCell(unitOf(line.Item));
        excel.textCell("");
    });
}

void EcrireChargesVolume(CL_Excel& excel, const std::string& title, const CL_Vecteur<CL_ItemParAtelier>& lines,
                         int phases) {
    lineBlock(excel, title, lines, phases, [&](const CL_ItemParAtelier& line) {
        excel.textCell(nameOf(line.Charge));
        excel.textCell(unitOf(line.Charge));
        const CL_Item* driver = line.LigneProduit ? line.LigneProduit->Item : nullptr;
        if (driver) {
            excel.textCell(driver->Nom);
            excel.textCell(unitOf(driver));
        } else {
            excel.rawText(" ; ;");
        }
    });
}

template <class Owner, class BelongsTo>
void ownersAndActivities(CL_Excel& excel, const CL_Vecteur<Owner>& owners, const CL_Vecteur<CL_Atelier>& activities,
                         BelongsTo belongs) {
    excel.EcrireEntete();
    excel.textCell("Nom");
    excel.textCell("Categorie");
    excel.FinLigne();
    for (const Owner* owner : owners) {
        if (!owner) continue;
        excel.textCell(owner->Nom);
        excel.FinLigne();
        for (const CL_Atelier* activity : activities) {
            if (!activity || !belongs(*activity, *owner)) continue;
            excel.blankCell();
            excel.textCell(activity->Nom);
            excel.FinLigne();
        }
    }
}

}  // namespace
}  // namespace dictionary_csv

namespace csv = dictionary_csv;

bool EcrireAtelier(CL_Excel& excel, const CL_Atelier& activity) {
    excel.EcrireEntete();
    excel.EcrireTitre(0, activity.Nom);
    if (activity.Nature == csv::kPerennial) csv::EcrireEntetePerenne(excel, activity);
    else csv::EcrireEnteteAtelier(excel);
    const int phases = activity.NbPhase;
    csv::EcrireItemsAtelier(excel, "Produits", activity.V_Produit, phases);
    csv::EcrireItemsAtelier(excel, "Charges", activity.V_Charge, phases);
    csv::EcrireChargesVolume(excel, "Charges f(volume)", activity.V_ChargeVolume, phases);
    csv::EcrireItemsAtelier(excel, "Externalit\xe9s", activity.V_Externalite, phases);
    return excel.Fermer();
}

void EcrireCategoriesAtelier(CL_Excel& excel, const CL_Vecteur<CL_Categorie>& categories,
                             const CL_Vecteur<CL_Atelier>& activities) {
    csv::ownersAndActivities(excel, categories, activities,
                        [](const CL_Atelier& a, const CL_Categorie& c) { return a.NoCategorie == c.No; });
}

void EcrireCategoriesEspece(CL_Excel& excel, const CL_Vecteur<CL_Espece>& species,
                            const CL_Vecteur<CL_Atelier>& activities) {
    csv::ownersAndActivities(excel, species, activities,
                        [](const CL_Atelier& a, const CL_Espece& s) { return a.NoEspece == s.No; });
}

}  // namespace tarvel::output
