#pragma once

#include <functional>
#include <memory>
#include <string>

#include "forms/TForme00Frm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;
struct CL_Atelier;
struct CL_BesTrav;
struct CL_Calendrier;
struct CL_Espece;
struct CL_ItemParAtelier;
template <class T>
class CL_Vecteur;

// The editor of one activity (crop, animal activity, perennial, pluriannual
// crop): one tab and one grid per kind of data, filled from the activity,
// checked when a tab is left and read back into the activity; the labour tab
// keeps one need per work calendar.
class TAtelierFrm : public TForme00Frm {
    Q_OBJECT
public:
    explicit TAtelierFrm(QWidget* parent = nullptr);
    ~TAtelierFrm() override;

    // ----- what the managers and the pickers use
    CL_Atelier* Atelier = nullptr;
    int Nature = 0;
    CL_Espece* Espece = nullptr;
    CL_BesTrav* BesTravEnCours = nullptr;
    bool Initialise = false;
    // Margin values written by the margin windows.
    float ValProduit[40] = {}, ValCharge[40] = {}, ValChVol[40] = {}, ValMarge[40] = {};
    float MoyProduit = 0, MoyCharge = 0, MoyChVol = 0;

    // Hooks to windows made elsewhere; each does nothing while empty.
    std::function<void()> BasculerChoixItem;   // shows or hides the item picker
    std::function<void()> CacherChoixItem;     // hides it
    std::function<void()> OuvrirCalendriers;   // the work-calendar manager
    std::function<void()> RecopierCalendrier;  // the calendar-copy picker
    std::function<void(CL_Atelier*)> OuvrirMarge;     // detailed margin (button disabled while empty)
    std::function<void(CL_Atelier*)> OuvrirNotes;     // notes editor (disabled while empty)
    std::function<void(CL_Atelier*)> ImprimerAtelier; // printout of the activity (else the grid's)
    std::function<void(CL_Atelier*)> EcrireAtelierTableur;  // spreadsheet of the activity (else the grid's)
    std::function<void()> VersExcel;           // current grid to the spreadsheet program (disabled while empty)
    std::function<void()> DeExcel;             // and back (disabled while empty)

    // Opens the editor on an activity, as the managers do.
    void Ouvrir(CL_Atelier* atelier, const std::string& caption, int nature, CL_Espece* espece);
    // Closes it: false (and the window stays, edits kept) when its data does not pass.
    bool Fermer();
    // The activity is about to be deleted: the editor lets it go without storing.
    void OublierAtelier(CL_Atelier* atelier);

    CL_Calendrier* CalendrierChoisi() const;
    void ViderGrilleTravail();
    // Shows a need copied from another activity as the need of the chosen calendar;
    // the editor owns it until it is stored.
    void MontrerBesoinCopie(CL_BesTrav* copie);

    // ----- controls
    QLabel* LabAtelier = nullptr;
    QLabel* LabUtilise = nullptr;
    QPushButton* BtBnProduit = nullptr;
    QGroupBox* RGDerobe = nullptr;
    QRadioButton* RGDerobeFaux = nullptr;
    QRadioButton* RGDerobeVrai = nullptr;
    QTabWidget* PC = nullptr;
    QWidget *TSProduit = nullptr, *TSCharge = nullptr, *TSChargeVolume = nullptr, *TSExternalite = nullptr,
            *TSAvance = nullptr, *TSProdImmo = nullptr, *TSTravail = nullptr, *TSValInv = nullptr,
            *TSPiedHa = nullptr, *TSProdPied = nullptr, *TSChPied = nullptr;
    tarvel::platform::GridModel *GrilleProduits = nullptr, *GrilleCharges = nullptr,
                                *GrilleChargeVolume = nullptr, *GrilleExternalite = nullptr,
                                *GrilleAvance = nullptr, *GrilleProdImmo = nullptr, *GrilleTravail = nullptr,
                                *GrilleValInv = nullptr, *GrillePiedHa = nullptr, *GrilleProdPied = nullptr,
                                *GrilleChPied = nullptr;
    tarvel::platform::GridModel *SGAV = nullptr, *SGPI = nullptr;
    QLabel *LabAvance = nullptr, *LabTotDep = nullptr, *LabDurAmor = nullptr, *LabDebAmor = nullptr,
           *Label1 = nullptr;
    QLineEdit *EdDurAmor = nullptr, *EdDebAmor = nullptr;
    QLabel *LabCalendrier = nullptr, *LabBesoins = nullptr, *LabCalEnCours = nullptr, *LabTotal = nullptr;
    QListWidget* LBCalendrier = nullptr;
    QLineEdit* EdTotalBesoins = nullptr;
    QPushButton *BtBnSupBesTrav = nullptr, *BtBnRecopCal = nullptr;
    QPushButton *BtBnSupprimer = nullptr, *BtBnVideTout = nullptr, *BtBnReportDroit = nullptr,
                *BtBnReportBas = nullptr, *BtBnNotes = nullptr, *BtBnMarge = nullptr, *BtBnVersExcel = nullptr,
                *BtBnDExcel = nullptr;

