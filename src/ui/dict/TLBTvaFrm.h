#pragma once

#include "dict/dictionary_picker.h"
#include "shell/window_link.h"

class TDefBestiauxFrm;
class TDefChStructFrm;
class TDefProduitFrm;

// The floating list of VAT rates: a double click hands the chosen rate to the
// grid named in VientDe; the last entry "[...]" opens the VAT rates.
class TLBTvaFrm : public tarvel::ui::DictionaryPicker {
    Q_OBJECT
public:
    explicit TLBTvaFrm(QWidget* parent = nullptr);

    // The grids that VientDe names.
    tarvel::ui::WindowLink<TDefProduitFrm> productGrid;
    tarvel::ui::WindowLink<TDefChStructFrm> structureGrid;
    tarvel::ui::WindowLink<TDefBestiauxFrm> herdGrid;

    // Fills the list from V_Tva.
    void FormActivate() override;

protected:
    bool handOver(void* rate, tarvel::model::RecordId id) override;
};
