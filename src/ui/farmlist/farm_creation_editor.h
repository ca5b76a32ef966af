#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "forms/record_editors.h"
#include "grid_model.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "tree_model.h"

struct CL_Agriculteur;
struct CL_Categorie;
struct CL_Item;

namespace tarvel::ui {

// The tree of a farm and its variants: the root is the farm under its name, each
// variant a child under its number with its own variants below it; under the root
// and under every variant the last child is "[...]", whose object is the farm above.
void RemplirTVVariantes(tarvel::platform::TreeModel& tv, CL_Agriculteur& farm);
inline constexpr const char* kNewVariantNode = "[...]";

// The farm dialog without widgets: a new farm (mode 130), a copy (131), a new name
// (132) or the variants of a farm (134). Its grid shows the farm in row 1 (in mode
// 134 its variants below, depth first) with its classification values; a
// classification cell takes a value picked from its kind's list, or a value's
// name typed. Storing numbers the farm into the data set, makes it the current
// farm and writes the data file.
class FarmCreationEditor {
public:
    enum Mode { kNew = 130, kCopy = 131, kRename = 132, kVariants = 134 };

    // What the dialog asks of other windows; each may stay empty.
    struct Hooks {
        // The farm stored: the farm list rebuilt on it, the data-entry window on it.
        std::function<void(CL_Agriculteur& farm)> stored;
        // The notes editor given the farm and shown.
        std::function<void(CL_Agriculteur& farm)> editNotes;
        // The variant tree, filled again, shown expanded.
        std::function<void()> treeFilled;
        // The row count changed: the dialog's height follows.
        std::function<void()> rowsChanged;
        // The caption changed.
        std::function<void()> captionChanged;
        // The dialog closes: the notes editor, the variant tree and the picker with it.
        std::function<void()> closeCompanions;
        // The value picker opened for the kind of the current classification cell, or hidden.
        std::function<void(CL_Categorie& kind)> pickValue;
        std::function<void()> hidePicker;
    } hooks;

    explicit FarmCreationEditor(EditorServices services);
    FarmCreationEditor(const FarmCreationEditor&) = delete;
    FarmCreationEditor& operator=(const FarmCreationEditor&) = delete;
    virtual ~FarmCreationEditor() = default;

    // Column 0 name, 1 variant count, 2 variant number, then one per classification kind.
    static constexpr int kFirstKindColumn = 3;
    tarvel::platform::GridModel GrilleAgri{kFirstKindColumn, 2, 0, 1};
    // The tree the variants are shown in; the tree window's, or the editor's own.
    tarvel::platform::TreeModel ownTree;
    tarvel::platform::TreeModel* tree = &ownTree;

    int mode = kNew;
    bool prepared = false;
    bool modified = false;
    // The caption of mode 130, in the language in force.
    std::string newFarmCaption = "Nouvel  Agriculteur";

    // The opener: the mode and the farm (none in mode 130); the next activation
    // prepares the dialog. In mode 134 the variant tree is filled.
    void open(int newMode, CL_Agriculteur* target);
    // The farm of the dialog, found again; null in mode 130, or once it went.
    CL_Agriculteur* farm() const { return farm_.find(services_.data); }
    // After the opener showed the dialog: modes 130 and 131 ask the name at once;
    // false when it was refused or cancelled (the dialog is to close).
    bool askFirstName();
    // The caption for the mode and the farm; the variant tree's caption.
    std::string caption() const;
    std::string treeCaption() const;

    void FormActivate();
    // The titles of the name and variant columns, in the language in force.
    void titleRow();
    // Asks the name and, when a new one is accepted, writes it into row 1. A farm
    // with variants asks whether they take it too; the names change at OK only.
    bool VerifNom();
    // Stores when modified; false when the dialog is to stay (a value the
    // classification does not know), true when it may close.
    bool BtOKClick();
    // Nothing is stored: the farm and its variants stay as they were.
    void BtPasOkClick();
    // True when the dialog may close (stored, or not to be stored); asks first
    // when something changed.
    bool FormCloseQuery();
    void GrilleAgriClick();
    // A value chosen in the picker: the current classification cell shows it and holds it.
    void valuePicked(CL_Item& value);
    void BtBnNotesClick();
    // A click on a node of the variant tree (the selected one).
    void TVClick();

    // The farm of a grid row, found again; null on an empty row, or once it went.
    CL_Agriculteur* farmOfRow(int row) const;
    // The row showing the farm; -1 when none does.
    int rowOf(const CL_Agriculteur* f) const;

private:
    using Held = model::HeldRecord<CL_Agriculteur>;
    // A cell of the grid, by what it shows: the farm of its row (none: the new farm's
    // row) and the classification kind of its column, or the column of the farm's own.
    struct CellKey {
        model::RecordId farm = 0;
        model::RecordId kind = 0;
        int column = -1;
        auto operator<=>(const CellKey&) const = default;
    };
    // What a cell shows as typed or picked: its text and the value it holds.
    struct CellShown {
        std::string text;
        model::HeldRecord<CL_Item> value;
    };

    EditorServices services_;
    bool filling_ = false;
    model::DataFollower follower_{services_.data, "farm dialog", [this](const model::DataMoved& m) { followData(m); }};
    Held& farm_ = follower_.record<CL_Agriculteur>();
    std::vector<Held>& rows_ = follower_.records<CL_Agriculteur>();  // the farm of each grid row from row 1
    // The farm of each node of the tree, in order.
    std::vector<Held>& nodes_ = follower_.records<CL_Agriculteur>();
    // The kind of each classification column, and the value of each cell (col, row) holding one.
    std::vector<model::HeldRecord<CL_Categorie>>& kinds_ = follower_.records<CL_Categorie>();
    using HeldValues = std::map<std::pair<int, int>, model::HeldRecord<CL_Item>>;
    HeldValues& values_ = follower_.make<HeldValues>();
    // The new name of a farm with variants, and whether they take it too, until OK.
    bool renameVariants_ = false;

    void holdFarm(CL_Agriculteur* f);
    // The answer to what moved: the farm gone, the dialog lets go of it and empties.
    // Else the tree, the columns and the rows are shown again from what is left, each
    // cell keeping what the user typed or picked in it.
    void followData(const model::DataMoved& moved);
    void letGoOfFarm();
    CellKey keyOf(int col, int row) const;
    // The cell showing that key, or false.
    bool cellOf(const CellKey& key, int& col, int& row) const;
    // The cursor put back on the cell showing `key`; false when none does any more.
    bool cursorBackTo(const CellKey& key);
    void fillTree(CL_Agriculteur& f);

    std::string text(const char* key) const;
    void layOut();
    void fillRow(int row, CL_Agriculteur* f);
    void fillVariantRows();
    void setValue(int col, int row, CL_Item* value);
    // The value a classification cell holds, found again; null when none or gone.
    CL_Item* valueAt(int col, int row) const;
    // The objects of row 1's classification cells; false, with the message told,
    // when a typed name is no value of its kind.
    bool rowValues(std::vector<CL_Item*>& values);
};

}  // namespace tarvel::ui
