// The activity, perennial, indicator and variation-set blocks of the XML export.

#include <algorithm>
#include <string>
#include <vector>

#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Espece.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Tendance.h"
#include "xml_blocks_fixture.h"

namespace xml_activities_test {

using xml_blocks_test::utf8;
using namespace tarvel::exchange;

// Builds the calendars, labour needs and trends that the tests add to the fixture's data set.
// Layout is checked on the raw text from activityBlocks, and structure by parsing exported() with
// pugixml, because a parser hides blanks and line ends.
class XmlActivityBlocks : public xml_blocks_test::XmlBlocksFixture {
protected:
    // Only this Part's blocks, for the byte-exact lines.
    std::string activityBlocks() {
        // A new CL_Xml for each call, so the text holds nothing from an earlier one. Only text()
        // is taken, so the file name plays no part.
        CL_Xml xml("unused.xml", data);
        writeActivityBlocks(xml);
        return xml.text();
    }

    CL_Calendrier* calendar(const std::string& name, std::vector<std::string> periods) {
        auto* c = new CL_Calendrier;
        c->Nom = name;
        for (const std::string& p : periods) {
            auto* period = new CL_Periode;
            period->Nom = p;
            c->V_Periode.insNouveau(period);
        }
        data.V_Calendrier.insNouveau(c);
        return c;
    }

    // Each row is a period of the calendar and each column a phase of the activity: {{1, 0},
    // {2.5f, 1234567}} on a two-phase activity gives the first period 1 and 0 and the second 2.5
    // and 1234567. The need is built from a.NbPhase and c, so the activity must have its phase
    // count and the calendar its periods beforehand.
    static void addLabourNeed(CL_Atelier& a, CL_Calendrier* c, const std::vector<std::vector<float>>& rows) {
        auto* need = new CL_BesTrav(a.NbPhase, c);
        need->NoCalendrier = c->No;
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t k = 0; k < rows[r].size(); ++k)
                need->Besoins->MetVal(static_cast<int>(r), static_cast<int>(k), rows[r][k]);
        a.V_BesTrav.ins(need);
    }

    CL_Tendance* trend(CL_Vecteur<CL_Tendance>& v, const std::string& name) {
        auto* t = new CL_Tendance;
        t->Nom = name;
        v.insNouveau(t);
        return t;
    }

    // Without an activity the line stands for the item alone and its nature is 0. The ten
    // percentages run from 100 to 109, so the written line shows their order as well as where it
    // stops.
    static CL_Delta* delta(CL_Tendance& t, CL_Item* item, CL_Atelier* a) {
        auto* d = new CL_Delta;
        d->Item = item;
        d->Atelier = a;
        d->Nature = a ? a->Nature : 0;
        for (int i = 0; i < 10; ++i) d->Pcent[i] = 100.0f + static_cast<float>(i);
        d->Pcent[10] = 555.0f;  // beyond the ten years: never written
        t.Lines->insNouveau(d);
        return d;
    }
};

// A variable trend is present and the text is still empty: no block leaves an empty element
// behind, lesAleas included.
TEST_F(XmlActivityBlocks, AnEmptyDataSetWritesNoneOfTheseBlocks) {
    trend(data.V_TendVar, "Variables seules");  // variable trends are never exported
    EXPECT_EQ(activityBlocks(), "");
}

