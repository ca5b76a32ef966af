/*
 * Writes the definitions of the data set into the XML export: units, VAT rates, items by category,
 * herds, calendars and species. The two entry points at the end read the data through the writer
 * they receive, and the order of their calls is the order of the blocks. Plain vectors go through
 * the writer's EcrireListe with a small function per element, while the item families share
 * writeItemsByCategory, where ItemAttributes selects what an item carries. Links to other elements
 * are written as names, empty when the link is null.
 */
#include "exchange/xml_dictionary.h"

#include <algorithm>
#include <string>

#include "exchange/CL_Xml.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::exchange {

// Named, not anonymous: the unity build puts the other blocks' writers in the
// same compilation.
namespace dictionary_blocks {

// Which attributes an item carries after its name.
enum class ItemAttributes { NameOnly, Unit, Vat, PriceUnitVat };

// An object with static lifetime, because nameOf returns a reference to it; a local empty string
// would leave that reference dangling.
const std::string kNone;

const std::string& nameOf(const CL_Tva* tva) { return tva ? tva->Nom : kNone; }

// The pointer decides when it is set, even if the number says otherwise; `NoCategorie` is compared
// only for an item without a pointer. An item linked to another category is thus refused although
// its number equals this one's.
bool inCategory(const CL_Item& item, const CL_Categorie& category) {
    return item.Categorie ? item.Categorie == &category : item.NoCategorie == category.No;
}

void writeUnitSystem(CL_Xml& xml, const CL_SystemeUnite& system) {
    xml.Debut("SystemeUnite");
    xml.AttChaine("uAtelier", system.UUt);
    xml.AttChaine("uEntreprise", system.UTrans);
    xml.AttChaine("uRegion", system.UGlobal);
    xml.AttReel("ratio21", system.Ratio21);
    xml.AttReel("ration32", system.Ratio32);
    // Normalised to two letters: anything other than 'O', an unset value included, is written as
    // 'N'.
    xml.AttCar("monnaie", system.Monnaie == 'O' ? 'O' : 'N');
    xml.FinVide();
}

void writeVat(CL_Xml& xml, const CL_Tva& tva) {
    xml.Texte("<tva");
    xml.AttChaine("nom", tva.Nom);
    xml.AttReel("taux", tva.Taux);
    xml.FinVide();
}

// One line built whole: "<Element nom= "name"  />", an unset rate giving an empty name.
void writeDefaultRate(CL_Xml& xml, const char* element, const CL_Tva* tva) {
    xml.Texte("<");
    xml.Texte(element);
    xml.Texte(" nom= \"");
    xml.TexteEchappe(nameOf(tva));
    xml.Texte("\"  />");
    xml.FinLigne();
}

// The block and its two lines are written even when neither rate is set; the names are then empty.
void writeDefaultRates(CL_Xml& xml) {
    xml.Ouvre("LesTvaDefaut");
    writeDefaultRate(xml, "TvaDefaut", xml.Data.TvaDefaut);
    writeDefaultRate(xml, "TvaImmo", xml.Data.TvaImmo);
    xml.Ferme("LesTvaDefaut");
}

void writeItem(CL_Xml& xml, const CL_Item& item, ItemAttributes set) {
    xml.Texte("<Item");
    xml.AttChaine("nom", item.Nom);
    // The tests keep one fixed attribute order, price, unit, VAT, whatever the set. `Unit` writes
    // only the unit after the name, `NameOnly` nothing.
    if (set == ItemAttributes::PriceUnitVat) xml.AttReel("prix", item.Prix);
    // The unit is the `UTrans` text of the item's unit system, the same one writeUnitSystem gives
    // as "uEntreprise".
    if (set == ItemAttributes::Unit || set == ItemAttributes::PriceUnitVat)
        xml.AttChaine("unite", item.Systeme ? item.Systeme->UTrans : kNone);
    if (set == ItemAttributes::Vat || set == ItemAttributes::PriceUnitVat) xml.AttChaine("tva", nameOf(item.Tva));
    xml.FinVide();
}

// Every category, one without items too, with its items in vector order.
void writeItemsByCategory(CL_Xml& xml, const char* block, const CL_Vecteur<CL_Categorie>& categories,
                          const CL_Vecteur<CL_Item>& items, ItemAttributes set) {
    // Without categories the whole block is left out, even if there are items, since an item is
    // only reached through its category.
    if (categories.Nbelt == 0) return;
    xml.Ouvre(block);
    for (const CL_Categorie* category : categories) {
        if (!category) continue;
        xml.OuvreAtt("categorie", "nom", category->Nom);
        // The item vector is scanned once per category, and an item that matches none of them does
        // not appear in the file.
        for (const CL_Item* item : items)
            if (item && inCategory(*item, *category)) writeItem(xml, *item, set);
        xml.Ferme("categorie");
    }
    xml.Ferme(block);
}

void writeAnimalKind(CL_Xml& xml, const CL_Bestiaux& kind) {
    xml.Debut("animal");
    xml.AttChaine("nom", kind.Nom);
    xml.AttReel("valInv", kind.ValInv);
    xml.AttReel("prix", kind.Prix);
    xml.AttChaine("tva", nameOf(kind.Tva));
    xml.Texte(">");
    xml.FinLigne();
    // -1 stands for no origin and gives no element; 0 is a real value and is written.
    if (kind.NoOrigine != -1) xml.EltVide("origine", "no", std::to_string(kind.NoOrigine));
    for (int slot = 0; slot < 4; ++slot) {
        // A slot with a zero rate is unused and skipped. Rates 0.5, 0, 0.5, 0 give two "genere"
        // lines, each with the number from its own slot; the slot's position is not kept.
        if (kind.DonnePcent[slot] == 0.0f) continue;
        xml.Debut("genere");
        xml.AttEntier("no", kind.Donne[slot]);
        xml.AttReel("taux", kind.DonnePcent[slot]);
        xml.FinVide();
    }
    xml.Ferme("animal");
}

// Always written, empty or not.
void writeHerdKinds(CL_Xml& xml) {
    const DataSet& data = xml.Data;
    xml.Ouvre("lesTroupeaux");
    for (const CL_Categorie* category : data.V_CatBestiaux) {
        if (!category) continue;
        xml.OuvreAtt("troupeau", "nom", category->Nom);
        // The same category test as for items, so a kind without a category pointer is matched by
        // number here too.
        for (const CL_Bestiaux* kind : data.V_Bestiaux)
            if (kind && inCategory(*kind, *category)) writeAnimalKind(xml, *kind);
        xml.Ferme("troupeau");
    }
    xml.Ferme("lesTroupeaux");
}

void writePeriod(CL_Xml& xml, const CL_Periode& period) {
    xml.Debut("periode");
    // Each bound is passed as a pair, the `J` value before the `M` value; both calls must keep
    // that order.
    xml.AttEntier("debut", period.JDeb, period.MDeb);
    xml.AttEntier("fin", period.JFin, period.MFin);
    xml.AttReel("heureParJour", period.HpJ);
    xml.AttEntier("pcentDispo", period.PcentDispo);
    xml.FinVide();
}

void writeCalendar(CL_Xml& xml, const CL_Calendrier& calendar) {
    xml.OuvreAtt("Calendrier", "nom", calendar.Nom);
    // The periods sit inside the calendar's element, so the list must be written before it is
    // closed.
    xml.EcrireListe(calendar.V_Periode, "lesPeriodes", "periode",
                    [&xml](const CL_Periode& period, std::string_view) { writePeriod(xml, period); });
    xml.Ferme("Calendrier");
}

void writeSpecies(CL_Xml& xml, const CL_Espece& species) {
    xml.Debut("Espece");
    xml.AttChaine("nom", species.Nom);
    xml.AttEntier("debAmor", species.DebAmor);
    xml.AttEntier("maxi", species.DurAmor);
    // The clamp keeps the count between 0 and `kMaxPhases`: a negative count writes no value, and
    // one above the limit does not read past it.
    xml.AttTableau("phase", species.Phase, std::clamp(species.NbPhase, 0, CL_Espece::kMaxPhases));
    xml.FinVide();
}

}  // namespace dictionary_blocks

