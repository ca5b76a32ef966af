#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../../support/data_file_titles.h"
#include "../../support/scripted_dialogs.h"
#include "../../support/temp_folder.h"
#include "access/access_exchange.h"
#include "access/access_schema.h"
#include "access/db_connection.h"
#include "access_fixture.h"
#include "access_test_support.h"
#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "common/error_log.h"
#include "common/random.h"
#include "datafile/CL_ES.h"
#include "exchange/CL_Xml.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Formule.h"
#include "model/CL_PossibOcPlact.h"
#include "model/CL_QuantPrix.h"
#include "model/DataSet.h"

namespace {

namespace access = tarvel::access;
namespace fixture = tarvel::access::testing;

using fixture::dumpAll;

// The rich data of every group at once through a database and back, twice: each group
// finds its data again beside all the others (their keys and numbers meet in one
// file), and a second journey changes nothing more.
TEST(WholeRoundTrip, EveryGroupComesBackTogetherAndASecondJourneyChangesNothing) {
    TempFolder folder;
    access::ExchangeOptions options;
    options.logFolder = folder.path().string();
    DataSet source;
    attachDataFileObject(source);
    fixture::makeRichFixture(source);
    // As a read of the data file leaves it: links made from the numbers, variants
    // numbered again.
    source.Es->LesAdresses();
    source.Es->NumeroterVariantes();
    const std::string original = dumpAll(source);
    ASSERT_GT(original.size(), 1000u);

    const std::string first = (folder.path() / "first.sqlite").string();
    const access::ExportOutcome out = access::exportDatabase(source, first, "Riche", options);
    ASSERT_TRUE(out.written) << out.message;
    EXPECT_TRUE(out.faults.empty());
    DataSet once;
    attachDataFileObject(once);
    const access::ImportOutcome in = access::importDatabase(once, first, options);
    ASSERT_TRUE(in.imported) << in.message;
    EXPECT_EQ(dumpAll(once), original);

    const std::string second = (folder.path() / "second.sqlite").string();
    ASSERT_TRUE(access::exportDatabase(once, second, "Riche", options).written);
    EXPECT_EQ(access::exportDatabase(once, second, "Riche", options).refusedRows, out.refusedRows);
    DataSet twice;
    attachDataFileObject(twice);
    ASSERT_TRUE(access::importDatabase(twice, second, options).imported);
    EXPECT_EQ(dumpAll(twice), dumpAll(once));
}

// What the tables have no place for, taken out of the data before they travel.
void dropWhatADatabaseCannotCarry(DataSet& data) {
    for (CL_Agriculteur* farm : data.V_Agriculteur) {
        farm->TresoIni = 0.0f;
        *farm->TvaIni = CL_TvaEntIni{};
        farm->LesVentes.clear();
    }
    data.Document.Notes.clear();
    // Dictionary shortcuts are written, not read back.
    data.V_Dico.purge();
    data.V_CatDico.purge();
}

// The lines of a that b lacks and those b has that a lacks, a few of each: what
// a failure shows of two XML exports (their date comment apart).
std::string difference(const std::string& a, const std::string& b) {
    auto lines = [](const std::string& text) {
        std::multiset<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (!line.starts_with("<!--")) out.insert(line);
        return out;
    };
    const auto la = lines(a), lb = lines(b);
    std::vector<std::string> gone, added;
    std::set_difference(la.begin(), la.end(), lb.begin(), lb.end(), std::back_inserter(gone));
    std::set_difference(lb.begin(), lb.end(), la.begin(), la.end(), std::back_inserter(added));
    std::string out;
    for (size_t k = 0; k < std::min<size_t>(gone.size(), 15); ++k) out += "- " + gone[k] + "\n";
    for (size_t k = 0; k < std::min<size_t>(added.size(), 15); ++k) out += "+ " + added[k] + "\n";
    return out;
}

struct Journeys {
    TempFolder folder;
    access::ExchangeOptions options;
    ScriptedDialogs dialogs;

    Journeys() {
        options.logFolder = folder.path().string();
        dialogs.okToEveryMessage();
    }

    std::string path(const std::string& name) const { return (folder.path() / name).string(); }

    // The data file written from data, as bytes.
    std::string dataFile(DataSet& data, const std::string& name) {
        data.Es->dataFilePath = path(name);
        EXPECT_TRUE(data.Es->ecrireFichier());
        return fixture::readFile(path(name));
    }

    std::string xml(DataSet& data, const std::string& name) {
        CL_Xml doc(path(name), data);
        return doc.document();
    }

    // data through a database into a new data set; its end message.
    void travel(DataSet& data, DataSet& into, const std::string& name, std::string* message = nullptr) {
        const access::ExportOutcome out = access::exportDatabase(data, path(name), "Riche", options);
        ASSERT_TRUE(out.written) << out.message;
        EXPECT_TRUE(out.faults.empty());
        if (message) *message = out.message;
        CL_ES& es = attachDataFileObject(into);
        es.Textes = data.Es->Textes;
        if (data.Compilateur) attachCompiler(into).DiagnosticPath.clear();
        const access::ImportOutcome in = access::importDatabase(into, path(name), options);
        ASSERT_TRUE(in.imported) << in.message;
    }

