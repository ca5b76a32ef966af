#pragma once

#include <string>

#include "common/dialogs.h"
#include "forms/grid_editors.h"
#include "forms/grid_row_editors.h"
#include "model/DataSet.h"

namespace tarvel::ui {

// The delete question naming a record (`name`, else the cursor row's name cell);
// true when the user agrees.
bool askRowDeletion(const SingleGridEditor& editor, const tarvel::platform::GridModel& grid, const std::string& name);

// What tells one dictionary's records apart for the row commands.
template <class T>
struct DictionaryRows {
    CL_Vecteur<T> DataSet::*records;  // the dictionary in the data set
    std::string T::*name;             // the name its delete question shows
    const char* inUseKey;             // the message refusing a record in use
    const char* cleanQuestionKey;     // the clean-up's question and its caption
    const char* cleanTitleKey;
    bool deselectAfterDeletion;       // the row's selection goes after the deletion command
};

// The editor of a dictionary kept in one vector, one record a row (unit
// systems, VAT rates): the order of the rows, the deletion of the cursor row
// and the clean-up of the records not in use, a record in use (not deletable,
// or `inUse`) being never removed.
template <class T>
class DictionaryRowEditor : public SingleGridEditor {
public:
    DictionaryRowEditor(tarvel::platform::GridModel& grid, EditorServices services, DictionaryRows<T> rows)
        : SingleGridEditor(grid, services), rows_(rows) {}

    void OrdreDepuisGrille() override {
        reorderFromRows(*grid_, records());
        OrdreModifie = false;
    }

    // "Supprimer Ligne": the record of the cursor row goes once the user agrees
    // to the question naming it (its name, else the row's name cell).
    void BtSupClick() {
        GrilleCourante = grid_;
        T* e = grid_->template Objects<T>(0, grid_->Row());
        if (!e) return;
        SelectLigne();
        // Flags made before another window began to use a record would let it go.
        services().markDeletable();
        if (confirmDeletion(e->Supprimable && !inUse(e), e->*rows_.name)) removeCurrentRow(*this, e);
        if (rows_.deselectAfterDeletion) DeselectLigne();
    }

    // "Supprime les éléments inutilisés": on Yes to the question, the rows of the
    // records not in use are emptied and those records leave the dictionary.
    void BtBnVideToutClick() {
        CL_Vecteur<T>& v = records();
        services().markDeletable();
        cleanAfterQuestion(text(rows_.cleanQuestionKey), text(rows_.cleanTitleKey), [this, &v] {
            return dropDeletableRows(
                *grid_, [this](int r) { return grid_->template Objects<T>(0, r); },
                [this](const T* e) { return e->Supprimable && !inUse(e); },
                [this, &v](T* e) { model::removeDictionaryRecord(dataSet(), v, e); });
        });
    }

protected:
    // A record kept whatever its deletable flag says.
    virtual bool inUse(const T*) const { return false; }
    CL_Vecteur<T>& records() const { return dataSet().*rows_.records; }
    // After a store: the records whose rows went leave the dictionary, those in use
    // staying (said), another window's new uses of them included.
    void removeMarkedRecords() {
        services().markDeletable();
        if (tarvel::ui::removeMarkedRecords(dataSet(), records(), [this](const T* e) { return inUse(e); }) > 0)
            dialogs().message(text(rows_.inUseKey), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    }

private:
    // The refusal of a record in use, or the question; true when the user agrees.
    bool confirmDeletion(bool deletable, const std::string& name) {
        if (!deletable) {
            dialogs().message(text(rows_.inUseKey), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
            return false;
        }
        return askRowDeletion(*this, *grid_, name);
    }

    DictionaryRows<T> rows_;
};

}  // namespace tarvel::ui
