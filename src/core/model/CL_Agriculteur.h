#pragma once

#include <string>
#include <vector>

#include "model/CL_0.h"
#include "model/CL_Vecteur.h"
#include "model/OwnedList.h"
#include "model/record_pool.h"
#include "model/result_mode.h"

struct CL_AgriDefSim;
struct CL_AgriRes;
struct CL_Atelier;
struct CL_Espece;
struct CL_Item;
struct CL_Formule;
struct CL_Immo;
struct CL_Petit;
struct CL_Tva;
struct DataSet;
struct CL_FN_Xp1;
struct CL_EmpLT;
struct CL_EmpCT;
struct CL_Sub;
struct CL_Occc;
struct CL_Plact;
struct CL_EnCours;
struct CL_PolStock;
struct CL_ItemRepart;
struct CL_Troupeau;
struct CL_QuantPrix;
struct CL_Passe;
struct CL_PossibOcPlact;
struct CL_QuanVal;
struct CL_Agriculteur;

// A variant or a long-duration series element of a farm: the number carries
// the link through the data file, the pointer is set when links are rebuilt.
struct EntreeVariante : tarvel::model::PooledRecord {
    int No = 0;
    CL_Agriculteur* Agri = nullptr;

    EntreeVariante() = default;
    EntreeVariante(int no, CL_Agriculteur* agri) : No(no), Agri(agri) {}
    EntreeVariante(const EntreeVariante&) = default;
};

// A row of crop areas, animal activities or variables: ten yearly values.
struct CL_Valeur : CL_0, tarvel::model::PooledRecord {
    int NoAtelier = 0;
    int NoVariable = 0;
    CL_Atelier* Atelier = nullptr;
    CL_Item* Variable = nullptr;
    float Valeur[10] = {};

    CL_Valeur() { initBase(); }
    explicit CL_Valeur(CL_Atelier* atelier);
    // Keeps No, both numbers, both links and the values; name empty.
    CL_Valeur(const CL_Valeur& o);
    CL_Valeur& operator=(const CL_Valeur&) = delete;
};

// A perennial planting or a pluriannual crop.
struct CL_Verger : CL_0, tarvel::model::PooledRecord {
    float Surface = 0;
    float SurfaceAn[10] = {};  // area counted each year, worked out by the calculation
    int AnPlant = 0;
    int AnArr = 0;
    int NoAtelier = 0;
    int NoEspece = 0;
    int Phase[10];             // phase each year, -1 when it does not stand
    CL_Atelier* Atelier = nullptr;
    CL_Espece* Espece = nullptr;

    CL_Verger();
    // Keeps No and every field but the name.
    CL_Verger(const CL_Verger& o);
    CL_Verger& operator=(const CL_Verger&) = delete;
};

// Initial stock of a product, per year before the simulation.
struct CL_StockIni : CL_0, tarvel::model::PooledRecord {
    int NoItem = 0;
    CL_Item* Item = nullptr;
    float quantite[10] = {};
    float prixRevient[10] = {};

    CL_StockIni();
    // Takes the product and the values; number 0, name empty.
    CL_StockIni(const CL_StockIni& o);
    CL_StockIni& operator=(const CL_StockIni&) = delete;
};

// The VAT situation at the start of the simulation.
struct CL_TvaEntIni {
    float TvaRecue = 0;
    float TvaVersee = 0;
    float AcompteAout = 0;
    float AcompteNov = 0;
    float AcompteFev = 0;
    float AcompteMai = 0;
};

// A farm, or a variant of a farm: its identity among variants and series, its
// simulation definition, every row of its data and, once computed, its results.
struct CL_Agriculteur : CL_0, tarvel::model::PooledRecord {
    CL_AgriDefSim* DefSim = nullptr;  // owned; always present
    CL_AgriRes* Resultat = nullptr;   // owned; null until computed
    std::string Notes;
    std::vector<CL_Item*> LstCritere;  // classification values, not owned
    int NoVariante = 0;
    int NbVariante = 0;
    char EstVariante = 0;
    char EstSerie = 0;
    CL_Agriculteur* AgriPere = nullptr;
    OwnedList<EntreeVariante>* LstSerie = nullptr;  // owned; null for ten years
    int NoSerie = 0;
    int Synthese = 0;  // 1 "TOTAL", 2 "MOYEN", else 0
    char EstSupprimable = 1;

