/*
 * Drives the translation of the program's objects in two fixed orders, one for message texts and
 * one for captions. Objects are entered in a registry by name; a driver walks its own name table,
 * looks each name up and calls the object found, so the order of registration has no effect on the
 * order of calls. Neither driver loads a table into the translation object: the caller must have
 * the right one in place before the call. The registry keeps plain pointers and owns nothing, so
 * an object has to be removed before it is destroyed.
 */
#include "common/translation_participants.h"

#include <algorithm>

#include "common/CL_Trad.h"

namespace tarvel::shell {

namespace {

// The order here is the order of the calls. Names are matched byte for byte, case included, and a
// name listed twice would have its object called twice.
constexpr std::string_view kTextOrder[] = {
    "CL_Trad", "MainForm", "CL_ES", "LBChoixMCFrm", "SysUniteFrm", "Forme0Frm", "Forme01Frm",
    "Forme00Frm", "DefProduitFrm", "DefBestiauxFrm", "DefCalendrierFrm", "DefChStructFrm",
    "DefEtatSortieFrm", "DefItemFrm", "DefProcedureFrm", "DefVariableFrm", "DefZoneFrm",
    "AgriDefSimFrm", "AgriSaisieFrm", "AgriAtelierMargeFrm", "AleaPrixFrm", "AleaRdtFrm",
    "AssolFrm", "AtelierFrm", "AtelierMargeFrm", "AtelierMDetailFrm", "AtelierMDetailPerenneFrm",
    "CommercialisationFrm", "EcrireAccessFrm", "EffacerFrm", "EnsembleFrm", "EspeceFrm",
    "GereAgriFrm", "GereAleaPrixFrm", "GereAtelierFrm", "GereEtatFrm", "GereEnsembleFrm",
    "NouvAgriFrm", "OutilFrm", "QRSortieQuantFrm", "QRSortieValFrm", "GereCatItemFrm",
    "TVDicoFrm", "TravCalFrm", "TresoFrm", "GereCalendrierFrm", "LBSelectionAgriFrm",
    "MvtAnneeFrm", "TroupeauFrm", "ErreurImmoSommaireFrm", "ErreurFinSommaireFrm",
    // the long-duration table: the printed statements' row labels
    "SortieLDFrm",
};

// The two lists overlap but differ: "CL_ES" is in the text order only and "AProposFrm" in this one
// only, so each is reached by one driver.
constexpr std::string_view kCaptionOrder[] = {
    "CL_Trad", "AgriAtelierMargeFrm", "AgriClasstFrm", "AgriDefSimFrm", "AgriSaisieFrm",
    "AleaPrixFrm", "AleaRdtFrm", "AProposFrm", "AssolFrm", "AtelierFrm", "AtelierMDetailFrm",
    "AtelierMDetailPerenneFrm", "ChoixMotifFrm", "CommercialisationFrm", "ConversionFrm",
    "CopierDansFrm", "DefActionFrm", "DefCalendrierFrm", "DefChStructFrm", "DefChProduitFrm",
    "DefEtatSortieFrm", "DefItemFrm", "DefProcedureFrm", "DefProduitFrm", "EffacerFrm",
    "EnsembleFrm", "ErreurFrm", "ErreurFinSommaireFrm", "ErreurImmoSommaireFrm", "EspeceFrm",
    "FenRepartFrm", "FenRepartDefFrm", "Forme00Frm", "Forme01Frm", "GereAgriFrm",
    "GereAleaPrixFrm", "GereAleaRdtFrm", "GereAtelierFrm", "GereCalendrierFrm",
    "GereCatBestiauxFrm", "GereCatChStructFrm", "GereCatItemFrm", "GereCatProduitFrm",
    "GereCatVariableFrm", "GereEnsembleFrm", "GereEspeceFrm", "GereEtatFrm", "GereIndicFrm",
    "GereProcedureFrm", "GereComparaisonFrm", "GereCatZoneFrm", "IndicateurFrm", "LBChoixFrm",
    "LBChoixActionFrm", "LBChoixBestiauxFrm", "LBChoixMCFrm", "LBChoixMCIndFrm", "LBCompAgriFrm",
    "LBProduitFrm", "LBToutAgriFrm", "LBToutEnsembleFrm", "LBTvaFrm", "LBConversionFrm",
    "LBMargeFrm", "LBSelectionAgriFrm", "LBSysUnitFrm", "LBTChoixFrm", "LBTypeZoneFrm",
    "LesDefSimFrm", "LesStocksFrm", "MainForm", "MotifFrm", "Motif2Frm", "MvtAnneeFrm",
    "NoteAgriFrm", "NoteEnsembleFrm", "NouvAgriFrm", "QRAtelierFrm", "QRCatNomFrm",
    "QRCatNomTvaFrm", "QRCatNomUniteFrm", "QRCatToutFrm", "QRGrille00Frm", "QRMemoFrm",
    "QRSortieQuantFrm", "QRSortieValFrm", "QRTresoQuantFrm", "QRTresoValFrm", "QuelExcelCSVFrm",
    "ResGraphFrm", "ResultatFrm", "SituDepartFrm", "SortieEcranFrm", "SysUniteFrm", "TravCalFrm",
    "TravGraphFrm", "TresoFrm", "TresoDefOcccFrm", "TresoGraphFrm", "TresoRepartFrm",
    "TresoResFrm", "TriAgriFrm", "TroupeauFrm", "TvaFrm", "TVChoixFrm", "TVChoixCompFrm",
    "DefZoneFrm", "DefBestiauxFrm", "DefVariableFrm", "TypeAmorFrm", "TypeEmpCTFrm",
    "TypeEmpLTFrm", "TypePlactFrm", "QuiUtiliseFrm",
    // the population scenario editor and its simulation window
    "NPDefFrm", "SimulationFrm",
    // the variables' variation set manager
    "GereAleaVariableFrm",
    // the variable trend and scenario editor
    "AlVariableFrm",
    // the batch change window and "Import Delta"
    "AgriDataFrm", "ImpDeltaFrm",
    // the long-duration table
    "SortieLDFrm",
    // the Monte Carlo draws table and its statistics
    "MCarloResFrm", "MCarloRes1Frm",
    // the frequency window
    "FrequenceFrm",
    // the database export and import
    "EcrireAccessFrm", "LireAccessFrm",
};

// A name added to or taken from a list must come with a new count here, or the build stops.
static_assert(std::size(kTextOrder) == 52);
static_assert(std::size(kCaptionOrder) == 126);

bool inOrder(std::span<const std::string_view> order, std::string_view name) {
    return std::find(order.begin(), order.end(), name) != order.end();
}

}  // namespace

// Empty bodies let a participant override just the steps it needs, while the drivers call them
// without asking.
void TranslationParticipant::TexteChaine(CL_Trad&) {}
void TranslationParticipant::TexteCaption(CL_Trad&) {}
void TranslationParticipant::IniCaption() {}

std::span<const std::string_view> TranslationParticipants::textOrder() { return kTextOrder; }
std::span<const std::string_view> TranslationParticipants::captionOrder() { return kCaptionOrder; }

bool TranslationParticipants::add(std::string_view name, TranslationParticipant* participant) {
    // A null pointer cannot be stored because find uses null for "not registered". A second object
    // under a taken name is refused; the first one stays.
    if (participant == nullptr || name == kTranslationObject || find(name) != nullptr) return false;
    if (!inOrder(kTextOrder, name) && !inOrder(kCaptionOrder, name)) return false;
    entries_.push_back({std::string(name), participant});
    return true;
}

void TranslationParticipants::remove(TranslationParticipant* participant) {
    // Drops every name the object was entered under; an unknown pointer changes nothing. Later
    // entries move down, so positions noted earlier for namesFrom may no longer hold.
    std::erase_if(entries_, [participant](const Entry& e) { return e.participant == participant; });
}

TranslationParticipant* TranslationParticipants::find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return e.participant;
    return nullptr;
}

