#pragma once

#include <string>

#include "dict/vat_rate_editor.h"
#include "forms/TForme00Frm.h"
#include "shell/DashboardWindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
struct CL_Tva;

// The VAT rates' window: lays out the grid and the two combo boxes of the
// default and fixed-asset rates over the editor, and forwards.
class TTvaFrm : public TForme00Frm, public tarvel::ui::VatRateEditor, public tarvel::ui::DashboardWindow {
    Q_OBJECT
public:
    explicit TTvaFrm(QWidget* parent = nullptr);

    QPushButton* BtSup = nullptr;
    QPushButton* BtBnVideTout = nullptr;
    QPushButton* BtBnNotes = nullptr;
    QGroupBox* GBDefaut = nullptr;
    QLabel* LabTva = nullptr;
    QLabel* LabImmo = nullptr;
    QComboBox* CBDefaut = nullptr;
    QComboBox* CBImmo = nullptr;

    // The notes of the VAT dictionary: they last as long as the program runs.
    std::string Notes;

    void Personnaliser() override;
    void RemplirCombos();
    void CBDefautClick(int index);
    void CBImmoClick(int index);

    void TexteChaine(CL_Trad& trad) override;
    void TexteCaption(CL_Trad& trad) override;
    void titleGrids() override { titleGrid(); }

    QWidget* window() override { return this; }
    void openFrom(const tarvel::ui::ManagerRequest& request) override;

protected:
    void ratesLoaded() override { RemplirCombos(); }

private:
    CL_Tva* rateOfCombo(QComboBox* cb, int index) const;
    bool filling_ = false;
};
