// Data files of versions 101 to 135: each group of versions whose layout differs
// has its own fixture, written here byte by byte from the description of that
// layout (no old file exists), read through the driver with the conversion
// accepted, checked in memory, and checked once more after the rewrite as 136.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/error_log.h"
#include "common/files.h"
#include "datafile_fixture.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "datafile/CL_ES.h"
#include "model/CL_Elt.h"
#include "model/CL_Emprunt.h"
#include "model/CL_EnCours.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Espece.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/CL_PossibOcPlact.h"
#include "model/CL_QuantPrix.h"
#include "model/CL_Repart.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "model/binary_io.h"
#include "datafile/datafile_sections.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using Answer = tarvel::Dialogs::Answer;
using tarvel::io::BinaryWriter;

namespace {

using Part = std::function<void()>;
using Mask = std::array<int32_t, 10>;

// One number for each of the ten years, written before a formula's program: 1 puts the year under
// the program that follows, 0 leaves it out of this group, and -1 says that it has no program.
constexpr Mask kAllYears = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// With no year at 1, no program follows this mask. What comes next depends on the version: nothing
// in most forms, an extra 40-byte block in versions 107 to 114.
constexpr Mask kNoYear = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// Writes a data file in the layout of an older version: every section in file
// order, as that version held it, empty unless a test gives the section's bytes.
struct OldFile {
    // The version drives every layout choice below. It is fixed at construction, so one section
    // lambda can serve several versions by testing it.
    int v;
    BinaryWriter w;
    // Section writers by name, run by build at the place their section has in the file. The order
    // in which a test registers them is of no importance.
    std::map<std::string, Part> parts;

    explicit OldFile(int version) : v(version) {}

    OldFile& with(const std::string& name, Part part) {
        // A second part under the same name replaces the first. The part is kept and run later by
        // build, so what its lambda captures by reference must still exist then. A name that build
        // does not ask for at this version is left out without a word, which lets one test list
        // sections that came in at different versions.
        parts[name] = std::move(part);
        return *this;
    }

    // ---- records

    void vec(int n, int noX) {
        // The head of every list: the number of elements that follow, then the list's next free
        // number. The two differ when numbers have gaps: elements 4 and 7 are written with 2 and
        // 8.
        w.i32(n);
        w.i32(noX);
    }
    void emptyVec() { vec(0, 0); }
    void notes(const char* t = "") {
        // Before 132 there is no notes field, not even an empty one, so nothing at all may be
        // written.
        if (v >= 132) w.text(t);
    }
    void category(int no, const char* nom) {
        w.i32(no);
        w.text(nom);
        notes();
    }
    void item(int no, const char* nom, int cat, int sys, int tva, float prix) {
        w.i32(no);
        w.text(nom);
        // Category, unit system and VAT rate are numbers that point into other lists and are
        // joined by the reader. Several tests give numbers that match nothing on purpose, to see
        // where the item ends up.
        w.i32(cat);
        w.i32(sys);
        w.i32(tva);
        w.f32(prix);
    }
    void line(int no, int item, std::vector<float> values) {
        w.i32(no);
        w.i32(item);
        w.i32(0);
        w.i32(0);
        // The values go out without a count of their own, so there must be as many as the phase
        // count in the head of the activity. One too few or too many shifts everything read after
        // them.
        for (float x : values) w.f32(x);
    }
    void species(int no, const char* nom, int debAmor, int durAmor, std::vector<int> phases) {
        w.i32(no);
        w.text(nom);
        w.i32(debAmor);
        w.i32(durAmor);
        w.i32(static_cast<int>(phases.size()));
        // The phases fill an array of fixed size whatever their count: in version 101 the phases
        // 1, 3, 5 are written as the count 3, those three numbers and eleven zeros.
        int stored = v >= 131 ? 40 : 14;
        for (int k = 0; k < stored; ++k) w.i32(k < static_cast<int>(phases.size()) ? phases[k] : 0);
    }
    // An activity of files older than 123, with one product line (or none).
    void oldActivity(int no, const char* nom, int nature, int espece, int nbPhase, int cat,
                     std::vector<float> product, int derobe = 0, const char* activityNotes = "") {
        w.i32(no);
        w.text(nom);
        w.i32(nature);
        w.i32(espece);
        w.i32(nbPhase);
        w.i32(cat);
        // Two fields joined this form one after the other: the catch-crop flag at 120 and the
        // notes at 122. Arguments given for an earlier version are dropped here, so a test may
        // pass them for all versions.
        if (v >= 120) w.i32(derobe);
        if (v >= 122) w.text(activityNotes);
        if (product.empty()) {
            emptyVec();
        } else {
            vec(1, 1);
            line(0, 0, product);
        }
        emptyVec();  // charges
        emptyVec();  // volume charges
        emptyVec();  // externalities
    }
    // An activity of files 123 and later: one product line, no advance, and in
    // 123 to 125 one labour need of the older form.
    void activity(int no, const char* nom, int nature, int cat, std::vector<float> product) {
        // The phase count is taken from the product values, which keeps the head and the line in
        // agreement without a separate argument.
        int n = static_cast<int>(product.size());
        w.i32(no);
        w.text(nom);
        w.i32(nature);
        w.i32(0);
        w.i32(n);
        w.i32(cat);
        w.i32(0);
        w.text("");
        vec(1, 1);
        line(0, 0, product);
        emptyVec();
        emptyVec();
        emptyVec();
        // One density per phase, so their number follows n, then two more lists. Tests read the
        // 2500 back in PiedHa from version 131 and expect 0 before.
        if (v >= 131) {
            for (int k = 0; k < n; ++k) w.f32(2500);
            emptyVec();
            emptyVec();
        }
        emptyVec();  // advances
        if (v >= 126) {
            emptyVec();
        } else {
            // The count and the four numbers of the labour need must be skipped by the reader to
            // the last byte; the test of 123 to 125 checks that V_BesTrav stays empty and that the
            // data after it is still in place.
            w.i32(1);  // one labour need of the older form
            w.i32(9);
            w.i32(1);
            w.i32(2);
            w.i32(3);
        }
        w.i32(0);
        w.i32(0);
        w.u8(0);
        w.u8(0);
        if (v >= 129) {
            w.f32(11);
            w.f32(22);
        }
    }
    void program(float value) {
        w.i32(1);
        w.i32(301);
        w.i32(-1);
        w.i32(-1);
        w.i32(-1);
        // The one part of the program that varies. Tests recognise a program by this number, which
        // comes back as the value of the first node of its tree.
        w.f32(value);
        w.i32(302);
        w.i32(0);
        w.i32(0);
    }
    void mask(const Mask& m) {
        for (int32_t x : m) w.i32(x);
    }
    // The head of a formula: without nature in the oldest form.
    void formulaHead(int no, int nature, float base, bool withNature = true) {
        w.i32(no);
        // The oldest form has a text where later ones have the nature. The reader must pass over a
        // field of variable length there and set the nature to 0 itself.
        if (withNature)
            w.i32(nature);
        else
            w.text("ancienne formule");
        // Ten yearly values that rise by one, so that a value in the wrong year shows: with a base
        // of 10 the last year must read 19.
        for (int k = 0; k < 10; ++k) w.f32(base + k);
        w.u8(' ');
    }
    void emptyFormulaLists(int n) {
        // An empty list of any kind has the same two zeros as head, so this also serves for
        // trends, loans and the other lists.
        for (int k = 0; k < n; ++k) emptyVec();
    }
    void trendLine(int no, int item, float first) {
        w.i32(no);
        w.i32(item);
        w.i32(-1);
        w.i32(0);
        // The values rise by one here too: from 101, the tenth is 110 and the hundredth 200. The
        // tests use both to tell a line of ten years from a line of a hundred.
        int n = v >= 133 ? 100 : 10;
        for (int k = 0; k < n; ++k) w.f32(first + k);
    }
    void definition(int an0, int nbAnSim, int mDeb) {
        // The definition is written without a number. The separate block of 111 to 115 puts one
        // before each definition, while a farm's own definition has none and receives its number
        // on reading.
        w.i32(an0);
        w.i32(nbAnSim);
        w.i32(mDeb);
        w.i32(0);
        w.i32(0);
        for (int k = 0; k < 5; ++k) w.i32(-1);
        for (int k = 0; k < 5; ++k) w.i32(0);
        w.outcomeChain("AAAAAAAAAA");
    }

    // ---- a farm, its parts given by name like the file's

    void farm(int no, const char* nom, std::map<std::string, Part> fp = {}) {
        auto part = [&](const std::string& name, const Part& fallback) {
            // The part given by the test stands in for the whole default, including any numbers
            // that close the section. What the test leaves out is written empty, in the form of
            // the version.
            auto found = fp.find(name);
            (found != fp.end() ? found->second : fallback)();
        };
        w.i32(no);
        w.i32(0);
        w.text(nom);
        part("defsim", [&] {
            // The default starts at 111. Version 110 has a definition of another form, so a test
            // for 110 has to give this part itself; before that a farm has nothing here.
            if (v >= 111) definition(2020, 10, 1);
        });
        w.text("");
        w.u8(0);
        part("assolement", [&] { emptyVec(); });
        part("animaux", [&] { emptyVec(); });
        part("herds", [&] {
            // In 126 to 129 a farm has one herd and no count: the category, here -1, and its
            // lines. The other versions write a number of herds, so 0 is enough for none.
            if (v >= 126 && v <= 129) {
                w.i32(-1);
                emptyVec();
            } else {
                w.i32(0);
            }
        });
        part("perennes", [&] { emptyVec(); });
        if (v >= 113) part("vivriers", [&] { emptyVec(); });
        emptyVec();  // variables
        part("formulas", [&] {
            // Seven lists come in all versions. Before 107 four numbers follow, written here as
            // the heads of two empty lists, which are the same four zeros. The externalities come
            // last: twice over in 102 to 104, once in the later versions, not at all in 101.
            emptyFormulaLists(7);
            if (v < 107) emptyFormulaLists(2);  // the four ignored numbers
            if (v >= 102 && v <= 104) emptyFormulaLists(2);
            if (v >= 102) emptyFormulaLists(2);
        });
        if (v >= 103) part("finances", [&] { finances(); });
        w.i32(0);  // variants
    }
    // Fields 22 to 38, empty, in the layout of the version.
    void finances(const Part& assets = {}, const Part& stocks = {}, bool repartSettings = false) {
        // The order below is that of the file, and each version adds its fields in the midst of
        // the others rather than at the end. A condition moved by one line would still write the
        // right number of bytes in some versions but the wrong fields.
        emptyFormulaLists(5);  // long and short-term loans, subsidies, placements, overdraft
        if (assets)
            assets();
        else
            emptyVec();
        emptyFormulaLists(3);  // small equipment, summary lines
        if (v >= 124) emptyFormulaLists(2);
        if (v >= 126) emptyVec();
        if (stocks)
            stocks();
        else if (v >= 124)
            emptyVec();
        else if (v == 123)
            emptyVec();
        if (v >= 126) w.i32(0);
        if (v >= 129) {
            emptyVec();
            // The two numbers of this block are written on request, not by version: file126To129
            // asks for them at 129, and files from 130 are built without them.
            if (repartSettings) {
                w.i32(5);
                w.i32(0);
            }
        }
        if (v >= 117)
            for (int k = 0; k < 7; ++k) w.f32(static_cast<float>(k + 1));
    }

