#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/grid_editors.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "model/row_links.h"

struct CL_AgriEff;
struct CL_Agriculteur;
struct CL_Categorie;
struct CL_Ensemble;
struct DataSet;

namespace tarvel::ui {

// What the set editor is opened for; the numbers are those the sets manager uses.
enum SetEditMode : int {
    kSetNew = 130,
    kSetCopy = 131,
    kSetRename = 132,
    kSetHeadCounts = 133,
    kSetDelete = 135,
};

// The set editor without any window: the members of one set of farms with their
// ten yearly head-counts, one row each, under a totals row; the criterion columns
// of the ticked classification kinds; copies, ordering and deletion of rows; the
// read-back and the store by mode (new, copy, rename, head-counts, delete).
//
// Row 0 titles, row 1 totals, members from row 2, the member line in the object
// slot of column 0. A line added by a selection window belongs to its row until
// the store gives it to the set, so that a row dropped or a set abandoned frees it.
// The step before each command lets go of a set gone; a row whose line or farm went
// elsewhere is dropped then, and before the rows are read into the set.
class SetEditor : public SingleGridEditor {
public:
    static constexpr int kYears = 10;

    SetEditor(tarvel::platform::GridModel& grid, EditorServices services);
    ~SetEditor() override;

    // ----- what the sets manager sets
    // The set edited as it stands: the editor's own new set, or the data set's, found
    // again (none once it went).
    CL_Ensemble* heldSet() const;
    int ModeEns = 0;
    // The title above the grid; the manager writes the set's name there, the
    // head-count mode the name and the number of members.
    std::string LabEnsemble;

    // ----- state
    int ColAn0 = 2;           // first year column: ticked kinds + 2
    long long TotEff[kYears] = {};  // yearly totals of the head-counts, wide: each count may reach INT_MAX
    bool GrilleVide = false;  // laid out, no member row written yet
    int LargeurNom = 100;     // width of column 0, kept from one opening to the next

    // ----- hooks to windows made elsewhere; each does nothing while empty
    std::function<void()> AfficheListe;                // the sets manager's list, after a store
    std::function<void(CL_Agriculteur*)> uncheckFarm;  // a member left: the check list of farms unticks it
    std::function<void()> closeWindow;                 // the deleted set's editor closes
    std::function<void(CL_Ensemble&)> membersChanged;  // the set's lines were stored: its scenarios' types followed them
    std::function<void()> shownAgain;                  // the step let the set or rows go: the window shows it

    // ----- opening, as the manager does it
    // Opens the editor on a set in a mode and shows it; a new set (130) gets an
    // empty grid. A new set still held and not stored is freed first.
    void open(CL_Ensemble* set, int mode);
    // Shows the set edited in the grid.
    void AfficheEnsemble();
    // Lays out the columns for the kinds ticked now, with no member row.
    void IniColonnes();
    // Writes one member row.
    void AfficheLigne(int row, CL_AgriEff* line);
    // The set being edited, found again; null when none (or when it went).
    CL_Ensemble* editedSet() const { return heldSet(); }
    // The first member row holding that farm's line, 0 when none.
    int LigneDe(const CL_Agriculteur* farm);
    // A selection window adds a farm: its row when it has one already, else a new
    // line with zero head-counts on a new last row. The row; 0 without a set.
    int addFarm(CL_Agriculteur* farm);
    // A selection window adds a line of another set: a new row holding a copy of
    // it (farm and head-counts), or its head-counts added year by year to the row
    // that holds its farm already. The row; 0 without a set or a farm.
    int addLine(const CL_AgriEff& source);
    // The title after a selection: the set's name, " nb types=  " and the member rows.
    void showTypeCount();
    // Removes a member row: the rows below move up.
    void SupprimeLigne(int row);
    // The delete-set question; on Yes the set goes, the data file is written and
    // the window closes. True when deleted.
    bool ConfirmeSuppression();
    // The set being edited goes without a store (the data were replaced): the
    // editor forgets it, freeing a new set never stored.
    void forgetSet();

    // The ticked classification kinds, in key order (those that exist).
    std::vector<CL_Categorie*> tickedKinds() const;
    // The first calendar year shown: of the first member with a farm, else the current one.
    int firstYear() const;

    // ----- template steps
    void Personnaliser() override;
    void DefinirLesGrilles() override;
    void IniGrille(tarvel::platform::GridModel&) override {}
    void VersGrille(tarvel::platform::GridModel&) override {}
    void DeGrille(tarvel::platform::GridModel& grid) override;
    void EntreeCell(int col, int row) override;
    bool ControleCell(int col, int row) override;
    bool Stocker() override;
    // First activation only: the steps that declare the grid; the grid itself
    // is filled by open, never reloaded behind the manager's back.
    void FormActivate() override;
    // Remembers the name column's width, then stores.
    bool FormCloseQuery() override;

    // ----- commands
    void BtBnSommeClick();
    void BtReportDroitClick();
    void BtReportBasClick();
    void BtReportLigne();
    void BtReportTout();
    void moveMemberUp();
    void moveMemberDown();
    void BtBnSupClick();

    bool isMemberRow(int row) const;
    bool isYearColumn(int col) const { return col >= ColAn0 && col < ColAn0 + kYears; }
    // The title row again, in the current language.
    void titleGrid();

protected:
    bool checkRows() override { return true; }

private:
    // Frees an abandoned new set and leaves nothing pointing at it.
    void abandonNewSet();
    // The editor's answer to what moved: the set let go when it went or the data were
    // replaced; after removals of set lines or farms the rows whose line or farm went
    // are dropped.
    void followData(const model::DataMoved& moved);
    // The rows whose line or farm went since they were linked leave the grid, the
    // totals summed again; the rows are linked again as they stand.
    void keepRowsThere();
    void linkRow(const CL_AgriEff* line, bool owned);
    // The set now edited, remembered by its place and number.
    void editSet(CL_Ensemble* set);
    // The row at `row` leaves the grid, its line with it when the row owns it.
    void dropRow(int row);
    void writeTotals();
    // The totals of the member rows, written under them.
    void sumMemberRows();
    // The head-count of a cell as a wide number (0 when not a count).
    long long wideCount(int col, int row) const;
    void swapMemberRows(int a, int b);
    // Fills the cells of a copy where PeutReporter allows; "Modifié !" afterwards.
    void finishCopy();
    std::string sharedText(const char* key, const char* fallback) const;
    std::string setText(const char* key) const;
    model::DataFollower follower_{dataSet(), "set editor", [this](const model::DataMoved& m) { followData(m); }};

    model::HeldRecord<CL_Ensemble>& edited_ = follower_.record<CL_Ensemble>();  // the set of the data set edited
    CL_Ensemble* newSet_ = nullptr;          // the editor's own new set, while ownedNew_
    bool ownedNew_ = false;  // a new set the data set does not hold yet
    // What each row shows, by the line in its object slot: the set's line, and the
    // farm of its line (a line the row owns has only its farm to go).
    model::RowLinks<CL_AgriEff, const CL_AgriEff*>& lineLinks_ =
        follower_.rowLinks<CL_AgriEff, const CL_AgriEff*>(model::RecordKind::SetLine);
    model::RowLinks<CL_Agriculteur, const CL_AgriEff*>& farmLinks_ =
        follower_.rowLinks<CL_Agriculteur, const CL_AgriEff*>(model::RecordKind::Farm);
};

}  // namespace tarvel::ui
