#pragma once

#include <array>
#include <functional>
#include <string>

#include "farm/herd_movement_editor.h"
#include "forms/record_editors.h"
#include "grid_model.h"
#include "list_model.h"
#include "model/data_follow.h"
#include "model/held_records.h"

class CL_Trad;
class HerdSimulation;
struct CL_Agriculteur;
struct CL_InvAni;
struct CL_Troupeau;

namespace tarvel::ui {

// The movement editor of one kind and year without its window: the summary
// grid, the four slot grids, the list of kinds, the modification marks, and
// what the keys, the kinds list, "Calcul" and OK do to them. The cell shown is
// one of the herd simulation the herd window holds.
class MovementWindowEditor {
public:
    // Rows of the summary grid GrMvt.
    enum Row { Start, Sold, Bought, Births, Deaths, Entries, Exits, End, kRows };
    // Which of the entry and exit grids was entered last: where a kind chosen in
    // the list goes.
    enum class Target { None, Entries, Exits };

    explicit MovementWindowEditor(EditorServices services);
    MovementWindowEditor(const MovementWindowEditor&) = delete;
    MovementWindowEditor& operator=(const MovementWindowEditor&) = delete;

    // Column 0 the row titles, column 1 the values.
    platform::GridModel GrMvt{2, kRows, 1, 0};
    // One column per slot: row 0 the number, row 1 the price or the row of the other kind.
    platform::GridModel SGVente{CL_MvtAnnee::kSlots, 2, 0, 0};
    platform::GridModel SGAchat{CL_MvtAnnee::kSlots, 2, 0, 0};
    platform::GridModel SGEntree{CL_MvtAnnee::kSlots, 2, 0, 0};
    platform::GridModel SGSortie{CL_MvtAnnee::kSlots, 2, 0, 0};
    // The herd's kinds, "k" then two blanks and the name.
    platform::ListModel LBAnimaux;

    // The red "M" marks: a slot grid changed, the year changed.
    bool LabVenteModif = false;
    bool LabAchatModif = false;
    bool LabEntreeModif = false;
    bool LabSortieModif = false;
    bool LabMvtModif = false;

    // The window shows the marks again.
    std::function<void()> marksChanged;
    // A key typed in the summary grid sends the focus to this slot grid.
    std::function<void(platform::GridModel&)> focusGrid;
    // After OK wrote the cell back (and, before the last year, the herd was simulated again).
    std::function<void()> confirmed;
    // OK refused a negative number, or exits or an end too large.
    std::function<void()> negativeRefused;

    // Shows the cell of `row` (1..n) and `yearIndex` (0..9) of the herd `sim`
    // simulates, a herd of `farm`; false, and nothing shown, when there is no such cell.
    bool showCell(HerdSimulation& sim, int row, int yearIndex, CL_Agriculteur* farm);
    HerdSimulation* simulation() const { return sim_; }
    int row() const { return row_; }
    int yearIndex() const { return yearIndex_; }
    // The name of the kind shown (LabNom).
    const std::string& kindName() const { return kindName_; }
    Target target() const { return target_; }

    // Fills the grids from a cell; every mark hidden.
    void Affiche(CL_MvtAnnee& cell);
    // Empties the six cells of a slot grid and their objects.
    static void VideSG(platform::GridModel& grid);

    // Key rules (a refused key becomes 0).
    void GrMvtKeyPress(char& key);
    bool GrMvtSelectCell(int col, int row) const;
    void SGKeyPress(platform::GridModel& grid, char& key);
    bool SGKeyDown(platform::GridModel& grid, const platform::GridKey& key);
    // The focus leaves a slot grid: its change marks the year and the rows are recomputed.
    void SGExit(platform::GridModel& grid);
    void SGEntreeEnter() { target_ = Target::Entries; }
    void SGSortieEnter() { target_ = Target::Exits; }
    // The chosen kind's row goes into row 1 of the grid entered last, at its current column.
    void LBAnimauxClick();

    // "Calcul": the rows recomputed from the screen while the year is marked; the cell does not change.
    void GrMvtClick();
    // OK: while the year is marked, the screen goes into the cell and the herd is
    // simulated again; the messages are shown. Empty outcome when nothing happened,
    // as when the simulation has moved to another herd, or another file was read,
    // since the cell was shown.
    MovementConfirmation BtBnOKClick();

    // The row titles of GrMvt.
    void TexteChaine(CL_Trad& trad);
    const std::array<std::string, kRows>& rowTitles() const { return titles_; }

    // What the grids show, as the core reads it, and back.
    MovementEditorTexts screenTexts() const;
    void showTexts(const MovementEditorTexts& t);

private:
    bool* markOf(const platform::GridModel& grid);
    void setMark(bool& mark);
    void writeTitles();
    void fillKinds(const std::vector<std::string>& kinds);

    EditorServices services_;
    HerdSimulation* sim_ = nullptr;
    // No answer: the herd and line shown are found again at OK, which writes nothing
    // once either went (with its farm, or another file read), nor once the simulation
    // holds another herd.
    model::DataFollower follower_{services_.data, "herd movements"};
    model::HeldFarmRow<CL_Troupeau>& herd_ = follower_.farmRow<CL_Troupeau>();
    model::HeldFarmRow<CL_InvAni>& line_ = follower_.farmRow<CL_InvAni>();
    int row_ = 0;
    int yearIndex_ = 0;
    std::string kindName_;
    Target target_ = Target::None;
    std::array<std::string, kRows> titles_;
};

}  // namespace tarvel::ui
