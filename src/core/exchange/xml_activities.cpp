// The activity, indicator and variation-set blocks of the XML export.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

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
    if (line.Item) {
        xml.Texte("<");
        xml.Texte(element);
        xml.Texte(" ");
        xml.AttChaine("nom", line.Item->Nom);
        xml.AttChaine("categorie", categoryNameOf(line.Item));
    } else if (line.LigneProduit && line.Charge) {
        const CL_Item* product = line.LigneProduit->Item;
        xml.Texte("<");
        xml.Texte(element);
        xml.Texte(" ");
        xml.AttChaine("nomProduit", nameOf(product));
        xml.AttChaine("catProduit", categoryNameOf(product));
        xml.AttChaine("nomCharge", line.Charge->Nom);
        xml.AttChaine("catCharge", categoryNameOf(line.Charge));
    } else {
        return;
    }
    xml.Texte(">");
    xml.FinLigne();
    const int count = std::min(nbPhase, static_cast<int>(line.Valeurs.size()));
    for (int i = 0; i < count; ++i) {
        if (line.Valeurs[static_cast<size_t>(i)] == 0) continue;
        xml.Texte("<phase ");
        xml.AttEntier("n", i);
        xml.AttReel("val", line.Valeurs[static_cast<size_t>(i)]);
        xml.Texte("/>");
        xml.FinLigne();
    }
    xml.Ferme(element);
}

void writeActivityLines(CL_Xml& xml, const CL_Atelier& a) {
    const int nbPhase = a.NbPhase;
    auto line = [&xml, nbPhase](const CL_ItemParAtelier& l, std::string_view element) {
        writeActivityLine(xml, l, element, nbPhase);
    };
    xml.EcrireListe(a.V_Produit, "LesProduits", "Produit", line);
    xml.EcrireListe(a.V_Charge, "LesCharges", "Charge", line);
    xml.EcrireListe(a.V_ChargeVolume, "LesChargesVolume", "Charge", line);
    xml.EcrireListe(a.V_Externalite, "LesExternalites", "Externalite", line);
}

void writeAdvances(CL_Xml& xml, const CL_Atelier& a) {
    if (a.V_EEF.Nbelt == 0) return;
    xml.Ouvre("lesAvances");
    for (const CL_EEF* run : a.V_EEF) {
        if (!run) continue;
        xml.Texte("<avance ");
        xml.AttEntier("debut", run->Debut);
        xml.AttEntier("fin", run->Fin);
        xml.AttReel("valeur", run->Valeur);
        xml.Texte("/>");
        xml.FinLigne();
    }
    xml.Ferme("lesAvances");
}

void writeLabourNeeds(CL_Xml& xml, const CL_Atelier& a) {
    if (a.V_BesTrav.Nbelt == 0) return;
    xml.Ouvre("lesBesTravail");
    for (const CL_BesTrav* need : a.V_BesTrav) {
        if (!need) continue;
        const CL_Matrice* hours = need->Besoins;
        const int rows = hours ? hours->NbLigne : 0;
        const int columns = hours ? hours->NbCol : 0;
        xml.Texte("<besTravail ");
        xml.AttChaine("nom", nameOf(need->Calendrier));
        xml.AttEntier("nbPhase", hours ? columns : need->NbPhase);
        xml.AttEntier("nbPeriode", hours ? rows : need->NbPeriodeCal);
        xml.Texte(">");
        xml.FinLigne();
        const CL_Vecteur<CL_Periode>* periods = need->Calendrier ? &need->Calendrier->V_Periode : nullptr;
        for (int r = 0; r < rows; ++r) {
            const CL_Periode* period = periods && r < periods->Nbelt ? (*periods)[r] : nullptr;
            xml.Texte("<periode");
            xml.AttChaine("nom", nameOf(period));
            xml.Texte(" valeur=\" ");
            for (int c = 0; c < columns; ++c) {
                xml.Reel(hours->Val(r, c));
                xml.Texte(" ");
            }
            xml.Texte("\"/>");
            xml.FinLigne();
        }
        xml.Ferme("besTravail");
    }
    xml.Ferme("lesBesTravail");
}

