/*
 * Holds, as constant data, which translated caption goes to which control of which window. Each
 * row of a table gives a section and key of the captions, the control that takes the text and,
 * where needed, a slot such as a tooltip, a tab or a numbered list entry. Tables with common rows
 * are joined from parts at compile time. kTables pairs the finished tables with names;
 * captionTable finds one by its name and captionTables hands out the whole set. Rows are meant to
 * be applied from first to last, since a later one on the same control wins.
 */
#include "shell/window_captions.h"

#include <array>
#include <cstddef>

namespace tarvel::shell {

namespace {

using S = CaptionSlot;
// Section of the texts that several windows use, for example LC_LabelModifie_A, which many tables
// below put on LabelModifie. A new wording for such a key shows in each window that names it, so a
// window that needs words of its own takes a key from its own section instead.
constexpr std::string_view kShared = kSharedCaptions;
// Stands in the control's place for a row that names no control: the text is then the window's
// title or, with the slot Kept, a text the window reads for itself. A default-made view has a null
// data pointer, so use it only as a view and do not pass its data on as a C string.
constexpr std::string_view kWindow = {};

// Several windows share runs of entries: a table is its runs joined in order.
template <std::size_t... N>
constexpr auto join(const CaptionEntry (&... parts)[N]) {
    // The size is the sum of the parts' sizes, taken from their array types: kAlVariable, with
    // parts of 1, 12 and 7 rows, gets exactly 20. The fold has no starting value, so a join of no
    // parts does not compile. CaptionEntry must stay default-constructible and assignable in
    // constant expressions for this to work.
    std::array<CaptionEntry, (N + ...)> out{};
    std::size_t k = 0;
    // The parts are arrays of different lengths, hence of different types, so they are viewed as
    // spans of one type to fit in a single braced list. k runs on from one part to the next and
    // ends at the array's size: for kMCarloRes the parts fill places 0, 1 to 5 and 6 to 14.
    for (const auto part : {std::span<const CaptionEntry>(parts)...})
        for (const CaptionEntry& e : part) out[k++] = e;
    // The result is a value of its own, independent of the parts. The joined tables are kept as
    // constants at namespace scope, so that spans over them stay valid for the whole run.
    return out;
}

// Entries are set in order: a later entry on the same control replaces an earlier one.
constexpr CaptionEntry kForme0[] = {
    {kShared, "LC_BtBnFermer", "BoutFermer"},
    {kShared, "LC_BtBnQuitter", "BtBnQuitter"},
    named("Forme0", "LC_BoutFermer_Hint"),
    named("Forme0", "LC_BtBnQuitter_Hint"),
};
// Other tables borrow from this section: kGereAtelier, kTresoRes and kAgriAtelierMarge take the
// texts of BtBnExcel and BtBnImp from "Forme00" and not from a section of their own, so a new
// wording here reaches further than one window. ChBRepTout has its caption from the shared section
// and its hint from this one.
constexpr CaptionEntry kForme00[] = {
    named("Forme00", "LC_BtBnStocker"),      named("Forme00", "LC_BtBnStocker_Hint"),
    named("Forme00", "LC_BtBnImp"),          named("Forme00", "LC_BtBnImp_Hint"),
    named("Forme00", "LC_BtBnExcel"),        named("Forme00", "LC_BtBnExcel_Hint"),
    named("Forme00", "LC_BtClHaut_Hint"),    named("Forme00", "LC_BtClBas_Hint"),
    named("Forme00", "LC_BtBnFermClasst_Hint"), named("Forme00", "LC_ChBRepTout_Hint"),
    {"Forme00", "LC_Forme00Frm", kWindow},
    {kShared, "LC_BtClasser", "BtClasser"},
    {kShared, "LC_LabelModifie_A", "LabelModifie"},
    {kShared, "LC_ChBRepTout", "ChBRepTout"},
};
// The workbook menu of a grid window: its button (or menu) and its two commands.
constexpr CaptionEntry kClasseur[] = {
    named("Forme00", "LC_BtBnClasseur"),
    named("Forme00", "LC_BtBnClasseur_Hint"),
    {"Atelier", "LC_BtBnVersExcel", "BtBnVersExcel"},
    {"Atelier", "LC_BtBnDExcel", "BtBnDExcel"},
};
// RGPrecision has a shared text, the same one that kAssol and kTresoRes use, so only the title
// belongs to this table alone.
constexpr CaptionEntry kForme01[] = {
    {kShared, "LC_RGPrecision", "RGPrecision"},
    {"Forme01", "LC_Forme01Frm", kWindow},
};
// RG is named twice, so the order counts: LC_RG is set first, and LC_AEcrire, set after it, is the
// text that stays. Swapping the two rows would change the caption shown. RBALaSuite, RBMaz and
// RBAutreF have keys without their RB prefix, which is why their controls are written out.
constexpr CaptionEntry kQuelExcelCSV[] = {
    {"QuelExcelCSV", "LC_QuelExcelCSVFrm", kWindow},
    {"QuelExcelCSV", "LC_BtBnParcourir", "BtBnParcourir"},
    {"QuelExcelCSV", "LC_ALaSuite", "RBALaSuite"},
    {"QuelExcelCSV", "LC_Maz", "RBMaz"},
    {"QuelExcelCSV", "LC_AutreF", "RBAutreF"},
    {"QuelExcelCSV", "LC_RG", "RG"},
    {"QuelExcelCSV", "LC_AEcrire", "RG"},
    named("QuelExcelCSV", "LC_BtBnAnnuler"),
    // The filter of the file dialog.
    {"QuelExcelCSV", "LC_Filtre", kWindow, S::Kept},
};

// There is no title row here; kGereCatVariable and kGereCatZone each carry a title from this same
// section. Keys and controls often differ in name: LC_BtBnSupBesTrav goes to BtSupprimer, and
// LC_BtBnAlpha to the tooltip of BtClAlpha. That last key has no _Hint ending, so its slot has to
// be stated.
constexpr CaptionEntry kGereCatItem[] = {
    {kShared, "LC_BtBnCreer", "BtBnCreer"},
    {kShared, "LC_BtBnSupBesTrav", "BtSupprimer"},
    {kShared, "LC_BtBnCopier", "BtBnCopier"},
    {kShared, "LC_BtModifier", "BtModifier"},
    {kShared, "LC_BtClasser", "BtClasser"},
    {kShared, "LC_BtBnAlpha", "BtClAlpha", S::ToolTip},
    {kShared, "LC_LabelModifie_A", "LabelModifie"},
    named("GereCatItem", "LC_BtBnImp"),
    named("GereCatItem", "LC_BtClHaut_Hint"),
    named("GereCatItem", "LC_BtClBas_Hint"),
    named("GereCatItem", "LC_BtBnFermClasst_Hint"),
    named("GereCatItem", "LC_BtBnAide_Hint"),
};
// Title only; the command texts of this section are in kGereCatItem. The key sits in section
// "GereCatItem" and not in one named after the table, so keep the section as it is when copying
// the row.
constexpr CaptionEntry kGereCatVariable[] = {{"GereCatItem", "LC_GereCatVariableFrm", kWindow}};
// Laid out like kGereCatVariable. A lookup of "GereCatZone" returns this one row, without those of
// kGereCatItem.
constexpr CaptionEntry kGereCatZone[] = {{"GereCatItem", "LC_GereCatZoneFrm", kWindow}};
// Unlike the two tables above, this one takes its title from a section that bears its own name.
constexpr CaptionEntry kGereCalendrier[] = {
    {"GereCalendrier", "LC_GereCalendrierFrm", kWindow},
};
// Has no title row. The titles are in kDefZone, kDefVariable and kDefBestiaux, which use keys of
// this same section. The tables are not joined, so a caller that wants both a title and these
// buttons has to look up two names.
constexpr CaptionEntry kDefItem[] = {
    named("DefItem", "LC_LabCatVar"),    named("DefItem", "LC_BtSup"),
    named("DefItem", "LC_BtRepBas"),     named("DefItem", "LC_BtRecopBas"),
    named("DefItem", "LC_BtBnVideTout"), named("DefItem", "LC_BtBnNote"),
    {kShared, "LC_BtBnUnite", "BtBnUnite"},
    {kShared, "LC_BtBnTva", "BtBnTva"},
};
// One row only: used alone, this table sets a title and none of the buttons of kDefItem.
constexpr CaptionEntry kDefZone[] = {{"DefItem", "LC_DefZoneFrm", kWindow}};
// "DefVariable" is the name for the lookup; the section of the text is "DefItem". The two are
// independent, and renaming one does not call for renaming the other.
constexpr CaptionEntry kDefVariable[] = {{"DefItem", "LC_DefVariableFrm", kWindow}};
// kTroupeau has a key with the same spelling, LC_DefBestiauxFrm, but takes it from the shared
// section. The two titles are separate rows of the translation table and can read differently.
constexpr CaptionEntry kDefBestiaux[] = {{"DefItem", "LC_DefBestiauxFrm", kWindow}};
// RGDef takes the caption of the group, and the other three controls those of its choices. Their
// keys start with LC_PerDe and not with the control's name, so each control is written out.
// LC_PerDeFParUt has a capital F where the other two have a small one; a key is looked up as
// spelled here.
constexpr CaptionEntry kDefCalendrier[] = {
    {"DefCalendrier", "LC_DefCalendrierFrm", kWindow},
    {"DefCalendrier", "LC_RGDef", "RGDef"},
    {"DefCalendrier", "LC_PerDeFParUt", "RGDefParUt"},
    {"DefCalendrier", "LC_PerDefMois", "RGDefMois"},
    {"DefCalendrier", "LC_PerDefQuinz", "RGDefQuinz"},
};
// LabForme is targeted first with the shared LC_LBSysUnitFrm, then through the key LC_LabForme,
// which bears the control's name. As later rows win, the row of this section has to stay below the
// shared one.
constexpr CaptionEntry kSysUnite[] = {
    {"SysUnite", "LC_SysUniteFrm", kWindow},
    {"SysUnite", "LC_GBMonnaie", "GBMonnaie"},
    {kShared, "LC_LBSysUnitFrm", "LabForme"},
    named("SysUnite", "LC_LabForme"),
    named("SysUnite", "LC_BtReportDroit"),
    named("SysUnite", "LC_BtSup"),
    named("SysUnite", "LC_BtBnVideTout"),
    named("SysUnite", "LC_BtBnNotes"),
};
// The species window shows its own captions, not those of the unit window it derives from.
constexpr CaptionEntry kEspece[] = {
    {kShared, "LC_EspeceFrm", kWindow},
    {"Espece", "LC_LabForme", "LabForme"},
    {"Espece", "LC_LabForme", "LabPhase"},
    named("Espece", "LC_BtSup"),
    named("Espece", "LC_BtBnVideTout"),
    named("Espece", "LC_BtBnNotes"),
    named("Espece", "LC_BtBn123_Hint"),
    named("Espece", "LC_BtBnMaz_Hint"),
    named("Espece", "LC_GBMonnaie"),
    named("Espece", "LC_BtReportDroit"),
};
// The shared LC_BtBnTva serves twice, as the window's title and as the caption of LabTva. The rows
// with the slot Kept repeat the empty control name of the title row, but they are texts to be read
// by the window, so they do not compete with the title. Dropping the slot from one of them would
// turn it into a new title.
constexpr CaptionEntry kTva[] = {
    {kShared, "LC_BtBnTva", kWindow},
    {kShared, "LC_BtBnTva", "LabTva"},
    {kShared, "LC_Immo", "LabImmo"},
    {"Tva", "LC_GBDefaut", "GBDefaut"},
    named("Tva", "LC_BtSup"),
    named("Tva", "LC_BtBnVideTout"),
    named("Tva", "LC_BtBnNotes"),
    // The grid's titles and the window's messages.
    {"Tva", "LC_Nom", kWindow, S::Kept},
    {"Tva", "LC_Taux", kWindow, S::Kept},
    {"Tva", "LC_PasNom", kWindow, S::Kept},
    {"Tva", "LC_PasTaux", kWindow, S::Kept},
    {"Tva", "LC_PasTvaDefaut", kWindow, S::Kept},
    {"Tva", "LC_PasTvaImmo", kWindow, S::Kept},
    {"Tva", "LC_Jefface", kWindow, S::Kept},
    {"Tva", "LC_Nettoyer", kWindow, S::Kept},
    {"Tva", "LC_Utilise", kWindow, S::Kept},
};
// The Frm key goes through named() like the label's, where other tables write kWindow by hand for
// their title.
constexpr CaptionEntry kLBSysUnit[] = {named("LBSysUnit", "LC_LBSysUnitFrm"), named("LBSysUnit", "LC_Label1")};
// As in kLBSysUnit, the title key is given to named() without a control.
constexpr CaptionEntry kLBTva[] = {named("LBTva", "LC_LBTvaFrm")};

// One text serves two buttons where the same command exists for the Cat and the Atelier controls:
// LC_BtBnCreer goes to BtCatCreer and BtAtelierCreer, LC_BtBnCopier to BtCatCopier and
// BtAtelierCopier. To reword only one of a pair, give it a key of its own. BtBnExcel also has two
// rows, but these do not compete, since one is the caption and the other is sent to the tooltip.
constexpr CaptionEntry kGereAtelier[] = {
    {"GereAtelier", "LC_GereAtelierFrm", kWindow},
    {kShared, "LC_BtBnCreer", "BtCatCreer"},
    {kShared, "LC_BtBnCreer", "BtAtelierCreer"},
    {kShared, "LC_BtBnSupBesTrav", "BtCatSupprimer"},
    {kShared, "LC_BtBnSupBesTrav", "BtAtelierSupprimer"},
    {kShared, "LC_BtBnEffacer", "BtCatNettoyer"},
    {kShared, "LC_BtBnCopier", "BtCatCopier"},
    {kShared, "LC_BtBnCopier", "BtAtelierCopier"},
    {kShared, "LC_BtModifier", "BtCatModifNom"},
    {kShared, "LC_BtModifier", "BtAtelierModifNom"},
    {kShared, "LC_BtClasser", "BtClasser"},
    {kShared, "LC_LabelModifie_A", "LabelModifie"},
    {kShared, "LC_RGCat", "GBCategorie"},
    {kShared, "LC_AtelierFrm", "GBAtelier"},
    named("GereAtelier", "LC_BtBnAlpha_Hint"),
    named("GereAtelier", "LC_BtClHaut_Hint"),
    named("GereAtelier", "LC_BtClBas_Hint"),
    named("GereAtelier", "LC_BtClasstFin_Hint"),
    {"Forme00", "LC_BtBnExcel", "BtBnExcel"},
    {"Forme00", "LC_BtBnExcel_Hint", "BtBnExcel", S::ToolTip},
    {"Forme00", "LC_BtBnImp", "BtBnImp"},
};
// GBAtelier gets LC_LabIndicateur here, while kGereAtelier gives a control of the same name
// LC_AtelierFrm. Control names mean something only within one window, so a row cannot be moved
// between tables on the strength of its control.
constexpr CaptionEntry kGereIndic[] = {
    {"GereIndic", "LC_GereIndicFrm", kWindow},
    {kShared, "LC_LabIndicateur", "GBAtelier"},
};
// Some controls have names unlike their keys: BitBtn1 takes LC_BtBnDico and LabSupprimable takes
// LC_LabUtilise. RGModifiable gets the caption of a group, then RGModifiableNon and
// RGModifiableOui the shared LC_Non and LC_Oui. The same three rows are in kDefEtatSortie and
// kDefProcedure, so a change of key here has to be repeated there to keep the windows alike.
constexpr CaptionEntry kIndicateur[] = {
    {"Indicateur", "LC_IndicateurFrm", kWindow},
    {kShared, "LC_LabelModifie_A", "LabelModifie"},
    {kShared, "LC_LabUtilise", "LabSupprimable"},
    {kShared, "LC_BtBnDico", "BitBtn1"},
    {kShared, "LC_BtMotCle", "BtBnMotCle"},
    {kShared, "LC_RGModifiable", "RGModifiable"},
    {kShared, "LC_Non", "RGModifiableNon"},
    {kShared, "LC_Oui", "RGModifiableOui"},
    {kShared, "LC_BtBnNotes", "BtBnNotes"},
    {kShared, "LC_BtBnResultat", "BtBnResultat"},
    {kShared, "LC_BtBnCourbe", "BtBnCourbe"},
    named("Indicateur", "LC_BtBnStocker"),
    named("Indicateur", "LC_BtBnVideTout"),
    named("Indicateur", "LC_BtBnVideTout_Hint"),
    named("Indicateur", "LC_BtBnImp"),
    named("Indicateur", "LC_BtBnImp_Hint"),
};
// GBAtelier takes a key of this section, where kGereIndic uses a shared one for the same control
// name.
constexpr CaptionEntry kGereEtat[] = {
    {"GereEtat", "LC_GereEtatFrm", kWindow},
    {"GereEtat", "LC_GBAtelier", "GBAtelier"},
};
// The title is a shared text that kResultat also puts on BtBnComparaison and GBComparaison, so a
// new wording shows in both windows. The caption of GBAtelier stays in this window's own section.
constexpr CaptionEntry kGereComparaison[] = {
    {kShared, "LC_GereComparaisonFrm", kWindow},
    {"GereComparaison", "LC_GBAtelier", "GBAtelier"},
};
// The last five rows fill LBService by position, entries 0 to 4. The number ties a text to its
// line, so it has to follow the order in which the window understands the list; a line inserted in
// the middle means renumbering those after it. The notes button is called BtBnNote here, without
// the final s of its key LC_BtBnNotes.
constexpr CaptionEntry kDefEtatSortie[] = {
    {kShared, "LC_DefEtatSortieFrm", kWindow},
    {kShared, "LC_BtDico", "BtBnDico"},
    {kShared, "LC_RGModifiable", "RGModifiable"},
    {kShared, "LC_Non", "RGModifiableNon"},
    {kShared, "LC_Oui", "RGModifiableOui"},
    {kShared, "LC_BtBnResultat", "BtBnResultat"},
    {kShared, "LC_BtBnNotes", "BtBnNote"},
    {kShared, "LC_LabelModifie_A", "LabelModifie"},
    named("DefEtatSortie", "LC_BtSup"),
    named("DefEtatSortie", "LC_BtBnVideTout"),
    {"DefEtatSortie", "LC_Inserer", "LBService", S::Entry, 0},
    {"DefEtatSortie", "LC_SupLigne", "LBService", S::Entry, 1},
    {"DefEtatSortie", "LC_LigneVide", "LBService", S::Entry, 2},
    {"DefEtatSortie", "LC_Trait", "LBService", S::Entry, 3},
    {"DefEtatSortie", "LC_Titre", "LBService", S::Entry, 4},
};
// Rows with the slot Tab give titles to pages. The key does not decide the slot: BtBnProduit and
// TSProduit share LC_BtBnProduit, and only the second needs Tab. Some pages are named unlike their
// keys, as LC_PiedParHa goes to TSPiedHa and LC_ChargeParPied to TSChPied. Other tables borrow
// LC_BtBnVersExcel from this section, among them kAssol, kQuiUtilise and kTroupeau, so its wording
// is not this window's alone.
constexpr CaptionEntry kAtelier[] = {
    {"Atelier", "LC_LabAvance", "LabAvance"},
    {"Atelier", "LC_LabBesoins", "LabBesoins"},
    // The label shows the calendar being edited.
    {"Atelier", "LC_LabCalEnCours", "LabCalEnCours", S::Kept},
    {"Atelier", "LC_LabDebAmor", "LabDebAmor"},
    {"Atelier", "LC_RGDerobe", "RGDerobe"},
    {"Atelier", "LC_LabDurAmor", "LabDurAmor"},
    {"Atelier", "LC_LabCalendrier", "LabCalendrier"},
    {"Atelier", "LC_BtBnRecopCal", "BtBnRecopCal"},
    {"Atelier", "LC_LabTotal", "LabTotal"},
    {"Atelier", "LC_Panell", "Panell", S::Kept},
    {"Atelier", "LC_TSChargeVolume", "TSChargeVolume", S::Tab},
    {"Atelier", "LC_TSAvance", "TSAvance", S::Tab},
    {"Atelier", "LC_TSProdImmo", "TSProdImmo", S::Tab},
    {"Atelier", "LC_TSValInv", "TSValInv", S::Tab},
    {"Atelier", "LC_Vrai", "RGDerobeVrai"},
    {"Atelier", "LC_Faux", "RGDerobeFaux"},
    {"Atelier", "LC_PiedParHa", "TSPiedHa", S::Tab},
    {"Atelier", "LC_ProdParPied", "TSProdPied", S::Tab},
    {"Atelier", "LC_ChargeParPied", "TSChPied", S::Tab},
    {kShared, "LC_AtelierFrm", kWindow},
    {kShared, "LC_LabPCharge", "TSCharge", S::Tab},
    {kShared, "LC_BtBnMarge", "BtBnMarge"},
    {kShared, "LC_BtBnProduit", "BtBnProduit"},
    {kShared, "LC_BtBnProduit", "TSProduit", S::Tab},
    {kShared, "LC_BtBnSupBesTrav", "BtBnSupBesTrav"},
    {kShared, "LC_LabUtilise", "LabUtilise"},
    {kShared, "LC_TSExternalite", "TSExternalite", S::Tab},
    {kShared, "LC_TSTravail", "TSTravail", S::Tab},
    named("Atelier", "LC_LabTotDep"),
    named("Atelier", "LC_Label1"),
    named("Atelier", "LC_BtBnSupprimer"),
    named("Atelier", "LC_BtBnSupprimer_Hint"),
    named("Atelier", "LC_BtBnVideTout"),
    named("Atelier", "LC_BtBnVideTout_Hint"),
    named("Atelier", "LC_BtBnReportDroit_Hint"),
    named("Atelier", "LC_BtBnReportBas_Hint"),
    named("Atelier", "LC_BtBnNotes"),
    named("Atelier", "LC_BtBnMarge_Hint"),
    named("Atelier", "LC_BtBnVersExcel"),
    named("Atelier", "LC_BtBnDExcel"),
    named("Atelier", "LC_BtBnNotes_Hint"),
};
// Two buttons are easily confused: LC_BtBnCalcul goes to BtBnCalculer, while the control named
// BtBnCalcul shows the shared LC_LabVal. Pairing them by name would swap their captions.
// BtBnTotalBesoins and LabAn are likewise fed by keys of other names, LC_TotBesoins and LC_GBAn.
constexpr CaptionEntry kTravCal[] = {
    {"TravCal", "LC_LabCalendrier", "LabCalendrier"},
    {"TravCal", "LC_LabCoulMotif", "LabCoulMotif"},
    {"TravCal", "LC_GB", "GB"},
    {"TravCal", "LC_BtBnGraphe", "BtBnGraphe"},
    {"TravCal", "LC_BtBnLegende", "BtBnLegende"},
    {"TravCal", "LC_GBPresentation", "GBPresentation"},
    {"TravCal", "LC_LabNbOuv", "LabNbOuv"},
    {"TravCal", "LC_BtBnOrdre", "BtBnOrdre"},
    {"TravCal", "LC_GBOrdre", "GBOrdre"},
    {"TravCal", "LC_TotBesoins", "BtBnTotalBesoins"},
    {"TravCal", "LC_TravCalFrm", kWindow},
    {kShared, "LC_GBAn", "LabAn"},
    // The compute button is hidden: the window computes as its choices change.
    {kShared, "LC_BtBnCalcul", "BtBnCalculer"},
    {kShared, "LC_BtBnQuitter", "BtBnQuitter"},
    {kShared, "LC_RESULTATS", "GBResultat"},
    {kShared, "LC_LabVal", "BtBnCalcul"},
    named("TravCal", "LC_BtClHaut_Hint"),
    named("TravCal", "LC_BtClBas_Hint"),
    named("TravCal", "LC_GB_Hint"),
};
// BtBnQuitter shows LC_BtBnFermer here and not LC_BtBnQuitter as in kTravCal, so controls of one
// name can read differently in the two windows. BtBnValeur takes the same shared LC_LabVal as
// BtBnCalcul does there.
constexpr CaptionEntry kTravGraph[] = {
    {"TravGraph", "LC_TravGraphFrm", kWindow},
    {kShared, "LC_LabVal", "BtBnValeur"},
    {kShared, "LC_BtBnFermer", "BtBnQuitter"},
    named("TravGraph", "LC_BtBnImp"),
    named("TravGraph", "LC_BtBnImp_Hint"),
};
// The three button rows are the same as in kLBCompAgri; only the title differs.
constexpr CaptionEntry kLBMarge[] = {
    {"LBMarge", "LC_LBMargeFrm", kWindow},
    {kShared, "LC_BtIndTous", "BtBnTous"},
    {kShared, "LC_BtIndAucun", "BtBnAucun"},
    {kShared, "LC_BtBnFermer", "BtBnFermer"},
};
// Even the title is a shared text: LC_GereAgriFrm also heads kGereAgri and kLBToutAgri, so
// rewording it changes the three windows together.
constexpr CaptionEntry kLBCompAgri[] = {
    {kShared, "LC_GereAgriFrm", kWindow},
    {kShared, "LC_BtIndTous", "BtBnTous"},
    {kShared, "LC_BtIndAucun", "BtBnAucun"},
    {kShared, "LC_BtBnFermer", "BtBnFermer"},
};
// Nothing but the title is set from here; a caption added to this window needs a new row in this
// table as well as its key in the translation table.
constexpr CaptionEntry kTVChoixComp[] = {
    {"TVChoixComp", "LC_TVChoixCompFrm", kWindow},
};
// There is no row with kWindow, so applying this table leaves the window's title as it is. Both
// texts are borrowed, one from the shared section and one from "Atelier".
constexpr CaptionEntry kAssol[] = {
    {kShared, "LC_RGPrecision", "RGPrecision"},
    {"Atelier", "LC_BtBnVersExcel", "BtBnVersExcel"},
};
constexpr CaptionEntry kLesStocks[] = {
    {"LesStocks", "LC_LesStocksFrm", kWindow},
};
// The grid's row titles and the product's name are the window's.
constexpr CaptionEntry kCommercialisation[] = {
    {kShared, "LC_Commercialisation1", kWindow},
    {"Commercialisation", "LC_LabAnnee", "LabAnnee"},
    {"Commercialisation", "LC_BtBnCopieTout", "BtBnCopieTout"},
    {"Commercialisation", "LC_LabProduit", "LabProduit"},
    {"Commercialisation", "LC_LabQuant", "LabQuant"},
    {"Commercialisation", "LC_BtBnReste", "BtBnReste"},
    named("Commercialisation", "LC_BtBnReportDroit"),
    {"Commercialisation", "LC_EnCours", "RgSupprime0"},
    {"Commercialisation", "LC_Tout", "RgSupprime1"},
    {kShared, "LC_BtBnCopier_A", "BtBnCopier"},
    {kShared, "LC_LabelModifie_A", "LabelModifie"},
    {kShared, "LC_BtBnProduit", "BtBnProduit"},
    {kShared, "LC_BtBnQuitter", "BtBnQuitter"},
    {kShared, "LC_ChBRepTout", "ChBRepTout"},
    {kShared, "LC_S1", "S1"},
    {kShared, "LC_BtBnSupBesTrav", "RgSupprime"},
    {kShared, "LC_LabVal", "LabVal"},
    {kShared, "LC_BtBnVenteQ", "BtBnVenteQ"},
    {kShared, "LC_BtBnVenteQ", "BtBnVenteVal"},
};
// The VAT labels get the year at every activation, from the texts of "SituDepartFrm".
constexpr CaptionEntry kSituDepart[] = {
    {"SituDepart", "LC_SituDepartFrm", kWindow},
    named("SituDepart", "LC_LabTresoIni"),
    named("SituDepart", "LC_LabTvaEncaissee"),
    named("SituDepart", "LC_LabTvaVersee"),
    named("SituDepart", "LC_LabAcompteMai"),
    named("SituDepart", "LC_LabAcompteAout"),
    named("SituDepart", "LC_LabAcompteNov"),
    named("SituDepart", "LC_LabAcompteFevrier"),
    {kShared, "LC_BtBnTva", "LabTva"},
    {kShared, "LC_LabelModifie_A", "LabelModifie"},
    {"Forme00", "LC_BtClBas_Hint", "BtClBas", S::ToolTip},
};
// The treasury chart (beyond the results chart's table, which it also takes).
constexpr CaptionEntry kTresoGraph[] = {
    {"TresoGraph", "LC_TresoGraphFrm", kWindow},
    named("TresoGraph", "LC_GBAff"),
    named("TresoGraph", "LC_LabMois"),
    named("TresoGraph", "LC_RGNbAnnee"),
    {"TresoGraph", "LC_UneAnnee", "RBUneAnnee"},
    {"TresoGraph", "LC_Toutes", "RBToutes"},
    {kShared, "LC_GBAn", "LabAn"},
};
// The monthly treasury table (TTresoResFrm); its title becomes the request's once built.
constexpr CaptionEntry kTresoRes[] = {
    {"TresoRes", "LC_TresoResFrm", kWindow},
    named("TresoRes", "LC_BtBnPlus12"),
    named("TresoRes", "LC_BtBnMoin12"),
    named("TresoRes", "LC_BtBnGraphique"),
    named("TresoRes", "LC_BtBnEffSelection"),
    {kShared, "LC_RGPrecision", "RGPrecision"},
    {"Forme00", "LC_BtBnImp", "BtBnImp"},
    {"Forme00", "LC_BtBnImp_Hint", "BtBnImp", S::ToolTip},
    {"Forme00", "LC_BtBnExcel", "BtBnExcel"},
    {"Forme00", "LC_BtBnExcel_Hint", "BtBnExcel", S::ToolTip},
};
// The results window (TResultatFrm): its controls, then the eighteen entries of its list
// of outputs (the nineteenth is a fixed text).
constexpr CaptionEntry kResultat[] = {
    named("Resultat", "LC_BtAffiche"),
    named("Resultat", "LC_RGAxe"),
    named("Resultat", "LC_LabGauche"),
    named("Resultat", "LC_LabDroit"),
    {"Resultat", "LC_LabGauche", "RGAxeG"},
    {"Resultat", "LC_LabDroit", "RGAxeD"},
    named("Resultat", "LC_GBGraph"),
    named("Resultat", "LC_GBMonnaie"),
    {"Resultat", "LC_Courbe", "RGNatureGCourbe"},
    {"Resultat", "LC_Histo", "RGNatureGHisto"},
    {"Resultat", "LC_Courbe", "RGNatureDCourbe"},
    {"Resultat", "LC_Histo", "RGNatureDHisto"},
    {kShared, "LC_RGNatureG", "RGNatureG"},
    {kShared, "LC_RGNatureG", "RGNatureD"},
    named("Resultat", "LC_RGUnOuEnsemble"),
    {"Resultat", "LC_Un", "RGUnOuEnsembleUn"},
    {"Resultat", "LC_Serie", "RGUnOuEnsembleSerie"},
    named("Resultat", "LC_BtBnStandard"),
    named("Resultat", "LC_BtSup1G"),
    {"Resultat", "LC_BtSup1G", "BtSup1D"},
    named("Resultat", "LC_BtSupToutG"),
    {"Resultat", "LC_BtSupToutG", "BtSupToutD"},
    named("Resultat", "LC_BtBnTableur"),
    named("Resultat", "LC_BtBnTableur_Hint"),
    {"Resultat", "LC_BtBnTableur", "RBExcel"},
    {"Resultat", "LC_LongueDuree", "RBLongueDuree"},
    named("Resultat", "LC_RBQR"),
    named("Resultat", "LC_BtBnMCarlo"),
    {kShared, "LC_RBEcran", "RBEcran"},
    {kShared, "LC_BtBnCourbe", "BtBnCourbe"},
    {kShared, "LC_BtBnDico", "BtBnDico"},
    {kShared, "LC_TSTravail", "BtBnTravail"},
    {kShared, "LC_GereComparaisonFrm", "BtBnComparaison"},
    {kShared, "LC_GereComparaisonFrm", "GBComparaison"},
    {kShared, "LC_GBAgri", "BtBnAgri"},
    {kShared, "LC_BtAutreAgri", "BtBnChgtMonnaie"},
    {kShared, "LC_RGPrecision", "RGPrecision"},
    {kShared, "LC_GBSortie", "GBSortie"},
    {kShared, "LC_BtBnQuitter", "BtBnQuitter"},
    {"Resultat", "LC_Synt", "LBSortie", S::Entry, 0},
    {"Resultat", "LC_RecDep", "LBSortie", S::Entry, 1},
    {"Resultat", "LC_RecDepGP", "LBSortie", S::Entry, 2},
    {"Resultat", "LC_Quant", "LBSortie", S::Entry, 3},
    {"Resultat", "LC_Ceg", "LBSortie", S::Entry, 4},
    {"Resultat", "LC_Bilan", "LBSortie", S::Entry, 5},
    {"Resultat", "LC_Prive", "LBSortie", S::Entry, 6},
    {"Resultat", "LC_Marges", "LBSortie", S::Entry, 7},
    {"Resultat", "LC_Exter", "LBSortie", S::Entry, 8},
    {"Resultat", "LC_Etat", "LBSortie", S::Entry, 9},
    {"Resultat", "LC_SyntFi", "LBSortie", S::Entry, 10},
    {"Resultat", "LC_Immo", "LBSortie", S::Entry, 11},
    {"Resultat", "LC_Tva", "LBSortie", S::Entry, 12},
    {"Resultat", "LC_Surface", "LBSortie", S::Entry, 13},
    {"Resultat", "LC_ComptaPer", "LBSortie", S::Entry, 14},
    {"Resultat", "LC_Stocks", "LBSortie", S::Entry, 15},
    {"Resultat", "LC_RecapLT", "LBSortie", S::Entry, 16},
    {"Resultat", "LC_RecapImmo", "LBSortie", S::Entry, 17},
    {"Resultat", "LC_EmploiDe", "LBSortie", S::Entry, 18},
};
// The treasury's settings window and keys window.
constexpr CaptionEntry kTresoDefOccc[] = {
    {"TresoDefOccc", "LC_TresoDefOcccFrm", kWindow},
    {"TresoDefOccc", "LC_SansMaxi", "SansMaxi"},
    named("TresoDefOccc", "LC_BtReportDroit_Hint"),
    named("TresoDefOccc", "LC_BtRepToutDroit_Hint"),
    {kShared, "LC_BtBnResultat", "BtBnCalcul"},
};
// RGRepartValeur and RGRepartQuantite are the choices of RGRepart, with keys that do not repeat
// the group's name. ChBRepTout has its caption from the shared section and its hint from
// "Forme00"; the second row needs the ToolTip slot, or it would replace the caption set just
// before. BtBnCalculVal shows LC_BtBnResultat, as BtBnCalcul does in kTresoDefOccc.
constexpr CaptionEntry kTresoRepart[] = {
    {"TresoRepart", "LC_TresoRepartFrm", kWindow},
    {"TresoRepart", "LC_RGRepart", "RGRepart"},
    {"TresoRepart", "LC_Valeur", "RGRepartValeur"},
    {"TresoRepart", "LC_Quantite", "RGRepartQuantite"},
    named("TresoRepart", "LC_BtRepBas_Hint"),
    named("TresoRepart", "LC_BtReportDroit_Hint"),
    named("TresoRepart", "LC_BtRepToutDroit_Hint"),
    named("TresoRepart", "LC_BtBnSup_Hint"),
    named("TresoRepart", "LC_BtBnVideTout_Hint"),
    {kShared, "LC_ChBRepTout", "ChBRepTout"},
    {"Forme00", "LC_ChBRepTout_Hint", "ChBRepTout", S::ToolTip},
    {kShared, "LC_BtBnResultat", "BtBnCalculVal"},
    {kShared, "LC_LabelModifie_A", "LabelModifie"},
};
// The distribution key windows: TFenRepartDefFrm and TFenRepartFrm.
constexpr CaptionEntry kFenRepartDef[] = {
    {"FenRepartDef", "LC_FenRepartDefFrm", kWindow},
    named("FenRepartDef", "LC_LabCategorie"),
    named("FenRepartDef", "LC_LabCode"),
    named("FenRepartDef", "LC_LabPcent"),
    named("FenRepartDef", "LC_BtBnMaz"),
    named("FenRepartDef", "LC_BtBnEgal"),
    named("FenRepartDef", "LC_BtBnACopier"),
    named("FenRepartDef", "LC_BtBnCopier"),
    named("FenRepartDef", "LC_BtBnReste"),
    named("FenRepartDef", "LC_BtBnCopieRepart"),
    named("FenRepartDef", "LC_BtBnSup"),
};
// LC_LabCode and LC_LabPcent exist in section "FenRepartDef" too, so it is the section that
// decides which window's wording is used. RGPrecision is the one shared text here.
constexpr CaptionEntry kFenRepart[] = {
    {"FenRepart", "LC_FenRepartFrm", kWindow},
    named("FenRepart", "LC_LabCode"),
    named("FenRepart", "LC_LabProduit"),
    named("FenRepart", "LC_LabAn"),
    named("FenRepart", "LC_LabValeur"),
    named("FenRepart", "LC_LabPcent"),
    named("FenRepart", "LC_LabTotValeur"),
    named("FenRepart", "LC_BtBnOk"),
    {kShared, "LC_RGPrecision", "RGPrecision"},
};
// The cash synthesis of the results: TSortieEcranFrm.
constexpr CaptionEntry kSortieEcran[] = {
    {"SortieEcran", "LC_SortieEcranFrm", kWindow},
    {kShared, "LC_BtBnFermer", "BtBnFermer"},
};
// BtBnImp and BtBnExcel each have a pair of rows from "Forme00", the caption first and then the
// hint with the ToolTip slot. Without that slot the hint would land on the button in place of its
// caption, since later rows win.
constexpr CaptionEntry kAgriAtelierMarge[] = {
    {"AgriAtelierMarge", "LC_AgriAtelierMargeFrm", kWindow},
    {"AgriAtelierMarge", "LC_LabNomAtelier", "LabNomAtelier"},
    {kShared, "LC_BtBnQuitter", "BtBnQuitter"},
    {kShared, "LC_BtSyntDetail", "BtSyntDetail"},
    {"Forme00", "LC_BtBnImp", "BtBnImp"},
    {"Forme00", "LC_BtBnImp_Hint", "BtBnImp", CaptionSlot::ToolTip},
    {"Forme00", "LC_BtBnExcel", "BtBnExcel"},
    {"Forme00", "LC_BtBnExcel_Hint", "BtBnExcel", CaptionSlot::ToolTip},
};
// The column titles of the table are read by the window.
constexpr CaptionEntry kQuiUtilise[] = {
    {"QuiUtilise", "LC_QuiUtiliseFrm", kWindow},
    {"QuiUtilise", "LC_LabItem", "LabItem"},
    {kShared, "LC_GBAn", "LabAn"},
    {"Atelier", "LC_BtBnVersExcel", "BtBnVersExcel"},
    {"QuiUtilise", "LC_Culture", {}, CaptionSlot::Kept},
    {"QuiUtilise", "LC_Surface", {}, CaptionSlot::Kept},
    {"QuiUtilise", "LC_QteAvt", {}, CaptionSlot::Kept},
    {"QuiUtilise", "LC_Qte", {}, CaptionSlot::Kept},
    {"QuiUtilise", "LC_QteAp", {}, CaptionSlot::Kept},
    {"QuiUtilise", "LC_Coef", {}, CaptionSlot::Kept},
    {"QuiUtilise", "LC_Quantite", {}, CaptionSlot::Kept},
};
// BtBnSynthese takes LC_BtSyntDetail, the key that kAgriAtelierMarge puts on a control named
// BtSyntDetail. LabTotal has the shared text here, whereas kAtelierMDetailPerenne has one of its
// own.
constexpr CaptionEntry kAtelierMDetail[] = {
    {"AtelierMDetail", "LC_AtelierMDetailFrm", kWindow},
    // It shows the activity's name once computed.
    {kShared, "LC_LabSais", "LabSais", S::Kept},
    {kShared, "LC_BtSyntDetail", "BtBnSynthese"},
    {kShared, "LC_LabTotal", "LabTotal"},
    {"Atelier", "LC_BtBnVersExcel", "BtBnVersExcel"},
};
// Differs from kAtelierMDetail in its title and in LabTotal, whose text is from this table's own
// section. The other three rows are the same in both, so a change to one of them usually concerns
// the two tables.
constexpr CaptionEntry kAtelierMDetailPerenne[] = {
    {"AtelierMDetailPerenne", "LC_AtelierMDetailPerenneFrm", kWindow},
    {"AtelierMDetailPerenne", "LC_LabTotal", "LabTotal"},
    {kShared, "LC_LabSais", "LabSais", S::Kept},
    {kShared, "LC_BtSyntDetail", "BtBnSynthese"},
    {"Atelier", "LC_BtBnVersExcel", "BtBnVersExcel"},
};
// Not to be taken for kAgriAtelierMarge, which has its own name and section. Lookups compare whole
// names, so "AtelierMarge" does not match the longer one.
constexpr CaptionEntry kAtelierMarge[] = {{"AtelierMarge", "LC_AtelierMargeFrm", kWindow},
                                          {"Atelier", "LC_BtBnVersExcel", "BtBnVersExcel"}};
// Title, tabs, controls and texts that the window reads share one table, and several keys look
// alike. LC_PrixAchat titles the tab TSPrixAchat, while the key LC_TSPrixAchat is Kept for the
// window. LC_LabAchat appears twice, from the shared section for the tab TSAchat and from
// "Troupeau" as a Kept text. Compare section, control and slot before treating two rows as
// duplicates. The Kept rows name no control and leave the title of the first row in place.
constexpr CaptionEntry kTroupeau[] = {
    {kShared, "LC_DefBestiauxFrm", kWindow},
    {kShared, "LC_RGNatureG", "TSNature", S::Tab},
    {kShared, "LC_LabAchat", "TSAchat", S::Tab},
    {kShared, "LC_MvtAnneeFrm", "TSMouvement", S::Tab},
    {kShared, "LC_BtBnResultat", "TSResultats", S::Tab},
    {kShared, "LC_BtEffectif", "RGCouS"},
    {kShared, "LC_GBSortie", "GBSortie"},
    {kShared, "LC_RBEcran", "RBEcran"},
    {kShared, "LC_BtBnSupBesTrav", "BtBnSup"},
    {kShared, "LC_Nom", kWindow, S::Kept},
    {kShared, "LC_Debut", kWindow, S::Kept},
    {"Troupeau", "LC_TSMaxi", "TSMaxi", S::Tab},
    {"Troupeau", "LC_TSPrix", "TSPrix", S::Tab},
    {"Troupeau", "LC_TSValInv", "TSValInv", S::Tab},
    {"Troupeau", "LC_PrixAchat", "TSPrixAchat", S::Tab},
    {"Troupeau", "LC_ProCha", "TSProCha", S::Tab},
    {"Troupeau", "LC_AvecMvt", "RGCouSAvec"},
    {"Troupeau", "LC_Constant", "RGCouSConstant"},
    {"Troupeau", "LC_MazVenteAchat", "BtBnMazVenteAchat"},
    {"Troupeau", "LC_MazMvt", "BtBnMazMvt"},
    {"Troupeau", "LC_RBImp", "RBImp"},
    {"Troupeau", "LC_RBExcel", "RBExcel"},
    {"Atelier", "LC_BtBnVersExcel", "BtBnVersExcel"},
    named("Troupeau", "LC_LabNomTroupeau"),
    named("Troupeau", "LC_GroupBox1"),
    named("Troupeau", "LC_LabResTroupeau"),
    named("Troupeau", "LC_BtBnRien"),
    named("Troupeau", "LC_BtBnSansBorne"),
    named("Troupeau", "LC_BtBnSimuler"),
    named("Troupeau", "LC_GBTrARetenir"),
    named("Troupeau", "LC_BtBnProcha"),
    named("Troupeau", "LC_BtBnRien_Hint"),
    named("Troupeau", "LC_BtBnSansBorne_Hint"),
    named("Troupeau", "LC_BtBnProcha_Hint"),
    named("Troupeau", "LC_BtReportDroit_Hint"),
    named("Troupeau", "LC_BtReportBas_Hint"),
    // Read by the window: grid titles, result trees, table titles.
    {"Troupeau", "LC_LabPrix", kWindow, S::Kept},
    {"Troupeau", "LC_LabAchat", kWindow, S::Kept},
    {"Troupeau", "LC_LabEffMax", kWindow, S::Kept},
    {"Troupeau", "LC_TSPrixAchat", kWindow, S::Kept},
    {"Troupeau", "LC_LabPrixAchat", kWindow, S::Kept},
    {"Troupeau", "LC_LabNature", kWindow, S::Kept},
    {"Troupeau", "LC_LabValInv", kWindow, S::Kept},
    {"Troupeau", "LC_ProChaT", kWindow, S::Kept},
    {"Troupeau", "LC_Effectif", kWindow, S::Kept},
    {"Troupeau", "LC_Achat", kWindow, S::Kept},
    {"Troupeau", "LC_Vente", kWindow, S::Kept},
    {"Troupeau", "LC_Valeur", kWindow, S::Kept},
    {"Troupeau", "LC_Inventaire", kWindow, S::Kept},
    {"Troupeau", "LC_ProdCha", kWindow, S::Kept},
    {"Troupeau", "LC_Quantite", kWindow, S::Kept},
    {"Troupeau", "LC_LabFinAnnee", kWindow, S::Kept},
    {"Troupeau", "LC_EffVente", kWindow, S::Kept},
    {"Troupeau", "LC_EffAchat", kWindow, S::Kept},
    {"Troupeau", "LC_ValVente", kWindow, S::Kept},
    {"Troupeau", "LC_ValAchat", kWindow, S::Kept},
    {"Troupeau", "LC_ValInv", kWindow, S::Kept},
    {"Troupeau", "LC_Repro", kWindow, S::Kept},
    {"Troupeau", "LC_Total", kWindow, S::Kept},
    {"Troupeau", "LC_TotalRepro", kWindow, S::Kept},
    {"Troupeau", "LC_TotalAutres", kWindow, S::Kept},
};
// The title is a shared key although the table has a name of its own: the table's name serves the
// lookup, the section and key find the text.
constexpr CaptionEntry kLBChoixBestiaux[] = {{kShared, "LC_LBChoixBestiauxFrm", kWindow}};
// As in kTravGraph, the control named BtBnQuitter shows LC_BtBnFermer.
constexpr CaptionEntry kChoixMotif[] = {
    {"ChoixMotif", "LC_ChoixMotifFrm", kWindow},
    {kShared, "LC_BtBnFermer", "BtBnQuitter"},
};
// The title is LC_BtBnCopier_A, the shared text that kCommercialisation puts on its BtBnCopier. It
// is a different key from LC_BtBnCopier, which kGereCatItem uses on a control of that same name,
// so the ending _A has to be kept.
constexpr CaptionEntry kCopierDans[] = {
    {"CopierDans", "LC_LabAncNom", "LabAncNom"},
    {"CopierDans", "LC_LabCategorie", "LabCategorie"},
    {kShared, "LC_RGCat", "RGCat"},
    {kShared, "LC_BtBnCopier_A", kWindow},
    named("CopierDans", "LC_RGMeme"),
    named("CopierDans", "LC_RGAutres"),
    named("CopierDans", "LC_BtAnnuler"),
};
// The title reuses LC_BtBnProduit, the caption that kAtelier and kCommercialisation give to their
// BtBnProduit, so this window is headed with the words of that button.
constexpr CaptionEntry kLBProduit[] = {{kShared, "LC_BtBnProduit", kWindow}};

// A text whose key ends in G usually serves the control ending in G and its twin ending in D:
// LC_GBBornesG goes to GBBornesG and GBBornesD, LC_LabMING to LabMING and LabMIND. The tabs are
// the exception, as TabSheetG has a shared key and TabSheetD one of this section. There is no row
// with kWindow, so a window that applies this table keeps the title it has.
constexpr CaptionEntry kResGraph[] = {
    {"ResGraph", "LC_BtImp", "BtImp"},
    {"ResGraph", "LC_GBBornesG", "GBBornesG"},
    {"ResGraph", "LC_GBBornesG", "GBBornesD"},
    {"ResGraph", "LC_TabSheetD", "TabSheetD", S::Tab},
    {"ResGraph", "LC_GBEchelleG", "GBEchelleG"},
    {"ResGraph", "LC_GBEchelleG", "GBEchelleD"},
    {"ResGraph", "LC_LabMAXG", "LabMAXG"},
    {"ResGraph", "LC_LabMAXG", "LabMAXD"},
    {"ResGraph", "LC_LabMING", "LabMING"},
    {"ResGraph", "LC_LabMING", "LabMIND"},
    {"ResGraph", "LC_BtTableau", "BtTableau"},
    {kShared, "LC_TabSheetG", "TabSheetG", S::Tab},
    {kShared, "LC_BtBnFermer", "BtBnClose"},
    {"ResGraph", "LC_Courbe", "SpBtCourbeG"},
    {"ResGraph", "LC_Courbe", "SpBtCourbeD"},
    {"ResGraph", "LC_Histo", "SpBtHistoG"},
    {"ResGraph", "LC_Histo", "SpBtHistoD"},
    named("ResGraph", "LC_BtBnSupA"),
    named("ResGraph", "LC_BtBnSupA_Hint"),
    named("ResGraph", "LC_BtBnInfA"),
    named("ResGraph", "LC_BtBnInfA_Hint"),
};
// BtBnAbandon takes LC_Abandon, a key without the button's prefix, so its control is written out.
// BitBtn1 has a text of this section; controls of the same name in kIndicateur and kMvtAnnee show
// quite different captions.
constexpr CaptionEntry kConversion[] = {
    {"Conversion", "LC_LabSortie", "LabSortie"},
    {"Conversion", "LC_BtBnMonnaie", "BtBnMonnaie"},
    {"Conversion", "LC_RG", "RG"},
    {"Conversion", "LC_LabDonnee", "LabDonnee"},
    {"Conversion", "LC_LabChoix", "LabChoix"},
    {"Conversion", "LC_ConversionFrm", kWindow},
    {"Conversion", "LC_LabTitre", "LabTitre"},
    {"Conversion", "LC_Abandon", "BtBnAbandon"},
    named("Conversion", "LC_BitBtn1"),
    named("Conversion", "LC_BtReportDroit"),
    named("Conversion", "LC_BtBnSup"),
    named("Conversion", "LC_BtBnVideTout"),
};
// Not joined to kConversion: the two have separate names, separate sections and need separate
// lookups.
constexpr CaptionEntry kLBConversion[] = {{"LBConversion", "LC_LBConversionFrm", kWindow}};

// The title LC_ErreurFrm is shared, and kErreurImmoSommaire puts the same text on its GB, so
// rewording it changes a caption there as well.
constexpr CaptionEntry kErreur[] = {
    {kShared, "LC_ErreurFrm", kWindow},
    {kShared, "LC_BtBnFermer", "BtBnFermer"},
    {"Erreur", "LC_BtImprimer", "BtImprimer"},
};
// The notes editors: the opener's caption replaces the window's.
constexpr CaptionEntry kNoteControls[] = {
    {"NoteAgri", "LC_Panel1", "Panel1"},
    {kShared, "LC_BtBnFermer", "BtBnFermer"},
    named("NoteAgri", "LC_BtBnAnnule"),
    named("NoteAgri", "LC_BtBnVideTout"),
    named("NoteAgri", "LC_BtBnVideTout_Hint"),
    named("NoteAgri", "LC_BtBnImp"),
    named("NoteAgri", "LC_BtBnImp_Hint"),
};
// Kept apart from the controls so that each notes table can have its own title in front of the
// same rows. The slot Kept leaves it to the window to read this text instead of having it set as
// the title.
constexpr CaptionEntry kNoteAgriTitle[] = {{kShared, "LC_BtBnNotes", kWindow, S::Kept}};
// The counterpart of kNoteAgriTitle, with a key in a section of its own where the other takes the
// shared LC_BtBnNotes.
constexpr CaptionEntry kNoteEnsembleTitle[] = {{"NoteEnsemble", "LC_NoteEnsembleFrm", kWindow, S::Kept}};
// One title row and seven control rows make eight entries. The controls keep their section
// "NoteAgri" in both joined tables, so a new wording there shows in both editors.
constexpr auto kNoteAgri = join(kNoteAgriTitle, kNoteControls);
// Eight entries again; only the first one differs from kNoteAgri.
constexpr auto kNoteEnsemble = join(kNoteEnsembleTitle, kNoteControls);
// The farm-selection windows.
constexpr CaptionEntry kLBSelectionAgri[] = {
    {"LBSelectionAgri", "LC_LBSelectionAgriFrm", kWindow},
    {"NouvAgri", "LC_BtBnOk", "BtBnOK"},
    {"NouvAgri", "LC_BtBnPasOk", "BtBnPasOK"},
};
// The controls are spelled BtBnOK and BtBnPasOK, with a capital K, while their keys in section
// "NouvAgri" are LC_BtBnOk and LC_BtBnPasOk. The control's name has to fit the window and the key
// has to fit the translation table, so neither spelling can be adjusted to the other.
constexpr CaptionEntry kLBToutAgri[] = {
    {kShared, "LC_GereAgriFrm", kWindow},
    {kShared, "LC_BtIndTous", "BtBnTous"},
    {kShared, "LC_BtIndAucun", "BtBnAucun"},
    {"NouvAgri", "LC_BtBnOk", "BtBnOK"},
    {"NouvAgri", "LC_BtBnPasOk", "BtBnPasOK"},
};
// Only the title row differs from kLBToutAgri. LC_GereEnsembleFrm is shared and also heads
// kGereEnsemble.
constexpr CaptionEntry kLBToutEnsemble[] = {
    {kShared, "LC_GereEnsembleFrm", kWindow},
    {kShared, "LC_BtIndTous", "BtBnTous"},
    {kShared, "LC_BtIndAucun", "BtBnAucun"},
    {"NouvAgri", "LC_BtBnOk", "BtBnOK"},
    {"NouvAgri", "LC_BtBnPasOk", "BtBnPasOK"},
};
// The panels' labels show their kinds' names: the window writes them.
constexpr CaptionEntry kTriAgri[] = {
    {"TriAgri", "LC_TriAgriFrm", kWindow},
    {"TriAgri", "LC_BtBnCritere", "BtBnCritere"},
    {kShared, "LC_BtIndTous", "BtBnTous1"},   {kShared, "LC_BtIndAucun", "BtBnAucun1"},
    {kShared, "LC_BtIndTous", "BtBnTous2"},   {kShared, "LC_BtIndAucun", "BtBnAucun2"},
    {kShared, "LC_BtIndTous", "BtBnTous3"},   {kShared, "LC_BtIndAucun", "BtBnAucun3"},
    {kShared, "LC_BtIndTous", "BtBnTous4"},   {kShared, "LC_BtIndAucun", "BtBnAucun4"},
    {kShared, "LC_BtIndTous", "BtBnTous5"},   {kShared, "LC_BtIndAucun", "BtBnAucun5"},
    {"NouvAgri", "LC_BtBnOk", "BtBnOk"},
    {"NouvAgri", "LC_BtBnPasOk", "BtBnPasOK"},
};
// The rows for ChLBDef skip the numbers 5, 9 and 12: they run 0 to 4, 6 to 8, 10, 11 and 13. Those
// places get no text from here, and since each number is a position in the list, closing the gaps
// would put texts on the wrong lines. The other lists are filled without gaps, ChLBAtelier from 0
// to 4 and ChLBIndEtat from 0 to 2. BtDefAucun, BtProAucun and BtIndAucun share one text, and so
// do the three Tous buttons.
constexpr CaptionEntry kEffacer[] = {
    {"Effacer", "LC_EffacerFrm", kWindow},
    {"Effacer", "LC_LabInd", "LabInd"},
    {kShared, "LC_GBDefinition", "GBDefinition"},
    {kShared, "LC_BtBnProduit", "ChLBDef", S::Entry, 0},
    {"Effacer", "LC_ChOpe", "ChLBDef", S::Entry, 1},
    {"Effacer", "LC_Exter", "ChLBDef", S::Entry, 2},
    {"Effacer", "LC_Troupeaux", "ChLBDef", S::Entry, 3},
    {"Effacer", "LC_PerTrav", "ChLBDef", S::Entry, 4},
    {"Effacer", "LC_ChStruct", "ChLBDef", S::Entry, 6},
    {"Effacer", "LC_DepDiv", "ChLBDef", S::Entry, 7},
    {"Effacer", "LC_RecDiv", "ChLBDef", S::Entry, 8},
    {"Effacer", "LC_RecFam", "ChLBDef", S::Entry, 10},
    {"Effacer", "LC_DepFam", "ChLBDef", S::Entry, 11},
    {"Effacer", "LC_Var", "ChLBDef", S::Entry, 13},
    {kShared, "LC_PRODUCTIONS", "GBProduction"},
    {"Effacer", "LC_Cultures", "ChLBAtelier", S::Entry, 0},
    {"Effacer", "LC_Animaux", "ChLBAtelier", S::Entry, 1},
    {"Effacer", "LC_Phases", "ChLBAtelier", S::Entry, 2},
    {"Effacer", "LC_Perennes", "ChLBAtelier", S::Entry, 3},
    {"Effacer", "LC_Vivriers", "ChLBAtelier", S::Entry, 4},
    {kShared, "LC_GBAlea", "GBAlea"},
    {"Effacer", "LC_Prix", "ChLBAlea", S::Entry, 0},
    {"Effacer", "LC_Quantite", "ChLBAlea", S::Entry, 1},
    {kShared, "LC_GBAgri", "GBAgri"},
    {"Effacer", "LC_Agri", "ChBAgri"},
    {kShared, "LC_GBEnsemble", "GBEnsemble"},
    {"Effacer", "LC_Ensemble", "ChBEnsemble"},
    {"Effacer", "LC_Typologie", "GBTypologie"},
    {"Effacer", "LC_Classif", "ChBClassif"},
    {"Effacer", "LC_TypoAgri", "ChBTypoAgri"},
    {"Effacer", "LC_Indic", "ChLBIndEtat", S::Entry, 0},
    {"Effacer", "LC_Etat", "ChLBIndEtat", S::Entry, 1},
    {"Effacer", "LC_Comp", "ChLBIndEtat", S::Entry, 2},
    {kShared, "LC_BtBnUnite", "ChLBUnite", S::Entry, 0},
    {kShared, "LC_BtBnTva", "ChLBUnite", S::Entry, 1},
    {kShared, "LC_BtBnEffacer", "BtBnEffacer"},
    {kShared, "LC_BtBnFermer", "BtBnFermer"},
    {kShared, "LC_BtIndAucun", "BtDefAucun"},
    {kShared, "LC_BtIndAucun", "BtProAucun"},
    {kShared, "LC_BtIndAucun", "BtIndAucun"},
    {kShared, "LC_BtIndTous", "BtDefTous"},
    {kShared, "LC_BtIndTous", "BtProTous"},
    {kShared, "LC_BtIndTous", "BtIndTous"},
};
// Here the section ends in Frm and the title key LC_APropos does not, the reverse of the pattern
// in the tables around it. The table is listed as "AProposFrm" too, so a lookup of "APropos" finds
// nothing. The other two rows are Kept for the window to read.
constexpr CaptionEntry kAPropos[] = {{"AProposFrm", "LC_APropos", kWindow},
                                     {"AProposFrm", "LC_Version", kWindow, S::Kept},
                                     {"AProposFrm", "LC_Compile", kWindow, S::Kept}};
// The name is compared whole and not as a prefix, so "LBChoixMC", "LBChoixBestiaux" and
// "LBChoixAction" are found through rows of their own and never fall back on this table.
constexpr CaptionEntry kLBChoix[] = {{"LBChoix", "LC_LBChoixFrm", kWindow}};
// The title is LC_BtMotCle, the shared caption of BtMotCle in kAgriSaisie and kDefAction, so
// button and window read the same.
constexpr CaptionEntry kLBChoixMC[] = {{kShared, "LC_BtMotCle", kWindow}};

// The summary check windows of the farm grid; the finance window adds its title.
constexpr CaptionEntry kAgriSaisie[] = {
    {"AgriSaisie", "LC_AgriSaisieFrm", kWindow},
    {"AgriSaisie", "LC_QuitterAgri", "BoutFermer"},
    named("AgriSaisie", "LC_Definition"),
    {kShared, "LC_PRODUCTIONS", "PRODUCTIONS"},
    {kShared, "LC_Assolement", "Assolement"},
    named("AgriSaisie", "LC_Perennes"),
    named("AgriSaisie", "LC_Animaux"),
    named("AgriSaisie", "LC_InventaireAnimaux"),
    named("AgriSaisie", "LC_Vivriers"),
    {kShared, "LC_VARIABLES", "VARIABLES"},
    named("AgriSaisie", "LC_PRODUITS"),
    named("AgriSaisie", "LC_CHARGES1"),
    named("AgriSaisie", "LC_ChargesOpe1"),
    {kShared, "LC_Structure1", "Structure1"},
    {kShared, "LC_DIVERS1", "DIVERS1"},
    {kShared, "LC_Produits1", "Produits1"},
    {kShared, "LC_ChargesDivers", "ChargesDivers"},
    named("AgriSaisie", "LC_EXTERNALITES1"),
    named("AgriSaisie", "LC_Negatives"),
    named("AgriSaisie", "LC_Positives"),
    named("AgriSaisie", "LC_IMMOBILISATION"),
    named("AgriSaisie", "LC_Inventaire"),
    {kShared, "LC_PetitMatriel", "PetitMatriel"},
    {"AgriSaisie", "LC_InvSommaire", "InvSommaire"},
    named("AgriSaisie", "LC_FINANCES"),
    named("AgriSaisie", "LC_LongTerme"),
    named("AgriSaisie", "LC_CourtTerme"),
    {kShared, "LC_Occc", "Occc"},
    named("AgriSaisie", "LC_Subvention"),
    named("AgriSaisie", "LC_Placement"),
    {"AgriSaisie", "LC_InvSommaire", "Sommaire"},
    named("AgriSaisie", "LC_PRIVE"),
    {kShared, "LC_Produits1", "Recettes"},
    {kShared, "LC_ChargesDivers", "Depenses"},
    // The stock menu: the shared "LC_S1" names the sales plan's summary group.
    {"AgriSaisie", "LC_S1", "S1"},
    named("AgriSaisie", "LC_PolitiqueStockage1"),
    named("AgriSaisie", "LC_StockInitial"),
    {kShared, "LC_Commercialisation1", "Commercialisation1"},
    {kShared, "LC_CreancesDettes1", "CreancesDettes1"},
    named("AgriSaisie", "LC_Creances1"),
    named("AgriSaisie", "LC_Dettes1"),
    named("AgriSaisie", "LC_Tva1"),
    named("AgriSaisie", "LC_Passe"),
    {kShared, "LC_RESULTATS", "RESULTATS"},
    named("AgriSaisie", "LC_Comparaison"),
    {kShared, "LC_Tresorerie", "Tresorerie"},
    named("AgriSaisie", "LC_BtDonnees"),
    {kShared, "LC_BtDico", "BtDico"},
    {kShared, "LC_BtMotCle", "BtMotCle"},
    named("AgriSaisie", "LC_BtBnVoir"),
    named("AgriSaisie", "LC_BtBnSup"),
    named("AgriSaisie", "LC_BtBnVideTout"),
    named("AgriSaisie", "LC_BtBnNotes"),
};

// The treasury menu: section "Treso" for what the shared captions do not name.
constexpr CaptionEntry kTreso[] = {
    {kShared, "LC_Tresorerie", kWindow},
    {kShared, "LC_Definition", "Definition"},
    {kShared, "LC_Produits1", "Produits1"},
    {"Treso", "LC_Charges", "Charges"},
    named("Treso", "LC_Oprationnelles1"),
    {kShared, "LC_Structure1", "Structure1"},
    {"Treso", "LC_Troupeaux", "Troupeaux"},
    named("Treso", "LC_BestiauxVente"),
    {kShared, "LC_LabAchat", "BestiauxAchat"},
    {kShared, "LC_DIVERS1", "Divers1"},
    named("Treso", "LC_Recettes"),
    named("Treso", "LC_Depenses"),
    {kShared, "LC_TSExternalite", "Externalites"},
    {kShared, "LC_Immo", "Immo"},
    named("Treso", "LC_Investissement"),
    {kShared, "LC_PetitMatriel", "PetitMatriel"},
    named("Treso", "LC_Finance"),
    named("Treso", "LC_Prive"),
    {"Treso", "LC_Recettes", "PrivRecettes"},
    {"Treso", "LC_Depenses", "PrivDepenses"},
    {kShared, "LC_CreancesDettes1", "EnCours"},
    {kShared, "LC_Occc", "Occc"},
    {kShared, "LC_BtBnResultat", "Resultat"},
    named("Treso", "LC_TresoDetail"),
    named("Treso", "LC_TresoSemiDetail"),
    {kShared, "LC_S1", "TresoSynthese"},
    {kShared, "LC_GBQuantite", "Quantite"},
};

// GB takes the shared LC_ErreurFrm, which is the window's title in kErreur. The LC_RG used here is
// the shared one and not the key of the same spelling in sections "QuelExcelCSV", "Conversion" or
// "TVDonProcedure".
constexpr CaptionEntry kErreurImmoSommaire[] = {
    {"ErreurImmoSommaire", "LC_ErreurImmoSommaireFrm", kWindow},
    {kShared, "LC_RG", "RG"},
    {"ErreurImmoSommaire", "LC_BtBnCalculer", "BtBnCalculer"},
    {kShared, "LC_ErreurFrm", "GB"},
};
// Title only. The texts for RG, BtBnCalculer and GB are in kErreurImmoSommaire and are not joined
// to this table, so a window that needs them as well has to look up both names.
constexpr CaptionEntry kErreurFinSommaire[] = {{"ErreurFinSommaire", "LC_ErreurFinSommaireFrm", kWindow}};
// The type palettes of the financial rows; their titles stay as made.
// The movement editor of one kind and year; its title becomes the year once a cell is shown.
constexpr CaptionEntry kMvtAnnee[] = {
    {kShared, "LC_MvtAnneeFrm", kWindow},
    {kShared, "LC_BtBnVenteQ", "LabVente"},
    {kShared, "LC_LabAchat", "LabAchat"},
    {"MvtAnnee", "LC_LabEntree", "LabEntree"},
    {"MvtAnnee", "LC_LabSortie", "LabSortie"},
    {"MvtAnnee", "LC_LabEffEntree", "LabEffVente"},
    {"MvtAnnee", "LC_LabEffEntree", "LabEffAchat"},
    {"MvtAnnee", "LC_LabEffEntree", "LabEffEntree"},
    {"MvtAnnee", "LC_LabEffEntree", "LabEffSortie"},
    {kShared, "LC_GBPrix", "LabPrixVente"},
    {kShared, "LC_GBPrix", "LabPrixAchat"},
    {"MvtAnnee", "LC_LabOrig", "LabOrig"},
    {"MvtAnnee", "LC_LabDestin", "LabDestin"},
    {kShared, "LC_LabelModifie", "LabVenteModif"},
    {kShared, "LC_LabelModifie", "LabAchatModif"},
    {kShared, "LC_LabelModifie", "LabEntreeModif"},
    {kShared, "LC_LabelModifie", "LabSortieModif"},
    {kShared, "LC_LabelModifie", "LabMvtModif"},
    {kShared, "LC_BtBnCalcul", "BitBtn1"},
};
// RGTypeRemb takes the caption of a group, and RGTypeRemb0 to RGTypeRemb2 those of its choices;
// RGFrequence has choices 0 to 3 in the same way. The digit is part of the control's name, unlike
// the index of an S::Entry row, so these rows need no slot. The three RGEP rows are shared texts
// that kTypeEmpCT and kTypePlact repeat.
constexpr CaptionEntry kTypeEmpLT[] = {
    {"TypeEmpLT", "LC_TypeEmpLTFrm", kWindow},
    {"TypeEmpLT", "LC_Remboursement", "RGTypeRemb"},
    {"TypeEmpLT", "LC_Constant", "RGTypeRemb0"},
    {"TypeEmpLT", "LC_Variable", "RGTypeRemb1"},
    {"TypeEmpLT", "LC_Differe", "RGTypeRemb2"},
    {"TypeEmpLT", "LC_Frequence", "RGFrequence"},
    {"TypeEmpLT", "LC_Annuel", "RGFrequence0"},
    {"TypeEmpLT", "LC_Semestriel", "RGFrequence1"},
    {"TypeEmpLT", "LC_Trimestriel", "RGFrequence2"},
    {"TypeEmpLT", "LC_Mensuel", "RGFrequence3"},
    {kShared, "LC_EP", "RGEP"},
    {kShared, "LC_Entreprise", "RGEP0"},
    {kShared, "LC_Prive", "RGEP1"},
};
// The caption of RGInteret is shared, but its choices RGInteret0 and RGInteret1 take keys of this
// section, as kTypePlact puts other texts on controls of the same names.
constexpr CaptionEntry kTypeEmpCT[] = {
    {"TypeEmpCT", "LC_TypeEmpCTFrm", kWindow},
    {kShared, "LC_Interet", "RGInteret"},
    {"TypeEmpCT", "LC_Normal", "RGInteret0"},
    {"TypeEmpCT", "LC_PreCompte", "RGInteret1"},
    {kShared, "LC_EP", "RGEP"},
    {kShared, "LC_Entreprise", "RGEP0"},
    {kShared, "LC_Prive", "RGEP1"},
};
// LC_Annuel also exists in section "TypeEmpLT", where it goes to RGFrequence0; the section keeps
// the two wordings apart. The rows for RGEP are the same as in the two tables above.
constexpr CaptionEntry kTypePlact[] = {
    {"TypePlact", "LC_TypePlactFrm", kWindow},
    {kShared, "LC_Interet", "RGInteret"},
    {"TypePlact", "LC_Annuel", "RGInteret0"},
    {"TypePlact", "LC_AlaFin", "RGInteret1"},
    {kShared, "LC_EP", "RGEP"},
    {kShared, "LC_Entreprise", "RGEP0"},
    {kShared, "LC_Prive", "RGEP1"},
};
// The control names mix their case, RGAmor but RgAffMatAmor, and have to be spelled as the window
// spells them. Digits mark the choices: 0 to 2 for RGAmor, 0 and 1 for RgAffMatAmor.
constexpr CaptionEntry kTypeAmor[] = {
    {"TypeAmor", "LC_TypeAmorFrm", kWindow},
    {"TypeAmor", "LC_Amor", "RGAmor"},
    {"TypeAmor", "LC_Degressif", "RGAmor0"},
    {"TypeAmor", "LC_Lineaire", "RGAmor1"},
    {"TypeAmor", "LC_Sans", "RGAmor2"},
    {"TypeAmor", "LC_Afficher", "RgAffMatAmor"},
    {"TypeAmor", "LC_Un", "RgAffMatAmor0"},
    {"TypeAmor", "LC_Tous", "RgAffMatAmor1"},
};
// LC_Visible and LC_NonVisible serve the choices of two groups, RGNote and RGVariante, while the
// groups' own captions come from different sections. LC_BtVariante is used both on the button
// BtVariante and on the group RGVariante. The last two rows are Kept: they name no control, so the
// title from the first row is not touched.
constexpr CaptionEntry kGereAgri[] = {
    {kShared, "LC_GereAgriFrm", kWindow},
    {kShared, "LC_BtClasser", "BtBnClasser"},
    {"GereAgri", "LC_RGClasserCritere", "RGClasserCritere"},
    {"GereAgri", "LC_CltAlpha", "RGClasserCritere0"},
    {"GereAgri", "LC_CltAlaDemande", "RGClasserCritere1"},
    {kShared, "LC_BtBnCopier", "BtCopier"},
    {kShared, "LC_BtDonnees", "BtDonnees"},
    {"GereAgri", "LC_BtModifie", "BtModifie"},
    {"GereAgri", "LC_RGNote", "RGNote"},
    {kShared, "LC_Visible", "RGNote0"},
    {kShared, "LC_NonVisible", "RGNote1"},
    {kShared, "LC_BtNouveau", "BtNouveau"},
    {kShared, "LC_BtBnQuitter", "BtBnQuitter"},
    {kShared, "LC_BtBnSupBesTrav", "BtSupprimer"},
    {"GereAgri", "LC_BtElaguer", "BtElaguer"},
    {kShared, "LC_BtVariante", "BtVariante"},
    {kShared, "LC_BtVariante", "RGVariante"},
    {kShared, "LC_Visible", "RGVariante0"},
    {kShared, "LC_NonVisible", "RGVariante1"},
    {kShared, "LC_BtBnNotes", "BtBnNotes"},
    {"GereAgri", "LC_BtBnClasserAlpha", kWindow, S::Kept},
    {"GereAgri", "LC_BtCriteres", kWindow, S::Kept},
};
// The farm sorting by classification and the value picker of the classification cells.
constexpr CaptionEntry kAgriClasst[] = {
    {"AgriClasst", "LC_AgriClasstFrm", kWindow},
    {"AgriClasst", "LC_CleDeClassif", "GBCleDeClassif"},
    {"AgriClasst", "LC_GBOrdreTri", "GBOrdreTri"},
    {kShared, "LC_LabelModifie_A", "LabelModifie"},
    {"AgriClasst", "LC_BtClHaut_Hint", "BtClHautLB", S::ToolTip},
    {"AgriClasst", "LC_BtClBas_Hint", "BtClBasLB", S::ToolTip},
    {"AgriClasst", "LC_BtClHaut_Hint", "BtBnClHautLaGrille", S::ToolTip},
    {"AgriClasst", "LC_BtClBas_Hint", "BtBnClBasLaGrille", S::ToolTip},
    named("AgriClasst", "LC_BtOK"),
    named("AgriClasst", "LC_BtIgnore"),
};
constexpr CaptionEntry kLBTypeZone[] = {
    {"LBTypeZone", "LC_LBTypeZoneFrm", kWindow},
};
// The set editor: its title label shows the set, the sigma button its hint.
constexpr CaptionEntry kEnsemble[] = {
    {kShared, "LC_ChBEnsemble", kWindow},
    named("Ensemble", "LC_BtAutre"),
    {"Ensemble", "LC_BtBnSomme", "BtBnSomme", S::ToolTip},
    named("Ensemble", "LC_BtBnSup"),
    named("Ensemble", "LC_BtBnSup_Hint"),
    named("Ensemble", "LC_BtReportDroit"),
    named("Ensemble", "LC_BtReportBas"),
    named("Ensemble", "LC_BtRecopBas"),
    named("Ensemble", "LC_BtRepToutDroit"),
    named("Ensemble", "LC_BtBnVersExcel"),
    named("Ensemble", "LC_BtBnDExcel"),
    {kShared, "LC_BtBnNotes", "BtBnNotes"},
};
// The title is Kept, so the window has to read it and show it itself. LC_BtBnOk and LC_BtBnPasOk
// of this section are borrowed by kLBSelectionAgri, kLBToutAgri, kLBToutEnsemble and kTriAgri, so
// a new wording for them reaches those windows too.
constexpr CaptionEntry kNouvAgri[] = {
    {"NouvAgri", "LC_NouvAgriFrm", kWindow, S::Kept},
    {"NouvAgri", "LC_BtBnOk", "BtBnOk"},
    {"NouvAgri", "LC_BtBnPasOk", "BtBnPasOk"},
    {kShared, "LC_BtBnNotes", "BtBnNotes"},
};
// The managers of the variation sets: each window's title, then their commands.
constexpr CaptionEntry kVariationManagerCommands[] = {
    {kShared, "LC_RGCat", "RGCat"},
    {kShared, "LC_BtBnCreer", "BtBnCreer"},
    {kShared, "LC_BtBnCopier", "BtCopier"},
    {kShared, "LC_BtBnSupBesTrav", "Btsupprimer"},
    {kShared, "LC_BtModifier", "BtModifier"},
    {kShared, "LC_LabelModifie_A", "LabelModifie"},
};
// The one row that belongs to this window alone; it becomes the first entry of kGereAleaPrix.
constexpr CaptionEntry kGereAleaPrixTitle[] = {{"GereAleaPrix", "LC_GereAleaPrixFrm", kWindow}};
// Uses the shared key that kAleaRdtTitle has as well, so this manager and the quantity editor bear
// the same title.
constexpr CaptionEntry kGereAleaRdtTitle[] = {{kShared, "LC_AleaRdtFrm", kWindow}};
// The key is in section "GereAleaPrix" although the table it ends up in is named
// "GereAleaVariable".
constexpr CaptionEntry kGereAleaVariableTitle[] = {{"GereAleaPrix", "LC_GereAleaVariableFrm", kWindow}};
// One title and six commands make seven entries. The commands are copied into each of the three
// manager tables at compile time, so an edit of kVariationManagerCommands reaches the three of
// them.
constexpr auto kGereAleaPrix = join(kGereAleaPrixTitle, kVariationManagerCommands);
// Entry 0 is the shared title, entries 1 to 6 are the commands.
constexpr auto kGereAleaRdt = join(kGereAleaRdtTitle, kVariationManagerCommands);
// To give one manager a command of its own, join a further part behind the common ones, as
// kAlVariable does, and leave the common part alone, since the other two managers would get the
// new row too.
constexpr auto kGereAleaVariable = join(kGereAleaVariableTitle, kVariationManagerCommands);
// The sets manager.
constexpr CaptionEntry kGereEnsemble[] = {
    {kShared, "LC_GereEnsembleFrm", kWindow},
    {"GereEnsemble", "LC_BtUneMoy", "BtUneMoy"},
    {"GereEnsemble", "LC_BtUneExp", "BtUneExp"},
    {"GereEnsemble", "LC_BtRenomme", "BtRenomme"},
    {"GereEnsemble", "LC_BtBnEffectifs", "BtBnEffectifs"},
    {"GereEnsemble", "LC_BtVariantes", "BtVariantes"},
    {kShared, "LC_BtBnCopier", "BtCopier"},
    {kShared, "LC_BtEffectif", "BtEffectif"},
    {kShared, "LC_LabelModifie_A", "LabelModifie"},
    {kShared, "LC_BtBnNotes", "RGNote"},
    {kShared, "LC_BtNouveau", "BtNouveau"},
    {kShared, "LC_BtBnResultat", "BtResultat"},
    {kShared, "LC_BtBnSupBesTrav", "BtSupprimer"},
    {kShared, "LC_BtVariante", "RGVariante"},
    {kShared, "LC_Visible", "RGVariante0"},
    {kShared, "LC_NonVisible", "RGVariante1"},
    {kShared, "LC_Visible", "RGNote0"},
    {kShared, "LC_NonVisible", "RGNote1"},
    {kShared, "LC_BtBnCreer", "BtCreerVariante"},
};

// The population scenario editor and its simulation window.
constexpr CaptionEntry kNPDef[] = {
    {"NPDef", "LC_NPDefFrm", kWindow},
    named("NPDef", "LC_LabEnsemble"),
    named("NPDef", "LC_LabNewPop"),
    named("NPDef", "LC_LabDe"),
    named("NPDef", "LC_LabVers"),
    named("NPDef", "LC_LabEff"),
    named("NPDef", "LC_LabSur"),
    named("NPDef", "LC_BtBnPcentOK"),
    named("NPDef", "LC_BtPoubNoire_Hint"),
    named("NPDef", "LC_BtPoubRouge_Hint"),
    named("NPDef", "LC_RGCopiable"),
    named("NPDef", "LC_RGCopiableOui"),
    named("NPDef", "LC_RGCopiableNon"),
    named("NPDef", "LC_BtBnSimulation"),
    {kShared, "LC_RESULTATS", "GBResultats"},
    named("NPDef", "LC_BtBnResume"),
    named("NPDef", "LC_BtBnEffectifs"),
    named("NPDef", "LC_BtBnSurfaces"),
    named("NPDef", "LC_BtBnSurCult"),
    named("NPDef", "LC_BtBnSurfCat"),
    named("NPDef", "LC_BtBnInserer"),
    {"Forme00", "LC_BtBnExcel", "BtBnExcel"},
    {"Forme00", "LC_BtBnExcel_Hint", "BtBnExcel", S::ToolTip},
    {"Forme00", "LC_BtBnStocker", "BtBnStocker"},
    named("NPDef", "LC_BtBnStocker_Hint"),
};
// The price trend and scenario editor (its item column, family button and
// window title follow the set it shows).
// The controls the price, quantity and variable trend editors share.
constexpr CaptionEntry kTrendControls[] = {
    {"AleaPrix", "LC_Pcent", "RGPcentVal0"},
    {"AleaPrix", "LC_Valeur", "RGPcentVal1"},
    {kShared, "LC_BtDonnees", "BtDonnees"},
    {kShared, "LC_LabNom", "LabNom"},
    {kShared, "LC_RGPrecision", "RGPrecision"},
    named("AleaPrix", "LC_BtSup"),
    named("AleaPrix", "LC_BtBnVideTout"),
    named("AleaPrix", "LC_BtBnPcent_Hint"),
    named("AleaPrix", "LC_BtReportDroit"),
    named("AleaPrix", "LC_BtReportBas"),
    named("AleaPrix", "LC_BtRecopBas"),
    named("AleaPrix", "LC_BtBnNotes"),
};
// LabTitre is here and not among the common controls, because not each of the three editors has
// it: kAleaRdtTitle repeats the row and kAlVariableTitle does without it.
constexpr CaptionEntry kAleaPrixTitle[] = {
    {"AleaPrix", "LC_AleaPrixFrm", kWindow},
    named("AleaPrix", "LC_LabTitre"),
};
// Two title rows and twelve controls give fourteen entries. The common rows that name section
// "AleaPrix" keep it in whichever editor they are joined, so the three editors change together
// when one of those texts is reworded.
constexpr auto kAleaPrix = join(kAleaPrixTitle, kTrendControls);
// The long-duration table: its caption follows the output shown.
constexpr CaptionEntry kSortieLD[] = {
    {"SortieLD", "LC_Ceg", kWindow, S::Kept},
    {"SortieLD", "LC_RecDep", kWindow, S::Kept},
    {"SortieLD", "LC_Quant", kWindow, S::Kept},
    {"Forme00", "LC_BtBnExcel", "BtBnExcel"},
    {"Forme00", "LC_BtBnExcel_Hint", "BtBnExcel", S::ToolTip},
};
// The frequency window and its Monte Carlo panel.
constexpr CaptionEntry kFrequence[] = {
    {"Frequence", "LC_FrequenceFrm", kWindow},
    named("Frequence", "LC_BtBnOk"),
    named("Frequence", "LC_BtSup"),
    named("Frequence", "LC_BtBnVideTout"),
    named("Frequence", "LC_BtReportDroit"),
    named("Frequence", "LC_BtReportBas"),
    named("Frequence", "LC_BtRecopBas"),
    named("Frequence", "LC_GBSimulation"),
    named("Frequence", "LC_BtBnDico"),
    named("Frequence", "LC_BtPoubNoire"),
    named("Frequence", "LC_BtPoubRouge"),
    named("Frequence", "LC_LabNbTir"),
    named("Frequence", "LC_BtBnSimu"),
    named("Frequence", "LC_BtBnAnnuler"),
    named("Frequence", "LC_BtBnRevoir"),
    named("Frequence", "LC_BtBnDefSim"),
    named("Frequence", "LC_RGBRandomize"),
    named("Frequence", "LC_RGBRandomize0"),
    named("Frequence", "LC_RGBRandomize1"),
};
// RGPrecision takes its text from this section, not the shared LC_RGPrecision that kTrendControls
// and kFenRepart use, so rewording the shared one leaves this window as it is.
constexpr CaptionEntry kSimulation[] = {
    {"Simulation", "LC_SimulationFrm", kWindow},
    named("Simulation", "LC_BtBnImp"),
    {"Forme00", "LC_BtBnExcel", "BtBnExcel"},
    {"Forme00", "LC_BtBnExcel_Hint", "BtBnExcel", S::ToolTip},
    named("Simulation", "LC_RGPrecision"),
};
// The quantity trend and scenario editor: the price editor's controls under a
// title of its own.
constexpr CaptionEntry kAleaRdtTitle[] = {
    {kShared, "LC_AleaRdtFrm", kWindow},
    named("AleaPrix", "LC_LabTitre"),
};
// Fourteen entries, like kAleaPrix. LabTitre reads the same key of "AleaPrix" in both, so the
// window's title is the only text that differs between the two tables.
constexpr auto kAleaRdt = join(kAleaRdtTitle, kTrendControls);

// The simulation definition of a farm.
constexpr CaptionEntry kAgriDefSim[] = {
    {"AgriDefSim", "LC_AgriDefSimFrm", kWindow},
    named("AgriDefSim", "LC_RGAlea"),
    named("AgriDefSim", "LC_LabAn0"),
    named("AgriDefSim", "LC_GBEnch"),
    named("AgriDefSim", "LC_LabQExt"),
    named("AgriDefSim", "LC_LabMoisOuv"),
    named("AgriDefSim", "LC_LabAnMax"),
    named("AgriDefSim", "LC_LabNom"),
    named("AgriDefSim", "LC_ChBRepTout"),
    named("AgriDefSim", "LC_GBSerie"),
    named("AgriDefSim", "LC_LabVariante"),
    {"AgriDefSim", "LC_Sans", "RGAlea0"},
    {"AgriDefSim", "LC_Avec", "RGAlea1"},
    {kShared, "LC_LabPCharge", "LabPCharge"},
    {"AgriDefSim", "LC_LabQCharge", "LabQCharge"},
    {kShared, "LC_LabPProduit", "LabPProduit"},
    {"AgriDefSim", "LC_LabQProduit", "LabQProduit"},
    {kShared, "LC_LabZone", "LabZone"},
    {kShared, "LC_LabelModifie_A", "LabelModifie"},
    {kShared, "LC_BtBnNotes", "BtBnNotes"},
    {kShared, "LC_GBPrix", "GBPrix"},
    {kShared, "LC_GBQuantite", "GBQuantite"},
    {"AgriDefSim", "LC_MonteCarlo", "RGAlea2"},
    {"Main", "LC_Prix", "LBAlea", S::Entry, 0},
    {"Main", "LC_Quant", "LBAlea", S::Entry, 1},
    {"Main", "LC_Var", "LBAlea", S::Entry, 2},
    {"AgriDefSim", "LC_LabTendance", "LabPTendance"},
    {"AgriDefSim", "LC_LabTendance", "LabQTendance"},
    {"AgriDefSim", "LC_LabScenario", "LabPScenario"},
    {"AgriDefSim", "LC_LabScenario", "LabQScenario"},
    named("AgriDefSim", "LC_LabPermis"),
    named("AgriDefSim", "LC_LabLettres"),
    {"AleaPrix", "LC_BtReportDroit", "BtReportDroit"},
};

// The variable trend and scenario editor (its title follows the kind it shows).
constexpr CaptionEntry kAlVariableTitle[] = {{"AlVariable", "LC_AlVariableFrm", kWindow}};
// What this editor has beyond the common controls. The rows repeat a part of kForme00 and the
// shared texts with it, but leave out the hints of BtBnImp and BtBnExcel, so this table sets no
// tooltip on those two.
constexpr CaptionEntry kAlVariableOwn[] = {
    named("Forme00", "LC_BtBnStocker"),
    named("Forme00", "LC_BtBnStocker_Hint"),
    named("Forme00", "LC_BtBnImp"),
    named("Forme00", "LC_BtBnExcel"),
    {kShared, "LC_BtClasser", "BtClasser"},
    {kShared, "LC_LabelModifie_A", "LabelModifie"},
    {kShared, "LC_ChBRepTout", "ChBRepTout"},
};
// Entry 0 is the title, 1 to 12 are the common controls and 13 to 19 the window's own. The own
// part comes last: if it ever names a control of the common part, its text is the one that stays.
constexpr auto kAlVariable = join(kAlVariableTitle, kTrendControls, kAlVariableOwn);

// The batch change window and "Import Delta".
constexpr CaptionEntry kAgriData[] = {
    {"AgriData", "LC_AgriDataFrm", kWindow},
    named("AgriData", "LC_GBFicTarvel"),
    named("AgriData", "LC_GBFicCSV"),
    named("AgriData", "LC_GBFicResultat"),
    named("AgriData", "LC_GBLangue"),
    named("AgriData", "LC_RGSeparateurCsv"),
    named("AgriData", "LC_RGSeparateurDecimal"),
    named("AgriData", "LC_BtBnPasOk"),
    // The filters of the file dialogs.
    {"AgriData", "LC_FiltreTarvel", kWindow, S::Kept},
    {"AgriData", "LC_FiltreCsv", kWindow, S::Kept},
};
// Only the title is its own; the other texts are borrowed from section "AgriData". They cover a
// part of kAgriData: GBFicTarvel, GBFicResultat, GBLangue and the filter LC_FiltreTarvel have no
// row here. A new wording in "AgriData" for the borrowed keys changes both windows.
constexpr CaptionEntry kImpDelta[] = {
    {"ImpDelta", "LC_ImpDeltaFrm", kWindow},
    {"AgriData", "LC_GBFicCSV", "GBFicCSV"},
    {"AgriData", "LC_RGSeparateurCsv", "RGSeparateurCsv"},
    {"AgriData", "LC_RGSeparateurDecimal", "RGSeparateurDecimal"},
    {"AgriData", "LC_BtBnPasOk", "BtBnPasOk"},
    {"AgriData", "LC_FiltreCsv", kWindow, S::Kept},
};
// The database export and import progress windows.
constexpr CaptionEntry kEcrireAccess[] = {
    {"EcrireAccess", "LC_EcrireAccessFrm", kWindow},
    named("EcrireAccess", "LC_BtBnAnnuler"),
};
// Laid out like kEcrireAccess, but each table has an LC_BtBnAnnuler in its own section, so the two
// buttons can read differently.
constexpr CaptionEntry kLireAccess[] = {
    {"LireAccess", "LC_LireAccessFrm", kWindow},
    named("LireAccess", "LC_BtBnAnnuler"),
};
// The Monte Carlo draws table and its statistics.
constexpr CaptionEntry kMCarloResControls[] = {
    // The label adds " ;" to it: a table text holds no ';'.
    {"MCarloRes", "LC_LabAgriculteur", kWindow, S::Kept},
    named("MCarloRes", "LC_BtBnImp"),
    {"Forme00", "LC_BtBnExcel", "BtBnExcel"},
    {"Forme00", "LC_BtBnExcel_Hint", "BtBnExcel", S::ToolTip},
    named("MCarloRes", "LC_BtBnGraphe"),
};
// Kept out of kMCarloResControls, so that the common rows bring no title and can serve two
// windows.
constexpr CaptionEntry kMCarloResTitle[] = {{"MCarloRes", "LC_MCarloResFrm", kWindow}};
// Rows that kMCarloRes has and kMCarloRes1 does without. No slot is written for the hints: the key
// with its _Hint ending is all that named() is given, so that ending must not be dropped.
constexpr CaptionEntry kMCarloResOwn[] = {
    named("MCarloRes", "LC_BtBnGrapheSel"),
    named("MCarloRes", "LC_BtBnGrapheSel_Hint"),
    named("MCarloRes", "LC_BtBnMinMax"),
    named("MCarloRes", "LC_BtBnCalculSel"),
    named("MCarloRes", "LC_BtBnCalculSel_Hint"),
    named("MCarloRes", "LC_BtBnSupA"),
    named("MCarloRes", "LC_BtBnSupA_Hint"),
    named("MCarloRes", "LC_BtBnInfA"),
    named("MCarloRes", "LC_BtBnInfA_Hint"),
};
// The section is "MCarloRes1" for the title only; the common controls joined behind it keep the
// sections "MCarloRes" and "Forme00".
constexpr CaptionEntry kMCarloRes1Title[] = {{"MCarloRes1", "LC_MCarloRes1Frm", kWindow}};
// One title, five common rows and nine of its own make fifteen entries.
constexpr auto kMCarloRes = join(kMCarloResTitle, kMCarloResControls, kMCarloResOwn);
// Six entries, the title and the five common rows. A row added to kMCarloResControls shows up here
// as well as in kMCarloRes; one meant for the fuller window alone belongs in kMCarloResOwn.
constexpr auto kMCarloRes1 = join(kMCarloRes1Title, kMCarloResControls);

// The procedures' manager, definition window and element trees, the rule editor
// and its action list.
constexpr CaptionEntry kGereProcedure[] = {
    {"GereProcedure", "LC_GereProcedureFrm", kWindow},
    named("GereProcedure", "LC_BtBnLesProcedures"),
    {"GereProcedure", "LC_GBAtelier", "GBAtelier"},
};
// LC_BtExe goes to both BtExe and BtFichier, so the two buttons read the same. The three choices
// of RGTraitement have their digit in the key as well as in the control's name, which lets them go
// through named(). The rows for RGModifiable are those of kIndicateur.
constexpr CaptionEntry kDefProcedure[] = {
    {"DefProcedure", "LC_DefProcedureFrm", kWindow},
    {"DefProcedure", "LC_BtExe", "BtExe"},
    {"DefProcedure", "LC_BtExe", "BtFichier"},
    named("DefProcedure", "LC_LabExecutable"),
    named("DefProcedure", "LC_LabFichierTransfert"),
    named("DefProcedure", "LC_BtBnExecuter"),
    named("DefProcedure", "LC_RGTraitement"),
    named("DefProcedure", "LC_RGTraitement0"),
    named("DefProcedure", "LC_RGTraitement1"),
    named("DefProcedure", "LC_RGTraitement2"),
    named("DefProcedure", "LC_BtBnSup_Hint"),
    named("DefProcedure", "LC_BtBnVideTout_Hint"),
    named("DefProcedure", "LC_BtBnStocker"),
    named("DefProcedure", "LC_GBElements"),
    {kShared, "LC_BtBnDico", "BtBnDico"},
    {kShared, "LC_RGModifiable", "RGModifiable"},
    {kShared, "LC_Non", "RGModifiableNon"},
    {kShared, "LC_Oui", "RGModifiableOui"},
    {kShared, "LC_LabProcedure", "LabProcedure"},
    {kShared, "LC_LabelModifie_A", "LabelModifie"},
};
// RG, RG0 and RG1 go through named() with keys of this section. The shared LC_RG and those of
// "QuelExcelCSV" and "Conversion" are other texts, so the section may not be changed to one of
// those.
constexpr CaptionEntry kTVDonProcedure[] = {
    {"TVDonProcedure", "LC_TVDonProcedureFrm", kWindow},
    named("TVDonProcedure", "LC_RG"),
    named("TVDonProcedure", "LC_RG0"),
    named("TVDonProcedure", "LC_RG1"),
    named("TVDonProcedure", "LC_GBDon"),
    named("TVDonProcedure", "LC_GBRes"),
    named("TVDonProcedure", "LC_BtBnRafraichir"),
};
// BtDico takes LC_BtBnDico here, whereas kAgriSaisie puts the shared key LC_BtDico on a control of
// the same name. These are two keys and may hold different words.
constexpr CaptionEntry kDefAction[] = {
    {"DefAction", "LC_DefActionFrm", kWindow},
    named("DefAction", "LC_GBAction"),
    named("DefAction", "LC_LabRegle"),
    named("DefAction", "LC_GBCondition"),
    {kShared, "LC_BtBnDico", "BtDico"},
    {kShared, "LC_BtMotCle", "BtMotCle"},
    {kShared, "LC_LabelModifie_A", "LabelModifie"},
};
constexpr CaptionEntry kLBChoixAction[] = {
    {"LBChoixAction", "LC_LBChoixActionFrm", kWindow},
};

// Binds each lookup name to its rows. The name need not be a section: "Classeur" takes its texts
// from "Forme00" and "Atelier". Names have to stay unique, because captionTable stops at the first
// match and would never reach a second row of the same name. Parts such as kTrendControls are not
// listed, as they are reached through the joined tables. A new table needs a row here, since the
// constants above are private to this source file.
constexpr CaptionTable kTables[] = {
    {"Forme0", kForme0},
    {"Forme00", kForme00},
    {"Classeur", kClasseur},
    {"Forme01", kForme01},
    {"QuelExcelCSV", kQuelExcelCSV},
    {"GereCatItem", kGereCatItem},
    {"GereCatVariable", kGereCatVariable},
    {"GereCatZone", kGereCatZone},
    {"GereCalendrier", kGereCalendrier},
    {"DefItem", kDefItem},
    {"DefZone", kDefZone},
    {"DefVariable", kDefVariable},
    {"DefBestiaux", kDefBestiaux},
    {"DefCalendrier", kDefCalendrier},
    {"SysUnite", kSysUnite},
    {"Espece", kEspece},
    {"Tva", kTva},
    {"AgriSaisie", kAgriSaisie},
    {"Treso", kTreso},
    {"LBSysUnit", kLBSysUnit},
    {"LBTva", kLBTva},
    {"GereAtelier", kGereAtelier},
    {"Atelier", kAtelier},
    {"GereIndic", kGereIndic},
    {"Indicateur", kIndicateur},
    {"GereEtat", kGereEtat},
    {"GereComparaison", kGereComparaison},
    {"DefEtatSortie", kDefEtatSortie},
    {"TravCal", kTravCal},
    {"TravGraph", kTravGraph},
    {"AtelierMDetail", kAtelierMDetail},
    {"AtelierMDetailPerenne", kAtelierMDetailPerenne},
    {"AtelierMarge", kAtelierMarge},
    {"Troupeau", kTroupeau},
    {"LBChoixBestiaux", kLBChoixBestiaux},
    {"ChoixMotif", kChoixMotif},
    {"LBMarge", kLBMarge},
    {"LBCompAgri", kLBCompAgri},
    {"AgriClasst", kAgriClasst},
    {"LBTypeZone", kLBTypeZone},
    {"TVChoixComp", kTVChoixComp},
    {"AgriAtelierMarge", kAgriAtelierMarge},
    {"Commercialisation", kCommercialisation},
    {"SituDepart", kSituDepart},
    {"TresoGraph", kTresoGraph},
    {"TresoRes", kTresoRes},
    {"Resultat", kResultat},
    {"TresoDefOccc", kTresoDefOccc},
    {"TresoRepart", kTresoRepart},
    {"FenRepartDef", kFenRepartDef},
    {"FenRepart", kFenRepart},
    {"SortieEcran", kSortieEcran},
    {"QuiUtilise", kQuiUtilise},
    {"Assol", kAssol},
    {"LesStocks", kLesStocks},
    {"CopierDans", kCopierDans},
    {"LBProduit", kLBProduit},
    {"ResGraph", kResGraph},
    {"Conversion", kConversion},
    {"LBConversion", kLBConversion},
    {"Erreur", kErreur},
    {"NoteAgri", kNoteAgri},
    {"NoteEnsemble", kNoteEnsemble},
    {"AProposFrm", kAPropos},
    {"Effacer", kEffacer},
    {"LBChoix", kLBChoix},
    {"LBChoixMC", kLBChoixMC},
    {"ErreurImmoSommaire", kErreurImmoSommaire},
    {"ErreurFinSommaire", kErreurFinSommaire},
    {"TypeEmpLT", kTypeEmpLT},
    {"TypeEmpCT", kTypeEmpCT},
    {"TypePlact", kTypePlact},
    {"TypeAmor", kTypeAmor},
    {"GereAgri", kGereAgri},
    {"Ensemble", kEnsemble},
    {"NouvAgri", kNouvAgri},
    {"GereEnsemble", kGereEnsemble},
    {"MvtAnnee", kMvtAnnee},
    {"LBSelectionAgri", kLBSelectionAgri},
    {"LBToutAgri", kLBToutAgri},
    {"LBToutEnsemble", kLBToutEnsemble},
    {"TriAgri", kTriAgri},
    {"NPDef", kNPDef},
    {"Simulation", kSimulation},
    {"AleaPrix", kAleaPrix},
    {"GereAleaPrix", kGereAleaPrix},
    {"GereAleaRdt", kGereAleaRdt},
    {"GereAleaVariable", kGereAleaVariable},
    {"AlVariable", kAlVariable},
    // the quantity trend editor
    {"AleaRdt", kAleaRdt},
    // the batch change window and "Import Delta"
    {"AgriData", kAgriData},
    {"ImpDelta", kImpDelta},
    // the long-duration table
    {"SortieLD", kSortieLD},
    // the Monte Carlo draws table and its statistics
    {"MCarloRes", kMCarloRes},
    {"MCarloRes1", kMCarloRes1},
    // the simulation definition
    {"AgriDefSim", kAgriDefSim},
    // the frequency window
    {"Frequence", kFrequence},
    // the procedures' windows and the rule editor
    {"GereProcedure", kGereProcedure},
    {"DefProcedure", kDefProcedure},
    {"TVDonProcedure", kTVDonProcedure},
    {"DefAction", kDefAction},
    {"LBChoixAction", kLBChoixAction},
    // the database export and import
    {"EcrireAccess", kEcrireAccess},
    {"LireAccess", kLireAccess},
};

}  // namespace

// For callers that go through the rows of the whole set and not those of a single window. The span
// views static data, so it stays valid for the whole run and nothing has to be freed.
std::span<const CaptionTable> captionTables() { return kTables; }

// Matches the whole name, case included: neither "effacer" nor "EffacerFrm" finds "Effacer". The
// rows come back in the order they are written in the table, and the caller has to apply them from
// first to last for the rule that later rows win to hold.
std::span<const CaptionEntry> captionTable(std::string_view name) {
    // A plain scan from the top, so a name near the end, such as "LireAccess", is compared with
    // the rows before it first. The order of kTables has no effect on the result as long as the
    // names are unique.
    for (const CaptionTable& t : kTables)
        if (t.name == name) return t.entries;
    // An unknown name is not reported as an error. The span is empty, so a loop over it sets
    // nothing; a caller that must notice a misspelt name has to test for the empty result.
    return {};
}

}  // namespace tarvel::shell
