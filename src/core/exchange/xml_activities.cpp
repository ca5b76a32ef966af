// The activity, indicator and variation-set blocks of the XML export.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "calc/CL_Compil.h"
#include "exchange/CL_Xml.h"
#include "exchange/xml_blocks.h"
#include "exchange/xml_activities_names.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

namespace tarvel::exchange::activity_blocks {

namespace {


using blocks::categoryNameOf;
using blocks::nameOf;

// One line of an activity: its item (or, for a charge by volume, the product it
// follows and the charge) and its non-zero values per phase.
void writeActivityLine(CL_Xml& xml, const CL_ItemParAtelier& line, std::string_view element, int nbPhase) {
    // A line with an item of its own is written by that item, even if it also has a product line
    // and a charge.
    if (line.Item) {
        xml.Debut(element);
        xml.AttChaine("nom", line.Item->Nom);
        xml.AttChaine("categorie", categoryNameOf(line.Item));
    } else if (line.LigneProduit && line.Charge) {
        // The product line may have no item: both name helpers accept null, so the two product
        // attributes then come out empty instead of failing.
        const CL_Item* product = line.LigneProduit->Item;
        xml.Debut(element);
        xml.AttChaine("nomProduit", nameOf(product));
        xml.AttChaine("catProduit", categoryNameOf(product));
        xml.AttChaine("nomCharge", line.Charge->Nom);
        xml.AttChaine("catCharge", categoryNameOf(line.Charge));
    } else {
        // With neither an item nor a complete product and charge pair, nothing has been opened
        // yet, so returning here leaves the document balanced.
        return;
    }
    // The start tag is still open after the attributes. It is ended here by hand because phase
    // elements follow inside it.
    xml.Texte(">");
    xml.FinLigne();
    // Bounded by both the phase count and the stored values: 4 phases with 3 values reads indexes
    // 0 to 2 only. A count of zero or less gives an element without phases.
    const int count = std::min(nbPhase, static_cast<int>(line.Valeurs.size()));
    for (int i = 0; i < count; ++i) {
        if (line.Valeurs[static_cast<size_t>(i)] == 0) continue;
        xml.Debut("phase");
        // The index starts at 0 and must be written, since zero values are skipped: 5, 0, 7 gives
        // n=0 and n=2, and position alone would put 7 in the wrong phase.
        xml.AttEntier("n", i);
        xml.AttReel("val", line.Valeurs[static_cast<size_t>(i)]);
        xml.FinVide();
    }
    xml.Ferme(element);
}

void writeActivityLines(CL_Xml& xml, const CL_Atelier& a) {
    // One phase count, the activity's, bounds the lines of all four lists.
    const int nbPhase = a.NbPhase;
    auto line = [&xml, nbPhase](const CL_ItemParAtelier& l, std::string_view element) {
        writeActivityLine(xml, l, element, nbPhase);
    };
    xml.EcrireListe(a.V_Produit, "LesProduits", "Produit", line);
    xml.EcrireListe(a.V_Charge, "LesCharges", "Charge", line);
    // Uses the same element name as the plain charges; the surrounding list tells the two apart,
    // along with the product attributes of the lines that follow a product.
    xml.EcrireListe(a.V_ChargeVolume, "LesChargesVolume", "Charge", line);
    xml.EcrireListe(a.V_Externalite, "LesExternalites", "Externalite", line);
}

void writeAdvances(CL_Xml& xml, const CL_Atelier& a) {
    xml.EcrireListe(a.V_EEF, "lesAvances", "avance", [&xml](const CL_EEF& run, std::string_view name) {
        xml.Debut(name);
        xml.AttEntier("debut", run.Debut);
        xml.AttEntier("fin", run.Fin);
        xml.AttReel("valeur", run.Valeur);
        xml.FinVide();
    });
}

void writeLabourNeeds(CL_Xml& xml, const CL_Atelier& a) {
    xml.EcrireListe(a.V_BesTrav, "lesBesTravail", "besTravail", [&xml](const CL_BesTrav& need, std::string_view name) {
        // The matrix may be absent; rows and columns then count as zero and no period line is
        // written.
        const CL_Matrice* hours = need.Besoins;
        const int rows = hours ? hours->NbLigne : 0;
        const int columns = hours ? hours->NbCol : 0;
        xml.Debut(name);
        xml.AttChaine("nom", nameOf(need.Calendrier));
        // When there is a matrix, its own dimensions are written, so the two counts agree with the
        // period lines and values below. The counts stored in the need serve only when there is no
        // matrix.
        xml.AttEntier("nbPhase", hours ? columns : need.NbPhase);
        xml.AttEntier("nbPeriode", hours ? rows : need.NbPeriodeCal);
        xml.Texte(">");
        xml.FinLigne();
        const CL_Vecteur<CL_Periode>* periods = need.Calendrier ? &need.Calendrier->V_Periode : nullptr;
        for (int r = 0; r < rows; ++r) {
            // Rows are paired with calendar periods by index. With 3 rows and 2 periods, the third
            // row has no period and is written with an empty name, so its hours are kept.
            const CL_Periode* period = periods && r < periods->Nbelt ? (*periods)[r] : nullptr;
            xml.Texte("<periode");
            xml.AttChaine("nom", nameOf(period));
            // The values form one attribute, separated by spaces, with a space at both ends: 1.5
            // and 2 give " 1.5 2 ". Zeros are written here, unlike in the phase lines, because a
            // value's place in the list is its only column mark.
            xml.Texte(" valeur=\" ");
            for (int c = 0; c < columns; ++c) {
                xml.Reel(hours->Val(r, c));
                xml.Texte(" ");
            }
            xml.Texte("\"/>");
            xml.FinLigne();
        }
        xml.Ferme(name);
    });
}

// The block around each group (a category or a species) holding the members that
// belong to it (`owner`), groups without members included; nothing without a group.
// `open` writes a group's start and gives the element to close it with.
template <class Group, class Member, class Open, class Write>
void writeGroups(CL_Xml& xml, std::string_view block, const CL_Vecteur<Group>& groups,
                 const CL_Vecteur<Member>& members, Group* Member::*owner, Open open, Write write) {
    // Nbelt counts the entries, null ones included, so a vector holding only null groups still
    // gives an empty block.
    if (groups.Nbelt == 0) return;
    xml.Ouvre(block);
    for (const Group* group : groups) {
        if (!group) continue;
        // The element name is kept as a view until the group is closed, after its members are
        // written. `open` must therefore return text that outlives the call, as the string
        // literals here do.
        const std::string_view element = open(*group);
        // Members are scanned again for each group and matched by address, not by name. Within a
        // group they keep their vector order; a member whose owner is null, or is not among the
        // groups, is not written at all.
        for (const Member* m : members)
            if (m && m->*owner == group) write(*m);
        xml.Ferme(element);
    }
    xml.Ferme(block);
}

// Writes the start with the category's name and returns the literal that writeGroups closes with;
// the two must stay the same word.
std::string_view openCategory(CL_Xml& xml, const CL_Categorie& category) {
    xml.OuvreAtt("categorie", "nom", category.Nom);
    return "categorie";
}

// Crops, animal activities and pluriannual crops: the activities of each category, categories without
// activities included.
void writeActivitiesByCategory(CL_Xml& xml, std::string_view block, std::string_view element,
                               const CL_Vecteur<CL_Categorie>& categories, const CL_Vecteur<CL_Atelier>& activities) {
    // The `Categorie` pointer of each activity decides its group. The two lambdas carry what
    // differs: how a category opens and how an activity is written.
    writeGroups(
        xml, block, categories, activities, &CL_Atelier::Categorie,
        [&xml](const CL_Categorie& c) { return openCategory(xml, c); },
        [&xml, element](const CL_Atelier& a) {
            xml.Debut(element);
            xml.AttChaine("nom", a.Nom);
            xml.AttEntier("nbPhase", a.NbPhase);
            xml.Texte(">");
            xml.FinLigne();
            // Only the value 1 gives the mark; with any other value the element is simply absent.
            if (a.Derobe == 1) {
                xml.Texte("<derobe/>");
                xml.FinLigne();
            }
            // All three writers add child elements, so they must run after the start tag is ended
            // and before the activity is closed.
            writeActivityLines(xml, a);
            writeAdvances(xml, a);
            writeLabourNeeds(xml, a);
            xml.Ferme(element);
        });
}

// Perennials grouped by species; they carry no catch-crop mark,
// advances or labour needs here.
void writePerennials(CL_Xml& xml) {
    const DataSet& d = xml.Data;
    // The start tag is put together from pieces to keep its own spacing, a space after "=" and
    // another before ">". The name goes through TexteEchappe because it lands between quotation
    // marks.
    auto openSpecies = [&xml](const CL_Espece& species) {
        xml.Texte("<Espece nom= \"");
        xml.TexteEchappe(species.Nom);
        xml.Texte("\" >");
        xml.FinLigne();
        return std::string_view("Espece");
    };
    // Grouped through the `Espece` pointer, so a perennial without a species is left out of the
    // export.
    writeGroups(xml, "LesPerennes", d.V_Espece, d.V_Perenne, &CL_Atelier::Espece, openSpecies,
                [&xml](const CL_Atelier& a) {
                    xml.Texte("<Perenne nom= \"");
                    xml.TexteEchappe(a.Nom);
                    xml.Texte("\"  nbPhase= \"");
                    xml.Entier(a.NbPhase);
                    xml.Texte("\"  >");
                    xml.FinLigne();
                    writeActivityLines(xml, a);
                    xml.Ferme("Perenne");
                });
}

// The indicators: each program printed back to text (which becomes its
// text), inside a CDATA section.
void writeIndicators(CL_Xml& xml) {
    const DataSet& d = xml.Data;
    writeGroups(
        xml, "LesIndicateurs", d.V_CatIndic, d.V_Indicateur, &CL_Indicateur::Categorie,
        [&xml](const CL_Categorie& c) { return openCategory(xml, c); },
        [&xml, &d](const CL_Indicateur& indicator) {
            xml.OuvreAtt("indicateur", "nom", indicator.Nom);
            xml.Texte("<formule>");
            xml.FinLigne();
            xml.Texte("<![CDATA[");
            xml.FinLigne();
            // An indicator without a program still gets its formula element, with an empty CDATA
            // section.
            if (indicator.Prog) {
                // EcritProg must come before the text is read, since it refreshes `Texte` from the
                // program. The export thus changes the model here, although the indicator is
                // received as const. Without a compiler, the text already stored is written.
                if (d.Compilateur) d.Compilateur->EcritProg(indicator.Prog);
                // Goes through the CDATA writer, not plain Texte, because a formula may itself
                // contain the "]]>" that ends the section.
                xml.TexteCdata(indicator.Prog->Texte);
            }
            xml.Texte("]]>");
            xml.FinLigne();
            xml.FinLigne();
            xml.Texte("</formule>");
            xml.FinLigne();
            xml.Ferme("indicateur");
        });
}

// Gives the attribute name under which a trend line writes its activity's category. The null
// result for other values is part of the contract: the caller then leaves the attribute out.
const char* natureAttribute(int nature) {
    switch (nature) {
        case 14: return "animaux";
        case 15: return "culture";
        case 16: return "perenne";
        case 17: return "vivrier";
        default: return nullptr;
    }
}

// A trend or scenario; the element name the list passes is not used.
void writeTrend(CL_Xml& xml, const CL_Tendance& trend) {
    xml.OuvreAtt("tendance", "nom", trend.Nom);
    // A trend without lines is still written, as an element with its name only.
    if (trend.Lines) {
        for (const CL_Delta* line : *trend.Lines) {
            if (!line) continue;
            xml.Texte("<delta  ");
            // Item and activity are independent: a line may carry both, one or none. Their
            // attributes have different names ("nom" and "categorie" against "atelier" and the
            // nature's own) because XML forbids the same attribute twice in one element.
            if (line->Item) {
                xml.AttChaine("nom", line->Item->Nom);
                xml.AttChaine("categorie", categoryNameOf(line->Item));
            }
            if (const CL_Atelier* a = line->Atelier) {
                xml.AttChaine("atelier", a->Nom);
                if (a->Categorie) {
                    // The activity's own nature comes first and the line's serves only when that
                    // is 0: an activity with 0 on a line with 15 writes its category as "culture".
                    if (const char* attribute = natureAttribute(a->Nature ? a->Nature : line->Nature))
                        xml.AttChaine(attribute, a->Categorie->Nom);
                }
                if (a->Espece) xml.AttChaine("espece", a->Espece->Nom);
            }
            // Ten values are always written, so `Pcent` must hold at least ten.
            xml.AttTableau("valeur", line->Pcent, 10);
            xml.FinVide();
        }
    }
    xml.Ferme("tendance");
}

void writeTrendList(CL_Xml& xml, const CL_Vecteur<CL_Tendance>& trends, std::string_view list,
                    std::string_view element) {
    // The lambda drops the element name, so an entry of "lesCharges" is still a "tendance"
    // element.
    xml.EcrireListe(trends, list, element, [&xml](const CL_Tendance& t, std::string_view) { writeTrend(xml, t); });
}

// The vectors of one group of variation sets: products, charges and, for
// quantities, externalities.
using TrendGroup = std::vector<const CL_Vecteur<CL_Tendance>*>;

// Expects no null pointer in the group; the callers here give addresses of the data set's own
// vectors.
bool anyFilled(const TrendGroup& vectors) {
    return std::any_of(vectors.begin(), vectors.end(), [](const auto* v) { return v->Nbelt != 0; });
}

// A group's element around the lists of its families; nothing when all are empty.
void writeTrendGroup(CL_Xml& xml, std::string_view element, const TrendGroup& group) {
    // Both tables are read by position in the group: index 0 is products, 1 charges, 2
    // externalities. A group must keep that order and hold at most three vectors, or lists get the
    // wrong name or an index past the tables.
    static constexpr std::string_view kLists[] = {"lesProduits", "lesCharges", "lesExternalites"};
    static constexpr std::string_view kElements[] = {"produit", "charge", "externalite"};
    if (!anyFilled(group)) return;
    xml.Ouvre(element);
    for (size_t f = 0; f < group.size(); ++f) writeTrendList(xml, *group[f], kLists[f], kElements[f]);
    xml.Ferme(element);
}

// The price and quantity variation sets (not those of variables).
void writeVariationSets(CL_Xml& xml) {
    const DataSet& d = xml.Data;
    // The groups hold addresses, not copies, so they are valid only as long as the data set.
    const TrendGroup priceTrends{&d.V_TendPrixProd, &d.V_TendPrixCharge};
    const TrendGroup priceScenarios{&d.V_ScenPrixProd, &d.V_ScenPrixCharge};
    const TrendGroup quantityTrends{&d.V_TendQProd, &d.V_TendQCharge, &d.V_TendQExt};
    const TrendGroup quantityScenarios{&d.V_ScenQProd, &d.V_ScenQCharge, &d.V_ScenQExt};
    // Tested before anything is opened, so that no empty wrapper is written. If only
    // `V_ScenQCharge` is filled, the output is "lesAleas" around "lesAleasQuantite" around
    // "lesScenariosQuant"; the price part and the quantity trends leave no trace.
    const bool prices = anyFilled(priceTrends) || anyFilled(priceScenarios);
    const bool quantities = anyFilled(quantityTrends) || anyFilled(quantityScenarios);
    if (!prices && !quantities) return;
    xml.Ouvre("lesAleas");
    if (prices) {
        xml.Ouvre("lesAleasPrix");
        writeTrendGroup(xml, "lesTendancesPrix", priceTrends);
        writeTrendGroup(xml, "lesScenariosPrix", priceScenarios);
        xml.Ferme("lesAleasPrix");
    }
    if (quantities) {
        xml.Ouvre("lesAleasQuantite");
        writeTrendGroup(xml, "lesTendancesQuant", quantityTrends);
        writeTrendGroup(xml, "lesScenariosQuant", quantityScenarios);
        xml.Ferme("lesAleasQuantite");
    }
    xml.Ferme("lesAleas");
}

}  // namespace

}  // namespace tarvel::exchange::activity_blocks

namespace tarvel::exchange {

// Each call appends to the same writer, so the order of the calls is the order of the blocks in
// the document. The three families with categories share one function and differ only in element
// names and vectors.
void writeActivityBlocks(CL_Xml& xml) {
    using namespace activity_blocks;
    const DataSet& d = xml.Data;
    writeActivitiesByCategory(xml, "LesCultures", "Culture", d.V_CatCulture, d.V_Culture);
    writeActivitiesByCategory(xml, "LesAnimaux", "Animal", d.V_CatAnimaux, d.V_Animaux);
    writeActivitiesByCategory(xml, "LesVivriers", "Vivrier", d.V_CatVivrier, d.V_Vivrier);
    writePerennials(xml);
    writeIndicators(xml);
    writeVariationSets(xml);
}

}  // namespace tarvel::exchange
