#include <gtest/gtest.h>

#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/binary_io.h"

using tarvel::io::BinaryReader;
using tarvel::io::BinaryWriter;

namespace {

TEST(Espece, DefaultsAndCopy) {
    CL_Espece def;
    EXPECT_EQ(def.No, 0);
    EXPECT_EQ(def.Supprimable, 1);
    EXPECT_EQ(def.NbPhase, 0);
    for (int p : def.Phase) EXPECT_EQ(p, 0);

    CL_Espece src;
    src.No = 3;
    src.Nom = "Pommier";
    src.Supprimable = 0;
    src.Flag = 'O';
    src.NbPhase = 3;
    src.Phase[0] = 1;
    src.Phase[1] = 4;
    src.Phase[2] = 8;
    src.DebAmor = 4;
    src.DurAmor = 20;
    CL_Espece copy(src);
    EXPECT_EQ(copy.Nom, "");
    EXPECT_EQ(copy.No, 0);
    EXPECT_EQ(copy.Supprimable, 1);
    EXPECT_EQ(copy.Flag, ' ');
    EXPECT_EQ(copy.NbPhase, 3);
    EXPECT_EQ(copy.Phase[2], 8);
    EXPECT_EQ(copy.Phase[3], 0);
    EXPECT_EQ(copy.DurAmor, 20);
}

TEST(EEF, MonthsOverTheLifeOfTheActivity) {
    CL_EEF def;
    EXPECT_EQ(def.Debut, 0);
    EXPECT_EQ(def.Fin, 0);
    EXPECT_EQ(def.Valeur, 0.0f);

    struct Case {
        int debut, fin;
        int phase, m1, m2;
    } cases[] = {
        {15, 17, 2, 3, 5},   // phase 2, months 3 to 5
        {11, 14, 1, 11, 14}, // crosses into phase 2: the last month stays in phase 1's count
        {1, 12, 1, 1, 12},
        {12, 12, 1, 12, 12},
        {13, 13, 2, 1, 1},
        {469, 480, 40, 1, 12},
    };
    for (const Case& c : cases) {
        CL_EEF e;
        e.Debut = c.debut;
        e.Fin = c.fin;
        int p = 0, m1 = 0, m2 = 0;
        e.DonneAnMois(p, m1, m2);
        EXPECT_EQ(p, c.phase) << c.debut;
        EXPECT_EQ(m1, c.m1) << c.debut;
        EXPECT_EQ(m2, c.m2) << c.debut;
    }

    CL_EEF made(2, 3, 5, 1500.0f);
    EXPECT_EQ(made.Debut, 15);
    EXPECT_EQ(made.Fin, 17);
    EXPECT_EQ(made.Valeur, 1500.0f);
    CL_EEF copy(made);
    EXPECT_EQ(copy.Debut, 15);
    EXPECT_EQ(copy.Fin, 17);
    EXPECT_EQ(copy.Valeur, 1500.0f);
}

TEST(Atelier, Defaults) {
    CL_Atelier a;
    EXPECT_EQ(a.No, 0);
    EXPECT_EQ(a.Supprimable, 1);
    EXPECT_EQ(a.Flag, ' ');
    EXPECT_EQ(a.Nature, 0);
    EXPECT_EQ(a.NbPhase, 0);
    EXPECT_EQ(a.Espece, nullptr);
    EXPECT_EQ(a.Categorie, nullptr);
    EXPECT_EQ(a.Derobe, 0);
    EXPECT_EQ(a.PImmoExiste, 0);
    EXPECT_TRUE(a.PImmo.empty());
    for (auto* v : a.lineVectors()) EXPECT_EQ(v->Nbelt, 0);
    EXPECT_EQ(a.V_EEF.Nbelt, 0);
    EXPECT_EQ(a.V_BesTrav.Nbelt, 0);
    for (float p : a.PiedHa) EXPECT_EQ(p, 0.0f);
    EXPECT_EQ(a.Motif, -1);
    EXPECT_EQ(a.RangAffichage, 0);
}

// A perennial with every part filled, over shared dictionary records.
struct AtelierFixture : ::testing::Test {
    CL_Categorie cat{"Vergers", 1};
    CL_Espece espece;
    CL_Item pomme, engrais, eau, plant;
    CL_Calendrier cal;
    CL_Atelier src;

    static CL_ItemParAtelier* line(int no, CL_Item* item, std::vector<float> values) {
        auto* l = new CL_ItemParAtelier;
        l->No = no;
        l->Item = item;
        l->NoItem = item ? item->No : 0;
        l->Valeurs = std::move(values);
        return l;
    }

