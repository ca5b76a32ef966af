/*
 * Checks how the catalogue of procedures is kept in a DataSet, written as XML and read back.
 * catalogueText and readCatalogueText work on text alone, while LireFichier, ouvrirCatalogue and
 * EcrireFichier add the file on disk and the messages shown to the user. The catalogue remembers
 * in NomFichier the path it was read from, where later writes go, and CatalogueLu records that a
 * read succeeded. The helpers fill a catalogue and turn it into a string, so two catalogues are
 * compared by comparing strings.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "common/files.h"
#include "exchange/CL_Xml.h"
#include "exchange/procedure_catalogue.h"
#include "model/CL_Procedure.h"
#include "model/DataSet.h"
#include "../../support/scripted_dialogs.h"
#include "../../support/temp_folder.h"

namespace {

using namespace tarvel::exchange;

// The catalogue as text: categories and procedures with their numbers, flags,
// paths and elements, in list order.
std::string dump(DataSet& data) {
    ProcedureCatalogue& c = procedureCatalogue(data);
    std::string out;
    for (CL_Categorie* cat : c.V_CatProcedure) out += "cat " + std::to_string(cat->No) + " " + cat->Nom + "\n";
    for (CL_Procedure* p : c.V_Procedure) {
        out += "proc " + std::to_string(p->No) + " [" + p->Flag + "] " + p->Nom + " in " +
               (p->Categorie ? p->Categorie->Nom : std::string("-")) + " exe=" + p->Exe + " data=" + p->Donnees + "\n";
        for (CL_EltProc* e : p->LesElts)
            out += "  elt " + std::to_string(e->No) + " " + e->NomElt + "|" + e->Categorie + "|" + e->Famille + "|" +
                   e->Nature + "\n";
    }
    return out;
}

// Returns the category so that procedures can refer to it by pointer; being in V_CatProcedure is
// what gets it written.
CL_Categorie* addCategory(DataSet& data, const std::string& name) {
    auto* c = new CL_Categorie;
    c->Nom = name;
    procedureCatalogue(data).V_CatProcedure.insNouveau(c);
    return c;
}

// The category is stored as given, without a check that it is in the list; one test uses this to
// add a procedure the writer must leave out.
CL_Procedure* addProcedure(DataSet& data, CL_Categorie* cat, const std::string& name, const std::string& exe,
                           const std::string& file) {
    auto* p = new CL_Procedure(name, cat);
    p->Exe = exe;
    p->Donnees = file;
    procedureCatalogue(data).V_Procedure.insNouveau(p);
    return p;
}

// Two categories, texts the file must escape, accents and a Windows-1252 letter
// (0x80, the euro sign), paths with blanks and letters beyond ASCII.
void fillRich(DataSet& data) {
    CL_Categorie* a = addCategory(data, "Cultures & <prix>");
    CL_Categorie* b = addCategory(data, "\"Élevage\" \x80");
    // The data path holds UTF-8 bytes, unlike the names: \xC3\xA9 is é and must be written as
    // reference 233, \xE2\x82\xAC is the euro sign and must be written as reference 8364. A hex
    // escape takes in the hex digits that follow it, so a letter from a to f right after one would
    // change the byte.
    CL_Procedure* p = addProcedure(data, a, "Doubler l'assolement", "/opt/mes outils/double.sh",
                                   "/tmp/dossier \xC3\xA9t\xC3\xA9/\xE2\x82\xAC.csv");
    // The same element is added twice on purpose: neither the writer nor the reader may merge
    // duplicates.
    p->ajouteElt("Blé", "Céréales", "Assolement", "Production");
    p->ajouteElt("Blé", "Céréales", "Assolement", "Production");
    p->ajouteElt("A&B<C>\"D\"", "x", "Produits", "Formule");
    // "Vide" stands between two procedures of the first category, so list order and written order
    // differ. Its empty paths and its lack of elements must survive the file too.
    addProcedure(data, b, "Vide", "", "");
    CL_Procedure* q = addProcedure(data, a, "Seconde", "/bin/prog", "/tmp/x.csv");
    q->ajouteElt("Total", " ", "Autre", "Effectifs et Assolements");
}

// A fixed time, because the file carries its date in a comment and the tests compare whole texts.
constexpr std::time_t kWhen = 1700000000;

TEST(ProcedureCatalogueWriter, LaysTheFileOutLineByLine) {
    DataSet data;
    CL_Categorie* cat = addCategory(data, "Cat");
    CL_Procedure* p = addProcedure(data, cat, "Proc", "/path/prog", "/path/file.csv");
    p->ajouteElt("Blé", "Céréales", "Assolement", "Production");
    // Compared byte for byte: lines end in \r\n, a blank follows the declaration, and the extra
    // blanks after fichiers and elt count. The date is built with dateTimeText rather than spelled
    // out.
    const std::string expected = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?> \r\n"
                                 "<TarvelProcedure>\r\n"
                                 "<!--" + CL_Xml::dateTimeText(kWhen) + "-->\r\n"
                                 "<categorie nom=\"Cat\">\r\n"
                                 "<procedure nom=\"Proc\">\r\n"
                                 "<fichiers   exe=\"/path/prog\" donnees=\"/path/file.csv\"/>\r\n"
                                 "<elt  nom=\"Blé\" categorie=\"Céréales\" famille=\"Assolement\" nature=\"Production\"/>\r\n"
                                 "</procedure>\r\n"
                                 "</categorie>\r\n"
                                 "</TarvelProcedure>\r\n";
    EXPECT_EQ(catalogueText(data, kWhen), expected);
    EXPECT_EQ(emptyCatalogueText(kWhen), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?> \r\n<TarvelProcedure>\r\n"
                                         "<!--" + CL_Xml::dateTimeText(kWhen) + "-->\r\n</TarvelProcedure>\r\n");
}

TEST(ProcedureCatalogueWriter, EscapesTextsAndLeavesOutProceduresWithoutListedCategory) {
    DataSet data;
    fillRich(data);
    CL_Categorie orphan;
    orphan.Nom = "gone";
    addProcedure(data, &orphan, "Orpheline", "/x", "/y");
    const std::string text = catalogueText(data, kWhen);
    EXPECT_NE(text.find("<categorie nom=\"Cultures &amp; &lt;prix&gt;\">"), std::string::npos) << text;
    EXPECT_NE(text.find("nom=\"A&amp;B&lt;C&gt;&quot;D&quot;\""), std::string::npos) << text;
    EXPECT_NE(text.find("&#8364;"), std::string::npos) << "the euro sign as a reference";
    EXPECT_NE(text.find("donnees=\"/tmp/dossier &#233;t&#233;/&#8364;.csv\""), std::string::npos) << text;
    EXPECT_EQ(text.find("Orpheline"), std::string::npos);
    // A category's procedures follow the list's order, wherever they stand in it.
    EXPECT_LT(text.find("Doubler"), text.find("Seconde"));
    EXPECT_LT(text.find("Seconde"), text.find("Vide"));
}

TEST(ProcedureCatalogueFile, WrittenThenReadGivesTheSameCatalogue) {
    DataSet written;
    fillRich(written);
    DataSet read;
    std::string error;
    ASSERT_TRUE(readCatalogueText(read, catalogueText(written, kWhen), error)) << error;
    // Written in category order: "Seconde" comes before "Vide" and is numbered so.
    EXPECT_EQ(dump(read),
              "cat 0 Cultures & <prix>\n"
              "cat 1 \"Élevage\" \x80\n"
              "proc 0 [ ] Doubler l'assolement in Cultures & <prix> exe=/opt/mes outils/double.sh "
              "data=/tmp/dossier \xC3\xA9t\xC3\xA9/\xE2\x82\xAC.csv\n"
              "  elt 0 Blé|Céréales|Assolement|Production\n"
              "  elt 1 Blé|Céréales|Assolement|Production\n"
              "  elt 2 A&B<C>\"D\"|x|Produits|Formule\n"
              "proc 1 [ ] Seconde in Cultures & <prix> exe=/bin/prog data=/tmp/x.csv\n"
              "  elt 0 Total| |Autre|Effectifs et Assolements\n"
              "proc 2 [ ] Vide in \"Élevage\" \x80 exe= data=\n");
    EXPECT_TRUE(procedureCatalogue(read).CatalogueLu);
    // Written again, the bytes are the same.
    EXPECT_EQ(catalogueText(read, kWhen), catalogueText(written, kWhen));
}

// Categories and procedures are known by their depth, not their name: groupe and p are read like
// categorie and procedure. Inside a procedure the names do count: x:elt is an element in spite of
// its prefix, and autre is skipped. A second fichiers overrides the first, so the paths end as
// /new and /new.csv.
TEST(ProcedureCatalogueFile, ReadsAnyElementNamesSkippingCommentsAndBlanks) {
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n"
        "<TarvelProcedure>\n  <!-- a comment -->\n"
        "  <groupe nom=\"Un\">\n    <!-- between procedures -->\n"
        "    <p nom=\"A\">\n"
        "      <fichiers exe=\"/old\" donnees=\"/old.csv\"/>\n"
        "      <x:elt xmlns:x=\"urn:x\" nom=\"N1\" categorie=\"C\" famille=\"F\" nature=\"T\"/>\n"
        "      <autre truc=\"1\"/>\n"
        "      <fichiers exe=\"/new\" donnees=\"/new.csv\"/>\n"
        "      <elt nom=\"N2\" categorie=\"C\" famille=\"F\" nature=\"T\"><!-- c --></elt>\n"
        "    </p>\n    text between\n"
        "  </groupe>\n"
        "  <?pi something?>\n"
        "  <categorie nom=\"Deux\"><procedure nom=\"B\"/><procedure nom=\"\xE9t\xE9\"/></categorie>\n"
        "  <categorie nom=\"Trois\"/>\n"
        "</TarvelProcedure>\n";
    DataSet data;
    std::string error;
    ASSERT_TRUE(readCatalogueText(data, text, error)) << error;
    // Procedures are numbered through the whole file, not per category: B, the first one under
    // Deux, is 1. Trois has no procedure and is still kept. The byte \xE9 is é in the declared
    // ISO-8859-1.
    EXPECT_EQ(dump(data), "cat 0 Un\ncat 1 Deux\ncat 2 Trois\n"
                          "proc 0 [ ] A in Un exe=/new data=/new.csv\n"
                          "  elt 0 N1|C|F|T\n  elt 1 N2|C|F|T\n"
                          "proc 1 [ ] B in Deux exe= data=\n"
                          "proc 2 [ ] été in Deux exe= data=\n");
}

TEST(ProcedureCatalogueFile, AnEmptyCatalogueReadsAsNoCategory) {
    DataSet data;
    // Filled first, so that an empty result shows the reader replaces the old lists rather than
    // adding to them.
    fillRich(data);
    std::string error;
    ASSERT_TRUE(readCatalogueText(data, emptyCatalogueText(kWhen), error)) << error;
    EXPECT_EQ(dump(data), "");
}

// A refusal must leave nothing half done. In the "elt without nature" case the error lies inside a
// category and a procedure that are themselves good, so the lists may change only after the whole
// text has been accepted.
TEST(ProcedureCatalogueFile, RefusedFilesGiveTheReasonAndLeaveTheListsAlone) {
    struct Case {
        const char* name;
        std::string text;
        std::string reason;  // in the message
    };
    // The last case does without this declaration and is then UTF-8 by the XML rules. Its
    // reference names a character Windows-1252 lacks, and the file is refused rather than the
    // character replaced.
    const std::string head = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n";
    const std::vector<Case> cases = {
        {"not well-formed", head + "<TarvelProcedure><categorie nom=\"a\"></TarvelProcedure>", "illisible"},
        {"unclosed attribute", head + "<TarvelProcedure><categorie nom=\"a></categorie></TarvelProcedure>", "illisible"},
        {"empty", "", "illisible"},
        {"wrong root", head + "<Tarvel><categorie nom=\"a\"/></Tarvel>", "ce n'est pas un fichier TarvelProcedure"},
        {"category without nom", head + "<TarvelProcedure><categorie/></TarvelProcedure>",
         "<categorie> n'a pas d'attribut \"nom\""},
        {"procedure without nom", head + "<TarvelProcedure><categorie nom=\"a\"><procedure/></categorie></TarvelProcedure>",
         "<procedure> n'a pas d'attribut \"nom\""},
        {"fichiers without donnees",
         head + "<TarvelProcedure><categorie nom=\"a\"><procedure nom=\"p\"><fichiers exe=\"/x\"/></procedure>"
                "</categorie></TarvelProcedure>",
         "<fichiers> n'a pas d'attribut \"donnees\""},
        {"elt without nature",
         head + "<TarvelProcedure><categorie nom=\"a\"><procedure nom=\"p\">"
                "<elt nom=\"n\" categorie=\"c\" famille=\"f\"/></procedure></categorie></TarvelProcedure>",
         "<elt> n'a pas d'attribut \"nature\""},
        {"a character the code page lacks", "<TarvelProcedure><categorie nom=\"&#x4E2D;\"/></TarvelProcedure>",
         "caractère"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataSet data;
        fillRich(data);
        procedureCatalogue(data).CatalogueLu = false;
        const std::string before = dump(data);
        std::string error;
        EXPECT_FALSE(readCatalogueText(data, c.text, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(dump(data), before);
        EXPECT_FALSE(procedureCatalogue(data).CatalogueLu);
    }
}

// The default name keeps the data file's folder, or none if the path has none, and replaces the
// file name. A chosen name keeps its stem and gets .xml, whether it had another extension or none.
TEST(ProcedureCatalogueFile, NamesOfTheFile) {
    EXPECT_EQ(defaultCatalogueName("/home/u/fermes/Demo.tvl"), "/home/u/fermes/Procedures.xml");
    EXPECT_EQ(defaultCatalogueName("Demo.tvl"), "Procedures.xml");
    EXPECT_EQ(catalogueNameFromChoice("/a/b/Mes procs.txt"), "/a/b/Mes procs.xml");
    EXPECT_EQ(catalogueNameFromChoice("/a/b/liste"), "/a/b/liste.xml");
}

// Reading a missing file is not an error: the user is told once, an empty catalogue is written at
// that path and read, and the lists in memory give way to it. Here the filled catalogue is
// dropped.
TEST(ProcedureCatalogueOnDisk, AMissingFileIsCreatedEmptyThenRead) {
    TempFolder folder;
    const std::string path = (folder.path() / "Procedures.xml").string();
    DataSet data;
    fillRich(data);
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_TRUE(LireFichier(data, path, dialogs));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Je cree le fichier :  " + path);
    EXPECT_EQ(dump(data), "");
    EXPECT_EQ(procedureCatalogue(data).NomFichier, path);
    // LireFichier takes no time argument, so the text is checked just up to where the date begins.
    EXPECT_NE(folder.read("Procedures.xml").find("<TarvelProcedure>\r\n<!--"), std::string::npos);
}

TEST(ProcedureCatalogueOnDisk, ABadFileIsShownAndNeitherTheListsNorTheFileChange) {
    TempFolder folder;
    const std::string good = (folder.path() / "good.xml").string();
    const std::string bad = (folder.path() / "bad.xml").string();
    DataSet data;
    fillRich(data);
    folder.write("good.xml", catalogueText(data, kWhen));
    folder.write("bad.xml", "<TarvelProcedure><categorie nom=\"a\">");
    DataSet read;
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ASSERT_TRUE(LireFichier(read, good, dialogs));
    const std::string before = dump(read);
    EXPECT_FALSE(LireFichier(read, bad, dialogs));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("illisible"), std::string::npos) << dialogs.shown[0].text;
    EXPECT_EQ(dump(read), before);
    EXPECT_EQ(folder.read("bad.xml"), "<TarvelProcedure><categorie nom=\"a\">");
    // Later writes still go to the file the lists came from.
    EXPECT_EQ(procedureCatalogue(read).NomFichier, good);
}

// ouvrirCatalogue ignores its path once a catalogue has been read; LireFichier reads the given
// file whatever is in memory.
TEST(ProcedureCatalogueOnDisk, OpeningReadsOnceAndChoosingAnotherFileReadsIt) {
    TempFolder folder;
    DataSet one;
    addProcedure(one, addCategory(one, "Un"), "P1", "/a", "/b");
    DataSet two;
    addProcedure(two, addCategory(two, "Deux"), "P2", "/c", "/d");
    folder.write("one.xml", catalogueText(one, kWhen));
    folder.write("two.xml", catalogueText(two, kWhen));
    const std::string onePath = (folder.path() / "one.xml").string();
    const std::string twoPath = (folder.path() / "two.xml").string();

    DataSet data;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ouvrirCatalogue(data, onePath, dialogs));
    EXPECT_EQ(dump(data), dump(one));
    // Opened again: the lists in memory are the catalogue.
    ASSERT_TRUE(ouvrirCatalogue(data, twoPath, dialogs));
    EXPECT_EQ(dump(data), dump(one));
    // Chosen with "Les Procedures": read, and the writes go there.
    ASSERT_TRUE(LireFichier(data, twoPath, dialogs));
    EXPECT_EQ(dump(data), dump(two));
    EXPECT_EQ(procedureCatalogue(data).NomFichier, twoPath);
}

TEST(ProcedureCatalogueOnDisk, RewritesTheFileReadAndRefusesWithoutOne) {
    TempFolder folder;
    const std::string path = (folder.path() / "Procedures.xml").string();
    DataSet data;
    ScriptedDialogs dialogs;
    addCategory(data, "Seule");
    // Without a NomFichier there is nowhere to write: the call fails with a message, and no file
    // is made.
    EXPECT_FALSE(EcrireFichier(data, dialogs.then(tarvel::Dialogs::Answer::Ok)));
    EXPECT_NE(dialogs.shown.back().text.find("Aucun fichier des procédures"), std::string::npos);
    EXPECT_FALSE(tarvel::files::exists(path));

    dialogs.okToEveryMessage();
    ASSERT_TRUE(LireFichier(data, path, dialogs));
    // The read has just created an empty file and dropped "Seule", so what gets written is
    // fillRich's catalogue alone, hence 3 procedures at the end.
    fillRich(data);
    ASSERT_TRUE(EcrireFichier(data, dialogs));
    DataSet again;
    ASSERT_TRUE(LireFichier(again, path, dialogs));
    // Read back in category order, the same catalogue.
    EXPECT_EQ(catalogueText(again, kWhen), catalogueText(data, kWhen));
    EXPECT_EQ(procedureCatalogue(again).V_Procedure.Nbelt, 3);
}

// purgeData leaves the catalogue in place, and exchangeData does not move it to the other data
// set; reset clears it along with its file name.
TEST(ProcedureCatalogueInDataSet, OutlastsTheDataOfFilesButNotAReset) {
    DataSet data;
    fillRich(data);
    procedureCatalogue(data).NomFichier = "/x/Procedures.xml";
    const std::string before = dump(data);
    data.purgeData();
    EXPECT_EQ(dump(data), before);
    DataSet other;
    data.exchangeData(other);
    EXPECT_EQ(dump(data), before);
    EXPECT_EQ(dump(other), "");
    data.reset();
    EXPECT_EQ(dump(data), "");
    EXPECT_FALSE(procedureCatalogue(data).CatalogueLu);
    EXPECT_EQ(procedureCatalogue(data).NomFichier, "");
}

TEST(ProcedureModel, ACopyIsDeep) {
    DataSet data;
    CL_Categorie* cat = addCategory(data, "C");
    CL_Procedure* p = addProcedure(data, cat, "P", "/e", "/d");
    p->ajouteElt("A", "B", "C", "D");
    CL_Procedure copy(*p);
    EXPECT_EQ(copy.Nom, "P");
    // The category is shared, not copied: both procedures point to the same one, while each has
    // its own elements.
    EXPECT_EQ(copy.Categorie, cat);
    EXPECT_EQ(copy.Exe, "/e");
    EXPECT_EQ(copy.Donnees, "/d");
    ASSERT_EQ(copy.LesElts.Nbelt, 1);
    EXPECT_NE(copy.LesElts[0], p->LesElts[0]);
    EXPECT_EQ(copy.LesElts[0]->NomElt, "A");
    copy.LesElts[0]->NomElt = "changed";
    EXPECT_EQ(p->LesElts[0]->NomElt, "A");
}

}  // namespace