TEST_F(XmlActivityBlocks, ActivitiesStandInTheirCategoriesWithTheirLines) {
    CL_Categorie* cereals = category(data.V_CatProduit, "Céréales");
    CL_Categorie* inputs = category(data.V_CatCharge, "Intrants");
    CL_Item* wheat = item(data.V_Produit, "Blé", cereals);
    CL_Item* straw = item(data.V_Produit, "Paille", cereals);
    CL_Item* seed = item(data.V_Charge, "Semence", inputs);
    CL_Item* harvest = item(data.V_Charge, "Récolte", inputs);
    // This category comes with the data set and is looked up, not created like the others.
    CL_Item* co2 = item(data.V_Externalite, "CO2", data.V_CatExternalite.trouve(kCatExternaliteNegative));

    CL_Categorie* winter = category(data.V_CatCulture, "Hiver");
    category(data.V_CatCulture, "Vide");
    CL_Atelier* ble = activity(data.V_Culture, 15, "Blé tendre", winter, 3);
    // Three phases of which the first is 0. Only the phases with a value are written, each with
    // its index counted from 0, so this line gives n=1 with 2.5 and n=2 with 70.
    CL_ItemParAtelier* grain = line(ble->V_Produit, wheat, {0, 2.5f, 70});
    line(ble->V_Produit, straw, {0, 0, 0});
    line(ble->V_Charge, seed, {180, 0, 0});
    auto* volume = new CL_ItemParAtelier;  // a charge by volume following the grain
    // The written charge takes its product name and category from this grain line, so the line
    // must exist before the charge points to it.
    volume->LigneProduit = grain;
    volume->Charge = harvest;
    volume->Valeurs = {0, 0, 1.5f};
    ble->V_ChargeVolume.insNouveau(volume);
    ble->V_ChargeVolume.insNouveau(new CL_ItemParAtelier);  // linked to nothing: skipped
    line(ble->V_Externalite, co2, {0, 0, 1});
    CL_Atelier* mustard = activity(data.V_Culture, 15, "Moutarde", winter, 1);
    mustard->Derobe = 1;
    line(mustard->V_Produit, wheat, {1});

    pugi::xml_document doc;
    parse(doc, exported());
    const pugi::xml_node block = this->block(doc, "LesCultures");
    ASSERT_TRUE(block);
    EXPECT_EQ(childNames(block), (std::vector<std::string>{"categorie", "categorie"}));
    const pugi::xml_node hiver = block.find_child_by_attribute("categorie", "nom", "Hiver");
    const pugi::xml_node vide = block.find_child_by_attribute("categorie", "nom", "Vide");
    ASSERT_TRUE(hiver);
    ASSERT_TRUE(vide);
    EXPECT_TRUE(childNames(vide).empty());
    EXPECT_EQ(childNames(hiver), (std::vector<std::string>{"Culture", "Culture"}));

    const pugi::xml_node culture = hiver.child("Culture");
    // pugixml gives names back in UTF-8, so expected names with accents go through utf8() while
    // plain ASCII ones are compared directly.
    EXPECT_EQ(culture.attribute("nom").value(), utf8("Blé tendre"));
    EXPECT_STREQ(culture.attribute("nbPhase").value(), "3");
    // No advance and no labour need: neither block.
    EXPECT_EQ(childNames(culture),
              (std::vector<std::string>{"LesProduits", "LesCharges", "LesChargesVolume", "LesExternalites"}));
    const pugi::xml_node products = culture.child("LesProduits");
    EXPECT_EQ(childNames(products), (std::vector<std::string>{"Produit", "Produit"}));
    const pugi::xml_node first = products.first_child();
    EXPECT_EQ(first.attribute("nom").value(), utf8("Blé"));
    EXPECT_EQ(first.attribute("categorie").value(), utf8("Céréales"));
    EXPECT_EQ(childNames(first), (std::vector<std::string>{"phase", "phase"}));
    EXPECT_STREQ(first.first_child().attribute("n").value(), "1");
    EXPECT_STREQ(first.first_child().attribute("val").value(), "2.5");
    EXPECT_STREQ(first.last_child().attribute("n").value(), "2");
    EXPECT_STREQ(first.last_child().attribute("val").value(), "70");
    // A line of zeros is its opening and closing lines only.
    EXPECT_TRUE(childNames(products.last_child()).empty());

    const pugi::xml_node byVolume = culture.child("LesChargesVolume");
    EXPECT_EQ(childNames(byVolume), (std::vector<std::string>{"Charge"}));
    const pugi::xml_node charge = byVolume.child("Charge");
    EXPECT_EQ(charge.attribute("nomProduit").value(), utf8("Blé"));
    EXPECT_EQ(charge.attribute("catProduit").value(), utf8("Céréales"));
    EXPECT_EQ(charge.attribute("nomCharge").value(), utf8("Récolte"));
    EXPECT_STREQ(charge.attribute("catCharge").value(), "Intrants");
    // With two names to give, the element uses nomProduit and nomCharge, and the plain nom of the
    // other lines must be absent.
    EXPECT_FALSE(charge.attribute("nom"));
    EXPECT_STREQ(charge.child("phase").attribute("val").value(), "1.5");

    const pugi::xml_node second = culture.next_sibling("Culture");
    EXPECT_EQ(childNames(second), (std::vector<std::string>{"derobe", "LesProduits"}));

    // An activity with no charge line has no LesCharges element; the head has its extra blank.
    const std::string text = activityBlocks();
    EXPECT_NE(text.find("<Culture  nom="), std::string::npos);
    EXPECT_NE(text.find("\r\n<derobe/>\r\n"), std::string::npos);
}

