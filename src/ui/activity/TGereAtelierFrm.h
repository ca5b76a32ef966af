#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dict/activity_rules.h"
#include "forms/TListManagerFrm.h"
#include "shell/DashboardWindow.h"
#include "tree_model.h"

class QFrame;
class QGroupBox;
class QLabel;
struct CL_Atelier;
struct CL_Categorie;

namespace tarvel::qt {
class TreeView;
}

// The categories of one activity nature in a tree, each with its activities and a
// "[...]" entry for creating one: commands on a category, on an activity and on the
// order of the tree. Base of the other tree managers, which replace the virtual steps.
class TGereAtelierFrm : public TListManagerFrm, public tarvel::ui::DashboardWindow {
    Q_OBJECT
public:
    explicit TGereAtelierFrm(QWidget* parent = nullptr);
    ~TGereAtelierFrm() override;

    tarvel::platform::TreeModel Tree;
    tarvel::qt::TreeView* TV = nullptr;
    QGroupBox* GBCategorie = nullptr;
    QGroupBox* GBAtelier = nullptr;
    QPushButton* BtCatCreer = nullptr;
    QPushButton* BtCatSupprimer = nullptr;
    QPushButton* BtCatNettoyer = nullptr;
    QPushButton* BtCatCopier = nullptr;
    QPushButton* BtCatModifNom = nullptr;
    QPushButton* BtAtelierCreer = nullptr;
    QPushButton* BtAtelierSupprimer = nullptr;
    QPushButton* BtAtelierCopier = nullptr;
    QPushButton* BtAtelierModifNom = nullptr;
    QPushButton* BtBnAlpha = nullptr;
    QPushButton* BtClasstFin = nullptr;

    int Nature = 0;
    CL_Categorie* Categorie = nullptr;
    CL_Atelier* Atelier = nullptr;
    bool Initialise = false;
    bool OrdreModifie = false;
    // The vectors of the nature (the current category and activity vectors).
    tarvel::dict::ActivityVectors Vecteurs;

    // The activity editor, reached through these until it exists. Opening shows an
    // activity; closing answers false when the editor keeps its edits and stays open;
    // forgetting clears it when it holds an activity about to be deleted; copying runs
    // the copy-into dialog and answers true when something was copied.
    std::function<void(CL_Atelier*, CL_Categorie*, int nature)> OuvrirEditeur;
    std::function<bool()> FermerEditeur;
    std::function<void(CL_Atelier*)> OublierAtelier;
    std::function<bool(CL_Atelier*)> CopierDans;
    // The activity the editor holds (the last one shown there).
    CL_Atelier* AtelierEdite = nullptr;

    virtual void Personnaliser();
    virtual void ActiveBtCategorie(bool) {}
    virtual void ActiveBtAtelier(bool) {}
    virtual bool TraiteNomCategorie(const std::string& name, int mode);
    virtual void CompleteTV();
    virtual void AfficheAtelier();
    virtual bool FermeAtelier();
    virtual bool TraiteNomAtelier(const std::string& name, int mode);
    virtual void OrdreDepuisTV();

    void FormActivate() override;
    bool FormCloseQuery() override;
    virtual void TVClick();
    virtual void BtCatCreerClick();
    virtual void BtCatSupprimerClick();
    virtual void BtCatNettoyerClick();
    virtual void BtCatCopierClick();
    virtual void BtCatModifNomClick();
    virtual void BtAtelierCreerClick();
    void BtAtelierSupprimerClick();
    virtual void BtAtelierCopierClick();
    void BtAtelierModifClick();
    void BtClasserClick();
    void BtClHautClick() override;
    void BtClBasClick() override;
    void BtBnFermClasstClick();
    void BtBnAlphaClick();

    // "[...]" entries last in their level, the others by text, case ignored.
    static int TVCompare(const tarvel::platform::TreeNode& a, const tarvel::platform::TreeNode& b);
    static bool estCreation(const tarvel::platform::TreeNode* node);

    // The node holding an element, or null.
    tarvel::platform::TreeNode* noeudDe(const void* element) const;
    // Chooses a node as a click of the user does.
    void cliquer(tarvel::platform::TreeNode* node);

    QWidget* window() override { return this; }
    void openFrom(const tarvel::ui::ManagerRequest& request) override;

    // A message text of the manager's section (its key until the tables are read).
    static std::string texte(const char* section, const char* key);

protected:
    void creerAtelier();
    void ecrire();
    // After a first-level element went: the file written, the tree filled again, nothing chosen.
    void afterTopRemoval();
    CL_Categorie* categorieDuNoeud(const tarvel::platform::TreeNode* node) const;
    // Selects the node of the current activity, else of the current first-level element.
    void reselectionner();
    virtual const void* premierNiveau() const { return Categorie; }
    // An activity about to be deleted: the editor and this window let go of it.
    void lacherAtelier(CL_Atelier* activity);
    // Puts the first-level elements, then the activities, in the order of the tree.
    template <class Top>
    void ordreDuTV(CL_Vecteur<Top>& tops);

private:
    int natureInstallee_ = -1;
};
