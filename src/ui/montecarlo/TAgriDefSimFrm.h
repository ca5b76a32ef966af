#pragma once

#include <array>

#include "forms/TForme0Frm.h"
#include "montecarlo/definition_window_editor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace tarvel::qt {
class ComboBoxView;
class GridView;
class ListBoxView;
}  // namespace tarvel::qt

// The simulation definition of the data-entry window's farm: start year, opening
// month, number of years, kind of variation with the trend and scenario of each
// kind, the chain of outcome letters, the farm's classification and the decades of
// a long-duration series. It lays out the widgets over DefinitionEditor and
// forwards; the definition is stored when the window closes.
class TAgriDefSimFrm : public TForme0Frm, public tarvel::ui::DefinitionEditor {
    Q_OBJECT
public:
    explicit TAgriDefSimFrm(QWidget* parent = nullptr);
    ~TAgriDefSimFrm() override;

    static constexpr int kHelpContext = 910;

    QLabel *LabelModifie = nullptr, *LabNom = nullptr, *LabNomAgri = nullptr, *LabVariante = nullptr,
           *LabNoVariante = nullptr, *LabAn0 = nullptr, *LabMoisOuv = nullptr, *LabAnMax = nullptr,
           *LabZone = nullptr, *LabPermis = nullptr, *LabLettres = nullptr;
    QLineEdit* EdAn0Edit = nullptr;
    QComboBox *CBOuvBox = nullptr, *CBNbAnneeBox = nullptr;
    tarvel::qt::GridView *GrilleCritereView = nullptr, *GrilleEnchView = nullptr;
    QGroupBox *GBTop = nullptr, *RGAleaBox = nullptr, *GBPrix = nullptr, *GBQuantite = nullptr, *GBEnch = nullptr, *GBSerie = nullptr;
    std::array<QRadioButton*, 3> RGAleaItems{};
    QPushButton *BtBnNotes = nullptr, *BtReportDroit = nullptr;
    QCheckBox* ChBRepTout = nullptr;
    QListWidget* LBAlea = nullptr;
    // CBPProduitT, CBPChargeT, CBQProduitT, CBQChargeT, CBQExtT and the scenario lists.
    std::array<tarvel::qt::ComboBoxView*, kKinds> trendViews{}, scenarioViews{};
    tarvel::qt::ListBoxView* LBResultatPourView = nullptr;

    // The caller tag of the last opening ("AgriSaisie" from the data-entry window).
    std::string openedFrom;
    // Shows the farm's definition in front.
    void openOn(CL_Agriculteur& farm, const std::string& caller);
    // The widgets show the editor's state again.
    void refresh();

    void FormActivate() override;
    bool FormCloseQuery() override;
    bool hasUnsavedChanges() const override { return modified(); }
    void IniCaption() override;

private:
    bool activated_ = false;
    bool refreshing_ = false;
};