TEST_F(XmlActivityBlocks, AdvancesAndLabourNeedsFollowTheLines) {
    CL_Categorie* herds = category(data.V_CatAnimaux, "Lait");
    CL_Atelier* cows = activity(data.V_Animaux, 14, "Vaches", herds, 2);
    // With 2 as the first argument, 3 and 5 come out 12 higher, as debut 15 and fin 17; the amount
    // 150.5 is written as it is.
    cows->V_EEF.insNouveau(new CL_EEF(2, 3, 5, 150.5f));
    CL_Calendrier* cal = calendar("Saisons", {"Hiver", "Été"});
    addLabourNeed(*cows, cal, {{1, 0}, {2.5f, 1234567}});
    category(data.V_CatVivrier, "Manioc");

    pugi::xml_document doc;
    parse(doc, exported());
    const pugi::xml_node animal = block(doc, "LesAnimaux").child("categorie").child("Animal");
    ASSERT_TRUE(animal);
    EXPECT_EQ(childNames(animal), (std::vector<std::string>{"lesAvances", "lesBesTravail"}));
    const pugi::xml_node advance = animal.child("lesAvances").child("avance");
    EXPECT_STREQ(advance.attribute("debut").value(), "15");
    EXPECT_STREQ(advance.attribute("fin").value(), "17");
    EXPECT_STREQ(advance.attribute("valeur").value(), "150.5");
    const pugi::xml_node need = animal.child("lesBesTravail").child("besTravail");
    EXPECT_STREQ(need.attribute("nom").value(), "Saisons");
    EXPECT_STREQ(need.attribute("nbPhase").value(), "2");
    EXPECT_STREQ(need.attribute("nbPeriode").value(), "2");
    EXPECT_EQ(childNames(need), (std::vector<std::string>{"periode", "periode"}));
    EXPECT_EQ(need.last_child().attribute("nom").value(), utf8("Été"));

    const std::string text = activityBlocks();
    EXPECT_NE(text.find("<periode nom=\"Hiver\" valeur=\" 1 0 \"/>\r\n"), std::string::npos) << text;
    // The values of a period sit between blanks, one after each number. Six significant digits are
    // all that is kept here, so 1234567 becomes 1.23457e+06, where exchangeReal would write it in
    // full.
    EXPECT_NE(text.find(" valeur=\" 2.5 1.23457e+06 \"/>\r\n"), std::string::npos) << text;
    // A category vector with a category and no activity still gives its block.
    EXPECT_TRUE(block(doc, "LesVivriers").child("categorie"));
}

