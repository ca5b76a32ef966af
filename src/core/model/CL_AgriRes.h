#pragma once

#include <algorithm>
#include <memory>

#include "model/CL_Vecteur.h"
#include "model/record_pool.h"

struct CL_Item;
struct CL_Categorie;
struct CL_ItemRepart;

// A line of a farm's results: one item, or one category, over the ten simulated years.
// Item, Categorie and Repart are links into the dictionary (or, for the small-equipment
// line, to the pseudo item and distribution the farm makes with it); a line never owns them.
// Every calculation makes its lines anew: they come from the pool of records.
struct CL_QuanVal : tarvel::model::PooledRecord {
    int No = 0;  // number of the item, or of the category
    CL_Item* Item = nullptr;
    CL_Categorie* Categorie = nullptr;
    float Qte[10] = {};
    float Val[10] = {};
    float Tab11[11] = {};
    char Flag = ' ';
    CL_ItemRepart* Repart = nullptr;

    CL_QuanVal() = default;

    // The small-equipment line of a farm: the farm makes the pseudo item ("Petit Matériel",
    // its VAT rate the fixed-asset rate) and the distribution with it and owns both.
    CL_QuanVal(CL_Item* smallEquipmentItem, CL_ItemRepart* smallEquipmentRepart)
        : Item(smallEquipmentItem), Repart(smallEquipmentRepart) {}

    // Same number, links and values; the copy starts unmarked.
    CL_QuanVal(const CL_QuanVal& other) {
        *this = other;
        Flag = ' ';
    }

    CL_QuanVal& operator=(const CL_QuanVal&) = default;
};

// Totals of loans (or placements) over the simulation.
struct CL_TotEmp {
    float Nouveau[10];  // borrowed in each year
    float RembCap[10];  // capital repaid
    float Interet[10];
    float Dette[11];    // opening debt, then the debt at the end of each year
    float Annuite[10];  // what is paid: RembCap + Interet - InteretCapitalise
    float InteretCapitalise[10];  // part of Interet added to the debt instead of being paid
    float PrepaidInterest[10];    // part of Interet kept back from the amount paid out (in Nouveau)
    char Vide;          // 1 while nothing has been added

    CL_TotEmp() { raz(); }

    void raz() {
        std::fill_n(Nouveau, 10, 0.0f);
        std::fill_n(RembCap, 10, 0.0f);
        std::fill_n(Interet, 10, 0.0f);
        std::fill_n(Dette, 11, 0.0f);
        std::fill_n(Annuite, 10, 0.0f);
        std::fill_n(InteretCapitalise, 10, 0.0f);
        std::fill_n(PrepaidInterest, 10, 0.0f);
        Vide = 1;
    }

    static constexpr float kNone[10] = {};

    // Adds one loan's schedule. Part of its interest may be added to the debt: that part is
    // an expense but is not paid, so it stays out of Annuite. Part may be prepaid, kept back
    // from the amount paid out: Nouveau holds it already.
    void ajoute(const float (&nouveau)[10], const float (&rembCap)[10], const float (&interet)[10],
                const float (&dette)[11], const float (&interetCapitalise)[10] = kNone,
                const float (&prepaidInterest)[10] = kNone) {
        for (int y = 0; y < 10; ++y) {
            Nouveau[y] += nouveau[y];
            RembCap[y] += rembCap[y];
            Interet[y] += interet[y];
            InteretCapitalise[y] += interetCapitalise[y];
            PrepaidInterest[y] += prepaidInterest[y];
            Annuite[y] += rembCap[y] + interet[y] - interetCapitalise[y];
        }
        for (int i = 0; i < 11; ++i) Dette[i] += dette[i];
        Vide = 0;
    }

    // Adds other totals, as when the enterprise and private totals are built.
    void ajoute(const CL_TotEmp& other) {
        ajoute(other.Nouveau, other.RembCap, other.Interet, other.Dette, other.InteretCapitalise,
               other.PrepaidInterest);
    }
};

// Totals of fixed assets (or small equipment, or summary lines).
struct CL_TotImmo {
    float Achat[10];
    float Vente[10];
    float Amortissement[10];
    float VResiduelle[11];  // opening book value, then at the end of each year
    float ValDetenue[10];   // purchase value of the assets held
    float TvaAchat[10];
    float TvaVente[10];
    float ValCedee[10];     // book value of the assets sold
    float ProdImmo[10];     // production of fixed assets
    char Vide;

    CL_TotImmo() { raz(); }

    void raz() {
        for (float* a : {Achat, Vente, Amortissement, ValDetenue, TvaAchat, TvaVente, ValCedee, ProdImmo})
            std::fill_n(a, 10, 0.0f);
        std::fill_n(VResiduelle, 11, 0.0f);
        Vide = 1;
    }
};

// Totals of subsidies.
struct CL_TotSub {
    float Recu[10];    // received
    float Repris[10];  // written back
    float Reste[11];   // still to write back: opening, then at the end of each year

    CL_TotSub() { raz(); }

    void raz() {
        std::fill_n(Recu, 10, 0.0f);
        std::fill_n(Repris, 10, 0.0f);
        std::fill_n(Reste, 11, 0.0f);
    }
};

