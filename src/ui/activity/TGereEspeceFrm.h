#pragma once

#include <string>

#include "activity/TGereAtelierFrm.h"

struct CL_Espece;

// The perennial activities under their species: the activity manager whose first
// level holds the species. New species are typed in the species window.
class TGereEspeceFrm : public TGereAtelierFrm {
    Q_OBJECT
public:
    explicit TGereEspeceFrm(QWidget* parent = nullptr);

    CL_Espece* Espece = nullptr;

    void Personnaliser() override;
    bool TraiteNomCategorie(const std::string& name, int mode) override;
    bool TraiteNomAtelier(const std::string& name, int mode) override;
    void OrdreDepuisTV() override;
    void FormActivate() override;
    void TVClick() override;
    void BtCatCreerClick() override;
    void BtCatSupprimerClick() override;
    void BtCatNettoyerClick() override;
    void BtCatCopierClick() override;
    void BtCatModifNomClick() override;
    void BtAtelierCreerClick() override;
    void BtAtelierCopierClick() override;

    // Rebuilds the tree (after the species window stored).
    void Rafraichir() { CompleteTV(); }
    // Brings an activity's periods to its species' phases, after saying so.
    void VerifDuree(CL_Atelier* activity);

    // Opens the species window, where a new species is typed.
    std::function<void()> OuvrirEspeces;

protected:
    const void* premierNiveau() const override { return Espece; }

private:
    CL_Espece* especeDuNoeud(const tarvel::platform::TreeNode* node) const;
};