// Crops, animal activities and pluriannual crops: the activities of each category, categories without
// activities included.
void writeActivitiesByCategory(CL_Xml& xml, std::string_view block, std::string_view element,
                               const CL_Vecteur<CL_Categorie>& categories, const CL_Vecteur<CL_Atelier>& activities) {
    if (categories.Nbelt == 0) return;
    xml.Ouvre(block);
    for (const CL_Categorie* category : categories) {
        if (!category) continue;
        xml.OuvreAtt("categorie", "nom", category->Nom);
        for (const CL_Atelier* a : activities) {
            if (!a || a->Categorie != category) continue;
            xml.Texte("<");
            xml.Texte(element);
            xml.Texte(" ");
            xml.AttChaine("nom", a->Nom);
            xml.AttEntier("nbPhase", a->NbPhase);
            xml.Texte(">");
            xml.FinLigne();
            if (a->Derobe == 1) {
                xml.Texte("<derobe/>");
                xml.FinLigne();
            }
            writeActivityLines(xml, *a);
            writeAdvances(xml, *a);
            writeLabourNeeds(xml, *a);
            xml.Ferme(element);
        }
        xml.Ferme("categorie");
    }
    xml.Ferme(block);
}

// Perennials grouped by species; they carry no catch-crop mark,
// advances or labour needs here.
void writePerennials(CL_Xml& xml) {
    const DataSet& d = xml.Data;
    if (d.V_Espece.Nbelt == 0) return;
    xml.Ouvre("LesPerennes");
    for (const CL_Espece* species : d.V_Espece) {
        if (!species) continue;
        xml.Texte("<Espece nom= \"");
        xml.TexteEchappe(species->Nom);
        xml.Texte("\" >");
        xml.FinLigne();
        for (const CL_Atelier* a : d.V_Perenne) {
            if (!a || a->Espece != species) continue;
            xml.Texte("<Perenne nom= \"");
            xml.TexteEchappe(a->Nom);
            xml.Texte("\"  nbPhase= \"");
            xml.Entier(a->NbPhase);
            xml.Texte("\"  >");
            xml.FinLigne();
            writeActivityLines(xml, *a);
            xml.Ferme("Perenne");
        }
        xml.Ferme("Espece");
    }
    xml.Ferme("LesPerennes");
}

// The indicators: each program printed back to text (which becomes its
// text), inside a CDATA section.
void writeIndicators(CL_Xml& xml) {
    const DataSet& d = xml.Data;
    if (d.V_CatIndic.Nbelt == 0) return;
    xml.Ouvre("LesIndicateurs");
    for (const CL_Categorie* category : d.V_CatIndic) {
        if (!category) continue;
        xml.OuvreAtt("categorie", "nom", category->Nom);
        for (CL_Indicateur* indicator : d.V_Indicateur) {
            if (!indicator || indicator->Categorie != category) continue;
            xml.OuvreAtt("indicateur", "nom", indicator->Nom);
            xml.Texte("<formule>");
            xml.FinLigne();
            xml.Texte("<![CDATA[");
            xml.FinLigne();
            if (indicator->Prog) {
                if (d.Compilateur) d.Compilateur->EcritProg(indicator->Prog);
                xml.TexteCdata(indicator->Prog->Texte);
            }
            xml.Texte("]]>");
            xml.FinLigne();
            xml.FinLigne();
            xml.Texte("</formule>");
            xml.FinLigne();
            xml.Ferme("indicateur");
        }
        xml.Ferme("categorie");
    }
    xml.Ferme("LesIndicateurs");
}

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
    if (trend.Lines) {
        for (const CL_Delta* line : *trend.Lines) {
            if (!line) continue;
            xml.Texte("<delta  ");
            if (line->Item) {
                xml.AttChaine("nom", line->Item->Nom);
                xml.AttChaine("categorie", categoryNameOf(line->Item));
            }
            if (const CL_Atelier* a = line->Atelier) {
                xml.AttChaine("atelier", a->Nom);
                if (a->Categorie) {
                    if (const char* attribute = natureAttribute(a->Nature ? a->Nature : line->Nature))
                        xml.AttChaine(attribute, a->Categorie->Nom);
                }
                if (a->Espece) xml.AttChaine("espece", a->Espece->Nom);
            }
            xml.AttTableau("valeur", line->Pcent, 10);
            xml.Texte("/>");
            xml.FinLigne();
        }
    }
    xml.Ferme("tendance");
}

