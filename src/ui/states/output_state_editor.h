#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/record_editors.h"
#include "grid_entry_form.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "model/row_links.h"

class CL_Trad;
struct CL_Bestiaux;
struct CL_Categorie;
struct CL_Elt;
struct CL_EtatSortie;
struct CL_Item;

namespace tarvel::ui {

// The lines of one output state or comparison series in a grid, without any
// window: a row per line (number, name, category, nature, decimals), the service
// commands (insert, delete, blank line, rule, title), the store and the close.
// Rows own the lines they were given (picked elements, layout copies) until the
// grid is read back into the state; the state then owns them, and frees those
// its rows no longer show.
class OutputStateEditor : public virtual tarvel::platform::GridEntryForm {
public:
    OutputStateEditor(tarvel::platform::GridModel& grid, EditorServices services);

    // Items of the service list, in order.
    enum Service { Insert, DeleteRow, BlankLine, Rule, Title };
    static constexpr int kColumns = 6;
    static constexpr int kDigitsCol = 5;

    // The state shown and its category, found again; null when none, or once it went.
    // Null once the state went, or the data it was read from were replaced (a purge
    // keeps records, not the rows read from them).
    CL_EtatSortie* Etat() const { return follower_.moved().replaced ? nullptr : state_.find(services_.data); }
    CL_Categorie* Categorie() const { return category_.find(services_.data); }
    int Nature = 20;  // 20 output states, 28 comparison series
    bool Modifiable = false;  // the "Modifiable" switch: "Oui" when true

    // What the window and the program lend the editor; each may stay empty.
    std::function<void()> hideDictionary;
    std::function<void(int mode)> showDictionary;       // "Dico": the picker for the current farm
    std::function<void(CL_EtatSortie&)> printState;     // "Résultat"
    std::function<void(CL_EtatSortie&)> openNotes;      // the notes button
    std::function<void(bool modifiable)> modifiableChanged;

    // Loads the state into the grid as the managers open it; nothing is modified then.
    void openOn(CL_EtatSortie* state, CL_Categorie* category, int nature, bool modifiable);
    void setModifiable(bool modifiable);

    void loadTexts(CL_Trad& trad);
    // The grid's column titles in the current language.
    void titleGrid();

    // Coming back to the window: rows that name what went meanwhile leave first.
    void FormActivate() override;
    void Personnaliser() override;
    void DefinirLesGrilles() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel& grid) override;
    bool ControleCell(int, int) override { return true; }
    void CellDebut() override;
    bool Stocker() override;
    bool FormCloseQuery() override;

    void LBServiceClick(int item);
    void InsererLigne();
    void BtSupClick();
    void PoserMiseEnForme(const CL_Elt& layoutTemplate);
    void BtBnVideToutClick();
    void BtBnDicoClick();
    void BtBnResultatClick();
    void BtBnNoteClick();
    // The dictionary put an element into a row: its line is linked to what it names.
    void elementPicked(int row);
    // Rows not stored whose line names an item, a category or an output state deleted
    // elsewhere since it was noted leave, said in one message; the lines of the others
    // are noted. Once the state itself went, every row goes. Before the lines are read,
    // and after a pick.
    void keepLinesToRecordsThere();

    // The line a row shows, or null; a line of a state gone (or of data read again) is
    // never given.
    CL_Elt* lineOfRow(int row) const;

protected:
    tarvel::platform::GridModel& grid_;
    EditorServices services_;

private:
    // The decimals of every line are 0, 1 or 2: the first that is not gets its box and
    // the cursor, and the answer is false.
    bool digitsReadable();
    void showLine(int row, CL_Elt& line);
    void reload();
    // The numbers of the filled rows that lack a name; a blank line needs none.
    std::vector<int> rowsWithoutName() const;
    // Records of the kinds a line names may have gone.
    static bool namedLost(const model::DataMoved& moved);
    // The editor's answer to what moved: the state shown went, so it lets go of it.
    model::DataFollower follower_{services_.data, "output state"};

    model::HeldRecord<CL_EtatSortie>& state_ = follower_.record<CL_EtatSortie>();
    model::HeldRecord<CL_Categorie>& category_ = follower_.record<CL_Categorie>();
    // What the lines the rows own name, keyed by the line (it moves with its row), each
    // kind compared against the removals of its own: an item or a herd kind, a category,
    // a state. A line is linked as it is placed, and all again at each note.
    struct LineLinks {
        model::RowLinks<CL_Item, const CL_Elt*> items{model::RecordKind::Item};
        model::RowLinks<CL_Bestiaux, const CL_Elt*> herdKinds{model::RecordKind::HerdKind};
        model::RowLinks<CL_Categorie, const CL_Elt*> categories{model::RecordKind::Category};
        model::RowLinks<CL_EtatSortie, const CL_Elt*> states{model::RecordKind::OutputState};

        void addHeld(std::vector<model::RecordId>& out) const;
        void letGo();
    };
    LineLinks& lineLinks_ = follower_.make<LineLinks>();
    // The line's records as they are now (a line just placed, or every line at a note).
    void linkLine(const CL_Elt& line);
    // The line names none, or only records linked for it and still there.
    bool lineThere(const CL_Elt& line) const;
    bool linesDue_ = false;  // records the lines name were removed since they were noted
    std::string titles_ = "N,,Nom,Cat\xE9gorie,Nature";
};

}  // namespace tarvel::ui
