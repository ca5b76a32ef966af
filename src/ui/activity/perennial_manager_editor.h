#pragma once

#include <functional>
#include <string>

#include "activity/tree_manager_editor.h"

struct CL_Espece;

namespace tarvel::ui {

// The tree manager of the perennial activities under their species: the species
// are its first level. A new species is typed in the species window; copying a
// species copies its activities.
class PerennialManagerEditor : public TreeManagerEditor {
public:
    explicit PerennialManagerEditor(EditorServices services);

    // The current species, found again; null when none is chosen, or once it went.
    CL_Espece* Espece() const { return species_.find(data()); }
    void holdSpecies(CL_Espece* species);
    // Opens the species window, where a new species is typed.
    std::function<void()> openSpecies;

    void Personnaliser() override;
    void clearChoice() override;
    void BtCatCreerClick() override;
    bool TraiteNomCategorie(const std::string& name, int mode) override;
    void BtCatSupprimerClick() override;
    void BtCatNettoyerClick() override;
    void BtCatCopierClick() override;
    void BtCatModifNomClick() override;
    void BtAtelierCopierClick() override;
    void OrdreDepuisTV() override;
    // The species and their activities.
    bool hasListing() const override { return Vecteurs.activities != nullptr; }
    void EcrireListe(CL_Excel& excel) const override;
    std::optional<output::ItemListPrintout> printout(const std::string& title) const override;

    // Brings an activity's periods to its species' phases, after saying so.
    void VerifDuree(CL_Atelier* activity);

protected:
    const void* firstLevel() const override { return Espece(); }
    void chooseTop(platform::TreeNode* node) override;
    void chooseParentOf(platform::TreeNode* node) override { holdSpecies(speciesOfNode(node)); }
    void chooseMember(platform::TreeNode* node) override;
    bool takeFirstLevelOf(const platform::TreeNode* node) override;
    std::string firstLevelName() const override;
    CL_Atelier* makeActivity(const std::string& name) override;

private:
    CL_Espece* speciesOfNode(const platform::TreeNode* node) const;
    model::HeldRecord<CL_Espece>& species_ = follower().record<CL_Espece>();
    std::string own(const char* key) const { return text("GereEspeceFrm", key); }
};

}  // namespace tarvel::ui
