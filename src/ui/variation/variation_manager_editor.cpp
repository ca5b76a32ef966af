#include "variation/variation_manager_editor.h"

#include <algorithm>
#include <vector>

#include "common/dialogs.h"
#include "common/entered_name.h"
#include "common/text.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

namespace tarvel::ui {

namespace variation_manager_local {

constexpr const char* kShared = "CL_Trad";
constexpr const char* kNewTrendVariable = "  NouvelleTendance";
constexpr const char* kNewScenarioVariable = "  Nouveau Scenario";

}  // namespace variation_manager_local
using namespace variation_manager_local;

VariationManagerEditor::VariationManagerEditor(EditorServices services, int grandeur)
    : services_(std::move(services)),
      grandeur_(grandeur),
      follower_(services_.data, grandeur == variation::kPrices       ? "price variation manager"
                                : grandeur == variation::kQuantities ? "quantity variation manager"
                                                                     : "variable variation manager") {
    follower_.answer([this](const model::DataMoved& moved) {
        if (nodeSets_.empty() || !moved.lost({model::RecordKind::VariationSet})) return;
        platform::TreeNode* node = moved.replaced ? nullptr : sameNodeAfterRefill(TV.Selected());
        if (moved.replaced) CompleteTV();
        TV.setSelected(node);
    });
}

std::string VariationManagerEditor::text(const char* key, const char* fallback) const {
    return services_.textOr(variation::kVariationSection, key, fallback);
}

CL_Tendance* VariationManagerEditor::currentSet() const {
    // A set of data since replaced, or gone from the vector of the kind, is no current set.
    CL_Tendance* set = set_.find(services_.data);
    if (!set) return nullptr;
    CL_Vecteur<CL_Tendance>* v = currentVector();
    return v && v->indexOf(set) >= 0 ? set : nullptr;
}

void VariationManagerEditor::setCurrentSet(CL_Tendance* set) {
    set_.hold(set, services_.data);
}

CL_Vecteur<CL_Tendance>* VariationManagerEditor::currentVector() const {
    return kind_ ? &(services_.data.*(kind_->vector)) : nullptr;
}

std::string VariationManagerEditor::editorCaption() const {
    if (!kind_) return {};
    return kind_->captionKey ? text(kind_->captionKey, kind_->fixedCaption) : kind_->fixedCaption;
}

std::string VariationManagerEditor::editorHeading() const {
    if (!kind_) return {};
    return kind_->headingKey ? text(kind_->headingKey, kind_->fixedHeading) : kind_->fixedHeading;
}

void VariationManagerEditor::FormActivate() {
    if (!Initialised) {
        Initialised = true;
        ModifiedShown = false;
        setCurrentSet(nullptr);
        ButtonsEnabled = true;
    }
    CompleteTV();
}

void VariationManagerEditor::CompleteTV() {
    const DataSet& d = services_.data;
    if (grandeur_ == variation::kPrices) fillers_.RemplirTVAleaPrix(TV, d);
    else if (grandeur_ == variation::kQuantities) fillers_.RemplirTVAleaRdt(TV, d);
    else fillers_.RemplirTVAleaVariable(TV, d);
    if (grandeur_ != variation::kVariables) TV.FullExpand();
    follower_.see();
    nodeSets_.clear();
    for (const platform::TreeNode* n : TV.nodesInOrder()) nodeSets_.emplace_back(n->Objects<CL_Tendance>(), d);
    selectCurrentSet();
}

void VariationManagerEditor::selectCurrentSet() {
    const CL_Tendance* set = currentSet();
    if (!set) return;
    for (platform::TreeNode* n : TV.nodesInOrder())
        if (n->Objects<CL_Tendance>() == set) {
            TV.setSelected(n);
            return;
        }
}

void VariationManagerEditor::problem() {
    const char* key = grandeur_ == variation::kPrices       ? "L_ProbPrix"
                      : grandeur_ == variation::kQuantities ? "L_ProbRdt"
                                                 : "L_ProbVariable";
    const char* french = grandeur_ == variation::kPrices       ? "Probl\xE8me dans GereAleaPrix"
                         : grandeur_ == variation::kQuantities ? "Probl\xE8me dans GereAleaRdt"
                                                    : "Probl\xE8me dans GereAleaVariable";
    services_.tell(text(key, french), "", Dialogs::Icon::Warning);
}

const variation::VariationVector* VariationManagerEditor::kindOfGroup(const platform::TreeNode& group, bool tell) {
    const variation::VariationVector* k = nullptr;
    if (grandeur_ == variation::kVariables) {
        // The variables' tree has no kind records: its trends come first, then its scenarios.
        if (group.Level() == 1 && group.Index() == 0)
            k = variation::findVariationVector(variation::kVariables, variation::kProducts, variation::kTrend);
        else if (group.Level() == 1 && group.Index() == 1)
            k = variation::findVariationVector(variation::kVariables, variation::kProducts, variation::kScenario);
    } else if (const DescAlea* d = group.Objects<DescAlea>()) {
        k = variation::findVariationVector(d->Grandeur, d->Famille, d->Genre);
    } else {
        return nullptr;
    }
    if (!k && tell) problem();
    return k;
}

void VariationManagerEditor::TVDblClick() {
    // The set being edited is stored before another is opened.
    if (hooks.storeShownEditor) hooks.storeShownEditor();
    // A tree filled before sets were removed was filled again by the step before this command.
    platform::TreeNode* node = TV.Selected();
    if (!node) return;
    if (grandeur_ == variation::kVariables) {
        const variation::VariationVector* k = node->Parent() ? kindOfGroup(*node->Parent(), false) : nullptr;
        if (!k) {
            problem();
            return;
        }
        kind_ = k;
    } else if (node->Level() == 2) {
        ButtonsEnabled = true;
        const variation::VariationVector* k = kindOfGroup(*node->Parent(), true);
        if (!k) return;
        desc_ = node->Parent()->Objects<DescAlea>();
        desc_->Ouvert = 1;
        kind_ = k;
    } else if (node->Objects<DescAlea>()) {
        const variation::VariationVector* k = kindOfGroup(*node, true);
        if (!k) return;
        desc_ = node->Objects<DescAlea>();
        desc_->Ouvert = desc_->Ouvert ? 0 : 1;
        kind_ = k;
        ButtonsEnabled = false;
        return;
    } else {
        kind_ = nullptr;
        desc_ = nullptr;
        return;
    }
    if (CL_Tendance* set = node->Objects<CL_Tendance>()) {
        setCurrentSet(set);
        AfficheTendance();
        return;
    }
    // "[...]": a new set, which the name step opens in the editor.
    BtBnCreerClick();
}

platform::TreeNode* VariationManagerEditor::sameNodeAfterRefill(const platform::TreeNode* node) {
    const std::vector<platform::TreeNode*> before = TV.nodesInOrder();
    const auto at = static_cast<size_t>(std::find(before.begin(), before.end(), node) - before.begin());
    if (!node || at >= nodeSets_.size()) {
        CompleteTV();
        return nullptr;
    }
    // Only the tree's own texts are read: the set a node showed may be gone.
    const model::RecordId set = nodeSets_[at].id();
    std::vector<std::string> path;
    for (const platform::TreeNode* n = node; n; n = n->Parent()) path.push_back(n->Text());
    CompleteTV();
    const std::vector<platform::TreeNode*> now = TV.nodesInOrder();
    for (size_t k = 0; k < now.size() && k < nodeSets_.size(); ++k) {
        if (set) {
            if (nodeSets_[k].id() == set) return now[k];
            continue;
        }
        std::vector<std::string> texts;
        for (const platform::TreeNode* n = now[k]; n; n = n->Parent()) texts.push_back(n->Text());
        if (texts == path && !nodeSets_[k].id()) return now[k];
    }
    return nullptr;
}

bool VariationManagerEditor::BtBnCreerClick() {
    if (hooks.closeEditor && !hooks.closeEditor()) return false;
    platform::TreeNode* node = TV.Selected();
    if (!node || !currentVector()) {
        if (grandeur_ == variation::kPrices) setCurrentSet(nullptr);
        return false;
    }
    std::string caption;
    if (grandeur_ == variation::kVariables) {
        const platform::TreeNode* parent = node->Parent();
        const int under = parent && parent->Level() == 1 ? parent->Index() : -1;
        caption = under == 0   ? text("L_NouvTendVar", kNewTrendVariable)
                  : under == 1 ? text("L_NouvScenVar", kNewScenarioVariable)
                               : std::string();
    } else {
        caption = isTrendKind() ? text("L_NouvTend", "Nouvelle Tendance") : text("L_NouvScen", "Nouveau Sc\xE9nario");
    }
    std::string name;
    if (!services_.enterName(caption, "", name)) {
        if (grandeur_ == variation::kPrices) setCurrentSet(nullptr);
        return false;
    }
    return TraiteNomTendance(name, variation::kNewSet);
}

CL_Tendance* VariationManagerEditor::chosenSet() const {
    CL_Tendance* set = currentSet();
    if (!set)
        services_.tell(text("L_PasSel", "Rien de s\xE9lectionn\xE9"), services_.textOr(kShared, "L_Impo", "Impossible"),
                       Dialogs::Icon::Error);
    return set;
}

bool VariationManagerEditor::BtCopierClick() {
    // Nothing to copy: said as the renaming says it.
    CL_Tendance* set = chosenSet();
    if (!set) return false;
    std::string name = set->Nom;
    if (!services_.enterName(text("L_NouvTendCop", "Copie"), "", name)) return false;
    return TraiteNomTendance(name, variation::kCopySet);
}

bool VariationManagerEditor::BtModifierClick() {
    CL_Tendance* set = chosenSet();
    if (!set) return false;
    const std::string caption = isTrendKind() ? text("L_ModifTend", "Modifier la tendance")
                                              : text("L_ModifScen", "Modifier le sc\xE9nario");
    std::string name = set->Nom;
    if (!services_.enterName(caption, "", name)) return false;
    if (tarvel::text::trimmed(name) == set->Nom) return false;
    // The editor may show this set with changes: they are kept, not dropped by the reopening.
    if (hooks.storeShownEditor) hooks.storeShownEditor();
    return TraiteNomTendance(name, variation::kRenameSet);
}

bool VariationManagerEditor::TraiteNomTendance(const std::string& name, int mode) {
    CL_Vecteur<CL_Tendance>* v = currentVector();
    if (!v) return false;
    const variation::NameStep step = variation::TraiteNomTendance(*v, currentSet(), name, mode);
    switch (step.outcome) {
    case variation::NameOutcome::EmptyName:
        services_.tell(text("L_PasNom", "Pas de nom"), "", Dialogs::Icon::Warning);
        return false;
    case variation::NameOutcome::ControlInName:
        services_.tell(names::nameRefusal(names::checkName(name)), "", Dialogs::Icon::Warning);
        return false;
    case variation::NameOutcome::NameTaken:
        services_.tell(text("L_Existe", "Existe d\xE9j\xE0"), services_.textOr(kShared, "L_Erreur", "Erreur"),
                       Dialogs::Icon::Warning);
        return false;
    case variation::NameOutcome::NoSet:
    case variation::NameOutcome::Unchanged: return false;
    case variation::NameOutcome::Done: break;
    }
    setCurrentSet(step.set);
    services_.writeFile();
    CompleteTV();
    AfficheTendance();
    return true;
}

bool VariationManagerEditor::BtsupprimerClick() {
    CL_Tendance* set = currentSet();
    if (!set) {
        services_.tell(text("L_Rien", "Rien \xE0 supprimer"), text("L_Pb", "Probl\xE8me"), Dialogs::Icon::Warning);
        return false;
    }
    DataSet& d = services_.data;
    if (variation::variationSetUsed(d, *set)) {
        services_.tell(text("L_Util", "Utilis\xE9 par une exploitation"),
                       services_.textOr(kShared, "L_Impo", "Impossible"), Dialogs::Icon::Error);
        return false;
    }
    // The set taken before the question goes after it: not if anything went meanwhile.
    if (!services_.askYesNoOverData(text("L_Sup", "Je supprime  Vous \xEAtes s\xFBr ?"), set->Nom, Dialogs::Icon::Warning))
        return false;
    // The editor of the set finds it gone at its next step, and closes.
    if (variation::deleteVariationSet(d, *currentVector(), set) != variation::DeleteOutcome::Deleted) return false;
    setCurrentSet(nullptr);
    services_.writeFile();
    CompleteTV();
    return true;
}

bool VariationManagerEditor::FormCloseQuery() {
    if (hooks.closeEditor) hooks.closeEditor();
    return true;
}

void VariationManagerEditor::AfficheTendance() {
    CL_Tendance* set = currentSet();
    if (!set || !kind_ || !hooks.openEditor) return;
    hooks.openEditor(*set, kind_->famille, kind_->genre, editorHeading());
}

}  // namespace tarvel::ui