    // ----- steps of the grid window
    void FormActivate() override;
    bool FormCloseQuery() override;
    void DefinirLesGrilles() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void EntreeCell(int col, int row) override;
    bool ControleCell(int col, int row) override;
    bool Stocker() override;

    CL_ItemParAtelier* TrouveChargeVolume(int no) const;
    void LibelleBtProduit(int col);
    bool VerifAtelier();
    void DeGrilleTout();
    void DeGrilleCourante();

    void AfficheAtelier();
    bool VerifOnglet();
    // The tab is about to change: false keeps it.
    bool PCChanging() { return VerifOnglet(); }
    void PCChange();
    // Makes a tab the active one as a click on it does; true when it became active.
    bool ChoisirOnglet(QWidget* tab);

    void BtBnProduitClick();
    void RGDerobeClick(int item);
    void BtBnSupprimerClick();
    void BtBnVideToutClick();
    void BtBnReportDroitClick();
    void BtBnReportBasClick();
    void BtBnNotesClick();
    void BtBnImpClick();
    void BtBnMargeClick();
    void BtBnExcelClick();
    void BtBnVersExcelClick();
    void BtBnDExcelClick();
    void BtBnRecopCalendrierClick();
    void LBCalendrierClick();
    void BtBnSupBesTravClick();

    // Fills the calendar list, each calendar with a need marked "*".
    void RemplirLBCalendrier();

    // The title of a grid's tab, as the messages name the grid.
    std::string nomOnglet(int tag) const;

private:
    CL_Vecteur<CL_ItemParAtelier>* vecteurDe(int tag) const;
    void titrerPeriodes(tarvel::platform::GridModel& g, int firstCol, int row = 0);
    void versGrilleItems(tarvel::platform::GridModel& g);
    void versGrilleVolume(tarvel::platform::GridModel& g);
    void deGrilleItems(tarvel::platform::GridModel& g, CL_Vecteur<CL_ItemParAtelier>& v, int firstCol);
    void supprimerVolumesOrphelins();
    void remplirCote(tarvel::platform::GridModel& side);
    void recalculerTotauxTravail();
    void afficherBesoin(CL_BesTrav* need);
    bool stockerBesoin();
    void lacherBesoinNeuf();
    // False when the calendar list no longer shows the calendars as they are.
    bool calendarListIsCurrent() const;
    bool controleItem(int col, int row);
    bool controleVolume(int col, int row);
    bool verifLignes();
    bool verifProdImmo();
    void ordreDepuisGrilles();
    void titre();
    void rafraichirBoutonsCrochets();
    bool tagEstCourant(int tag) const;
    void montrerOngletProduits();

    // A need made in the labour tab or copied from another activity, owned here
    // until it is stored into the activity.
    std::unique_ptr<CL_BesTrav> besoinNeuf_;
    // Needs stored or deleted in memory by the labour tab, to be written at the next store.
    bool besoinsAEcrire_ = false;
    bool calendriersARevoir_ = false;  // the calendar manager was opened from the list
    bool listeProduitsReliee_ = false;
};

extern TAtelierFrm* AtelierFrm;
