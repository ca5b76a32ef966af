#include <gtest/gtest.h>

#include "model/CL_Emprunt.h"
#include "model/CL_EnCours.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Immo.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_Sub.h"
#include "model/CL_Vecteur.h"

namespace {

// Dictionary objects are only linked, never read: any distinct address stands for one.
template <class T>
T* linkTo(int& storage) {
    return reinterpret_cast<T*>(&storage);
}

TEST(FinancialRows, DefaultsOfLoans) {
    CL_EmpLT lt;
    EXPECT_EQ(lt.No, 0);
    EXPECT_EQ(lt.Nom, "");
    EXPECT_EQ(lt.Supprimable, 1);
    EXPECT_EQ(lt.Statut, ' ');
    EXPECT_EQ(lt.Montant, 0);
    EXPECT_EQ(lt.Duree, 0);
    EXPECT_EQ(lt.Duree2, 0);
    EXPECT_EQ(lt.Taux, 0.0f);
    EXPECT_EQ(lt.Taux2, 0.0f);
    EXPECT_EQ(lt.Type, "");
    EXPECT_EQ(lt.AReal + lt.MReal + lt.ARemb + lt.MRemb + lt.DecalAn, 0);
    EXPECT_EQ(lt.TotInteret, 0);
    EXPECT_EQ(lt.Pour, 'E');

    CL_EmpCT ct;
    EXPECT_EQ(ct.Nom, "");
    EXPECT_EQ(ct.Statut, ' ');
    EXPECT_EQ(ct.Type, "N");
    EXPECT_EQ(ct.Montant, 0);
    EXPECT_EQ(ct.Taux, 0);
    EXPECT_EQ(ct.AReal + ct.MReal + ct.ARemb + ct.MRemb, 0);
    EXPECT_EQ(ct.Pour, 'E');
}

TEST(FinancialRows, DefaultsOfOtherRows) {
    CL_Sub sub;
    EXPECT_EQ(sub.Nom, "");
    EXPECT_EQ(sub.Montant, 0);
    EXPECT_EQ(sub.AReal + sub.MReal + sub.DecalAn + sub.Duree, 0);

    CL_Plact plact;
    EXPECT_EQ(plact.Montant, 0);
    EXPECT_EQ(plact.Taux, 0);
    EXPECT_EQ(plact.Type, 'F');
    EXPECT_EQ(plact.AReal + plact.MReal + plact.ATerme + plact.MTerme, 0);
    EXPECT_EQ(plact.Pour, 'E');

    CL_Occc occc;
    EXPECT_EQ(occc.Ex, 0);
    EXPECT_EQ(occc.Montant + occc.Taux + occc.Pcent + occc.Frais, 0);

    CL_FN_Xp1 line;
    for (float v : line.Val) EXPECT_EQ(v, 0);

    CL_Immo immo;
    EXPECT_EQ(immo.Nom, "");
    EXPECT_EQ(immo.ValAchat + immo.ValVente + immo.ValResiduelle, 0);
    EXPECT_EQ(immo.AAchat + immo.MAchat + immo.AVente + immo.MVente + immo.Duree + immo.NoTva, 0);
    EXPECT_EQ(immo.TypeAmor, ' ');
    EXPECT_EQ(immo.Tva, nullptr);

    CL_Petit petit;
    EXPECT_EQ(petit.ValAchat, 0);
    EXPECT_EQ(petit.NoTva, 0);
    EXPECT_EQ(petit.Tva, nullptr);
    EXPECT_EQ(petit.Annee, -1);

    CL_EnCours enCours;
    EXPECT_EQ(enCours.NoFamille + enCours.NoItem + enCours.APaie + enCours.MPaie, 0);
    EXPECT_EQ(enCours.Valeur, 0);
    EXPECT_EQ(enCours.Item, nullptr);
    EXPECT_EQ(enCours.enStock, 'N');
}

TEST(FinancialRows, LongTermLoanCopyKeepsEverythingAndIsDeletable) {
    CL_EmpLT loan;
    loan.No = 7;
    loan.Nom = "Tracteur neuf é";
    loan.Supprimable = 0;
    loan.Flag = 'X';
    loan.Statut = 'M';
    loan.Montant = 12000;
    loan.Duree = 7;
    loan.Duree2 = 2;
    loan.Taux = 4.5f;
    loan.Taux2 = 3.25f;
    loan.Type = "V";
    loan.AReal = 2024;
    loan.MReal = 3;
    loan.ARemb = 2025;
    loan.MRemb = 4;
    loan.DecalAn = -1;
    loan.TotInteret = 987.5f;
    loan.Pour = 'P';

    CL_EmpLT copy(loan);
    EXPECT_EQ(copy.No, 7);
    EXPECT_EQ(copy.Nom, "Tracteur neuf \xE9");
    EXPECT_EQ(copy.Supprimable, 1);
    EXPECT_EQ(copy.Flag, 'X');
    EXPECT_EQ(copy.Statut, 'M');
    EXPECT_EQ(copy.Montant, 12000);
    EXPECT_EQ(copy.Duree, 7);
    EXPECT_EQ(copy.Duree2, 2);
    EXPECT_EQ(copy.Taux, 4.5f);
    EXPECT_EQ(copy.Taux2, 3.25f);
    EXPECT_EQ(copy.Type, "V");
    EXPECT_EQ(copy.AReal, 2024);
    EXPECT_EQ(copy.MReal, 3);
    EXPECT_EQ(copy.ARemb, 2025);
    EXPECT_EQ(copy.MRemb, 4);
    EXPECT_EQ(copy.DecalAn, -1);
    EXPECT_EQ(copy.TotInteret, 987.5f);
    EXPECT_EQ(copy.Pour, 'P');

    copy.Nom = "autre";
    copy.Type = "C";
    EXPECT_EQ(loan.Nom, "Tracteur neuf \xE9");
    EXPECT_EQ(loan.Type, "V");
    EXPECT_EQ(loan.Supprimable, 0);
}

TEST(FinancialRows, LoanTypeZeroMeansConstantAnnuity) {
    struct Case {
        const char* type;
        char letter;
    };
    for (const Case& c : {Case{"0", 'C'}, Case{"C", 'C'}, Case{"V", 'V'}, Case{"D", 'D'},
                          Case{"Differe", 'D'}, Case{"", '\0'}}) {
        CL_EmpLT loan;
        loan.Type = c.type;
        EXPECT_EQ(loan.typeLetter(), c.letter) << "type \"" << c.type << "\"";
    }
}

TEST(FinancialRows, PlacementCopyKeepsNameAndNumber) {
    CL_Plact plact;
    plact.No = 3;
    plact.Nom = "Livret";
    plact.Flag = 'N';
    plact.Montant = 5000;
    plact.Taux = 2;
    plact.Type = 'A';
    plact.AReal = 2023;
    plact.MReal = 1;
    plact.ATerme = 2028;
    plact.MTerme = 12;
    plact.Pour = 'P';

    CL_Plact copy(plact);
    EXPECT_EQ(copy.No, 3);
    EXPECT_EQ(copy.Nom, "Livret");
    EXPECT_EQ(copy.Flag, 'N');
    EXPECT_EQ(copy.Montant, 5000);
    EXPECT_EQ(copy.Taux, 2);
    EXPECT_EQ(copy.Type, 'A');
    EXPECT_EQ(copy.ATerme, 2028);
    EXPECT_EQ(copy.MTerme, 12);
    EXPECT_EQ(copy.Pour, 'P');
}

TEST(FinancialRows, CopiesShareTheirDictionaryLinks) {
    int tvaStorage = 0, itemStorage = 0;
    CL_Immo immo;
    immo.Nom = "Hangar";
    immo.NoTva = 2;
    immo.Tva = linkTo<CL_Tva>(tvaStorage);
    immo.ValResiduelle = 1234;
    CL_Immo immoCopy(immo);
    EXPECT_EQ(immoCopy.Tva, immo.Tva);
    EXPECT_EQ(immoCopy.NoTva, 2);
    EXPECT_EQ(immoCopy.ValResiduelle, 1234);

    CL_EnCours dette;
    dette.NoFamille = 1;
    dette.NoItem = 12;
    dette.Item = linkTo<CL_Item>(itemStorage);
    dette.enStock = 'O';
    dette.Valeur = 300;
    CL_EnCours detteCopy(dette);
    EXPECT_EQ(detteCopy.Item, dette.Item);
    EXPECT_EQ(detteCopy.NoItem, 12);
    EXPECT_EQ(detteCopy.enStock, 'O');
    EXPECT_EQ(detteCopy.Valeur, 300);
}

TEST(FinancialRows, CopyOfTenSmallEquipmentRows) {
    int tvaStorage = 0;
    CL_Vecteur<CL_Petit> rows;
    for (int k = 0; k < 10; ++k) {
        auto* row = new CL_Petit;
        row->ValAchat = 100.0f * (k + 1);
        row->NoTva = k % 2;
        row->Tva = k % 2 ? linkTo<CL_Tva>(tvaStorage) : nullptr;
        rows.insNouveau(row);
    }
    CL_Vecteur<CL_Petit> copy(rows);
    ASSERT_EQ(copy.Nbelt, 10);
    for (int k = 0; k < 10; ++k) {
        EXPECT_NE(copy[k], rows[k]);
        EXPECT_EQ(copy[k]->No, k);
        EXPECT_EQ(copy[k]->ValAchat, 100.0f * (k + 1));
        EXPECT_EQ(copy[k]->NoTva, k % 2);
        EXPECT_EQ(copy[k]->Tva, rows[k]->Tva);
        EXPECT_EQ(copy[k]->Annee, -1);
    }
    copy.purge();
    rows.purge();
}

TEST(FinancialRows, OverdraftLineCost) {
    CL_Occc occc;
    occc.Montant = 10000;
    occc.Taux = 8;
    occc.Pcent = 50;
    EXPECT_FLOAT_EQ(occc.cost(), 400);
}

TEST(FinancialRows, SummaryVectorsGetTheirPositionalLines) {
    CL_Vecteur<CL_FN_Xp1> emp, immo;
    fillEmptySummaryLines(emp, EmpGlobal::lineCount);
    fillEmptySummaryLines(immo, ImmoGlobale::lineCount);
    ASSERT_EQ(emp.Nbelt, 8);
    ASSERT_EQ(immo.Nbelt, 7);
    for (int k = 0; k < emp.Nbelt; ++k) EXPECT_EQ(emp[k]->No, k);
    EXPECT_EQ(EmpGlobal::NouveauCT, emp.Nbelt - 1);
    EXPECT_EQ(ImmoGlobale::ProdImmo, immo.Nbelt - 1);

    // A vector that already holds lines keeps them as they are.
    emp[EmpGlobal::DetteLT]->Val[0] = 5000;
    fillEmptySummaryLines(emp, EmpGlobal::lineCount);
    EXPECT_EQ(emp.Nbelt, 8);
    EXPECT_EQ(emp[EmpGlobal::DetteLT]->Val[0], 5000);

    emp.purge();
    immo.purge();
}

}  // namespace
