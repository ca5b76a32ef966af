#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/error_log.h"
#include "farm/farm_checks.h"
#include "farm/farm_choices.h"
#include "farm/farm_draft.h"
#include "farm/farm_entry.h"
#include "farm/farm_grid.h"
#include "farm/farm_sections.h"
#include "grid_entry_form.h"
#include "grid_model.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "model/result_mode.h"

class CL_Compil;
struct CL_Agriculteur;
struct CL_Formule;
struct DataSet;

namespace tarvel {
class Dialogs;
class ErrorLog;
class Random;
namespace calc {
struct CalculationContext;
struct FarmCalculationHooks;
}
}  // namespace tarvel

namespace tarvel::ui {

struct FarmView;

// What the farm form reaches besides its grid and its farm: the data set (with its
// data file and compiler), the error log, the message boxes, the calculation's
// parts and the texts. The program's own are given by programFarmEntryServices().
struct FarmEntryServices {
    DataSet& data;
    ErrorLog& log;  // the shared error log: row checks, formula messages
    Dialogs& dialogs;
    const calc::FarmCalculationHooks& hooks;
    ErrorLog& trace;
    Random& random;
    farm::TextLookup texts;
};

FarmEntryServices programFarmEntryServices(farm::TextLookup texts);

// What the window shows with the section in the grid's Tag, as data: the window
// reads it when told the screen changed. Captions are texts already looked up.
struct FarmScreen {
    int section = farm::section::None;
    bool gridVisible = true;
    bool memoShown = false;
    bool modifiable = true;           // the grid's editor on and the memo writable
    bool dataButtonShown = false;
    std::string dataButtonCaption;
    bool dicoShown = false;
    std::string dicoCaption;
    bool keywordShown = false;
    std::string keywordCaption;
    bool deleteEnabled = false;
    bool viewShown = false;
    bool orderShown = false;
    bool copyRightEnabled = false;    // copy right and copy all right
    bool copyDownEnabled = false;
    bool copyRowEnabled = false;
    std::string title;                // the section title
    bool sectionLabelCleared = false; // 23 and 24: the chosen item's label is emptied
};

// The farm data-entry form without any widget: one grid (`Grille0`, its Tag the
// section shown) over the farm's sections. The section rules of the core lay the
// grid out, fill it, control cells, check rows and read it back; this form keeps
// the grid's cells and row objects in step with them, holds the formula memo, and
// leaves a section in the order the window needs (checks, read-back, stored order,
// calculation, data file). The grid belongs to the caller. The rows stand in a copy
// of the farm made when the section is filled (farm/farm_draft.h): what is typed,
// copied, emptied or read for a view changes the copy alone until the section is
// stored, and leaving the farm without a store drops it.
class FarmEntryEditor : public virtual platform::GridEntryForm {
public:
    FarmEntryEditor(platform::GridModel& grid, FarmEntryServices services);
    ~FarmEntryEditor() override;

    // ----- the farm
    // A newly opened farm: no section (Tag 24), the screen prepared, the farm computed.
    void openFarm(CL_Agriculteur& farm);
    // Null once the farm went: the data set replaced (DataSet::Generation moved on),
    // or the farm removed (another window deleted it, or cut it from its series).
    CL_Agriculteur* farm() const;
    // A farm was opened and went, not yet let go: what is typed into its rows is kept nowhere.
    bool farmWent() const;
    // The copy of the farm the section's rows stand in, as typed until the user stores
    // it; null while no section is filled or once the farm went.
    CL_Agriculteur* draftFarm() const;
    // The copy, for a window that shows it (the area table): when the copy goes, its
    // end is announced as a farm's removal and the window lets go of it.
    CL_Agriculteur* lendDraft();
    // The farm goes (deleted, or its data replaced): no farm and no section.
    void forgetFarm();
    // Told after the form let go of a farm that went (its follower's answer, run before
    // each command: the data replaced or the farm removed let the farm and its rows go).
    std::function<void()> dataLetGo;
    int section() const { return grid_.Tag(); }
    platform::GridModel& grid() const { return grid_; }

    // ----- template steps
    void Personnaliser() override {}
    void DefinirLesGrilles() override;
    void IniGrille(platform::GridModel& grid) override;
    void VersGrille(platform::GridModel& grid) override;
    void DeGrille(platform::GridModel& grid) override;
    void EntreeCell(int col, int row) override;
    bool ControleCell(int col, int row) override;
    // Writes the whole data file; the grid's marks and the farm's Flag cleared and
    // "Modifié !" hidden once it is written. False when the file could not be written
    // (the writer said why and left the file on disk as it was).
    bool Stocker() override;
    // The first activation lays out the form; later ones never refill the grid
    // (edits survive a picker).
    void FormActivate() override;
    // Closing leaves the section first: refused rows keep the window open.
    bool FormCloseQuery() override;