void writeTrendList(CL_Xml& xml, const CL_Vecteur<CL_Tendance>& trends, std::string_view list,
                    std::string_view element) {
    xml.EcrireListe(trends, list, element, [&xml](const CL_Tendance& t, std::string_view) { writeTrend(xml, t); });
}

bool anyFilled(std::initializer_list<const CL_Vecteur<CL_Tendance>*> vectors) {
    return std::any_of(vectors.begin(), vectors.end(), [](const auto* v) { return v->Nbelt != 0; });
}

// The price and quantity variation sets (not those of variables).
void writeVariationSets(CL_Xml& xml) {
    const DataSet& d = xml.Data;
    const bool prices = anyFilled({&d.V_TendPrixProd, &d.V_TendPrixCharge, &d.V_ScenPrixProd, &d.V_ScenPrixCharge});
    const bool quantityTrends = anyFilled({&d.V_TendQProd, &d.V_TendQCharge, &d.V_TendQExt});
    const bool quantityScenarios = anyFilled({&d.V_ScenQProd, &d.V_ScenQCharge, &d.V_ScenQExt});
    if (!prices && !quantityTrends && !quantityScenarios) return;
    xml.Ouvre("lesAleas");
    if (prices) {
        xml.Ouvre("lesAleasPrix");
        if (anyFilled({&d.V_TendPrixProd, &d.V_TendPrixCharge})) {
            xml.Ouvre("lesTendancesPrix");
            writeTrendList(xml, d.V_TendPrixProd, "lesProduits", "produit");
            writeTrendList(xml, d.V_TendPrixCharge, "lesCharges", "charge");
            xml.Ferme("lesTendancesPrix");
        }
        if (anyFilled({&d.V_ScenPrixProd, &d.V_ScenPrixCharge})) {
            xml.Ouvre("lesScenariosPrix");
            writeTrendList(xml, d.V_ScenPrixProd, "lesProduits", "produit");
            writeTrendList(xml, d.V_ScenPrixCharge, "lesCharges", "charge");
            xml.Ferme("lesScenariosPrix");
        }
        xml.Ferme("lesAleasPrix");
    }
    if (quantityTrends || quantityScenarios) {
        xml.Ouvre("lesAleasQuantite");
        if (quantityTrends) {
            xml.Ouvre("lesTendancesQuant");
            writeTrendList(xml, d.V_TendQProd, "lesProduits", "produit");
            writeTrendList(xml, d.V_TendQCharge, "lesCharges", "charge");
            writeTrendList(xml, d.V_TendQExt, "lesExternalites", "externalite");
            xml.Ferme("lesTendancesQuant");
        }
        if (quantityScenarios) {
            xml.Ouvre("lesScenariosQuant");
            writeTrendList(xml, d.V_ScenQProd, "lesProduits", "produit");
            writeTrendList(xml, d.V_ScenQCharge, "lesCharges", "charge");
            writeTrendList(xml, d.V_ScenQExt, "lesExternalites", "externalite");
            xml.Ferme("lesScenariosQuant");
        }
        xml.Ferme("lesAleasQuantite");
    }
    xml.Ferme("lesAleas");
}

}  // namespace

}  // namespace tarvel::exchange::activity_blocks

namespace tarvel::exchange {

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
