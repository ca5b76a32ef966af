#pragma once

#include <functional>

#include "activity/TGereAtelierFrm.h"
#include "states/state_manager_editor.h"

struct CL_EtatSortie;

// The output states under their categories: the tree manager whose members are
// states, over the manager editor; opens the definition window.
class TGereEtatFrm : public TGereAtelierFrm {
    Q_OBJECT
public:
    explicit TGereEtatFrm(QWidget* parent = nullptr);

    tarvel::ui::StateManagerEditor Gestion;

    // The definition window, and the dictionary picker hidden when closing.
    std::function<void(CL_EtatSortie*, CL_Categorie*, int nature, bool modifiable)> OuvrirDefinition;
    std::function<bool()> FermerDefinition;
    std::function<void(CL_EtatSortie*)> OublierEtat;
    std::function<void(int mode)> PreparerDefinition;  // its help context and the picker's mode
    std::function<void()> CacherDico;

    void Personnaliser() override;
    void CompleteTV() override { Gestion.CompleteTV(); }
    void AfficheAtelier() override { forward([this] { Gestion.AfficheAtelier(); }); }
    bool FermeAtelier() override { return Gestion.FermeAtelier(); }
    bool TraiteNomAtelier(const std::string& name, int mode) override;
    void OrdreDepuisTV() override { Gestion.OrdreDepuisTV(); }
    void FormActivate() override;
    bool FormCloseQuery() override;
    void TVClick() override { forward([this] { Gestion.TVClick(); }); }
    void BtCatCopierClick() override { forward([this] { Gestion.BtCatCopierClick(); }); }
    void BtCatSupprimerClick() override { forward([this] { Gestion.BtCatSupprimerClick(); }); }
    void BtAtelierCreerClick() override { forward([this] { Gestion.BtAtelierCreerClick(); }); }
    void BtAtelierCopierClick() override { forward([this] { Gestion.BtAtelierCopierClick(); }); }
    void BtEtatModifClick() { forward([this] { Gestion.BtAtelierModifClick(); }); }
    void BtEtatSupprimerClick() { forward([this] { Gestion.BtAtelierSupprimerClick(); }); }

protected:
    const void* premierNiveau() const override { return Categorie; }
    // The member group's caption and the definition window's mode.
    virtual void setUpNature();
    // Runs a command of the editor with the base's current category, which it may change.
    void forward(const std::function<void()>& command);
};

// The comparison series: the same manager on the series, which take the names of
// their elements each time it opens.
class TGereComparaisonFrm : public TGereEtatFrm {
    Q_OBJECT
public:
    explicit TGereComparaisonFrm(QWidget* parent = nullptr);

protected:
    void setUpNature() override;
};