// Units and VAT rates come before the items that refer to them by name. Products and charges carry
// price, unit and VAT; externalities and variables only a unit; the structure, miscellaneous and
// private families only a VAT rate.
void writeDictionaryBlocks(CL_Xml& xml) {
    using namespace dictionary_blocks;
    const DataSet& d = xml.Data;
    xml.EcrireListe(d.V_SystemeUnite, "LesSystemeUnite", "SystemeUnite",
                    [&xml](const CL_SystemeUnite& system, std::string_view) { writeUnitSystem(xml, system); });
    xml.EcrireListe(d.V_Tva, "LesTva", "tva", [&xml](const CL_Tva& tva, std::string_view) { writeVat(xml, tva); });
    writeDefaultRates(xml);
    writeItemsByCategory(xml, "LesProduits", d.V_CatProduit, d.V_Produit, ItemAttributes::PriceUnitVat);
    writeItemsByCategory(xml, "LesCharges", d.V_CatCharge, d.V_Charge, ItemAttributes::PriceUnitVat);
    writeItemsByCategory(xml, "LesExternalites", d.V_CatExternalite, d.V_Externalite, ItemAttributes::Unit);
    writeHerdKinds(xml);
    xml.EcrireListe(d.V_Calendrier, "LesCalendriers", "Calendrier",
                    [&xml](const CL_Calendrier& calendar, std::string_view) { writeCalendar(xml, calendar); });
    writeItemsByCategory(xml, "LesChargesStructure", d.V_CatChStruct, d.V_Chstruct, ItemAttributes::Vat);
    writeItemsByCategory(xml, "LesDepensesDiverses", d.V_CatDepDiv, d.V_DepDiv, ItemAttributes::Vat);
    writeItemsByCategory(xml, "LesRecettesDiverses", d.V_CatRecDiv, d.V_Recdiv, ItemAttributes::Vat);
    writeItemsByCategory(xml, "LesRecettesPrivees", d.V_CatRecFam, d.V_RecFam, ItemAttributes::Vat);
    writeItemsByCategory(xml, "LesDepensesPrivees", d.V_CatDepFam, d.V_DepFam, ItemAttributes::Vat);
    writeItemsByCategory(xml, "LesVariables", d.V_CatVar, d.V_Variable, ItemAttributes::Unit);
    xml.EcrireListe(d.V_Espece, "LesEspeces", "Espece",
                    [&xml](const CL_Espece& species, std::string_view) { writeSpecies(xml, species); });
}

// Kept apart from the other blocks so that the caller can place it later in the document; its
// items carry nothing but their name.
void writeClassificationBlock(CL_Xml& xml) {
    using namespace dictionary_blocks;
    writeItemsByCategory(xml, "LesClassifications", xml.Data.V_CatTypeZone, xml.Data.V_TypeZone,
                         ItemAttributes::NameOnly);
}

}  // namespace tarvel::exchange
