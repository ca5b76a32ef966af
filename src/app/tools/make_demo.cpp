// Writes the demonstration data file: a small dictionary, a few activities and
// farms, built here and stored by the program's own data-file writer, so that
// the file always has the format the program reads.
//
//   tarvel_demo_maker <file.tvl>

#include <cfloat>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "activity/calendar_rules.h"
#include "calc/CL_Compil.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_PossibOcPlact.h"
#include "model/CL_Repart.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_Espece.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Immo.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_Sub.h"
#include "datafile/CL_ES.h"
#include "farm/herd_simulation.h"
#include "model/CL_Ensemble.h"
#include "model/CL_NewPop.h"
#include "model/CL_Tendance.h"
#include "model/program_parts.h"
#include "sets/population.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_PolStock.h"
#include "model/CL_QuantPrix.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "output/output_table.h"

namespace {

CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const char* nom) {
    auto* c = new CL_Categorie;
    c->Nom = nom;
    v.insNouveau(c);
    return c;
}

CL_Item* item(CL_Vecteur<CL_Item>& v, const char* nom, const CL_Categorie* cat, const CL_SystemeUnite* unit,
              const CL_Tva* tva, float prix) {
    auto* i = new CL_Item;
    i->Nom = nom;
    i->NoCategorie = cat ? cat->No : 0;
    i->NoSysteme = unit->No;
    i->NoTva = tva ? tva->No : -1;
    i->Prix = prix;
    v.insNouveau(i);
    return i;
}

void line(CL_Vecteur<CL_ItemParAtelier>& v, const CL_Item* it, std::vector<float> values) {
    auto* l = new CL_ItemParAtelier;
    l->NoItem = it->No;
    // Periods: before the first year, the year itself, the year after.
    l->Valeurs = {0.0f, values.empty() ? 0.0f : values[0], 0.0f};
    v.insNouveau(l);
}

CL_Atelier* activity(CL_Vecteur<CL_Atelier>& v, const char* nom, int nature, const CL_Categorie* cat,
                     const char* notes) {
    auto* a = new CL_Atelier;
    a->Nom = nom;
    a->Nature = nature;
    a->NbPhase = 3;
    a->NoCategorie = cat->No;
    a->Notes = notes;
    v.insNouveau(a);
    return a;
}

void rows(CL_Vecteur<CL_Valeur>& v, std::initializer_list<std::pair<const CL_Atelier*, float>> values) {
    for (auto [a, size] : values) {
        auto* row = new CL_Valeur;
        row->NoAtelier = a->No;
        for (float& y : row->Valeur) y = size;
        v.insNouveau(row);
    }
}

CL_Agriculteur* farm(const char* nom, const char* notes) {
    auto* f = new CL_Agriculteur;
    f->setSmallEquipmentRate(TvaImmo);
    f->Nom = nom;
    f->Notes = notes;
    V_Agriculteur.insNouveau(f);
    return f;
}

struct FarmLinks {
    CL_Atelier* orchard;
    CL_Espece* species;
    CL_Item* stored;
    CL_Tva* assetVat;
};

