#pragma once

#include <string>

#include "dict/unit_system_editor.h"
#include "forms/TForme00Frm.h"
#include "shell/DashboardWindow.h"

class QGroupBox;
class QLabel;

// The unit systems' window: lays out the grid, the buttons and the currency
// label over the editor, and forwards.
class TSysUniteFrm : public TForme00Frm, public tarvel::ui::UnitSystemEditor, public tarvel::ui::DashboardWindow {
    Q_OBJECT
public:
    explicit TSysUniteFrm(QWidget* parent = nullptr);

    QLabel* LabForme = nullptr;
    QPushButton* BtReportDroit = nullptr;
    QPushButton* BtSup = nullptr;
    QPushButton* BtBnVideTout = nullptr;
    QPushButton* BtBnNotes = nullptr;
    QGroupBox* GBMonnaie = nullptr;
    QLabel* LabMonnaie = nullptr;

    // The notes of the unit-system dictionary (kept in the data file).
    std::string& Notes();

    void Personnaliser() override;

    void TexteChaine(CL_Trad& trad) override;
    void titleGrids() override { titleGrid(); }

    QWidget* window() override { return this; }
    void openFrom(const tarvel::ui::ManagerRequest& request) override;

protected:
    void currencyShown(const std::string& unit) override;
};