TEST_F(XmlActivityBlocks, PerennialsStandUnderTheirSpeciesWithoutAdvancesOrLabour) {
    CL_Categorie* fruits = category(data.V_CatProduit, "Fruits");
    CL_Item* apples = item(data.V_Produit, "Pommes", fruits);
    auto* apple = new CL_Espece;
    apple->Nom = "Pommier";
    data.V_Espece.insNouveau(apple);
    auto* pear = new CL_Espece;
    pear->Nom = "Poire & Coing";
    data.V_Espece.insNouveau(pear);
    CL_Atelier* golden = activity(data.V_Perenne, 16, "Golden", nullptr, 3);
    golden->Espece = apple;
    line(golden->V_Produit, apples, {0, 10, 30});
    // The advance, the labour need and the Derobe mark are set only to be left out: at the end
    // LesProduits must be the sole child of the perennial.
    golden->V_EEF.insNouveau(new CL_EEF(1, 1, 2, 5));
    addLabourNeed(*golden, calendar("Année", {"Tout"}), {{8, 8, 8}});
    golden->Derobe = 1;

    const std::string text = activityBlocks();
    EXPECT_NE(text.find("<LesPerennes>\r\n<Espece nom= \"Pommier\" >\r\n<Perenne nom= \"Golden\"  nbPhase= \"3\"  >\r\n"
                        "<LesProduits>\r\n"),
              std::string::npos)
        << text;
    // A species without perennials keeps its element, and the & in its name must be escaped for
    // the text to be valid XML; the parsed name below has the plain & again.
    EXPECT_NE(text.find("<Espece nom= \"Poire &amp; Coing\" >\r\n</Espece>\r\n</LesPerennes>\r\n"), std::string::npos)
        << text;

    pugi::xml_document doc;
    parse(doc, exported());
    const pugi::xml_node block = this->block(doc, "LesPerennes");
    EXPECT_EQ(childNames(block), (std::vector<std::string>{"Espece", "Espece"}));
    EXPECT_STREQ(block.last_child().attribute("nom").value(), "Poire & Coing");
    const pugi::xml_node perennial = block.child("Espece").child("Perenne");
    EXPECT_EQ(childNames(perennial), (std::vector<std::string>{"LesProduits"}));
}

TEST_F(XmlActivityBlocks, IndicatorsCarryTheirPrintedFormula) {
    CL_Categorie* eco = category(data.V_CatIndic, "Économie");
    category(data.V_CatIndic, "Vide");
    auto* indicator = new CL_Indicateur;
    indicator->Nom = "Marge €";
    indicator->Categorie = eco;
    // The indicator comes with a program of its own, held through a plain pointer, so that one is
    // deleted before the compiled one takes its place.
    delete indicator->Prog;
    indicator->Prog = data.Compilateur->takeProgram("SI (N > 0) N * 2 SINON 0");
    ASSERT_NE(indicator->Prog, nullptr);
    // Made different from the printed form to show that the export prints the text anew from the
    // program and stores it back in Texte.
    indicator->Prog->Texte = "texte tapé avant";
    data.V_Indicateur.insNouveau(indicator);

    const std::string text = activityBlocks();
    const std::string printed = "SI     " + std::string(8, ' ') + "( N   >  0.00) N   *  2.00\r\nSINON    0.00";
    // The text became the printed form, and the section closes right after it.
    EXPECT_EQ(indicator->Prog->Texte, printed);
    // The section closes directly after the last character of the formula: a line end put before
    // ]]> would become part of the formula on reading.
    EXPECT_NE(text.find("<formule>\r\n<![CDATA[\r\n" + printed + "]]>\r\n\r\n</formule>\r\n</indicateur>\r\n"),
              std::string::npos)
        << text;

    pugi::xml_document doc;
    parse(doc, exported());
    const pugi::xml_node block = this->block(doc, "LesIndicateurs");
    EXPECT_EQ(childNames(block), (std::vector<std::string>{"categorie", "categorie"}));
    const pugi::xml_node read = block.child("categorie").child("indicateur");
    EXPECT_EQ(read.attribute("nom").value(), utf8("Marge €"));
    std::string formula = textContent(read.child("formule"));
    // The leading line feed is the one written after the section opens. The CR LF pairs come back
    // as LF alone, as an XML parser turns line ends into LF.
    EXPECT_EQ(formula, "\n" + std::string("SI     ") + std::string(8, ' ') + "( N   >  0.00) N   *  2.00\nSINON    0.00");

    // Without a compiler the text goes as held, and stays safe inside its section.
    DataSet bare;
    auto* cat = new CL_Categorie;
    cat->Nom = "Tests";
    bare.V_CatIndic.insNouveau(cat);
    auto* raw = new CL_Indicateur;
    raw->Nom = "Brut";
    raw->Categorie = cat;
    // ]]> is what closes a CDATA section, so copied as it stands it would end the formula right
    // after the euro sign. The checks below want the whole text back from the parser and the held
    // text unchanged.
    raw->Prog->Texte = "[Prix en €]]> 2\r\n";
    bare.V_Indicateur.insNouveau(raw);
    CL_Xml xml("unused.xml", bare);
    writeActivityBlocks(xml);
    pugi::xml_document rawDoc;
    parse(rawDoc, xml.text());
    EXPECT_EQ(textContent(rawDoc.first_element_by_path("LesIndicateurs/categorie/indicateur/formule")),
              "\n" + utf8("[Prix en €]]> 2\n"));
    EXPECT_EQ(raw->Prog->Texte, "[Prix en €]]> 2\r\n");
}

