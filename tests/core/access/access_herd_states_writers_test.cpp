/*
 * Fills small data sets in memory, runs the group's writers and compares the stored rows with
 * expected text, columns joined by a bar and NULL shown as nothing. The writers share one database
 * within a test, so lines, year tables and movements build on one another there. The tests also
 * pin what the classes hold by default, since fields left unset in the objects appear in the
 * expected rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/access_run.h"
#include "access/herd_states_steps.h"
#include "access_herd_states_db.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Conversion.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"

namespace {

namespace hs = tarvel::access::herd_states;
using tarvel::access::ExportRun;

// This group's writers on small data sets, their rows read back from the file
// and compared with rows worked out by hand.
struct HerdStateWriters : HerdStateDb {
    DataSet data;

    // Runs one writer in a fresh ExportRun and demands that it report no fault and have no row
    // refused, so a row that breaks a key fails here and not only in a later query. The call to
    // front() is reached only when the check fails, that is when faults has an entry.
    template <class Write>
    ExportRun write(Write writer) {
        ExportRun run(data, db, log);
        writer(run);
        EXPECT_TRUE(run.faults.empty()) << run.faults.front();
        EXPECT_EQ(run.refusedRows, 0);
        return run;
    }
};

TEST_F(HerdStateWriters, HerdLinesAndTheirYearTables) {
    auto* farm = new CL_Agriculteur;
    farm->No = 4;
    data.V_Agriculteur.ins(farm);
    auto* herd = new CL_Troupeau;
    herd->NoCatBestiau = 2;
    auto* breeding = new CL_InvAni;
    breeding->No = 0;
    breeding->NoAnimal = 7;
    // Year a holds 10.5 + a, so An0 is 10.5 and An10 is 20.5. This array has an entry for the
    // opening year, so index and column number agree.
    for (int a = 0; a <= 10; ++a) breeding->effectif[a] = 10.5f + static_cast<float>(a);
    breeding->valInvUnitaire[0] = 999.75f;
    // This array starts at year 1: index 9 goes to column An10, just as NoAtelier[0] below goes to
    // An1.
    breeding->effVendu[9] = 2.5f;
    breeding->NoAtelier[0] = 3;
    herd->LesInvAni.ins(breeding);
    auto* other = new CL_InvAni;
    other->No = 5;
    other->NoAnimal = 9;
    // Written as 0 in the last column of Agri_Troupeau; the other line keeps the default and gives
    // 1.
    other->Reproducteur = 'N';
    herd->LesInvAni.ins(other);
    herd->LesMvt.add(new CL_MvtAni(1, 2, 47, 6, 1250.5f));
    farm->LesTroupeaux.add(herd);
    // A herd with a movement but no line: it adds nothing to Agri_Troupeau or to the year tables.
    auto* withoutLines = new CL_Troupeau;
    withoutLines->NoCatBestiau = 8;
    withoutLines->LesMvt.add(new CL_MvtAni(1, 0, 47, 1, 10.0f));
    farm->LesTroupeaux.add(withoutLines);

    // The lines go first because the year tables have a foreign key to Agri_Troupeau.
    write(hs::writeHerdLines);
    // The lambda binds the table name, since write() passes the run alone.
    for (std::string_view table : hs::herdYearTables())
        write([table](ExportRun& run) { hs::writeHerdYearTable(run, table); });
    write(hs::writeHerdMovements);

    EXPECT_EQ(rows("SELECT * FROM Agri_Troupeau ORDER BY rowid"),
              (std::vector<std::string>{"4|2|0|7|1", "4|2|5|9|0"}));
    EXPECT_EQ(value("SELECT An0, An10 FROM Agri_TroupeauEff WHERE NoItem = 0"), "10.5|20.5");
    EXPECT_EQ(value("SELECT An0, An1 FROM Agri_TroupeauVIM WHERE NoItem = 0"), "999.75|0.0");
    EXPECT_EQ(value("SELECT An10 FROM Agri_TroupeauVente WHERE NoItem = 0"), "2.5");
    // The value was not set on this line, so 999999 is what the constructor gives as the maximum.
    EXPECT_EQ(value("SELECT An1, An10 FROM Agri_TroupeauEffMax WHERE NoItem = 5"), "999999.0|999999.0");
    // Activity numbers, -1 where none, in the table's DOUBLE columns.
    EXPECT_EQ(value("SELECT An1, An2, An3 FROM Agri_TroupeauNoAtelier WHERE NoItem = 0"), "3.0|-1.0|-1.0");
    // Every herd-year table has one row per line and no other.
    for (std::string_view table : hs::herdYearTables())
        EXPECT_EQ(value("SELECT count(*), sum(NoAgri = 4 AND NoCatBestiau = 2) FROM " + std::string(table)), "2|2")
            << table;
    // Movements of a herd without lines are written all the same.
    EXPECT_EQ(rows("SELECT * FROM Agri_TroupeauMvt ORDER BY rowid"),
              (std::vector<std::string>{"4|2|1|2|47|6|1250.5", "4|8|1|0|47|1|10.0"}));
}

TEST_F(HerdStateWriters, StatesAreNumberedByPositionAndTheTraceGrowsByTwoLines) {
    auto* s = new CL_EtatSortie;
    s->No = 6;
    s->NoCategorie = 2;
    s->Nom = "Marges \"nettes\" ; l'an";
    auto* title = new CL_Elt;
    title->Nature = 102;
    title->NoItemElt = 105;
    title->Nom = "Titre \xE9t\xE9";
    s->LesElts->ins(title);
    auto* item = new CL_Elt;
    // Does not reach the table: the line stands second in its list, so NoElt is 1.
    item->No = 33;
    item->Nature = 0;
    item->NoCateg = 1;
    item->NoItemElt = 12;
    item->Digits = 2;
    item->Couleur = 65280;
    s->LesElts->ins(item);
    data.V_EtatSortie.ins(s);
    auto* series = new CL_EtatSortie;
    series->No = 9;
    data.V_SerieComp.ins(series);

    // Two passes show that the trace file is appended to and not started again. The rows are
    // compared on the first pass only.
    for (int run = 0; run < 2; ++run) {
        write(hs::writeOutputStates);
        write(hs::writeComparisonSeries);
        if (run == 0) {
            // The third column is the state's position, 0, and the fourth its own number, 6. The
            // title's accents go from one byte in memory to UTF-8 in the table.
            EXPECT_EQ(rows("SELECT * FROM Def_EtatSortie"),
                      (std::vector<std::string>{"14|2|0|6|Marges \"nettes\" ; l'an"}));
            EXPECT_EQ(rows("SELECT * FROM EtatSortie ORDER BY NoElt"),
                      (std::vector<std::string>{"14|2|0|0|102|-1|105|0|0|Titre \xC3\xA9t\xC3\xA9",
                                                "14|2|0|1|0|1|12|2|65280|"}));
            EXPECT_EQ(rows("SELECT * FROM Def_SerieComp"), (std::vector<std::string>{"15|0|0|9|"}));
            EXPECT_EQ(value("SELECT count(*) FROM SerieComp"), "0");
            // Without this the second pass would write the same keys again, and write() accepts no
            // refused row.
            exec("DELETE FROM Def_EtatSortie; DELETE FROM EtatSortie; DELETE FROM Def_SerieComp");
        }
    }
    EXPECT_EQ(folder.read("exportEtatSortie.txt"),
              "****** ETAT sortie\n****** Serie Comp\n****** ETAT sortie\n****** Serie Comp\n");
}

TEST_F(HerdStateWriters, ConversionFactorsAreStoredAsRealsInTheirWholeNumberColumns) {
    auto* c = new CL_Conversion;
    c->No = 3;
    c->Nom = "Franc";
    c->NoBase = 0;
    c->NoSortie = 1;
    c->FVE[0] = 6.55957f;
    c->EVF[0] = 0.152449f;
    // A whole value on purpose: SQLite turns it into an integer in these columns, while 6.55957
    // stays a real. Both forms appear in the typeof check below.
    c->FVE[9] = 2.0f;
    data.V_Conversion.ins(c);
    write(hs::writeConversions);

    EXPECT_EQ(value("SELECT IdConversion, IdDefinitions, NoBase, NoSortie, APartirDe, Nom FROM Def_Conversion"),
              "3||0|1|0|Franc");
    EXPECT_EQ(value("SELECT typeof(FVE1), typeof(EVF1), typeof(FVE10) FROM Def_Conversion"), "real|real|integer");
    // Compared as float, since the factor was a float before it was widened for the table.
    EXPECT_EQ(static_cast<float>(real("SELECT FVE1 FROM Def_Conversion")), 6.55957f);
    EXPECT_EQ(static_cast<float>(real("SELECT EVF1 FROM Def_Conversion")), 0.152449f);
    // EVF[9] was not set, so 1 is the default factor.
    EXPECT_EQ(real("SELECT EVF10 FROM Def_Conversion"), 1.0);
}

TEST_F(HerdStateWriters, IndicatorsWriteTheirTypeAndLeaveAbsentCountsEmpty) {
    auto* plain = new CL_Indicateur;
    plain->No = 2;
    plain->Nom = "Plain";
    plain->NoCategorie = 1;
    plain->NoSysteme = -1;
    plain->Type = 5;
    plain->Notes = "n";
    // The first argument is the indicator's number. The count column of its row comes from the
    // nodes added below, which are two.
    plain->Prog->Arbre = new CL_Arbre(2, 10);
    Branche number;
    number.code = 301;
    number.valeur = 0.1f;
    number.type = 302;
    plain->Prog->Arbre->addNode(number);
    Branche herd;
    herd.code = 310;
    herd.arg[0] = 40;
    herd.arg[1] = 163;
    herd.arg[2] = 4;
    herd.date = -1;
    plain->Prog->Arbre->addNode(herd);
    data.V_Indicateur.ins(plain);
    auto* conditional = new CL_Indicateur;
    conditional->No = 8;
    conditional->Prog->Reseau = new CL_Reseau(1, 10);
    // In the order code, node, left, right; the table has the right side before the left, so the
    // row ends in 2 and 1.
    conditional->Prog->Reseau->addCell({322, 0, 1, 2});
    data.V_Indicateur.ins(conditional);
    auto* none = new CL_Indicateur;
    none->No = 9;
    // The constructor has already made a Prog, so it is released before the pointer is cleared.
    // The writer must cope with a null Prog and still write the indicator's row.
    delete none->Prog;
    none->Prog = nullptr;
    data.V_Indicateur.ins(none);
    write(hs::writeIndicators);

    // The last three columns are node count, cell count and notes. Indicator 2 has nodes only, 8
    // has a cell only and 9 has neither; an absent part leaves its count NULL and not 0.
    EXPECT_EQ(rows("SELECT * FROM Indicateur ORDER BY rowid"),
              (std::vector<std::string>{"2|Plain|1|16|5|-1|2||n", "8||0|16|0|0||1|", "9||0|16|0|0|||"}));
    // valeur is left out here and checked on its own as a float, because 0.1f widened to a double
    // does not print as 0.1.
    EXPECT_EQ(rows("SELECT NoIndic, nbrBranche, noBranche, code, arg1, arg2, arg3, type, dateBranche FROM Arbre "
                   "ORDER BY rowid"),
              (std::vector<std::string>{"2|2|0|301|-1|-1|-1|302|0", "2|2|1|310|40|163|4|0|-1"}));
    EXPECT_EQ(static_cast<float>(real("SELECT valeur FROM Arbre WHERE noBranche = 0")), 0.1f);
    // apGreseau is the left side (after a true test), apDreseau the right.
    EXPECT_EQ(rows("SELECT * FROM Reseau"), (std::vector<std::string>{"8|1|0|322|0|2|1"}));
}

}  // namespace
