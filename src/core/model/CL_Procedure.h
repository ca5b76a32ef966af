#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/CL_0.h"
#include "model/CL_Categorie.h"
#include "model/CL_Vecteur.h"

struct CL_Agriculteur;
struct CL_Ensemble;
struct CL_Formule;
struct DataSet;

// One data element of a procedure: the four texts the catalogue keeps, and,
// on a copy bound to a farm for one run, what it is bound to there.
struct CL_EltProc : CL_0 {
    std::string NomElt;     // activity, item, summary row or set of farms
    std::string Categorie;  // name of its category
    std::string Famille;    // selects the binding rule
    std::string Nature;     // label of the kind of data

    // Set by binding: ' ' plain yearly values, 'F' an item formula, 'E' a set of farms.
    char Type = ' ';
    CL_Agriculteur* Agri = nullptr;
    float* Valeurs = nullptr;           // ten values of the farm
    CL_Formule* Formule = nullptr;      // the formula holding Valeurs
    CL_Ensemble* Ensemble = nullptr;

    CL_EltProc() { initBase(); }
    CL_EltProc(std::string nomElt, std::string categorie, std::string famille, std::string nature)
        : NomElt(std::move(nomElt)), Categorie(std::move(categorie)), Famille(std::move(famille)),
          Nature(std::move(nature)) {
        initBase();
    }
    CL_EltProc(const CL_EltProc&) = default;
    CL_EltProc& operator=(const CL_EltProc&) = delete;

    // Forgets a previous binding.
    void unbind() {
        Type = ' ';
        Valeurs = nullptr;
        Formule = nullptr;
        Ensemble = nullptr;
    }
    bool isBound() const { return Valeurs || Formule || Ensemble; }
};

// The copies of a procedure's elements bound for one run: farm by farm, in
// the procedure's order.
using BoundElements = std::vector<std::unique_ptr<CL_EltProc>>;

// A named external program run on chosen data of chosen farms.
struct CL_Procedure : CL_0 {
    CL_Categorie* Categorie = nullptr;  // in V_CatProcedure
    std::string Exe;                    // full path of the program
    std::string Donnees;                // full path of the exchange file
    CL_Vecteur<CL_EltProc> LesElts;     // owned, in the user's order

    CL_Procedure() { initBase(); }
    explicit CL_Procedure(std::string nom, CL_Categorie* categorie = nullptr) : Categorie(categorie) {
        initBase();
        Nom = std::move(nom);
    }
    // A deep copy: name, paths, category and every element.
    CL_Procedure(const CL_Procedure& other);
    CL_Procedure& operator=(const CL_Procedure&) = delete;
    ~CL_Procedure();

    // Appends a new element (numbered by the list) and gives it.
    CL_EltProc* ajouteElt(std::string nomElt, std::string categorie, std::string famille, std::string nature);

    // Binding on one farm (exchange/procedure_binding.cpp): every element that
    // binds is copied, with Agri set, onto `bound`; gives how many bound. The
    // families no rule knows are added to `unknown` (one line per element).
    int CompleteElt(DataSet& data, CL_Agriculteur* agri, BoundElements& bound,
                    std::vector<std::string>* unknown = nullptr) const;
    // Each binds `elt` on the farm and gives 1, or gives 0.
    static int CompleteAtelier(CL_EltProc& elt, CL_Agriculteur& agri);
    static int CompleteVariable(CL_EltProc& elt, CL_Agriculteur& agri);
    static int CompleteFormule(CL_EltProc& elt, CL_Agriculteur& agri);
    static int CompleteGlobal(CL_EltProc& elt, CL_Agriculteur& agri);
    static int CompleteEnsemble(CL_EltProc& elt, DataSet& data);
    // True when each yearly program is absent, or has no decision network and
    // holds number nodes only: reading values back then overwrites no computation.
    static bool FormuleEnValeurs(const CL_Formule& formule);
};

// The data holder of procedures: two lists of borrowed elements, empty when made.
struct CL_Don {
    std::vector<CL_EltProc*> LesDonnees;
    std::vector<CL_EltProc*> LesResultats;
};

// The procedures catalogue in memory. It is read from its own file, not from a
// data file: emptying, reading or exchanging a data set's data leaves it alone;
// only a reset of the data set empties it.
struct ProcedureCatalogue {
    CL_Vecteur<CL_Categorie> V_CatProcedure;
    CL_Vecteur<CL_Procedure> V_Procedure;
    CL_Don Don;
    // Set once a catalogue file has been read.
    bool CatalogueLu = false;
    // The catalogue file read, which every rewrite replaces (file system bytes).
    std::string NomFichier;

    explicit ProcedureCatalogue(DataSet&) {}
    ProcedureCatalogue(const ProcedureCatalogue&) = delete;
    ProcedureCatalogue& operator=(const ProcedureCatalogue&) = delete;
    ~ProcedureCatalogue();

    // Back to a program just started: no category, no procedure, no file.
    void clear();
    // The procedures of a category, in catalogue order.
    std::vector<CL_Procedure*> proceduresOf(const CL_Categorie* categorie) const;
};

// The procedures catalogue of a data set, made on first use.
ProcedureCatalogue& procedureCatalogue(DataSet& data);

// The program's catalogue.
extern CL_Vecteur<CL_Categorie>& V_CatProcedure;
extern CL_Vecteur<CL_Procedure>& V_Procedure;
extern CL_Don& Don;
extern bool& CatalogueLu;
