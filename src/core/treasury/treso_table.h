#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/cell_table.h"
#include "model/CL_Vecteur.h"
#include "treasury/CL_TresoMens.h"
#include "treasury/treso_texts.h"

struct CL_AgriRes;
struct CL_Agriculteur;
struct CL_Categorie;
struct CL_EnCours;
struct CL_PossibOcPlact;
struct CL_QuanVal;
struct DataSet;

namespace tarvel {
class Dialogs;
}

namespace tarvel::calc {
struct CalculationContext;
}

namespace tarvel::treasury {

// Requests and display modes of the table.
inline constexpr int kTresoComplete = 18;
inline constexpr int kTresoCourte = 191;   // also the display mode of the short list
inline constexpr int kFinance = 140;
inline constexpr int kInvest = 141;
inline constexpr int kPetitMat = 148;
inline constexpr int kEnCours = 159;
inline constexpr int kDetail = 187;
inline constexpr int kSemiDetail = 189;
inline constexpr int kSynthese = 190;

// The month-by-month pass over the cumulated balance: two overdraft tiers and the
// placement of surpluses, each month bearing the interest of the month before.
struct PassageOccc {
    float Tranche1[kMois] = {};
    float Tranche2[kMois] = {};
    float Decouvert[kMois] = {};  // tier 1 + tier 2
    float Place[kMois] = {};
    // Index m + 1 holds the interest computed on month m: month q shows index q.
    float Int1[kMois + 1] = {};
    float Int2[kMois + 1] = {};
    float IntPlact[kMois + 1] = {};
    float IntCharge[kMois] = {};
    float ApOccc[kMois] = {};
    float ApPlact[kMois] = {};
    bool Tranche1Utilisee = false;
    bool Tranche2Utilisee = false;
    bool PlactUtilise = false;
};

PassageOccc CalculOcccPlact(const Mois& soldeCumule, const CL_PossibOcPlact& reglages);

// The monthly treasury of a computed farm over the 120 months of its simulation: what
// the treasury window shows. A requester sets the request (Demander); Construire
// builds the lines from the farm, its last results and the data set of the context,
// then fills the grid of the display mode. The farm is not computed here, but
// building the full treasury rewrites the yearly VAT account of its results by
// calendar year.
class TresoTable {
public:
    int Construit = 0;
    int An0 = 0;
    int NatureTreso = kTresoComplete;
    int ModeAff = kDetail;
    int ValQuant = kValeurs;
    std::string Caption;  // the window's title for the request
    TresoTextes Textes;

    std::vector<std::unique_ptr<CL_TresoMens>> Lignes;
    std::vector<std::unique_ptr<CL_TresoMens>> LignesCourtes;  // the short list

    Mois MoisRecettes = {};
    Mois MoisDepenses = {};
    Mois MoisSolde = {};
    Mois MoisSoldeCumule = {};
    Mois MoisTvaEnc = {};
    Mois MoisTvaVer = {};
    Mois MoisAcompte = {};
    Mois MoisRegul = {};
    Mois MoisRemb = {};
    Mois MoisEnCours = {};
    Mois MoisFinRecu = {};
    Mois MoisFinSorti = {};
    Mois MoisApOccc = {};
    Mois MoisApPlact = {};

    // The grid: row 0 the month headers, one row a line shown, one empty row last.
    CellTable Grille;
    std::vector<CL_TresoMens*> LignesGrille;  // the line of each row; null for row 0 and the last
    int Decimales = 0;

    // A new request: the next Construire builds it.
    void Demander(int natureTreso, int modeAff, int valQuant);

    // Builds the request unless it is built already. False, with the message told and
    // an empty grid, for a request the table does not know.
    bool Construire(const calc::CalculationContext& context);

    // Headers "mmm  yyyy" from the month names of the texts, from the given column.
    void TitresMois(int premiereColonne);
    // The rows of the display mode, with the decimals asked (also the precision
    // switch). False when a line's kind has no row form.
    bool Afficher(int decimales);
    // Whether a line of that kind shows in a display mode (quantity grid when quant).
    static bool Montree(int modeAff, bool quant, int typeLigne);

    // Chart marks: a row with a line toggles; every mark cleared; whether a line
    // other than a title is marked (otherwise the message is told).
    void BasculerMarque(int ligne);
    void EffacerSelection();
    bool VerifierMarques(Dialogs& dialogs) const;
    // The month column "+12" and "- 12" move to, or the same when refused.
    static int Plus12(int colonne);
    static int Moins12(int colonne);

    // What a build read of the settings: the pass, when the farm has settings.
    const PassageOccc* Passage() const { return passage_.get(); }

private:
    struct Source {
        const DataSet* data = nullptr;
        CL_Agriculteur* farm = nullptr;
        CL_AgriRes* res = nullptr;
    };

    CL_TresoMens& Ajouter(std::unique_ptr<CL_TresoMens> l);
    template <class... A>
    CL_TresoMens& Nouvelle(A&&... a) {
        return Ajouter(std::make_unique<CL_TresoMens>(std::forward<A>(a)...));
    }

    bool ConstruireLignes(const Source& s);
    void TresoComplete(const Source& s);
    void LignesCategories(const Source& s, const CL_Vecteur<CL_Categorie>& categories,
                          const CL_Vecteur<CL_QuanVal>* lignes, int signe, const std::string& titre);
    // Lines of one family grouped by category; adds the family into fam and the VAT.
    bool LignesGroupees(const CL_Vecteur<CL_Categorie>& categories, const CL_Vecteur<CL_QuanVal>* lignes,
                        int signe, const std::string& titreSection, int typeSection,
                        const std::string& prefixeGroupe, Mois& fam);
    void LignesProduits(const Source& s);
    void LignesTroupeaux(const Source& s);
    void LignesEnCours(const CL_Vecteur<CL_EnCours>& v, int signe);
    void LignesInvest(const Source& s);
    void LignesPetitMat(const Source& s);
    void LignesEmpLT(const Source& s);
    void LignesEmpCT(const Source& s);
    void LignesSub(const Source& s);
    void LignesPlact(const Source& s);
    void LignesFinance(const Source& s, const char* totalRecu, const char* totalSorti);
    void LignesTva(const Source& s);
    void LignesSolde(const Source& s);
    void LignesOcccPlact(const CL_PossibOcPlact& reglages);

    static void Ajouter(Mois& dest, const Mois& src);
    static bool NonNul(const Mois& m);

    std::vector<std::unique_ptr<CL_TresoMens>>* cible_ = &Lignes;
    std::unique_ptr<PassageOccc> passage_;
};

}  // namespace tarvel::treasury