// An indicator whose tree is as deep as it is long (as a database may bring one)
// exports its formula without recursion; one whose text would never end (each node
// the one before twice, which a file's check refuses) stops at the bound of terms.
TEST_F(XmlActivityBlocks, AnIndicatorOfAnyTreeExportsInTime) {
    CL_Categorie* eco = category(data.V_CatIndic, "Eco");
    // arg holds the indexes of the two operand nodes in the same tree, -1 for none.
    auto node = [](int code, int left, int right, float value) {
        Branche b;
        b.code = code;
        b.arg[0] = left;
        b.arg[1] = right;
        b.valeur = value;
        b.type = 302;
        return b;
    };
    for (bool doubling : {false, true}) {
        auto* indicator = new CL_Indicateur;
        indicator->Nom = doubling ? "Double" : "Longue";
        indicator->Categorie = eco;
        indicator->Prog->Arbre = new CL_Arbre(1, 10);
        indicator->Prog->Arbre->addNode(node(301, -1, -1, 1.0f));
        const int n = doubling ? 64 : 100000;
        // Each node refers back to the one before. In the long tree it adds node 0 to it, giving a
        // chain 99999 sums deep. In the doubling tree it adds the previous node to itself, so node
        // 1 stands for 2 terms, node 2 for 4 and node 63 for 2 to the power 63, far too many to
        // print.
        for (int i = 1; i < n; ++i) indicator->Prog->Arbre->addNode(node('+', i - 1, doubling ? i - 1 : 0, 0.0f));
        data.V_Indicateur.insNouveau(indicator);
    }
    const std::string text = activityBlocks();
    EXPECT_NE(text.find("\"Longue\""), std::string::npos);
    EXPECT_NE(text.find("\"Double\""), std::string::npos);
    const std::string& longOne = data.V_Indicateur[0]->Prog->Texte;
    // The long indicator went in first and is at index 0. Of its 100000 nodes all but node 0 are
    // sums, so a text printed in full has 99999 plus signs.
    EXPECT_EQ(static_cast<size_t>(std::count(longOne.begin(), longOne.end(), '+')), 99999u);
}