    // ---- the whole file

    std::string build() {
        auto part = [&](const std::string& name, const Part& fallback) {
            // A part given by a test replaces the section whole. For units, tva, farms and sets
            // that includes the numbers written after the list, such as the currency or the
            // current farm, which the part must write itself for the versions that have them.
            auto found = parts.find(name);
            (found != parts.end() ? found->second : fallback)();
        };
        auto empty = [&] { emptyVec(); };
        w.i32(v);
        if (v >= 132) w.text("");
        part("units", [&] {
            emptyVec();
            // From 104 the currency is named by its number after the list. Before that a mark on
            // the unit itself does it, so an empty list needs nothing more.
            if (v >= 104) w.i32(0);
            notes();
        });
        part("tva", [&] {
            emptyVec();
            if (v >= 104) {
                w.i32(0);
                w.i32(0);
            }
        });
        for (const char* name : {"catproduit", "produits", "catcharge", "charges", "externalites"})
            part(name, empty);
        // The animal kinds arrive at 123. Files older than that leave them out, and the conversion
        // makes them from the animal activities.
        if (v >= 123) {
            part("catbestiaux", empty);
            part("bestiaux", empty);
        }
        for (const char* name : {"catculture", "catanimaux", "catvivrier"}) part(name, empty);
        if (v >= 108)
            for (const char* name :
                 {"catchstruct", "catrecdiv", "catdepdiv", "catrecfam", "catdepfam"})
                part(name, empty);
        notes();
        part("species", empty);
        for (const char* name : {"culture", "animaux", "perenne", "vivrier"}) part(name, empty);
        if (v >= 109) part("chstruct", empty);
        for (const char* name : {"recdiv", "depdiv", "recfam", "depfam", "cattypezone", "typezone"})
            part(name, empty);
        part("chosenkinds", [&] { w.i32(0); });
        part("catetat", empty);
        part("etats", empty);
        if (v >= 121) {
            part("catserie", empty);
            part("series", empty);
        }
        part("catindic", empty);
        part("indicators", empty);
        for (const char* name : {"catvar", "variables", "catdico", "dico"}) part(name, empty);
        // Four lists of price trends from 106 and six of quantity trends from 108. A test that
        // fills the first list must still write the heads of the others, as these defaults do.
        if (v >= 106) part("pricetrends", [&] { emptyFormulaLists(4); });
        if (v >= 108) part("quantitytrends", [&] { emptyFormulaLists(6); });
        if (v >= 118) part("calendars", empty);
        if (v >= 119) {
            part("conversions", empty);
            if (v >= 120) w.i32(-1);
        }
        if (v >= 129) {
            part("catrepart", empty);
            part("repart", empty);
        }
        // The block of separate definitions exists in these five versions alone; from 116 on a
        // definition is found in its farm.
        if (v >= 111 && v <= 115) part("defsimblock", empty);
        notes();
        part("farms", [&] {
            emptyVec();
            // The number of the current farm, -1 for none. The sets end the same way, but from
            // 117.
            w.i32(-1);
        });
        part("sets", [&] {
            emptyVec();
            if (v >= 117) w.i32(-1);
        });
        // For most versions the file ends with this text. The part called end comes after it so
        // that version 135 can add its population block.
        if (v >= 111) w.text("Texte du fichier");
        part("end", [] {});
        return w.take();
    }
};

struct OldVersions : ::testing::Test {
    fs::path dir;
    fs::path path;

    void SetUp() override {
        // The tests go through the global driver and data set, so both must be brought back to a
        // known state before each test.
        datafile_fixture::resetForDriver();
        dir = freshTestFolder("tarvel-old-");
        path = dir / "old.tvl";
    }
    void TearDown() override {
        programDataSet().reset();
        fs::remove_all(dir);
    }

    // Reads the old file through the driver, answering Yes to the conversion,
    // then checks the rewrite: a version-136 file, the old one kept as .bak.
    void convert(const std::string& bytes, int version) {
        // The bytes must be on disk before the call, since the driver opens the path it is given
        // and later writes to that same path. ES->dataFilePath has to be set again each time, the
        // fixture's reset being able to change it.
        spit(path, bytes);
        ES->dataFilePath = path.string();
        {
            ScriptedDialogs d;
            // The first box asks whether to convert and must get Yes. Later boxes may tell of
            // problems found in the data, and are accepted whatever their number.
            d.then(Answer::Yes).okToEveryMessage();
            // An ASSERT in this helper ends the helper and not the test that called it. Callers
            // that go on to look at the data therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
            ASSERT_EQ(ES->lireFichier(true), CL_ES::Read) << version;
            ASSERT_GE(d.shown.size(), 1u);
            EXPECT_EQ(d.shown[0].caption, "Version actuelle 1.36");
        }
        std::string rewritten = slurp(path);
        // The version is the first number of a file in every layout, so reading one int is enough
        // to know how the file was rewritten.
        tarvel::io::BinaryReader head(rewritten);
        EXPECT_EQ(head.i32(), 136);
        EXPECT_EQ(slurp(dir / "old.bak"), bytes);
    }

    // Reads the old file through the driver, agreeing to convert it: it is
    // refused and left as it was. Gives the boxes shown.
    std::vector<ScriptedDialogs::Shown> refused(const std::string& bytes) {
        spit(path, bytes);
        ES->dataFilePath = path.string();
        ScriptedDialogs d;
        // Two answers are queued, one for the offer to convert and one for the error that must
        // follow. The caller finds the error text in the second box of the list returned.
        d.then(Answer::Yes).then(Answer::Ok);
        EXPECT_EQ(ES->lireFichier(true), CL_ES::Failed);
        EXPECT_EQ(slurp(path), bytes);
        return d.shown;
    }

    // Reads the rewritten file again as a current one: it must give the same data.
    void rereadGivesTheSameData() {
        // The dumps are taken before the data is purged, then compared with those of the second
        // reading. A value the conversion made but the writer did not store would show as a
        // difference.
        std::string global = datafile_fixture::dumpGlobalData();
        std::string sets = datafile_fixture::dumpSetsData();
        programDataSet().purgeData();
        ES->dataFilePath = path.string();
        {
            ScriptedDialogs none;
            none.okToEveryMessage();
            ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
        }
        EXPECT_EQ(datafile_fixture::dumpGlobalData(), global);
        EXPECT_EQ(datafile_fixture::dumpSetsData(), sets);
    }

