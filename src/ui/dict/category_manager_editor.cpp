#include "dict/category_manager_editor.h"

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "datafile/CL_ES.h"
#include "dict/category_rules.h"
#include "dict/herd_kinds.h"
#include "dict/vector_order.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/DataSet.h"
#include "model/dictionary_removals.h"

namespace tarvel::ui {

namespace {

std::string sharedText(const char* key) { return messageOrKey("CL_Trad", key); }

}  // namespace

std::string CategoryManagerEditor::text(const char* key) { return messageOrKey("GereCatItemFrm", key); }

void CategoryManagerEditor::chooseNature(int nature) {
    auto kind = tarvel::dict::itemKindForNature(services_.data, nature);
    Kind = kind ? *kind : tarvel::dict::ItemKind{};
    herds_ = false;
}

void CategoryManagerEditor::chooseHerds() {
    Kind = tarvel::dict::ItemKind{&services_.data.V_CatBestiaux, nullptr, 0};
    herds_ = true;
}

std::optional<output::ItemListPrintout> CategoryManagerEditor::printout(int nature, const std::string& title) const {
    if (!Kind.categories) return std::nullopt;
    const CL_Agriculteur* farm = services_.data.AgriEnCours;
    const std::string farmName = farm ? farm->Nom : std::string();
    if (herds_) return output::ImpItems(output::ItemListForm::Names, farmName, title, services_.data.V_Bestiaux,
                                        *Kind.categories);
    const auto form = output::itemListFormOfNature(nature);
    if (!form || !Kind.items) return std::nullopt;
    return output::ImpItems(*form, farmName, title, *Kind.items, *Kind.categories);
}

bool CategoryManagerEditor::askName(const std::string& caption, const std::string& prompt, std::string& name) const {
    CL_ES* file = services_.data.Es;
    return file && file->SaisirNom(caption, prompt, name);
}

bool CategoryManagerEditor::askNewCategoryName(std::string& name) const {
    name.clear();
    if (!askName(text("L_NouvCat"), "", name)) return false;
    name = tarvel::text::trimmed(name);
    return !name.empty();
}

bool CategoryManagerEditor::askNewNameOfChosen(std::string& name) const {
    if (!Categorie()) {
        dialogs().message(text("L_PasSel"), text("L_Impo"), Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
        return false;
    }
    name = Categorie()->Nom;
    if (!askName(text("L_ModifNom"), Categorie()->Nom, name)) return false;
    return name != Categorie()->Nom;
}

CL_Categorie* CategoryManagerEditor::askCopyName(std::string& name) const {
    if (!Categorie()) {
        dialogs().message(text("L_RienACop"), text("L_Prob"), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return nullptr;
    }
    CL_Categorie* source = Categorie();
    name = source->Nom;
    if (!askName(messageOrKey("GereCatItem", "L_CopieDe") + source->Nom, "", name)) return nullptr;
    return source;
}

bool CategoryManagerEditor::storeCategory(const std::string& nameIn, int mode) {
    if (!Kind.categories) return false;
    const std::string name = tarvel::text::trimmed(nameIn);
    switch (tarvel::dict::checkCategoryName(*Kind.categories, name)) {
        case tarvel::dict::CategoryNameCheck::Empty:
            dialogs().message(text("L_PasNom"), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
            return false;
        case tarvel::dict::CategoryNameCheck::AlreadyGiven:
            dialogs().message(text("L_Existe"), text("L_Erreur"), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
            return false;
        case tarvel::dict::CategoryNameCheck::Ok: break;
    }
    if (mode == 132) {
        if (!Categorie()) return false;
        tarvel::dict::renameCategory(services_.data, *Kind.categories, *Categorie(), name);
        return true;
    }
    choose(tarvel::dict::createCategory(services_.data, *Kind.categories, name));
    return Categorie() != nullptr;
}

void CategoryManagerEditor::copyItems(const CL_Categorie* source, CL_Categorie* target) {
    if (herds_) {
        tarvel::dict::copyHerdKinds(services_.data, source, target);
    } else if (Kind.items) {
        tarvel::dict::copyCategoryItems(services_.data, *Kind.items, source, target);
    }
}

bool CategoryManagerEditor::confirmRemoval(const std::string& caption) const {
    if (!Categorie() || !Kind.categories) return false;
    services_.markDeletable();
    if (herds_) {
        if (tarvel::dict::herdHoldsKinds(services_.data.V_Bestiaux, Categorie()) || !Categorie()->Supprimable) {
            dialogs().message(text("L_TroupeauUtil"), text("L_Impo"), Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
            return false;
        }
    } else if (!Kind.items || !tarvel::dict::categoryDeletable(*Kind.items, Categorie())) {
        dialogs().message(sharedText("L_CatAElt"), sharedText("L_Impo"), Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
        return false;
    }
    const std::string q = tarvel::shell::formatTableText(text("L_JSup"), {tarvel::shell::textArg(Categorie()->Nom)});
    // What made it deletable was checked before the question: nothing may have gone since.
    return askYesNoOverData(dialogs(), services_.data, q, caption, Dialogs::Icon::Warning);
}

void CategoryManagerEditor::removeChosen(CL_Vecteur<CL_Categorie>& categories) {
    tarvel::model::removeDictionaryRecord(services_.data, categories, Categorie());
}

void CategoryManagerEditor::choose(CL_Categorie* category) { chosen_.hold(category, services_.data); }

void CategoryManagerEditor::writeOrder(const std::vector<CL_Categorie*>& order) {
    if (Kind.categories)
        tarvel::dict::storeOrderLike(services_.data, tarvel::model::StoreKind::DictionaryRecord, *Kind.categories,
                                     order);
}

bool CategoryManagerEditor::askToStoreOnClose() const {
    return dialogs().message(sharedText("L_DonModifQ"), sharedText("L_DonModifT"), Dialogs::Buttons::YesNoCancel,
                             Dialogs::Icon::Warning) == Dialogs::Answer::Yes;
}

bool CategoryManagerEditor::writeDataFile() const {
    // The classification kinds stored: the sorting keys list follows them, the
    // ticked kinds still ticked, kinds gone out, kinds made since unticked.
    if (Kind.categories == &services_.data.V_CatTypeZone) rebuildClassificationKeys(services_.data);
    CL_ES* file = services_.data.Es;
    return file && file->ecrireFichier();
}

}  // namespace tarvel::ui
