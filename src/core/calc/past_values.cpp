#include "calc/past_values.h"

#include "calc/CL_Compil.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Passe.h"
#include "model/DataSet.h"

void LierPasse(CL_Compil& compiler, const CL_Vecteur<CL_Indicateur>& indicators, CL_Agriculteur& agri) {
    if (agri.LstPasse.empty()) return;
    for (CL_Passe* p : agri.LstPasse)
        if (CL_Elt* e = compiler.TrouveElt(p->Cle[0], p->Cle[1], p->Cle[2])) e->Passe = p->ValPasse;
    for (CL_Indicateur* ind : indicators)
        if (ind && ind->Prog) CreerPasse(compiler, agri.LstPasse, ind->Prog->Arbre);
    // The nine formula vectors, products first and negative externalities last.
    for (CL_Vecteur<CL_Formule>* formules : agri.formulaVectors())
        CreerPasseFormules(compiler, agri.LstPasse, *formules);
}

void CreerPasseFormules(CL_Compil& compiler, OwnedList<CL_Passe>& passe, const CL_Vecteur<CL_Formule>& formules) {
    for (const CL_Formule* f : formules) {
        if (!f) continue;
        for (int y = 0; y < CL_Formule::NbAnnees; ++y) {
            const CL_Prog* p = f->Prog[y];
            if (!p) continue;
            bool seen = false;
            for (int z = 0; z < y && !seen; ++z) seen = f->Prog[z] == p;
            if (!seen) CreerPasse(compiler, passe, p->Arbre);
        }
    }
}

void CreerPasse(CL_Compil& compiler, OwnedList<CL_Passe>& passe, const CL_Arbre* arbre) {
    if (!arbre) return;
    for (int i = 0; i < arbre->BrancheX; ++i) {
        const Branche& b = arbre->Nodes[i];
        if (b.date == 0) continue;
        CL_Elt* e = compiler.TrouveElt(b.arg[0], b.arg[1], b.arg[2]);
        if (!e || e->Passe) continue;
        CL_Passe* record = passe.add(new CL_Passe(b.arg[0], b.arg[1], b.arg[2]));
        e->Passe = record->ValPasse;
    }
}
