// The farm and set-of-farms blocks of the XML export.

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/CL_Trad.h"
#include "datafile/CL_ES.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Emprunt.h"
#include "model/CL_EnCours.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Espece.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_PolStock.h"
#include "model/CL_Sub.h"
#include "model/CL_Tendance.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "xml_blocks_fixture.h"

namespace xml_farms_test {

using xml_blocks_test::utf8;

// Adds to the shared fixture a product category, one product and a VAT rate, with helpers that
// find a farm in the parsed document and compare its attributes whole. Accented literals go
// straight into the model and pass through utf8() on the expected side, so they have to be
// Windows-1252 bytes in the built test.
class XmlFarmBlocks : public xml_blocks_test::XmlBlocksFixture {
protected:
    CL_Categorie* cereals = nullptr;
    CL_Item* wheat = nullptr;
    CL_Tva* normal = nullptr;

    // The base SetUp goes first, as it attaches the compiler to data. The category is inserted
    // before the product because item() copies its No.
    void SetUp() override {
        XmlBlocksFixture::SetUp();
        cereals = category(data.V_CatProduit, "Céréales");
        wheat = item(data.V_Produit, "Blé", cereals);
        normal = new CL_Tva;
        normal->Nom = "Normal";
        normal->Taux = 20;
        data.V_Tva.insNouveau(normal);
    }

    // Name and variant together tell farms apart, so a test may reuse a name. The first year is
    // fixed at 2024, which the definition test expects back as An_0; the constructor has already
    // made DefSim.
    CL_Agriculteur* farm(const std::string& name, int variant = 0) {
        auto* f = new CL_Agriculteur;
        f->Nom = name;
        f->NoVariante = variant;
        f->DefSim->An_0 = 2024;
        data.V_Agriculteur.insNouveau(f);
        return f;
    }

    // Sets no name: it returns the inserted element so that callers fill it in place, before
    // exported() reads the model.
    template <class T>
    static T* add(CL_Vecteur<T>& v, T* e) {
        v.insNouveau(e);
        return e;
    }

    // The farm element of that name and variant.
    static pugi::xml_node farmNode(const pugi::xml_document& doc, const std::string& name, int variant) {
        // as_int gives 0 for a missing attribute, so variant 0 would also match a farm without
        // noVariante. No match gives an empty node, on which further pugixml lookups yield empty
        // results instead of failing.
        for (const pugi::xml_node& f : doc.child("Tarvel").child("LesAgriculteurs").children("agriculteur"))
            if (f.attribute("nom").value() == utf8(name) && f.attribute("noVariante").as_int() == variant) return f;
        return {};
    }

