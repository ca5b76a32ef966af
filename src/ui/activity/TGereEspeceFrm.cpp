#include "activity/TGereEspeceFrm.h"

#include <QString>
#include <memory>
#include <vector>

#include "common/dialogs.h"
#include "common/text.h"
#include "dict/species_rules.h"
#include "model/CL_Atelier.h"
#include "datafile/CL_ES.h"
#include "model/CL_Espece.h"
#include "model/DataSet.h"
#include "qt/qt_text.h"
#include "common/CL_Trad.h"

using tarvel::Dialogs;
using tarvel::platform::TreeNode;

namespace {

// A message text of this window.
std::string own(const char* key) { return messageOrKey("GereEspeceFrm", key); }

void say(const std::string& text, const std::string& caption, Dialogs::Icon icon) {
    tarvel::dialogs().message(text, caption, Dialogs::Buttons::Ok, icon);
}

}  // namespace

TGereEspeceFrm::TGereEspeceFrm(QWidget* parent) : TGereAtelierFrm(parent) {
    setObjectName("GereEspeceFrm");
    Nature = 16;
}

void TGereEspeceFrm::FormActivate() {
    if (!Initialise) Espece = nullptr;
    TGereAtelierFrm::FormActivate();
}

void TGereEspeceFrm::Personnaliser() {
    Vecteurs = {nullptr, &V_Perenne};
    CompleteTV();
}

CL_Espece* TGereEspeceFrm::especeDuNoeud(const TreeNode* node) const {
    if (!node) return nullptr;
    const TreeNode* top = node->Parent() ? node->Parent() : node;
    return estCreation(top) ? nullptr : top->Objects<CL_Espece>();
}

void TGereEspeceFrm::TVClick() {
    if (!FermeAtelier()) return;
    TreeNode* node = Tree.Selected();
    if (!node) return;
    if (!node->Parent()) {
        if (estCreation(node)) {
            BtCatCreerClick();
            return;
        }
        Espece = node->Objects<CL_Espece>();
        Atelier = nullptr;
        ActiveBtCategorie(true);
        return;
    }
    Espece = especeDuNoeud(node);
    ActiveBtCategorie(true);
    if (estCreation(node)) {
        BtAtelierCreerClick();
        return;
    }
    Atelier = node->Objects<CL_Atelier>();
    if (Atelier && tarvel::dict::periodsOutOfStep(*Atelier)) VerifDuree(Atelier);
    ActiveBtAtelier(true);
    AfficheAtelier();
}

// How the per-period values follow the new count is the activity editor's matter;
// here the activity takes the species' count so that the editor shows every period.
void TGereEspeceFrm::VerifDuree(CL_Atelier* activity) {
    if (!activity || !activity->Espece) return;
    say(own("L_DureeModif"), own("L_ARevoir"), Dialogs::Icon::Warning);
    activity->NbPhase = activity->Espece->NbPhase + 1;
}

void TGereEspeceFrm::BtCatCreerClick() {
    if (OuvrirEspeces) OuvrirEspeces();
}

bool TGereEspeceFrm::TraiteNomCategorie(const std::string& nameIn, int mode) {
    const std::string name = tarvel::text::trimmed(nameIn);
    if (name.empty()) {
        say(texte("GereCatItemFrm", "L_PasNom"), "", Dialogs::Icon::Warning);
        return false;
    }
    if (!tarvel::dict::speciesNameFree(V_Espece, name)) {
        say(texte("GereCatItemFrm", "L_Existe"), texte("GereCatItemFrm", "L_Erreur"), Dialogs::Icon::Warning);
        return false;
    }
    if (mode == 132) {
        if (!Espece) return false;
        Espece->Nom = name;
    } else if (mode == 131) {
        if (!Espece) return false;
        auto copy = std::make_unique<CL_Espece>(*Espece);
        copy->Nom = name;
        Espece = copy.release();
        V_Espece.insNouveau(Espece);
    } else {
        auto made = std::make_unique<CL_Espece>();
        made->Nom = name;
        Espece = made.release();
        V_Espece.insNouveau(Espece);
    }
    Atelier = nullptr;
    ecrire();
    CompleteTV();
    return true;
}

void TGereEspeceFrm::BtCatSupprimerClick() {
    if (!Espece) return;
    if (ES) ES->marquerSupprimables();
    bool holds = false;
    for (CL_Atelier* a : V_Perenne) holds = holds || a->Espece == Espece;
    if (!Espece->Supprimable || holds) {
        say(own("L_ADesElts"), Espece->Nom, Dialogs::Icon::Stop);
        return;
    }
    if (tarvel::dialogs().message(own("L_VraimentSup"), Espece->Nom, Dialogs::Buttons::YesNo,
                                  Dialogs::Icon::Warning) != Dialogs::Answer::Yes)
        return;
    V_Espece.sup(Espece);
    Espece = nullptr;
    afterTopRemoval();
}