TEST_F(XmlActivityBlocks, VariationBlocksHoldOnlyTheKindsThatHaveSets) {
    struct Case {
        const char* name;
        // A pointer to member, so that each case can name one trend vector of a data set that is
        // created only in the loop.
        CL_Vecteur<CL_Tendance> DataSet::*vector;
        std::vector<std::string> path;  // from lesAleas down to the list
    };
    const std::vector<Case> cases = {
        {"quantity scenario of externalities", &DataSet::V_ScenQExt,
         {"lesAleasQuantite", "lesScenariosQuant", "lesExternalites"}},
        {"price trend of charges", &DataSet::V_TendPrixCharge, {"lesAleasPrix", "lesTendancesPrix", "lesCharges"}},
        {"price scenario of products", &DataSet::V_ScenPrixProd, {"lesAleasPrix", "lesScenariosPrix", "lesProduits"}},
        {"quantity trend of products", &DataSet::V_TendQProd, {"lesAleasQuantite", "lesTendancesQuant", "lesProduits"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A data set per case, with one set in one vector; another kind in the output would be one
        // that has no set.
        DataSet own;
        auto* t = new CL_Tendance;
        t->Nom = "Seul";
        (own.*c.vector).insNouveau(t);
        CL_Xml xml("unused.xml", own);
        writeActivityBlocks(xml);
        pugi::xml_document doc;
        parse(doc, xml.text());
        pugi::xml_node node = doc.child("lesAleas");
        ASSERT_TRUE(node);
        for (const std::string& name : c.path) {
            // Comparing the whole list of child names at each level, not just finding the wanted
            // one, shows that no empty sibling is written on the way down.
            EXPECT_EQ(childNames(node), std::vector<std::string>{name});
            node = node.child(name.c_str());
        }
        EXPECT_EQ(childNames(node), std::vector<std::string>{"tendance"});
    }
}

TEST_F(XmlActivityBlocks, TrendLinesNameTheirItemOrActivity) {
    CL_Categorie* cereals = category(data.V_CatProduit, "Céréales");
    CL_Item* wheat = item(data.V_Produit, "Blé", cereals);
    CL_Categorie* winter = category(data.V_CatCulture, "Hiver");
    CL_Atelier* ble = activity(data.V_Culture, 15, "Blé tendre", winter, 1);
    auto* apple = new CL_Espece;
    apple->Nom = "Pommier";
    data.V_Espece.insNouveau(apple);
    CL_Atelier* golden = activity(data.V_Perenne, 16, "Golden", nullptr, 3);
    golden->Espece = apple;

    CL_Tendance* rise = trend(data.V_TendPrixProd, "Hausse");
    delta(*rise, wheat, nullptr);
    // A set without lines is still written, as an opening and a closing line.
    trend(data.V_TendPrixProd, "Vide");
    CL_Tendance* yields = trend(data.V_TendQProd, "Rendements");
    // The same item twice, first for a crop and then for a perennial: the crop's line gives its
    // category in culture, the perennial's its species in espece.
    delta(*yields, wheat, ble);
    delta(*yields, wheat, golden);

    const std::string text = activityBlocks();
    // The ten percentages each have a blank after them, and the list ends at 109: the 555 that
    // delta puts in the eleventh place must not show.
    EXPECT_NE(text.find("<delta   nom=\"Blé\" categorie=\"Céréales\" valeur=\"100 101 102 103 104 105 106 "
                        "107 108 109 \"/>\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<tendance nom=\"Vide\">\r\n</tendance>\r\n"), std::string::npos) << text;

    pugi::xml_document doc;
    parse(doc, exported());
    const pugi::xml_node quantities = block(doc, "lesAleas").child("lesAleasQuantite");
    EXPECT_FALSE(block(doc, "lesAleas").child("lesAleasPrix").child("lesScenariosPrix"));
    const pugi::xml_node set = quantities.child("lesTendancesQuant").child("lesProduits").child("tendance");
    ASSERT_TRUE(set);
    const pugi::xml_node crop = set.child("delta");
    EXPECT_EQ(crop.attribute("nom").value(), utf8("Blé"));
    EXPECT_EQ(crop.attribute("atelier").value(), utf8("Blé tendre"));
    EXPECT_STREQ(crop.attribute("culture").value(), "Hiver");
    EXPECT_FALSE(crop.attribute("espece"));
    const pugi::xml_node perennial = crop.next_sibling("delta");
    EXPECT_STREQ(perennial.attribute("atelier").value(), "Golden");
    EXPECT_STREQ(perennial.attribute("espece").value(), "Pommier");
    EXPECT_FALSE(perennial.attribute("perenne"));
}

}  // namespace xml_activities_test
