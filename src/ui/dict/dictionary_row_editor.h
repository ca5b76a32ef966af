#pragma once

#include <string>

#include "forms/grid_editors.h"
#include "forms/grid_row_editors.h"

namespace tarvel::ui {

// The editor of a dictionary kept in one vector, one record a row (unit
// systems, VAT rates): the deletion of the cursor row and the clean-up of the
// records not in use, a record in use being never removed.
class DictionaryRowEditor : public SingleGridEditor {
public:
    DictionaryRowEditor(tarvel::platform::GridModel& grid, EditorServices services)
        : SingleGridEditor(grid, services) {}

protected:
    // "Supprimer Ligne": the record of the cursor row goes once the user agrees
    // to the question naming it (`name`, else the row's name cell); one still in
    // use (not deletable, or `inUse`) is refused with the message of `inUseKey`.
    // False when the row holds no record.
    template <class T, class InUse>
    bool deleteCursorRow(const std::string T::*name, InUse inUse, const std::string& inUseKey) {
        GrilleCourante = grid_;
        T* e = grid_->template Objects<T>(0, grid_->Row());
        if (!e) return false;
        SelectLigne();
        if (confirmDeletion(e->Supprimable && !inUse(e), e->*name, inUseKey)) removeCurrentRow(*this, e);
        return true;
    }

    // "Supprime les éléments inutilisés": on Yes to the question, the rows of the
    // records not in use are emptied and those records leave `records`.
    template <class T, class InUse>
    void dropUnusedRows(CL_Vecteur<T>& records, InUse inUse, const std::string& question, const std::string& title) {
        cleanAfterQuestion(question, title, [this, &records, inUse] {
            return dropDeletableRows(
                *grid_, [this](int r) { return grid_->template Objects<T>(0, r); },
                [inUse](const T* e) { return e->Supprimable && !inUse(e); }, [&records](T* e) { records.sup(e); });
        });
    }

private:
    // The refusal of a record in use, or the question; true when the user agrees.
    bool confirmDeletion(bool deletable, const std::string& name, const std::string& inUseKey);
};

}  // namespace tarvel::ui