std::vector<std::string> TranslationParticipants::namesFrom(size_t n) const {
    std::vector<std::string> names;
    // With size() noted as 3 before two objects register, this gives entries 3 and 4; n at or past
    // the end gives an empty list.
    for (size_t i = n; i < entries_.size(); ++i) names.push_back(entries_[i].name);
    return names;
}

bool TranslationParticipants::inTextOrder(std::string_view name) { return inOrder(kTextOrder, name); }
bool TranslationParticipants::inCaptionOrder(std::string_view name) { return inOrder(kCaptionOrder, name); }

void TranslationParticipants::translateTexts(CL_Trad& trad) const {
    for (std::string_view name : kTextOrder) {
        if (name == kTranslationObject) continue;
        // Looked up just before the call, with no iterator held over it, so a participant may
        // register or remove others from inside TexteChaine.
        if (TranslationParticipant* p = find(name)) p->TexteChaine(trad);
    }
}

void TranslationParticipants::translateCaptions(CL_Trad& trad) const {
    for (std::string_view name : kCaptionOrder) {
        if (name == kTranslationObject) continue;
        if (TranslationParticipant* p = find(name)) {
            // p is used for both calls, so TexteCaption must not destroy its object. IniCaption
            // runs before the next participant's TexteCaption.
            p->TexteCaption(trad);
            p->IniCaption();
        }
    }
}

}  // namespace tarvel::shell