    // Every cut of the file is refused, leaves nothing loaded and is never
    // rewritten or copied. skipCut: a length at which the file is complete too.
    void everyCutIsRefused(const std::string& bytes, size_t skipCut = 0) {
        {
        ScriptedDialogs quiet;
        quiet.okToEveryMessage();
        // The cuts start at 4 because the version takes four bytes and ctx.version must be set
        // before any section is read. With the default skipCut of 0 no length is left out.
        for (size_t cut = 4; cut < bytes.size(); ++cut) {
            if (cut == skipCut) continue;
            programDataSet().purgeData();
            tarvel::io::BinaryReader r(bytes.data(), cut);
            tarvel::datafile::ReadContext ctx(programDataSet());
            ctx.version = r.i32();
            // The three readers must run in this order on the same reader and context, each
            // starting where the one before stopped. The first to return false stops the others.
            bool ok = tarvel::datafile::readGlobal(r, ctx) && tarvel::datafile::readFarms(r, ctx) &&
                      tarvel::datafile::readSetsAndClosing(r, ctx);
            // A cut passes for a complete file when the sections report success and the reader
            // itself has no error. The first such cut ends the loop, since one length is enough to
            // report.
            if (ok && r.ok()) {
                ADD_FAILURE() << "cut at " << cut << " of " << bytes.size();
                break;
            }
        }
        }
        // The last cut has left its partly read data behind. The checks through the driver look
        // for empty lists, so they start from purged data.
        programDataSet().purgeData();
        // And through the driver, for a few of them.
        for (size_t cut : {size_t(6), bytes.size() / 3, bytes.size() - 1}) {
            std::string damaged = bytes.substr(0, cut);
            spit(path, damaged);
            ES->dataFilePath = path.string();
            ScriptedDialogs d;
            d.then(Answer::Yes).okToEveryMessage();
            EXPECT_EQ(ES->lireFichier(true), CL_ES::Failed) << cut;
            EXPECT_EQ(V_Agriculteur.Nbelt, 0);
            EXPECT_EQ(V_SystemeUnite.Nbelt, 0);
            // A file that cannot be read must stay byte for byte as it was, with no copy beside
            // it: the copy belongs to the rewrite, which must not have begun.
            EXPECT_EQ(slurp(path), damaged);
            EXPECT_FALSE(fs::exists(dir / "old.bak"));
        }
    }
};

// Looks a formula up by number rather than by position. Formulas of unknown items are dropped on
// reading, so positions move: the formulas 0, 55 and 1 of a file come out as 0 and 1. The result
// is null when the number is absent.
const CL_Formule* formulaOf(const CL_Vecteur<CL_Formule>& v, int no) { return v.trouve(no); }

// ---------------------------------------------------------------- 101

// The oldest layout: the currency marked by '*', the default VAT rate by a flag,
// no categories for the five lists of miscellaneous and family items, species of
// fourteen phases, activities of the first form (a perennial gains its planting
// phase), animal activities that become animal kinds, the old indicator with its
// text, farms without definition, formulas of the first form, no externality
// formulas, no financial rows, sets without variants or current set.
std::string file101() {
    OldFile f(101);
    f.with("units", [&] {
         f.vec(2, 2);
         // The '*' on the second unit makes it the currency. The number 1 is not written anywhere
         // else in this version.
         for (auto [no, name, marker] : {std::tuple{0, "kg", ' '}, std::tuple{1, "F", '*'}}) {
             f.w.i32(no);
             f.w.text(name);
             f.w.text(name);
             f.w.text(name);
             f.w.f32(1);
             f.w.f32(1000);
             f.w.u8(static_cast<uint8_t>(marker));
         }
     })
        .with("tva", [&] {
            // The last number of each rate is the default flag, set on the second rate so that
            // taking the first by mistake would show.
            f.vec(2, 2);
            f.w.i32(0), f.w.text("Sans"), f.w.f32(0), f.w.i32(0);
            f.w.i32(1), f.w.text("Normal"), f.w.f32(18.6f), f.w.i32(1);
        })
        .with("catproduit", [&] { f.vec(1, 1), f.category(0, "Céréales"); })
        .with("produits", [&] {
            f.vec(2, 2);
            f.item(0, "Blé", 0, 0, 1, 100);
            f.item(1, "Pommes", 0, 0, 1, 50);
        })
        .with("catculture", [&] { f.vec(1, 1), f.category(0, "Grandes cultures"); })
        .with("species", [&] {
            // First depreciation 3 and duration 10 are stored with the species. The orchard that
            // uses it must come out with both, as its own layout has no room for them.
            f.vec(1, 1);
            f.species(0, "Pommier", 3, 10, {1, 3, 5});
        })
        .with("culture", [&] { f.vec(1, 1), f.oldActivity(0, "Blé", 15, 0, 1, 0, {70}); })
        .with("animaux", [&] {
            // Activities 4 and 7 leave gaps on purpose. The kinds made from them must keep these
            // numbers and the next number 8, since farms refer to animals by number.
            f.vec(2, 8);
            f.oldActivity(4, "Vaches", 14, 0, 1, 0, {});
            f.oldActivity(7, "Brebis", 14, 0, 1, 0, {});
        })
        .with("perenne", [&] {
            f.vec(1, 1);
            f.oldActivity(0, "Verger", 16, 0, 3, 0, {1, 2, 3});
        })
        .with("recdiv", [&] { f.vec(1, 1), f.item(0, "Loyer", 5, 0, 0, 0); })
        .with("recfam", [&] { f.vec(1, 1), f.item(0, "Salaire", 3, 0, 0, 0); })
        .with("chosenkinds", [&] { f.w.i32(1), f.w.i32(0); })
        .with("etats", [&] {
            // One output state in category 0 with a single title line; the title is written with
            // titleBytes and not as a text.
            f.vec(1, 1);
            f.w.text("Marge");
            f.w.i32(0);
            f.w.i32(0);
            f.vec(1, 1);
            f.w.i32(0), f.w.i32(102), f.w.i32(-1), f.w.i32(105);
            f.w.titleBytes("Titre");
        })
        .with("catindic", [&] { f.vec(1, 1), f.category(0, "Ratios"); })
        .with("indicators", [&] {
            f.vec(1, 1);
            f.w.text("Rendement");
            f.w.i32(0);
            f.w.i32(0);
            f.w.i32(1);
            // This text comes before the program in the indicators of 101 to 106 and has no place
            // in the model. The program after it, of value 5, is what the check looks for.
            f.w.text("Blé/10");
            f.program(5);
        })
        .with("farms", [&] {
            f.vec(1, 1);
            f.farm(0, "Dupont",
                   {{"animaux",
                     [&] {
                         f.vec(1, 1);
                         f.w.i32(0), f.w.i32(4), f.w.i32(0);
                         for (int k = 0; k < 10; ++k) f.w.f32(20);
                     }},
                    {"herds",
                     [&] {
                         // One herd in category 0. The file holds no herd category at all: this
                         // number finds its match once the conversion has made the category
                         // "divers".
                         f.w.i32(1);
                         f.w.i32(0);  // category 0
                         f.vec(1, 1);
                         f.w.i32(0), f.w.i32(4), f.w.u8('N');
                         // The 82 values are the numbers 0 to 81 in order, so each field shows
                         // where it was read from: the last of them must arrive in valAchat[9] as
                         // 81.
                         for (int k = 0; k < 10 + 11 + 10 + 11 + 40; ++k) f.w.f32(k);
                         f.w.i32(1);
                         f.w.i32(0), f.w.i32(2), f.w.i32(1), f.w.i32(5), f.w.f32(1.5f);
                     }},
                    {"formulas", [&] {
                         // products: one kept with a program for every year, one whose
                         // item is unknown, read all the same
                         f.vec(2, 2);
                         // The first form has a text where the nature will be and another before
                         // the program. The mask gives all ten years one program, which they must
                         // then share rather than hold ten copies of it.
                         f.formulaHead(0, 0, 10, false);
                         f.mask(kAllYears);
                         f.w.text("10");
                         f.program(10);
                         // No item has number 99, so this formula is dropped from the farm. Its
                         // program must still be read to the end, or the next lists would start in
                         // the wrong place.
                         f.formulaHead(99, 0, 0, false);
                         f.mask(kAllYears);
                         f.w.text("1");
                         f.program(1);
                         f.emptyFormulaLists(6);
                         // The four ignored numbers are not zero here. A reader that took them for
                         // list heads would look for 77 elements and fail.
                         for (int k = 0; k < 4; ++k) f.w.i32(77);
                     }}});
            f.w.i32(0);
        })
        .with("sets", [&] {
            f.vec(1, 1);
            f.w.i32(0), f.w.text("Tous"), f.w.text("");
            f.vec(1, 1);
            f.w.i32(0);
            for (int k = 0; k < 10; ++k) f.w.i32(1);
        });
    return f.build();
}

// firstRead: as the conversion left it, before the rewritten file is read again.
void checkModel101(bool firstRead) {
    // Called after the conversion and again after the rewritten file has been read, so each
    // expectation holds for the old layout and for the current one, apart from the one that
    // depends on firstRead.
    ASSERT_NE(SysMonnaie, nullptr);
    EXPECT_EQ(SysMonnaie->UUt, "F");
    EXPECT_EQ(V_SystemeUnite[0]->Monnaie, 'N');
    EXPECT_EQ(V_SystemeUnite[1]->Monnaie, 'O');
    ASSERT_NE(TvaDefaut, nullptr);
    EXPECT_EQ(TvaDefaut->Nom, "Normal");
    // Version 101 has a single default flag, so the rate for fixed assets takes the same VAT rate.
    EXPECT_EQ(TvaImmo, TvaDefaut);

    // one category named by default in each of the five lists, number 0
    const std::pair<CL_Vecteur<CL_Categorie>*, const char*> singles[] = {
        {&V_CatChStruct, "Structure"},
        {&V_CatRecDiv, "Recettes Diverses"},
        {&V_CatDepDiv, "D. Diverses"},
        {&V_CatRecFam, "Recettes Familiales"},
        {&V_CatDepFam, "Dépenses Familiales"}};
    for (auto [cats, name] : singles) {
        ASSERT_EQ(cats->Nbelt, 1) << name;
        EXPECT_EQ((*cats)[0]->No, 0);
        EXPECT_EQ((*cats)[0]->Nom, name);
    }
    ASSERT_EQ(V_Recdiv.Nbelt, 1);
    // The item was stored with category 5, which no list of this version explains. It goes to the
    // single category made for the list.
    EXPECT_EQ(V_Recdiv[0]->NoCategorie, 0);
    EXPECT_EQ(V_Recdiv[0]->Categorie, V_CatRecDiv[0]);
    EXPECT_EQ(V_RecFam[0]->Tva, TvaDefaut);

    // species of fourteen phases
    ASSERT_EQ(V_Espece.Nbelt, 1);
    EXPECT_EQ(V_Espece[0]->Phase[2], 5);
    // The index after the fourteen stored phases: the rest of the longer array must be cleared.
    EXPECT_EQ(V_Espece[0]->Phase[14], 0);

    // the perennial gained its first phase and the species' depreciation
    ASSERT_EQ(V_Perenne.Nbelt, 1);
    const CL_Atelier* verger = V_Perenne[0];
    EXPECT_EQ(verger->NbPhase, 4);
    ASSERT_EQ(verger->V_Produit.Nbelt, 1);
    // The new planting phase comes first with the value 0 and pushes the stored values one phase
    // on: 1, 2, 3 become 0, 1, 2, 3. The crop below is not a perennial and keeps its single value.
    EXPECT_EQ(verger->V_Produit[0]->Valeurs, (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ(verger->DebAmor, 3);
    EXPECT_EQ(verger->DurAmor, 10);
    EXPECT_EQ(V_Culture[0]->V_Produit[0]->Valeurs, (std::vector<float>{70}));
    EXPECT_EQ(V_Culture[0]->Derobe, 0);

    // animal activities 4 and 7 became animal kinds of the category "divers"
    ASSERT_EQ(V_CatBestiaux.Nbelt, 1);
    EXPECT_EQ(V_CatBestiaux[0]->Nom, "divers");
    EXPECT_EQ(V_CatBestiaux[0]->No, 0);
    EXPECT_EQ(V_CatBestiaux.NoX, 1);
    ASSERT_EQ(V_Bestiaux.Nbelt, 2);
    EXPECT_EQ(V_Bestiaux[0]->No, 4);
    EXPECT_EQ(V_Bestiaux[0]->Nom, "Vaches");
    EXPECT_EQ(V_Bestiaux[1]->No, 7);
    EXPECT_EQ(V_Bestiaux[1]->Nom, "Brebis");
    EXPECT_EQ(V_Bestiaux[1]->Tva, TvaDefaut);
    // One above the highest number kept, 7, and not the count of kinds, so that a kind added later
    // cannot take a number in use.
    EXPECT_EQ(V_Bestiaux.NoX, 8);

    // chosen classification kinds of this version mean nothing now
    EXPECT_TRUE(programDataSet().Document.ChosenClassificationKinds.empty());
    ASSERT_EQ(V_EtatSortie.Nbelt, 1);
    EXPECT_EQ((*V_EtatSortie[0]->LesElts)[0]->Nom, "Titre");
    ASSERT_EQ(V_Indicateur.Nbelt, 1);
    EXPECT_EQ(V_Indicateur[0]->Nom, "Rendement");
    EXPECT_EQ(V_Indicateur[0]->Type, 1);
    EXPECT_EQ(V_Indicateur[0]->SystemeUnite, nullptr);
    ASSERT_NE(V_Indicateur[0]->Prog->Arbre, nullptr);
    EXPECT_EQ(V_Indicateur[0]->Prog->Arbre->Nodes[0].valeur, 5);

    ASSERT_EQ(V_Agriculteur.Nbelt, 1);
    const CL_Agriculteur* farm = V_Agriculteur[0];
    EXPECT_EQ(farm->DefSim->NbAnSim, 10);
    EXPECT_EQ(farm->DefSim->MDeb, 1);
    // not entered among the definitions until read from a current file
    EXPECT_EQ(V_AgriDefSim.Nbelt, firstRead ? 0 : 1);
    // Two formulas were stored; the one for item 99 is gone.
    ASSERT_EQ(farm->LesProduits.Nbelt, 1);
    const CL_Formule* ble = farm->LesProduits[0];
    EXPECT_EQ(ble->Nature, 0);
    EXPECT_EQ(ble->Valeur[9], 19);
    // The years point to the same program object, not to equal copies.
    for (int y = 0; y < 10; ++y) EXPECT_EQ(ble->Prog[y], ble->Prog[0]);
    EXPECT_NE(ble->Prog[0], nullptr);
    EXPECT_EQ(farm->LesExternalitesPositives.Nbelt, 0);
    EXPECT_EQ(farm->LesEmpruntsLT.Nbelt, 0);
    EXPECT_EQ(farm->LesMateriels.Nbelt, 0);
    // the herd holds an animal-activity number as kind number, joined to that kind
    ASSERT_EQ(farm->LesTroupeaux.Count(), 1);
    const CL_Troupeau* herd = farm->LesTroupeaux[0];
    EXPECT_EQ(herd->CatBestiaux, V_CatBestiaux[0]);
    ASSERT_EQ(herd->LesInvAni.Nbelt, 1);
    const CL_InvAni* inv = herd->LesInvAni[0];
    // The line stored activity number 4, and the kind made from activity 4 has the same number.
    // This is why the conversion keeps the numbers instead of counting from 0.
    EXPECT_EQ(inv->Animal, V_Bestiaux[0]);
    EXPECT_EQ(inv->Reproducteur, 'N');
    EXPECT_EQ(inv->valAchat[9], 81);
    // The old line has no yearly maximum. It must read as no limit, not as a limit of 0, and
    // likewise the activity number is -1 for none.
    EXPECT_EQ(inv->effMax[0], CL_InvAni::kNoMaximum);
    EXPECT_EQ(inv->NoAtelier[0], -1);
    ASSERT_EQ(herd->LesMvt.Count(), 1);
    EXPECT_EQ(herd->LesMvt[0]->Effectif, 5);

    ASSERT_EQ(V_Ensemble.Nbelt, 1);
    EXPECT_EQ(V_Ensemble[0]->LstVariante.Count(), 0);
    EXPECT_EQ(EnsembleEnCours, nullptr);
    EXPECT_EQ(programDataSet().Document.TexteFichier, "");
}

TEST_F(OldVersions, Version101ReadsIntoTheCurrentModelAndIsRewritten) {
    std::string bytes = file101();
    // The model is checked after the conversion, then again after the rewritten file is read. An
    // error in the reader shows in the first check, an error in the writer in the second.
    ASSERT_NO_FATAL_FAILURE(convert(bytes, 101));
    checkModel101(true);
    ASSERT_NO_FATAL_FAILURE(rereadGivesTheSameData());
    checkModel101(false);
}

TEST_F(OldVersions, Version101AsReadHasNoSmallEquipment) {
    // The rewrite gives every farm its ten rows; what the reader itself makes has none.
    std::string bytes = file101();
    // The section readers are called without the driver, which also repairs and completes the data
    // after reading. This shows what comes from the file itself.
    tarvel::io::BinaryReader r(bytes);
    tarvel::datafile::ReadContext ctx(programDataSet());
    ctx.version = r.i32();
    ScriptedDialogs none;
    ASSERT_TRUE(tarvel::datafile::readGlobal(r, ctx));
    ASSERT_TRUE(tarvel::datafile::readFarms(r, ctx));
    ASSERT_TRUE(tarvel::datafile::readSetsAndClosing(r, ctx));
    // Success alone would not tell of bytes left over; the reader must stand exactly at the end.
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(V_Agriculteur[0]->LesPetitsMateriels.Nbelt, 0);
    // no kinds until the driver makes them, once the file is read
    EXPECT_EQ(V_Bestiaux.Nbelt, 0);
}

TEST_F(OldVersions, AnsweringNoLeavesBothFilesUntouched) {
    std::string bytes = file101();
    spit(path, bytes);
    // A copy from earlier gives the test something to lose: with no such file, a copy wrongly
    // replaced could not be told from one wrongly made.
    spit(dir / "old.bak", "earlier copy");
    ES->dataFilePath = path.string();
    ScriptedDialogs d;
    d.then(Answer::No);
    EXPECT_EQ(ES->lireFichier(true), CL_ES::Failed);
    EXPECT_EQ(slurp(path), bytes);
    EXPECT_EQ(slurp(dir / "old.bak"), "earlier copy");
    EXPECT_EQ(V_SystemeUnite.Nbelt, 0);
}

TEST_F(OldVersions, GlobalDataOnlyReadIsNotRewritten) {
    std::string bytes = file101();
    spit(path, bytes);
    ES->dataFilePath = path.string();
    {
        ScriptedDialogs d;
        d.then(Answer::Yes);
        // With false the driver stops after the global data. The farms are not in memory then, so
        // a rewrite at this point would store a file without them. The animal kinds are made all
        // the same, as they belong to the global data.
        ASSERT_EQ(ES->lireFichier(false), CL_ES::Read);
    }
    EXPECT_EQ(slurp(path), bytes);
    EXPECT_FALSE(fs::exists(dir / "old.bak"));
    EXPECT_EQ(V_Bestiaux.Nbelt, 2);
    EXPECT_EQ(V_Agriculteur.Nbelt, 0);
}

// ---------------------------------------------------------------- 102 to 104

// Externality formulas stored twice (first form, then second form replacing it);
// financial rows from 103, with the fixed-asset record of 103; from 104 the
// currency and VAT numbers after their lists and the variants of sets.
std::string file102To104(int v) {
    OldFile f(v);
    f.with("units", [&] {
         f.vec(2, 2);
         for (int no : {0, 1}) {
             f.w.i32(no);
             f.w.text(no == 0 ? "kg" : "F");
             f.w.text("t");
             f.w.text("g");
             f.w.f32(1);
             f.w.f32(1);
             // Unit 1 is the currency in all three versions, by its mark in 102 and 103 and by the
             // number after the list in 104. The test can thus expect the same result for each.
             if (v < 104) f.w.u8(no == 1 ? '*' : ' ');
         }
         if (v >= 104) f.w.i32(1);
     })
        .with("tva", [&] {
            f.vec(1, 1);
            f.w.i32(0), f.w.text("Normal"), f.w.f32(20);
            if (v < 104)
                f.w.i32(1);
            else
                f.w.i32(0), f.w.i32(0);
        })
        .with("externalites", [&] { f.vec(1, 1), f.item(0, "CO2", 4, 0, 0, 0); })
        .with("farms", [&] {
            f.vec(1, 1);
            f.farm(0, "Martin",
                   {{"formulas",
                     [&] {
                         f.emptyFormulaLists(7);
                         // The four ignored numbers, present until 106.
                         for (int k = 0; k < 4; ++k) f.w.i32(0);
                         if (v <= 104) {
                             // first form: kept only until the second form replaces it
                             f.vec(1, 1);
                             // The value 1000 of the first form and the 2 of the second tell which
                             // was kept. A reader that added the second to the first would also
                             // leave two formulas instead of one.
                             f.formulaHead(0, 3, 1000, false);
                             f.mask(kNoYear);
                             f.emptyVec();
                         }
                         f.vec(1, 1);
                         f.formulaHead(0, 3, 2, true);
                         f.mask(kNoYear);
                         f.emptyVec();
                     }},
                    {"finances", [&] {
                         f.finances([&] {
                             f.vec(1, 1);
                             f.w.i32(0), f.w.text("Tracteur"), f.w.f32(50000);
                             f.w.i32(2000), f.w.i32(1), f.w.i32(2008), f.w.i32(6);
                             f.w.u8('L'), f.w.i32(8);
                             // Version 103 has a byte and a number where 104 has the sale value.
                             // They mean no amount, so the asset of 103 must come out with a sale
                             // value of 0.
                             if (v == 103)
                                 f.w.u8('x'), f.w.i32(1234);
                             else
                                 f.w.f32(9000);
                             f.w.i32(0);
                         });
                     }}});
            f.w.i32(0);
        })
        .with("sets", [&] {
            f.vec(2, 2);
            f.w.i32(0), f.w.text("Tous"), f.w.text("");
            f.emptyVec();
            // From 104 a set ends with its variants, a count and then their numbers: the first set
            // has set 1 as variant. The number points to a set that comes later in the file.
            if (v >= 104) f.w.i32(1), f.w.i32(1);
            f.w.i32(1), f.w.text("Variante"), f.w.text("");
            f.emptyVec();
            if (v >= 104) f.w.i32(0);
        });
    return f.build();
}

TEST_F(OldVersions, Versions102To104) {
    for (int v : {102, 103, 104}) {
        // The versions share one test and one folder. The data is emptied here, and convert writes
        // over old.tvl and checks that old.bak holds the new bytes, so no result of the version
        // before can pass for this one.
        programDataSet().reset();
        std::string bytes = file102To104(v);
        ASSERT_NO_FATAL_FAILURE(convert(bytes, v));
        ASSERT_NE(SysMonnaie, nullptr) << v;
        EXPECT_EQ(SysMonnaie->UUt, "F") << v;
        EXPECT_EQ(TvaDefaut, V_Tva[0]) << v;
        const CL_Agriculteur* farm = V_Agriculteur[0];
        // the second form replaced the first
        ASSERT_EQ(farm->LesExternalitesPositives.Nbelt, 1) << v;
        EXPECT_EQ(farm->LesExternalitesPositives[0]->Valeur[0], 2) << v;
        EXPECT_EQ(farm->LesExternalitesNegatives.Nbelt, 0) << v;
        if (v == 102) {
            EXPECT_EQ(farm->LesMateriels.Nbelt, 0);
        } else {
            ASSERT_EQ(farm->LesMateriels.Nbelt, 1) << v;
            EXPECT_EQ(farm->LesMateriels[0]->Duree, 8);
            EXPECT_EQ(farm->LesMateriels[0]->ValVente, v == 103 ? 0 : 9000);
            EXPECT_EQ(farm->LesMateriels[0]->Tva, V_Tva[0]);
        }
        EXPECT_EQ(V_Ensemble[0]->LstVariante.Count(), v >= 104 ? 1 : 0) << v;
        ASSERT_NO_FATAL_FAILURE(rereadGivesTheSameData());
        // After the second reading there must still be one formula: the file rewritten as 136
        // stores the externalities once.
        EXPECT_EQ(V_Agriculteur[0]->LesExternalitesPositives.Nbelt, 1);
    }
}

// ---------------------------------------------------------------- 105 and 106

// The second formula form: a text before each program, and a group without
// program ends the formula; an unknown item is read whole and dropped. Price
// trends from 106, with ten values a line.
std::string file105To106(int v) {
    OldFile f(v);
    f.with("catproduit", [&] { f.vec(1, 1), f.category(0, "Céréales"); })
        .with("produits", [&] {
            f.vec(2, 2);
            f.item(0, "Blé", 0, 0, 0, 100);
            f.item(1, "Orge", 0, 0, 0, 90);
        })
        .with("indicators", [&] {
            f.vec(1, 1);
            // The indicator still has its text in 105 and 106. From 107 on the program follows the
            // type directly.
            f.w.text("Marge"), f.w.i32(0), f.w.i32(0), f.w.i32(2), f.w.text("a+b");
            f.program(3);
        })
        .with("pricetrends", [&] {
            f.vec(1, 1);
            f.w.i32(0), f.w.text("Hausse");
            f.vec(1, 1);
            // Ten values from 101 to 110 for item 0. In version 105 build does not ask for this
            // section, so the list stays empty there.
            f.trendLine(0, 0, 101);
            f.emptyFormulaLists(3);
        })
        .with("farms", [&] {
            f.vec(1, 1);
            f.farm(0, "Durand", {{"formulas", [&] {
                                      f.vec(3, 3);
                                      // years 1 to 5 share a program, then the rest has none
                                      f.formulaHead(0, 0, 0);
                                      // Each group is a mask, then a text and a program if some
                                      // year is at 1. The first group gives years 1 to 5 the
                                      // program of value 7. The second has no year at 1: its -1
                                      // years get none, and the formula ends there.
                                      f.mask({1, 1, 1, 1, 1, 0, 0, 0, 0, 0});
                                      f.w.text("7");
                                      f.program(7);
                                      f.mask({-1, 0, 0, 0, 0, -1, -1, -1, -1, -1});
                                      // unknown item: its program is read and dropped
                                      f.formulaHead(55, 0, 0);
                                      f.mask(kAllYears);
                                      f.w.text("8");
                                      f.program(8);
                                      // a leading -1 ends the programs of every year
                                      f.formulaHead(1, 0, 0);
                                      // The first year decides in this form: at -1 the group has
                                      // no program, whatever the ones after it say, and no text or
                                      // program follows. The second product thus ends with ten
                                      // empty years.
                                      f.mask({-1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
                                      f.emptyFormulaLists(6);
                                      for (int k = 0; k < 4; ++k) f.w.i32(0);
                                      f.emptyFormulaLists(2);
                                  }}});
            f.w.i32(0);
        });
    return f.build();
}

TEST_F(OldVersions, Versions105And106) {
    for (int v : {105, 106}) {
        programDataSet().reset();
        ASSERT_NO_FATAL_FAILURE(convert(file105To106(v), v));
        const CL_Agriculteur* farm = V_Agriculteur[0];
        ASSERT_EQ(farm->LesProduits.Nbelt, 2) << v;
        const CL_Formule* ble = formulaOf(farm->LesProduits, 0);
        ASSERT_NE(ble, nullptr);
        ASSERT_NE(ble->Prog[0], nullptr);
        EXPECT_EQ(ble->Prog[4], ble->Prog[0]);
        // Index 5 is the sixth year, the first that the shared program does not cover.
        for (int y = 5; y < 10; ++y) EXPECT_EQ(ble->Prog[y], nullptr) << y;
        const CL_Formule* orge = formulaOf(farm->LesProduits, 1);
        ASSERT_NE(orge, nullptr);
        for (int y = 0; y < 10; ++y) EXPECT_EQ(orge->Prog[y], nullptr) << y;
        EXPECT_EQ(V_Indicateur[0]->Prog->Arbre->Nodes[0].valeur, 3);
        if (v == 105) {
            EXPECT_EQ(V_TendPrixProd.Nbelt, 0);
        } else {
            ASSERT_EQ(V_TendPrixProd.Nbelt, 1);
            const CL_Delta* d = (*V_TendPrixProd[0]->Lines)[0];
            EXPECT_EQ(d->Pcent[9], 110);
            // A line of ten years leaves the ninety others at 100, the percentage that changes
            // nothing, and not at 0.
            EXPECT_EQ(d->Pcent[10], 100);
            EXPECT_EQ(d->Pcent[99], 100);
        }
        ASSERT_NO_FATAL_FAILURE(rereadGivesTheSameData());
        EXPECT_EQ(V_Agriculteur[0]->LesProduits.Nbelt, 2);
    }
}

// ---------------------------------------------------------------- 107 to 110

// The third formula form (an extra 40-byte block after a formula whose years all
// have no program, kept or not), the indicator of 107, the five category lists
// from 108 and their renumbering below 110, structure charges from 109, the
// simulation definition of 110.
std::string file107To110(int v) {
    OldFile f(v);
    f.with("catproduit", [&] { f.vec(1, 1), f.category(0, "Céréales"); })
        .with("produits", [&] {
            f.vec(2, 2);
            f.item(0, "Blé", 0, 0, 0, 100);
            f.item(1, "Orge", 0, 0, 0, 90);
        })
        .with("catrecdiv", [&] {
            // Categories 5 and 9 with next number 10 are spaced so that a number and a position
            // cannot be mixed up. Of the items below, one points to 9, one to 5 and one to 42,
            // which does not exist.
            f.vec(2, 10);
            f.category(5, "Loyers");
            f.category(9, "Ventes");
        })
        .with("catchstruct", [&] { f.vec(1, 4), f.category(3, "Bâtiments"); })
        .with("chstruct", [&] { f.vec(1, 1), f.item(0, "Assurance", 3, 0, 0, 0); })
        .with("recdiv", [&] {
            f.vec(3, 3);
            f.item(0, "Bois", 9, 0, 0, 0);
            f.item(1, "Location", 5, 0, 0, 0);
            f.item(2, "Divers", 42, 0, 0, 0);
        })
        .with("indicators", [&] {
            f.vec(1, 1);
            f.w.text("Marge"), f.w.i32(0), f.w.i32(0), f.w.i32(2);
            f.program(4);
        })
        .with("quantitytrends", [&] {
            f.vec(1, 1);
            f.w.i32(0), f.w.text("Rendements");
            f.vec(1, 1);
            f.trendLine(0, 1, 90);
            f.emptyFormulaLists(5);
        })
        .with("farms", [&] {
            f.vec(1, 1);
            f.farm(0, "Petit",
                   {{"defsim",
                     [&] {
                         if (v != 110) return;
                         // These ten numbers and the chain are the definition as version 110 holds
                         // it. For 107 to 109 the part returns without writing, because a farm has
                         // no definition there.
                         for (int x : {2001, 10, 3, 2, 2, 1, 2, 3, 4, 5}) f.w.i32(x);
                         f.w.outcomeChain("ABCDEFGHIJ");
                     }},
                    {"formulas", [&] {
                         f.vec(3, 3);
                         f.formulaHead(0, 0, 0);  // kept, no program: the block follows
                         f.mask(kNoYear);
                         // The block is filled with -7 so that a reader which did not skip it
                         // would take these for the next formula and fail. It is written after a
                         // kept formula and after a dropped one, since both ways through the
                         // reader must pass over it.
                         for (int k = 0; k < 10; ++k) f.w.i32(-7);
                         f.formulaHead(66, 0, 0);  // unknown item: the block follows as well
                         f.mask(kNoYear);
                         for (int k = 0; k < 10; ++k) f.w.i32(-7);
                         f.formulaHead(1, 0, 0);
                         f.mask(kAllYears);
                         f.program(6);
                         // Six lists remain of the seven, then the two of externalities. The four
                         // ignored numbers are gone from 107.
                         f.emptyFormulaLists(6);
                         f.emptyFormulaLists(2);
                     }}});
            f.w.i32(0);
        });
    return f.build();
}

TEST_F(OldVersions, Versions107To110) {
    for (int v : {107, 108, 109, 110}) {
        programDataSet().reset();
        ASSERT_NO_FATAL_FAILURE(convert(file107To110(v), v));
        const CL_Agriculteur* farm = V_Agriculteur[0];
        ASSERT_EQ(farm->LesProduits.Nbelt, 2) << v;
        EXPECT_EQ(formulaOf(farm->LesProduits, 0)->Prog[0], nullptr);
        ASSERT_NE(formulaOf(farm->LesProduits, 1), nullptr);
        EXPECT_EQ(formulaOf(farm->LesProduits, 1)->Prog[9]->Arbre->Nodes[0].valeur, 6);
        EXPECT_EQ(V_Indicateur[0]->Prog->Arbre->Nodes[0].valeur, 4);
        ASSERT_EQ(V_Recdiv.Nbelt, 3);
        // Version 107 has no lists of categories, so the default one is made and all three items
        // go to it, whatever number they stored.
        if (v == 107) {
            ASSERT_EQ(V_CatRecDiv.Nbelt, 1);
            EXPECT_EQ(V_CatRecDiv[0]->Nom, "Recettes Diverses");
            for (const CL_Item* i : V_Recdiv) EXPECT_EQ(i->NoCategorie, 0);
            EXPECT_EQ(V_TendQProd.Nbelt, 0);
        } else if (v == 110) {
            // numbered as stored
            ASSERT_EQ(V_CatRecDiv.Nbelt, 2);
            EXPECT_EQ(V_CatRecDiv[1]->No, 9);
            EXPECT_EQ(V_CatRecDiv.NoX, 10);
            EXPECT_EQ(V_Recdiv[0]->NoCategorie, 9);
            // Item 2 stored category 42, which matches nothing, and goes to the first category of
            // the list. Its number becomes 5, that of the category, so the number and the link
            // agree.
            EXPECT_EQ(V_Recdiv[2]->NoCategorie, 5);
            EXPECT_EQ(V_Recdiv[2]->Categorie, V_CatRecDiv[0]);
        } else {
            // categories renumbered by position, items following their category
            ASSERT_EQ(V_CatRecDiv.Nbelt, 2) << v;
            EXPECT_EQ(V_CatRecDiv[0]->Nom, "Loyers");
            EXPECT_EQ(V_CatRecDiv[1]->No, 1);
            // The stored next number was 10 and the renumbering moves it on by one, although the
            // categories now have numbers 0 and 1. The higher value leaves no clash with numbers
            // given later.
            EXPECT_EQ(V_CatRecDiv.NoX, 11);
            // The item of category 9 follows it to its new number 1. Were the categories
            // renumbered without their items, this one would point to nothing.
            EXPECT_EQ(V_Recdiv[0]->NoCategorie, 1);
            EXPECT_EQ(V_Recdiv[0]->Categorie, V_CatRecDiv[1]);
            EXPECT_EQ(V_Recdiv[1]->NoCategorie, 0);
            EXPECT_EQ(V_Recdiv[2]->NoCategorie, 0);
            EXPECT_EQ(V_Recdiv[2]->Categorie, V_CatRecDiv[0]);
        }
        EXPECT_EQ(V_TendQProd.Nbelt, v >= 108 ? 1 : 0) << v;
        EXPECT_EQ(V_Chstruct.Nbelt, v >= 109 ? 1 : 0) << v;
        if (v >= 109) {
            // The same rule on another list: the category of number 3 stands at position 0, so 109
            // gives 0 where 110 keeps 3.
            EXPECT_EQ(V_Chstruct[0]->NoCategorie, v == 110 ? 3 : 0);
        }
        const CL_AgriDefSim* d = farm->DefSim;
        if (v == 110) {
            EXPECT_EQ(d->An_0, 2001);
            EXPECT_EQ(d->MDeb, 3);
            EXPECT_EQ(d->AnCalage, 2);
            // The ten stored numbers do not all reach the model: this field is 0 and the price
            // trend is null although the numbers after the calibration year are not zero.
            EXPECT_EQ(d->TypeAlea, 0);
            EXPECT_EQ(std::string(d->Chaine), "ABCDEFGHIJ");
            EXPECT_EQ(d->TendPrixProd, nullptr);
            ASSERT_EQ(V_AgriDefSim.Nbelt, 1);
            EXPECT_EQ(V_AgriDefSim[0], d);
        } else {
            EXPECT_EQ(d->NbAnSim, 10);
            EXPECT_EQ(d->MDeb, 1);
            // A farm read without a definition is given one of ten years from month 1, but it is
            // not entered in the list of definitions.
            EXPECT_EQ(V_AgriDefSim.Nbelt, 0);
        }
        ASSERT_NO_FATAL_FAILURE(rereadGivesTheSameData());
        EXPECT_EQ(V_Agriculteur[0]->LesProduits.Nbelt, 2);
    }
}

// ---------------------------------------------------------------- 111 to 115

// The separate block of simulation definitions, the current definition form, the
// file's text, pluriannual crops from 113, chosen kinds from 114, the current
// formula form from 115 (a group without program covers only its -1 years).
std::string file111To115(int v) {
    OldFile f(v);
    f.with("catproduit", [&] { f.vec(1, 1), f.category(0, "Céréales"); })
        .with("produits", [&] { f.vec(1, 1), f.item(0, "Blé", 0, 0, 0, 100); })
        .with("cattypezone", [&] { f.vec(1, 1), f.category(0, "Région"); })
        .with("chosenkinds", [&] { f.w.i32(1), f.w.i32(0); })
        .with("defsimblock", [&] {
            f.vec(2, 5);
            // The block uses numbers 3 and 4, yet its definitions are counted 0 and 1 on reading.
            // They belong to no farm and are not kept, but they do use up two numbers, so the
            // farm's own definition gets 2.
            f.w.i32(3), f.definition(1999, 10, 1);
            f.w.i32(4), f.definition(1999, 20, 1);
        })
        .with("farms", [&] {
            f.vec(1, 1);
            f.farm(0, "Grand",
                   {{"defsim", [&] { f.definition(2005, 10, 9); }},
                    {"vivriers",
                     [&] {
                         f.vec(1, 1);
                         for (int x : {0, 0, 0, 2000, 2003}) f.w.i32(x);
                         f.w.f32(2.5f);
                     }},
                    {"formulas", [&] {
                         f.vec(1, 1);
                         f.formulaHead(0, 0, 0);
                         if (v >= 115) {
                             // years 2 and 3 are left for a further group
                             f.mask({-1, 0, 0, -1, -1, -1, -1, -1, -1, -1});
                             f.mask({0, 1, 1, 0, 0, 0, 0, 0, 0, 0});
                             f.program(9);
                         } else {
                             f.mask(kNoYear);
                             // Before 115 a formula whose ten years have no program is followed by
                             // this block, as in versions 107 to 110.
                             for (int k = 0; k < 10; ++k) f.w.i32(0);  // the extra block
                         }
                         f.emptyFormulaLists(8);
                     }}});
            f.w.i32(0);
        });
    return f.build();
}

TEST_F(OldVersions, Versions111To115) {
    for (int v : {111, 113, 114, 115}) {
        programDataSet().reset();
        ASSERT_NO_FATAL_FAILURE(convert(file111To115(v), v));
        // the block's two definitions took numbers 0 and 1; the farm's is 2
        ASSERT_EQ(V_AgriDefSim.Nbelt, 1) << v;
        EXPECT_EQ(V_AgriDefSim[0]->No, 2);
        const CL_Agriculteur* farm = V_Agriculteur[0];
        EXPECT_EQ(farm->DefSim->An_0, 2005);
        EXPECT_EQ(farm->DefSim->MDeb, 9);
        // The first month of the current farm's definition also becomes the current month of the
        // program.
        EXPECT_EQ(MDebEnCours, 9);
        EXPECT_EQ(farm->LesVivriers.Nbelt, v >= 113 ? 1 : 0) << v;
        EXPECT_EQ(programDataSet().Document.ChosenClassificationKinds,
                  v >= 114 ? std::vector<int>{0} : std::vector<int>{})
            << v;
        EXPECT_EQ(programDataSet().Document.TexteFichier, "Texte du fichier");
        const CL_Formule* ble = farm->LesProduits[0];
        EXPECT_EQ(ble->Prog[0], nullptr);
        EXPECT_EQ(ble->Prog[3], nullptr);
        // Years 2 and 3 share the program of the second group; years 1 and 4 around them stay
        // empty, which shows that the two masks were combined and not the last one kept.
        if (v >= 115) {
            ASSERT_NE(ble->Prog[1], nullptr);
            EXPECT_EQ(ble->Prog[2], ble->Prog[1]);
        } else {
            EXPECT_EQ(ble->Prog[1], nullptr);
        }
        ASSERT_NO_FATAL_FAILURE(rereadGivesTheSameData());
    }
}

// ---------------------------------------------------------------- 116 to 122

// Initial VAT and treasury and the current set from 117, calendars from 118,
// conversions from 119 (the current one from 120), the second activity form from
// 120 (catch crops) with notes from 122, comparison series from 121; the perennial
// of three phases gains its planting phase; animal activities become kinds.
std::string file116To122(int v) {
    OldFile f(v);
    f.with("catproduit", [&] { f.vec(1, 1), f.category(0, "Fruits"); })
        .with("produits", [&] { f.vec(1, 1), f.item(0, "Pommes", 0, 0, 0, 1); })
        .with("species", [&] { f.vec(1, 3), f.species(2, "Poirier", 4, 12, {1, 4, 8}); })
        .with("culture", [&] {
            f.vec(1, 1);
            f.oldActivity(0, "Navette", 15, 0, 1, 0, {3}, 1, "dérobée");
        })
        .with("animaux", [&] {
            f.vec(2, 8);
            f.oldActivity(4, "Vaches", 14, 0, 1, 0, {});
            f.oldActivity(7, "Brebis", 14, 0, 1, 0, {});
        })
        .with("perenne", [&] { f.vec(1, 1), f.oldActivity(0, "Poires", 16, 2, 3, 0, {5, 6, 7}); })
        .with("catserie", [&] { f.vec(1, 1), f.category(0, "Séries"); })
        .with("calendars", [&] {
            f.vec(1, 1);
            f.w.i32(0), f.w.text("Année");
            f.vec(1, 1);
            f.w.i32(0), f.w.text("Printemps");
            for (int x : {1, 3, 31, 5, 80}) f.w.i32(x);
            f.w.f32(8);
        })
        .with("conversions", [&] {
            f.vec(1, 1);
            f.w.i32(0), f.w.text("Francs"), f.w.i32(0), f.w.i32(0), f.w.i32(0);
            for (int k = 0; k < 20; ++k) f.w.f32(6.55957f);
        })
        .with("farms", [&] {
            f.vec(1, 1);
            f.farm(0, "Leroy",
                   {{"animaux", [&] {
                         f.vec(1, 1);
                         // The farm's animal line uses activity 7, the second in the list, so the
                         // check expects V_Animaux[1]. The activities remain in their list after
                         // the kinds are made from them.
                         f.w.i32(0), f.w.i32(7), f.w.i32(0);
                         for (int k = 0; k < 10; ++k) f.w.f32(3);
                     }}});
            f.w.i32(0);
        })
        .with("sets", [&] {
            f.vec(1, 1);
            f.w.i32(6), f.w.text("Groupe"), f.w.text("");
            f.emptyVec();
            f.w.i32(0);
            // The current set is given by number: 6 must lead to the set at position 0.
            if (v >= 117) f.w.i32(6);
        });
    return f.build();
}

TEST_F(OldVersions, Versions116To122) {
    for (int v : {116, 117, 118, 119, 120, 121, 122}) {
        programDataSet().reset();
        ASSERT_NO_FATAL_FAILURE(convert(file116To122(v), v));
        const CL_Agriculteur* farm = V_Agriculteur[0];
        // The seven closing values of the finances come from 117 on. In 116 the farm must have
        // zeros, not what happens to be in memory.
        EXPECT_EQ(farm->TvaIni->TvaRecue, v >= 117 ? 1 : 0) << v;
        EXPECT_EQ(farm->TresoIni, v >= 117 ? 7 : 0) << v;
        EXPECT_EQ(EnsembleEnCours, v >= 117 ? V_Ensemble[0] : nullptr) << v;
        EXPECT_EQ(V_Calendrier.Nbelt, v >= 118 ? 1 : 0) << v;
        EXPECT_EQ(V_Conversion.Nbelt, v >= 119 ? 1 : 0) << v;
        // From 120 the file says -1, for no current conversion; before that it says nothing. Both
        // must give null.
        EXPECT_EQ(ConversionEnCours, nullptr);
        EXPECT_EQ(V_CatSerieComp.Nbelt, v >= 121 ? 1 : 0) << v;
        EXPECT_EQ(V_Culture[0]->Derobe, v >= 120 ? 1 : 0) << v;
        EXPECT_EQ(V_Culture[0]->Notes, v >= 122 ? "dérobée" : "") << v;
        const CL_Atelier* poires = V_Perenne[0];
        EXPECT_EQ(poires->NbPhase, 4);
        EXPECT_EQ(poires->V_Produit[0]->Valeurs, (std::vector<float>{0, 5, 6, 7}));
        EXPECT_EQ(poires->DebAmor, 4);
        EXPECT_EQ(poires->DurAmor, 12);
        ASSERT_EQ(V_Bestiaux.Nbelt, 2);
        EXPECT_EQ(V_Bestiaux.NoX, 8);
        EXPECT_EQ(farm->LesAnimaux[0]->Atelier, V_Animaux[1]);
        ASSERT_NO_FATAL_FAILURE(rereadGivesTheSameData());
        // The rewritten file already holds the planting phase. Were it added again on a current
        // file, each reading would lengthen the orchard by one phase.
        EXPECT_EQ(V_Perenne[0]->V_Produit[0]->Valeurs, (std::vector<float>{0, 5, 6, 7}));
    }
}

// ---------------------------------------------------------------- 123 to 125

// Animal kinds stored up to their price (the price gives their inventory value),
// activities of the current form without plant densities and with labour needs of
// an older form, ignored; in 123 an old block of initial stocks, ignored but for
// its next number; receivables and payables from 124.
std::string file123To125(int v) {
    OldFile f(v);
    f.with("catproduit", [&] { f.vec(1, 1), f.category(0, "Céréales"); })
        .with("produits", [&] { f.vec(1, 1), f.item(0, "Blé", 0, 0, 0, 100); })
        .with("catbestiaux", [&] { f.vec(1, 1), f.category(0, "Bovins"); })
        .with("bestiaux", [&] {
            f.vec(1, 3);
            // The kind ends with its price, 300, in these versions. The inventory value and the
            // birth settings are not stored: the first takes the price, the second stay at 0.
            f.w.i32(2), f.w.text("Veau"), f.w.i32(0), f.w.i32(-1), f.w.i32(0), f.w.f32(300);
        })
        .with("culture", [&] { f.vec(1, 1), f.activity(0, "Blé", 15, 0, {70, 71}); })
        .with("farms", [&] {
            f.vec(1, 1);
            f.farm(0, "Bovin",
                   {{"herds",
                     [&] {
                         f.w.i32(1);
                         f.w.i32(0);
                         f.vec(1, 1);
                         f.w.i32(0), f.w.i32(2), f.w.u8('O');
                         // The same 82 values as in the herd of 101, after a breeding byte. The
                         // herd refers to kind 2, which these files store themselves.
                         for (int k = 0; k < 82; ++k) f.w.f32(1);
                         f.w.i32(0);  // no movement
                     }},
                    {"finances", [&] {
                         f.finances({}, [&] {
                             if (v == 123) {
                                 // The block of 123 has a head like a list, then four numbers and
                                 // ten values that have no use now. They must be read in full,
                                 // since the treasury values come right after and are checked.
                                 f.vec(1, 4);
                                 for (int k = 0; k < 4; ++k) f.w.i32(k);
                                 for (int k = 0; k < 10; ++k) f.w.f32(5);
                             } else {
                                 f.emptyVec();
                             }
                         });
                     }}});
            f.w.i32(0);
        });
    return f.build();
}

TEST_F(OldVersions, Versions123To125) {
    for (int v : {123, 124, 125}) {
        programDataSet().reset();
        ASSERT_NO_FATAL_FAILURE(convert(file123To125(v), v));
        ASSERT_EQ(V_Bestiaux.Nbelt, 1) << v;
        EXPECT_EQ(V_Bestiaux[0]->ValInv, 300);
        EXPECT_EQ(V_Bestiaux[0]->Donne[0], 0);
        const CL_Atelier* ble = V_Culture[0];
        EXPECT_EQ(ble->NbPhase, 2);
        // The labour need written by activity was passed over, not turned into one of the current
        // form.
        EXPECT_EQ(ble->V_BesTrav.Nbelt, 0);
        EXPECT_EQ(ble->PiedHa[0], 0);
        EXPECT_EQ(ble->ValInvRepro, 0);
        const CL_Agriculteur* farm = V_Agriculteur[0];
        EXPECT_EQ(farm->LesStocks.Nbelt, 0);
        ASSERT_EQ(farm->LesTroupeaux.Count(), 1);
        EXPECT_EQ(farm->LesTroupeaux[0]->LesInvAni[0]->Animal, V_Bestiaux[0]);
        EXPECT_EQ(farm->TresoIni, 7);
        ASSERT_NO_FATAL_FAILURE(rereadGivesTheSameData());
    }
}

// ---------------------------------------------------------------- 126 to 129

// One herd per farm, without count: -1 for a herd put in the first herd category
// when it has lines (dropped without), else its category; lines without breeding
// byte, one unit inventory value (ten years in 126), sale prices from the kind's
// price from 127; kinds given from 128; from 129 distribution keys, the settings
// block, eleven inventory values and each year's maximum and activity.
void singleHerdLine(OldFile& f, int no, int kind) {
    // The line has no breeding byte, and the reader takes the animal for a breeder, 'O'. This must
    // not be confused with the layout of 101 to 125, which has the byte.
    f.w.i32(no), f.w.i32(kind);
    f.w.f32(42);  // unit inventory value
    for (int k = 0; k < 10; ++k) f.w.f32(static_cast<float>(k));  // head-counts
    // One more inventory value from 129, for the end of the tenth year. The versions before leave
    // index 10 at 0.
    int values = f.v >= 129 ? 11 : 10;
    for (int k = 0; k < values; ++k) f.w.f32(100);
    for (int k = 0; k < 40; ++k) f.w.f32(1);
    if (f.v >= 129) {
        for (int k = 0; k < 10; ++k) f.w.f32(50);
        // Activity 0 in the first year and none in the others, so that the link and its absence
        // are both seen.
        for (int k = 0; k < 10; ++k) f.w.i32(k == 0 ? 0 : -1);
    }
}

std::string file126To129(int v, bool herdCategories = true) {
    OldFile f(v);
    f.with("catbestiaux", [&] {
         if (!herdCategories) return f.emptyVec();
         f.vec(2, 6);
         // The category of number 5 comes before that of number 2. "First category" therefore
         // means the first in the list and not the lowest number.
         f.category(5, "Ovins");
         f.category(2, "Bovins");
     })
        .with("bestiaux", [&] {
            if (!herdCategories) return f.emptyVec();
            f.vec(1, 1);
            f.w.i32(0), f.w.text("Agneau"), f.w.i32(5), f.w.i32(-1), f.w.i32(0), f.w.f32(80);
            if (v >= 128) {
                for (int k = 0; k < 4; ++k) f.w.i32(0);
                for (int k = 0; k < 4; ++k) f.w.f32(k == 0 ? 90 : 0);
            }
        })
        .with("animaux", [&] { f.vec(1, 1), f.activity(0, "Moutons", 14, 0, {1}); })
        .with("catrepart", [&] { f.vec(1, 1), f.category(0, "Clés"); })
        .with("repart", [&] {
            f.vec(1, 1);
            f.w.i32(0), f.w.text("Mensuelle"), f.w.i32(0), f.w.i32(1), f.w.i32(1), f.w.f32(100);
        });
    auto herd = [&](int k, bool lines) {
        // The part is returned and run after herd has ended, so k and lines are captured by value.
        // The file is captured by reference, since it must be the one being written.
        return [&f, k, lines] {
            f.w.i32(k);
            if (!lines) return f.emptyVec();
            f.vec(1, 1);
            singleHerdLine(f, 0, 0);
            // A herd with lines goes on with the number of its movements, here one; a herd without
            // lines stops after the empty list.
            f.w.i32(1);
            f.w.i32(0), f.w.i32(1), f.w.i32(2), f.w.i32(3), f.w.f32(4);
        };
    };
    f.with("farms", [&] {
        f.vec(3, 3);
        // At 129 the settings block must be asked for, so these farms cannot use the default
        // finances.
        auto finances = [&] { f.finances({}, {}, v >= 129); };
        f.farm(0, "Sans catégorie", {{"herds", herd(-1, true)}, {"finances", finances}});
        f.farm(1, "Troupeau vide", {{"herds", herd(-1, false)}, {"finances", finances}});
        f.farm(2, "Bovins", {{"herds", herd(2, true)}, {"finances", finances}});
        f.w.i32(2);
    });
    return f.build();
}

TEST_F(OldVersions, Versions126To129) {
    for (int v : {126, 127, 128, 129}) {
        programDataSet().reset();
        ASSERT_NO_FATAL_FAILURE(convert(file126To129(v), v));
        ASSERT_EQ(V_Agriculteur.Nbelt, 3) << v;
        EXPECT_EQ(AgriEnCours, V_Agriculteur[2]);
        const CL_Bestiaux* agneau = V_Bestiaux[0];
        EXPECT_EQ(agneau->ValInv, 80);
        EXPECT_EQ(agneau->DonnePcent[0], v >= 128 ? 90 : 0) << v;
        // -1 with lines: the first herd category
        const CL_Agriculteur* first = V_Agriculteur[0];
        ASSERT_EQ(first->LesTroupeaux.Count(), 1) << v;
        const CL_Troupeau* herd = first->LesTroupeaux[0];
        // Stored as -1, the herd takes the category at position 0 and its number 5 with it.
        EXPECT_EQ(herd->CatBestiaux, V_CatBestiaux[0]);
        EXPECT_EQ(herd->NoCatBestiau, 5);
        const CL_InvAni* line = herd->LesInvAni[0];
        EXPECT_EQ(line->Animal, agneau);
        EXPECT_EQ(line->Reproducteur, 'O');
        EXPECT_EQ(line->valInvUnitaire[9], 42);
        // Version 126 has the unit value for ten years and leaves the eleventh at 0; from 127 the
        // eleventh is filled too.
        EXPECT_EQ(line->valInvUnitaire[10], v >= 127 ? 42 : 0) << v;
        // No sale price is stored in the line. From 127 each year takes the price of the kind, 80.
        EXPECT_EQ(line->prixVenteUnitaire[3], v >= 127 ? 80 : 0) << v;
        EXPECT_EQ(line->effectif[9], 9);
        EXPECT_EQ(line->valeurInv[10], v >= 129 ? 100 : 0) << v;
        EXPECT_EQ(line->effMax[0], v >= 129 ? 50 : CL_InvAni::kNoMaximum) << v;
        EXPECT_EQ(line->Atelier[0], v >= 129 ? V_Animaux[0] : nullptr) << v;
        ASSERT_EQ(herd->LesMvt.Count(), 1);
        EXPECT_EQ(herd->LesMvt[0]->DateMvt, 1);
        EXPECT_EQ(herd->LesMvt[0]->Info, 4);
        // -1 without lines: no herd
        EXPECT_EQ(V_Agriculteur[1]->LesTroupeaux.Count(), 0);
        // a stored category
        ASSERT_EQ(V_Agriculteur[2]->LesTroupeaux.Count(), 1);
        EXPECT_EQ(V_Agriculteur[2]->LesTroupeaux[0]->CatBestiaux, V_CatBestiaux[1]);
        EXPECT_EQ(V_Repart.Nbelt, v >= 129 ? 1 : 0) << v;
        ASSERT_NO_FATAL_FAILURE(rereadGivesTheSameData());
        EXPECT_EQ(V_Agriculteur[0]->LesTroupeaux.Count(), 1);
    }
}

TEST_F(OldVersions, SingleHerdWithoutAnyHerdCategoryIsDroppedAndLogged) {
    // The first farm has a herd with lines but no category exists to receive it. The herd is
    // dropped while the file is still read, and the log must name the farm so that the user knows
    // where data was lost.
    ASSERT_NO_FATAL_FAILURE(convert(file126To129(127, false), 127));
    EXPECT_EQ(V_Agriculteur[0]->LesTroupeaux.Count(), 0);
    bool logged = false;
    for (const std::string& l : tarvel::errorLog().lines())
        if (l.find("Sans catégorie") != std::string::npos) logged = true;
    EXPECT_TRUE(logged);
}

// ---------------------------------------------------------------- 130 to 135

// Trend lines of ten values before 133, a hundred from 133; notes from 132
// (indicators from 131, with their unit system from 130); the species' forty
// phases and plant densities from 131; digits and colour of output lines from
// 134; the untagged population block of 135.
std::string file130To135(int v, bool population = true) {
    OldFile f(v);
    f.with("units", [&] {
         f.vec(1, 1);
         f.w.i32(0), f.w.text("F"), f.w.text("F"), f.w.text("kF"), f.w.f32(1), f.w.f32(1000);
         // The number of the currency, followed by the notes that the default section would have
         // written. A part that forgot them would break the reading from 132.
         f.w.i32(0);
         f.notes("unités");
     })
        .with("catproduit", [&] { f.vec(1, 1), f.category(0, "Céréales"); })
        .with("produits", [&] { f.vec(1, 1), f.item(0, "Blé", 0, 0, 0, 100); })
        .with("species", [&] { f.vec(1, 1), f.species(0, "Vigne", 3, 20, {1, 2, 3, 4, 5}); })
        .with("culture", [&] { f.vec(1, 1), f.activity(0, "Blé", 15, 0, {70}); })
        .with("etats", [&] {
            f.vec(1, 1);
            f.w.text("Marge");
            f.notes("état");
            f.w.i32(0), f.w.i32(0);
            f.vec(1, 1);
            f.w.i32(0), f.w.i32(0), f.w.i32(0), f.w.i32(0);
            // Two more numbers end each output line from 134. Before that the colour is the one a
            // new CL_Elt has, which the test takes from the class instead of repeating it.
            if (v >= 134) f.w.i32(2), f.w.i32(255);
        })
        .with("indicators", [&] {
            f.vec(1, 1);
            f.w.text("Rdt");
            // The indicator's notes came one version before the others. The helper notes starts at
            // 132 and would leave them out at 131, so the text is written directly.
            if (v >= 131) f.w.text("note");
            f.w.i32(0), f.w.i32(0), f.w.i32(0);
            f.w.i32(0);  // unit system, from 130
            f.program(2);
        })
        .with("pricetrends", [&] {
            f.vec(1, 1);
            f.w.i32(0), f.w.text("Hausse");
            f.notes("tendance");
            f.vec(1, 1);
            f.trendLine(0, 0, 101);
            f.emptyFormulaLists(3);
        })
        .with("farms", [&] {
            f.vec(1, 1);
            f.farm(0, "Vigneron");
            f.w.i32(0);
        })
        .with("sets", [&] {
            f.vec(1, 1);
            f.w.i32(0), f.w.text("Région"), f.w.text("");
            f.vec(1, 1);
            f.w.i32(0);
            for (int k = 0; k < 10; ++k) f.w.i32(4);
            f.w.i32(0);
            f.w.i32(0);
        })
        .with("end", [&] {
            if (v != 135 || !population) return;
            // The block has no mark in front: the reader can know it only by bytes being left
            // after the file's text. It begins with the name of the set it belongs to, and its
            // population must end in that set.
            f.w.text("Région"), f.w.i32(0), f.w.i32(1);
            f.w.text("Scénario"), f.w.i32(0), f.w.i32(1);
            f.w.i32(0), f.w.f32(12), f.w.f32(30), f.w.i32(1);
            f.w.i32(999), f.w.f32(10), f.w.f32(5);
        });
    return f.build();
}

TEST_F(OldVersions, Versions130To135) {
    for (int v : {130, 131, 132, 133, 134, 135}) {
        programDataSet().reset();
        ASSERT_NO_FATAL_FAILURE(convert(file130To135(v), v));
        const CL_Delta* d = (*V_TendPrixProd[0]->Lines)[0];
        EXPECT_EQ(d->Pcent[9], 110) << v;
        // The hundredth value is 101 + 99 = 200 when stored, and 100 when the line had ten values
        // and was filled up.
        EXPECT_EQ(d->Pcent[99], v >= 133 ? 200 : 100) << v;
        EXPECT_EQ(V_TendPrixProd[0]->Notes, v >= 132 ? "tendance" : "") << v;
        EXPECT_EQ(programDataSet().Document.NotesSysUnite, v >= 132 ? "unités" : "") << v;
        EXPECT_EQ(V_Indicateur[0]->Notes, v >= 131 ? "note" : "") << v;
        EXPECT_EQ(V_Indicateur[0]->SystemeUnite, V_SystemeUnite[0]);
        EXPECT_EQ(V_Espece[0]->Phase[4], 5);
        EXPECT_EQ(V_Culture[0]->PiedHa[0], v >= 131 ? 2500 : 0) << v;
        const CL_Elt* e = (*V_EtatSortie[0]->LesElts)[0];
        EXPECT_EQ(e->Couleur, v >= 134 ? 255 : CL_Elt().Couleur) << v;
        ASSERT_EQ(V_Ensemble.Nbelt, 1);
        ASSERT_EQ(V_Ensemble[0]->LesNewPop.Count(), v == 135 ? 1 : 0) << v;
        if (v == 135) {
            const CL_NewPop* pop = V_Ensemble[0]->LesNewPop[0];
            EXPECT_EQ(pop->Nom, "Scénario");
            ASSERT_EQ(pop->LstAgri.Count(), 1);
            EXPECT_EQ(pop->LstAgri[0]->Effectif[0], 12);
            EXPECT_EQ(pop->LstAgri[0]->Agri, V_Agriculteur[0]);
        }
        ASSERT_NO_FATAL_FAILURE(rereadGivesTheSameData());
    }
}

TEST_F(OldVersions, Version135WithoutPopulationBlockEndsAfterItsText) {
    // The same version with the file ending after its text: the end of the bytes is a valid end
    // here and not a cut.
    ASSERT_NO_FATAL_FAILURE(convert(file130To135(135, false), 135));
    EXPECT_EQ(V_Ensemble[0]->LesNewPop.Count(), 0);
}

// The write-back of a converted file stores what the read has linked: the line
// that lost its item is reported once, and the log is shown once.
TEST_F(OldVersions, ConversionReportsABrokenLineOnce) {
    OldFile f(135);
    // The list holds item 5 alone, while the product line of the crop asks for item 0. The line
    // loses its link on reading, and the rewrite then meets the same broken line again without
    // reporting it a second time.
    f.with("catproduit", [&] { f.vec(1, 1), f.category(0, "Céréales"); })
        .with("produits", [&] { f.vec(1, 6), f.item(5, "Orge", 0, 0, 0, 90); })
        .with("catculture", [&] { f.vec(1, 1), f.category(0, "Grandes cultures"); })
        .with("culture", [&] { f.vec(1, 1), f.activity(0, "Blé", 15, 0, {70}); });
    int shown = 0;
    tarvel::errorLog().setOnShow([&] { ++shown; });
    convert(f.build(), 135);
    // The handler refers to the local counter and the log outlives the test, so it must be taken
    // off before the counter goes.
    tarvel::errorLog().setOnShow(nullptr);
    std::vector<std::string> log = {"Atelier Blé Produits Probleme de lecture ", " A VERIFIER"};
    EXPECT_EQ(tarvel::errorLog().lines(), log);
    EXPECT_EQ(shown, 1);
    // The stored number stays for the user to mend.
    EXPECT_EQ(V_Culture[0]->V_Produit[0]->NoItem, 0);
}

// ---------------------------------------------------------------- damage

TEST_F(OldVersions, DamagedOldFilesAreRefusedLikeDamagedCurrentOnes) {
    // Each file comes from the builder of one group, with versions chosen where the layout has a
    // form of its own, so that the cuts fall inside each old record as well as the common ones.
    std::vector<std::string> files = {file101(),        file102To104(103), file105To106(106),
                                      file107To110(108), file107To110(110), file111To115(114),
                                      file116To122(122), file123To125(123), file126To129(129),
                                      file130To135(133)};
    for (const std::string& bytes : files) {
        tarvel::io::BinaryReader head(bytes);
        SCOPED_TRACE(testing::Message() << "version " << head.i32());
        everyCutIsRefused(bytes);
    }
    // 135: a file ending right after its text is complete too.
    std::string full = file130To135(135);
    std::string withoutBlock = file130To135(135, false);
    // The population block is the last thing in the file, so the full file cut at the length of
    // the shorter one is that shorter file, which is valid. This length alone is left out.
    everyCutIsRefused(full, withoutBlock.size());
}

TEST_F(OldVersions, PerennialWithFortyPhasesCannotGainOneMore) {
    OldFile f(119);
    f.with("perenne", [&] {
        f.vec(1, 1);
        // Forty phases fill the array of a species or activity. The planting phase added to
        // perennials of this version would be the forty-first, so the file is refused rather than
        // a phase lost. The helper checks the refusal itself; its list of boxes is not needed
        // here.
        f.oldActivity(0, "Olivier", 16, 0, 40, 0, std::vector<float>(40, 1.0f));
    });
    refused(f.build());
    EXPECT_EQ(V_Perenne.Nbelt, 0);
}

// Numbers the conversion would count on from, past int: only damage stores them.
TEST_F(OldVersions, ConversionsThatWouldNumberPastIntRefuseTheFile) {
    struct Case {
        const char* what;
        int version;
        const char* section;
        std::function<void(OldFile&)> part;
    } cases[] = {
        // renumbered below 110, and numbered on once more
        {"category list numbered on from INT_MAX", 109, "catrecdiv",
         [](OldFile& f) { f.vec(0, INT_MAX); }},
        // animal activities become kinds of their number, counted on from the highest
        {"animal activity numbered INT_MAX", 116, "animaux",
         [](OldFile& f) {
             f.vec(1, 1);
             // The kind made from this activity would keep INT_MAX as its number, and the next
             // free number would be one more than an int can hold.
             f.oldActivity(INT_MAX, "Vaches", 14, 0, 1, 0, {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OldFile f(c.version);
        f.with(c.section, [&] { c.part(f); });
        std::vector<ScriptedDialogs::Shown> shown = refused(f.build());
        // The first box is the offer to convert and the second the error, whose text must give the
        // reason.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_NE(shown[1].text.find("numéro suivant impossible"), std::string::npos) << shown[1].text;
        // The refusal comes during the conversion, when the activities have already been read, so
        // the driver has to empty the lists again.
        EXPECT_EQ(V_Animaux.Nbelt, 0);
        EXPECT_EQ(V_Bestiaux.Nbelt, 0);
    }
}

}  // namespace