    void SetUp() override {
        pomme.No = 1;
        engrais.No = 2;
        eau.No = 3;
        plant.No = 4;
        for (int i = 0; i < 2; ++i) cal.V_Periode.insNouveau(new CL_Periode);

        src.No = 12;
        src.Nom = "Verger pommes";
        src.Nature = 16;
        src.Espece = &espece;
        src.NoEspece = 0;
        src.NbPhase = 3;
        src.Categorie = &cat;
        src.Notes = "notes";
        src.Supprimable = 0;
        src.Flag = 'O';
        src.PiedHa[1] = 1200.0f;
        src.ValInvRepro = 5.0f;

        src.V_Produit.ins(line(0, &pomme, {0, 10, 30}));
        src.V_Produit.ins(line(4, &pomme, {1, 1, 1}));
        src.V_Produit.NoX = 5;
        src.V_Charge.insNouveau(line(0, &engrais, {2, 2, 2}));
        src.V_Externalite.insNouveau(line(0, &eau, {7, 7, 7}));
        src.V_ProdPied.insNouveau(line(0, &pomme, {0, 5, 9}));
        src.V_ChPied.insNouveau(line(0, &plant, {1, 0, 0}));

        auto* vol = new CL_ItemParAtelier;
        vol->Charge = &engrais;
        vol->NoCharge = 2;
        vol->NoProduit = 4;
        vol->LigneProduit = src.V_Produit[1];
        vol->Valeurs = {0.5f, 0.5f, 0.5f};
        src.V_ChargeVolume.insNouveau(vol);
        auto* lost = new CL_ItemParAtelier;  // follows a product line that is gone
        lost->Charge = &engrais;
        lost->NoProduit = 99;
        lost->Valeurs = {1, 1, 1};
        src.V_ChargeVolume.insNouveau(lost);

        src.V_EEF.insNouveau(new CL_EEF(2, 3, 5, 100.0f));
        auto* need = new CL_BesTrav(3, &cal);
        need->Besoins->MetVal(1, 2, 8.0f);
        src.V_BesTrav.ins(need);

        src.PImmoExiste = 1;
        src.PImmo = {100, 200, 300};
    }
};

TEST_F(AtelierFixture, CopyOwnsEverythingAndSharesTheDictionary) {
    auto* copy = new CL_Atelier(src);

    EXPECT_EQ(copy->No, 12);
    EXPECT_EQ(copy->Nom, src.Nom);
    EXPECT_EQ(copy->Supprimable, 1);
    EXPECT_EQ(copy->Flag, ' ');
    EXPECT_EQ(copy->Notes, "notes");
    EXPECT_EQ(copy->Espece, &espece);
    EXPECT_EQ(copy->Categorie, &cat);
    EXPECT_EQ(copy->PiedHa[1], 1200.0f);
    EXPECT_EQ(copy->ValInvRepro, 5.0f);
    EXPECT_EQ(copy->V_Produit.NoX, 5);
    EXPECT_EQ(copy->V_Produit[0]->Item, &pomme);
    EXPECT_EQ(copy->V_ChPied[0]->Item, &plant);
    EXPECT_EQ(copy->V_ChargeVolume[0]->Charge, &engrais);
    EXPECT_EQ(copy->V_BesTrav[0]->Calendrier, &cal);
    EXPECT_EQ(copy->V_BesTrav[0]->NbPeriodeCal, 2);

    // Charges by volume follow the copied product line of the same number.
    EXPECT_EQ(copy->V_ChargeVolume[0]->LigneProduit, copy->V_Produit[1]);
    EXPECT_EQ(copy->V_ChargeVolume[1]->LigneProduit, nullptr);

    // Every array of the copy is its own.
    for (auto* v : copy->lineVectors())
        for (CL_ItemParAtelier* l : *v) l->Valeurs[0] = -1.0f;
    copy->V_EEF[0]->Valeur = -1.0f;
    copy->V_BesTrav[0]->Besoins->MetVal(1, 2, -1.0f);
    copy->PImmo[2] = -1.0f;
    copy->PiedHa[1] = -1.0f;
    ASSERT_EQ(copy->PImmoExiste, 1);
    EXPECT_EQ(copy->PImmoFamExiste, 0);
    EXPECT_TRUE(copy->PImmoFam.empty());

    for (auto* v : src.lineVectors())
        for (CL_ItemParAtelier* l : *v) EXPECT_NE(l->Valeurs[0], -1.0f);
    EXPECT_EQ(src.V_EEF[0]->Valeur, 100.0f);
    EXPECT_EQ(src.V_BesTrav[0]->Besoins->Val(1, 2), 8.0f);
    EXPECT_EQ(src.PImmo[2], 300.0f);
    EXPECT_EQ(src.PiedHa[1], 1200.0f);

    // Deleting the copy leaves the source and the dictionary whole (ASan checks).
    delete copy;
    EXPECT_EQ(src.V_Produit[1]->Valeurs[2], 1.0f);
    EXPECT_EQ(src.V_ChargeVolume[0]->LigneProduit, src.V_Produit[1]);
}

TEST_F(AtelierFixture, CopyOfACopyInVectors) {
    CL_Vecteur<CL_Atelier> v;
    v.insNouveau(new CL_Atelier(src));
    v.insNouveau(new CL_Atelier(*v[0]));
    CL_Vecteur<CL_Atelier> w(v);  // vector copy goes through the activity's copy
    EXPECT_EQ(w[1]->No, 1);
    EXPECT_EQ(w[1]->V_ChargeVolume[0]->LigneProduit, w[1]->V_Produit[1]);
    w.purge();
    v.purge();
}

TEST_F(AtelierFixture, MarquerUtilisesClearsWhatTheActivityUses) {
    CL_Item unused;
    for (CL_0* e : std::initializer_list<CL_0*>{&cat, &espece, &pomme, &engrais, &eau, &plant, &unused})
        e->Supprimable = 1;
    src.marquerUtilises();
    EXPECT_EQ(cat.Supprimable, 0);
    EXPECT_EQ(espece.Supprimable, 0);
    EXPECT_EQ(pomme.Supprimable, 0);
    EXPECT_EQ(engrais.Supprimable, 0);
    EXPECT_EQ(eau.Supprimable, 0);
    EXPECT_EQ(plant.Supprimable, 0);
    EXPECT_EQ(unused.Supprimable, 1);

    // The charge of a charge by volume counts alone.
    engrais.Supprimable = 1;
    src.V_Charge.purge();
    src.marquerUtilises();
    EXPECT_EQ(engrais.Supprimable, 0);
}

// ---- labour needs

TEST(Matrice, ColumnMajorInMemoryRowMajorInTheFile) {
    CL_Matrice m(2, 3);
    EXPECT_TRUE(m.EstNulle());
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) m.MetVal(i, j, static_cast<float>(10 * i + j));
    EXPECT_FALSE(m.EstNulle());
    EXPECT_EQ(m.Elements[1], 10.0f);  // (1, 0) at 1 + 0 x 2
    EXPECT_EQ(m.Elements[2], 1.0f);   // (0, 1) at 0 + 1 x 2

