#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "exchange/CL_Xml.h"
#include "exchange/xml_export.h"
#include "exchange/xml_text.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Calendrier.h"
#include "model/DataSet.h"
#include "../../support/scripted_dialogs.h"
#include "../../support/temp_folder.h"
#include "xml_test_support.h"

namespace {

using tarvel::exchange::formatReal;

struct Writer {
    DataSet data;
    CL_Xml xml{"unused.xml", data};
};

TEST(XmlPrimitives, WriteTheirBytesExactly) {
    const float reals[] = {1.5f, 0, 100};
    const int ints[] = {5, -2};
    const char letters[] = {'A', 'B'};
    struct Case {
        const char* name;
        std::function<void(CL_Xml&)> write;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Ouvre", [](CL_Xml& x) { x.Ouvre("LesTva"); }, "<LesTva>\r\n"},
        {"Ferme", [](CL_Xml& x) { x.Ferme("LesTva"); }, "</LesTva>\r\n"},
        {"OuvreAtt", [](CL_Xml& x) { x.OuvreAtt("troupeau", "nom", "Bovins"); }, "<troupeau nom=\"Bovins\">\r\n"},
        {"EltVide", [](CL_Xml& x) { x.EltVide("origine", "no", "3"); }, "<origine no=\"3\"/>\r\n"},
        {"AttChaine held", [](CL_Xml& x) { x.AttChaine("nom", std::string("Bl\xE9")); }, " nom=\"Bl\xE9\""},
        {"AttChaine plain", [](CL_Xml& x) { x.AttChaine("TypeAlea", "Sans"); }, " TypeAlea=\"Sans\"  "},
        {"AttCar", [](CL_Xml& x) { x.AttCar("pour", 'E'); }, " pour=\"E\"  "},
        {"AttReel", [](CL_Xml& x) { x.AttReel("taux", 5.5f); }, " taux=\"5.5\""},
        {"AttEntier", [](CL_Xml& x) { x.AttEntier("an", -3); }, " an=\"-3\""},
        {"AttEntier pair", [](CL_Xml& x) { x.AttEntier("debut", 1, 3); }, " debut=\"1 3\""},
        {"AttTableau reals", [&](CL_Xml& x) { x.AttTableau("valeur", reals, 3); }, " valeur=\"1.5 0 100 \""},
        {"AttTableau ints", [&](CL_Xml& x) { x.AttTableau("effectif", ints, 2); }, " effectif=\"5 -2 \""},
        {"AttTableau letters", [&](CL_Xml& x) { x.AttTableau("typeAnnee", letters, 2); }, " typeAnnee=\"A B \""},
        {"AttTableau none", [&](CL_Xml& x) { x.AttTableau("phase", ints, 0); }, " phase=\"\""},
        {"EcrireNotes empty", [](CL_Xml& x) { x.EcrireNotes("notes", ""); }, ""},
        {"EcrireNotes", [](CL_Xml& x) { x.EcrireNotes("notes", "Sol l\xE9ger"); },
         "<notes>\r\n<![CDATA[\r\nSol l\xE9ger\r\n]]>\r\n</notes>\r\n"},
        {"EcrireValeurs",
         [](CL_Xml& x) {
             const float v[] = {0, 12.5f, 999999};
             x.EcrireValeurs("effectif", v, 3);
         },
         "<effectif>0 12.5 999999 </effectif>\r\n"},
        {"EcrireValeurs only 0 and 999999",
         [](CL_Xml& x) {
             const float v[] = {0, 999999, 0};
             x.EcrireValeurs("effMax", v, 3);
         },
         ""},
    };
    for (const Case& c : cases) {
        Writer w;
        c.write(w.xml);
        EXPECT_EQ(w.xml.text(), c.expected) << c.name;
    }
}

TEST(XmlPrimitives, ListSkipsEmptySlotsAndWritesNothingForAnEmptyVector) {
    CL_Calendrier calendar;
    Writer w;
    auto writePeriod = [&w](const CL_Periode& p, std::string_view element) {
        w.xml.Texte("<");
        w.xml.Texte(element);
        w.xml.AttEntier("j", p.JDeb);
        w.xml.Texte("/>");
        w.xml.FinLigne();
    };
    w.xml.EcrireListe(calendar.V_Periode, "lesPeriodes", "periode", writePeriod);
    EXPECT_EQ(w.xml.text(), "");

    for (int day : {1, 2}) {
        auto* p = new CL_Periode;
        p->JDeb = day;
        calendar.V_Periode.insNouveau(p);
    }
    calendar.V_Periode.ins(nullptr);
    w.xml.EcrireListe(calendar.V_Periode, "lesPeriodes", "periode", writePeriod);
    EXPECT_EQ(w.xml.text(), "<lesPeriodes>\r\n<periode j=\"1\"/>\r\n<periode j=\"2\"/>\r\n</lesPeriodes>\r\n");
}

TEST(XmlValueFormats, RealsAreShortestOfSixDigitsWithAPoint) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0.5, "0.5"},          {100, "100"},         {1234567, "1.23457e+06"}, {0.00001, "1e-05"},
        {2000000, "2e+06"},    {123456, "123456"},   {0.0001, "0.0001"},       {-3.25, "-3.25"},
        {0, "0"},              {0.1f, "0.1"},        {33.333333f, "33.3333"},  {999999, "999999"},
        {1e-30, "1e-30"},      {-0.000123456, "-0.000123456"},
        // whole numbers, written the quick way, read as %g gives them
        {-0.0, "-0"},          {-999999, "-999999"}, {1000000, "1e+06"},      {-1000000, "-1e+06"},
        {999999.5, "1e+06"},   {-42, "-42"},         {1e15, "1e+15"},
        // the export holds numbers only: what is none counts 0
        {std::numeric_limits<double>::infinity(), "0"}, {-std::numeric_limits<double>::infinity(), "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    // A decimal comma in the C locale must not reach the file.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* locale : {"fr_FR.UTF-8", "de_DE.UTF-8", "C"})
        if (std::setlocale(LC_NUMERIC, locale)) break;
    for (const Case& c : cases) EXPECT_EQ(formatReal(c.value), c.expected) << c.value;
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(XmlEscaping, AttributeValuesAndCdataTable) {
    struct Case {
        const char* name;
        std::string text, attribute, cdata;
    };
    const std::vector<Case> cases = {
        {"reserved", "a&b<c>d\"e", "a&amp;b&lt;c&gt;d&quot;e", "a&b<c>d\"e"},
        {"Latin-1 as is", "\xE9\xE0\xFF\xA0", "\xE9\xE0\xFF\xA0", "\xE9\xE0\xFF\xA0"},
        {"euro and oe", "5\x80 \x9C", "5&#8364; &#339;", "5]]>&#8364;<![CDATA[ ]]>&#339;<![CDATA["},
        {"undefined byte", "\x81", "&#129;", "]]>&#129;<![CDATA["},
        {"tab and breaks", "a\tb\r\nc\nd", "a&#9;b&#13;&#10;c&#10;d", "a\tb\r\nc\r\nd"},
        {"lone CR", "a\rb", "a&#13;b", "a\r\nb"},
        {"controls left out", std::string("a\x01\x1F\x00z", 5), "az", "az"},
        {"CDATA end", "x]]>y]]", "x]]&gt;y]]", "x]]]]><![CDATA[>y]]"},
    };
    for (const Case& c : cases) {
        std::string attribute, cdata;
        tarvel::exchange::appendEscaped(attribute, c.text);
        tarvel::exchange::appendCdataContent(cdata, c.text);
        EXPECT_EQ(attribute, c.attribute) << c.name;
        EXPECT_EQ(cdata, c.cdata) << c.name;
    }
}

// The texts a parser reads back are the model's, whatever they hold.
TEST(XmlEscaping, TextsReadBackEqualToTheModels) {
    const std::string name = "Bl\xE9 & \"dur\" <bio> 5\x80 \x9C";
    const std::string notes = "Prix en \x80\r\nfin ]]> puis ]]]> & <b>\tl\xE0";
    Writer w;
    w.xml.Ouvre("Tarvel");
    w.xml.Texte("<a");
    w.xml.AttChaine("nom", name);
    w.xml.AttChaine("plain", name.c_str());
    w.xml.Texte(">");
    w.xml.FinLigne();
    w.xml.EcrireNotes("notes", notes);
    w.xml.Ferme("a");
    w.xml.Ferme("Tarvel");

    pugi::xml_document doc;
    pugi::xml_node a = parseExport(doc, w.xml.text()).child("a");
    EXPECT_EQ(std::string(a.attribute("nom").value()), asParsed(name));
    EXPECT_EQ(std::string(a.attribute("plain").value()), asParsed(name));
    // The section's own line ends stand around the text; the parser gives LF for CR LF.
    std::string expected = "\n" + asParsed(notes) + "\n";
    for (size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.erase(at, 1);
    EXPECT_EQ(textContent(a.child("notes")), expected);
    EXPECT_FALSE(hasBareLineFeed(w.xml.text()));
}

std::time_t fixedClock() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST(XmlDocument, FrameOfAnEmptyDataSet) {
    Writer w;
    w.xml.now = fixedClock;
    const std::string doc = w.xml.document();
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?> \r\n<Tarvel>\r\n<!--04/03/2026 09:05:07-->\r\n";
    EXPECT_EQ(doc.substr(0, head.size()), head);
    EXPECT_TRUE(doc.ends_with("</Tarvel>\r\n"));
    EXPECT_FALSE(hasBareLineFeed(doc));
    // The two blocks always written; no default rate gives an empty name.
    EXPECT_NE(doc.find("<LesTvaDefaut>\r\n<TvaDefaut nom= \"\"  />\r\n<TvaImmo nom= \"\"  />\r\n</LesTvaDefaut>\r\n"),
              std::string::npos);
    EXPECT_NE(doc.find("<lesTroupeaux>\r\n</lesTroupeaux>\r\n"), std::string::npos);
    // document() starts again each time.
    EXPECT_EQ(w.xml.document(), doc);

    pugi::xml_document parsed;
    pugi::xml_node root = parseExport(parsed, doc);
    // An empty data set keeps the two fixed externality categories.
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"LesTvaDefaut", "LesExternalites", "lesTroupeaux"}));
}

