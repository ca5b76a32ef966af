/*
 * Builds a small data set by hand, exports it through CL_Xml and checks the XML both as raw text
 * and as a parsed tree. SetUp runs before each test and fills the units, VAT rates, categories and
 * items in an order the tests rely on, since many of them reach elements by first_child or by
 * index. The raw text serves for spacing, line ends and escapes, which a parser would hide, and
 * the tree serves for names, order and values. Texts enter the model as Windows-1252 bytes and are
 * compared after asParsed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/CL_Xml.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "xml_test_support.h"

namespace {

// A dictionary with something in every block of its own, and a few names that
// XML reserves or that lie outside ISO-8859-1.
struct Dictionary : ::testing::Test {
    DataSet data;
    CL_SystemeUnite* tonnes = nullptr;
    CL_SystemeUnite* euros = nullptr;
    CL_Tva* normal = nullptr;

    // In Windows-1252 the byte E9 is é and 80 is the euro sign. With the ampersand, quotes and
    // angle brackets, one name covers both the escaping and the character conversion.
    static constexpr const char* kOddName = "Bl\xE9 & \"dur\" <bio> 5\x80";

    // Sets the name before insertion and hands the same pointer back, so callers go on filling an
    // element that already stands in its vector.
    template <class T>
    static T* add(CL_Vecteur<T>& vector, T* element, const std::string& name) {
        element->Nom = name;
        vector.insNouveau(element);
        return element;
    }
    CL_Categorie* category(CL_Vecteur<CL_Categorie>& vector, const std::string& name) {
        return add(vector, new CL_Categorie, name);
    }
    // cat is dereferenced without a test, so it must not be null, and its No is copied once, so
    // the category has to be inserted before the item is made.
    CL_Item* item(CL_Vecteur<CL_Item>& vector, CL_Categorie* cat, const std::string& name, float price = 0,
                  CL_SystemeUnite* system = nullptr, CL_Tva* tva = nullptr) {
        CL_Item* it = add(vector, new CL_Item, name);
        it->Categorie = cat;
        it->NoCategorie = cat->No;
        it->Prix = price;
        it->Systeme = system;
        it->Tva = tva;
        return it;
    }

    // Units and rates come first because the items hold pointers to them, and normal must be set
    // before SetUpHerd gives it to the cow.
    void SetUp() override {
        // The arguments are read back in this order as uAtelier, uEntreprise, uRegion, ratio21 and
        // ration32: q, t, kt, 0.1 and 1000. Items with this system show the middle unit, t.
        tonnes = new CL_SystemeUnite("q", "t", "kt", 0.1f, 1000);
        data.V_SystemeUnite.insNouveau(tonnes);
        euros = new CL_SystemeUnite("\x80", "k\x80", "M\x80", 1000, 1000);
        // Marks the unit as money: ValueFormats expects O here and N for the tonnes, which leave
        // the field at its default.
        euros->Monnaie = 'O';
        data.V_SystemeUnite.insNouveau(euros);
        normal = add(data.V_Tva, new CL_Tva, "Normal");
        normal->Taux = 20;
        add(data.V_Tva, new CL_Tva, "R&duit")->Taux = 5.5f;
        // TvaImmo is left unset, which LinesBuiltWhole relies on to see an empty name in the
        // TvaImmo element.
        data.TvaDefaut = normal;

        CL_Categorie* cereals = category(data.V_CatProduit, kOddName);
        CL_Categorie* vegetables = category(data.V_CatProduit, "L\xE9gumes");
        category(data.V_CatProduit, "Vide");
        // Vector order interleaves the categories.
        item(data.V_Produit, cereals, kOddName, 0.5f, tonnes, normal);
        // Stands between two cereals, so an export that followed the vector alone would put Tomate
        // before Orge. The tests expect it after, under its own category.
        item(data.V_Produit, vegetables, "Tomate", 100, tonnes, normal);
        // 1234567 has one digit more than the export prints and comes back as 1.23457e+06. The
        // null unit and rate come back as empty attributes, not as missing ones.
        item(data.V_Produit, cereals, "Orge", 1234567, nullptr, nullptr);
        item(data.V_Charge, category(data.V_CatCharge, "Engrais"), "Azote", 0.00001f, tonnes, normal);
        // No externality category is added here: index 1 is taken from those the data set already
        // holds, and the export names it Positive.
        item(data.V_Externalite, data.V_CatExternalite[1], "CO2", 0, tonnes);

        SetUpHerd(category(data.V_CatBestiaux, "Bovins"));

        auto* calendar = add(data.V_Calendrier, new CL_Calendrier, "Standard");
        auto* period = new CL_Periode;
        // Day and month are joined by a space in the export, so these give a debut of 1 3 and a
        // fin of 15 4.
        period->JDeb = 1, period->MDeb = 3, period->JFin = 15, period->MFin = 4;
        period->HpJ = 7.5f, period->PcentDispo = 80;
        calendar->V_Periode.insNouveau(period);

        item(data.V_Chstruct, category(data.V_CatChStruct, "Frais g\xE9n\xE9raux"), "Assurance", 0, nullptr, normal);
        item(data.V_RecFam, category(data.V_CatRecFam, "Salaires"), "Salaire", 0, nullptr, nullptr);
        item(data.V_Variable, category(data.V_CatVar, "Climat"), "Pluie", 0, tonnes);
        auto* apple = add(data.V_Espece, new CL_Espece, "Pommier");
        apple->DebAmor = 3, apple->DurAmor = 20, apple->NbPhase = 3;
        // Three entries for an NbPhase of 3; the phase attribute has a space after the last value
        // too.
        apple->Phase[0] = 1, apple->Phase[1] = 5, apple->Phase[2] = 10;
        item(data.V_TypeZone, category(data.V_CatTypeZone, "R\xE9gion"), "Nord");
    }

    // Two kinds: the first gives the second at 90 % (a second slot at 0 %), the
    // second comes from the first.
    void SetUpHerd(CL_Categorie* cattle) {
        auto* cow = new CL_Bestiaux;
        cow->Nom = "Vache", cow->Categorie = cattle, cow->NoCategorie = cattle->No;
        cow->Prix = 1200, cow->ValInv = 950.5f, cow->Tva = normal;
        // Donne holds the number of a kind not inserted yet: the cow takes number 0 and the calf,
        // inserted next, number 1. With the order reversed, the cow would give itself.
        cow->Donne[0] = 1, cow->DonnePcent[0] = 90;
        // Same target at 0 %, so this slot must yield no genere element.
        cow->Donne[1] = 1, cow->DonnePcent[1] = 0;
        data.V_Bestiaux.insNouveau(cow);
        auto* calf = new CL_Bestiaux;
        calf->Nom = "Veau", calf->Categorie = cattle, calf->NoCategorie = cattle->No;
        // Read after the cow's insertion, so it is her final number, 0.
        calf->NoOrigine = cow->No;
        data.V_Bestiaux.insNouveau(calf);
        category(data.V_CatBestiaux, "Ovins");
    }

    std::string exported() {
        CL_Xml xml("unused.xml", data);
        // A fixed clock keeps the text the same from run to run.
        xml.now = [] { return std::time_t(0); };
        return xml.document();
    }
};

// Compares the full list of the root's children, so a block that is missing, extra or out of place
// fails the test.
TEST_F(Dictionary, BlocksInOrderEachOnlyWithContent) {
    pugi::xml_document doc;
    pugi::xml_node root = parseExport(doc, exported());
    // No miscellaneous expense, receipt or family expense category: no block for them. The
    // species bring the perennials' block (empty of perennials) before the classifications.
    EXPECT_EQ(childNames(root),
              (std::vector<std::string>{"LesSystemeUnite", "LesTva", "LesTvaDefaut", "LesProduits", "LesCharges",
                                        "LesExternalites", "lesTroupeaux", "LesCalendriers", "LesChargesStructure",
                                        "LesRecettesPrivees", "LesVariables", "LesEspeces", "LesPerennes",
                                        "LesClassifications"}));
    EXPECT_EQ(childNames(root.child("LesSystemeUnite")), (std::vector<std::string>(2, "SystemeUnite")));
    EXPECT_EQ(childNames(root.child("LesTva")), (std::vector<std::string>(2, "tva")));
}

TEST_F(Dictionary, ItemsByCategoryInVectorOrderEmptyCategoryKept) {
    const std::string text = exported();
    pugi::xml_document doc;
    pugi::xml_node products = parseExport(doc, text).child("LesProduits");
    // Flattens the tree into one list, with items indented by two spaces, so one comparison checks
    // the categories, their order and which items each holds.
    std::vector<std::string> seen;
    for (pugi::xml_node cat : products.children("categorie")) {
        seen.push_back(cat.attribute("nom").value());
        for (pugi::xml_node it : cat.children()) seen.push_back(std::string("  ") + it.attribute("nom").value());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{asParsed(kOddName), "  " + asParsed(kOddName), "  Orge",
                                              asParsed("L\xE9gumes"), "  Tomate", "Vide"}));
    // A parser reads a self-closed element and an empty pair alike, so the two-line form of the
    // empty category is checked in the raw text.
    EXPECT_NE(text.find("<categorie nom=\"Vide\">\r\n</categorie>\r\n"), std::string::npos);
    EXPECT_EQ(std::string(doc.child("Tarvel").child("LesExternalites").find_child_by_attribute("categorie", "nom",
                                                                                               "Positive")
                              .child("Item")
                              .attribute("nom")
                              .value()),
              "CO2");
}

// Each attribute of the dictionary's elements as a parser reads it.
TEST_F(Dictionary, ValueFormats) {
    pugi::xml_document doc;
    pugi::xml_node root = parseExport(doc, exported());
    // first_child and last_child lean on the insertion order of SetUp: the first unit is the
    // tonnes and the first product category the cereals, with the oddly named item first and Orge
    // last.
    pugi::xml_node units = root.child("LesSystemeUnite").first_child();
    pugi::xml_node products = root.child("LesProduits").first_child();
    pugi::xml_node cow = root.child("lesTroupeaux").child("troupeau").child("animal");
    struct Case {
        pugi::xml_node node;
        const char* attribute;
        std::string expected;
    };
    // Numbers are expected with at most six significant digits and without trailing zeros: 20
    // stays 20, 5.5f gives 5.5 and 0.00001f gives 1e-05.
    const std::vector<Case> cases = {
        {units, "uAtelier", "q"},
        {units, "uEntreprise", "t"},
        {units, "uRegion", "kt"},
        {units, "ratio21", "0.1"},
        {units, "ration32", "1000"},
        {units, "monnaie", "N"},
        {units.next_sibling(), "uAtelier", asParsed("\x80")},
        {units.next_sibling(), "monnaie", "O"},
        {root.child("LesTva").first_child(), "taux", "20"},
        {root.child("LesTva").last_child(), "nom", "R&duit"},
        {root.child("LesTva").last_child(), "taux", "5.5"},
        {products.first_child(), "prix", "0.5"},
        {products.first_child(), "unite", "t"},
        {products.first_child(), "tva", "Normal"},
        {products.last_child(), "prix", "1.23457e+06"},
        {products.last_child(), "unite", ""},
        {products.last_child(), "tva", ""},
        {products.next_sibling().first_child(), "prix", "100"},
        {root.child("LesCharges").first_child().first_child(), "prix", "1e-05"},
        {cow, "valInv", "950.5"},
        {cow, "prix", "1200"},
        {cow, "tva", "Normal"},
        {cow.child("genere"), "no", "1"},
        {cow.child("genere"), "taux", "90"},
        {root.child("LesCalendriers").child("Calendrier"), "nom", "Standard"},
        {root.child("LesCalendriers").child("Calendrier").child("lesPeriodes").child("periode"), "debut", "1 3"},
        {root.child("LesCalendriers").child("Calendrier").child("lesPeriodes").child("periode"), "fin", "15 4"},
        {root.child("LesCalendriers").child("Calendrier").child("lesPeriodes").child("periode"), "heureParJour",
         "7.5"},
        {root.child("LesCalendriers").child("Calendrier").child("lesPeriodes").child("periode"), "pcentDispo", "80"},
        {root.child("LesChargesStructure").first_child().first_child(), "tva", "Normal"},
        {root.child("LesVariables").first_child().first_child(), "unite", "t"},
        {root.child("LesEspeces").child("Espece"), "debAmor", "3"},
        {root.child("LesEspeces").child("Espece"), "maxi", "20"},
        {root.child("LesEspeces").child("Espece"), "phase", "1 5 10 "},
        {root.child("LesClassifications").first_child(), "nom", asParsed("R\xE9gion")},
        {root.child("LesClassifications").first_child().first_child(), "nom", "Nord"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.node) << c.attribute;
        // pugixml returns an empty string for a missing attribute, so without this test the cases
        // that expect an empty unite or tva would pass when the attribute is absent.
        ASSERT_TRUE(c.node.attribute(c.attribute)) << c.node.name() << " has no " << c.attribute;
        EXPECT_EQ(std::string(c.node.attribute(c.attribute).value()), c.expected) << c.node.name() << " " << c.attribute;
    }
    // Set 1 has no price nor VAT, set 2 no unit, set 0 the name only.
    EXPECT_FALSE(root.child("LesVariables").first_child().first_child().attribute("prix"));
    EXPECT_FALSE(root.child("LesVariables").first_child().first_child().attribute("tva"));
    EXPECT_FALSE(root.child("LesChargesStructure").first_child().first_child().attribute("unite"));
    // Counting the attributes catches any extra one, which tests by name would miss.
    EXPECT_EQ(std::distance(root.child("LesClassifications").first_child().first_child().attributes_begin(),
                            root.child("LesClassifications").first_child().first_child().attributes_end()),
              1);
}

TEST_F(Dictionary, AnimalKindsWithOriginAndGivenKindsOnlyWhereSet) {
    pugi::xml_document doc;
    pugi::xml_node herds = parseExport(doc, exported()).child("lesTroupeaux");
    pugi::xml_node cattle = herds.child("troupeau");
    pugi::xml_node cow = cattle.find_child_by_attribute("animal", "nom", "Vache");
    pugi::xml_node calf = cattle.find_child_by_attribute("animal", "nom", "Veau");
    // One genere for two filled slots, since the second stands at 0 %, and no origine, since the
    // cow has none set.
    EXPECT_EQ(childNames(cow), std::vector<std::string>{"genere"});
    EXPECT_EQ(childNames(calf), std::vector<std::string>{"origine"});
    EXPECT_STREQ(calf.child("origine").attribute("no").value(), "0");
    // A category without kinds is still written.
    EXPECT_STREQ(cattle.next_sibling("troupeau").attribute("nom").value(), "Ovins");
    EXPECT_TRUE(cattle.next_sibling("troupeau").first_child().empty());
}

// The lines spelled out whole, byte for byte.
TEST_F(Dictionary, LinesBuiltWhole) {
    // The spacing, such as the blank after nom= and the two before the closing slash, vanishes in
    // a parser, so it is matched in the text itself.
    const std::string text = exported();
    for (const char* line : {
             "<LesTvaDefaut>\r\n<TvaDefaut nom= \"Normal\"  />\r\n<TvaImmo nom= \"\"  />\r\n</LesTvaDefaut>\r\n",
             "<troupeau nom=\"Bovins\">\r\n",
             "<origine no=\"0\"/>\r\n",
             "</animal>\r\n</troupeau>\r\n",
             "<Calendrier nom=\"Standard\">\r\n<lesPeriodes>\r\n",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_FALSE(hasBareLineFeed(text));
}

TEST_F(Dictionary, FixedAssetRateNamedWhenSetAndEscaped) {
    // Index 1 is the second rate added in SetUp. The raw text is searched because parsing would
    // undo the escape.
    data.TvaImmo = data.V_Tva[1];
    EXPECT_NE(exported().find("<TvaImmo nom= \"R&amp;duit\"  />\r\n"), std::string::npos);
}

}  // namespace