    BinaryWriter w;
    m.Ecrire(w);
    BinaryReader r(w.bytes());
    EXPECT_EQ(r.i32(), 2);
    EXPECT_EQ(r.i32(), 3);
    float expected[] = {0, 1, 2, 10, 11, 12};
    for (float e : expected) EXPECT_EQ(r.f32(), e);
    EXPECT_TRUE(r.atEnd());

    CL_Matrice back;
    BinaryReader r2(w.bytes());
    ASSERT_TRUE(back.Lire(r2));
    EXPECT_EQ(back.NbCol, 3);
    EXPECT_EQ(back.Val(1, 2), 12.0f);
}

TEST(BesTrav, DefaultAndCalendarConstructors) {
    CL_BesTrav def;
    EXPECT_EQ(def.NoCalendrier, -1);
    EXPECT_EQ(def.NbPhase, -1);
    EXPECT_EQ(def.NbPeriodeCal, -1);
    EXPECT_EQ(def.Calendrier, nullptr);
    EXPECT_EQ(def.Besoins, nullptr);

    CL_Calendrier cal;
    cal.No = 6;
    for (int i = 0; i < 4; ++i) cal.V_Periode.insNouveau(new CL_Periode);
    CL_BesTrav need(3, &cal);
    EXPECT_EQ(need.NoCalendrier, 6);
    EXPECT_EQ(need.NbPeriodeCal, 4);
    ASSERT_NE(need.Besoins, nullptr);
    EXPECT_EQ(need.Besoins->NbLigne, 4);
    EXPECT_EQ(need.Besoins->NbCol, 3);

    need.Besoins->MetVal(0, 0, 1.0f);
    need.Besoins->MetVal(3, 2, 2.5f);
    float total = 0, cols[3];
    need.Total(total, cols);
    EXPECT_EQ(total, 3.5f);
    EXPECT_EQ(cols[0], 1.0f);
    EXPECT_EQ(cols[1], 0.0f);
    EXPECT_EQ(cols[2], 2.5f);

    // A copy takes the calendar's current period count, with the old matrix.
    cal.V_Periode.insNouveau(new CL_Periode);
    CL_BesTrav copy(need);
    EXPECT_EQ(copy.NbPeriodeCal, 5);
    EXPECT_EQ(copy.Besoins->NbLigne, 4);

    CL_BesTrav grown(3, &cal);
    grown.CopieMatrice(need);
    EXPECT_EQ(grown.Besoins->Val(3, 2), 2.5f);
    EXPECT_EQ(grown.Besoins->Val(4, 2), 0.0f);
}