    // ----- leaving a section
    // The leave-section check: true when the user may leave (nothing to store, or
    // stored). False when rows hold errors: the log or the summary check shows them,
    // the grid and "Modifié !" stay as they are.
    bool CestBon();
    // A section item of the menu: the check, then the section laid out and filled.
    bool showSection(int section);
    // The results and comparison items: the check, the farm computed, no section shown.
    bool showResults();
    // The quit button, once the user said yes: the check, then no section.
    bool leaveFarm();
    // The screen of the section in Tag (the window then lays the grid out and fills it).
    void PrepareEcran();
    const FarmScreen& screen() const { return screen_; }
    // The language changed: the captions of the screen, and the titles the section's
    // layout gave its grid wherever the grid still shows them, and the cost row title
    // of each initial stock, in the language loaded now. The rows, what is typed and
    // "Modifi� !" stay as they are.
    void retitle();
    void Modifiable(bool flag);
    bool PeutAjouterLigne() const { return AjoutAuto; }
    // Stores the rows' order into the farm's list; false ("Stocker ordre A Faire")
    // for a section without a stored order.
    bool StockerOrdre();
    // Recomputes the farm through the form's own context.
    void CalculAgri();

    // ----- row commands
    // The delete button on the current row (after its question).
    bool deleteCurrentRow();
    // Moves the current row one place up (-1) or down (+1): in the initial stocks an
    // item moves with its cost-price row.
    bool moveCurrentRow(int direction);
    // "Voir": the current row's schedule, the whole fixed-asset table (allAssets, the
    // depreciation palette's choice), the initial-stock table or the summary check,
    // once the checks passed; their lines go to the shared log, shown when they fail.
    FarmView view(bool allAssets);

    // A picker gives a row the object it made (a crop, a planting, a formula line, an
    // initial stock...): status 'N', owned by the row until the store.
    template <class T>
    T* adoptIntoRow(int row, T* fresh) {
        takeGridTexts();
        T* e = farm::pickIntoRow(farmGrid_, row, fresh);
        picked(row);
        return e;
    }

    // ----- the pickers
    // Whether "Données" serves the current cell: column 2, any column of the long-term
    // loans and the fixed assets, column 1 of the stock policies.
    bool dataButtonEnabled() const;
    // A picker's choice (see farm_choices.h) on the section's rows at the cursor; the
    // grid then shows the rows, "Modifié !", a new row and the cursor as it says.
    // Nothing while the form is not modifiable or holds no farm.
    farm::ChoiceResult choose(const std::function<farm::ChoiceResult(farm::FarmGrid&, int col, int row)>& choice);

    // The grid click: whether "Données" serves the new cell is settled before the
    // cell left is checked (dataButtonOn), then the base's change tracking runs and
    // the window hears of it.
    void Grille0Click();
    std::function<void()> gridClicked;
    bool dataButtonOn() const { return dataButtonOn_; }
    // "Dico" of the crop, perennial and pluriannual sections: the grid click, the
    // section's row checks (a failure shows the error log), then the grid read back
    // into the farm. True when the area table may be shown.
    bool areaTableReady();
    // The printout of the grid, titled with the section title and headed by
    // farmLabel (the window's caption), in the print preview.
    void printSection(const std::string& farmLabel);

    // ----- the formula memo of sections 4 to 10, 25 and 26
    const std::string& memoText() const { return memo_; }
    // The user types into the memo.
    void setMemoText(std::string text);
    // The memo's formula into the current cell (the memo's double click).
    bool memoToCurrentCell();
    // The cell check of a formula cell: the memo's text becomes the year's program.
    bool MemoVersCellule(int col, int row);

    // ----- fill and copy commands (the buttons under the grid), on the current cell.
    // Copies work on the grid's texts (and a formula section's programs); emptying the
    // table purges the list of the farm's copy at once. The farm changes at the store.
    void BtReportDroitClick();
    void BtRepToutDroitClick();
    void BtReportBasClick();
    void BtRecopBasClick();
    void BtBnVideToutClick();
    // A key typed into the memo ('\r' or '\n' is Enter: the memo into the current cell
    // at once); any key leaves the cell to be controlled when the user moves on.
    void MemoKeyDown(char key);
    bool MemoDblClick() { return memoToCurrentCell(); }

    // ----- what other windows call
    bool LireEmpLT(int row);
    bool LireEmpCT(int row);
    bool LireSub(int row);
    bool LirePlact(int row);
    bool LireImmo(int row);
    // Reads the initial-stock rows into the farm's copy when "Modifié !" is shown.
    void LireStockIni();

