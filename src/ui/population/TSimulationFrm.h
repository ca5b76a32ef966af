#pragma once

#include <functional>

#include "population/population_window.h"
#include "population/simulation_editor.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tarvel::qt {
class GridView;
}

// The population simulation window: one table of the last simulation in a grid
// coloured by row kind, its precision, printing, the workbook, and the grid's
// paste, undo and copy. It lays out the widgets over the editor and forwards; the
// scenario editor fills it and shows it.
class TSimulationFrm : public TPopulationWindowFrm, public tarvel::ui::SimulationEditor {
    Q_OBJECT
public:
    explicit TSimulationFrm(QWidget* parent = nullptr);
    ~TSimulationFrm() override;

    QLabel* LabHautLabel = nullptr;
    tarvel::qt::GridView* Grille0View = nullptr;
    QPushButton* BtBnImp = nullptr;
    QGroupBox* RGPrecision = nullptr;
    QRadioButton *RGPrecision0 = nullptr, *RGPrecision1 = nullptr;

    // The grid to a workbook (the program's sender); the button is disabled without it.
    std::function<void()> VersExcel;

    // Shows the window with the table built last.
    void display();
    void BtBnImpClick();
    // The title and the precision show the editor's again.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* mouseArea_ = nullptr;  // the grid's viewport, whose mouse makes the selection
};