TEST(XmlDocument, WrittenToItsFileAndAnUnwritableTargetLeavesTheOldFile) {
    TempFolder folder;
    Writer w;
    w.xml.FileName = (folder.path() / "export.xml").string();
    std::string error;
    w.xml.now = [] { return std::time_t(1700000000); };
    ASSERT_TRUE(w.xml.EcrireFichier(error)) << error;
    EXPECT_EQ(folder.read("export.xml"), w.xml.document());

    // A target in a missing folder: nothing written, a reason given.
    w.xml.FileName = (folder.path() / "missing" / "export.xml").string();
    EXPECT_FALSE(w.xml.EcrireFichier(error));
    EXPECT_FALSE(error.empty());

    // A file that may not be replaced keeps its bytes.
    folder.write("old.xml", "old export");
    std::filesystem::permissions(folder.path() / "old.xml", std::filesystem::perms::owner_read);
    w.xml.FileName = (folder.path() / "old.xml").string();
    error.clear();
    EXPECT_FALSE(w.xml.EcrireFichier(error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(folder.read("old.xml"), "old export");
}

// A large export goes to its file in many pieces: the file holds the very
// document that is built whole in memory.
TEST(XmlDocument, ALargeExportWrittenInPiecesIsTheWholeDocument) {
    TempFolder folder;
    Writer w;
    for (int i = 0; i < 120; ++i) {
        auto* farm = new CL_Agriculteur;
        farm->Nom = "Ferme " + std::to_string(i);
        farm->Notes = std::string(9000, static_cast<char>('a' + i % 26));
        w.data.V_Agriculteur.insNouveau(farm);
    }
    w.xml.now = [] { return std::time_t(1700000000); };
    w.xml.FileName = (folder.path() / "large.xml").string();
    std::string error;
    ASSERT_TRUE(w.xml.EcrireFichier(error)) << error;
    const std::string whole = w.xml.document();
    ASSERT_GT(whole.size(), size_t{3} * (256 << 10));
    EXPECT_TRUE(folder.read("large.xml") == whole) << folder.read("large.xml").size() << " bytes of " << whole.size();
}

TEST(XmlExport, TellsWhyTheFileWasNotWritten) {
    TempFolder folder;
    DataSet data;
    {
        ScriptedDialogs dialogs;
        dialogs.okToEveryMessage();
        EXPECT_FALSE(tarvel::exchange::exportXml(data, (folder.path() / "no" / "such.xml").string()));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_NE(dialogs.shown[0].text.find("such.xml"), std::string::npos);
        EXPECT_EQ(dialogs.shown[0].icon, tarvel::Dialogs::Icon::Error);
    }
    ScriptedDialogs quiet;
    const std::string path = (folder.path() / "ok.xml").string();
    EXPECT_TRUE(tarvel::exchange::exportXml(data, path));
    pugi::xml_document doc;
    EXPECT_TRUE(parseExport(doc, folder.read("ok.xml")));
}

}  // namespace