    // ----- the window's hooks
    std::function<void()> screenChanged;
    std::function<void(bool shown)> modifiedChanged;
    // Closes the floating pickers and the type dialogs (a new section starts clean).
    std::function<void()> closePickers;
    // The summary sections out of balance: the check windows take the grid and the
    // check's figures. Without a hook the error log is shown.
    std::function<void(platform::GridModel& grid, const farm::FinanceFigures&)> showFinanceSummaryCheck;
    std::function<void(platform::GridModel& grid, const farm::AssetFigures&)> showAssetSummaryCheck;

    // The section as the core rules see it (after the grid's texts were taken in).
    const farm::FarmGrid& farmGrid();

protected:
    void modifiedShownChanged(bool shown) override;

private:
    farm::FarmEntryContext entryContext() const;
    // The form's farm computed or its formulas evaluated through the form's own parts.
    CL_Compil& compiler() const;
    calc::CalculationContext calculationContext() const;
    // The same for the copy of the farm (formulas typed into its lines, its calculation
    // for a view), with those hooks.
    calc::CalculationContext draftContext(const calc::FarmCalculationHooks& hooks) const;
    // A copy of the farm for the section about to be filled.
    void makeDraft();
    // A calculation of the window's own (the farm's or its copy's), traced into the log.
    void calculate(calc::CalculationContext c);
    // The dictionary's elements bound to the farm as stored again, after a calculation
    // of the copy: nothing reads the copy once it goes. The calculation's messages were
    // told by the farm's own calculation.
    void bindToStoredFarm();
    std::string windowText(std::string_view key) const;
    std::string sharedText(std::string_view key) const;
    void tell(const std::string& text, const std::string& caption = {});
    // The core grid into the grid model (texts, row objects, layout), and back.
    void showFarmGrid();
    void takeGridTexts();
    // Lays out and fills the section in Tag again, from the same copy of the farm or
    // from a new one.
    void refill();
    void refillFromNewCopy();
    // The captions of a section's screen (its settings, null for none) in the language loaded.
    void captionScreen(FarmScreen& screen, const farm::ScreenSettings* settings) const;
    bool readFinancialRow(int section, int row);
    CL_Formule* formulaOfRow(int row) const;
    // The fill commands' steps.
    bool startCopy();
    // The current year's formula of the current row (or of every row from it down).
    void copyFormulaRowsRight(bool everyRow);
    // The first steps of both copies to the right: false when nothing is left to
    // do (the cell being left was refused, or the section's formulas were copied).
    bool startCopyRight(bool everyRow);
    void RecopBasPerenne();
    // Year `year` of the row's formula (compiled from the memo when it has none) into
    // the following years: each one when "Report Tout" is checked, else those without
    // a program when emptyYearsToo. False when the row has no line or the memo does
    // not compile.
    bool copyFormulasRight(int row, int year, bool emptyYearsToo);
    // The current row's VAT rate into the records of the rows given.
    void copyVatDown(const std::vector<int>& rows);
    std::vector<int> rowsFilledDown(int col, int lastRow, const std::function<bool(int row)>& skipRow = {});
    // After a picker filled a row: an initial stock gets its cost-price row.
    void picked(int row);
    // Column 0 numbers the rows that hold an object after rows left or moved.
    void renumberRows();
    // A check's lines into the shared log (emptied first when the check says so),
    // which is shown when `show`.
    void logCheck(const farm::SectionCheck& check, bool show);
    // Rows of new objects naming a record of the dictionary removed since they were
    // last seen leave the grid, said in one message; the others take note of what they name.
    void dropRowsNamingGone();
    void noteNamedRecords();
    // The answer to what moved: the farm let go with the data or on its removal, rows
    // naming a record of the dictionary removed left.
    void followData(const model::DataMoved& moved);

    platform::GridModel& grid_;
    FarmEntryServices services_;
    model::DataFollower follower_{services_.data, "farm entry", [this](const model::DataMoved& m) { followData(m); }};
    model::HeldRecord<CL_Agriculteur>& farm_ = follower_.record<CL_Agriculteur>();  // the farm opened
    std::unique_ptr<farm::FarmDraft> draft_;  // the copy the rows stand in
    // From the farm's opening to the window's closing, the calculations of every store
    // tell each line of the log once, with its count.
    std::optional<ErrorLog::Run> logSession_;
    farm::FarmGrid farmGrid_;
    // The texts the layout step gave the grid (titles, fixed rows), row by row.
    std::vector<std::vector<std::string>> layoutTexts_;
    FarmScreen screen_;
    std::string memo_;
    bool memoTyped_ = false;  // the memo changed since the cell was entered
    model::ResultMode resultMode_ = model::ResultMode::SingleFarm;  // from the farm's name at its opening
    bool dataButtonOn_ = false;
    // What the rows of new objects name, noted after each change of them.
    farm::NamedLinks& namedLinks_ = follower_.make<farm::NamedLinks>();
};

}  // namespace tarvel::ui
