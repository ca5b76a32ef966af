// The farm and set-of-farms blocks of the XML export.

#include <string>
#include <string_view>
#include <utility>

#include "exchange/CL_Xml.h"
#include "exchange/xml_blocks.h"
#include "exchange/xml_activities_names.h"
#include "exchange/xml_text.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Emprunt.h"
#include "model/CL_EnCours.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Espece.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_PolStock.h"
#include "model/CL_Sub.h"
#include "model/CL_Tendance.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::exchange::farm_blocks {

namespace {

using blocks::categoryNameOf;
using blocks::nameOf;

void writeDefinition(CL_Xml& xml, const CL_AgriDefSim* def) {
    xml.FinLigne();
    xml.Texte("<definition");
    if (!def) {
        xml.Texte(">");
        xml.FinLigne();
        xml.Ferme("definition");
        return;
    }
    xml.AttEntier("An_0", def->An_0);
    xml.AttEntier("NbAnSim", def->NbAnSim);
    xml.AttEntier("MDeb", def->MDeb);
    xml.AttEntier("AnCalage", def->AnCalage);
    // Other values of the kind are carried nowhere: the attribute is left out.
    switch (def->TypeAlea) {
        case 0: xml.AttChaine("TypeAlea", "Sans"); break;
        case 1: xml.AttChaine("TypeAlea", "Tendance"); break;
        case 2: xml.AttChaine("TypeAlea", "Enchainement"); break;
        default: break;
    }
    xml.Texte(">");
    xml.FinLigne();
    const std::pair<const char*, const CL_Tendance*> scenarios[] = {
        {"SPProd", def->ScenPrixProd}, {"SPCharge", def->ScenPrixCharge}, {"SQProd", def->ScenQProd},
        {"SQCharge", def->ScenQCharge}, {"SQExt", def->ScenQExt}};
    for (const auto& [code, scenario] : scenarios)
        if (scenario) xml.EltVide("alea", code, scenario->Nom);
    if (def->TypeAlea == 2) {
        xml.Texte("<enchainement");
        xml.AttTableau("typeAnnee", def->Chaine, 10);
        xml.FinVide();
    }
    xml.Ferme("definition");
}

void writeClassification(CL_Xml& xml, const CL_Agriculteur& farm) {
    if (farm.LstCritere.empty()) return;
    xml.Ouvre("Classification");
    for (const CL_Item* value : farm.LstCritere) {
        if (!value) continue;
        xml.Texte("<critere categorie= \"");
        xml.TexteEchappe(categoryNameOf(value));
        xml.Texte("\" nom=\"");
        xml.TexteEchappe(value->Nom);
        xml.Texte("\" />");
    }
    xml.Ferme("Classification");
}

// "<element nom="..." categorie="..."" as the attribute primitives write it, escaped
// once for the ten years of a row.
std::string rowHead(std::string_view element, const std::string& name, const std::string& category) {
    std::string head;
    head.reserve(element.size() + name.size() + category.size() + 24);
    head += '<';
    head += element;
    head += " nom=\"";
    appendEscaped(head, name);
    head += "\" categorie=\"";
    appendEscaped(head, category);
    head += '"';
    return head;
}

// One element per year whose value is not 0, named after the row's activity or item.
void writeYearlyValues(CL_Xml& xml, std::string_view element, const std::string& name, const std::string& category,
                       const float* values) {
    bool any = false;
    for (int i = 0; i < 10 && !any; ++i) any = values[i] != 0;
    if (!any) return;
    const std::string head = rowHead(element, name, category);
    for (int i = 0; i < 10; ++i) {
        if (values[i] == 0) continue;
        xml.Texte(head);
        xml.AttEntier("annee", xml.YearOffset + i);
        xml.AttReel("valeur", values[i]);
        xml.FinVide();
    }
}

void writeValueRows(CL_Xml& xml, const CL_Vecteur<CL_Valeur>& rows, std::string_view list, std::string_view element) {
    xml.EcrireListe(rows, list, element, [&xml](const CL_Valeur& row, std::string_view name) {
        if (row.Atelier)
            writeYearlyValues(xml, name, row.Atelier->Nom, nameOf(row.Atelier->Categorie), row.Valeur);
        else
            writeYearlyValues(xml, name, nameOf(row.Variable), categoryNameOf(row.Variable), row.Valeur);
    });
}

void writeFormulaRows(CL_Xml& xml, const CL_Vecteur<CL_Formule>& rows, std::string_view list,
                      std::string_view element) {
    xml.EcrireListe(rows, list, element, [&xml](const CL_Formule& row, std::string_view name) {
        writeYearlyValues(xml, name, nameOf(row.Item), categoryNameOf(row.Item), row.Valeur);
    });
}

// Plantings stand on one line, closed by the list's closing line.
void writePlantings(CL_Xml& xml, const CL_Vecteur<CL_Verger>& plantings, std::string_view list,
                    std::string_view element, int nature) {
    const DataSet& d = xml.Data;
    xml.EcrireListe(plantings, list, element, [&xml, &d, nature](const CL_Verger& p, std::string_view name) {
        xml.Debut(name);
        xml.AttChaine("nom", nameOf(p.Atelier));
        // Only perennials have a species: a pluriannual crop's number 0 would name the first species.
        if (p.Atelier && nature == 16) {
            if (const CL_Espece* species = d.V_Espece.trouve(p.Atelier->NoEspece)) xml.AttChaine("espece", species->Nom);
        }
        xml.AttReel("surface", p.Surface);
        xml.AttEntier("AnPlant", p.AnPlant);
        if (nature == 16)
            xml.AttEntier("AnArr", p.AnArr);
        else
            xml.AttEntier("duree", p.AnArr - p.AnPlant);
        xml.Texte("/>");
    });
}

void writeInventoryLine(CL_Xml& xml, const CL_InvAni& line) {
    xml.Texte("<bestiaux  ");
    xml.AttChaine("nom", nameOf(line.Animal));
    xml.AttCar("reproducteur", line.Reproducteur);
    xml.Texte(">");
    xml.FinLigne();
    xml.EcrireValeurs("prixVenteUnitaire", line.prixVenteUnitaire, 10);
    xml.EcrireValeurs("valInvUnitaire", line.valInvUnitaire, 11);
    xml.EcrireValeurs("effectif", line.effectif, 11);
    xml.EcrireValeurs("valeurInv", line.valeurInv, 11);
    xml.EcrireValeurs("effVendu", line.effVendu, 10);
    xml.EcrireValeurs("effAchete", line.effAchete, 10);
    xml.EcrireValeurs("valVente", line.valVente, 10);
    xml.EcrireValeurs("valAchat", line.valAchat, 10);
    xml.EcrireValeurs("effMax", line.effMax, 10);
    xml.Ferme("bestiaux");
}

void writeHerds(CL_Xml& xml, const CL_Agriculteur& farm) {
    if (farm.LesTroupeaux.empty()) return;
    xml.Ouvre("lesTroupeaux");
    for (int i = 0; i < farm.LesTroupeaux.Count(); ++i) {
        const CL_Troupeau* herd = farm.LesTroupeaux[i];
        if (!herd) continue;
        xml.Texte("<troupeau");
        xml.AttChaine("nom", nameOf(herd->CatBestiaux));
        xml.Texte(">");
        xml.FinLigne();
        xml.EcrireListe(herd->LesInvAni, "lesBestiaux", "bestiaux",
                        [&xml](const CL_InvAni& line, std::string_view) { writeInventoryLine(xml, line); });
        xml.Texte("</troupeau>");
    }
    xml.Ferme("lesTroupeaux");
}

void writeFixedAssets(CL_Xml& xml, const CL_Agriculteur& farm) {
    xml.EcrireListe(farm.LesMateriels, "LesMateriels", "Materiel", [&xml](const CL_Immo& asset, std::string_view name) {
        xml.Texte("<");
        xml.Texte(name);
        xml.AttChaine("nom", asset.Nom);
        xml.AttReel("valeurANeuf", asset.ValAchat);
        xml.AttEntier("dateAchat", asset.MAchat, asset.AAchat);
        xml.AttChaine("tva", nameOf(asset.Tva));
        xml.AttCar("typAmor", asset.TypeAmor);
        xml.AttEntier("durAmor", asset.Duree);
        if (asset.ValVente != 0) {
            xml.AttReel("valVente", asset.ValVente);
            xml.AttEntier("dateVente", asset.MVente, asset.AVente);
        }
        xml.FinVide();
    });
}

void writeSmallEquipment(CL_Xml& xml, const CL_Agriculteur& farm) {
    if (farm.LesPetitsMateriels.Nbelt == 0) return;
    xml.Ouvre("LesPetitsMateriels");
    for (int i = 0; i < farm.LesPetitsMateriels.Nbelt; ++i) {
        const CL_Petit* line = farm.LesPetitsMateriels[i];
        if (!line || line->ValAchat == 0) continue;
        xml.Debut("petitMateriel");
        xml.AttReel("valeur", line->ValAchat);
        xml.AttEntier("an", xml.YearOffset + i);
        xml.AttChaine("tva", nameOf(line->Tva));
        xml.FinVide();
    }
    xml.Ferme("LesPetitsMateriels");
}

constexpr const char* kFixedAssetRows[ImmoGlobale::lineCount] = {
    "VResiduelle", "Amortissement", "Achat", "Revente", "PlusValue", "MoinsValue", "ProdImmo"};
constexpr const char* kFinanceRows[EmpGlobal::lineCount] = {
    "DetteLT", "RembCapLT", "InteretLT", "NouveauLT", "DetteCT", "RembCapCT", "InteretCT", "NouveauCT"};

// Each summary row under its position's name; rows beyond the named ones are not written.
template <int N>
void writeSummaries(CL_Xml& xml, const CL_Vecteur<CL_FN_Xp1>& rows, std::string_view block,
                    const char* const (&names)[N]) {
    if (rows.Nbelt == 0) return;
    xml.Ouvre(block);
    for (int k = 0; k < rows.Nbelt && k < N; ++k) {
        const CL_FN_Xp1* row = rows[k];
        if (!row) continue;
        for (int s = 0; s < 11; ++s) {
            if (row->Val[s] == 0) continue;
            xml.Debut(names[k]);
            xml.AttEntier("an", xml.YearOffset + s);
            xml.AttReel("valeur", row->Val[s]);
            xml.FinVide();
        }
    }
    xml.Ferme(block);
}

// The start every loan, subsidy and placement line shares: its name, amount and date.
template <class Line>
void financeHead(CL_Xml& xml, std::string_view element, const Line& line) {
    xml.Debut(element);
    xml.AttChaine("nom", line.Nom);
    xml.AttReel("montant", line.Montant);
    xml.AttEntier("realisation", line.MReal, line.AReal);
}

void writeLoans(CL_Xml& xml, const CL_Agriculteur& farm) {
    xml.EcrireListe(farm.LesEmpruntsLT, "LesEmpruntsLT", "EmpruntLT", [&xml](const CL_EmpLT& loan, std::string_view name) {
        financeHead(xml, name, loan);
        xml.AttEntier("remboursement", loan.MRemb, loan.ARemb);
        xml.AttEntier("duree", loan.Duree);
        xml.AttReel("taux", loan.Taux);
        if (loan.Duree2 != 0) {
            xml.AttEntier("duree2", loan.Duree2);
            xml.AttReel("taux2", loan.Taux2);
        }
        xml.AttChaine("type", loan.Type);
        xml.AttCar("pour", loan.Pour);
        xml.FinVide();
    });
    xml.EcrireListe(farm.LesEmpruntsCT, "LesEmpruntsCT", "EmpruntCT", [&xml](const CL_EmpCT& loan, std::string_view name) {
        financeHead(xml, name, loan);
        xml.AttEntier("remboursement", loan.MRemb, loan.ARemb);
        xml.AttReel("taux", loan.Taux);
        xml.AttCar("pour", loan.Pour);
        xml.FinVide();
    });
    xml.EcrireListe(farm.LesSubventions, "LesSubventions", "Subvention", [&xml](const CL_Sub& sub, std::string_view name) {
        financeHead(xml, name, sub);
        xml.AttEntier("duree", sub.Duree);
        xml.FinVide();
    });
    xml.EcrireListe(farm.LesOccc, "LesOccc", "Occc", [&xml](const CL_Occc& line, std::string_view name) {
        xml.Debut(name);
        xml.AttEntier("an", xml.YearOffset + line.Ex - 1);
        xml.AttReel("montant", line.Montant);
        xml.AttReel("taux", line.Taux);
        xml.AttReel("pcent", line.Pcent);
        xml.AttReel("frais", line.Frais);
        xml.FinVide();
    });
    xml.EcrireListe(farm.LesPlacements, "LesPlacements", "Placement", [&xml](const CL_Plact& p, std::string_view name) {
        financeHead(xml, name, p);
        xml.AttEntier("remboursement", p.MTerme, p.ATerme);
        xml.AttReel("taux", p.Taux);
        xml.AttCar("type", p.Type);
        xml.AttCar("pour", p.Pour);
        xml.FinVide();
    });
}

void writeOutstanding(CL_Xml& xml, const CL_Vecteur<CL_EnCours>& rows, std::string_view list, std::string_view element) {
    xml.EcrireListe(rows, list, element, [&xml](const CL_EnCours& row, std::string_view name) {
        xml.Debut(name);
        xml.AttChaine("nom", nameOf(row.Item));
        xml.AttChaine("categorie", categoryNameOf(row.Item));
        xml.AttEntier("date", row.MPaie, row.APaie);
        xml.AttReel("valeur", row.Valeur);
        xml.AttCar("enStock", row.enStock);
        xml.FinVide();
    });
}

void writeStocks(CL_Xml& xml, const CL_Agriculteur& farm) {
    xml.EcrireListe(farm.LesStocks, "LesStocks", "Stock", [&xml](const CL_StockIni& stock, std::string_view name) {
        for (int i = 0; i < 10; ++i) {
            if (stock.quantite[i] == 0) continue;
            xml.Debut(name);
            xml.AttChaine("nom", nameOf(stock.Item));
            xml.AttChaine("categorie", categoryNameOf(stock.Item));
            xml.AttEntier("an", xml.YearOffset + i);
            xml.AttReel("quantite", stock.quantite[i]);
            xml.AttReel("prixRevient", stock.prixRevient[i]);
            xml.FinVide();
        }
    });
    xml.EcrireListe(farm.LesPolitiquesStockage, "LesPolitiquesStockage", "PolStock",
                    [&xml](const CL_PolStock& policy, std::string_view name) {
                        xml.Debut(name);
                        xml.AttChaine("nom", nameOf(policy.Item));
                        xml.AttReel("pcentStocke", policy.PcentStock);
                        xml.AttReel("maxi", policy.MaxiStockable);
                        xml.AttReel("pcentDeltaPrix", policy.Prix);
                        xml.AttReel("pcentDecote", policy.PcentDecote);
                        xml.FinVide();
                    });
}

void writeSet(CL_Xml& xml, const CL_Ensemble& set) {
    xml.Debut("ensemble");
    xml.AttChaine("nom", set.Nom);
    xml.Texte(">");
    xml.FinLigne();
    xml.EcrireNotes("notes", set.Notes);
    xml.EcrireListe(set.LesAgriEff, "lesEffectifs", "agri", [&xml](const CL_AgriEff& line, std::string_view name) {
        xml.Texte("<");
        xml.Texte(name);
        xml.AttChaine("nom", (line.Agri ? line.Agri->Nom : line.Nom).c_str());
        xml.AttTableau("effectif", line.N_X, 10);
        xml.FinVide();
    });
    xml.Ferme("ensemble");
}

}  // namespace

}  // namespace tarvel::exchange::farm_blocks