    // Where two data files part, for a failure's message.
    static std::string firstDifference(const std::string& a, const std::string& b) {
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        if (i == a.size() && i == b.size()) return {};
        auto around = [i](const std::string& s) {
            const size_t from = i >= 40 ? i - 40 : 0;
            std::string out;
            for (size_t k = from; k < std::min(s.size(), i + 40); ++k) {
                const unsigned char c = static_cast<unsigned char>(s[k]);
                out += (c >= 32 && c < 127) ? std::string(1, static_cast<char>(c)) : "\\x" + std::to_string(c);
            }
            return out;
        };
        return "data files part at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" +
               std::to_string(b.size()) + ":\n  " + around(a) + "\n  " + around(b) + "\n";
    }

    // Rows of one database's table that the other lacks, both ways, a few of each
    // ("" when the two hold the same rows).
    static std::string rowsApart(const std::string& a, const std::string& b, const std::string& table) {
        access::DbConnection db;
        EXPECT_TRUE(db.open(a, access::DbConnection::Mode::ReadOnly));
        access::DbStatement attach = db.prepare("ATTACH DATABASE ? AS other");
        attach.bindText(1, b);
        EXPECT_EQ(attach.step(), access::DbStatement::Step::Done);
        const std::string q = access::quotedIdentifier(table);
        std::string out;
        for (const auto& [from, to, sign] : {std::tuple{"main.", "other.", "- "}, std::tuple{"other.", "main.", "+ "}}) {
            auto st = db.prepare("SELECT * FROM " + std::string(from) + q + " EXCEPT SELECT * FROM " + to + q + " LIMIT 5");
            while (st.step() == access::DbStatement::Step::Row) {
                out += sign;
                for (int c = 0; c < st.columnCount(); ++c) out += (st.isNull(c) ? std::string("NULL") : st.columnText(c)) + "|";
                out += "\n";
            }
        }
        return out;
    }

