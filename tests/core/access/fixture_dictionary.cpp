/*
 * Fills a DataSet with the reference lists of a farm and renders them as text.
 * addDictionaryFixture builds units and VAT rates first, then categories, items, calendars and
 * animals, because the helpers copy the number of an element that has already been inserted.
 * dumpDictionary writes units and rates in vector order, and sorts copies of the other lists by
 * number, or by category and then number. Items go through one helper that is told which
 * attributes their kind carries, so values that are not expected back stay out of the comparison.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "access_fixture.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::access::testing {

namespace {

// Texts are Windows-1252, as the model holds them: \xE9 is e acute, \x80 the euro sign.
CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const std::string& name, const std::string& notes = {}) {
    auto* c = new CL_Categorie;
    c->Nom = name;
    c->Notes = notes;
    v.insNouveau(c);
    return c;
}

// cat must be non-null, whereas unit and vat may be null and then give the number -1 beside a null
// pointer. Number and pointer are set together because items compares them and prints "unlinked"
// when they disagree.
CL_Item* item(CL_Vecteur<CL_Item>& v, const CL_Categorie* cat, const std::string& name, float price,
              const CL_SystemeUnite* unit, const CL_Tva* vat) {
    auto* i = new CL_Item;
    i->Nom = name;
    i->Prix = price;
    i->NoCategorie = cat->No;
    i->Categorie = const_cast<CL_Categorie*>(cat);
    i->NoSysteme = unit ? unit->No : -1;
    i->Systeme = const_cast<CL_SystemeUnite*>(unit);
    i->NoTva = vat ? vat->No : -1;
    i->Tva = const_cast<CL_Tva*>(vat);
    v.insNouveau(i);
    return i;
}

// Duree, JDispo and HDispo appear in the dump but are not assigned here. The two Calcul calls
// stand after the dates, share and hours so that they find those fields filled.
CL_Periode* period(CL_Calendrier& c, const std::string& name, int jDeb, int mDeb, int jFin, int mFin, int pcent,
                   float hpj) {
    auto* p = new CL_Periode;
    p->Nom = name;
    p->JDeb = jDeb;
    p->MDeb = mDeb;
    p->JFin = jFin;
    p->MFin = mFin;
    p->PcentDispo = pcent;
    p->HpJ = hpj;
    p->CalculDuree();
    p->CalculDispo();
    c.V_Periode.insNouveau(p);
    return p;
}

std::string real(double v) {
    char text[40];
    // Nine significant digits keep different float values apart as text: 7.5f gives 7.5 and 19.6f
    // gives 19.6000004.
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

std::string categories(const char* label, const CL_Vecteur<CL_Categorie>& v) {
    // Sorts a copy of the pointers and leaves the vector as it is. Entries must be non-null, and
    // numbers distinct: std::sort does not keep the order of equal ones, so the text would not be
    // predictable.
    std::vector<const CL_Categorie*> sorted(v.begin(), v.end());
    // Read back by number.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->No < b->No; });
    std::string out;
    // Brackets make an empty note or a stray space visible. A line break inside a note is written
    // as it stands, so the cereals entry takes two lines.
    for (const CL_Categorie* c : sorted)
        out += std::string(label) + " cat " + std::to_string(c->No) + " [" + c->Nom + "] [" + c->Notes + "]\n";
    return out;
}

// Says what items prints beyond category, number and name. An externality, for instance, has a
// price field, but Unit leaves it out, so a price lost on the way causes no difference.
enum class Carried { UnitPriceVat, Unit, Vat, None };

std::string items(const char* label, const CL_Vecteur<CL_Item>& v, Carried carried, const DataSet& d) {
    std::vector<const CL_Item*> sorted(v.begin(), v.end());
    // Read back by category, then number.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) {
        // With numbers counted from 0, the fruit item 0 in category 1 is printed after the cereal
        // items 1, 2 and 3 in category 0.
        return a->NoCategorie != b->NoCategorie ? a->NoCategorie < b->NoCategorie : a->No < b->No;
    });
    std::string out;
    for (const CL_Item* i : sorted) {
        // The mark "unlinked" covers a null category pointer as well as one whose number differs
        // from the stored number.
        out += std::string(label) + " item " + std::to_string(i->No) + " cat " + std::to_string(i->NoCategorie) +
               (i->Categorie && i->Categorie->No == i->NoCategorie ? "" : " unlinked") + " [" + i->Nom + "]";
        // A unit system absent or not carried comes back as the currency, as the
        // data file's reader links it; the price and the VAT rate of the kinds that
        // do not carry them come back 0 and none.
        if (carried != Carried::Vat && carried != Carried::None) {
            // The lookup uses the stored number, not the pointer. The product built without a unit
            // has NoSysteme -1 and prints the currency's number, the same text it gives once
            // linked to the currency.
            const CL_SystemeUnite* unit = d.V_SystemeUnite.trouve(i->NoSysteme);
            if (unit)
                out += " unit " + std::to_string(unit->No) + (i->Systeme == unit ? "" : " unlinked");
            else
                out += " unit " + std::to_string(d.SysMonnaie ? d.SysMonnaie->No : -1);
        }
        if (carried == Carried::UnitPriceVat) out += " price " + real(i->Prix);
        if (carried == Carried::UnitPriceVat || carried == Carried::Vat) {
            const CL_Tva* vat = d.V_Tva.trouve(i->NoTva);
            out += " vat " + std::to_string(i->NoTva) + (i->Tva == vat ? "" : " unlinked");
        }
        out += "\n";
    }
    return out;
}

}  // namespace

void addDictionaryFixture(DataSet& d) {
    auto* tonnes = new CL_SystemeUnite("q", "t", "kt", 0.1f, 1000);
    d.V_SystemeUnite.insNouveau(tonnes);                                       // 0
    auto* euro = new CL_SystemeUnite("\x80", "k\x80", "M\x80", 1000, 1000);  // 1: the currency
    d.V_SystemeUnite.insNouveau(euro);
    auto* litres = new CL_SystemeUnite("l", "hl", "Ml", 100, 10000);
    d.V_SystemeUnite.insNouveau(litres);                                       // 2
    // Each unit is marked 'N' before the euro gets 'O', so that a single unit ends up marked; the
    // other order would wipe the euro's mark. SysMonnaie must point at that same unit.
    for (CL_SystemeUnite* s : d.V_SystemeUnite) s->Monnaie = 'N';
    euro->Monnaie = 'O';
    d.SysMonnaie = euro;

    auto rate = [&d](const char* name, float taux) {
        auto* t = new CL_Tva;
        t->Nom = name;
        t->Taux = taux;
        d.V_Tva.insNouveau(t);
        return t;
    };
    CL_Tva* none = rate("Exon\xE9r\xE9", 0);  // 0
    CL_Tva* normal = rate("Normal", 19.6f);    // 1: the default rate
    // The literal is split because a hex escape takes in every hex digit that follows, and d is
    // one. The same goes for an a or an e after \xE9 elsewhere in these texts.
    CL_Tva* reduced = rate("R\xE9" "duit", 5.5f);
    CL_Tva* assets = rate("Immobilisations", 20);  // 3: the rate of fixed assets
    d.TvaDefaut = normal;
    d.TvaImmo = assets;

    // Products: the second category first in the vector, so that the import's order shows.
    CL_Categorie* cereals = category(d.V_CatProduit, "C\xE9r\xE9" "ales", "Bl\xE9, orge; ma\xEF" "s\nsur deux lignes");
    CL_Categorie* fruits = category(d.V_CatProduit, "Fruits");
    item(d.V_Produit, fruits, "Pommes; \"bio\"", 0.45f, tonnes, reduced);
    item(d.V_Produit, cereals, "Bl\xE9 tendre", 180.5f, tonnes, normal);
    // This item has no unit and the next one no rate: the first prints the currency's number as
    // its unit, the second prints VAT -1.
    item(d.V_Produit, cereals, "Orge sans unit\xE9", 150, nullptr, normal);
    item(d.V_Produit, cereals, "Ma\xEF" "s sans TVA", 160, tonnes, nullptr);

    CL_Categorie* inputs = category(d.V_CatCharge, "Engrais", "Notes d'engrais");
    category(d.V_CatCharge, "Sans \xE9l\xE9ment");
    item(d.V_Charge, inputs, "Ammonitrate", 310, tonnes, normal);
    item(d.V_Charge, inputs, "Gazole", 0.9f, litres, none);

    // The fixed externality categories: 3 "Positive", 4 "N\xE9gative".
    const CL_Categorie* positive = d.V_CatExternalite.trouve(3);
    // Nothing here creates categories 3 and 4, so the DataSet must already hold them: item reads
    // the number of the category it is given.
    const CL_Categorie* negative = d.V_CatExternalite.trouve(4);
    item(d.V_Externalite, positive, "Haies", 0, litres, nullptr);
    item(d.V_Externalite, negative, "Nitrates", 0, tonnes, nullptr);

    // The insertion order makes Bovins number 0 and Ovins number 1 in an empty list, the numbers
    // by which the animals below find them.
    category(d.V_CatBestiaux, "Bovins");
    category(d.V_CatBestiaux, "Ovins");

    CL_Categorie* buildings = category(d.V_CatChStruct, "B\xE2timents");
    item(d.V_Chstruct, buildings, "Entretien", 0, euro, normal);
    item(d.V_Chstruct, buildings, "Assurance", 0, euro, nullptr);
    item(d.V_Recdiv, category(d.V_CatRecDiv, "Locations"), "Fermage re\xE7u", 0, euro, reduced);
    item(d.V_DepDiv, category(d.V_CatDepDiv, "Divers"), "Cotisations", 0, euro, normal);
    // Family receipts and expenses carry the default rate.
    item(d.V_RecFam, category(d.V_CatRecFam, "Salaires"), "Salaire du conjoint", 0, euro, normal);
    item(d.V_DepFam, category(d.V_CatDepFam, "M\xE9nage"), "Vie courante", 0, euro, normal);

    CL_Categorie* regions = category(d.V_CatTypeZone, "R\xE9gion");
    CL_Categorie* sizes = category(d.V_CatTypeZone, "Taille");
    // The two categories alternate. With numbers from 0, Nord is 0, Petite 1 and Sud 2, and the
    // dump regroups them as Nord, Sud, Petite.
    item(d.V_TypeZone, regions, "Nord", 0, nullptr, nullptr);
    item(d.V_TypeZone, sizes, "Petite", 0, nullptr, nullptr);
    item(d.V_TypeZone, regions, "Sud", 0, nullptr, nullptr);

    CL_Categorie* labour = category(d.V_CatVar, "Travail");
    item(d.V_Variable, labour, "UTH", 0, litres, nullptr);
    item(d.V_Variable, labour, "Sans unit\xE9", 0, nullptr, nullptr);

    // These four lists get a category and no elements, so the dump shows just category lines for
    // them.
    category(d.V_CatEtatSortie, "Etats");
    category(d.V_CatSerieComp, "S\xE9ries");
    category(d.V_CatIndic, "Indicateurs", "Ratios; marges");
    category(d.V_CatRepart, "Cl\xE9s");

    CL_Categorie* shortcuts = category(d.V_CatDico, "Raccourcis");
    item(d.V_Dico, shortcuts, "MB", 0, nullptr, nullptr);
    item(d.V_Dico, shortcuts, "EBE", 0, nullptr, nullptr);

    auto* field = new CL_Calendrier;
    field->Nom = "Plein champ";
    field->Notes = "Saison; \"courte\"";
    d.V_Calendrier.insNouveau(field);
    period(*field, "Printemps", 1, 3, 31, 5, 80, 7.5f);
    period(*field, "L'\xE9t\xE9 \"chaud\"", 1, 6, 31, 8, 60, 10);
    period(*field, "Hiver", 1, 12, 28, 2, 50, 6);  // across the year's end
    auto* barn = new CL_Calendrier;
    barn->Nom = "\xC9table";
    d.V_Calendrier.insNouveau(barn);
    period(*barn, "Toute l'ann\xE9" "e", 1, 1, 31, 12, 100, 8);  // numbered 0, as in the other calendar

    CL_Categorie* cattle = d.V_CatBestiaux.trouve(0);
    // The counterpart of item for animals, without a unit. cat must be non-null, and a null vat is
    // stored as -1.
    auto animal = [&d](CL_Categorie* cat, const char* name, float price, const CL_Tva* vat) {
        auto* b = new CL_Bestiaux;
        b->Nom = name;
        b->Prix = price;
        b->NoCategorie = cat->No;
        b->Categorie = cat;
        b->NoTva = vat ? vat->No : -1;
        b->Tva = const_cast<CL_Tva*>(vat);
        d.V_Bestiaux.insNouveau(b);
        return b;
    };
    // The calf is inserted first because the cow refers to its number twice, in NoOrigine and in
    // Donne.
    CL_Bestiaux* calf = animal(cattle, "Veau", 350, reduced);
    CL_Bestiaux* cow = animal(cattle, "Vache", 1200.25f, reduced);
    cow->ValInv = 1100.5f;
    cow->NoOrigine = calf->No;
    cow->Donne[0] = calf->No;
    cow->DonnePcent[0] = 92.5f;
    // The cow also refers to itself, which works because its number is read after animal has
    // inserted it. The two shares, 92.5 and 7.5, add up to 100.
    cow->Donne[1] = cow->No;
    cow->DonnePcent[1] = 7.5f;
    calf->ValInv = 300;
    animal(d.V_CatBestiaux.trouve(1), "Agneau sans TVA", 90, nullptr);
}

std::string dumpDictionary(const DataSet& d) {
    std::string out;
    for (const CL_SystemeUnite* s : d.V_SystemeUnite)
        out += "unit " + std::to_string(s->No) + " [" + s->UUt + "|" + s->UTrans + "|" + s->UGlobal + "] " +
               real(s->Ratio21) + " " + real(s->Ratio32) + " mark " + s->Monnaie + "\n";
    out += "currency " + std::to_string(d.SysMonnaie ? d.SysMonnaie->No : -1) + "\n";
    for (const CL_Tva* t : d.V_Tva) out += "vat " + std::to_string(t->No) + " [" + t->Nom + "] " + real(t->Taux) + "\n";
    out += "default vat " + std::to_string(d.TvaDefaut ? d.TvaDefaut->No : -1) + " assets vat " +
           std::to_string(d.TvaImmo ? d.TvaImmo->No : -1) + "\n";

    out += categories("products", d.V_CatProduit) + items("products", d.V_Produit, Carried::UnitPriceVat, d);
    out += categories("charges", d.V_CatCharge) + items("charges", d.V_Charge, Carried::UnitPriceVat, d);
    out += categories("externalities", d.V_CatExternalite) +
           items("externalities", d.V_Externalite, Carried::Unit, d);
    out += categories("variables", d.V_CatVar) + items("variables", d.V_Variable, Carried::Unit, d);
    out += categories("structure", d.V_CatChStruct) + items("structure", d.V_Chstruct, Carried::Vat, d);
    out += categories("misc receipts", d.V_CatRecDiv) + items("misc receipts", d.V_Recdiv, Carried::Vat, d);
    out += categories("misc expenses", d.V_CatDepDiv) + items("misc expenses", d.V_DepDiv, Carried::Vat, d);
    out += categories("family receipts", d.V_CatRecFam) + items("family receipts", d.V_RecFam, Carried::Vat, d);
    out += categories("family expenses", d.V_CatDepFam) + items("family expenses", d.V_DepFam, Carried::Vat, d);
    out += categories("classification", d.V_CatTypeZone) +
           items("classification", d.V_TypeZone, Carried::None, d);
    out += categories("herd", d.V_CatBestiaux);
    out += categories("output states", d.V_CatEtatSortie);
    out += categories("comparisons", d.V_CatSerieComp);
    out += categories("indicators", d.V_CatIndic);
    out += categories("keys", d.V_CatRepart);
    // The dictionary shortcuts are written, not read back: not in the dump.

    std::vector<const CL_Calendrier*> calendars(d.V_Calendrier.begin(), d.V_Calendrier.end());
    std::sort(calendars.begin(), calendars.end(), [](auto* a, auto* b) { return a->No < b->No; });
    for (const CL_Calendrier* c : calendars) {
        out += "calendar " + std::to_string(c->No) + " [" + c->Nom + "] [" + c->Notes + "]\n";
        std::vector<const CL_Periode*> periods(c->V_Periode.begin(), c->V_Periode.end());
        // Period numbers start again in each calendar, so periods are sorted inside their calendar
        // and printed below its line.
        std::sort(periods.begin(), periods.end(), [](auto* a, auto* b) { return a->No < b->No; });
        for (const CL_Periode* p : periods)
            out += "  period " + std::to_string(p->No) + " [" + p->Nom + "] " + std::to_string(p->JDeb) + "/" +
                   std::to_string(p->MDeb) + "-" + std::to_string(p->JFin) + "/" + std::to_string(p->MFin) + " " +
                   std::to_string(p->PcentDispo) + "% " + real(p->HpJ) + "h days " + std::to_string(p->Duree) +
                   " available " + real(p->JDispo) + " hours " + real(p->HDispo) + "\n";
    }

    std::vector<const CL_Bestiaux*> animals(d.V_Bestiaux.begin(), d.V_Bestiaux.end());
    std::sort(animals.begin(), animals.end(), [](auto* a, auto* b) {
        return a->NoCategorie != b->NoCategorie ? a->NoCategorie < b->NoCategorie : a->No < b->No;
    });
    for (const CL_Bestiaux* b : animals) {
        // Category and rate links are checked as in items. The origin is held as a bare number
        // with no pointer set beside it, so it is printed without a check.
        out += "animal " + std::to_string(b->No) + " cat " + std::to_string(b->NoCategorie) +
               (b->Categorie && b->Categorie->No == b->NoCategorie ? "" : " unlinked") + " [" + b->Nom + "] price " +
               real(b->Prix) + " inventory " + real(b->ValInv) + " vat " + std::to_string(b->NoTva) +
               (b->Tva == d.V_Tva.trouve(b->NoTva) ? "" : " unlinked") + " from " + std::to_string(b->NoOrigine) +
               " gives";
        // Four places are printed, filled or not. The cow's begin with 0:92.5 and 1:7.5, for the
        // calf and itself.
        for (int k = 0; k < 4; ++k) out += " " + std::to_string(b->Donne[k]) + ":" + real(b->DonnePcent[k]);
        out += "\n";
    }
    return out;
}

}  // namespace tarvel::access::testing
