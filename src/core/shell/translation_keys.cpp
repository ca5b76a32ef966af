#include "shell/translation_keys.h"

#include "shell/help_book.h"

#include <map>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "access/activities_texts.h"
#include "access/dictionary_steps.h"
#include "access/farms_texts.h"
#include "access/finance_texts.h"
#include "datafile/DataFileTexts.h"
#include "exchange/change_run.h"
#include "exchange/procedure_texts.h"
#include "access/access_texts.h"
#include "farm/farm_selection.h"
#include "model/read_texts.h"
#include "common/safe_format.h"
#include "common/shared_text_keys.h"
#include "output/activity_printout.h"
#include "output/crop_allocation.h"
#include "output/farm_csv_tables.h"
#include "output/item_list_printout.h"
#include "output/output_dispatch.h"
#include "output/quantity_printout.h"
#include "output/text_report.h"
#include "output/statement.h"
#include "sets/population.h"
#include "shell/window_captions.h"
#include "treasury/treasury_chart.h"
#include "treasury/treasury_texts.h"
#include "variation/quantity_pick.h"
#include "variation/variable_values.h"
#include "variation/monte_carlo.h"
#include "access/herd_states_steps.h"

namespace tarvel::shell {

namespace {

// Long work followed in a progress dialog.
constexpr std::string_view kWorkProgressTexts[] = {"L_Arreter", "L_ResultatsEnsemble", "L_SyntheseEnsemble"};

// The farm heading of every spreadsheet file.
constexpr std::string_view kSpreadsheetHeadingTexts[] = {"L_EnteteAgri",      "L_EnteteVariante", "L_EnteteCriteres",
                                                        "L_AleaPrixProduit", "L_AleaPrixCharge", "L_AleaRendement",
                                                        "L_AleaQuantCharge", "L_AleaExternalite"};

constexpr std::string_view kMainFormTexts[] = {
    "L_PasMemoire", "L_AOuvrir", "L_Ecran", "L_Affichage", "L_Ouvrir", "L_Nouveau", "L_EcraserQ",
    "L_EcraseFic", "L_SauverSous", "L_PasFicOuv", "L_PasAgri", "L_PasEnsemble", "L_NouvDef", "L_Note",
    "L_FiltreTarvel", "L_FiltreXml", "L_EnvoiXml", "L_FichierTitre",
    // the grid sent to a workbook and read back
    "L_Excel", "L_EnvoyerExcel", "L_ClasseurExcel", "L_PasTableur", "L_ExcelCellule",
};

constexpr std::string_view kMainCaptions[] = {
    "LC_Fichier1", "LC_Nouveau", "LC_Ouvrir", "LC_Enregistrer", "LC_Enregistrersous", "LC_LireDonGlob",
    "LC_ImportDon", "LC_LireAccess", "LC_EcrireAccess", "LC_APropos", "LC_BtAgriEnCours", "LC_BtBnXml",
    "LC_GBItemAtelier", "LC_GBItemAgri", "LC_GBItemFamille", "LC_Atelier", "LC_Divers",
    "LC_GBLangue", "LC_BtBnEffectifs", "LC_BitBtn1", "LC_BtPhase_Hint", "LC_BtZoneType_Hint", "LC_BtBnXml_Hint",
    "LC_Aide1_Hint", "LC_LabNom",
    // list entries
    "LC_Produits", "LC_Charges", "LC_Exter", "LC_Troupeaux", "LC_PerTrav", "LC_ChStruct", "LC_DepDiv",
    "LC_RecDiv", "LC_RecFam", "LC_DepFam", "LC_Var", "LC_Cultures", "LC_Animaux", "LC_Perennes",
    "LC_Pluri", "LC_Prix", "LC_Quant",
    // the File menu's "Import Delta"
    "LC_ImportDelta",
    // the Procedures menu
    "LC_Procedures", "LC_GereProcedure", "LC_DefAction",
};

// The procedures' windows and the rule editor.
constexpr std::string_view kProcedureDefinitionTexts[] = {
    "L_LancerQ", "L_Procedure", "L_EffQ", "L_PasDExe", "L_PasFTrf", "L_JStockPas", "L_NonModifiable",
    "L_RemplacerQ", "L_Attention", "L_PasAgri", "L_AgriDisparu", "L_EnCours", "L_Fini", "L_TousFichiers",
    "L_FichierCsv"};
constexpr std::string_view kProcedureManagerTexts[] = {
    "L_PasCat", "L_NouvProc", "L_PasNom", "L_Existe", "L_Erreur", "L_RienACop", "L_Prob", "L_CopieDe",
    "L_PasSel", "L_Impo", "L_ModifNom", "L_SupQ", "L_OrdreModif", "L_NomDefautQ", "L_Indiquer",
    "L_LesProcedures", "L_Filtre", "L_PasFichierDonnees"};
constexpr std::string_view kProcedureTreeTexts[] = {
    "L_Tout", "L_Production", "L_Assolement", "L_Animaux", "L_Produits", "L_Charges", "L_Variables",
    "L_ChStruct", "L_RecDiv", "L_DepDiv", "L_Externalites", "L_Immobilisation", "L_Financement", "L_RecFam",
    "L_DepFam", "L_TendProduits", "L_TendCharges", "L_Prix", "L_Quantites", "L_Ensembles",
    // the summary rows of a farm's fixed assets and financing
    "L_VResiduelle", "L_Amortissement", "L_Achat", "L_Revente", "L_PlusValue", "L_MoinsValue", "L_ProdImmo",
    "L_DetteLT", "L_RembLT", "L_InteretLT", "L_NouveauxLT", "L_DetteCT", "L_RembCT", "L_InteretCT", "L_NouveauxCT"};
constexpr std::string_view kRuleEditorTexts[] = {"L_AbsSurface", "L_AbsTotalite"};

// Notices of the formula evaluator.
constexpr std::string_view kCompilTexts[] = {
    "L_EltSansValeur", "L_IndicBoucle", "L_IndicInco", "L_NonFini", "L_DivZero0", "L_HorsNombres0", "L_ReseauInconnu",
    // the accounts of the results that no statement names
    "L_CompteVentesAni", "L_CompteAchatsAni", "L_CompteProdImmoFam", "L_CompteTotDep", "L_CompteTotRec",
    "L_CompteTresoIni", "L_CompteEmpLTP", "L_CompteEmpCTP", "L_CompteAutreEmpLT", "L_CompteAutreEmpCT",
    "L_ComptePlactP", "L_ComptePetit", "L_CompteImmoGlobal",
    // the compiler's errors: what is wrong, and where
    "L_ErrPosition", "L_ErrFin", "L_ErrPasNombre", "L_ErrPasFini", "L_ErrAvantOp", "L_ErrApresOp",
    "L_ErrApresMoins", "L_ErrAttendu", "L_ErrAttenteElt", "L_ErrDate", "L_ErrDateBornes", "L_ErrDateParF",
    "L_ErrAttenteTotal", "L_ErrSiParO", "L_ErrSiParF", "L_ErrCondition", "L_ErrComparaison", "L_ErrOpManquant", "L_CalculeApres",
    "L_ErrParSeule", "L_ErrImbrique", "L_ErrExposant", "L_ErrPartieInco"};

// The population scenario editor's messages and grid headings.
constexpr std::string_view kPopulationEditorTexts[] = {"L_PasEnsemble", "L_NouveauT",   "L_DefNom",      "L_Existe",
                                                       "L_EffaceToutQ", "L_Nettoyer",   "L_ChoisirAgri", "L_PasPourcent",
                                                       "L_PasScenario", "L_EffSur",     "L_Disparu",
                                                       "L_PasPourcent0a100", "L_Depasse100"};

// The price trend editor and its item picker.
constexpr std::string_view kPriceTrendTexts[] = {"L_Base",       "L_Doublon",    "L_DoublonT",
                                                 "L_RemplacerQ", "L_RemplacerT", "L_DivZero"};
constexpr std::string_view kPriceTrendPickerTexts[] = {"L_LesProduits", "L_LesCharges", "L_LesExternalites",
                                                       "L_LesVariables"};

// The variable trend editor: its two headings and its title by kind.
constexpr std::string_view kVariableEditorTexts[] = {"L_Variable", "L_Base", "L_TitreTendance", "L_TitreScenario"};

constexpr std::string_view kDefinitionTexts[] = {"L_Aucun",   "L_LimDate",  "L_LimDateM", "L_SimSur",
                                                 "L_CestSur", "L_An",       "L_VoirMC",   "L_Agrandir",
                                                 "L_Diminuer", "L_Ans",     "L_BienSur", "L_VarSerieUtilisee",
                                                 "L_SerieUtilisee", "L_LettreChaine", "L_SerieTropLongue"};

constexpr std::string_view kPurgeTexts[] = {"L_NettoyerQ", "L_NettoyerT"};
// The message log's count of the lines it did not keep.
constexpr std::string_view kErrorLogTexts[] = {"L_LignesNonGardees", "L_LigneRedite"};

// The calculation's lines for rows left without schedule: the row's name, the reason.
constexpr std::string_view kScheduleLineTexts[] = {"L_SansEchEmpLT", "L_SansEchEmpCT", "L_SansEchSub",
                                                   "L_SansEchPlact", "L_SansAmorImmo"};

// The herd simulation's messages and log lines.
constexpr std::string_view kHerdSimulationTexts[] = {"L_LigneRetiree", "L_OrigineHors",  "L_NaissancesHors",
                                                     "L_HorsTroupeau", "L_DestInconnue", "L_TypeInconnu",
                                                     "L_MvtSupprime",  "L_ASimuler",     "L_ProbDonnees",
                                                     "L_SimRefaite"};

// The title of a tree picker its opener gives none.
constexpr std::string_view kTreePickerTexts[] = {"L_TVChoixFrm"};

// Texts of Qt's dialogs that Qt's own translation files leave in English.
constexpr std::string_view kQtTexts[] = {"L_Dossier", "L_Lecteur", "L_Inconnu"};

// The grid windows' shared cell-check texts, and the spreadsheet dialog's captions.
constexpr std::string_view kGridFormTexts[] = {"L_ErrDate",   "L_ErrMois",   "L_ErrAn",       "L_ErrNbJour",  "L_NomDonne",
                                               "L_PasNombre", "L_PasEntier", "L_HorsLimites", "L_CarControle", "L_CarNonAdmis"};

// The labour-needs rows of the output table, and the chart window's captions.
constexpr std::string_view kOutputTableTexts[] = {
    "L_BesTrav", "L_DispoT", "L_TravNec", "L_TravDispo", "L_HDispo", "L_HManq", "L_HExces",
    // the fixed headings and captions of the tables
    "L_Nom", "L_Total", "L_Valeurs", "L_Quantites", "L_BesoinsTravail", "L_Immobilisation",
    // the schedules' headings
    "L_Annuite", "L_DontCapital", "L_DontInteret", "L_ResteDu", "L_Capital", "L_Remboursement", "L_Interet",
    "L_InteretPlact", "L_Disponible", "L_Creance", "L_Amortissement", "L_ValResid"};

// The labour window's messages and captions.
constexpr std::string_view kLabourWindowTexts[] = {"L_PasCal", "L_PasPeriode", "L_CalNonDef", "L_TotBesoinsTrav"};

// Row titles of the movement editor's summary grid.
constexpr std::string_view kMovementEditorTexts[] = {"L_Debut",  "L_Vente",  "L_Achat",  "L_Ne",
                                                     "L_Mort",   "L_Entree", "L_Sortie", "L_Fin",
                                                     "L_TropGrand", "L_VenteMax"};

constexpr std::string_view kUnitSystemTexts[] = {
    "L_Titre1", "L_Titre2", "L_Titre3", "L_Titre4", "L_Titre5", "L_Titre6", "L_ImpoChg_monnaie",
    "L_PasUniteAtelier", "L_PasUniteEntreprise", "L_Pas_UniteRegion", "L_PasRatio21", "L_Ratio21Nul",
    "L_PasRatio31", "L_Ratio31Nul", "L_PasMonnaie", "L_PlusMonnaie", "L_Ratio21Pas1", "L_Ratio32Pas1",
};
constexpr std::string_view kUnitSystemCaptions[] = {"LC_LabMonnaie"};

constexpr std::string_view kCategoryManagerTexts[] = {
    "L_PasSel", "L_Impo", "L_ModifNom", "L_NouvCat", "L_RienACop", "L_Prob", "L_PasNom", "L_Existe", "L_Erreur",
    "L_JSup", "L_Sup", "L_Exter", "L_RecDiv", "L_DepDiv", "L_ChStruct", "L_RecFam", "L_DepFam",
};
constexpr std::string_view kHerdGridTexts[] = {"L_MvtTroupeau", "L_Titre", "L_PasValInv", "L_PasPrix",
                                                "L_PasOrigine", "L_OretDest", "L_MemeOrig", "L_AttSupp"};
constexpr std::string_view kActivityManagerTexts[] = {"L_NouvCatCopDe", "L_ModifNomCat", "L_PasCatSel",
                                                       "L_NouvAtelier",  "L_AtUtil",      "L_ModifNomAt"};
constexpr std::string_view kSpeciesTexts[] = {"L_Espece", "L_DebAmor", "L_Maxi",  "L_Util",
                                              "L_PasEsp", "L_Dur100",  "L_MisA1", "L_Incoherent"};
// The activity editor's texts and captions.
constexpr std::string_view kActivityEditorTexts[] = {"L_Derobe", "L_TitreProduit", "L_TitreVol", "L_Avant1",
                                                     "L_Ent",    "L_Fam",          "L_Repro",    "L_Autre"};
// The margin tables of an activity.
constexpr std::string_view kDetailedMarginTexts[] = {
    "L_TitreGrille", "L_AvtQuant", "L_Quant",  "L_Valeur",  "L_MargeDet", "L_MargeUnit", "L_SousTot",
    "L_TotProd",     "L_TotCharge", "L_TotChvol", "L_Travail", "L_Besoins",  "L_Heure",     "L_MargeDe"};
constexpr std::string_view kMarginSummaryTexts[] = {"L_Moy", "L_ChVol", "L_MargeCum"};
constexpr std::string_view kProductGridTexts[] = {"L_Titre", "L_PrixEg1", "L_UnParDef"};
constexpr std::string_view kCalendarEditorTexts[] = {
    "L_Periode", "L_Debut", "L_Fin", "L_HJ", "L_Dispo", "L_Jours", "L_JDispo", "L_HDispo", "L_PasNom", "L_Plus100",
    "L_CarInval", "L_PasDeb", "L_PasFin", "L_PasHparJour", "L_DispoBizarre", "L_Duree0", "L_Duree365", "L_Rajout",
    "L_PerDef", "L_SupQ"};
// The managers of output states and comparison series, and their definition window.
constexpr std::string_view kStateManagerTexts[] = {"L_NCatCopDe", "L_PasSel", "L_NEtat", "L_NComp", "L_Sup",
                                                   "L_RienACop",  "L_Prob",   "L_Impo",  "L_ModNom", "L_PasNom",
                                                   "L_Existe",    "L_Erreur", "L_CopDe"};
constexpr std::string_view kStateDefinitionTexts[] = {"L_Titre", "L_Titre2"};

// The indicator manager's and editor's messages.
constexpr std::string_view kIndicatorManagerTexts[] = {
    "L_PasNom", "L_Existe", "L_Erreur", "L_NouvIndic", "L_PasCat", "L_RienACop", "L_Prob", "L_CopieDe", "L_PasSel",
    "L_Impo", "L_ModifNom", "L_Utilise", "L_SupQ", "L_CatCopDe", "L_NettoyerQ", "L_Nettoyer", "L_OrdreModif"};
constexpr std::string_view kIndicatorEditorTexts[] = {"L_PasAgri", "L_TitreIndic", "L_EffaceTout", "L_Nettoyer",
                                                       "L_NommeParti"};

// Message texts the windows look up when they show them, by section.
constexpr std::pair<std::string_view, std::string_view> kWindowTexts[] = {
    {shell::kHelpNoticeSection, shell::kHelpNoticeKey},
    {"GereCatItemFrm", "L_TroupeauUtil"},
    {"EspeceFrm", "L_PasDebAmor"},
    {"EspeceFrm", "L_Annees123"},
    {"EspeceFrm", "L_CreerQ"},
    {"GereEspeceFrm", "L_DureeModif"},
    {"GereEspeceFrm", "L_ARevoir"},
    {"GereEspeceFrm", "L_ADesElts"},
    {"GereEspeceFrm", "L_VraimentSup"},
    {"GereEspeceFrm", "L_CopieEspece"},
    {"GereEspeceFrm", "L_ModifNomEsp"},
    {"GereCalendrierFrm", "L_CalUtil"},
    {"AtelierFrm", "L_PasQuantite"},
    {"AtelierFrm", "L_PasCharge"},
    {"AtelierFrm", "L_PasProduit"},
    {"AtelierFrm", "L_Erreur"},
    {"AtelierFrm", "L_NomEfface"},
    {"AtelierFrm", "L_ProduitDabord"},
    {"AtelierFrm", "L_ProdImmo"},
    {"AtelierFrm", "L_PasDebAmor"},
    {"AtelierFrm", "L_PasDurAmor"},
    {"AtelierFrm", "L_Vider"},
    {"AtelierFrm", "L_RevoirCal"},
    {"AtelierFrm", "L_CalSansPeriode"},
    {"AtelierFrm", "L_SupBesoinsQ"},
    {"TravCalFrm", "L_AFaire"},
    {"LBProduitFrm", "L_AChangerQ"},
    {"LBProduitFrm", "L_DejaDefini"},
    {"TroupeauFrm", "L_Recommencer"},
    {"TroupeauFrm", "L_DejaPresent"},
    {"TroupeauFrm", "L_AIntroduire"},
    {"TroupeauFrm", "L_NouvTroupeau"},
    {"TroupeauFrm", "L_AEffacer"},
    {"MemoireFrm", "L_Titre"},
    {"MemoireFrm", "L_Info"},
    {"MemoireFrm", "L_Dispo"},
    {"MemoireFrm", "L_Libre"},
    {"MemoireFrm", "L_Physique"},
    {"MemoireFrm", "L_Virtuelle"},
    {"MemoireFrm", "L_Page"},
    {"MemoireFrm", "L_Ressources"},
    {"MemoireFrm", "L_MemLibre"},
    {"MemoireFrm", "L_PcLibre"},
    {"MemoireFrm", "L_Octets"},
    {"MemoireFrm", "L_Ko"},
    {"MemoireFrm", "L_Mo"},
    {"MemoireFrm", "L_Go"},
    {"ConversionFrm", "L_SupConvQ"},
    {"ConversionFrm", "L_NouvConv"},
    {"ConversionFrm", "L_DonnerNom"},
    {"Forme00Frm", "L_Correction"},
    {"Forme00Frm", "L_ErreurT"},
    {"Forme00Frm", "L_PressePapier"},
    {"Forme00Frm", "L_CelluleFixe"},
    {"Forme00Frm", "L_PasDeCollage"},
    {"Forme00Frm", "L_CsvEchec"},
    {"Forme00Frm", "L_CsvProbleme"},
    {"Forme00Frm", "L_CsvPasChoix"},
    {"Forme00Frm", "L_CsvImpossible"},
    {"TVDicoFrm", "L_PasPlusDe10"},
    {"TVDicoFrm", "L_Probleme"},
    {"Forme00Frm", "L_NonChoisi"},
    {"AtelierFrm", "L_PasCalACopier"},
    {"AtelierFrm", "L_PasBesoins"},
    {"AtelierFrm", "L_NbPeriodes"},
    {"AtelierFrm", "L_RemplacerQ"},
    {"AtelierFrm", "L_ARemplacer"},
    {"TravCalFrm", "L_Duree0"},
    {"TravCalFrm", "L_BesoinsNuls"},
    {"TravCalFrm", "L_PasBesoins"},
    {"TravCalFrm", "L_Incomplet"},
    {"AgriAtelierMargeFrm", "L_TotProd"},
    {"AgriAtelierMargeFrm", "L_TotCharge"},
    {"AgriAtelierMargeFrm", "L_Detail"},
    {"AgriAtelierMargeFrm", "L_Synthese"},
    // The XML export.
    {"Xml", "L_XmlNonEcrit"},
    // the Monte Carlo draws table and its statistics
    {"MCarloResFrm", "L_AFaire"},
    {"MCarloRes1Frm", "L_Minimum"},
    {"MCarloRes1Frm", "L_Moyenne"},
    {"MCarloRes1Frm", "L_Maximum"},
    {"MCarloRes1Frm", "L_MaxGraphe"},
};

// The farm grid: row-check messages, then the titles of its sections.
constexpr std::string_view kFarmEntryTexts[] = {
    "L_ErrEmpDur", "L_ErrSub", "L_ErrAm", "L_ErrDateAn",  // cell control
    "L_PasDon",  // no past values
    "L_LiNonSup",  // a computed formula line kept
    "L_ErrPasSurf", "L_ErrPasDatePlant", "L_ErrArrach", "L_ErrDurTropL", "L_ErrPasMontant",
    "L_ErrPasDuree", "L_ErrPasTaux", "L_ErrPasTaux2", "L_ErrPasDur2", "L_ErrDurSup50",
    "L_ErrPasTypEmp", "L_ErrPasDateReal", "L_ErrPasDateRembEmp", "L_ErrPasEPEmp", "L_ErrIntEmpCT",
    "L_ErrTypePlact", "L_ErrPasDateTerme", "L_ErrPbDate", "L_ErrPasValNeuf", "L_ErrPasDateAchat",
    "L_ErrPasTypAmor", "L_ErrPasDurAmor", "L_ErrPasVal", "L_ErrPasDate", "L_ErrEcheancier",
    "L_ErrNombre", "L_ErrCarControle", "L_ErrMontantNeg", "L_ErrTaux", "L_ErrAnPlant",
    // why no schedule can be computed
    "L_ErrEchDuree", "L_ErrEchDuree2", "L_ErrEchSup50", "L_ErrEchRembAvant", "L_ErrEchRembApres",
    "L_ErrEchType", "L_ErrEchFrequence", "L_ErrEchRembCT", "L_ErrEchTerme", "L_ErrEchVente",
    "L_ErrEchDiffere", "L_ErrEchDate", "L_ErrEchDebut", "L_ErrEchTropGrand",
    "L_Nom", "L_TitrePer", "L_TitreViv", "L_EMP", "L_Montant",
    "L_Dur1", "L_Taux1", "L_Dur2", "L_Taux2", "L_Type",
    "L_Real", "L_Remb", "L_EouP", "L_TitreEmp", "L_TitreSub",
    "L_TitrePlact", "L_TitreOccc", "L_TitreImmo", "L_TitrePetit", "L_TitreCrDette",
    "L_TitrePolStock", "L_TitrePasse", "L_DetteLT", "L_RembCapLT", "L_IntLT",
    "L_NouvLT", "L_DetteCT", "L_RembCapCT", "L_IntCT", "L_NouvCT",
    "L_V_Resid", "L_Amor", "L_Achat", "L_Revente", "L_PlusVal",
    "L_MoinsVal", "L_ProdImmo", "L_PrixRevient",
};

// The formula lines and choices of the summary check windows.
constexpr std::string_view kAssetSummaryTexts[] = {
    "L_LaFormule", "L_ValResid", "L_ValResidN",      "L_Amor", "L_Achat",      "L_Revente",
    "L_ProdImmo",  "L_NonVerif", "L_ValResiduelles", "L_Amors", "L_NeRienFaire",
};
constexpr std::string_view kFinanceSummaryTexts[] = {
    "L_LaFormule", "L_DetteN", "L_DetteN1", "L_RembourN", "L_NouveauN",
    "L_NonVerif",  "L_Dette",  "L_Rembour", "L_NeRienFaire",
};
// The farm list's messages and column titles.
constexpr std::string_view kSalesPlanTexts[] = {
    "L_Annee",  "L_Message",  "L_MessT", "L_Quant",       "L_Prix",   "L_Valeur",   "L_PasProd",
    "L_TotVendu", "L_TotProduit", "L_Continuer", "L_QVendu", "L_VVendu", "L_StockQ", "L_StockV",
    "L_MemeAn", "L_PasVenteAvt", "L_Eff", "L_EffTt", "L_Ok", "L_TropVentes", "L_VenteImpo",
    // the production grid's row titles
    "L_Production", "L_ValInventaire", "L_Reste",
    // sales above the production
    "L_VenteSupProd",
};
constexpr std::string_view kFarmListTexts[] = {"L_PasAgri", "L_ADesVar", "L_SupQ",  "L_Elaguer",
                                               "L_VarDe",   "L_NbVar",   "L_NoVar", "L_VarUtilisees",
                                               "L_Duree",   "L_SupToutesVar"};
// The set editor's title, column title and questions.
constexpr std::string_view kSetEditorTexts[] = {"L_NbType", "L_NVar", "L_EffQ", "L_Abandon",
                                                "L_Vide",   "L_SupQ", "L_SupQ2"};
// The items of the choice of how farms are chosen; the untick question of the farm check list.
constexpr std::string_view kSelectionChoiceTexts[] = {"L_Manuel", "L_Tri", "L_Addition", "L_Extraire"};
constexpr std::string_view kFarmCheckListTexts[] = {"L_DejaDansEnsemble", "L_Suppression"};
// The sets manager's column titles, name boxes, messages and variant tree.
constexpr std::string_view kSetManagerTexts[] = {"L_Existe", "L_Ens",         "L_NbVar",         "L_NoVar",
                                                 "L_ACopierSous", "L_Renommer", "L_PasEnsemble", "L_ArbreVariantes"};

// The variation set managers (L_Sup is listed with the activity manager's texts).
constexpr std::string_view kVariationManagerTexts[] = {
    "L_Prod",         "L_Charge",       "L_Exter",        "L_PrixTendProd", "L_PrixScenProd", "L_PrixTendCha",
    "L_PrixScenCha",  "L_QuantTendProd", "L_QuantScenProd", "L_QuantTendCha", "L_QuantScenCha", "L_QuantTendExt",
    "L_QuantScenExt", "L_NouvTend",     "L_NouvScen",     "L_NouvTendCop",  "L_Rien",         "L_Pb",
    "L_Util",         "L_PasSel",       "L_ModifTend",    "L_ModifScen",    "L_PasNom",       "L_Existe",
    "L_ProbPrix",     "L_ProbRdt",      "L_ProbVariable",
    // the variables' tree: its two kinds, and the names asked under each
    "L_TendVar", "L_ScenVar", "L_NouvTendVar", "L_NouvScenVar"};

// The farm dialog: create, copy, rename, variants.
constexpr std::string_view kFarmDialogTexts[] = {"L_Agri",     "L_NbVar",    "L_NoVar",     "L_Existe", "L_Erreur",
                                                 "L_CopieDe",  "L_Modifier", "L_VarDe",     "L_ACopSous", "L_ModNomEn",
                                                 "L_ModNomVar", "L_VAR",     "L_ValInconnue"};

// The farm window: section titles and captions, its messages and the copy commands.
constexpr std::string_view kFarmWindowTexts[] = {
    "L_Perenne", "L_Animaux", "L_Pluri", "L_Variable", "L_ChOpe", "L_ChStruct",
    "L_RecDiv", "L_DepDiv", "L_ExtNeg", "L_ExtPos", "L_RecPriv", "L_DepPriv",
    "L_EmpLT", "L_EmpCT", "L_Sub", "L_Occc", "L_Plact", "L_EmpSom",
    "L_Immo", "L_Tva", "L_Petit", "L_ImmoRap", "L_PolStock", "L_PasProd",
    "L_StockIni", "L_Stocks", "L_Creance", "L_Dettes", "L_Passe", "L_DonPasse",
    "L_ResDe", "L_Att", "L_DonNonModif", "L_QuitAgri", "L_Moy", "L_Surface",
    "L_LesAteliers", "L_Dico", "L_MotCle", "L_Assol", "L_Mvt", "L_ErrPasImmo",
    "L_ErrRepImpo", "L_ErrIntCal", "L_Modifie", "L_LT", "L_JeffToutQ", "L_Vente",
    "L_EvolStock",
};

// The results window's messages: the chart's and the currency conversion's.
constexpr std::string_view kResultsWindowTexts[] = {"L_AucunElt", "L_TropGauche", "L_TropDroit", "L_TauxNonDefini",
                                                    "L_Probleme", "L_PasAutreAgri", "L_PasPlus10Agri", "L_AucunAgri",
                                                    "L_Etats"};

// The treasury's keys grid (titles of the lists and messages), its settings grid (row
// labels), the initial situation (the labels the year follows) and the captions the
// treasury's models read.
constexpr std::string_view kTreasuryKeysTexts[] = {
    "L_TitreProduits", "L_TitreCharges", "L_TitreRecDiv", "L_TitreDepDiv", "L_TitreChStruct",
    "L_TitreRecFam", "L_TitreDepFam", "L_TitreExter", "L_TitreVenteAniV", "L_TitreVenteAniQ",
    "L_TitrePetit", "L_LignePetit", "L_TitreFinancement", "L_AucunElt", "L_PasRepart",
    "L_RienARep", "L_OubliNature", "L_EnCours",
};
constexpr std::string_view kTreasurySettingsTexts[] = {"L_Occc1", "L_Occc2", "L_Placement", "L_Taux", "L_Maxi",
                                                        "L_SansMaxi"};
constexpr std::string_view kInitialSituationTexts[] = {"L_TvaEncaissee", "L_TvaVersee", "L_AcompteMai",
                                                       "L_AcompteAout", "L_AcompteNov", "L_AcompteFev"};
// The distribution key definition's close checks and the key tree's messages.
constexpr std::string_view kKeyDefinitionTexts[] = {"L_ModifT", "L_Corriger", "L_TotalEgal", "L_PasCode",
                                                    "L_CodeDonne"};
constexpr std::string_view kKeyTreeTexts[] = {"L_NouvCateg", "L_OubliMode", "L_Titre", "L_Definir", "L_Copier",
                                              "L_Choisir"};
constexpr std::string_view kTreasurySettingsCaptions[] = {"LC_SansMaxi", "LC_TresoDefOcccFrm", "LC_BtReportDroit_Hint",
                                                          "LC_BtRepToutDroit_Hint"};
constexpr std::string_view kTreasuryKeysCaptions[] = {
    "LC_TresoRepartFrm",     "LC_RGRepart",           "LC_Valeur",       "LC_Quantite",         "LC_BtRepBas_Hint",
    "LC_BtReportDroit_Hint", "LC_BtRepToutDroit_Hint", "LC_BtBnSup_Hint", "LC_BtBnVideTout_Hint"};
// The treasury window: no results, the key category it makes, no small equipment.
// What the commands on a set of farms tell when they do nothing.
constexpr std::string_view kSetCommandTexts[] = {"L_NoMemberFarm", "L_NoContributor", "L_Stopped",
                                                 "L_FileNotWritten", "L_RecordsWent"};
constexpr std::string_view kTreasuryWindowTexts[] = {"L_ChoixAgri", "L_Standard", "L_Aucun"};
// The treasury table's printouts: the month labels, the two titles and the unit heading.
constexpr std::string_view kTreasuryPrintoutCaptions[] = {
    "LC_QRTresoValFrm", "LC_LabM0", "LC_LabM1", "LC_LabM2", "LC_LabM3", "LC_LabM4",  "LC_LabM5",
    "LC_LabM6",         "LC_LabM7", "LC_LabM8", "LC_LabM9", "LC_LabM10", "LC_LabM11"};
constexpr std::string_view kTreasuryQuantityPrintoutCaptions[] = {"LC_QRTresoQuantFrm", "LC_LabUnite"};
constexpr std::string_view kTreasuryPrintoutTexts[] = {"L_TresoDe", "L_TresoA"};

// Messages about one row of a grid, by section: their placeholder is the row.
constexpr std::string_view kSysUniteRowMessages[] = {
    "L_PasUniteAtelier", "L_PasUniteEntreprise", "L_Pas_UniteRegion", "L_PasRatio21", "L_Ratio21Nul",
    "L_PasRatio31", "L_Ratio31Nul", "L_Ratio21Pas1", "L_Ratio32Pas1",
};
constexpr std::string_view kAgriSaisieRowMessages[] = {
    "L_ErrPasNom", "L_ErrPasSurf", "L_ErrPasDatePlant", "L_ErrArrach", "L_ErrDurTropL", "L_ErrPasMontant",
    "L_ErrPasDuree", "L_ErrPasTaux", "L_ErrPasTaux2", "L_ErrPasDur2", "L_ErrDurSup50", "L_ErrPasTypEmp",
    "L_ErrPasDateReal", "L_ErrPasDateRembEmp", "L_ErrPasEPEmp", "L_ErrIntEmpCT", "L_ErrTypePlact",
    "L_ErrPasDateTerme", "L_ErrPbDate", "L_ErrPasValNeuf", "L_ErrPasDateAchat", "L_ErrPasTypAmor",
    "L_ErrPasDurAmor", "L_ErrPasVal", "L_ErrPasDate", "L_ErrEcheancier", "L_ErrNombre", "L_ErrCarControle",
    "L_ErrMontantNeg", "L_ErrTaux", "L_ErrAnPlant",
};
constexpr std::string_view kDefBestiauxRowMessages[] = {
    "L_PasValInv", "L_PasPrix", "L_PasOrigine", "L_OretDest",
};
constexpr std::string_view kDefCalendrierRowMessages[] = {
    "L_PasDeb", "L_PasFin", "L_PasHparJour", "L_DispoBizarre", "L_Duree0", "L_Duree365",
};

// Texts that callers format, by section and key.
const std::map<std::pair<std::string_view, std::string_view>, std::string_view> kFormats = [] {
    std::map<std::pair<std::string_view, std::string_view>, std::string_view> formats = {
        {{"CL_Trad", "L_SupQ"}, "s"},         // the element's name
        {{"CL_Trad", "L_PasDeNom"}, "sd"},    // the grid's name, the row
        {{"CL_Trad", "L_PasUnite"}, "d"},     // the row
        {{"GereCatItemFrm", "L_JSup"}, "s"},  // the category's name
        {{"TresoRes", "L_SansCle"}, "s"},     // the items' names
        {{"DefProduitFrm", "L_PrixEg1"}, "d"},  // the row
        {{"EspeceFrm", "L_PasEsp"}, "d"},       // the row
        {{"EspeceFrm", "L_Dur100"}, "d"},       // the row
        {{"EspeceFrm", "L_MisA1"}, "d"},        // the row
        {{"EspeceFrm", "L_Incoherent"}, "d"},   // the row
        {{"DefBestiauxFrm", "L_MemeOrig"}, "dd"},   // the row, the other row
        {{"DefBestiauxFrm", "L_AttSupp"}, "s"},     // the kind's name
        {{"CL_ES", "L_CarInvalide"}, "c"},    // the refused character
        {{"CL_ES", "L_ExistePas"}, "s"},      // the data file's path
        {{"CL_ES", "L_VerActuelle"}, "f"},    // current format version / 100
        {{"CL_ES", "L_JmetAJour"}, "f"},      // the file's version / 100
        {{"CL_ES", "L_VerInco"}, "f"},        // the file's version / 100
        {{"CL_ES", "L_ReglagesPerdus"}, "s"}, // the farms whose settings are not stored
        {{"MainForm", "L_Ecran"}, "dd"},      // screen width, height
        {{"MainForm", "L_ClasseurExcel"}, "s"},  // the workbook's path
        {{"MainForm", "L_PasTableur"}, "s"},     // the workbook's path
        {{"MainForm", "L_ExcelCellule"}, "s"},   // the cell's name
        {{"CL_Compil", "L_EltSansValeur"}, "s"},  // the element's name
        {{"CL_Compil", "L_IndicBoucle"}, "s"},    // the indicator's name
        {{"CL_Compil", "L_CalculeApres"}, "sd"},  // the formula's item, its year (the element on the next line)
        {{"MvtAnneeFrm", "L_VenteMax"}, "ddd"},    // the herd maximum, the sales and the end stored
        {{"CL_Compil", "L_IndicInco"}, "d"},      // the indicator's number
        {{"CL_Compil", "L_NonFini"}, "ssd"},      // the farm, the line, the year
        {{"CL_Compil", "L_DivZero0"}, "sd"},      // the farm and the formula, the year
        {{"CL_Compil", "L_HorsNombres0"}, "sd"},  // the farm and the formula, the year
        {{"CL_Compil", "L_ReseauInconnu"}, "sd"}, // the farm and the formula, the year
        {{"EnsembleFrm", "L_EffMvtTrop"}, "s"},   // the set or synthetic farm
        {{"CL_Compil", "L_ErrPosition"}, "ds"},   // the character's position, the text from it
        {{"CL_Compil", "L_ErrPartieInco"}, "ss"}, // the parts of the reference found, the part unknown
        {{"DefCalendrierFrm", "L_PasNom"}, "sd"},       // the grid's name, the row
        {{"DefCalendrierFrm", "L_CarInval"}, "sd"},     // the refused character, the row
        {{"DefCalendrierFrm", "L_SupQ"}, "s"},          // the period's name
        {{"EspeceFrm", "L_PasDebAmor"}, "d"},       // the row
        {{"AtelierFrm", "L_PasQuantite"}, "sd"},    // the grid's tab, the row
        {{"AtelierFrm", "L_PasCharge"}, "sd"},      // the grid's tab, the row
        {{"TravCalFrm", "L_Duree0"}, "d"},          // the period's number
        {{"Forme00Frm", "L_NonChoisi"}, "sc"},      // the letters allowed, the one taken
        {{"Echeancier", "L_SansEchEmpLT"}, "ss"},   // the row's name, why it has no schedule
        {{"Echeancier", "L_SansEchEmpCT"}, "ss"},
        {{"Echeancier", "L_SansEchSub"}, "ss"},
        {{"Echeancier", "L_SansEchPlact"}, "ss"},
        {{"Echeancier", "L_SansAmorImmo"}, "ss"},
        {{"TroupeauFrm", "L_OrigineHors"}, "sd"},     // the kind's name, the row
        {{"TroupeauFrm", "L_NaissancesHors"}, "sd"},  // the kind's name, the row
        {{"TroupeauFrm", "L_DestInconnue"}, "d"},     // the row
        {{"TroupeauFrm", "L_MvtSupprime"}, "sdddd"},  // why, the row, year, type and number
        {{"Forme00Frm", "L_HorsLimites"}, "ss"},    // the lowest and the highest number allowed
        {{"Forme00Frm", "L_CarControle"}, "s"},     // the character's code
        {{"Forme00Frm", "L_CarNonAdmis"}, "s"},     // the character's code
        {{"NPDefFrm", "L_Existe"}, "s"},            // the scenario's name
        {{"NPDefFrm", "L_PasPourcent"}, "s"},       // the text typed
        {{"NPDefFrm", "L_PasPourcent0a100"}, "s"},  // the text typed
        {{"AgriDefSimFrm", "L_SerieUtilisee"}, "s"},  // the set's name
        {{"AgriDefSimFrm", "L_SerieTropLongue"}, "ddd"},  // the years, the first year, the last year taken
        {{"ErreurFrm", "L_LignesNonGardees"}, "d"},  // the lines the message log did not keep
        {{"ErreurFrm", "L_LigneRedite"}, "sd"},      // a line of the log, the times it was told
        {{"AgriSaisieFrm", "L_LigneRetiree"}, "s"},  // the rows that left, by name
    };
    using Keys = std::span<const std::string_view>;
    const std::pair<std::string_view, Keys> rowMessages[] = {{"SysUniteFrm", kSysUniteRowMessages},
                                                             {"AgriSaisieFrm", kAgriSaisieRowMessages},
                                                             {"DefBestiauxFrm", kDefBestiauxRowMessages},
                                                             {"DefCalendrierFrm", kDefCalendrierRowMessages}};
    for (const auto& [section, keys] : rowMessages)
        for (std::string_view key : keys) formats.emplace(std::pair{section, key}, "d");
    return formats;
}();

void add(std::vector<TranslationKey>& all, TranslationTable table, std::string_view section,
         std::string_view key) {
    auto f = kFormats.find({section, key});
    all.push_back({table, std::string(section), std::string(key),
                   f == kFormats.end() ? std::string() : std::string(f->second)});
}

template <typename Keys>
void addAll(std::vector<TranslationKey>& all, TranslationTable table, std::string_view section,
            const Keys& keys) {
    for (const auto& k : keys) add(all, table, section, k);
}

}  // namespace

std::span<const std::string_view> mainFormTextKeys() { return kMainFormTexts; }
std::span<const std::string_view> mainCaptionKeys() { return kMainCaptions; }
std::span<const std::string_view> purgeTextKeys() { return kPurgeTexts; }

std::span<const TranslationKey> translationKeys() {
    static const std::vector<TranslationKey> all = [] {
        std::vector<TranslationKey> k;
        const auto T = TranslationTable::Texts;
        const auto C = TranslationTable::Captions;
#define TARVEL_TEXT(key) add(k, T, "CL_Trad", #key);
#define TARVEL_CAPTION(key) add(k, C, "CL_Trad", #key);
        TARVEL_SHARED_TEXTS(TARVEL_TEXT)
        TARVEL_SHARED_CAPTIONS(TARVEL_CAPTION)
#undef TARVEL_TEXT
#undef TARVEL_CAPTION
        // What a command was to act on went while its question stood open.
        add(k, T, "CL_Trad", "L_PartiEntreTemps");
        addAll(k, T, DataFileTexts::kSection, DataFileTexts::keys());
        addAll(k, T, "MainForm", kMainFormTexts);
        addAll(k, C, "Main", kMainCaptions);
        addAll(k, T, "EffacerFrm", kPurgeTexts);
        addAll(k, T, "ErreurFrm", kErrorLogTexts);
        addAll(k, T, "CL_Compil", kCompilTexts);
        addAll(k, T, "QtTextes", kQtTexts);
        addAll(k, T, "TVChoix", kTreePickerTexts);
        addAll(k, T, "Forme00Frm", kGridFormTexts);
        addAll(k, T, "SysUniteFrm", kUnitSystemTexts);
        addAll(k, C, "SysUnite", kUnitSystemCaptions);
        addAll(k, T, "MvtAnneeFrm", kMovementEditorTexts);
        add(k, T, "TVDicoFrm", "L_Dico");
        add(k, T, "TVDicoFrm", "L_Raf");
        addAll(k, T, "TForme01Frm", kOutputTableTexts);
        addAll(k, T, "TravCalFrm", kLabourWindowTexts);
        addAll(k, T, "GereCatItemFrm", kCategoryManagerTexts);
        add(k, T, "GereCatItem", "L_CopieDe");
        addAll(k, T, "DefProduitFrm", kProductGridTexts);
        add(k, T, "DefVariableFrm", "L_Titre");
        addAll(k, T, "DefBestiauxFrm", kHerdGridTexts);
        addAll(k, T, "GereAtelierFrm", kActivityManagerTexts);
        add(k, T, "GereAleaPrixFrm", "L_Sup");
        addAll(k, T, "EspeceFrm", kSpeciesTexts);
        addAll(k, T, "AtelierFrm", kActivityEditorTexts);
        addAll(k, T, "AtelierMDetailFrm", kDetailedMarginTexts);
        addAll(k, T, "AtelierMargeFrm", kMarginSummaryTexts);
        add(k, T, "AgriSaisieFrm", "L_ErrPasNom");
        addAll(k, T, "AgriSaisieFrm", kFarmEntryTexts);
        addAll(k, T, "AgriSaisieFrm", kFarmWindowTexts);
        add(k, T, "AgriSaisieFrm", "L_LigneRetiree");
        add(k, T, "TravCalFrm", "L_A_Executer");
        add(k, T, "GereCalendrierFrm", "L_NouvCal");
        addAll(k, T, "DefCalendrierFrm", kCalendarEditorTexts);
        addAll(k, T, "ErreurImmoSommaireFrm", kAssetSummaryTexts);
        addAll(k, T, "ErreurFinSommaireFrm", kFinanceSummaryTexts);
        addAll(k, T, "GereAgriFrm", kFarmListTexts);
        addAll(k, T, "EnsembleFrm", kSetEditorTexts);
        addAll(k, T, "SetCommands", kSetCommandTexts);
        addAll(k, T, "WorkProgress", kWorkProgressTexts);
        addAll(k, T, "NouvAgriFrm", kFarmDialogTexts);
        addAll(k, T, "GereEnsembleFrm", kSetManagerTexts);
        add(k, T, farm::kSelectionSection, farm::kTooManyKeys);
        // The farm-selection windows.
        addAll(k, T, "LBSelectionAgriFrm", kSelectionChoiceTexts);
        addAll(k, T, "LBToutAgriFrm", kFarmCheckListTexts);
        add(k, T, farm::kSelectionSection, "L_PasNouvelleSelection");
        add(k, T, "EnsembleFrm", "L_NbTypes");
        add(k, T, "EnsembleFrm", "L_EffMvtTrop");
        addAll(k, T, "CommercialisationFrm", kSalesPlanTexts);
        addAll(k, T, "TresoRepartFrm", kTreasuryKeysTexts);
        addAll(k, T, "TresoFrm", kTreasuryWindowTexts);
        addAll(k, T, "TresoDefOcccFrm", kTreasurySettingsTexts);
        addAll(k, T, "SituDepartFrm", kInitialSituationTexts);
        addAll(k, T, "FenRepartDefFrm", kKeyDefinitionTexts);
        addAll(k, T, "TVChoixRepartFrm", kKeyTreeTexts);
        add(k, T, "TVChoixEtatFrm", "L_Titre");
        add(k, T, "NoteAgri", "L_EffaceTout");
        add(k, T, "NoteAgri", "L_EffacerTout");
        addAll(k, C, "TresoDefOccc", kTreasurySettingsCaptions);
        addAll(k, C, "TresoRepart", kTreasuryKeysCaptions);
        addAll(k, T, "GereIndicFrm", kIndicatorManagerTexts);
        addAll(k, T, "IndicateurFrm", kIndicatorEditorTexts);
        addAll(k, T, "GereEtatFrm", kStateManagerTexts);
        addAll(k, T, "DefEtatSortieFrm", kStateDefinitionTexts);
        addAll(k, T, "Echeancier", kScheduleLineTexts);
        addAll(k, T, "TroupeauFrm", kHerdSimulationTexts);
        addAll(k, C, treasury::TreasuryTexts::kSection, treasury::TreasuryTexts::captionKeys());
        addAll(k, T, treasury::TreasuryTexts::kSection, treasury::TreasuryTexts::messageKeys());
        addAll(k, C, treasury::TreasuryChartTexts::kSection, treasury::TreasuryChartTexts::captionKeys());
        addAll(k, T, treasury::TreasuryChartTexts::kSection, treasury::TreasuryChartTexts::messageKeys());
        addAll(k, T, output::QuantityPrintoutTexts::kSection, output::QuantityPrintoutTexts::messageKeys());
        addAll(k, T, output::ActivityPrintoutTexts::kSection, output::ActivityPrintoutTexts::messageKeys());
        addAll(k, T, output::TextReportTexts::kSection, output::TextReportTexts::messageKeys());
        addAll(k, T, output::CropAllocationTexts::kSection, output::CropAllocationTexts::messageKeys());
        add(k, T, output::kResultsMessageSection, output::kNoPerennialTableKey);
        addAll(k, T, output::kResultsMessageSection, kResultsWindowTexts);
        addAll(k, C, "QrTresoVal", kTreasuryPrintoutCaptions);
        addAll(k, C, "QrTresoQuant", kTreasuryQuantityPrintoutCaptions);
        for (const auto& [section, key] : output::ItemListTexts::captionKeys()) add(k, C, section, key);
        addAll(k, T, "QrTresoVal", kTreasuryPrintoutTexts);
        addAll(k, T, output::StatementTexts::kSection, output::StatementTexts::messageKeys());
        addAll(k, T, output::FarmTableTexts::kSection, output::FarmTableTexts::messageKeys());
        addAll(k, T, "CL_Excel", kSpreadsheetHeadingTexts);
        addAll(k, T, "NPDefFrm", kPopulationEditorTexts);
        // The quantity picker of variation sets and the variable editor's cells.
        addAll(k, T, variation::kQuantityPickSection, variation::quantityPickTextKeys());
        add(k, T, variation::kVariableSection, variation::kNoValueKey);
        addAll(k, T, variation::kVariableSection, kVariableEditorTexts);
        addAll(k, T, "GereAleaPrixFrm", kVariationManagerTexts);
        for (const sets::SimulationText& t : sets::simulationTexts()) add(k, T, sets::kSimulationSection, t.key);
        addAll(k, T, "AleaPrixFrm", kPriceTrendTexts);
        addAll(k, T, "TVPrixChoixFrm", kPriceTrendPickerTexts);
        // The data-file readers' texts take what their French does; the names of what
        // they read are shown as they are.
        for (const io::ReadText& t : io::readTexts())
            k.push_back({T, std::string(DataFileTexts::kSection), std::string(t.key), placeholderSignature(t.french)});
        for (const io::ReadText& t : io::readPartNames()) add(k, T, DataFileTexts::kSection, t.key);
        // The windows' caption tables; a key two controls show, or a shared caption, is listed once.
        std::set<std::pair<std::string, std::string>> listed;
        for (const TranslationKey& key : k)
            if (key.table == C) listed.emplace(key.section, key.key);
        for (const CaptionTable& table : captionTables())
            for (const CaptionEntry& e : table.entries)
                if (listed.emplace(std::string(e.section), std::string(e.key)).second) add(k, C, e.section, e.key);
        for (const auto& [section, key] : kWindowTexts) add(k, T, section, key);
        // The change files' run and its windows.
        addAll(k, T, exchange::kChangeTextSection, exchange::changeTextKeys());
        // The letter draws and the Monte Carlo run.
        for (const variation::MonteCarloText& t : variation::monteCarloTexts())
            add(k, T, variation::kLettersSection, t.key);
        // The batch change window's messages.
        for (std::string_view key : {"L_PasBase", "L_PasResultat", "L_BaseAbsente", "L_BaseIllisible",
                                     "L_ResultatEgalBase", "L_Interrompu", "L_Lecture", "L_RemplacerQ"})
            add(k, T, "AgriDataFrm", key);
        // The simulation definition window.
        addAll(k, T, "AgriDefSimFrm", kDefinitionTexts);
        // The procedures' catalogue and runs.
        for (const exchange::ProcedureText& t : exchange::procedureTexts())
            k.push_back({T, exchange::kProcedureSection, std::string(t.key), placeholderSignature(t.french)});
        // The procedures' windows and the rule editor.
        addAll(k, T, "DefProcedureFrm", kProcedureDefinitionTexts);
        addAll(k, T, "GereProcedureFrm", kProcedureManagerTexts);
        addAll(k, T, "TVDonProcedureFrm", kProcedureTreeTexts);
        addAll(k, T, "DefAction", kRuleEditorTexts);
        // The database import's reports on the finance tables and the sets.
        for (const access::finance::FinanceText& t : access::finance::financeTexts())
            k.push_back({T, std::string(access::finance::kFinanceTextSection), std::string(t.key),
                         placeholderSignature(t.french)});
        // The database import's readers of herds, output states and indicators.
        for (const access::herd_states::HerdStateText& t : access::herd_states::texts())
            k.push_back({T, std::string(access::herd_states::kTextSection), std::string(t.key),
                         placeholderSignature(t.french)});
        // The database export and import.
        for (const access::AccessText& t : access::accessTexts())
            k.push_back({T, std::string(t.section), std::string(t.key), placeholderSignature(t.french)});
        // The database exchange: the dictionary's readers.
        for (const access::dictionary::DictionaryText& t : access::dictionary::dictionaryTexts())
            k.push_back({T, std::string(access::dictionary::kTextSection), std::string(t.key),
                         placeholderSignature(t.french)});
        // The database import's reports on farm rows.
        for (const access::FarmText& t : access::farmTexts())
            k.push_back({T, std::string(access::kFarmTextSection), std::string(t.key), placeholderSignature(t.french)});
        // The database import of activities and variation sets.
        for (const access::activities::ActivityText& t : access::activities::activityTexts())
            k.push_back({T, std::string(access::activities::kTextSection), std::string(t.key),
                         placeholderSignature(t.french)});
        return k;
    }();
    return all;
}

}  // namespace tarvel::shell