// The cereal farm's orchard, loans, subsidy, placement, fixed assets, overdraft lines and
// wheat in store, dated from its first simulated year.
void moneyAndStocks(CL_Agriculteur& f, const FarmLinks& l) {
    const int an0 = f.DefSim->An_0;
    auto* orchard = new CL_Verger;
    orchard->Atelier = l.orchard;
    orchard->NoAtelier = l.orchard->No;
    orchard->Espece = l.species;
    orchard->NoEspece = l.species->No;
    orchard->Surface = 4.0f;
    orchard->AnPlant = an0 - 6;
    orchard->AnArr = orchard->AnPlant + 25;
    f.LesPerennes.insNouveau(orchard);

    auto* tractorLoan = new CL_EmpLT;
    tractorLoan->Nom = "Prêt tracteur";
    tractorLoan->Montant = 90000.0f;
    tractorLoan->Duree = 7;
    tractorLoan->Taux = 3.2f;
    tractorLoan->Type = "CA";
    tractorLoan->AReal = an0 - 2;
    tractorLoan->MReal = 3;
    tractorLoan->ARemb = an0 - 1;
    tractorLoan->MRemb = 3;
    f.LesEmpruntsLT.insNouveau(tractorLoan);
    auto* seasonLoan = new CL_EmpCT;
    seasonLoan->Nom = "Avance de campagne";
    seasonLoan->Montant = 25000.0f;
    seasonLoan->Taux = 4.5f;
    seasonLoan->AReal = an0;
    seasonLoan->MReal = 3;
    seasonLoan->ARemb = an0;
    seasonLoan->MRemb = 10;
    f.LesEmpruntsCT.insNouveau(seasonLoan);
    auto* aid = new CL_Sub;
    aid->Nom = "Aide à la plantation";
    aid->Montant = 12000.0f;
    aid->AReal = an0 - 6;
    aid->MReal = 5;
    aid->Duree = 10;
    f.LesSubventions.insNouveau(aid);
    auto* savings = new CL_Plact;
    savings->Nom = "Compte à terme";
    savings->Montant = 15000.0f;
    savings->Taux = 2.5f;
    savings->Type = 'A';
    savings->AReal = an0;
    savings->MReal = 1;
    savings->ATerme = an0 + 3;
    savings->MTerme = 12;
    f.LesPlacements.insNouveau(savings);

    auto asset = [&](const char* nom, float value, int year, char type, int years) {
        auto* a = new CL_Immo;
        a->Nom = nom;
        a->ValAchat = value;
        a->AAchat = year;
        a->MAchat = 3;
        a->TypeAmor = type;
        a->Duree = years;
        a->Tva = l.assetVat;
        a->NoTva = l.assetVat->No;
        f.LesMateriels.insNouveau(a);
    };
    asset("Tracteur 150 ch", 110000.0f, an0 - 2, 'L', 7);
    asset("Hangar de stockage", 80000.0f, an0 - 8, 'L', 20);
    asset("Moissonneuse", 60000.0f, an0 - 5, 'D', 5);

    // An overdraft drawn a quarter of each year.
    for (int k = 0; k < 10; ++k) {
        auto* line = new CL_Occc;
        line->Ex = k + 1;
        line->Montant = 20000.0f;
        line->Pcent = 25.0f;
        line->Taux = 6.0f;
        line->Frais = line->cost();
        f.LesOccc.insNouveau(line);
    }

    // Wheat of the last harvest in store (t), at its cost price (€/t); a third of each
    // harvest is kept, sold the next year at 105 % of the year's price.
    auto* stock = new CL_StockIni;
    stock->Item = l.stored;
    stock->NoItem = l.stored->No;
    stock->quantite[9] = 120.0f;
    stock->prixRevient[9] = 155.0f;
    f.LesStocks.insNouveau(stock);
    auto* policy = new CL_PolStock;
    policy->Item = l.stored;
    policy->NoItem = l.stored->No;
    policy->PcentStock = 30.0f;
    policy->MaxiStockable = 200.0f;
    policy->Prix = 105.0f;
    policy->PcentDecote = 5.0f;
    f.LesPolitiquesStockage.insNouveau(policy);

    // The monthly treasury: cash and VAT of the year before, the stored wheat sold at
    // harvest (half in July, half in August) by a distribution key, an overdraft of
    // 30,000 at 7 % then one without maximum at 12 %, surpluses placed at 2 %.
    f.TresoIni = 18000.0f;
    *f.TvaIni = CL_TvaEntIni{42000.0f, 31000.0f, 2200.0f, 2200.0f, 2200.0f, 2200.0f};
    CL_Categorie* keys = category(V_CatRepart, "Standard");
    auto key = [keys](const char* nom, std::vector<CL_IntFloat> detail) {
        auto* k = new CL_Repart;
        k->Nom = nom;
        k->Categorie = keys;
        k->NoCategorie = keys->No;
        k->Detail = std::move(detail);
        V_Repart.insNouveau(k);
        return k;
    };
    CL_Repart* harvest = key("Moisson", {{19, 50.0f}, {20, 50.0f}});
    key("Mensuel", {{13, 8.34f}, {14, 8.34f}, {15, 8.34f}, {16, 8.34f}, {17, 8.33f}, {18, 8.33f},
                    {19, 8.33f}, {20, 8.33f}, {21, 8.33f}, {22, 8.33f}, {23, 8.33f}, {24, 8.33f}});
    auto* wheat = new CL_ItemRepart(l.stored->No, 0);  // 0: a product
    for (int y = 0; y < CL_ItemRepart::kYears; ++y) {
        wheat->RepartV[y] = harvest;
        wheat->NoRepartV[y] = harvest->No;
    }
    f.LesRepartItem.insNouveau(wheat);
    f.PossibOcPlact = new CL_PossibOcPlact;
    for (int y = 0; y < 10; ++y) {
        f.PossibOcPlact->MaxOc1[y] = 30000.0f;
        f.PossibOcPlact->TauxOc1[y] = 7.0f;
        f.PossibOcPlact->MaxOc2[y] = FLT_MAX;  // no maximum
        f.PossibOcPlact->TauxOc2[y] = 12.0f;
        f.PossibOcPlact->Plact[y] = 1.0f;
        f.PossibOcPlact->TauxPlact[y] = 2.0f;
    }
}

