#include "model/CL_Procedure.h"

#include <memory>

#include "model/DataSet.h"

CL_Procedure::CL_Procedure(const CL_Procedure& other)
    : CL_0(other), Categorie(other.Categorie), Exe(other.Exe), Donnees(other.Donnees), LesElts(other.LesElts) {}

CL_Procedure::~CL_Procedure() { LesElts.purge(); }

CL_EltProc* CL_Procedure::ajouteElt(std::string nomElt, std::string categorie, std::string famille,
                                    std::string nature) {
    auto elt = std::make_unique<CL_EltProc>(std::move(nomElt), std::move(categorie), std::move(famille),
                                            std::move(nature));
    LesElts.insNouveau(elt.get());
    return elt.release();
}

ProcedureCatalogue::~ProcedureCatalogue() { clear(); }

void ProcedureCatalogue::clear() {
    Don.LesDonnees.clear();
    Don.LesResultats.clear();
    // The procedures point at the categories: they go first.
    V_Procedure.purge();
    V_CatProcedure.purge();
    CatalogueLu = false;
    NomFichier.clear();
}

std::vector<CL_Procedure*> ProcedureCatalogue::proceduresOf(const CL_Categorie* categorie) const {
    std::vector<CL_Procedure*> found;
    for (CL_Procedure* p : V_Procedure)
        if (p && p->Categorie == categorie) found.push_back(p);
    return found;
}

ProcedureCatalogue& procedureCatalogue(DataSet& data) {
    if (!data.Procedures) data.attachPart(&DataSet::Procedures, &ProcedureCatalogue::clear);
    return *data.Procedures;
}

CL_Vecteur<CL_Categorie>& V_CatProcedure = procedureCatalogue(programDataSet()).V_CatProcedure;
CL_Vecteur<CL_Procedure>& V_Procedure = procedureCatalogue(programDataSet()).V_Procedure;
CL_Don& Don = procedureCatalogue(programDataSet()).Don;
bool& CatalogueLu = procedureCatalogue(programDataSet()).CatalogueLu;