    // The attributes of an element, as read back.
    static std::map<std::string, std::string> attributes(const pugi::xml_node& node) {
        // A map drops the order of the attributes but keeps the full set, so comparing two of them
        // fails on an extra attribute as well as on a missing or wrong one.
        std::map<std::string, std::string> out;
        for (const pugi::xml_attribute& a : node.attributes()) out[a.name()] = a.value();
        return out;
    }
    using Attributes = std::map<std::string, std::string>;
};

TEST_F(XmlFarmBlocks, FarmsFollowOneAnotherOnTheLineTheirElementEnds) {
    // Two farms of one name, told apart by noVariante, so the text shows where one element ends
    // and the next begins.
    farm("Ferme du Moulin");
    farm("Ferme du Moulin", 1);
    const std::string text = exported();
    EXPECT_NE(text.find("<LesAgriculteurs>\r\n<agriculteur  nom=\"Ferme du Moulin\" noVariante=\"0\">\r\n<definition"),
              std::string::npos)
        << text;
    // A farm closes without a line end: the next farm, or the closing tag of the list, follows on
    // the same line. A parser would not show this, hence the search in the text.
    EXPECT_NE(text.find("</definition>\r\n</agriculteur><agriculteur  nom=\"Ferme du Moulin\" noVariante=\"1\">\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("</agriculteur></LesAgriculteurs>\r\n"), std::string::npos) << text;

    pugi::xml_document doc;
    parse(doc, text);
    EXPECT_EQ(childNames(block(doc, "LesAgriculteurs")), (std::vector<std::string>{"agriculteur", "agriculteur"}));
    // Nothing but its definition for a farm that holds nothing.
    const pugi::xml_node plain = farmNode(doc, "Ferme du Moulin", 1);
    EXPECT_EQ(childNames(plain), std::vector<std::string>{"definition"});
    // No set was added, so the whole block must be left out, not written empty.
    EXPECT_FALSE(block(doc, "LesEnsembles"));
}

TEST_F(XmlFarmBlocks, TheDefinitionNamesTheKindOfVariationAndTheChosenScenarios) {
    // The production scenario is made first and the price one second, while SPCharge is expected
    // before SQProd: the order comes from the export and not from the insertion.
    auto* scenario = new CL_Tendance;
    scenario->Nom = "Sécheresse";
    data.V_ScenQProd.insNouveau(scenario);
    auto* prices = new CL_Tendance;
    prices->Nom = "Prix bas";
    data.V_ScenPrixCharge.insNouveau(prices);
    struct Case {
        int kind;
        const char* typeAlea;  // null: no attribute
    };
    // 0 to 2 have names; 3 and -1 lie just outside on either side and must leave TypeAlea out
    // rather than write some text.
    const std::vector<Case> cases = {{0, "Sans"}, {1, "Tendance"}, {2, "Enchainement"}, {3, nullptr}, {-1, nullptr}};
    // The farms are all made before a single export; the kind in their name lets the second loop
    // find them again.
    for (const Case& c : cases) {
        CL_Agriculteur* f = farm("Kind " + std::to_string(c.kind));
        f->DefSim->TypeAlea = c.kind;
        f->DefSim->NbAnSim = 20;
        f->DefSim->MDeb = 7;
        f->DefSim->AnCalage = 2;
        f->DefSim->ScenQProd = scenario;
        f->DefSim->ScenPrixCharge = prices;
        // Copies ten characters with no terminating null, so Chaine counts as ten letters and not
        // as a C string. It is filled for all the kinds, which shows that enchainement depends on
        // the kind and not on the content.
        std::copy_n("ABCDEFGHIJ", 10, f->DefSim->Chaine);
    }
    pugi::xml_document doc;
    parse(doc, exported());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const pugi::xml_node def = farmNode(doc, "Kind " + std::to_string(c.kind), 0).child("definition");
        ASSERT_TRUE(def);
        Attributes expected = {{"An_0", "2024"}, {"NbAnSim", "20"}, {"MDeb", "7"}, {"AnCalage", "2"}};
        // Added only when a name is expected, so for 3 and -1 the full comparison fails if the
        // attribute appears.
        if (c.typeAlea) expected["TypeAlea"] = c.typeAlea;
        EXPECT_EQ(attributes(def), expected);
        std::vector<std::string> children = {"alea", "alea"};
        if (c.kind == 2) children.push_back("enchainement");
        EXPECT_EQ(childNames(def), children);
        // The scenarios in the order of the codes.
        EXPECT_EQ(attributes(def.first_child()), (Attributes{{"SPCharge", "Prix bas"}}));
        EXPECT_EQ(attributes(def.first_child().next_sibling()), (Attributes{{"SQProd", utf8("Sécheresse")}}));
        if (c.kind == 2) {
            // A space follows each letter, the last one included.
            EXPECT_STREQ(def.child("enchainement").attribute("typeAnnee").value(), "A B C D E F G H I J ");
        }
    }
}

// Fills one farm with rows of many kinds, exports once, then checks the order of the blocks, the
// attributes of sample rows and the line layout. The activities and items are made first, because
// the farm's rows point to them.
TEST_F(XmlFarmBlocks, EveryRowKindOfAFarmIsWritten) {
    CL_Categorie* winter = category(data.V_CatCulture, "Hiver");
    CL_Atelier* ble = activity(data.V_Culture, 15, "Blé tendre", winter, 1);
    CL_Categorie* dairy = category(data.V_CatAnimaux, "Lait");
    CL_Atelier* cows = activity(data.V_Animaux, 14, "Vaches", dairy, 1);
    auto* apple = new CL_Espece;
    apple->Nom = "Pommier";
    data.V_Espece.insNouveau(apple);
    // No category: a perennial is named by its species, so its planting is expected with espece
    // and without categorie.
    CL_Atelier* golden = activity(data.V_Perenne, 16, "Golden", nullptr, 3);
    golden->NoEspece = apple->No;
    golden->Espece = apple;
    CL_Categorie* tubers = category(data.V_CatVivrier, "Tubercules");
    CL_Atelier* cassava = activity(data.V_Vivrier, 17, "Manioc", tubers, 2);
    cassava->NoEspece = 0;  // the apple tree's number, but a pluriannual crop has no species
    // If the apple tree had another number, cassava's 0 would point to no species and a row
    // without espece would prove nothing.
    ASSERT_EQ(apple->No, 0);
    CL_Categorie* misc = category(data.V_CatVar, "Divers");
    CL_Item* workers = item(data.V_Variable, "Salariés", misc);
    CL_Categorie* region = category(data.V_CatTypeZone, "Région");
    CL_Item* north = item(data.V_TypeZone, "Nord", region);
    CL_Item* south = item(data.V_TypeZone, "Sud", region);
    CL_Categorie* cattle = category(data.V_CatBestiaux, "Bovins");
    auto* cow = new CL_Bestiaux;
    cow->Nom = "Vache";
    cow->Categorie = cattle;
    data.V_Bestiaux.insNouveau(cow);

    CL_Agriculteur* f = farm("Ferme");
    // XML parsers turn a carriage return plus line feed into a line feed alone, so this is
    // expected back with bare line feeds, between the line breaks the export puts around the
    // notes.
    f->Notes = "Deux lignes\r\nde notes";
    f->LstCritere = {north, south};
    auto* area = add(f->Assolement, new CL_Valeur(ble));
    area->Valeur[0] = 12;
    add(f->Assolement, new CL_Valeur(ble));  // all zero: nothing
    auto* herdRow = add(f->LesAnimaux, new CL_Valeur(cows));
    // The index goes out as annee: 12 at index 0 gives annee 0 above, and 30 at index 9 gives
    // annee 9 here.
    herdRow->Valeur[9] = 30;
    auto* orchard = add(f->LesPerennes, new CL_Verger);
    orchard->Atelier = golden;
    orchard->Surface = 2.5f;
    orchard->AnPlant = 2010;
    orchard->AnArr = 2035;
    // A planting with nothing but its activity is still written, unlike a row of zeros in
    // Assolement; its AnArr of 0 is what the text search further down looks for.
    add(f->LesPerennes, new CL_Verger)->Atelier = golden;
    auto* field = add(f->LesVivriers, new CL_Verger);
    field->Atelier = cassava;
    field->Surface = 1;
    field->AnPlant = 2024;
    // The field comes out with AnPlant 2024 and duree 2, and without the AnArr and espece that an
    // orchard shows.
    field->AnArr = 2026;

    auto* herd = new CL_Troupeau;
    herd->CatBestiaux = cattle;
    auto* breeders = new CL_InvAni;
    breeders->Animal = cow;
    breeders->effectif[0] = 40;
    // Indexes 0 and 10 are the two ends of the eleven values written, so the text reads 40, nine
    // zeros, 42.
    breeders->effectif[10] = 42;
    herd->LesInvAni.insNouveau(breeders);
    auto* idle = new CL_InvAni;  // maxima of 999999 and zeros elsewhere: no array
    idle->Animal = cow;
    idle->Reproducteur = 'N';
    herd->LesInvAni.insNouveau(idle);
    f->LesTroupeaux.add(herd);

    struct FormulaList {
        CL_Vecteur<CL_Formule>* rows;
        const char* list;
        const char* element;
    };
    // The order of this table counts: it is the order in which the blocks are expected in the
    // farm. Both family lists use RecetteFamiliale for their rows, so the enclosing list is what
    // tells them apart.
    const std::vector<FormulaList> formulaLists = {
        {&f->LesProduits, "LesProduits", "Produit"},
        {&f->LesCharges, "LesCharges", "Charge"},
        {&f->LesChargesStruct, "LesChargesStruct", "ChargeStruct"},
        {&f->LesRecettesDiverses, "LesRecettesDiverses", "RecetteDiverse"},
        {&f->LesDepensesDiverses, "LesDepensesDiverses", "DepenseDiverse"},
        {&f->LesRecettesFamiliales, "LesRecettesFamiliales", "RecetteFamiliale"},
        {&f->LesDepensesFamiliales, "LesDepensesFamiliales", "RecetteFamiliale"},
        {&f->LesExternalitesPositives, "LesExternalitesPositives", "ExternalitePositive"},
        {&f->LesExternalitesNegatives, "LesExternalitesNegatives", "ExternaliteNegative"},
    };
    for (size_t k = 0; k < formulaLists.size(); ++k) {
        auto* row = add(*formulaLists[k].rows, new CL_Formule);
        row->Item = wheat;
        // A different value per list, from 1 for LesProduits to 9 for LesExternalitesNegatives, so
        // rows written from the wrong list show up. LesDepensesFamiliales, at k = 6, gets the 7
        // expected below.
        row->Valeur[3] = static_cast<float>(k + 1);
    }
    auto* variable = add(f->LesVariables, new CL_Valeur);
    variable->Variable = workers;
    variable->Valeur[1] = 0.5f;

    // Bought and not sold: its expected row has no valVente or dateVente. Month and year are
    // joined, so 3 and 2020 give a dateAchat of 3 2020.
    auto* tractor = add(f->LesMateriels, new CL_Immo);
    tractor->Nom = "Tracteur";
    tractor->ValAchat = 80000;
    tractor->MAchat = 3;
    tractor->AAchat = 2020;
    tractor->Tva = normal;
    tractor->TypeAmor = 'L';
    tractor->Duree = 7;
    auto* sold = add(f->LesMateriels, new CL_Immo);
    sold->Nom = "Remorque";
    sold->ValVente = 1500;
    sold->MVente = 9;
    sold->AVente = 2026;
    // The place in this list is the year: ten blank entries are added and only index 4 gets a
    // value, so a single petitMateriel with an equal to 4 must come out.
    for (int i = 0; i < 10; ++i) add(f->LesPetitsMateriels, new CL_Petit);
    f->LesPetitsMateriels[4]->ValAchat = 300;
    f->LesPetitsMateriels[4]->Tva = normal;
    // The lines must exist before they are indexed by the EmpGlobal names. Two of them get a
    // value, in years 10 and 0, and the others must not be written.
    fillEmptySummaryLines(f->LesEmpGlobaux, EmpGlobal::lineCount);
    f->LesEmpGlobaux[EmpGlobal::InteretCT]->Val[10] = 12;
    f->LesEmpGlobaux[EmpGlobal::NouveauCT]->Val[0] = 5000;

    // Pour is left at its default, which is expected back as E; the short-term loan below sets P
    // to show the other case.
    auto* lt = add(f->LesEmpruntsLT, new CL_EmpLT);
    lt->Nom = "Bâtiment";
    lt->Montant = 100000;
    lt->MReal = 1;
    lt->AReal = 2024;
    lt->MRemb = 1;
    lt->ARemb = 2025;
    lt->Duree = 15;
    lt->Taux = 3.5f;
    lt->Duree2 = 5;
    lt->Taux2 = 4;
    lt->Type = "C";
    auto* ct = add(f->LesEmpruntsCT, new CL_EmpCT);
    ct->Nom = "Campagne";
    ct->Montant = 20000;
    ct->Taux = 5;
    ct->Pour = 'P';
    auto* sub = add(f->LesSubventions, new CL_Sub);
    sub->Nom = "Installation";
    sub->Montant = 8000;
    sub->Duree = 5;
    auto* overdraft = add(f->LesOccc, new CL_Occc);
    // Exported one lower: an Ex of 3 gives an equal to 2.
    overdraft->Ex = 3;
    overdraft->Montant = 10000;
    overdraft->Pcent = 25;
    auto* placement = add(f->LesPlacements, new CL_Plact);
    placement->Nom = "Livret";
    placement->Montant = 3000;
    // The term goes out as remboursement, 6 2030, and the start date left unset as 0 0.
    placement->MTerme = 6;
    placement->ATerme = 2030;
    placement->Type = 'A';
    auto* receivable = add(f->LesCreances, new CL_EnCours);
    receivable->Item = wheat;
    receivable->Valeur = 1200;
    receivable->MPaie = 2;
    receivable->APaie = 2024;
    receivable->enStock = 'O';
    // Leaves the date and enStock at their defaults, expected back as 0 0 and N, where the
    // receivable sets them.
    auto* payable = add(f->LesDettes, new CL_EnCours);
    payable->Item = wheat;
    payable->Valeur = 300;
    auto* stock = add(f->LesStocks, new CL_StockIni);
    stock->Item = wheat;
    stock->quantite[0] = 50;
    stock->prixRevient[0] = 180;
    // A quantity without a cost still counts as a year with a value: years 0 and 2 each give a
    // Stock element and the empty year between them gives none.
    stock->quantite[2] = 10;
    auto* policy = add(f->LesPolitiquesStockage, new CL_PolStock);
    policy->Item = wheat;
    policy->PcentStock = 30;
    policy->MaxiStockable = 100;
    // Expected back under pcentDeltaPrix, as a plain 105.
    policy->Prix = 105;
    policy->PcentDecote = 2;

    const std::string text = exported();
    pugi::xml_document doc;
    parse(doc, text);
    const pugi::xml_node node = farmNode(doc, "Ferme", 0);
    ASSERT_TRUE(node);
    std::vector<std::string> order = {"definition", "notes", "Classification", "Assolement", "LesAnimaux",
                                      "LesPerennes", "LesVivriers", "lesTroupeaux"};
    // The formula lists fall between the herds and the variables, so their table fixes the middle
    // of the expected order.
    for (const FormulaList& l : formulaLists) order.emplace_back(l.list);
    for (const char* name : {"LesVariables", "LesMateriels", "LesPetitsMateriels", "LesEmpruntsLT", "LesEmpruntsCT",
                             "LesSubventions", "LesOccc", "LesPlacements", "LesEmpGlobaux", "LesCreances", "LesDettes",
                             "LesStocks", "LesPolitiquesStockage"})
        order.emplace_back(name);
    EXPECT_EQ(childNames(node), order);

    EXPECT_EQ(textContent(node.child("notes")), "\nDeux lignes\nde notes\n");
    // The criteria stand on one line, in the order of LstCritere, with a space after categorie=.
    // No utf8() is needed here, as the raw export is still Windows-1252.
    EXPECT_NE(text.find("<Classification>\r\n<critere categorie= \"Région\" nom=\"Nord\" /><critere categorie= "
                        "\"Région\" nom=\"Sud\" /></Classification>\r\n"),
              std::string::npos);

    struct Expected {
        const char* path;  // element path under the farm
        Attributes attributes;
    };
    // A path leads to the first element of its kind, which is the first row inserted that has
    // something to write. The whole attribute set is compared, defaults included.
    const std::vector<Expected> rows = {
        {"Assolement/Culture",
         {{"nom", utf8("Blé tendre")}, {"categorie", "Hiver"}, {"annee", "0"}, {"valeur", "12"}}},
        {"LesAnimaux/Animal", {{"nom", "Vaches"}, {"categorie", "Lait"}, {"annee", "9"}, {"valeur", "30"}}},
        {"LesPerennes/Perenne",
         {{"nom", "Golden"}, {"espece", "Pommier"}, {"surface", "2.5"}, {"AnPlant", "2010"}, {"AnArr", "2035"}}},
        {"LesVivriers/Vivrier", {{"nom", "Manioc"}, {"surface", "1"}, {"AnPlant", "2024"}, {"duree", "2"}}},
        {"LesDepensesFamiliales/RecetteFamiliale",
         {{"nom", utf8("Blé")}, {"categorie", utf8("Céréales")}, {"annee", "3"}, {"valeur", "7"}}},
        {"LesVariables/Variable",
         {{"nom", utf8("Salariés")}, {"categorie", "Divers"}, {"annee", "1"}, {"valeur", "0.5"}}},
        {"LesMateriels/Materiel",
         {{"nom", "Tracteur"}, {"valeurANeuf", "80000"}, {"dateAchat", "3 2020"}, {"tva", "Normal"},
          {"typAmor", "L"}, {"durAmor", "7"}}},
        {"LesPetitsMateriels/petitMateriel", {{"valeur", "300"}, {"an", "4"}, {"tva", "Normal"}}},
        {"LesEmpruntsLT/EmpruntLT",
         {{"nom", utf8("Bâtiment")}, {"montant", "100000"}, {"realisation", "1 2024"}, {"remboursement", "1 2025"},
          {"duree", "15"}, {"taux", "3.5"}, {"duree2", "5"}, {"taux2", "4"}, {"type", "C"}, {"pour", "E"}}},
        {"LesEmpruntsCT/EmpruntCT",
         {{"nom", "Campagne"}, {"montant", "20000"}, {"realisation", "0 0"}, {"remboursement", "0 0"},
          {"taux", "5"}, {"pour", "P"}}},
        {"LesSubventions/Subvention",
         {{"nom", "Installation"}, {"montant", "8000"}, {"realisation", "0 0"}, {"duree", "5"}}},
        {"LesOccc/Occc", {{"an", "2"}, {"montant", "10000"}, {"taux", "0"}, {"pcent", "25"}, {"frais", "0"}}},
        {"LesPlacements/Placement",
         {{"nom", "Livret"}, {"montant", "3000"}, {"realisation", "0 0"}, {"remboursement", "6 2030"},
          {"taux", "0"}, {"type", "A"}, {"pour", "E"}}},
        {"LesEmpGlobaux/InteretCT", {{"an", "10"}, {"valeur", "12"}}},
        {"LesCreances/Creance",
         {{"nom", utf8("Blé")}, {"categorie", utf8("Céréales")}, {"date", "2 2024"}, {"valeur", "1200"},
          {"enStock", "O"}}},
        {"LesDettes/Dette",
         {{"nom", utf8("Blé")}, {"categorie", utf8("Céréales")}, {"date", "0 0"}, {"valeur", "300"},
          {"enStock", "N"}}},
        {"LesStocks/Stock",
         {{"nom", utf8("Blé")}, {"categorie", utf8("Céréales")}, {"an", "0"}, {"quantite", "50"},
          {"prixRevient", "180"}}},
        {"LesPolitiquesStockage/PolStock",
         {{"nom", utf8("Blé")}, {"pcentStocke", "30"}, {"maxi", "100"}, {"pcentDeltaPrix", "105"},
          {"pcentDecote", "2"}}},
    };
    for (const Expected& e : rows) {
        SCOPED_TRACE(e.path);
        EXPECT_EQ(attributes(node.first_element_by_path(e.path)), e.attributes);
    }
    // One element per year with a value, none for rows of zeros.
    EXPECT_EQ(childNames(node.child("Assolement")), std::vector<std::string>{"Culture"});
    EXPECT_EQ(childNames(node.child("LesPetitsMateriels")), std::vector<std::string>{"petitMateriel"});
    EXPECT_EQ(childNames(node.child("LesStocks")), (std::vector<std::string>{"Stock", "Stock"}));
    EXPECT_EQ(childNames(node.child("LesEmpGlobaux")), (std::vector<std::string>{"InteretCT", "NouveauCT"}));
    // The list was left empty, so there is no element at all.
    EXPECT_FALSE(node.child("LesImmoGlobales"));
    // The sale of a fixed asset only when it was sold.
    const pugi::xml_node trailer = node.child("LesMateriels").last_child();
    EXPECT_STREQ(trailer.attribute("valVente").value(), "1500");
    EXPECT_STREQ(trailer.attribute("dateVente").value(), "9 2026");
    for (size_t k = 0; k < formulaLists.size(); ++k) {
        // Takes the first row by position, so that its name is checked as well and not assumed by
        // the lookup.
        const pugi::xml_node row = node.child(formulaLists[k].list).first_child();
        EXPECT_STREQ(row.name(), formulaLists[k].element);
        EXPECT_EQ(row.attribute("valeur").as_int(), static_cast<int>(k + 1)) << formulaLists[k].list;
    }

    // Plantings stand on one line closed by their list; herds close without a line end.
    EXPECT_NE(text.find("<LesPerennes>\r\n<Perenne  nom=\"Golden\""), std::string::npos);
    // The zero is that of the blank second planting, which shares its line with the closing tag of
    // the list.
    EXPECT_NE(text.find("AnArr=\"0\"/></LesPerennes>\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("</troupeau></lesTroupeaux>\r\n"), std::string::npos) << text;
    const pugi::xml_node herdNode = node.child("lesTroupeaux").child("troupeau");
    EXPECT_STREQ(herdNode.attribute("nom").value(), "Bovins");
    const pugi::xml_node lines = herdNode.child("lesBestiaux");
    EXPECT_EQ(childNames(lines), (std::vector<std::string>{"bestiaux", "bestiaux"}));
    EXPECT_EQ(attributes(lines.first_child()), (Attributes{{"nom", "Vache"}, {"reproducteur", "O"}}));
    EXPECT_EQ(childNames(lines.first_child()), std::vector<std::string>{"effectif"});
    EXPECT_EQ(textContent(lines.first_child().child("effectif")), "40 0 0 0 0 0 0 0 0 0 42 ");
    // The idle line keeps its element but has no child, since its arrays hold nothing beyond their
    // defaults.
    EXPECT_TRUE(childNames(lines.last_child()).empty());
}

TEST_F(XmlFarmBlocks, SummaryRowsStandUnderTheNamesOfTheirPositions) {
    CL_Agriculteur* f = farm("Ferme");
    fillEmptySummaryLines(f->LesImmoGlobales, ImmoGlobale::lineCount);
    fillEmptySummaryLines(f->LesEmpGlobaux, EmpGlobal::lineCount);
    // Line k holds k + 1 in year k and nothing elsewhere, so each line yields one element and a
    // shifted name or year shows. ProdImmo, the seventh, must read an 6 and valeur 7. The line
    // number doubles as an index into Val, so neither line count may exceed its length.
    for (CL_Vecteur<CL_FN_Xp1>* rows : {&f->LesImmoGlobales, &f->LesEmpGlobaux})
        for (int k = 0; k < rows->Nbelt; ++k) (*rows)[k]->Val[k] = static_cast<float>(k + 1);
    pugi::xml_document doc;
    parse(doc, exported());
    const pugi::xml_node node = farmNode(doc, "Ferme", 0);
    EXPECT_EQ(childNames(node.child("LesImmoGlobales")),
              (std::vector<std::string>{"VResiduelle", "Amortissement", "Achat", "Revente", "PlusValue", "MoinsValue",
                                        "ProdImmo"}));
    EXPECT_EQ(childNames(node.child("LesEmpGlobaux")),
              (std::vector<std::string>{"DetteLT", "RembCapLT", "InteretLT", "NouveauLT", "DetteCT", "RembCapCT",
                                        "InteretCT", "NouveauCT"}));
    const pugi::xml_node produced = node.child("LesImmoGlobales").child("ProdImmo");
    EXPECT_EQ(attributes(produced), (Attributes{{"an", "6"}, {"valeur", "7"}}));
    // With both lists filled, LesImmoGlobales comes first; the rest of the farm is empty and adds
    // no block.
    EXPECT_EQ(childNames(node), (std::vector<std::string>{"definition", "LesImmoGlobales", "LesEmpGlobaux"}));
}

TEST_F(XmlFarmBlocks, TextsWithReservedAndHighCharactersReadBackEqual) {
    const std::string name = "Moulin & Fils <\"Prés\"> 10 €";
    // The sequence ]]> would end a CDATA section early and is not allowed bare in XML text either.
    // The literal is split after the byte 93 because a hex escape takes in all the hex digits that
    // follow, and the c of cité is one.
    const std::string notes = "Prix > 10 € ]]> fin; œuvre \x93" "cité\x94";
    CL_Agriculteur* f = farm(name);
    f->Notes = notes;
    CL_Categorie* region = category(data.V_CatTypeZone, "Zone & <Côte>");
    f->LstCritere = {item(data.V_TypeZone, "Prés \"hauts\" €", region)};
    auto* set = new CL_Ensemble;
    set->Nom = "Petite région & co";
    // A longer run of brackets before the closing sign has to survive too, however the export
    // breaks up the sequence.
    set->Notes = "Ensemble ]]]]> € fin";
    // The line refers to the farm itself, so the farm's name has to be escaped in the agri element
    // as well as in its own.
    auto* line = new CL_AgriEff(f);
    set->LesAgriEff.insNouveau(line);
    data.V_Ensemble.insNouveau(set);

    pugi::xml_document doc;
    parse(doc, exported());
    const pugi::xml_node node = farmNode(doc, name, 0);
    ASSERT_TRUE(node);
    // Equality with the converted text shows that no character was lost; the two line breaks are
    // those the export adds around the notes.
    EXPECT_EQ(textContent(node.child("notes")), "\n" + utf8(notes) + "\n");
    const pugi::xml_node criterion = node.child("Classification").child("critere");
    EXPECT_EQ(criterion.attribute("categorie").value(), utf8("Zone & <Côte>"));
    EXPECT_EQ(criterion.attribute("nom").value(), utf8("Prés \"hauts\" €"));
    const pugi::xml_node setNode = block(doc, "LesEnsembles").child("ensemble");
    EXPECT_EQ(setNode.attribute("nom").value(), utf8("Petite région & co"));
    EXPECT_EQ(textContent(setNode.child("notes")), "\n" + utf8("Ensemble ]]]]> € fin") + "\n");
    EXPECT_EQ(setNode.child("lesEffectifs").child("agri").attribute("nom").value(), utf8(name));
}

TEST_F(XmlFarmBlocks, SetsListTheirFarmsWithTheTenHeadCounts) {
    CL_Agriculteur* a = farm("A");
    CL_Agriculteur* b = farm("B");
    auto* set = new CL_Ensemble;
    set->Nom = "Petite région";
    for (CL_Agriculteur* f : {a, b}) {
        auto* line = new CL_AgriEff(f);
        // Farm A gets ten equal counts and B the numbers 0 to 9, so B's attribute also shows that
        // the order is kept and that a zero is written.
        for (int i = 0; i < 10; ++i) line->N_X[i] = f == a ? 5 : i;
        set->LesAgriEff.insNouveau(line);
    }
    data.V_Ensemble.insNouveau(set);
    // A set without farms keeps its element but gets no lesEffectifs.
    auto* empty = new CL_Ensemble;
    empty->Nom = "Vide";
    data.V_Ensemble.insNouveau(empty);

    const std::string text = exported();
    // The expected text is one unbroken run, so it fixes the spacing, the line ends and the order
    // of the sets together.
    EXPECT_NE(text.find("<LesEnsembles>\r\n<ensemble  nom=\"Petite région\">\r\n<lesEffectifs>\r\n"
                        "<agri nom=\"A\"   effectif=\"5 5 5 5 5 5 5 5 5 5 \"/>\r\n"
                        "<agri nom=\"B\"   effectif=\"0 1 2 3 4 5 6 7 8 9 \"/>\r\n</lesEffectifs>\r\n</ensemble>\r\n"
                        "<ensemble  nom=\"Vide\">\r\n</ensemble>\r\n</LesEnsembles>\r\n"),
              std::string::npos)
        << text;
    pugi::xml_document doc;
    parse(doc, text);
    EXPECT_EQ(childNames(block(doc, "LesEnsembles")), (std::vector<std::string>{"ensemble", "ensemble"}));
}

// The demonstration file read into a data set of its own: its farms, set, trend,
// perennial and indicator all come out, and the whole document parses back.
TEST(XmlDemoBlocks, TheDemonstrationDataComesOutWhole) {
    // The demonstration file is copied into a folder of the test's own and read from there, not
    // from its original place.
    TempFolder folder;
    std::filesystem::copy_file(TARVEL_DEMO_FILE, folder.path() / "Demo.tvl");
    DataSet demo;
    CL_ES& es = attachDataFileObject(demo);
    attachCompiler(demo).DiagnosticPath.clear();
    CL_Trad trad(TARVEL_TABLES_DIR, folder.path() / "TarvelTxtErreur.txt");
    // The reader is prepared in steps: its texts come from the table loaded here, then creerPostes
    // runs, and lireFichier comes last.
    ASSERT_TRUE(trad.LireFichier("Texte", 'F'));
    es.Textes.TexteChaine(trad);
    es.creerPostes();
    {
        // Lives for the read alone, with no answer scripted.
        ScriptedDialogs none;
        ASSERT_EQ(es.lireFichier((folder.path() / "Demo.tvl").string(), true), CL_ES::Read);
    }
    // Guards the comparisons below: without farms or indicators they would have nothing to compare
    // and could still pass.
    ASSERT_GT(demo.V_Agriculteur.Nbelt, 1);
    ASSERT_GT(demo.V_Indicateur.Nbelt, 0);

    // The clock is not fixed as in exported(), since the checks look for names and formulas and
    // not for the whole text.
    CL_Xml xml((folder.path() / "Demo.xml").string(), demo);
    const std::string text = xml.document();
    EXPECT_FALSE(hasBareLineFeed(text));
    pugi::xml_document doc;
    const pugi::xml_node root = parseExport(doc, text);
    ASSERT_TRUE(root);

    std::vector<std::string> farms;
    for (const pugi::xml_node& f : root.child("LesAgriculteurs").children("agriculteur")) {
        farms.emplace_back(f.attribute("nom").value());
        EXPECT_TRUE(f.child("definition")) << farms.back();
    }
    // Built from the model rather than written out, so the comparison checks the number and the
    // order of the farms at once.
    std::vector<std::string> expected;
    for (const CL_Agriculteur* f : demo.V_Agriculteur) expected.push_back(utf8(f->Nom));
    EXPECT_EQ(farms, expected);

    // The parsed tree holds UTF-8 and pugixml compares the characters as stored, hence the
    // conversion of the accented names looked up here and below.
    const pugi::xml_node set = root.child("LesEnsembles").find_child_by_attribute("ensemble", "nom",
                                                                                  utf8("Petite région").c_str());
    ASSERT_TRUE(set);
    EXPECT_FALSE(childNames(set.child("lesEffectifs")).empty());
    EXPECT_TRUE(root.select_node(("//tendance[@nom='" + utf8("Hausse des céréales") + "']").c_str()));
    EXPECT_TRUE(root.select_node("/Tarvel/LesPerennes/Espece[@nom='Pommier']/Perenne[@nom='Pommes de table']"));
    EXPECT_TRUE(root.select_node(("/Tarvel/LesCultures/categorie/Culture[@nom='" + utf8("Blé tendre") + "']").c_str()));

    // Each indicator's formula is its printed program.
    for (const CL_Indicateur* indicator : demo.V_Indicateur) {
        // The name stands between single quotes in the XPath, so the query needs indicator names
        // without an apostrophe.
        const pugi::xpath_node read =
            root.select_node(("//indicateur[@nom='" + utf8(indicator->Nom) + "']/formule").c_str());
        ASSERT_TRUE(read) << indicator->Nom;
        ASSERT_NE(indicator->Prog, nullptr);
        EXPECT_FALSE(indicator->Prog->Texte.empty());
        std::string printed = utf8(indicator->Prog->Texte);
        // The parser has already reduced the line ends to line feeds, so the carriage returns are
        // taken out of the program text as well. The export puts a line break before the formula
        // and, unlike for notes, adds none after it.
        std::erase(printed, '\r');
        EXPECT_EQ(textContent(read.node()), "\n" + printed);
    }
}

}  // namespace xml_farms_test