// Removes, after asking, the perennial activities of the current species that nothing uses.
void TGereEspeceFrm::BtCatNettoyerClick() {
    if (!Espece) return;
    if (ES) ES->marquerSupprimables();
    std::vector<CL_Atelier*> leaving;
    for (CL_Atelier* a : V_Perenne)
        if (a->Espece == Espece && a->Supprimable) leaving.push_back(a);
    if (leaving.empty()) return;
    if (tarvel::dialogs().message(own("L_VraimentSup"), Espece->Nom, Dialogs::Buttons::YesNo,
                                  Dialogs::Icon::Warning) != Dialogs::Answer::Yes)
        return;
    for (CL_Atelier* a : leaving) {
        lacherAtelier(a);
        V_Perenne.sup(a);
    }
    ecrire();
    CompleteTV();
}

void TGereEspeceFrm::BtCatCopierClick() {
    if (!Espece) return;
    CL_Espece* source = Espece;
    std::string name = source->Nom;
    if (!ES || !ES->SaisirNom(own("L_CopieEspece"), "", name)) return;
    if (!TraiteNomCategorie(name, 131)) return;
    std::vector<CL_Atelier*> sources;
    for (CL_Atelier* a : V_Perenne)
        if (a->Espece == source) sources.push_back(a);
    for (CL_Atelier* a : sources) {
        auto copy = std::make_unique<CL_Atelier>(*a);
        copy->Espece = Espece;
        copy->NoEspece = Espece->No;
        copy->Supprimable = 1;
        V_Perenne.insNouveau(copy.release());
    }
    ecrire();
    CompleteTV();
}

void TGereEspeceFrm::BtCatModifNomClick() {
    TreeNode* node = Tree.Selected();
    CL_Espece* e = especeDuNoeud(node);
    if (!e) {
        say(texte("GereCatItemFrm", "L_PasSel"), texte("GereCatItemFrm", "L_Impo"), Dialogs::Icon::Stop);
        return;
    }
    Espece = e;
    std::string name = e->Nom;
    if (!ES || !ES->SaisirNom(own("L_ModifNomEsp"), "", name)) return;
    if (tarvel::text::trimmed(name) == e->Nom) return;
    TraiteNomCategorie(name, 132);
}

void TGereEspeceFrm::BtAtelierCreerClick() {
    if (!FermeAtelier()) return;
    Espece = especeDuNoeud(Tree.Selected());
    if (!Espece) {
        say(texte("GereAtelierFrm", "L_PasCatSel"), "", Dialogs::Icon::Warning);
        return;
    }
    std::string name;
    if (!ES || !ES->SaisirNom(Espece->Nom + texte("GereAtelierFrm", "L_NouvAtelier"), "", name)) return;
    TraiteNomAtelier(name, 130);
}

bool TGereEspeceFrm::TraiteNomAtelier(const std::string& nameIn, int mode) {
    const std::string name = tarvel::text::trimmed(nameIn);
    if (name.empty()) {
        say(texte("GereCatItemFrm", "L_PasNom"), "", Dialogs::Icon::Warning);
        return false;
    }
    for (const CL_Atelier* a : V_Perenne)
        if (a->Nom == name) {
            say(texte("GereCatItemFrm", "L_Existe"), texte("GereCatItemFrm", "L_Erreur"), Dialogs::Icon::Warning);
            return false;
        }
    if (mode == 132) {
        if (!Atelier) return false;
        Atelier->Nom = name;
        CompleteTV();
        return true;
    }
    CL_Atelier* made = nullptr;
    if (mode == 131) {
        if (!Atelier) return false;
        auto copy = std::make_unique<CL_Atelier>(*Atelier);
        copy->Nom = name;
        made = copy.release();
        V_Perenne.insNouveau(made);
    } else {
        made = tarvel::dict::createPerennial(V_Perenne, name, Espece);
    }
    if (!made) return false;
    Atelier = made;
    ecrire();
    CompleteTV();
    AfficheAtelier();
    return true;
}

void TGereEspeceFrm::BtAtelierCopierClick() {
    if (!AtelierEdite) {
        say(texte("GereCatItemFrm", "L_RienACop"), texte("GereCatItemFrm", "L_Prob"), Dialogs::Icon::Warning);
        return;
    }
    if (!FermeAtelier()) return;
    CL_Atelier* source = AtelierEdite;
    std::string name = source->Nom;
    if (!ES || !ES->SaisirNom(texte("GereCatItem", "L_CopieDe") + source->Nom, "", name)) return;
    auto copy = std::make_unique<CL_Atelier>(*source);
    copy->Nom = tarvel::text::trimmed(name);
    copy->Supprimable = 1;
    Atelier = copy.release();
    V_Perenne.insNouveau(Atelier);
    ecrire();
    CompleteTV();
    AfficheAtelier();
}

void TGereEspeceFrm::OrdreDepuisTV() { ordreDuTV(V_Espece); }