// Totals of the receivables (or payables) outstanding at the start.
struct CL_TotEnCours {
    float Paye[10];     // paid in each year
    float Annexe[11];
    float Encours[11];  // outstanding at the start, then at the end of each year
    float Annexe2[10];
    char Vide;

    CL_TotEnCours() { raz(); }

    void raz() {
        std::fill_n(Paye, 10, 0.0f);
        std::fill_n(Annexe, 11, 0.0f);
        std::fill_n(Encours, 11, 0.0f);
        std::fill_n(Annexe2, 10, 0.0f);
        Vide = 1;
    }
};

// The VAT account of a farm.
struct CL_TvaEnt {
    float Encaisse[10];  // collected
    float Verse[10];     // paid
    float AcompteAout[10];
    float AcompteNov[10];
    float AcompteFev[10];
    float AcompteMai[10];
    float Remboursement[10];
    float Regularisation[10];
    float Solde[10];

    CL_TvaEnt() { raz(); }

    void raz() {
        for (float* a : {Encaisse, Verse, AcompteAout, AcompteNov, AcompteFev, AcompteMai, Remboursement,
                         Regularisation, Solde})
            std::fill_n(a, 10, 0.0f);
    }
};

// Everything the calculation of one farm works out. The record owns its lists, their
// lines and its totals; QVExtNeg and QVExtPos may hold the very lines of QVExternalite,
// and every line is deleted exactly once. Ten-value arrays are years 1 to 10;
// eleven-value arrays hold the opening value first.
struct CL_AgriRes {
    using Lines = CL_Vecteur<CL_QuanVal>;

    Lines* QVProduit = nullptr;
    Lines* QVCharge = nullptr;
    Lines* QVExternalite = nullptr;
    Lines* QVExtNeg = nullptr;
    Lines* QVExtPos = nullptr;
    Lines* QVChStruct = nullptr;
    Lines* QVRecDiv = nullptr;
    Lines* QVDepDiv = nullptr;
    Lines* QVRecFam = nullptr;
    Lines* QVDepFam = nullptr;
    Lines* QVVenteAni = nullptr;  // herd sales by animal kind; the treasury empties and fills it
    Lines* QVAchatAni = nullptr;  // herd purchases by animal kind; likewise

    Lines* CatProduit = nullptr;
    Lines* CatCharge = nullptr;
    Lines* CatExt1 = nullptr;
    Lines* CatExt2 = nullptr;
    Lines* CatChStruct = nullptr;
    Lines* CatRecDiv = nullptr;
    Lines* CatDepDiv = nullptr;
    Lines* CatRecFam = nullptr;
    Lines* CatDepFam = nullptr;

    float TotProduit[10] = {};
    float TotCharge[10] = {};
    float Annexe1[10] = {};
    float Annexe2[10] = {};
    float Bilan2[11] = {};
    float Bilan6[11] = {};
    float TotRecDiv[10] = {};
    float TotDepDiv[10] = {};
    float TotChStruct[10] = {};
    float TotRecFam[10] = {};
    float TotDepFam[10] = {};
    float Bilan4[11] = {};
    float Annexe3[11] = {};
    float Bilan5[11] = {};
    float Ceg8[10] = {};
    float Annexe4[10] = {};
    float Ceg18[10] = {};
    float Bilan3[11] = {};
    float Ceg10[10] = {};

    CL_TotEmp* EmpLTE = nullptr;  // loans for the enterprise
    CL_TotEmp* EmpCTE = nullptr;
    CL_TotEmp* EmpLTP = nullptr;  // private loans
    CL_TotEmp* EmpCTP = nullptr;
    CL_TotEmp* AutreEmpLT = nullptr;  // from the summary finance lines
    CL_TotEmp* AutreEmpCT = nullptr;
    CL_TotEmp* EmpTotalE = nullptr;   // all enterprise loans, overdraft cost in its interest
    CL_TotEmp* EmpTotalP = nullptr;   // EmpLTP + EmpCTP
    CL_TotEmp* PlactE = nullptr;
    CL_TotEmp* PlactP = nullptr;

    CL_TotImmo* Immo = nullptr;        // fixed assets
    CL_TotImmo* Petit = nullptr;       // small equipment
    CL_TotImmo* ImmoGlobal = nullptr;  // summary fixed-asset lines
    CL_TotImmo* ImmoTotal = nullptr;   // the three above

    CL_TotSub* Sub = nullptr;
    CL_TotEnCours* Creance = nullptr;
    CL_TotEnCours* Dette = nullptr;

    float FraisOccc[10] = {};  // cost of the overdraft lines
    float Marge[10] = {};
    float Annexe5[10] = {};
    float Annexe6[10] = {};
    float Solde[10] = {};        // cash balance of each year
    float SoldeCumule[10] = {};  // cumulative cash balance at the end of each year

    CL_TvaEnt* Tva = nullptr;
    float TresoDebut = 0;  // treasury at the start of year 1

