#pragma once

#include <string>

#include "dict/dictionary_row_editor.h"
#include "model/CL_Tva.h"

class CL_Trad;

namespace tarvel::ui {

// The VAT rates without any window: one row per rate with its name and
// percentage, the checks of the store and the write-back into V_Tva. The
// default rate and the fixed-asset rate are never removed.
class VatRateEditor : public DictionaryRowEditor<CL_Tva> {
public:
    VatRateEditor(tarvel::platform::GridModel& grid, EditorServices services);

    // The shared message texts, then the texts of section "Tva" (captions).
    void loadMessages(CL_Trad& trad);
    void loadCaptionTexts(CL_Trad& trad);

    void Personnaliser() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel& grid) override;
    bool ControleCell(int col, int row) override;
    void titleGrid();

    // The default (or fixed-asset) rate becomes `rate` when the dictionary
    // still holds it; it is then undeletable.
    void chooseDefaultRate(CL_Tva* rate);
    void chooseFixedAssetRate(CL_Tva* rate);

protected:
    bool checkRows() override;
    // The default and the fixed-asset rates are never removed.
    bool inUse(const CL_Tva* t) const override;
    // The rates were loaded again: the choices of the two defaults follow.
    virtual void ratesLoaded() {}
};

}  // namespace tarvel::ui
