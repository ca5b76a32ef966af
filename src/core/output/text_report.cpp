/*
 * Turns a farm's computed yearly results into a list of text lines with font, size, weight and
 * colour, laid out for a fixed-pitch font. Initialise empties the list and writes the date line;
 * EcrireSynthese then appends titles, years, sections and balances, and lines() or plainText()
 * hands out the result. The writers share lines_, and their order matters because rules and empty
 * lines copy attributes from the line before them. Most figures are read as the calculation left
 * them, and a null block of results, such as the loans, leaves out its rows.
 */
#include "output/text_report.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "common/CL_Trad.h"
#include "common/numbers.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"

namespace tarvel::output {

namespace {

// The value arrays passed around as plain float pointers carry no length, so each must hold at
// least this many years.
constexpr int kReportYears = 10;

struct TextKey {
    std::string_view key;
    std::string TextReportTexts::*field;
};

// Pairs each message key with the field it fills through a pointer to member, so loading, updating
// and listing the keys all run from this one table. A text without a row here would keep its
// default.
constexpr TextKey kTextKeys[] = {
    {"L_ValeursEn", &TextReportTexts::valuesIn},
    {"L_Produits", &TextReportTexts::products},
    {"L_VentesAni", &TextReportTexts::animalSales},
    {"L_AchatsAni", &TextReportTexts::animalPurchases},
    {"L_Charges", &TextReportTexts::charges},
    {"L_Marge", &TextReportTexts::margin},
    {"L_ChStruct", &TextReportTexts::structureCharges},
    {"L_RecDiv", &TextReportTexts::miscReceipts},
    {"L_DepDiv", &TextReportTexts::miscExpenses},
    {"L_RecFam", &TextReportTexts::familyReceipts},
    {"L_DepFam", &TextReportTexts::familyExpenses},
    {"L_Immo", &TextReportTexts::assets},
    {"L_Achat", &TextReportTexts::purchase},
    {"L_Vente", &TextReportTexts::sale},
    {"L_AchatVente", &TextReportTexts::purchaseLessSale},
    {"L_Emprunts", &TextReportTexts::loans},
    {"L_Emprunt", &TextReportTexts::borrowed},
    {"L_Remboursement", &TextReportTexts::repaid},
    {"L_Interet", &TextReportTexts::interest},
    {"L_Net", &TextReportTexts::net},
    {"L_Placements", &TextReportTexts::placements},
    {"L_Place", &TextReportTexts::placed},
    {"L_Disponible", &TextReportTexts::available},
    {"L_Subventions", &TextReportTexts::subsidies},
    {"L_CreancesDettes", &TextReportTexts::receivablesPayables},
    {"L_Creances", &TextReportTexts::receivables},
    {"L_Dettes", &TextReportTexts::payables},
    {"L_Tva", &TextReportTexts::vat},
    {"L_SoldeTva", &TextReportTexts::vatBalance},
    {"L_Solde", &TextReportTexts::balance},
    {"L_TresoIni", &TextReportTexts::initialTreasury},
    {"L_SoldeCumule", &TextReportTexts::cumulatedBalance},
    {"L_TotalCat", &TextReportTexts::categoryTotal},
    {"L_Total", &TextReportTexts::total},
    {"L_Ensemble", &TextReportTexts::setCaption},
    {"L_Agriculteur", &TextReportTexts::farmCaption},
};

// Built at compile time in static storage, so that messageKeys can return a span that stays valid;
// the order is that of kTextKeys.
constexpr auto kReportKeys = [] {
    std::array<std::string_view, std::size(kTextKeys)> keys{};
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = kTextKeys[i].key;
    return keys;
}();

std::string withoutTrailingBlanks(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Returns a view into the caller's characters, so it must be used while they still exist.
std::string_view withoutBlanksAround(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Inserts the text so that its last character is character `end` (counted from 1).
void insertEndingAt(std::string& line, std::string_view text, int end) {
    // Positions count from 1 and insert counts from 0, so end minus the length is the index of the
    // first character: "2024" ending at 43 goes in at 39 and fills characters 40 to 43. A text
    // longer than end starts at 0 and so ends further right.
    const auto at = static_cast<size_t>(std::max(0, end - static_cast<int>(text.size())));
    if (line.size() < at) line.resize(at, ' ');
    line.insert(at, text);
}

// The parentheses matter: with braces this would be a string of two characters instead of a run of
// blanks. It is built at run time, so static initialisers elsewhere must not build report rows.
const std::string kFiller(TextReport::kFillerWidth, ' ');

using ReportValues = std::array<float, kReportYears>;

}  // namespace

void TextReportTexts::TexteChaine(CL_Trad& trad) {
    for (const TextKey& k : kTextKeys) this->*k.field = trad.TrouveTexte(kSection, k.key);
}

// Unlike TexteChaine, which assigns whatever TrouveTexte returns, an empty message leaves the
// field alone, so this can run over texts already set.
void TextReportTexts::fromMessages(const CL_Trad& trad) {
    for (const TextKey& k : kTextKeys)
        if (std::string t = trad.Message(kSection, k.key); !t.empty()) this->*k.field = std::move(t);
}

std::span<const std::string_view> TextReportTexts::messageKeys() { return kReportKeys; }

std::string TextReportCaption(model::ResultMode mode, const std::string* setName, const CL_Agriculteur* currentFarm,
                              const TextReportTexts& texts) {
    // A set member without a set name falls through to the farm's caption.
    if (mode == model::ResultMode::SetMember && setName) return texts.setCaption + *setName;
    if (currentFarm) return texts.farmCaption + currentFarm->NomAvecCriteres();
    return {};
}

std::string TextReport::valueRowText(std::string_view label, const float* values) {
    std::string line = kFiller;
    // The label goes in first, while the line is still blank, and pushes the remaining blanks
    // right. The values that follow are placed by absolute position, so the label's length does
    // not move their columns.
    line.insert(static_cast<size_t>(kLabelPosition - 1), withoutBlanksAround(label));
    line += kFiller;
    for (int i = 0; i < kReportYears; ++i) {
        // A zero leaves its column blank, and null values leave just the label. The test is made
        // before rounding, so 0.3 still goes to formatNumber. A number wider than kColumnWidth
        // would be inserted inside the previous year's value.
        if (values && values[i] != 0)
            insertEndingAt(line, numbers::formatNumber(values[i], 0), kFirstValueEnd + kColumnWidth * i);
        line += kFiller;
    }
    return withoutTrailingBlanks(std::move(line));
}

std::string TextReport::yearLineText(int firstYear) {
    std::string line(63, ' ');
    for (int i = 0; i < kReportYears; ++i) {
        // Uses the same end positions as valueRowText, 43, 53 and so on up to 133, so the years
        // stand right-aligned over their values; both must change together.
        insertEndingAt(line, std::to_string(firstYear + i), kFirstValueEnd + kColumnWidth * i);
        line += kFiller;
    }
    return withoutTrailingBlanks(std::move(line));
}

void TextReport::append(std::string text, std::string_view font, int size, bool bold, std::uint32_t colour) {
    lines_.push_back({std::move(text), std::string(font), size, bold, colour});
}

void TextReport::Initialise(std::string caption, std::string dateTime) {
    caption_ = std::move(caption);
    lines_.clear();
    // The first line is ordinary text, which gives any rule or empty line added next a line to
    // copy from.
    append(withoutTrailingBlanks(std::move(dateTime)), kTextFont, kTextSize, false, kReportBlack);
}

void TextReport::EcrireTitre(std::string_view text) {
    append(withoutTrailingBlanks(std::string(text)), kTitleFont, kTitleSize, true, kReportBlack);
}

void TextReport::EcrireSousTitre(std::string_view text) {
    append(withoutTrailingBlanks(std::string(kSectionIndent) + std::string(text)), kTitleFont, kSubTitleSize, true,
           kReportBlack);
}

void TextReport::EcrireTitreCategorie(std::string_view name) {
    append(withoutTrailingBlanks(std::string(kCategoryIndent) + std::string(name)), kTitleFont, kSubTitleSize, true,
           kReportNavy);
}

void TextReport::EcrireAnnees(int firstYear) {
    append(yearLineText(firstYear), kTextFont, kTextSize, false, kReportBlack);
}

void TextReport::EcrireLigne(std::string_view label, const float* values, std::uint32_t colour) {
    if (!values) return;
    append(valueRowText(label, values), kTextFont, kTextSize, false, colour);
}

void TextReport::EcrireTotal(std::string_view label, const float* values) {
    // Checked before the rule is drawn, as EcrireLigne would skip the row and leave a rule with
    // nothing under it.
    if (!values) return;
    Souligner();
    EcrireLigne(label, values, kReportBlack);
}

// A rule keeps the attributes of the line before it.
void TextReport::Souligner() {
    // A total after navy item rows therefore gets a navy rule, and a rule straight after a
    // subtitle is bold in the title font.
    TextReportLine rule = lines_.empty() ? TextReportLine{{}, std::string(kTextFont), kTextSize, false, kReportBlack}
                                         : lines_.back();
    rule.text.assign(static_cast<size_t>(kRuleWidth), '_');
    lines_.push_back(std::move(rule));
}

void TextReport::LignesVides(int count) {
    for (int i = 0; i < count; ++i) {
        // Bold and colour are kept from the previous line while font and size go back to those of
        // ordinary text. A rule drawn next copies this line, so it takes the text font even when a
        // subtitle came before.
        TextReportLine empty = lines_.empty() ? TextReportLine{} : lines_.back();
        empty.text.clear();
        empty.font = kTextFont;
        empty.pointSize = kTextSize;
        lines_.push_back(std::move(empty));
    }
}

bool TextReport::EstNul(const float* values) {
    // Null counts as all zero.
    return !values || std::all_of(values, values + kReportYears, [](float v) { return v == 0; });
}

void TextReport::EcrireSection(std::string_view title, const CL_Vecteur<CL_Categorie>& categories,
                               const CL_Vecteur<CL_QuanVal>* lines, const float* total,
                               const CL_Vecteur<CL_QuanVal>* categoryTotals) {
    // Returns before anything is written, so an unused kind of item leaves neither rule nor title.
    if (!lines || lines->Nbelt == 0) return;
    Souligner();
    EcrireSousTitre(title);
    for (const CL_Categorie* category : categories) {
        // The calculation marks 'N' the categories the farm does not use.
        if (!category || category->Flag == 'N') continue;
        EcrireTitreCategorie(category->Nom);
        int written = 0;
        for (const CL_QuanVal* line : *lines) {
            // Categories are compared by address, so the items must point to the very objects in
            // the vector passed in. Each category scans all the lines, which groups the rows by
            // category and keeps the order of the lines within it.
            if (!line || !line->Item || line->Item->Categorie != category) continue;
            EcrireLigne(line->Item->Nom, line->Val, kReportNavy);
            ++written;
        }
        // With a single row the category total would only repeat it.
        if (written > 1) {
            const CL_QuanVal* catTotal = categoryTotals ? categoryTotals->trouve(category->No) : nullptr;
            static constexpr float kZeros[kReportYears] = {};
            // A category without a stored total gets zeros rather than null, because EcrireLigne
            // writes nothing for null; the row then shows its label and blank columns.
            EcrireLigne(texts_.categoryTotal, catTotal ? catTotal->Val : kZeros, kReportBlack);
        }
    }
    // The total is passed in, not summed from the rows, so it does not depend on which categories
    // were written.
    EcrireTotal(texts_.total, total);
}

void TextReport::EcrireSynthese(const CashSynthesisSource& source) {
    const CL_Agriculteur& farm = source.farm;
    const DataSet& data = source.data;
    EcrireTitre(farm.NomAvecCriteres());
    std::string unit;
    if (source.currency)
        unit = model::isFarmLevel(source.mode) ? source.currency->UTrans : source.currency->UGlobal;
    EcrireTitre(texts_.valuesIn + unit);
    EcrireAnnees(farm.firstYear());
    const CL_AgriRes* r = farm.Resultat;
    // A farm without results still gets its titles and the year line.
    if (!r) return;

    EcrireSection(texts_.products, data.V_CatProduit, r->QVProduit, r->TotProduit, r->CatProduit);
    if (farm.LesTroupeaux.Count() > 0) {
        // The pointer to member selects which yearly array of the inventory line is both filtered
        // on and printed, so one lambda serves sales and purchases.
        auto herdRows = [&](const std::string& title, float (CL_InvAni::*values)[kReportYears]) {
            const std::vector<const CL_InvAni*> lines = inventoryLinesWith(farm.LesTroupeaux, values);
            if (!lines.empty()) EcrireSousTitre(title);
            for (const CL_InvAni* line : lines)
                EcrireLigne(line->Animal ? line->Animal->Nom : std::string(), line->*values, kReportNavy);
        };
        herdRows(texts_.animalSales, &CL_InvAni::valVente);
        herdRows(texts_.animalPurchases, &CL_InvAni::valAchat);
    }
    EcrireSection(texts_.charges, data.V_CatCharge, r->QVCharge, r->TotCharge, r->CatCharge);
    EcrireTotal(texts_.margin, r->Marge);
    EcrireSection(texts_.structureCharges, data.V_CatChStruct, r->QVChStruct, r->TotChStruct, r->CatChStruct);
    EcrireSection(texts_.miscReceipts, data.V_CatRecDiv, r->QVRecDiv, r->TotRecDiv, r->CatRecDiv);
    EcrireSection(texts_.miscExpenses, data.V_CatDepDiv, r->QVDepDiv, r->TotDepDiv, r->CatDepDiv);
    EcrireSection(texts_.familyReceipts, data.V_CatRecFam, r->QVRecFam, r->TotRecFam, r->CatRecFam);
    EcrireSection(texts_.familyExpenses, data.V_CatDepFam, r->QVDepFam, r->TotDepFam, r->CatDepFam);

    ReportValues difference{};
    // From here on the rule and subtitle are written even when the block of results is null,
    // unlike in EcrireSection.
    Souligner();
    EcrireSousTitre(texts_.assets);
    if (const CL_TotImmo* immo = r->ImmoTotal) {
        EcrireLigne(texts_.purchase, immo->Achat, kReportNavy);
        EcrireLigne(texts_.sale, immo->Vente, kReportNavy);
        // The buffer is reused by the loans and placements; each block fills all ten years before
        // printing it.
        for (int i = 0; i < kReportYears; ++i) difference[i] = immo->Achat[i] - immo->Vente[i];
        EcrireLigne(texts_.purchaseLessSale, difference.data(), kReportBlack);
    }

    Souligner();
    EcrireSousTitre(texts_.loans);
    if (const CL_TotEmp* loans = r->EmpTotalE) {
        // The interest the year's cash pays: interest added to a loan's debt is not paid,
        // and prepaid interest was kept back from the amount borrowed already.
        ReportValues paid{};
        for (int i = 0; i < kReportYears; ++i)
            paid[i] = loans->Interet[i] - loans->InteretCapitalise[i] - loans->PrepaidInterest[i];
        EcrireLigne(texts_.borrowed, loans->Nouveau, kReportNavy);
        EcrireLigne(texts_.repaid, loans->RembCap, kReportNavy);
        EcrireLigne(texts_.interest, paid.data(), kReportNavy);
        // With 900 of interest, 200 of it capitalised and 100 prepaid, 600 is paid; borrowing
        // 10000 and repaying 3000 then gives a net of 6400.
        for (int i = 0; i < kReportYears; ++i) difference[i] = loans->Nouveau[i] - loans->RembCap[i] - paid[i];
        EcrireLigne(texts_.net, difference.data(), kReportBlack);
    }

    Souligner();
    EcrireSousTitre(texts_.placements);
    if (const CL_TotEmp* placements = r->PlactE) {
        EcrireLigne(texts_.placed, placements->Nouveau, kReportNavy);
        EcrireLigne(texts_.available, placements->RembCap, kReportNavy);
        // The sign is the reverse of the loans, since placing money takes it out of the cash: 2000
        // available less 5000 placed gives -3000.
        for (int i = 0; i < kReportYears; ++i) difference[i] = placements->RembCap[i] - placements->Nouveau[i];
        EcrireLigne(texts_.net, difference.data(), kReportBlack);
    }

    Souligner();
    EcrireSousTitre(texts_.subsidies);
    if (r->Sub) EcrireLigne(texts_.subsidies, r->Sub->Recu, kReportNavy);
    LignesVides(1);

    Souligner();
    EcrireSousTitre(texts_.receivablesPayables);
    if (r->Creance) EcrireLigne(texts_.receivables, r->Creance->Paye, kReportNavy);
    if (r->Dette) {
        ReportValues negated{};
        // Payables are shown as negative amounts next to the receivables. A zero becomes minus
        // zero, which still compares equal to 0 and stays blank.
        for (int i = 0; i < kReportYears; ++i) negated[i] = -r->Dette->Paye[i];
        EcrireLigne(texts_.payables, negated.data(), kReportNavy);
    }
    LignesVides(1);

    Souligner();
    EcrireSousTitre(texts_.vat);
    if (r->Tva) EcrireLigne(texts_.vatBalance, r->Tva->Solde, kReportNavy);
    LignesVides(1);

    EcrireTotal(texts_.balance, r->Solde);
    ReportValues initial{};
    // Only the first year has an opening amount; the other columns stay zero and print blank.
    initial[0] = r->TresoDebut;
    EcrireLigne(texts_.initialTreasury, initial.data(), kReportBlack);
    EcrireLigne(texts_.cumulatedBalance, r->SoldeCumule, kReportBlack);
    Souligner();
}

std::string TextReport::plainText() const {
    std::string out;
    for (const TextReportLine& line : lines_) {
        out += line.text;
        out += '\n';
    }
    return out;
}

}  // namespace tarvel::output
