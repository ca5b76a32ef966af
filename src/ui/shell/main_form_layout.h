#pragma once

#include <array>
#include <map>
#include <string>

class CL_Trad;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMainWindow;
class QMenu;
class QPushButton;

namespace tarvel::ui {

// The controls of the main window as its form lays them out: the file menu, the
// language box and the dashboard's groups, lists and buttons, with the texts
// stored with the window until the tables give theirs. What they do is the
// window's; this only builds them and names them.
struct MainFormControls {
    QComboBox* CBLangue = nullptr;
    QMenu* Fichier1 = nullptr;
    QAction *Nouveau = nullptr, *Ouvrir = nullptr, *Enregistrer = nullptr, *Enregistrersous = nullptr,
            *LireDonGlob = nullptr, *ImporterDonneesCSV = nullptr, *LireAccess = nullptr, *EcrireAccess = nullptr,
            *APropos = nullptr, *Aide1 = nullptr;
    // The change file applied to the data in memory.
    QAction* ImportDelta = nullptr;
    // The procedures' menu: their manager and the rule editor, offered while a data file is open.
    QMenu* MenuProcedures = nullptr;
    QAction *GereProcedure = nullptr, *DefAction = nullptr;
    QGroupBox *GBLangue = nullptr, *GBDefinition = nullptr, *GBItemAtelier = nullptr, *GBItemAgri = nullptr,
              *GBItemFamille = nullptr, *GBDivers = nullptr, *GBAtelier = nullptr, *GBProduction = nullptr,
              *GBAlea = nullptr, *GBAgri = nullptr, *GBEnsemble = nullptr;
    QListWidget *LBItemAtelier = nullptr, *LBItemEntreprise = nullptr, *LBItemFamille = nullptr,
                *LBItemDivers = nullptr, *LBProduction = nullptr, *LBAlea = nullptr;
    QPushButton *BtUnite = nullptr, *BtTVA = nullptr, *BtPhase = nullptr, *BtAgriEnCours = nullptr,
                *BtAutreAgri = nullptr, *BtEnsEnCours = nullptr, *BtAutreEnsemble = nullptr, *BtBnEffectifs = nullptr,
                *BtZoneType = nullptr, *BtIndicateur = nullptr, *BtEtatSortie = nullptr, *BtComparaison = nullptr,
                *BtBnNotes = nullptr, *BtBnXml = nullptr, *BtBnEffacer = nullptr, *BitBtn1 = nullptr,
                *BoutFermer = nullptr;
    QLabel* LabNom = nullptr;

    // Builds every control into the window: the menu bar and the dashboard as its central widget.
    void buildControls(QMainWindow& window);
    // The captions of the tables loaded: those of section "Main" by key, and the
    // shared ones of the translation object (none before the first loading).
    using Captions = std::map<std::string, std::string, std::less<>>;
    void applyCaptions(const Captions& main, const CL_Trad* shared);
    // The dashboard's lists.
    std::array<QListWidget*, 6> lists() const {
        return {LBItemAtelier, LBItemEntreprise, LBItemFamille, LBItemDivers, LBProduction, LBAlea};
    }
};

}  // namespace tarvel::ui