// A third cereal farm, started the same year as the Ferme du Moulin, so that the
// demonstration can compare three farms.
void comparableFarm(const CL_Atelier* wheat, const CL_Atelier* barley) {
    CL_Agriculteur* saules = farm("Ferme des Saules", "Céréalier, 90 ha, comparable à la Ferme du Moulin.");
    rows(saules->Assolement, {{wheat, 55.0f}, {barley, 35.0f}});
}

void build() {
    programDataSet().Document.Notes =
        "Données de démonstration : trois cultures, un verger, un atelier laitier, deux exploitations ; "
        "la Ferme du Moulin a ses emprunts, immobilisations et stocks.";

    // Money is not converted between levels: a farm counts in euros, a set of farms in k€.
    auto* euro = new CL_SystemeUnite("€", "€", "k€", 1.0f, 1000.0f);
    V_SystemeUnite.insNouveau(euro);
    auto* quintal = new CL_SystemeUnite("q", "t", "t", 10.0f, 1.0f);
    V_SystemeUnite.insNouveau(quintal);
    auto* kg = new CL_SystemeUnite("kg", "q", "t", 100.0f, 10.0f);
    V_SystemeUnite.insNouveau(kg);
    auto* litre = new CL_SystemeUnite("L", "hL", "1000L", 100.0f, 10.0f);
    V_SystemeUnite.insNouveau(litre);
    auto* unite = new CL_SystemeUnite("u", "u", "u", 1.0f, 1.0f);
    V_SystemeUnite.insNouveau(unite);
    SysMonnaie = euro;

    auto rate = [](const char* nom, float taux) {
        auto* t = new CL_Tva;
        t->Nom = nom;
        t->Taux = taux;
        V_Tva.insNouveau(t);
        return t;
    };
    CL_Tva* sans = rate("Sans", 0.0f);
    CL_Tva* reduit = rate("Réduit", 5.5f);
    CL_Tva* normal = rate("Normal", 20.0f);
    TvaDefaut = reduit;
    TvaImmo = normal;

    CL_Categorie* cereales = category(V_CatProduit, "Céréales");
    CL_Categorie* oleagineux = category(V_CatProduit, "Oléagineux");
    CL_Categorie* lait = category(V_CatProduit, "Lait");
    // Prices are per transaction unit (t, q, hL), yields per activity unit (q, kg, L).
    CL_Item* ble = item(V_Produit, "Blé tendre", cereales, quintal, reduit, 210.0f);
    CL_Item* orge = item(V_Produit, "Orge", cereales, quintal, reduit, 190.0f);
    CL_Item* colza = item(V_Produit, "Colza", oleagineux, quintal, reduit, 450.0f);
    CL_Item* litreLait = item(V_Produit, "Lait de vache", lait, litre, reduit, 42.0f);
    // Straw is sold by the farm, not produced by an activity: its row is a formula.
    item(V_Produit, "Paille", cereales, quintal, reduit, 60.0f);

    CL_Categorie* engrais = category(V_CatCharge, "Engrais");
    CL_Categorie* semences = category(V_CatCharge, "Semences");
    CL_Categorie* phyto = category(V_CatCharge, "Phytosanitaires");
    CL_Categorie* aliments = category(V_CatCharge, "Aliments");
    CL_Item* azote = item(V_Charge, "Ammonitrate", engrais, kg, normal, 45.0f);
    CL_Item* semence = item(V_Charge, "Semences certifiées", semences, unite, reduit, 1.0f);
    CL_Item* traitement = item(V_Charge, "Traitements", phyto, unite, normal, 1.0f);
    CL_Item* concentre = item(V_Charge, "Concentré", aliments, kg, reduit, 32.0f);

    CL_Categorie* batiments = category(V_CatChStruct, "Bâtiments");
    item(V_Chstruct, "Entretien des bâtiments", batiments, euro, normal, 1.0f);
    CL_Categorie* assurances = category(V_CatDepDiv, "Assurances");
    item(V_DepDiv, "Assurance récolte", assurances, euro, sans, 1.0f);
    CL_Categorie* menage = category(V_CatDepFam, "Ménage");
    item(V_DepFam, "Dépenses du ménage", menage, euro, reduit, 1.0f);
    // Two variables of the weather: the cereal farm gives its rainfall year by year,
    // no farm gives its frost days.
    CL_Categorie* climat = category(V_CatVar, "Climat");
    CL_Item* pluviometrie = item(V_Variable, "Pluviométrie", climat, unite, nullptr, 0.0f);
    item(V_Variable, "Jours de gel", climat, unite, nullptr, 0.0f);

    CL_Categorie* grandes = category(V_CatCulture, "Grandes cultures");
    CL_Atelier* bleTendre = activity(V_Culture, "Blé tendre", 15, grandes, "Après colza, semis en octobre.");
    line(bleTendre->V_Produit, ble, {78.0f});
    line(bleTendre->V_Charge, azote, {500.0f});
    line(bleTendre->V_Charge, semence, {110.0f});
    line(bleTendre->V_Charge, traitement, {180.0f});
    CL_Atelier* orgeHiver = activity(V_Culture, "Orge d'hiver", 15, grandes, "");
    line(orgeHiver->V_Produit, orge, {70.0f});
    line(orgeHiver->V_Charge, azote, {400.0f});
    line(orgeHiver->V_Charge, semence, {95.0f});
    line(orgeHiver->V_Charge, traitement, {150.0f});
    CL_Atelier* colzaHiver = activity(V_Culture, "Colza d'hiver", 15, grandes, "");
    line(colzaHiver->V_Produit, colza, {35.0f});
    line(colzaHiver->V_Charge, azote, {450.0f});
    line(colzaHiver->V_Charge, semence, {80.0f});
    line(colzaHiver->V_Charge, traitement, {220.0f});

    // A monthly work calendar, with the hours per hectare of the wheat and the barley.
    auto* mois = new CL_Calendrier;
    mois->Nom = "Mois";
    tarvel::activity::appendPeriods(*mois, tarvel::activity::PeriodSet::Months,
                                    tarvel::output::OutputTable::kShortMonths);
    for (CL_Periode* p : mois->V_Periode) {
        p->HpJ = 8.0f;
        p->PcentDispo = 70;
        p->CalculDispo();
    }
    V_Calendrier.insNouveau(mois);
    auto hours = [mois](CL_Atelier* a, std::initializer_list<std::pair<int, float>> monthHours) {
        auto* need = new CL_BesTrav(a->NbPhase, mois);
        for (auto [month, h] : monthHours) need->Besoins->MetVal(month - 1, 1, h);
        a->V_BesTrav.ins(need);
    };
    hours(bleTendre, {{3, 1.5f}, {4, 1.0f}, {7, 2.5f}, {10, 3.0f}});
    hours(orgeHiver, {{3, 1.0f}, {6, 2.0f}, {10, 2.5f}});

    // An apple orchard: the species' age phases give the activity its periods.
    CL_Categorie* fruits = category(V_CatProduit, "Fruits");
    CL_Item* pomme = item(V_Produit, "Pommes", fruits, kg, reduit, 55.0f);
    auto* pommier = new CL_Espece;
    pommier->Nom = "Pommier";
    const int phases[] = {1, 2, 4, 8};
    for (int i = 0; i < 4; ++i) pommier->Phase[i] = phases[i];
    pommier->NbPhase = 4;
    pommier->DebAmor = 4;
    pommier->DurAmor = 15;
    V_Espece.insNouveau(pommier);
    auto* verger = new CL_Atelier;
    verger->Nom = "Pommes de table";
    verger->Nature = 16;
    verger->Espece = pommier;
    verger->NoEspece = pommier->No;
    verger->NbPhase = pommier->NbPhase + 1;
    verger->DebAmor = pommier->DebAmor;
    verger->DurAmor = pommier->DurAmor;
    verger->Notes = "Verger basse tige, 2 500 arbres par hectare.";
    V_Perenne.insNouveau(verger);
    {
        auto* l = new CL_ItemParAtelier;
        l->NoItem = pomme->No;
        l->Valeurs = {0.0f, 0.0f, 15000.0f, 35000.0f, 45000.0f};
        verger->V_Produit.insNouveau(l);
        auto* c = new CL_ItemParAtelier;
        c->NoItem = traitement->No;
        c->Valeurs = {300.0f, 900.0f, 1200.0f, 1500.0f, 1500.0f};
        verger->V_Charge.insNouveau(c);
        // Trays follow the apples picked: one for 20 kg.
        CL_Item* plateau = item(V_Charge, "Plateaux", category(V_CatCharge, "Conditionnement"), unite, normal, 0.40f);
        auto* v = new CL_ItemParAtelier;
        v->NoCharge = plateau->No;
        v->NoProduit = l->No;
        v->Valeurs = {0.0f, 0.0f, 0.05f, 0.05f, 0.05f};
        verger->V_ChargeVolume.insNouveau(v);
        // Planting in March, then pruning in February and picking in September.
        auto* need = new CL_BesTrav(verger->NbPhase, mois);
        need->Besoins->MetVal(2, 0, 120.0f);
        for (int phase = 1; phase < verger->NbPhase; ++phase) {
            need->Besoins->MetVal(1, phase, 40.0f + 20.0f * phase);
            need->Besoins->MetVal(8, phase, phase < 2 ? 0.0f : 150.0f * phase);
        }
        verger->V_BesTrav.ins(need);
    }

    // A pluriannual crop over its four years.
    CL_Categorie* fourrages = category(V_CatVivrier, "Fourrages");
    CL_Atelier* luzerne = activity(V_Vivrier, "Luzerne", 17, fourrages, "");
    luzerne->NbPhase = 5;
    {
        auto* c = new CL_ItemParAtelier;
        c->NoItem = semence->No;
        c->Valeurs = {0.0f, 25.0f, 0.0f, 0.0f, 0.0f};
        luzerne->V_Charge.insNouveau(c);
    }

    CL_Categorie* elevage = category(V_CatAnimaux, "Bovins lait");
    CL_Atelier* laitiere = activity(V_Animaux, "Vache laitière", 14, elevage, "Par vache présente.");
    line(laitiere->V_Produit, litreLait, {8000.0f});
    line(laitiere->V_Charge, concentre, {1500.0f});

    CL_Agriculteur* moulin = farm("Ferme du Moulin", "Céréalier de plaine, 150 ha.");
    rows(moulin->Assolement, {{bleTendre, 70.0f}, {orgeHiver, 40.0f}, {colzaHiver, 40.0f}});
    moneyAndStocks(*moulin, {verger, pommier, ble, normal});
    {
        auto* rain = new CL_Valeur;
        rain->NoAtelier = -1;  // a variable row belongs to no activity
        rain->NoVariable = pluviometrie->No;
        rain->Variable = pluviometrie;
        for (int y = 0; y < 10; ++y) rain->Valeur[y] = 600.0f + 20.0f * y;
        moulin->LesVariables.insNouveau(rain);
    }
    // Rapeseed kept in store (t, €/t): 10 t of the last harvest before the simulation,
    // sold with the first two simulated harvests (140 t each) in their sales plan.
    {
        auto* stock = new CL_StockIni;
        stock->Item = colza;
        stock->NoItem = colza->No;
        stock->quantite[9] = 10.0f;
        stock->prixRevient[9] = 400.0f;
        moulin->LesStocks.insNouveau(stock);
        const int an0 = moulin->DefSim->An_0;
        for (auto [prod, sale, q, price] : {std::tuple{an0 - 1, an0, 10.0f, 450.0f}, {an0, an0, 100.0f, 450.0f},
                                            {an0, an0 + 1, 40.0f, 470.0f}, {an0 + 1, an0 + 1, 140.0f, 460.0f}})
            moulin->LesVentes.add(new CL_QuantPrix(colza, prod, sale, q, price));
    }
    CL_Agriculteur* pres = farm("GAEC des Prés", "Polyculture et élevage laitier.");
    rows(pres->Assolement, {{bleTendre, 35.0f}, {orgeHiver, 20.0f}});
    rows(pres->LesAnimaux, {{laitiere, 60.0f}});

    // The dairy herd of the GAEC: cows calve (90 %), calves grow into heifers, heifers
    // into cows; at most 60 cows, heifers bought in the first year, the cows feeding
    // the dairy activity every year.
    CL_Categorie* bovins = category(V_CatBestiaux, "Bovins");
    auto kind = [bovins](const char* name, float price, float inventoryValue, int origin) {
        auto* k = new CL_Bestiaux;
        k->Nom = name;
        k->Prix = price;
        k->ValInv = inventoryValue;
        k->NoOrigine = origin;
        k->Categorie = bovins;
        k->NoCategorie = bovins->No;
        V_Bestiaux.insNouveau(k);
        return k;
    };
    CL_Bestiaux* vaches = kind("Vaches", 1100.0f, 1400.0f, 3);
    vaches->Donne[0] = 2;
    vaches->DonnePcent[0] = 90.0f;
    kind("Veaux", 250.0f, 300.0f, -1);
    kind("Génisses", 900.0f, 1000.0f, 2);
    auto* troupeau = new CL_Troupeau(bovins, V_Bestiaux);
    pres->LesTroupeaux.add(troupeau);
    pres->TroupeauEnCours = troupeau;
    CL_InvAni* lVaches = troupeau->LesInvAni[0];
    CL_InvAni* lGenisses = troupeau->LesInvAni[2];
    lVaches->effectif[0] = 55.0f;
    lGenisses->effectif[0] = 10.0f;
    for (int y = 0; y < 10; ++y) {
        lVaches->effMax[y] = 60.0f;
        lVaches->prixVenteUnitaire[y] = 1100.0f + 10.0f * y;
        lVaches->Atelier[y] = laitiere;
        lVaches->NoAtelier[y] = laitiere->No;
        lGenisses->effMax[y] = 15.0f;
    }
    for (int i = 0; i < 11; ++i) lVaches->valInvUnitaire[i] = 1400.0f + 20.0f * i;
    troupeau->LesMvt.add(new CL_MvtAni(3, 0, herd_movement::kPlannedPurchase, 5, 1200.0f));
    {
        HerdSimulation sim(V_Bestiaux);
        sim.setHerd(troupeau);
        sim.LireAchatsPlan();
        sim.ConstruireMouvement();
        sim.StockerMouvements();
    }
    AgriEnCours = moulin;

    auto* plaine = new CL_Ensemble;
    plaine->AgriTotal->setSmallEquipmentRate(TvaImmo);
    plaine->Nom = "Petite région";
    plaine->Notes = "Les deux exploitations de la démonstration.";
    for (CL_Agriculteur* f : {moulin, pres}) {
        auto* l = new CL_AgriEff;
        l->NoAgri = f->No;
        l->Agri = f;
        for (int& n : l->N_X) n = f == moulin ? 12 : 8;
        plaine->LesAgriEff.insNouveau(l);
    }
    V_Ensemble.insNouveau(plaine);
    // A population scenario of the set: a tenth of the large farms join the small
    // ones each year, a twentieth of the small ones stop.
    {
        CL_NewPop& pop = tarvel::sets::CreerNewPop(*plaine, "Tendance");
        tarvel::sets::TransitionMatrix matrix(pop);
        matrix.setTransition(0, 1, 10, 5);
        matrix.setTransition(1, matrix.disparuColumn(), 5, 5);
        matrix.LireMatrice();
    }

    // A price trend of the products: wheat up 2 % a year.
    {
        auto* hausse = new CL_Tendance;
        hausse->Nom = "Hausse des céréales";
        auto* d = new CL_Delta;
        d->Item = ble;
        d->NoItem = ble->No;
        for (int k = 0; k < 10; ++k) d->Pcent[k] = 100.0f + 2.0f * k;
        hausse->Lines->insNouveau(d);
        V_TendPrixProd.insNouveau(hausse);
    }

    // An indicator, compiled against the dictionary as the French tables name its families.
    CL_Categorie* economie = category(V_CatIndic, "Economie");
    ES->Textes.LesTitresPoste[0] = "Produits";
    ES->creerPostes();
    ES->IniV_Elt();
    auto* indicateur = new CL_Indicateur;
    indicateur->Nom = "Produit du blé en k€";
    indicateur->Categorie = economie;
    indicateur->NoCategorie = economie->No;
    indicateur->Notes = "Le produit du blé tendre, en milliers d'euros.";
    Compil->DiagnosticPath.clear();
    CL_Prog* prog = Compil->takeProgram("Produits:Céréales:Blé tendre / 1000");
    if (!prog) {
        std::fprintf(stderr, "tarvel_demo_maker: the demonstration indicator does not compile\n");
        prog = tarvel::model::numberProgram(0.0f).release();
    }
    delete indicateur->Prog;
    indicateur->Prog = prog;
    indicateur->Compile = 1;
    V_Indicateur.insNouveau(indicateur);
    // An output state and a comparison series of the cereals.
    auto stateLine = [](CL_EtatSortie& s, int nature, int noCateg, int noItem, const char* title, int digits) {
        auto* e = new CL_Elt;
        e->Nature = nature;
        e->NoCateg = noCateg;
        e->NoItemElt = noItem;
        if (title) e->Nom = title;
        e->Digits = digits;
        s.LesElts->insNouveau(e);
    };
    CL_Categorie* syntheses = category(V_CatEtatSortie, "Synthèses");
    auto* etat = new CL_EtatSortie;
    etat->Nom = "Céréales";
    etat->NoCategorie = syntheses->No;
    stateLine(*etat, 102, -1, CL_Elt::LayoutTitle, "Produits des céréales", 0);
    stateLine(*etat, 0, cereales->No, ble->No, nullptr, 0);
    stateLine(*etat, 0, cereales->No, orge->No, nullptr, 0);
    stateLine(*etat, 102, -1, CL_Elt::LayoutRule, nullptr, 0);
    stateLine(*etat, 102, -1, 104, nullptr, 0);
    stateLine(*etat, 1, engrais->No, azote->No, nullptr, 2);
    V_EtatSortie.insNouveau(etat);
    CL_Categorie* comparees = category(V_CatSerieComp, "Cultures");
    auto* serie = new CL_EtatSortie;
    serie->Nom = "Blé et orge";
    serie->NoCategorie = comparees->No;
    stateLine(*serie, 0, cereales->No, ble->No, nullptr, 0);
    stateLine(*serie, 0, cereales->No, orge->No, nullptr, 1);
    V_SerieComp.insNouveau(serie);
    comparableFarm(bleTendre, orgeHiver);
    // One classification kind, so that farms can be sorted and selected by it.
    CL_Categorie* zone = category(V_CatTypeZone, "Zone");
    CL_Item* plaineZ = item(V_TypeZone, "Plaine", zone, unite, nullptr, 0.0f);
    CL_Item* montagne = item(V_TypeZone, "Montagne", zone, unite, nullptr, 0.0f);
    for (CL_Agriculteur* f : V_Agriculteur) f->LstCritere.push_back(f == pres ? montagne : plaineZ);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvel_demo_maker <file.tvl>\n");
        return 2;
    }
    build();
    ES->dataFilePath = argv[1];
    ES->dataFileName = argv[1];
    if (!ES->ecrireFichier()) {
        std::fprintf(stderr, "tarvel_demo_maker: %s could not be written\n", argv[1]);
        return 1;
    }
    return 0;
}
