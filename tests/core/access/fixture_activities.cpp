/*
 * Fills a DataSet with a small farm of activities, variation sets and distribution keys, and
 * renders those parts as text. build first obtains items and calendars, reusing what the set
 * already holds, then adds categories and species, then the activities that refer to them, and
 * last the variations that refer to activities. The order matters because a reference is stored as
 * a number beside a pointer, and that number is read once insNouveau has taken the element. dump
 * sorts copies of the pointer lists and marks broken links as "unlinked", so two data sets can be
 * compared as strings.
 */
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "access_fixture.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

namespace tarvel::access::testing {

// Named apart: the fixtures of one build batch share their file-local names.
namespace activity_fixture {

// What the activities name from the dictionary: the dictionary fixture's own
// elements, completed here where it holds fewer than the lines need.
CL_Categorie* firstCategory(CL_Vecteur<CL_Categorie>& categories, const char* name) {
    // The name counts just for an empty vector; otherwise the category at index 0 is returned
    // under whatever name it already has.
    if (categories.Nbelt == 0) {
        auto* c = new CL_Categorie;
        c->Nom = name;
        categories.insNouveau(c);
    }
    return categories[0];
}

// Tops the vector up to count and creates nothing when it is long enough. With one charge present
// and count 2, a single item is added, named "Charge 2" from Nbelt + 1. The result is the first
// count elements in vector order.
std::vector<CL_Item*> items(CL_Vecteur<CL_Item>& v, CL_Vecteur<CL_Categorie>& categories, const char* name, int count) {
    while (v.Nbelt < count) {
        auto* item = new CL_Item;
        item->Nom = std::string(name) + " " + std::to_string(v.Nbelt + 1);
        CL_Categorie* c = firstCategory(categories, name);
        item->NoCategorie = c->No;
        item->Categorie = c;
        item->Prix = 1.5f;
        v.insNouveau(item);
    }
    return std::vector<CL_Item*>(v.begin(), v.begin() + count);
}

// Creates calendars until index is valid, so asking for index 1 of an empty vector makes two.
// periods applies to calendars made here; one already present keeps its own periods, which is why
// need folds its rows.
CL_Calendrier* calendarOf(CL_Vecteur<CL_Calendrier>& calendars, int index, int periods) {
    while (calendars.Nbelt <= index) {
        auto* c = new CL_Calendrier;
        c->Nom = "Calendrier " + std::to_string(calendars.Nbelt + 1);
        for (int p = 0; p < periods; ++p) {
            auto* period = new CL_Periode;
            period->Nom = "P" + std::to_string(p + 1);
            period->JDeb = 1;
            // The modulo wraps past December: p = 3 gives month 4 and p = 12 gives month 1 again.
            // Day 28 exists in every month, so the end date is valid throughout.
            period->MDeb = p % 12 + 1;
            period->JFin = 28;
            period->MFin = p % 12 + 1;
            period->PcentDispo = 80;
            period->HpJ = 8;
            c->V_Periode.insNouveau(period);
        }
        calendars.insNouveau(c);
    }
    return calendars[index];
}

CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const char* name, const char* notes = "") {
    auto* c = new CL_Categorie;
    c->Nom = name;
    c->Notes = notes;
    v.insNouveau(c);
    return c;
}

// The list passed in decides whether the line is a product, a charge, an externality or a
// per-plant line. item must be non-null because its number is copied. The callers give one value
// per phase; the count is not checked here.
CL_ItemParAtelier* line(CL_Vecteur<CL_ItemParAtelier>& list, const CL_Item* item, std::vector<float> values) {
    auto* l = new CL_ItemParAtelier;
    l->Item = const_cast<CL_Item*>(item);
    l->NoItem = item->No;
    l->Valeurs = std::move(values);
    list.insNouveau(l);
    return l;
}

// A volume line refers to a product line of the same activity, not to an item: NoProduit takes the
// number of that line, and sortedLines and dumpActivity look it up again in V_Produit. The product
// line must therefore be inserted first.
CL_ItemParAtelier* volumeLine(CL_Atelier& a, const CL_ItemParAtelier* product, CL_Item* charge, std::vector<float> values) {
    auto* l = new CL_ItemParAtelier;
    l->Charge = charge;
    l->NoCharge = charge->No;
    l->NoProduit = product->No;
    l->LigneProduit = const_cast<CL_ItemParAtelier*>(product);
    l->Valeurs = std::move(values);
    a.V_ChargeVolume.insNouveau(l);
    return l;
}

CL_Atelier* activity(CL_Vecteur<CL_Atelier>& v, const char* name, int nature, int phases, CL_Categorie* c) {
    auto* a = new CL_Atelier;
    a->Nom = name;
    a->Nature = nature;
    a->NbPhase = phases;
    // build passes null for perennials, which are grouped by species instead, and then sets
    // NoEspece and Espece itself.
    if (c) {
        a->Categorie = c;
        a->NoCategorie = c->No;
    }
    v.insNouveau(a);
    return a;
}

void need(CL_Atelier& a, CL_Calendrier* calendar, std::initializer_list<std::tuple<int, int, float>> cells) {
    auto* b = new CL_BesTrav(a.NbPhase, calendar);
    // Rows beyond the calendar's periods fold back onto them.
    const int rows = b->Besoins->NbLigne;
    // Rows wrap, columns do not. On a 12-row table {14, 2, 1.0} lands on row 2; on a 3-row one {9,
    // 0, 12.5} lands on row 0. A column at or past NbCol is dropped, and the rows > 0 test avoids
    // a modulo by zero for a table without rows.
    for (const auto& [i, j, v] : cells)
        if (rows > 0 && j < b->Besoins->NbCol) b->Besoins->MetVal(i % rows, j, v);
    a.V_BesTrav.ins(b);
}

CL_Delta* delta(CL_Tendance& set, const CL_Item* item, float first, float step) {
    auto* d = new CL_Delta;
    d->Item = const_cast<CL_Item*>(item);
    d->NoItem = item->No;
    // A straight ramp: first 90 and step 0.5 give 90, 90.5, 91 and so on, so a shifted place shows
    // in the dump.
    for (int k = 0; k < CL_Delta::NbPcent; ++k) d->Pcent[k] = first + step * static_cast<float>(k);
    set.Lines->insNouveau(d);
    return d;
}

CL_Tendance* variationSet(CL_Vecteur<CL_Tendance>& v, const char* name, const char* notes) {
    auto* t = new CL_Tendance;
    t->Nom = name;
    t->Notes = notes;
    v.insNouveau(t);
    return t;
}

void build(DataSet& d) {
    // The item lists come first because the lines below copy item numbers. After
    // addDictionaryFixture on an empty set these counts are already met, so its own items are used
    // and none is created.
    const std::vector<CL_Item*> products = items(d.V_Produit, d.V_CatProduit, "Produit", 4);
    const std::vector<CL_Item*> charges = items(d.V_Charge, d.V_CatCharge, "Charge", 2);
    const std::vector<CL_Item*> externalities = items(d.V_Externalite, d.V_CatExternalite, "Externalite", 2);
    // Index 0 is asked for before index 1 so that, on a set without calendars, the first gets 12
    // periods and the second 4. Asked the other way round, both would get 4.
    CL_Calendrier* months = calendarOf(d.V_Calendrier, 0, 12);
    CL_Calendrier* seasons = calendarOf(d.V_Calendrier, 1, 4);

    // Categories; their notes are not carried.
    CL_Categorie* cereals = category(d.V_CatCulture, "C\xE9r\xE9" "ales", "notes perdues");
    CL_Categorie* vegetables = category(d.V_CatCulture, "L\xE9gumes");
    CL_Categorie* cattle = category(d.V_CatAnimaux, "Bovins");
    CL_Categorie* fodder = category(d.V_CatVivrier, "Fourrages");
    category(d.V_CatVivrier, "Prairies");

    // A species of 12 phases and one of 3.
    auto* apple = new CL_Espece;
    apple->Nom = "Pommier";
    apple->NbPhase = 12;
    for (int i = 0; i < 12; ++i) apple->Phase[i] = 1 + 2 * i;
    apple->DebAmor = 3;
    apple->DurAmor = 15;
    d.V_Espece.insNouveau(apple);
    auto* vine = new CL_Espece;
    vine->Nom = "Vigne";
    vine->NbPhase = 3;
    vine->Phase[0] = 1;
    vine->Phase[1] = 4;
    vine->Phase[2] = 30;
    vine->DebAmor = 4;
    vine->DurAmor = 25;
    d.V_Espece.insNouveau(vine);

    // Crops: products, a charge, a charge by volume on the second product, an
    // externality, per-plant lines, plants per hectare, advances, immobilised
    // production of the farm and labour on two calendars.
    CL_Atelier* wheat = activity(d.V_Culture, "Bl\xE9 tendre", 15, 3, cereals);
    wheat->Notes = "Semis d'automne";
    // The line on the second product is inserted before the line on the first, so insertion order
    // differs from the item order that sortedLines produces.
    line(wheat->V_Produit, products[1], {0.0f, 70.0f, 75.5f});
    const CL_ItemParAtelier* grain = line(wheat->V_Produit, products[0], {0.0f, 60.0f, 65.25f});
    line(wheat->V_Charge, charges[0], {120.0f, 80.0f, 80.0f});
    volumeLine(*wheat, grain, charges[0], {0.0f, 0.5f, 0.5f});
    line(wheat->V_Externalite, externalities[0], {1.0f, 2.0f, 3.0f});
    line(wheat->V_ProdPied, products[2], {0.0f, 0.1f, 0.2f});
    line(wheat->V_ChPied, charges[1], {0.3f, 0.0f, 0.0f});
    wheat->PiedHa[0] = 250.0f;
    wheat->PiedHa[1] = 240.0f;
    wheat->PiedHa[2] = 230.0f;
    wheat->V_EEF.insNouveau(new CL_EEF(1, 9, 10, 150.0f));
    wheat->V_EEF.insNouveau(new CL_EEF(2, 3, 3, 80.0f));
    wheat->V_EEF.insNouveau(new CL_EEF(2, 7, 8, 20.5f));
    // The flag decides whether the dump shows the list: filling PImmo without setting PImmoExiste
    // to 1 would leave it out.
    wheat->PImmoExiste = 1;
    wheat->PImmo = {10.0f, 0.0f, 5.5f};
    // On a calendar of three periods, rows 3, 9 and 14 fold to 0, 0 and 2. Their columns 1, 0 and
    // 2 differ, so no cell overwrites another.
    need(*wheat, months, {{3, 1, 8.0f}, {9, 0, 12.5f}, {14, 2, 1.0f}});
    need(*wheat, seasons, {{0, 0, 4.0f}, {5, 2, 6.0f}});
    // A need with no hours is not carried.
    CL_Atelier* rape = activity(d.V_Culture, "Colza", 15, 3, vegetables);
    rape->Derobe = 1;
    line(rape->V_Produit, products[3], {0.0f, 35.0f, 0.0f});
    need(*rape, seasons, {});

    // An animal activity: inventory values, lines and labour, no advances.
    CL_Atelier* cows = activity(d.V_Animaux, "Vaches laiti\xE8res", 14, 3, cattle);
    cows->ValInvRepro = 1250.5f;
    cows->ValInvAutre = 300.0f;
    const CL_ItemParAtelier* milk = line(cows->V_Produit, products[3], {6000.0f, 6500.0f, 7000.0f});
    line(cows->V_Charge, charges[1], {500.0f, 520.0f, 540.0f});
    volumeLine(*cows, milk, charges[1], {0.01f, 0.01f, 0.01f});
    line(cows->V_Externalite, externalities[1], {-4.0f, -4.0f, -4.0f});
    need(*cows, months, {{0, 0, 20.0f}, {0, 1, 20.0f}, {11, 2, 21.0f}});

    // A perennial of the 12-phase species: 13 phases.
    CL_Atelier* orchard = activity(d.V_Perenne, "Pommes de table", 16, 13, nullptr);
    // With no category given above, the species number is the grouping key: for nature 16 both the
    // sort in dump and the activity's heading read NoEspece.
    orchard->NoEspece = apple->No;
    orchard->Espece = apple;
    orchard->DebAmor = apple->DebAmor;
    orchard->DurAmor = apple->DurAmor;
    orchard->ValInvRepro = 12.5f;
    orchard->Notes = "Verger basse tige";
    // ramp runs 0, 1000, 2000 up to 12000, and flat repeats 2.0. Both have 13 entries to match
    // this activity's phases, one more than the 12 of its species.
    std::vector<float> ramp(13), flat(13, 2.0f);
    for (int i = 0; i < 13; ++i) ramp[static_cast<size_t>(i)] = 1000.0f * static_cast<float>(i);
    const CL_ItemParAtelier* apples = line(orchard->V_Produit, products[2], ramp);
    line(orchard->V_Charge, charges[0], flat);
    volumeLine(*orchard, apples, charges[0], std::vector<float>(13, 0.05f));
    line(orchard->V_Externalite, externalities[0], flat);
    line(orchard->V_ProdPied, products[2], std::vector<float>(13, 6.0f));
    line(orchard->V_ChPied, charges[1], std::vector<float>(13, 0.4f));
    for (int i = 0; i < 13; ++i) orchard->PiedHa[i] = 2500.0f - static_cast<float>(i);
    orchard->V_EEF.insNouveau(new CL_EEF(1, 3, 4, 900.0f));
    orchard->PImmoExiste = 1;
    orchard->PImmo = ramp;
    orchard->PImmoFamExiste = 1;
    orchard->PImmoFam = flat;
    need(*orchard, months, {{2, 0, 120.0f}, {1, 12, 40.0f}, {8, 5, 150.0f}});
    CL_Atelier* grapes = activity(d.V_Perenne, "Raisin", 16, 4, nullptr);
    grapes->NoEspece = vine->No;
    grapes->Espece = vine;
    grapes->DebAmor = vine->DebAmor;
    grapes->DurAmor = vine->DurAmor;
    line(grapes->V_Produit, products[0], {0.0f, 1.0f, 2.0f, 3.0f});

    // A pluriannual crop over five phases, with a family immobilised production.
    CL_Atelier* alfalfa = activity(d.V_Vivrier, "Luzerne", 17, 5, fodder);
    line(alfalfa->V_Produit, products[1], {0.0f, 8.0f, 12.0f, 12.0f, 9.0f});
    line(alfalfa->V_Charge, charges[0], {300.0f, 50.0f, 50.0f, 50.0f, 50.0f});
    for (int i = 0; i < 5; ++i) alfalfa->PiedHa[i] = 1.0f;
    alfalfa->V_EEF.insNouveau(new CL_EEF(1, 4, 6, 42.0f));
    alfalfa->PImmoFamExiste = 1;
    alfalfa->PImmoFam = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    need(*alfalfa, seasons, {{1, 4, 3.5f}});

    // Price and quantity trends and scenarios; the letter probabilities and the
    // variables' sets are not carried.
    CL_Tendance* rise = variationSet(d.V_TendPrixProd, "Hausse", "Prix en hausse");
    delta(*rise, products[0], 100.0f, 1.0f);
    delta(*rise, products[2], 90.0f, 0.5f);
    CL_Tendance* shocks = variationSet(d.V_ScenPrixCharge, "Chocs", "");
    CL_Delta* shock = delta(*shocks, charges[0], 80.0f, 0.25f);
    shock->Proba[0] = 50.0f;
    shock->Proba[1] = 50.0f;
    variationSet(d.V_TendPrixCharge, "Vide", "sans ligne");
    CL_Tendance* yields = variationSet(d.V_TendQProd, "Rendements", "");
    CL_Delta* wheatYield = delta(*yields, products[0], 95.0f, 0.1f);
    // A quantity line names its activity as well as its item. The three fields go together: the
    // dump prints the activity number when Nature is not 0, and adds "unlinked" if Atelier is
    // null.
    wheatYield->Nature = 15;
    wheatYield->NoAtelier = wheat->No;
    wheatYield->Atelier = wheat;
    // One line per activity number in a set: the key knows the number, not the kind.
    CL_Delta* rapeYield = delta(*yields, products[3], 101.0f, 0.0f);
    rapeYield->Nature = 15;
    rapeYield->NoAtelier = rape->No;
    rapeYield->Atelier = rape;
    CL_Tendance* emissions = variationSet(d.V_ScenQExt, "Emissions", "");
    CL_Delta* orchardExternality = delta(*emissions, externalities[0], 100.0f, -0.5f);
    orchardExternality->Nature = 16;
    orchardExternality->NoAtelier = orchard->No;
    orchardExternality->Atelier = orchard;
    CL_Tendance* variables = variationSet(d.V_TendVar, "Variables", "");
    delta(*variables, products[0], 100.0f, 0.0f);

    // Distribution keys: one over three years, one without months.
    CL_Categorie* keyCategory = firstCategory(d.V_CatRepart, "Cl\xE9s");
    auto* quarterly = new CL_Repart;
    quarterly->Nom = "Trimestriel";
    quarterly->NoCategorie = keyCategory->No;
    quarterly->Categorie = keyCategory;
    // The shares 25, 25 and 50 add up to 100. Months count on past 12, so 13 opens the second year
    // and 25 the third.
    quarterly->Detail = {{1, 25.0f}, {13, 25.0f}, {25, 50.0f}};
    d.V_Repart.insNouveau(quarterly);
    auto* empty = new CL_Repart;
    empty->Nom = "Vide";
    empty->NoCategorie = keyCategory->No;
    empty->Categorie = keyCategory;
    d.V_Repart.insNouveau(empty);
}

std::string number(double v) {
    char buffer[32];
    // Nine significant digits are enough to tell any two different finite floats apart: 65.25f
    // gives 65.25 and 0.1f gives 0.100000001. The longest result fits well within 32 characters.
    std::snprintf(buffer, sizeof buffer, "%.9g", v);
    return buffer;
}

void values(std::ostringstream& out, const float* v, size_t n) {
    for (size_t k = 0; k < n; ++k) out << ' ' << number(v[k]);
}

template <class T>
std::vector<const T*> elements(const CL_Vecteur<T>& v) {
    std::vector<const T*> e;
    // Copies the pointers and skips null entries. Callers sort this copy, so the order inside the
    // const DataSet is untouched; the elements must outlive the result.
    for (const T* x : v)
        if (x) e.push_back(x);
    return e;
}

// Lines come back by item number, those of one item by place.
std::vector<const CL_ItemParAtelier*> sortedLines(const CL_Vecteur<CL_ItemParAtelier>& lines, const CL_Atelier& a,
                                                  bool volume) {
    // Volume lines are ordered by the item of the product line they follow. One whose product line
    // is not found gets -1, and so sorts ahead of items numbered from 0.
    auto key = [&](const CL_ItemParAtelier* l) {
        if (!volume) return l->NoItem;
        const CL_ItemParAtelier* followed = a.V_Produit.trouve(l->NoProduit);
        return followed ? followed->NoItem : -1;
    };
    std::vector<const CL_ItemParAtelier*> sorted = elements(lines);
    std::stable_sort(sorted.begin(), sorted.end(), [&](auto* x, auto* y) {
        return key(x) != key(y) ? key(x) < key(y) : x->No < y->No;
    });
    return sorted;
}

void dumpActivity(std::ostringstream& out, const CL_Atelier& a) {
    // What is printed depends on Nature, not on which fields happen to be set. build uses 14 for
    // animals, 15 for crops, 16 for perennials and 17 for pluriannual crops; a value in a skipped
    // field leaves the text unchanged.
    const int n = a.NbPhase;
    out << "  activity " << a.No << " '" << a.Nom << "' nature " << a.Nature << " category "
        << (a.Nature == 16 ? a.NoEspece : a.NoCategorie) << " phases " << n << " catch " << int(a.Derobe)
        << " notes '" << a.Notes << "'\n";
    // Depreciation comes from the species; inventory values only for animals and perennials.
    if (a.Nature == 16) out << "    depreciation " << a.DebAmor << ' ' << a.DurAmor << '\n';
    if (a.Nature == 14 || a.Nature == 16)
        out << "    inventory " << number(a.ValInvRepro) << ' ' << number(a.ValInvAutre) << '\n';
    const std::pair<const char*, const CL_Vecteur<CL_ItemParAtelier>*> lists[] = {
        {"products", &a.V_Produit}, {"charges", &a.V_Charge},     {"volume", &a.V_ChargeVolume},
        {"externalities", &a.V_Externalite}, {"perPlantProducts", &a.V_ProdPied}, {"perPlantCharges", &a.V_ChPied}};
    for (const auto& [name, list] : lists) {
        const bool volume = list == &a.V_ChargeVolume;
        for (const CL_ItemParAtelier* l : sortedLines(*list, a, volume)) {
            out << "    " << name << " " << l->No;
            if (volume) {
                // The mark "unlinked" appears in two cases: the lookup finds nothing, which also
                // prints item -1, or LigneProduit points at something other than the line that
                // NoProduit names.
                const CL_ItemParAtelier* followed = a.V_Produit.trouve(l->NoProduit);
                out << " follows item " << (followed ? followed->NoItem : -1) << " charge " << l->NoCharge
                    << (l->LigneProduit == followed && followed ? "" : " unlinked");
            } else {
                out << " item " << l->NoItem;
            }
            out << " :";
            // Prints as many values as the line holds rather than n, so a list that is too short
            // or too long differs in the text.
            values(out, l->Valeurs.data(), l->Valeurs.size());
            out << '\n';
        }
    }
    if (a.Nature != 14) {
        out << "    plantsPerHectare";
        values(out, a.PiedHa, static_cast<size_t>(std::min(n, CL_Atelier::kMaxPhases)));
        out << '\n';
        for (const CL_EEF* e : elements(a.V_EEF))
            out << "    advance " << e->No << " " << e->Debut << "-" << e->Fin << " " << number(e->Valeur) << '\n';
        if (a.PImmoExiste == 1) {
            out << "    immobilised";
            values(out, a.PImmo.data(), a.PImmo.size());
            out << '\n';
        }
        if (a.PImmoFamExiste == 1) {
            out << "    immobilisedFamily";
            values(out, a.PImmoFam.data(), a.PImmoFam.size());
            out << '\n';
        }
    }
    // Needs without hours are not carried; the others come back by calendar.
    std::vector<const CL_BesTrav*> needs;
    for (const CL_BesTrav* b : a.V_BesTrav)
        if (b && b->Besoins && !b->Besoins->EstNulle()) needs.push_back(b);
    std::stable_sort(needs.begin(), needs.end(), [](auto* x, auto* y) { return x->NoCalendrier < y->NoCalendrier; });
    for (const CL_BesTrav* b : needs) {
        // The size goes first because just the non-zero cells follow: tables of different size
        // with the same hours still give different text.
        out << "    labour calendar " << b->NoCalendrier << " " << b->NbPeriodeCal << "x" << b->NbPhase << ":";
        for (int i = 0; i < b->Besoins->NbLigne; ++i)
            for (int j = 0; j < b->Besoins->NbCol; ++j)
                if (b->Besoins->Val(i, j) != 0.0f) out << " (" << i << "," << j << ")=" << number(b->Besoins->Val(i, j));
        out << '\n';
    }
}

std::string dump(const DataSet& d) {
    std::ostringstream out;
    // Categories of crops and animals come back by number, pluriannual ones in
    // their order; the notes of categories are not carried.
    const std::pair<const char*, const CL_Vecteur<CL_Categorie>*> categoryVectors[] = {
        {"crops", &d.V_CatCulture}, {"animals", &d.V_CatAnimaux}, {"pluriannual", &d.V_CatVivrier}};
    for (const auto& [name, v] : categoryVectors) {
        std::vector<const CL_Categorie*> categories = elements(*v);
        if (v != &d.V_CatVivrier)
            std::stable_sort(categories.begin(), categories.end(), [](auto* x, auto* y) { return x->No < y->No; });
        for (const CL_Categorie* c : categories) out << "category " << name << " " << c->No << " '" << c->Nom << "'\n";
    }
    std::vector<const CL_Espece*> species = elements(d.V_Espece);
    std::stable_sort(species.begin(), species.end(), [](auto* x, auto* y) { return x->No < y->No; });
    for (const CL_Espece* e : species) {
        out << "species " << e->No << " '" << e->Nom << "' " << e->DebAmor << " " << e->DurAmor << " phases:";
        for (int i = 0; i < e->NbPhase; ++i) out << ' ' << e->Phase[i];
        out << '\n';
    }
    // Activities come back by category (species), then number.
    const std::pair<const char*, const CL_Vecteur<CL_Atelier>*> activityVectors[] = {
        {"crops", &d.V_Culture}, {"animals", &d.V_Animaux}, {"perennials", &d.V_Perenne}, {"pluriannual", &d.V_Vivrier}};
    for (const auto& [name, v] : activityVectors) {
        std::vector<const CL_Atelier*> activities = elements(*v);
        // The same choice as in dumpActivity; the two must change together, or the printed order
        // no longer follows the printed category number.
        auto category = [](const CL_Atelier* a) { return a->Nature == 16 ? a->NoEspece : a->NoCategorie; };
        std::stable_sort(activities.begin(), activities.end(), [&](auto* x, auto* y) {
            return category(x) != category(y) ? category(x) < category(y) : x->No < y->No;
        });
        // The heading is printed even for an empty vector, so a kind without activities still
        // leaves a line.
        out << name << ":\n";
        for (const CL_Atelier* a : activities) dumpActivity(out, *a);
    }
    // Sets and lines in their order; quantity lines numbered by place. The letter
    // probabilities of lines and the sets of variables are not carried.
    const std::pair<const char*, const CL_Vecteur<CL_Tendance>*> sets[] = {
        {"V_TendPrixProd", &d.V_TendPrixProd}, {"V_TendPrixCharge", &d.V_TendPrixCharge},
        {"V_ScenPrixProd", &d.V_ScenPrixProd}, {"V_ScenPrixCharge", &d.V_ScenPrixCharge},
        {"V_TendQProd", &d.V_TendQProd},       {"V_TendQCharge", &d.V_TendQCharge},
        {"V_ScenQProd", &d.V_ScenQProd},       {"V_ScenQCharge", &d.V_ScenQCharge},
        {"V_TendQExt", &d.V_TendQExt},         {"V_ScenQExt", &d.V_ScenQExt}};
    for (const auto& [name, v] : sets)
        for (const CL_Tendance* t : elements(*v)) {
            out << "set " << name << " " << t->No << " '" << t->Nom << "' notes '" << t->Notes << "'\n";
            if (!t->Lines) continue;
            int place = 0;
            for (const CL_Delta* l : elements(*t->Lines)) {
                // V_Tend and V_Scen are both six characters long, so index 6 is the letter after
                // them: Q in V_TendQProd, P in V_ScenPrixCharge. A name added to the table above
                // must keep that shape.
                const bool quantity = name[6] == 'Q';
                // place restarts at 0 in each set. A line with Nature 0 names no activity: it
                // prints 0 and is not reported as unlinked.
                out << "  line " << (quantity ? place : l->No) << " item " << l->NoItem << " nature " << l->Nature
                    << " activity " << (l->Nature ? l->NoAtelier : 0) << (l->Atelier || !l->Nature ? "" : " unlinked")
                    << " :";
                values(out, l->Pcent, CL_Delta::NbPcent);
                out << '\n';
                ++place;
            }
        }
    // Keys in their order.
    for (const CL_Repart* k : elements(d.V_Repart)) {
        out << "key " << k->No << " '" << k->Nom << "' category " << k->NoCategorie << ":";
        for (const CL_IntFloat& p : k->Detail) out << ' ' << p.Mois << '=' << number(p.Valeur);
        out << '\n';
    }
    return out.str();
}

}  // namespace activity_fixture

// Appends to d and clears nothing, so a second call on the same set adds a second copy of the
// activities, species and variation sets.
void addActivityFixture(DataSet& d) { activity_fixture::build(d); }

// Products, charges, externalities and calendars appear here just as numbers; their names and
// other details are in the text of dumpDictionary.
std::string dumpActivities(const DataSet& d) { return activity_fixture::dump(d); }

}  // namespace tarvel::access::testing
