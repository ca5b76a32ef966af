#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dict/item_kinds.h"
#include "forms/record_editors.h"
#include "output/item_list_printout.h"
#include "model/data_follow.h"
#include "model/held_records.h"

struct CL_Categorie;

namespace tarvel::ui {

// The categories of one kind of item without any window: the kind a nature code
// names in the data set, the commands on a category as a whole (create, rename,
// copy with its items, delete) with their checks and messages, the order of the
// list written back into the category vector, and the data file written. The
// herd categories are a kind of their own: their items are the animal kinds.
// The list the window shows (and its moves) is the window's; every change of
// the data goes through here.
class CategoryManagerEditor {
public:
    explicit CategoryManagerEditor(EditorServices services) : services_(services) {}

    // The vectors the manager works on, and the category chosen in the list, found
    // again (null when none, or once it went).
    tarvel::dict::ItemKind Kind;
    CL_Categorie* Categorie() const { return chosen_.find(services_.data); }
    void choose(CL_Categorie* category);
    // Categories went elsewhere (the chosen one among them, maybe): the list is filled again.
    std::function<void()> recordWent;

    // The categories and items of a nature code of the item dictionary (none
    // for any other code).
    void chooseNature(int nature);
    // The herd categories, whose items are the animal kinds.
    void chooseHerds();
    bool herds() const { return herds_; }

    // A name asked through the data file's name entry (its rules told); false
    // when cancelled or when there is no data file to ask with.
    bool askName(const std::string& caption, const std::string& prompt, std::string& name) const;
    // The name of a new category, trimmed; false when cancelled or empty.
    bool askNewCategoryName(std::string& name) const;
    // The new name of the chosen category; false without one (told), when
    // cancelled or when the name did not change.
    bool askNewNameOfChosen(std::string& name) const;
    // The name of a copy of the chosen category; the category copied, or null
    // without one (told) or when cancelled.
    CL_Categorie* askCopyName(std::string& name) const;

    // Creates (mode 130) or renames the chosen category (mode 132) under the
    // trimmed name: an empty name or one already given is refused with its
    // message. A created category becomes the chosen one. Nothing is written.
    bool storeCategory(const std::string& name, int mode);
    // The items (or animal kinds) of `source` copied into `target`, appended.
    void copyItems(const CL_Categorie* source, CL_Categorie* target);

    // The checks of a deletion of the chosen category, then its question with
    // `caption`: true when the user agreed to delete it.
    bool confirmRemoval(const std::string& caption) const;
    // The chosen category leaves `categories` (and is deleted); none is chosen then.
    void removeChosen(CL_Vecteur<CL_Categorie>& categories);

    // The categories in the order of the list, written back into the vector.
    void writeOrder(const std::vector<CL_Categorie*>& order);
    // The close question while changes are shown: true when the user wants them stored.
    bool askToStoreOnClose() const;
    // The categories with their items printed under `title` for the current farm, on
    // the form of the nature (the herds' on the names form); none without a category
    // or for a nature without a list.
    std::optional<output::ItemListPrintout> printout(int nature, const std::string& title) const;
    // The whole data file written; false when it could not be.
    bool writeDataFile() const;

    Dialogs& dialogs() const { return services_.dialogs; }
    DataSet& dataSet() const { return services_.data; }

    // A message text of section "GereCatItemFrm" (its key until the tables are read).
    static std::string text(const char* key);

private:
    EditorServices services_;
    bool herds_ = false;
    // Categories gone, the window lists them again; the chosen one is found again at use.
    model::DataFollower follower_{services_.data, "category manager", [this](const model::DataMoved& moved) {
                                      if (moved.lost({model::RecordKind::Category}) && recordWent) recordWent();
                                  }};
    model::HeldRecord<CL_Categorie>& chosen_ = follower_.record<CL_Categorie>();
};

}  // namespace tarvel::ui
