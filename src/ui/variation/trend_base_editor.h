#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "forms/grid_editors.h"
#include "variation/item_pick_editor.h"
#include "variation/quantity_values.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "model/row_links.h"

struct CL_Delta;
struct CL_Item;
struct CL_Tendance;

namespace tarvel::ui {

// The rows of a set's lines from row 1, each numbered and holding its line as the
// object of column 0, then two empty rows; `showRest` fills the rest of each row.
// A null line leaves its row empty.
void showLineRows(tarvel::platform::GridModel& grid, const CL_Tendance& set,
                  const std::function<void(int row, const CL_Delta& line)>& showRest);

// What the price and variable trend editors share, without any window: one set's
// lines in a grid (row number, item, third column, base, the first ten values) in
// percent or value form with 0 or 2 decimals; the set let go once the data were
// read again; the texts each row shows, so that a value rounded for display is
// never read back rounded; the copies down, the item pick and the store.
class TrendEditorBase : public SingleGridEditor, public ItemPickTarget {
public:
    TrendEditorBase(tarvel::platform::GridModel& grid, EditorServices services);
    ~TrendEditorBase() override;

    // ----- state
    // The set shown, found again; null when none, or once it went.
    CL_Tendance* Tendance() const { return set_.find(dataSet()); }
    std::string LabTitre;             // the set's name above the grid
    bool valueMode = false;           // "valeur" chosen in place of "pcent"
    int decimals = 0;                 // of the values: 0 or 2

    // ----- hooks to the picker; each does nothing while empty
    std::function<void()> hidePicker;    // the picker hides
    std::function<void()> togglePicker;  // the picker shows or hides
    // The set shown went (removed, data read again): the editor forgot it; the window closes.
    std::function<void()> recordWent;

    // The set going away (deleted, data read again): nothing of it is kept.
    virtual void forgetSet();

    // ----- template steps
    void DefinirLesGrilles() override;
    void IniGrille(tarvel::platform::GridModel&) override {}
    void EntreeCell(int col, int row) override;
    // Stores the grid and writes the data file; false when either was refused
    // ("Modifié !" then stays).
    bool Stocker() override;

    // ----- commands
    // The rows show their lines again with the decimals chosen; what was typed and
    // not stored gives way to the stored values, "Modifié !" stays as it was.
    virtual void RGPrecisionClick(bool twoChosen);

    // ----- the item pick into the current row (the picker's double click)
    PickResult pickItem(CL_Item* item) override;
    tarvel::platform::GridModel& Grille() const override { return *grid_; }
    // The line of a row, null when it holds none.
    CL_Delta* lineOf(int row) const;

protected:
    bool checkRows() override { return true; }
    // A value cell takes a number of its field (var::trendCellField on its base).
    bool ControleCell(int col, int row) override;
    // The base a value cell of a line is read against (value 0 to 9).
    virtual float valueBase(const CL_Delta& line, int value) const = 0;

    // Writes a row's base and ten values from its line, remembering the texts shown.
    virtual void showRow(int row, const CL_Delta& line) = 0;
    // The texts a row shows now count as unchanged.
    void remember(int row);
    // True when value `value` of the line still shows the text it was given.
    bool unchanged(const CL_Delta* line, int value, const std::string& text) const;
    // The grid into the set's lines without a file write; false (after its message)
    // when refused.
    virtual bool storeLines() = 0;
    // After the lines were stored: the set holds the lines picked, the rows show
    // what the lines hold, and the data file waits.
    void linesStored();
    // The set's lines changed in memory: "Modifié !" shows until the file is written.
    void linesChangedInMemory();
    // The set shown again in the form chosen; lines changed and not yet written
    // (`pending`) keep "Modifié !" shown, so that closing asks.
    void showAgain(bool pending);
    // The set was just opened: it is held until it goes.
    void opened(CL_Tendance* set);

    // The grid's layout: the widths of the first columns, the value columns' width.
    void formatTrendGrid(std::initializer_list<int> widths);
    // The title row: the item, third and base columns' headings, then the values'.
    void titleTrendGrid(const std::string& item, const std::string& third, const std::string& base,
                        const variation::RowValueTexts& values);

    // The cell left is checked before a copy down; `stopOnRefusal` gives up the
    // copy when it is refused.
    void copyCurrentDown(bool stopOnRefusal);
    void copyRowDown(bool stopOnRefusal);

    // The value texts each line shows, to tell which cells the user changed.
    std::map<const CL_Delta*, variation::RowValueTexts> shown_;
    bool unwritten_ = false;  // lines changed in memory, the data file not yet written

private:
    void copyDown(int col);
    // Rows of new lines (not in the set yet) naming an item deleted elsewhere since
    // they were picked leave the grid, said in one message; the items of the others
    // are noted.
    void keepLinesToItemsThere();

    // The editor's answer to what moved: the set forgotten when it went or the data were
    // read again (rows read before may point at records gone), else its new lines checked.
    void followData(const model::DataMoved& moved);
    model::DataFollower follower_{dataSet(), "variation set",
                                  [this](const model::DataMoved& moved) { followData(moved); }};

    model::HeldRecord<CL_Tendance>& set_ = follower_.record<CL_Tendance>();  // the set shown
    // The item of each new line.
    model::RowLinks<CL_Item, const CL_Delta*>& pickedItems_ =
        follower_.rowLinks<CL_Item, const CL_Delta*>(model::RecordKind::Item);
};

}  // namespace tarvel::ui