    CL_Vecteur<CL_Valeur> Assolement;
    CL_Vecteur<CL_Valeur> LesAnimaux;
    CL_Vecteur<CL_Verger> LesPerennes;
    CL_Vecteur<CL_Verger> LesVivriers;
    CL_Vecteur<CL_Formule> LesProduits;
    CL_Vecteur<CL_Formule> LesCharges;
    CL_Vecteur<CL_Formule> LesChargesStruct;
    CL_Vecteur<CL_Formule> LesRecettesDiverses;
    CL_Vecteur<CL_Formule> LesDepensesDiverses;
    CL_Vecteur<CL_Formule> LesRecettesFamiliales;
    CL_Vecteur<CL_Formule> LesDepensesFamiliales;
    CL_Vecteur<CL_Formule> LesExternalitesPositives;
    CL_Vecteur<CL_Formule> LesExternalitesNegatives;
    CL_Vecteur<CL_Valeur> LesVariables;
    CL_Vecteur<CL_Immo> LesMateriels;
    CL_Vecteur<CL_Petit> LesPetitsMateriels;
    CL_Vecteur<CL_FN_Xp1> LesImmoGlobales;
    CL_Vecteur<CL_EmpLT> LesEmpruntsLT;
    CL_Vecteur<CL_EmpCT> LesEmpruntsCT;
    CL_Vecteur<CL_Sub> LesSubventions;
    CL_Vecteur<CL_Occc> LesOccc;
    CL_Vecteur<CL_Plact> LesPlacements;
    CL_Vecteur<CL_FN_Xp1> LesEmpGlobaux;
    CL_Vecteur<CL_EnCours> LesCreances;
    CL_Vecteur<CL_EnCours> LesDettes;
    CL_Vecteur<CL_StockIni> LesStocks;
    CL_Vecteur<CL_PolStock> LesPolitiquesStockage;
    CL_Vecteur<CL_ItemRepart> LesRepartItem;
    OwnedList<CL_Troupeau> LesTroupeaux;
    CL_Troupeau* TroupeauEnCours = nullptr;
    OwnedList<CL_QuantPrix> LesVentes;
    OwnedList<EntreeVariante> LstVariante;
    OwnedList<CL_Passe> LstPasse;
    CL_TvaEntIni* TvaIni = nullptr;               // owned
    CL_PossibOcPlact* PossibOcPlact = nullptr;    // owned; null when none
    CL_QuanVal* QVPetitMateriel = nullptr;        // owned
    float TresoIni = 0;
    // How many stores of its formulas, sales plan or stocks were announced
    // (DataSet::announceFarmStore): what was kept of the farm serves while it stands
    // still. Kept in no file; a copy, being another farm, starts at 0.
    unsigned long Stores = 0;

    // The pseudo item "Petit Matériel" and its distribution, which the
    // small-equipment line links to. Each farm owns its own pair, a copy included,
    // so that no farm's line can outlive what it links to.
    CL_Item* PetitMaterielItem = nullptr;
    CL_ItemRepart* PetitMaterielRepart = nullptr;

    // The small-equipment item without a VAT rate until it is given one (setSmallEquipmentRate).
    CL_Agriculteur();
    CL_Agriculteur(const CL_Agriculteur& s);
    CL_Agriculteur& operator=(const CL_Agriculteur&) = delete;
    ~CL_Agriculteur();

    // The VAT rate of the small-equipment item: the asset rate of the farm's data set.
    void setSmallEquipmentRate(CL_Tva* rate);
    // Sets the result mode of the data set from the farm's name.
    void ModeResultat(DataSet& data) const;
    // The result mode the farm's name gives: the total for a "TOTAL" farm, the
    // average for a "MOYEN" farm, a single farm otherwise.
    tarvel::model::ResultMode resultMode() const;
    // The first simulated year; 0 for a farm not yet given its definition.
    int firstYear() const;
    std::string NomComplet() const;
    std::string NomAvecCriteres() const;
    // Clears Supprimable on every dictionary object the farm uses.
    void MarquerUtilises() const;

    // The nine formula vectors, in the order of the data file.
    std::vector<CL_Vecteur<CL_Formule>*> formulaVectors();
    std::vector<const CL_Vecteur<CL_Formule>*> formulaVectors() const;

    static constexpr int kNaturePetitMateriel = 148;
};

// The variants as reading a data file leaves them: every farm that no variant list
// names is a root numbered 1, without parent; the k-th variant of a farm numbered v
// is numbered v x 10 + k, is a variant with that parent, and every farm counts the
// farms below it. A list entry naming no farm, or a farm already reached from the
// same root, leaves the list.
void numberVariants(const CL_Vecteur<CL_Agriculteur>& farms);

// One small-equipment row per simulated year, as reading gives them: any other count
// is replaced by ten empty rows numbered 0 to 9, each linked to the VAT rate its
// number names.
inline constexpr int kSmallEquipmentRows = 10;
void normaliseSmallEquipment(CL_Vecteur<CL_Petit>& rows, const CL_Vecteur<CL_Tva>& rates);