BinaryWriter needRecord(int storedCols) {
    CL_Calendrier cal;
    cal.No = 2;
    for (int i = 0; i < 2; ++i) cal.V_Periode.insNouveau(new CL_Periode);
    CL_BesTrav need(storedCols, &cal);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < storedCols; ++j) need.Besoins->MetVal(i, j, static_cast<float>(10 * i + j + 1));
    BinaryWriter w;
    need.Ecrire(w);
    return w;
}

TEST(BesTrav, ReadAdaptsTheColumnsToTheActivity) {
    struct Case {
        int stored, phases;
    } cases[] = {{3, 3}, {5, 3}, {2, 3}, {4, 0}};
    for (const Case& c : cases) {
        BinaryWriter w = needRecord(c.stored);
        EXPECT_EQ(w.size(), 12u + 8u + 4u * 2 * c.stored);
        CL_BesTrav back;
        back.NbPhase = c.phases;
        BinaryReader r(w.bytes());
        ASSERT_TRUE(back.Lire(r)) << r.error();
        EXPECT_TRUE(r.atEnd());
        EXPECT_EQ(back.NoCalendrier, 2);
        EXPECT_EQ(back.NbPeriodeCal, 2);
        EXPECT_EQ(back.Calendrier, nullptr);
        ASSERT_NE(back.Besoins, nullptr);
        EXPECT_EQ(back.Besoins->NbLigne, 2);
        EXPECT_EQ(back.Besoins->NbCol, c.phases);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < c.phases; ++j)
                EXPECT_EQ(back.Besoins->Val(i, j), j < c.stored ? 10.0f * i + j + 1 : 0.0f)
                    << c.stored << " " << c.phases;
    }
}

TEST(BesTrav, DamagedMatrixFailsTheReaderWithoutLeaking) {
    BinaryWriter w;
    w.i32(3);
    w.i32(0);
    w.i32(2);
    w.i32(100000);  // rows
    w.i32(100000);  // columns: far beyond the bytes left
    CL_BesTrav back;
    back.NbPhase = 3;
    BinaryReader r(w.bytes());
    EXPECT_FALSE(back.Lire(r));
    EXPECT_FALSE(r.ok());

    // No stored column leaves no bytes to bound the rows with.
    BinaryWriter z;
    for (int v : {3, 0, 2, 2000000000, 0}) z.i32(v);
    CL_BesTrav zero;
    zero.NbPhase = 40;
    BinaryReader rz(z.bytes());
    EXPECT_FALSE(zero.Lire(rz));

    BinaryWriter t = needRecord(3);
    std::string truncated = t.bytes().substr(0, t.size() - 4);
    CL_BesTrav cut;
    cut.NbPhase = 3;
    BinaryReader r2(truncated);
    EXPECT_FALSE(cut.Lire(r2));
}

TEST(BesTrav, TrouveCalendrierTakesTheFirstWithThatManyPeriods) {
    CL_Vecteur<CL_Calendrier> cals;
    for (int n : {3, 12, 12}) {
        auto* c = new CL_Calendrier;
        for (int i = 0; i < n; ++i) c->V_Periode.insNouveau(new CL_Periode);
        cals.insNouveau(c);
    }
    CL_BesTrav need;
    need.NoCalendrier = 40;
    EXPECT_TRUE(need.TrouveCalendrier(12, cals));
    EXPECT_EQ(need.Calendrier, cals[1]);
    EXPECT_EQ(need.NoCalendrier, 1);

    CL_BesTrav other;
    other.NoCalendrier = 40;
    EXPECT_FALSE(other.TrouveCalendrier(24, cals));
    EXPECT_EQ(other.Calendrier, nullptr);
    EXPECT_EQ(other.NoCalendrier, 40);
    cals.purge();
}

}  // namespace
