#pragma once

#include <string>

#include "dict/dictionary_picker.h"
#include "shell/window_link.h"

class QLabel;
class TDefProduitFrm;
class TDefVariableFrm;
class TLBConversionFrm;

// The floating list of unit systems: a double click hands the chosen system to
// the grid named in VientDe; the last entry "[...]" opens the unit systems.
class TLBSysUnitFrm : public tarvel::ui::DictionaryPicker {
    Q_OBJECT
public:
    explicit TLBSysUnitFrm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;  // the column headings above the list
    // The windows that VientDe names.
    tarvel::ui::WindowLink<TDefProduitFrm> productGrid;
    tarvel::ui::WindowLink<TDefVariableFrm> variableGrid;
    tarvel::ui::WindowLink<TLBConversionFrm> conversionList;
    // The caption of the headings (Windows-1252), one word per column.
    std::string ColumnHeadings;

    // Fills the list from V_SystemeUnite, under headings laid out in its columns.
    void FormActivate() override;
    // The headings in the language loaded: the lines are laid out in their columns.
    void TexteCaption(CL_Trad& trad) override;

protected:
    bool handOver(void* system, tarvel::model::RecordId id) override;

private:
    // The headings start where the list's texts do.
    void alignHeadings();
};
