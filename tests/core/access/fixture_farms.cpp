/*
 * Builds farm records in a DataSet and prints a DataSet's farms as text, so that two sets can be
 * compared by their dumps. The building half takes items, activities, trends and keys from the set
 * or inserts new ones, then attaches farms, variants and series to them. A variant is a copy of
 * its parent, so the parent has to be filled first. The printing half works on sorted copies of
 * the pointer lists, leaves the records unchanged, and marks with '?' a number whose linked record
 * is absent. Order and extreme node values are levelled before printing.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "access_fixture.h"

#include "calc/CL_Compil.h"
#include "datafile/datafile_records.h"
#include "farm/long_series.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Formule.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "model/program_parts.h"

namespace tarvel::access::testing {

namespace {

// What the farms refer to: the first record the lower groups' fixtures hold, or
// one made here when they hold none.
CL_Categorie* anyCategory(CL_Vecteur<CL_Categorie>& categories, const char* name) {
    // The name matters just when the list is empty: otherwise the record at position 0 comes back,
    // whatever it is called.
    if (categories.Nbelt > 0) return categories[0];
    auto* c = new CL_Categorie;
    c->Nom = name;
    categories.insNouveau(c);
    return c;
}

// Grows the list until position n exists. With one product present and n = 1 the loop runs once
// and adds "Product1", since the suffix is the count before insertion. Items already in the list
// come back as they are, with their own name and category.
CL_Item* nthItem(CL_Vecteur<CL_Item>& items, CL_Vecteur<CL_Categorie>& categories, const char* name, int n = 0) {
    while (items.Nbelt <= n) {
        CL_Categorie* c = anyCategory(categories, "Farm fixture");
        auto* item = new CL_Item;
        item->Nom = std::string(name) + std::to_string(items.Nbelt);
        // Pointer and number are set as a pair: the dump sorts classification values by
        // NoCategorie, not through the pointer.
        item->Categorie = c;
        item->NoCategorie = c->No;
        items.insNouveau(item);
    }
    return items[n];
}

// The nature decides what a new activity refers to: 16 takes a species, 15 and 14 their own
// category lists, and any other value falls through to V_CatVivrier, as 17 does below. The caller
// must pass the list that fits the nature, because activities already in it are returned without a
// check.
CL_Atelier* anyActivity(DataSet& data, CL_Vecteur<CL_Atelier>& activities, int nature, int n = 0) {
    while (activities.Nbelt <= n) {
        auto* a = new CL_Atelier;
        a->Nom = "Activity" + std::to_string(activities.Nbelt);
        a->Nature = nature;
        if (nature == 16) {
            // One species is enough for every activity made here, so a later call reuses the one
            // at position 0.
            if (data.V_Espece.Nbelt == 0) {
                auto* s = new CL_Espece;
                s->Nom = "Species";
                s->NbPhase = 2;
                data.V_Espece.insNouveau(s);
            }
            a->Espece = data.V_Espece[0];
            a->NoEspece = a->Espece->No;
        } else {
            CL_Vecteur<CL_Categorie>& cats = nature == 15   ? data.V_CatCulture
                                             : nature == 14 ? data.V_CatAnimaux
                                                            : data.V_CatVivrier;
            a->Categorie = anyCategory(cats, "Farm fixture");
            a->NoCategorie = a->Categorie->No;
        }
        activities.insNouveau(a);
    }
    return activities[n];
}

// The fixture calls this for its effect and drops the result: the lists must hold a record before
// a definition can refer to position 1 in them.
CL_Tendance* anyTrend(CL_Vecteur<CL_Tendance>& v) {
    if (v.Nbelt == 0) {
        auto* t = new CL_Tendance;
        t->Nom = "Farm fixture";
        v.insNouveau(t);
    }
    return v[0];
}

// n is a position counted from 0, not a key number. On an empty list, n = 1 makes both Key0 and
// Key1.
CL_Repart* anyKey(DataSet& data, int n) {
    while (data.V_Repart.Nbelt <= n) {
        auto* k = new CL_Repart;
        k->Nom = "Key" + std::to_string(data.V_Repart.Nbelt);
        data.V_Repart.insNouveau(k);
    }
    return data.V_Repart[n];
}

// The definition is used without being created here, so it has to come from the CL_Agriculteur
// constructor. It takes the farm's number once the farm is in its list, and then goes into a list
// of its own. The notes carry a line break and the byte 0xE9, which is é in Latin-1.
CL_Agriculteur* newFarm(DataSet& data, const char* name, int firstYear) {
    auto* f = new CL_Agriculteur;
    f->Nom = name;
    f->Notes = std::string("Notes of ") + name + "\nsecond line \xE9t\xE9";
    f->DefSim->An_0 = firstYear;
    data.V_Agriculteur.insNouveau(f);
    f->DefSim->No = f->No;
    data.V_AgriDefSim.insNouveau(f->DefSim);
    return f;
}

// Copies the parent as it stands at the time of the call: what is added to the parent later does
// not reach the variant. The links run both ways, through AgriPere upwards and an EntreeVariante
// downwards, and NbVariante must keep step with the parent's list.
CL_Agriculteur* newVariant(DataSet& data, CL_Agriculteur& parent, const char* name) {
    auto* v = new CL_Agriculteur(parent);
    v->Nom = name;
    // The copy must not claim the parent's variants as its own, so its list and count start empty.
    v->LstVariante = OwnedList<EntreeVariante>{};
    v->NbVariante = 0;
    v->EstVariante = 1;
    v->AgriPere = &parent;
    // Each level adds a decimal digit, which holds for up to nine variants per parent. The count
    // is read before the new entry is added: under a parent numbered 1 with no variants this gives
    // 1 * 10 + 0 + 1 = 11.
    v->NoVariante = parent.NoVariante * 10 + parent.LstVariante.Count() + 1;
    data.V_Agriculteur.insNouveau(v);
    data.V_AgriDefSim.insNouveau(v->DefSim);
    parent.LstVariante.add(new EntreeVariante(v->No, v));
    ++parent.NbVariante;
    return v;
}

// Ten values rising by a quarter: a base of 12.5 gives 12.5, 12.75 and so on to 14.75. Quarters
// are exact in binary, so no rounding enters the comparison.
CL_Valeur* valueLine(CL_Vecteur<CL_Valeur>& v, CL_Atelier* activity, float base) {
    auto* line = new CL_Valeur(activity);
    for (int y = 0; y < 10; ++y) line->Valeur[y] = base + 0.25f * static_cast<float>(y);
    v.insNouveau(line);
    return line;
}

CL_Verger* planting(CL_Vecteur<CL_Verger>& v, CL_Atelier* activity, int planted, int length, float area) {
    auto* line = new CL_Verger;
    line->Atelier = activity;
    line->NoAtelier = activity->No;
    // An activity made with a category has no species, so its planting keeps the constructor's
    // values for both species fields.
    if (activity->Espece) {
        line->Espece = activity->Espece;
        line->NoEspece = activity->Espece->No;
    }
    // The last date argument goes into AnArr unchanged: the orchards below pass 2040 and 2045, the
    // cassava passes 3.
    line->AnPlant = planted;
    line->AnArr = length;
    line->Surface = area;
    v.insNouveau(line);
    return line;
}

// A formula given as values: one number node per year, as the farm grid makes it.
CL_Formule* valueFormula(CL_Vecteur<CL_Formule>& v, CL_Item* item, int nature, float base) {
    // The formula takes its item's number and is added with ins, not insNouveau like the other
    // lines. A base of 7.5 gives 7.5, 15 and so on to 75. release() hands over each year's
    // program, so the ten years hold ten separate ones.
    auto* f = new CL_Formule;
    f->No = item->No;
    f->Item = item;
    f->Nature = nature;
    for (int y = 0; y < 10; ++y) {
        f->Valeur[y] = base * static_cast<float>(y + 1);
        f->Prog[y] = tarvel::model::numberProgram(f->Valeur[y]).release();
    }
    v.ins(f);
    return f;
}

// A formula whose ten years share one compiled program.
CL_Formule* compiledFormula(DataSet& data, CL_Vecteur<CL_Formule>& v, CL_Item* item, int nature,
                            const std::string& text, char origin) {
    // The compiler is attached on first use, so a data set that already has one keeps it.
    if (!data.Compilateur) attachCompiler(data);
    auto* f = new CL_Formule;
    f->No = item->No;
    f->Item = item;
    f->Nature = nature;
    f->Origine = origin;
    CL_Prog* p = data.Compilateur->takeProgram(text);
    // All ten slots point to one program, so whoever frees the formula must delete it once, not
    // ten times. The values 0 to 9 are plain markers and not results of the text.
    for (int y = 0; y < 10; ++y) {
        f->Prog[y] = p;
        f->Valeur[y] = static_cast<float>(y);
    }
    v.ins(f);
    return f;
}

// Fills the even years and leaves the odd ones as the constructor set them, so one record shows
// years with and without keys. item is an item number, not a position in a list.
CL_ItemRepart* distribution(CL_Agriculteur& farm, int item, int nature, CL_Repart* q, CL_Repart* v) {
    auto* r = new CL_ItemRepart(item, nature);
    for (int y = 0; y < CL_ItemRepart::kYears; y += 2) {
        r->NoRepartQ[y] = q->No;
        r->RepartQ[y] = q;
        r->NoRepartV[y] = v->No;
        r->RepartV[y] = v;
    }
    farm.LesRepartItem.insNouveau(r);
    return r;
}

}  // namespace

// Plain farms, a variant of a variant, a 30-year series with both decades made, a
// 20-year series on a variant (its element is also a variant) and a 20-year series
// whose decade is not made; definitions with trends and scenarios; crop, animal and
// planting lines; formulas given as values, shared between years and conditional;
// classification values and item distributions.
void addFarmFixture(DataSet& data) {
    // Straw and zone B ask for position 1, which makes sure that their lists hold at least two
    // items. The lines below can then be added in an order other than that of the items.
    CL_Item* wheat = nthItem(data.V_Produit, data.V_CatProduit, "Product");
    CL_Item* straw = nthItem(data.V_Produit, data.V_CatProduit, "Product", 1);
    CL_Item* seed = nthItem(data.V_Charge, data.V_CatCharge, "Charge");
    CL_Item* rent = nthItem(data.V_Chstruct, data.V_CatChStruct, "Structure");
    CL_Item* sale = nthItem(data.V_Recdiv, data.V_CatRecDiv, "Receipt");
    CL_Item* tax = nthItem(data.V_DepDiv, data.V_CatDepDiv, "Expense");
    CL_Item* salary = nthItem(data.V_RecFam, data.V_CatRecFam, "FamilyReceipt");
    CL_Item* food = nthItem(data.V_DepFam, data.V_CatDepFam, "FamilyExpense");
    CL_Item* hedge = nthItem(data.V_Externalite, data.V_CatExternalite, "Externality");
    CL_Item* zoneA = nthItem(data.V_TypeZone, data.V_CatTypeZone, "Zone");
    CL_Item* zoneB = nthItem(data.V_TypeZone, data.V_CatTypeZone, "Zone", 1);
    CL_Atelier* cropA = anyActivity(data, data.V_Culture, 15);
    CL_Atelier* cropB = anyActivity(data, data.V_Culture, 15, 1);
    CL_Atelier* herd = anyActivity(data, data.V_Animaux, 14);
    CL_Atelier* orchard = anyActivity(data, data.V_Perenne, 16);
    CL_Atelier* cassava = anyActivity(data, data.V_Vivrier, 17);
    anyTrend(data.V_TendPrixProd);
    anyTrend(data.V_ScenPrixProd);
    anyTrend(data.V_ScenQCharge);
    CL_Repart* keyA = anyKey(data, 0);
    CL_Repart* keyB = anyKey(data, 1);

    CL_Agriculteur* north = newFarm(data, "Nord", 2021);
    CL_AgriDefSim& d = *north->DefSim;
    d.MDeb = 7;
    d.AnCalage = 3;
    d.TypeAlea = 2;
    // The ten characters are copied without a terminator, which is why the dump limits its reading
    // of this field to ten.
    std::memcpy(d.Chaine, "ABCABCABCA", 10);
    d.NoTPProd = 1;  // a trend and a scenario of one kind at once
    d.NoSPProd = 1;
    d.NoSQCharge = 1;
    // Linking comes after the positions are set, since the dump prints both the positions and the
    // linked records' numbers.
    tarvel::datafile::linkSimulationDefinition(d, data);
    // Lines out of activity order: the import gives them back in that order.
    valueLine(north->Assolement, cropB, 12.5f);
    valueLine(north->Assolement, cropA, 30.0f);
    valueLine(north->LesAnimaux, herd, 40.0f);
    planting(north->LesPerennes, orchard, 2015, 2040, 3.5f);
    planting(north->LesPerennes, orchard, 2019, 2045, 1.25f);
    planting(north->LesVivriers, cassava, 2020, 3, 0.75f);
    valueFormula(north->LesProduits, straw, 0, 7.5f);
    valueFormula(north->LesProduits, wheat, 0, 120.0f);
    compiledFormula(data, north->LesCharges, seed, 1, "N * 100 + 5", 'C');
    // The keywords are French for if, else if and else: with N = 4 the first test fails, the
    // second holds and the value is 2.
    compiledFormula(data, north->LesChargesStruct, rent, 9, "SI (N < 3) 1 SINONSI (N < 6) 2 SINON 3", ' ');
    valueFormula(north->LesRecettesDiverses, sale, 5, 3.0f);
    valueFormula(north->LesDepensesDiverses, tax, 6, 4.0f);
    valueFormula(north->LesRecettesFamiliales, salary, 10, 5.0f);
    valueFormula(north->LesDepensesFamiliales, food, 11, 6.0f);
    // The same item stands in the positive and the negative list, told apart by nature 3 and 4.
    compiledFormula(data, north->LesExternalitesPositives, hedge, 3, "SI (N > 5) 10 SINON 20", ' ');
    valueFormula(north->LesExternalitesNegatives, hedge, 4, 0.5f);
    // Out of their order too.
    north->LstCritere = {zoneB, zoneA};
    // Straw and wheat take the two keys the opposite way round, so a mix-up of the quantity and
    // value columns changes the dump.
    distribution(*north, straw->No, 0, keyB, keyA);
    distribution(*north, wheat->No, 0, keyA, keyB);
    distribution(*north, seed->No, 1, keyA, keyA);

    CL_Agriculteur* south = newFarm(data, "Sud", 2024);
    valueLine(south->Assolement, cropA, 8.0f);
    valueFormula(south->LesProduits, wheat, 0, 90.0f);
    south->LstCritere = {zoneA};
    // The series is lengthened after the farm has its lines. Thirty years are the farm's own ten
    // and two further decades.
    tarvel::farm::AllongerSerie(*south, 30, data);

    CL_Agriculteur* variant = newVariant(data, *north, "Nord bis");
    // Position 0 means no trend, while the scenario position copied from the parent stays. The
    // definition is linked again so that its pointers follow the changed position.
    variant->DefSim->NoTPProd = 0;
    tarvel::datafile::linkSimulationDefinition(*variant->DefSim, data);
    CL_Agriculteur* variantOfVariant = newVariant(data, *variant, "Nord ter");
    // The copied crop lines go, leaving a single line of 99 to 101.25, so this variant differs
    // from its parent in its crops.
    variantOfVariant->Assolement.purge();
    valueLine(variantOfVariant->Assolement, cropB, 99.0f);
    // A series made on a variant: its element is a variant too.
    tarvel::farm::AllongerSerie(*variantOfVariant, 20, data);

    // The series is created but not lengthened, which gives the dump a slot to mark with '?' when
    // its entry has no farm.
    CL_Agriculteur* unmade = newFarm(data, "Est", 2022);
    tarvel::farm::CreerSerie(*unmade, 20);
    // Farms numbered from 0: the first farm's number is a real one.
    (void)unmade;
}

namespace {

// Prints with the stream's default precision of six significant digits, so differences beyond the
// sixth do not show.
void years(std::ostream& out, const float* values) {
    for (int y = 0; y < 10; ++y) out << ' ' << values[y];
}

// None, as the data file also reads it: a position of -1 (never chosen) is 0.
int position(int p) { return p < 0 ? 0 : p; }

// A program without a tree prints as none even if it has a network. Nodes stand in square brackets
// and network cells in angle brackets, so the two lists cannot be confused.
void dumpProgram(std::ostream& out, const CL_Prog* p) {
    // The text is not exchanged: the formula window prints it again from the nodes.
    if (!p || !p->Arbre) {
        out << " none";
        return;
    }
    for (int i = 0; i < p->Arbre->BrancheX; ++i) {
        const Branche& b = p->Arbre->Nodes[i];
        // A node value of the undefined value or beyond comes back 0.
        const float v = std::fabs(b.valeur) >= 1e20f ? 0.0f : b.valeur;
        out << " [" << b.code << ' ' << b.arg[0] << ' ' << b.arg[1] << ' ' << b.arg[2] << ' ' << v << ' ' << b.type
            << ' ' << b.date << ']';
    }
    if (p->Reseau)
        for (int i = 0; i < p->Reseau->MailleX; ++i) {
            const Maille& m = p->Reseau->Cells[i];
            out << " <" << m.code << ' ' << m.branche << ' ' << m.apG << ' ' << m.apD << '>';
        }
}

// Copies the pointers and sorts the copy, so the list itself keeps its order and its records. The
// sort is stable: records with equal keys stay in list order. A pair as key compares its second
// part when the first parts are equal, so (1, 5) comes before (2, 0).
template <class T, class Key>
std::vector<const T*> sortedBy(const CL_Vecteur<T>& v, Key key) {
    std::vector<const T*> out(v.begin(), v.end());
    std::stable_sort(out.begin(), out.end(), [&](const T* a, const T* b) { return key(a) < key(b); });
    return out;
}

void dumpFarm(std::ostream& out, const CL_Agriculteur& f) {
    // Series elements come back without a name: their rows carry none.
    out << "farm " << f.No << " '" << (f.EstSerie ? std::string() : f.Nom) << "' notes '" << f.Notes << "'\n";
    // A farm that is no variant prints 0 for its variant number, whatever the field holds. A farm
    // without a parent prints -1, because 0 is a real farm number.
    out << " variant " << int(f.EstVariante) << ' ' << (f.EstVariante ? f.NoVariante : 0) << " parent "
        << (f.AgriPere ? f.AgriPere->No : -1) << " series " << int(f.EstSerie) << ' ' << f.NoSerie << '\n';
    out << " variants";
    for (const EntreeVariante* e : f.LstVariante) out << ' ' << e->No << (e->Agri ? "" : "?");
    out << "\n slots";
    if (f.LstSerie)
        for (const EntreeVariante* e : *f.LstSerie) out << ' ' << e->No << (e->Agri ? "" : "?");
    // The definition is read without a null test, so a farm must have one before it is dumped.
    const CL_AgriDefSim& d = *f.DefSim;
    out << "\n def " << d.An_0 << ' ' << d.NbAnSim << ' ' << d.MDeb << ' ' << d.AnCalage << ' ' << d.TypeAlea << " '"
        << std::string(d.Chaine, strnlen(d.Chaine, 10)) << "'";
    // The field tables hold pointers to members, which lets one loop cover every kind. Position
    // and link are printed side by side, -1 standing for no link, so a position whose record was
    // not found shows up.
    for (int k = 0; k < CL_AgriDefSim::NbKinds; ++k)
        out << ' ' << position(d.*TrendPositionFields[k]) << '/' << position(d.*ScenarioPositionFields[k]) << ' '
            << (d.*TrendLinkFields[k] ? (d.*TrendLinkFields[k])->No : -1) << '/'
            << (d.*ScenarioLinkFields[k] ? (d.*ScenarioLinkFields[k])->No : -1);
    // Classification values come back by category, then by number.
    std::vector<const CL_Item*> values(f.LstCritere.begin(), f.LstCritere.end());
    std::stable_sort(values.begin(), values.end(), [](const CL_Item* a, const CL_Item* b) {
        return std::make_pair(a->NoCategorie, a->No) < std::make_pair(b->NoCategorie, b->No);
    });
    out << "\n criteria";
    for (const CL_Item* v : values) out << ' ' << v->No;
    out << '\n';
    // Lines come back by activity number, then by their own.
    auto byActivity = [](const auto* l) { return std::make_pair(l->NoAtelier, l->No); };
    for (const CL_Vecteur<CL_Valeur>* lines : {&f.Assolement, &f.LesAnimaux})
        for (const CL_Valeur* l : sortedBy(*lines, byActivity)) {
            out << " line " << l->No << ' ' << l->NoAtelier << (l->Atelier ? "" : "?");
            years(out, l->Valeur);
            out << '\n';
        }
    for (const CL_Vecteur<CL_Verger>* lines : {&f.LesPerennes, &f.LesVivriers})
        for (const CL_Verger* l : sortedBy(*lines, byActivity)) {
            out << " planting " << l->No << ' ' << l->NoAtelier << (l->Atelier ? "" : "?") << ' ' << l->AnPlant << ' '
                << l->AnArr << ' ' << l->Surface;
            // Only perennials have a species.
            if (lines == &f.LesPerennes) out << " species " << l->NoEspece << (l->Espece ? "" : "?");
            out << '\n';
        }
    // Formulas come back by item number; years that shared a program each get a copy.
    for (const CL_Vecteur<CL_Formule>* formulas : f.formulaVectors())
        for (const CL_Formule* fo : sortedBy(*formulas, [](const CL_Formule* x) { return x->No; })) {
            // Through unsigned char to int, the origin prints as a number: 'C' gives 67 and a
            // blank 32, and a byte above 127 does not turn negative.
            out << " formula " << fo->No << ' ' << fo->Nature << (fo->Item ? "" : "?") << " origin "
                << int(static_cast<unsigned char>(fo->Origine));
            years(out, fo->Valeur);
            out << '\n';
            // Programs are printed by content and not by address, so one program shared by ten
            // years gives the same text as ten copies.
            for (int y = 0; y < 10; ++y) {
                out << "  year " << y;
                dumpProgram(out, fo->Prog[y]);
                out << '\n';
            }
        }
    // Distributions come back by nature and item, numbered again.
    for (const CL_ItemRepart* r : sortedBy(f.LesRepartItem, [](const CL_ItemRepart* x) {
             return std::make_pair(x->NoFamille, x->NoItem);
         })) {
        out << " distribution " << r->NoItem << ' ' << r->NoFamille;
        // A '?' needs a key number other than -1 with no record behind it; a year without a key
        // prints a plain -1.
        for (int y = 0; y < 10; ++y)
            out << ' ' << r->NoRepartQ[y] << (r->NoRepartQ[y] != -1 && !r->RepartQ[y] ? "?" : "") << '/'
                << r->NoRepartV[y] << (r->NoRepartV[y] != -1 && !r->RepartV[y] ? "?" : "");
        out << '\n';
    }
}

}  // namespace

// Farms by number: the import gives them back in that order.
std::string dumpFarms(const DataSet& data) {
    std::ostringstream out;
    for (const CL_Agriculteur* f : sortedBy(data.V_Agriculteur, [](const CL_Agriculteur* x) { return x->No; }))
        dumpFarm(out, *f);
    return out.str();
}

}  // namespace tarvel::access::testing
