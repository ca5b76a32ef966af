#pragma once

#include <string>

#include "dict/dictionary_grid_window.h"
#include "dict/unit_system_editor.h"

class QGroupBox;
class QLabel;

// The unit systems' window: lays out the grid, the buttons and the currency
// label over the editor, and forwards.
class TSysUniteFrm : public tarvel::ui::DictionaryGridWindow<tarvel::ui::UnitSystemEditor> {
    Q_OBJECT
public:
    explicit TSysUniteFrm(QWidget* parent = nullptr);

    QLabel* LabForme = nullptr;
    QPushButton* BtReportDroit = nullptr;
    QGroupBox* GBMonnaie = nullptr;
    QLabel* LabMonnaie = nullptr;

    // The notes of the unit-system dictionary (kept in the data file).
    std::string& Notes();

    void Personnaliser() override;

protected:
    void currencyShown(const std::string& unit) override;
};
