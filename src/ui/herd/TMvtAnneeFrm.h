#pragma once

#include <QWidget>
#include <functional>

#include "shell/captioned_window.h"
#include "herd/movement_window_editor.h"

class HerdSimulation;
struct CL_Agriculteur;
class QLabel;
class QPushButton;

namespace tarvel::qt {
class GridView;
class ListBoxView;
}  // namespace tarvel::qt

namespace tarvel::ui {
class WindowRegistry;
}

// The movements of one animal kind in one year of the herd shown in the herd
// window: the numbers at the start and end, the sales and purchases, births,
// deaths, entries from and exits to other kinds. Kept on top; it follows the
// current cell of the herd window's movement grid, and OK writes the year back
// and simulates the herd again.
class TMvtAnneeFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 570;

    explicit TMvtAnneeFrm(QWidget* parent = nullptr);
    ~TMvtAnneeFrm() override;

    QLabel* LabNom = nullptr;
    tarvel::qt::GridView* GrMvt = nullptr;
    tarvel::qt::GridView* SGVente = nullptr;
    tarvel::qt::GridView* SGAchat = nullptr;
    tarvel::qt::GridView* SGEntree = nullptr;
    tarvel::qt::GridView* SGSortie = nullptr;
    tarvel::qt::ListBoxView* LBAnimaux = nullptr;
    QLabel* LabVenteModif = nullptr;
    QLabel* LabAchatModif = nullptr;
    QLabel* LabEntreeModif = nullptr;
    QLabel* LabSortieModif = nullptr;
    QLabel* LabMvtModif = nullptr;
    QPushButton* BtBnOK = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Calcul"

    // Shows the year cell (row 1..n of the herd grid, year index 0..9) of the herd
    // `sim` simulates; called again whenever the herd grid's current cell moves.
    void showCell(HerdSimulation& sim, int row, int yearIndex, CL_Agriculteur* farm);
    // After OK wrote the cell back (and, before the last year, the herd was simulated again).
    std::function<void()> confirmed;
    // OK refused a negative number.
    std::function<void()> negativeRefused;
    // The first calendar year of the farm; by default the one of the farm open.
    std::function<int()> firstYear;

    void BtBnOKClick();
    void GrMvtClick() { editor_.GrMvtClick(); }
    // The focus leaves or enters a slot grid.
    void SGExit(tarvel::qt::GridView* grid);
    void SGEnter(tarvel::qt::GridView* grid);

    tarvel::ui::MovementWindowEditor& editor() { return editor_; }

    void TexteChaine(CL_Trad& trad) override;
    void IniCaption() override;

private:
    void showMarks();
    void showTitle();
    void focusChanged(QWidget* old, QWidget* now);

    tarvel::ui::MovementWindowEditor editor_;
    bool opened_ = false;
};

// Registers the movement editor, made when it is first asked for.
void registerMovementEditor(tarvel::ui::WindowRegistry& registry);