namespace tarvel::exchange {

void writeFarmBlocks(CL_Xml& xml) {
    using namespace farm_blocks;
    const DataSet& d = xml.Data;
    xml.EcrireListe(d.V_Agriculteur, "LesAgriculteurs", "agriculteur",
                    [&xml](const CL_Agriculteur& farm, std::string_view) { writeFarm(xml, farm); });
    xml.EcrireListe(d.V_Ensemble, "LesEnsembles", "ensemble",
                    [&xml](const CL_Ensemble& set, std::string_view) { writeSet(xml, set); });
}

// A farm ends without a line end: the next farm, or the list's closing tag,
// follows on the same line.
void writeFarm(CL_Xml& xml, const CL_Agriculteur& farm) {
    using namespace farm_blocks;
    xml.Debut("agriculteur");
    xml.AttChaine("nom", farm.Nom);
    xml.AttEntier("noVariante", farm.NoVariante);
    xml.Texte(">");
    writeDefinition(xml, farm.DefSim);
    xml.EcrireNotes("notes", farm.Notes);
    writeClassification(xml, farm);
    writeValueRows(xml, farm.Assolement, "Assolement", "Culture");
    writeValueRows(xml, farm.LesAnimaux, "LesAnimaux", "Animal");
    writePlantings(xml, farm.LesPerennes, "LesPerennes", "Perenne", 16);
    writePlantings(xml, farm.LesVivriers, "LesVivriers", "Vivrier", 17);
    writeHerds(xml, farm);
    writeFormulaRows(xml, farm.LesProduits, "LesProduits", "Produit");
    writeFormulaRows(xml, farm.LesCharges, "LesCharges", "Charge");
    writeFormulaRows(xml, farm.LesChargesStruct, "LesChargesStruct", "ChargeStruct");
    writeFormulaRows(xml, farm.LesRecettesDiverses, "LesRecettesDiverses", "RecetteDiverse");
    writeFormulaRows(xml, farm.LesDepensesDiverses, "LesDepensesDiverses", "DepenseDiverse");
    writeFormulaRows(xml, farm.LesRecettesFamiliales, "LesRecettesFamiliales", "RecetteFamiliale");
    // Other programs read family expenses under this element name.
    writeFormulaRows(xml, farm.LesDepensesFamiliales, "LesDepensesFamiliales", "RecetteFamiliale");
    writeFormulaRows(xml, farm.LesExternalitesPositives, "LesExternalitesPositives", "ExternalitePositive");
    writeFormulaRows(xml, farm.LesExternalitesNegatives, "LesExternalitesNegatives", "ExternaliteNegative");
    writeValueRows(xml, farm.LesVariables, "LesVariables", "Variable");
    writeFixedAssets(xml, farm);
    writeSmallEquipment(xml, farm);
    writeSummaries(xml, farm.LesImmoGlobales, "LesImmoGlobales", kFixedAssetRows);
    writeLoans(xml, farm);
    writeSummaries(xml, farm.LesEmpGlobaux, "LesEmpGlobaux", kFinanceRows);
    writeOutstanding(xml, farm.LesCreances, "LesCreances", "Creance");
    writeOutstanding(xml, farm.LesDettes, "LesDettes", "Dette");
    writeStocks(xml, farm);
    xml.Texte("</agriculteur>");
    xml.flushPiece();
}

}  // namespace tarvel::exchange