    // data through a database, then through a second one: once the first journey has
    // put the data in the order the tables give, every further journey writes the
    // same rows and gives the same data file.
    void checkJourneys(DataSet& data, DataSet& once) {
        dropWhatADatabaseCannotCarry(data);
        ASSERT_NO_FATAL_FAILURE(travel(data, once, "once.sqlite"));
        const std::string first = dataFile(once, "once.tvl");
        DataSet twice;
        ASSERT_NO_FATAL_FAILURE(travel(once, twice, "twice.sqlite"));
        const std::string second = dataFile(twice, "twice.tvl");
        EXPECT_TRUE(second == first) << firstDifference(first, second)
                                     << difference(xml(once, "once.xml"), xml(twice, "twice.xml"));
        for (const access::TableDef& table : access::databaseSchema()) {
            if (table.name == "Projet") continue;
            EXPECT_EQ(rowsApart(path("once.sqlite"), path("twice.sqlite"), table.name), "") << table.name;
        }
    }
};

// What the tables can hold comes back after one journey: each farm's overdraft and
// placement settings, its name (series elements too) and its formulas in their
// order, each set line's name, each activity's labour needs (those without hours too).
void expectCarried(const DataSet& before, const DataSet& after) {
    for (const CL_Agriculteur* f : before.V_Agriculteur) {
        const CL_Agriculteur* g = after.V_Agriculteur.trouve(f->No);
        ASSERT_NE(g, nullptr) << f->No;
        SCOPED_TRACE(f->Nom + " " + std::to_string(f->No));
        EXPECT_EQ(g->Nom, f->Nom);
        ASSERT_EQ(g->PossibOcPlact != nullptr, f->PossibOcPlact != nullptr);
        if (f->PossibOcPlact) {
            const CL_PossibOcPlact &a = *f->PossibOcPlact, &b = *g->PossibOcPlact;
            for (int y = 0; y < 10; ++y) {
                EXPECT_EQ(b.MaxOc1[y], a.MaxOc1[y]);
                EXPECT_EQ(b.TauxOc1[y], a.TauxOc1[y]);
                EXPECT_EQ(b.MaxOc2[y], a.MaxOc2[y]);
                EXPECT_EQ(b.TauxOc2[y], a.TauxOc2[y]);
                EXPECT_EQ(b.Plact[y], a.Plact[y]);
                EXPECT_EQ(b.TauxPlact[y], a.TauxPlact[y]);
            }
        }
        const auto fv = f->formulaVectors(), gv = g->formulaVectors();
        for (size_t k = 0; k < fv.size(); ++k) {
            std::vector<int> items, back;
            for (const CL_Formule* x : *fv[k]) items.push_back(x->No);
            for (const CL_Formule* x : *gv[k]) back.push_back(x->No);
            EXPECT_EQ(back, items) << "formula list " << k;
        }
    }
    for (const CL_Ensemble* set : before.V_Ensemble) {
        const CL_Ensemble* back = after.V_Ensemble.trouve(set->No);
        ASSERT_NE(back, nullptr) << set->Nom;
        std::vector<std::string> names, again;
        for (const CL_AgriEff* line : set->LesAgriEff) names.push_back(line->Nom);
        for (const CL_AgriEff* line : back->LesAgriEff) again.push_back(line->Nom);
        EXPECT_EQ(again, names) << set->Nom;
    }
    for (const CL_Atelier* a : before.V_Culture) {
        const CL_Atelier* b = after.V_Culture.trouve(a->No);
        ASSERT_NE(b, nullptr) << a->Nom;
        EXPECT_EQ(b->V_BesTrav.Nbelt, a->V_BesTrav.Nbelt) << a->Nom;
    }
}

TEST(DataFileRoundTrip, TheDemonstrationDataKeepWhatTheTablesHoldThroughAnyNumberOfJourneys) {
    Journeys j;
    std::filesystem::copy_file(TARVEL_DEMO_FILE, j.path("Demo.tvl"));
    DataSet demo;
    CL_ES& es = attachDataFileObject(demo);
    attachCompiler(demo).DiagnosticPath.clear();
    ASSERT_EQ(es.lireFichier(j.path("Demo.tvl"), true), CL_ES::Read);
    // The treasury settings of the issue: 7 % on an overdraft of 30,000.
    CL_Agriculteur& farm = *demo.V_Agriculteur[0];
    if (!farm.PossibOcPlact) farm.PossibOcPlact = new CL_PossibOcPlact;
    for (int y = 0; y < 10; ++y) {
        farm.PossibOcPlact->MaxOc1[y] = 30000;
        farm.PossibOcPlact->TauxOc1[y] = 7;
        farm.PossibOcPlact->Plact[y] = 1;
        farm.PossibOcPlact->TauxPlact[y] = 2.5f;
    }
    DataSet once;
    j.checkJourneys(demo, once);
    expectCarried(demo, once);
}

TEST(DataFileRoundTrip, TheRichDataKeepWhatTheTablesHoldThroughAnyNumberOfJourneys) {
    Journeys j;
    DataSet rich;
    attachDataFileObject(rich);
    attachCompiler(rich).DiagnosticPath.clear();
    fixture::makeRichFixture(rich);
    // Settings on a farm, and a labour need without hours on a crop that has none.
    CL_Agriculteur& farm = *rich.V_Agriculteur[0];
    farm.PossibOcPlact = new CL_PossibOcPlact;
    for (int y = 0; y < 10; ++y) {
        farm.PossibOcPlact->MaxOc2[y] = 1000.5f * static_cast<float>(y);
        farm.PossibOcPlact->TauxOc2[y] = 7.25f;
        farm.PossibOcPlact->Plact[y] = 30000;
        farm.PossibOcPlact->TauxPlact[y] = 0.1f;
    }
    // (on a calendar the crop has no need on yet: one need per calendar).
    CL_Atelier* idle = nullptr;
    CL_Calendrier* free = nullptr;
    for (CL_Atelier* a : rich.V_Culture)
        for (CL_Calendrier* c : rich.V_Calendrier) {
            bool used = false;
            for (const CL_BesTrav* b : a->V_BesTrav) used = used || (b && b->Calendrier == c);
            if (!used && !idle) {
                idle = a;
                free = c;
            }
        }
    ASSERT_NE(idle, nullptr);
    idle->V_BesTrav.ins(new CL_BesTrav(idle->NbPhase, free));
    // Read once from its data file, as the program holds it.
    rich.Es->dataFilePath = j.path("rich.tvl");
    ASSERT_TRUE(rich.Es->ecrireFichier());
    ASSERT_EQ(rich.Es->lireFichier(j.path("rich.tvl"), true), CL_ES::Read);
    DataSet once;
    j.checkJourneys(rich, once);
    expectCarried(rich, once);
}

// The rich data name no element the dictionary lacks: neither their XML export nor
// the calculation of any farm tells of a formula element that does not exist.
TEST(WholeRoundTrip, TheRichDataNameNoMissingElement) {
    TempFolder folder;
    DataSet rich;
    CL_ES& es = attachDataFileObject(rich);
    attachCompiler(rich).DiagnosticPath.clear();
    fillTitles(es.Textes);
    es.creerPostes();
    fixture::makeRichFixture(rich);
    // As the program holds them: read from their data file.
    es.dataFilePath = (folder.path() / "rich.tvl").string();
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_TRUE(es.ecrireFichier());
    ASSERT_EQ(es.lireFichier(es.dataFilePath, true), CL_ES::Read);
    dialogs.shown.clear();

    CL_Xml xml((folder.path() / "rich.xml").string(), rich);
    EXPECT_FALSE(xml.document().empty());
    for (CL_Agriculteur* farm : rich.V_Agriculteur) {
        tarvel::calc::FarmCalculationHooks hooks;
        tarvel::ErrorLog trace, log;
        tarvel::Random random;
        random.seed(17);
        tarvel::calc::calculateFarm(tarvel::calc::CalculationContext{
            rich, *farm, tarvel::calc::ResultMode::SingleFarm, *rich.Compilateur, hooks, trace, log, random, dialogs});
    }
    for (const auto& shown : dialogs.shown) EXPECT_EQ(shown.text.find("elt=NULL"), std::string::npos) << shown.text;
}

}  // namespace
