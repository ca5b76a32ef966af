/*
 * Holds the wording of the treasury table: it starts out in French and can then be replaced by
 * what a CL_Trad returns. The constructor fills each text from the constants below, so the object
 * can be used before a translation is loaded. TexteCaption then overwrites the captions, the month
 * names and productsCaption, while TexteChaine overwrites the messages; neither touches what the
 * other sets, so they can run in either order, but a full change of language needs both. The two
 * key lists give callers the names looked up in this table's own section.
 */
#include "treasury/treasury_texts.h"

#include <iterator>
#include <utility>

#include "common/CL_Trad.h"

namespace tarvel::treasury {

namespace {

// Every caption of the table with its French text.
constexpr FrenchText kCaptions[] = {
    {"LC_BtBnPlus12", "+12"},
    {"LC_BtBnMoin12", "- 12"},
    {"LC_BtBnGraphique", "Graphique"},
    {"LC_TresoResFrm", "Trésorerie Mensuelle"},
    {"LC_ProduitsVal", "Produits VALEUR"},
    {"LC_ProQuant", "Produits QUANTITE"},
    {"LC_ChaVal", "Charges VALEUR"},
    {"LC_ChaQuant", "Charges QUANTITE"},
    {"LC_ChStructVal", "Charges de structure"},
    {"LC_AniVal", "Troupeaux VALEUR"},
    {"LC_AniQuant", "Troupeaux QUANTITE"},
    {"LC_RecDiv", "Recettes diverses"},
    {"LC_DepDiv", "Dépenses diverses"},
    {"LC_Ext", "Externalités"},
    {"LC_ExtNeg", "Externalités négatives"},
    {"LC_ExtPos", "Externalités positives"},
    {"LC_RecFam", "Recettes familiales"},
    {"LC_DepFam", "Dépenses familiales"},
    {"LC_Immo", "Immobilisations"},
    {"LC_PetitMat", "Petit matériel"},
    {"LC_Finance", "Finance"},
    {"LC_CreanDette", "Créances et dettes"},
    {"LC_VenteAni", "Ventes d'animaux"},
    {"LC_AchatAni", "Achats d'animaux"},
    {"LC_Troupeau", "Troupeau:"},
    {"LC_Creances", "Créances"},
    {"LC_Dettes", "Dettes"},
    {"LC_TotCreances", "Total Créances"},
    {"LC_TotDettes", "Total Dettes"},
    {"LC_TotCreanDette", "Total Créances Dettes"},
    {"LC_Charges", "Charges"},
    {"LC_TotRecu", "Total reçu"},
    {"LC_TotSorti", "Total sorti"},
    {"LC_CreanceEtDette", "Créances et dettes"},
    {"LC_TotEmprunt", "Total emprunté"},
    {"LC_TotRembEmpr", "Total remboursé"},
    {"LC_TotalAchat", "Total achats"},
    {"LC_TotalVente", "Total ventes"},
    {"LC_InvNet", "Investissement net"},
    {"LC_EmpLT", "Emprunts long terme"},
    {"LC_TotNouvEmp", "Nouveaux emprunts"},
    {"LC_TotRemb", "Remboursements"},
    {"LC_EmpCT", "Emprunts court terme"},
    {"LC_TotNouvCT", "Nouveaux emprunts CT"},
    {"LC_TotRembCT", "Remboursements CT"},
    {"LC_Subvention", "Subventions"},
    {"LC_SubTot", "Total subventions"},
    {"LC_Plact", "Placements"},
    {"LC_PlactTot", "Montants placés"},
    {"LC_PlactRes", "Retours de placements"},
    {"LC_Tva", "TVA"},
    {"LC_TvaEnc", "TVA encaissée"},
    {"LC_TvaVer", "TVA versée"},
    {"LC_TvaAc", "Acomptes TVA"},
    {"LC_TvaReg", "Régularisation TVA"},
    {"LC_TvaRemb", "Remboursement TVA"},
    {"LC_TvaSolde", "Solde TVA"},
    {"LC_TotRec", "Total recettes"},
    {"LC_TotDep", "Total dépenses"},
    {"LC_Solde", "Solde"},
    {"LC_SoldeCumul", "Solde cumulé"},
    {"LC_Oc1", "Découvert 1"},
    {"LC_Oc1Int", "Intérêts"},
    {"LC_Oc2", "Découvert 2"},
    {"LC_Occc", "Découvert utilisé"},
    {"LC_OcccInt", "Intérêts du découvert"},
    {"LC_SolApOccc", "Solde après découvert"},
    {"LC_PlactInt", "Intérêts des placements"},
    {"LC_SoldeApPlact", "Solde après placement"},
    {"LC_TotalHt", "Total ht"},
};

// The keys of kCaptions again, in the same order but without the French, so that captionKeys can
// hand out a plain span of keys. A caption added, renamed or removed above needs the same change
// here.
constexpr std::string_view kCaptionKeys[] = {
    "LC_BtBnPlus12",
    "LC_BtBnMoin12",
    "LC_BtBnGraphique",
    "LC_TresoResFrm",
    "LC_ProduitsVal",
    "LC_ProQuant",
    "LC_ChaVal",
    "LC_ChaQuant",
    "LC_ChStructVal",
    "LC_AniVal",
    "LC_AniQuant",
    "LC_RecDiv",
    "LC_DepDiv",
    "LC_Ext",
    "LC_ExtNeg",
    "LC_ExtPos",
    "LC_RecFam",
    "LC_DepFam",
    "LC_Immo",
    "LC_PetitMat",
    "LC_Finance",
    "LC_CreanDette",
    "LC_VenteAni",
    "LC_AchatAni",
    "LC_Troupeau",
    "LC_Creances",
    "LC_Dettes",
    "LC_TotCreances",
    "LC_TotDettes",
    "LC_TotCreanDette",
    "LC_Charges",
    "LC_TotRecu",
    "LC_TotSorti",
    "LC_CreanceEtDette",
    "LC_TotEmprunt",
    "LC_TotRembEmpr",
    "LC_TotalAchat",
    "LC_TotalVente",
    "LC_InvNet",
    "LC_EmpLT",
    "LC_TotNouvEmp",
    "LC_TotRemb",
    "LC_EmpCT",
    "LC_TotNouvCT",
    "LC_TotRembCT",
    "LC_Subvention",
    "LC_SubTot",
    "LC_Plact",
    "LC_PlactTot",
    "LC_PlactRes",
    "LC_Tva",
    "LC_TvaEnc",
    "LC_TvaVer",
    "LC_TvaAc",
    "LC_TvaReg",
    "LC_TvaRemb",
    "LC_TvaSolde",
    "LC_TotRec",
    "LC_TotDep",
    "LC_Solde",
    "LC_SoldeCumul",
    "LC_Oc1",
    "LC_Oc1Int",
    "LC_Oc2",
    "LC_Occc",
    "LC_OcccInt",
    "LC_SolApOccc",
    "LC_PlactInt",
    "LC_SoldeApPlact",
    "LC_TotalHt",
};
// Compares the lengths only: a key added to one list alone stops the build, but a key spelled
// differently in the two lists still compiles.
static_assert(std::size(kCaptionKeys) == std::size(kCaptions));

// One key for each lookup in TexteChaine. No assertion ties the two together, so a new message
// needs its key here, its lookup there and its French text in the constructor.
constexpr std::string_view kMessageKeys[] = {"L_OubliNature", "L_AucuneLigne", "L_AffGrilleOubli", "L_PetitMateriel",
                                             "L_SansCle"};

// Indexed from zero: 0 is "Janv" and 11 is "Déc", the same numbering as the LC_Val keys read in
// TexteCaption.
constexpr const char* kMoisFrancais[12] = {"Janv", "Févr", "Mars", "Avr",  "Mai", "Juin",
                                           "Juil", "Août", "Sept", "Oct", "Nov", "Déc"};

}  // namespace

TreasuryTexts::TreasuryTexts()
    : productsCaption("Produits"),
      unknownRequest("TresoRepart Oubli/Nature ???"),
      noMarkedLine("Aucune ligne n'est cochée"),
      unknownKind("CL_TresoMens::AffGrille Oubli"),
      smallEquipment("Petit Matériel"),
      leftOut("Montants sans clé de répartition, hors trésorerie : %s"),
      captions_(kCaptions) {
    for (int m = 0; m < 12; ++m) monthNames[m] = kMoisFrancais[m];
}

// The lookup goes by key, never by wording: LC_CreanDette and LC_CreanceEtDette share one French
// text but can be translated apart. The result is a reference, so a caller that needs the text to
// outlast a later TexteCaption should copy it.
const std::string& TreasuryTexts::operator[](std::string_view key) const { return captions_[key]; }

void TreasuryTexts::TexteCaption(CL_Trad& trad) {
    // The lambda receives the key together with the French text but passes on only the key,
    // searched in this table's own section.
    captions_.replaceAll([&trad](const FrenchText& t) { return trad.TrouveCaption(kSection, t.key); });
    // The month names come from the "CL_Trad" section, not kSection: m = 0 reads LC_Val0 and m =
    // 11 reads LC_Val11. These keys, like LC_BtBnProduit below, are therefore absent from
    // captionKeys.
    for (int m = 0; m < 12; ++m) monthNames[m] = trad.TrouveCaption("CL_Trad", "LC_Val" + std::to_string(m));
    productsCaption = trad.TrouveCaption("CL_Trad", "LC_BtBnProduit");
}

// Replaces the messages one by one through TrouveTexte, where captions go through TrouveCaption.
// The small equipment title is read here under L_PetitMateriel, separately from the caption
// LC_PetitMat.
void TreasuryTexts::TexteChaine(CL_Trad& trad) {
    unknownRequest = trad.TrouveTexte(kSection, "L_OubliNature");
    noMarkedLine = trad.TrouveTexte(kSection, "L_AucuneLigne");
    unknownKind = trad.TrouveTexte(kSection, "L_AffGrilleOubli");
    smallEquipment = trad.TrouveTexte(kSection, "L_PetitMateriel");
    // The French text carries a %s placeholder, which a translation of L_SansCle has to keep in
    // view.
    leftOut = trad.TrouveTexte(kSection, "L_SansCle");
}

// The span points at a constant array with static storage, so it stays valid after any
// TreasuryTexts is gone.
std::span<const std::string_view> TreasuryTexts::captionKeys() { return kCaptionKeys; }
std::span<const std::string_view> TreasuryTexts::messageKeys() { return kMessageKeys; }

}  // namespace tarvel::treasury
