#include "output/activity_printout.h"

#include <algorithm>
#include <cstdio>

#include "common/CL_Trad.h"
#include "common/numbers.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"

namespace tarvel::output {

// Its own namespace: the names below meet those of other files in a unity batch.
namespace activity_rows {
namespace {

constexpr std::array<std::string_view, 5> kMessageKeys = {"L_Produits", "L_Charges", "L_ChargesVolume",
                                                           "L_Externalites", "L_Appro"};
constexpr int kItemIndent = 10;

std::string unitOf(const CL_Item* item) { return item && item->Systeme ? item->Systeme->UUt : std::string(); }

void fillItem(ActivityPrintoutRow& row, const CL_Item* item) {
    if (!item) return;
    row.NomPro = item->Nom;
    row.NomCat = item->Categorie ? item->Categorie->Nom : std::string();
    row.NomUnite = unitOf(item);
}

void fillValues(ActivityPrintoutRow& row, const CL_ItemParAtelier& line, int phases) {
    const int shown = std::min({phases, kActivityColumns, static_cast<int>(line.Valeurs.size())});
    for (int j = 0; j < shown; ++j) {
        const float v = line.Valeurs[static_cast<size_t>(j)];
        if (v != 0) row.V[static_cast<size_t>(j)] = numbers::formatNumber(v, 0);
    }
}

void headings(ActivityPrintout& p, const CL_Atelier& activity) {
    switch (activity.Nature) {
        case 14:
        case 15:
        case 17:
            p.C[0] = "Avant 1";
            for (int j = 1; j < activity.NbPhase && j < kActivityColumns; ++j) p.C[static_cast<size_t>(j)] = std::to_string(j);
            return;
        case 16: {
            p.C[0] = " Avant 1";
            const CL_Espece* species = activity.Espece;
            if (!species) return;
            // Phase j heads the column after it, as the spreadsheet listing does.
            for (int j = 0; j < activity.NbPhase && j + 1 < kActivityColumns && j < CL_Espece::kMaxPhases; ++j) {
                const int first = species->Phase[j];
                const int next = j + 1 < CL_Espece::kMaxPhases ? species->Phase[j + 1] : 0;
                char text[32];
                if (next == first + 1) std::snprintf(text, sizeof text, "%2d", first);
                else std::snprintf(text, sizeof text, "%2d et +", first);
                p.C[static_cast<size_t>(j + 1)] = text;
            }
            return;
        }
        default: p.knownNature = false;
    }
}

void section(ActivityPrintout& p, const std::string& title, const CL_Vecteur<CL_ItemParAtelier>& lines,
             bool volumeCharges) {
    if (lines.Nbelt == 0) return;
    ActivityPrintoutRow head;
    head.Genre = ActivityPrintoutRow::Title;
    head.NomPro = title;
    p.rows.push_back(std::move(head));
    for (const CL_ItemParAtelier* line : lines) {
        if (!line) continue;
        ActivityPrintoutRow row;
        row.Retrait = kItemIndent;
        if (volumeCharges) {
            row.Genre = ActivityPrintoutRow::VolumeCharge;
            fillItem(row, line->Charge);
            if (const CL_Item* supply = line->LigneProduit ? line->LigneProduit->Item : nullptr) {
                row.NomAppro = supply->Nom;
                row.NomUniteAppro = unitOf(supply);
            }
        } else {
            row.Genre = ActivityPrintoutRow::Item;
            fillItem(row, line->Item);
        }
        fillValues(row, *line, p.NbPhase);
        p.rows.push_back(std::move(row));
    }
    p.rows.push_back(ActivityPrintoutRow{});
}

}  // namespace
}  // namespace activity_rows

namespace rows = activity_rows;

void ActivityPrintoutTexts::TexteChaine(CL_Trad& trad) {
    std::string* fields[] = {&products, &charges, &volumeCharges, &externalities, &supply};
    for (size_t i = 0; i < rows::kMessageKeys.size(); ++i) *fields[i] = trad.TrouveTexte(kSection, rows::kMessageKeys[i]);
}

void ActivityPrintoutTexts::TexteCaption(CL_Trad& trad) {
    name = trad.TrouveCaption("CL_Trad", "LC_Nom");
    category = trad.TrouveCaption("CL_Trad", "LC_RGCat");
    unit = trad.TrouveCaption("CL_Trad", "LC_Unite");
}

ActivityPrintoutTexts ActivityPrintoutTexts::current() {
    ActivityPrintoutTexts t;
    std::string* fields[] = {&t.products, &t.charges, &t.volumeCharges, &t.externalities, &t.supply};
    for (size_t i = 0; i < rows::kMessageKeys.size(); ++i) *fields[i] = messageOr(kSection, rows::kMessageKeys[i], *fields[i]);
    t.name = sharedOr(&CL_Trad::LC_Nom, t.name);
    t.category = sharedOr(&CL_Trad::LC_RGCat, t.category);
    t.unit = sharedOr(&CL_Trad::LC_Unite, t.unit);
    return t;
}

std::array<std::string_view, 5> ActivityPrintoutTexts::messageKeys() { return rows::kMessageKeys; }

ActivityPrintout ImpAtelier(const CL_Atelier& activity, const std::string* currentFarmName,
                            const std::string& previousFarmLine, const ActivityPrintoutTexts& texts) {
    ActivityPrintout p;
    p.NomAgri = currentFarmName ? *currentFarmName : previousFarmLine;
    p.TitreEtat = activity.Nom;
    p.NbPhase = activity.NbPhase;
    rows::headings(p, activity);
    rows::section(p, texts.products, activity.V_Produit, false);
    rows::section(p, texts.charges, activity.V_Charge, false);
    rows::section(p, texts.volumeCharges, activity.V_ChargeVolume, true);
    rows::section(p, texts.externalities, activity.V_Externalite, false);
    return p;
}

}  // namespace tarvel::output