    float Bilan15[10] = {};
    float Ceg3[10] = {};
    float Ceg4[10] = {};
    float Annexe7[10] = {};
    float Ceg5[10] = {};
    float Ceg6[10] = {};
    float Ceg0[10] = {};
    float Ceg12[10] = {};
    float Ceg16[10] = {};
    float Annexe8[10] = {};
    float ResultatCeg[10] = {};
    float Bilan0[11] = {};
    float Bilan10[11] = {};
    float Bilan11[10] = {};
    float Bilan21[10] = {};
    float Bilan12[11] = {};
    float Bilan22[11] = {};
    float Bilan14[11] = {};
    float Bilan8[11] = {};
    float Bilan19[11] = {};
    float EBE[10] = {};
    float CAF[10] = {};
    float Annexe9[10] = {};

    // Every list empty, every array zero, every total reset.
    CL_AgriRes();

    // As the default, then one zero line per category of each given dictionary vector,
    // numbered as its category, in vector order: products, charges, structure charges,
    // miscellaneous receipts and expenses, family receipts and expenses.
    template <class CategoryVector>
    CL_AgriRes(const CategoryVector& catProduit, const CategoryVector& catCharge,
               const CategoryVector& catChStruct, const CategoryVector& catRecDiv,
               const CategoryVector& catDepDiv, const CategoryVector& catRecFam,
               const CategoryVector& catDepFam)
        : CL_AgriRes() {
        addCategoryLines(*CatProduit, catProduit);
        addCategoryLines(*CatCharge, catCharge);
        addCategoryLines(*CatChStruct, catChStruct);
        addCategoryLines(*CatRecDiv, catRecDiv);
        addCategoryLines(*CatDepDiv, catDepDiv);
        addCategoryLines(*CatRecFam, catRecFam);
        addCategoryLines(*CatDepFam, catDepFam);
    }

    // Every list copied line by line (the copy owns its lines), every array and total copied.
    CL_AgriRes(const CL_AgriRes& other);

    // Makes the record just what a new record of these categories is (the constructor
    // above), keeping its lists and totals: a calculation renews its farm's record
    // rather than freeing it and making another. Renewals then counts one more.
    template <class CategoryVector>
    void renew(const CategoryVector& catProduit, const CategoryVector& catCharge, const CategoryVector& catChStruct,
               const CategoryVector& catRecDiv, const CategoryVector& catDepDiv, const CategoryVector& catRecFam,
               const CategoryVector& catDepFam) {
        clearForRenewal();
        renewCategoryLines(*CatProduit, catProduit);
        renewCategoryLines(*CatCharge, catCharge);
        renewCategoryLines(*CatChStruct, catChStruct);
        renewCategoryLines(*CatRecDiv, catRecDiv);
        renewCategoryLines(*CatDepDiv, catDepDiv);
        renewCategoryLines(*CatRecFam, catRecFam);
        renewCategoryLines(*CatDepFam, catDepFam);
    }

    // How many times the record was renewed: whoever keeps links to its lines (the
    // treasury's distribution keys) tells by it, as by the record's address, that the
    // lines are those of another calculation.
    unsigned long Renewals = 0;

    ~CL_AgriRes();

    // Empties the record for a new calculation: the ten item lists lose their lines, the
    // category lines are kept with zero quantities and values, the arrays up to Ceg10 and
    // from FraisOccc to SoldeCumule are zeroed, the totals reset, TresoDebut 0. The herd
    // lists, the VAT account and the arrays from Bilan15 on are left to whoever fills them.
    void raz();

    template <class CategoryVector>
    static void addCategoryLines(Lines& lines, const CategoryVector& categories) {
        for (auto* category : categories) {
            auto line = std::make_unique<CL_QuanVal>();
            line->No = category->No;
            line->Categorie = category;
            lines.ins(line.get());
            line.release();
        }
    }

private:
    // Copies arrays and pointers as they are; only the copy constructor uses it,
    // before it replaces every owned pointer with a deep copy, and the renewal, which
    // keeps its own.
    CL_AgriRes& operator=(const CL_AgriRes&) = default;

    // A record of zero arrays and no part at all.
    struct Bare {};
    explicit CL_AgriRes(Bare) {}

    // Every line deleted but those of the category lists, every array zero, every list
    // and total as made.
    void clearForRenewal();

    // The category lines kept when they are those of the categories, in order, each as
    // new; else made anew.
    template <class CategoryVector>
    static void renewCategoryLines(Lines& lines, const CategoryVector& categories) {
        bool same = lines.Nbelt == static_cast<int>(categories.end() - categories.begin());
        for (int i = 0; same && i < lines.Nbelt; ++i) {
            const auto* category = categories.begin()[i];
            same = lines[i] && category && lines[i]->Categorie == category;
        }
        if (!same) {
            lines.purge();
            addCategoryLines(lines, categories);
            return;
        }
        for (int i = 0; i < lines.Nbelt; ++i) {
            CL_QuanVal& line = *lines[i];
            auto* category = categories.begin()[i];
            line = CL_QuanVal();
            line.No = category->No;
            line.Categorie = category;
        }
    }

    void makeParts();
    void copyParts(const CL_AgriRes& other);
    void releaseParts();
};
