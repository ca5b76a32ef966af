#pragma once

#include <string>

#include "dict/dictionary_grid_window.h"
#include "dict/vat_rate_editor.h"

class QComboBox;
class QGroupBox;
class QLabel;
struct CL_Tva;

// The VAT rates' window: lays out the grid and the two combo boxes of the
// default and fixed-asset rates over the editor, and forwards.
class TTvaFrm : public tarvel::ui::DictionaryGridWindow<tarvel::ui::VatRateEditor> {
    Q_OBJECT
public:
    explicit TTvaFrm(QWidget* parent = nullptr);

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

    void TexteCaption(CL_Trad& trad) override;

protected:
    void ratesLoaded() override { RemplirCombos(); }

private:
    CL_Tva* rateOfCombo(QComboBox* cb, int index) const;
    bool filling_ = false;
};
