/*
 * Fills the program's global vectors and document texts with sample farm data, prints them as
 * plain text, and runs section writers and readers over in-memory bytes. The small builders in the
 * first unnamed namespace create an object, set its fields and insert its pointer, while
 * buildRichGlobalData and buildRichSetsData combine them into a linked data set. dumpGlobalData
 * and dumpSetsData walk the same global state in a fixed order, so two states can be compared as
 * strings. writeSection and readSection both work on programDataSet(), so a dump needed for
 * comparison has to be taken before a read changes that data. Records refer to one another mostly
 * by number (No), so changing a number in one block also means changing the blocks that mention
 * it.
 */
#include "datafile_fixture.h"

#include <iomanip>
#include <sstream>
#include <vector>

#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "datafile/CL_ES.h"
#include "model/CL_Elt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Espece.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Formule.h"
#include "model/CL_Frequence.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/CL_Repart.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace datafile_fixture {

namespace {

// The vector holds the same pointer that is returned, so a caller may go on filling fields after
// the insertion. The helper sets No but leaves NoX to the caller; where the builders set NoX, it
// lies above the highest No used, sometimes with a gap.
CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, int no, const char* nom,
                       const char* notes = "") {
    auto* c = new CL_Categorie;
    c->No = no;
    c->Nom = nom;
    c->Notes = notes;
    v.ins(c);
    return c;
}

CL_Item* item(CL_Vecteur<CL_Item>& v, int no, const char* nom, int cat, int sys, int tva,
              float prix) {
    auto* i = new CL_Item;
    i->No = no;
    i->Nom = nom;
    i->NoCategorie = cat;
    i->NoSysteme = sys;
    i->NoTva = tva;
    i->Prix = prix;
    v.ins(i);
    return i;
}

// The sample lines pass one value per phase of their activity: one for the wheat, two for the
// milk, three for the orchard. Nothing here checks the length against NbPhase. noCharge and
// noProduit stay 0 except for the V_ChargeVolume line.
CL_ItemParAtelier* line(CL_Vecteur<CL_ItemParAtelier>& v, int no, int noItem,
                        std::vector<float> values, int noCharge = 0, int noProduit = 0) {
    auto* l = new CL_ItemParAtelier;
    l->No = no;
    l->NoItem = noItem;
    l->NoCharge = noCharge;
    l->NoProduit = noProduit;
    l->Valeurs = std::move(values);
    v.ins(l);
    return l;
}

// NbPhase has to be right at this point, because labour() later sizes its matrix from it and
// dumpActivities uses it as the number of PiedHa entries to print.
CL_Atelier* activity(CL_Vecteur<CL_Atelier>& v, int no, const char* nom, int nature, int nbPhase,
                     int cat) {
    auto* a = new CL_Atelier;
    a->No = no;
    a->Nom = nom;
    a->Nature = nature;
    a->NbPhase = nbPhase;
    a->NoCategorie = cat;
    v.ins(a);
    return a;
}

// Reads a.NbPhase, so the activity must be filled first. The matrix has one row per calendar
// period and one column per phase.
CL_BesTrav* labour(CL_Atelier& a, int noCalendrier, int periods) {
    auto* b = new CL_BesTrav;
    b->NbPhase = a.NbPhase;
    b->NoCalendrier = noCalendrier;
    b->NbPeriodeCal = periods;
    b->Besoins = new CL_Matrice(periods, a.NbPhase);
    // Row and column can be read back from the value: row 1, column 2 gives 10 + 2 + 0.5 = 12.5.
    // Swapped indices would therefore show up in a dump. This holds as long as there are fewer
    // than ten phases.
    for (int i = 0; i < periods; ++i)
        for (int j = 0; j < a.NbPhase; ++j) b->Besoins->MetVal(i, j, 10.0f * i + j + 0.5f);
    a.V_BesTrav.ins(b);
    return b;
}

// The defaults suit layout elements, which need no digits or colour. The callers pass noCateg -1
// for elements whose nature is 100 or 102.
CL_Elt* elt(CL_Vecteur<CL_Elt>& v, int no, int nature, int noCateg, int noItemElt,
            const char* nom = "", int digits = 0, int couleur = 0) {
    auto* e = new CL_Elt;
    e->No = no;
    e->Nature = nature;
    e->NoCateg = noCateg;
    e->NoItemElt = noItemElt;
    e->Nom = nom;
    e->Digits = digits;
    e->Couleur = couleur;
    v.ins(e);
    return e;
}

CL_Tendance* trend(CL_Vecteur<CL_Tendance>& v, int no, const char* nom, const char* notes) {
    auto* t = new CL_Tendance;
    t->No = no;
    t->Nom = nom;
    t->Notes = notes;
    v.ins(t);
    return t;
}

// Fills the whole Pcent array with values rising by 0.25, so a shifted or truncated array is
// visible: base 101 gives 101, 101.25, 101.5 and so on. Quarter steps on these whole bases are
// exact in a float, so no rounding blurs a comparison.
CL_Delta* delta(CL_Tendance& t, int no, int noItem, int noAtelier, int nature, float base) {
    auto* d = new CL_Delta;
    d->No = no;
    d->NoItem = noItem;
    d->NoAtelier = noAtelier;
    d->Nature = nature;
    for (int k = 0; k < CL_Delta::NbPcent; ++k) d->Pcent[k] = base + 0.25f * k;
    t.Lines->ins(d);
    return d;
}

// The dates, percentage and hours are set before the two Calcul calls, which need a filled period.
// Duree, JDispo and HDispo are not set by hand here, yet dumpGlobalData prints them beside the
// inputs.
CL_Periode* period(CL_Calendrier& c, int no, const char* nom, int jd, int md, int jf, int mf,
                   int pcent, float hpj) {
    auto* p = new CL_Periode;
    p->No = no;
    p->Nom = nom;
    p->JDeb = jd;
    p->MDeb = md;
    p->JFin = jf;
    p->MFin = mf;
    p->PcentDispo = pcent;
    p->HpJ = hpj;
    p->CalculDuree();
    p->CalculDispo();
    c.V_Periode.ins(p);
    return p;
}

// The numbers are the links: item and activity numbers, and a nature matching the one given to
// activity() (15 for V_Culture, 14 for V_Animaux, 16 for V_Perenne, 17 for V_Vivrier). A change to
// those numbers in buildRichGlobalData has to be repeated here.
void buildTrends() {
    CL_Tendance* t = trend(V_TendPrixProd, 0, "Hausse du blé", "notes de tendance");
    delta(*t, 0, 0, 0, 15, 101.0f);  // the wheat, on the wheat crop
    delta(*t, 1, 3, 0, 0, 95.0f);    // apples, no activity
    delta(*t, 3, 0, 5, 16, 90.0f);   // the wheat on the orchard
    // The lines are numbered 0, 1 and 3 and NoX is 6, so NoX can be derived neither from the count
    // (3) nor from the highest number plus one (4). A reader that recomputed it would give a
    // different dump.
    t->Lines->NoX = 6;
    V_TendPrixProd.NoX = 2;
    CL_Tendance* s = trend(V_ScenPrixCharge, 3, "Scénario azote", "");
    delta(*s, 0, 2, 1, 14, 80.0f);
    V_ScenPrixCharge.NoX = 4;
    // A trend without lines, to cover an inner list that is empty while the outer vector is not.
    trend(V_TendQProd, 0, "Vide", "sans ligne");
    V_TendQProd.NoX = 1;
    CL_Tendance* e = trend(V_TendQExt, 1, "Nitrates", "");
    delta(*e, 0, 0, 2, 17, 110.0f);
    V_TendQExt.NoX = 2;
    V_ScenQExt.NoX = 9;  // an empty vector keeps its NoX
}

}  // namespace

// The order of the blocks matters where pointers are reused: the rates come before the family
// items, which read TvaDefaut->No, and the units come before the conversion, which takes the euro
// and franc objects. The other links are plain numbers. The accented texts also put non-ASCII
// characters into the data.
void buildRichGlobalData() {
    DocumentTexts& doc = programDataSet().Document;
    doc.Notes = "Notes générales du fichier";
    doc.NotesSysUnite = "Le franc n'a plus cours";
    doc.NotesEspece = "Espèces fruitières";

    // Unit systems and VAT rates.
    auto unit = [](int no, const char* ut, const char* tr, const char* gl, float r21, float r32) {
        auto* s = new CL_SystemeUnite(ut, tr, gl, r21, r32);
        s->No = no;
        V_SystemeUnite.ins(s);
        return s;
    };
    // The two ratios link neighbouring units: 100 kg make one q, and 10 q make one t. The currency
    // units below use 1000 for both steps.
    unit(0, "kg", "q", "t", 100.0f, 10.0f);
    CL_SystemeUnite* euro = unit(1, "€", "k€", "M€", 1000.0f, 1000.0f);
    unit(4, "F", "kF", "MF", 1000.0f, 1000.0f);
    // The units are numbered 0, 1 and 4, so position and number differ for the last one, and NoX
    // is 7 rather than 5.
    V_SystemeUnite.NoX = 7;
    // SysMonnaie points at the object already held by V_SystemeUnite, not at a copy, so the
    // Monnaie mark set on the next line is seen through both.
    SysMonnaie = euro;
    euro->Monnaie = 'O';

    auto tva = [](int no, const char* nom, float taux) {
        auto* t = new CL_Tva;
        t->No = no;
        t->Nom = nom;
        t->Taux = taux;
        V_Tva.ins(t);
        return t;
    };
    tva(0, "Normal", 20.0f);
    // TvaDefaut and TvaImmo refer to elements of V_Tva. The numbers 1 and 2 differ from each other
    // and from 0, so a mix-up of the two pointers shows in the "tva" line of the dump.
    TvaDefaut = tva(1, "Réduit", 5.5f);
    TvaImmo = tva(2, "Immobilisations", 19.6f);
    V_Tva.NoX = 5;

    // Categories and items of every kind.
    category(V_CatProduit, 1, "Céréales", "blé, orge");
    category(V_CatProduit, 2, "Fruits");
    V_CatProduit.NoX = 3;
    item(V_Produit, 0, "Blé", 1, 1, 1, 150.5f);
    // Number 3 follows number 0, leaving a hole in the numbering. System 4 is the franc, and NoTva
    // -1 matches none of the rates 0, 1 and 2.
    item(V_Produit, 3, "Pomme", 2, 4, -1, 0.8f);
    V_Produit.NoX = 6;
    category(V_CatCharge, 0, "Engrais");
    V_CatCharge.NoX = 1;
    item(V_Charge, 2, "Azote", 0, 0, 0, 1.2f);
    V_Charge.NoX = 3;
    // The externalities take their category from two constants instead of from a category vector
    // filled here, which is why no category() call precedes them.
    item(V_Externalite, 0, "Nitrates lessivés", kCatExternaliteNegative, 0, -1, 0.0f);
    item(V_Externalite, 1, "Haies", kCatExternalitePositive, 0, -1, 2.0f);
    V_Externalite.NoX = 2;

    category(V_CatBestiaux, 1, "Bovins");
    V_CatBestiaux.NoX = 2;
    auto* vache = new CL_Bestiaux;
    vache->No = 0;
    vache->Nom = "Vache";
    vache->NoCategorie = 1;
    // The two animals refer to each other: the calf's NoOrigine is 0, the cow's number, and the
    // cow's Donne[0] is 1, the calf's number. The cow's own NoOrigine of -1 matches neither
    // animal.
    vache->NoOrigine = -1;
    vache->NoTva = 0;
    vache->Prix = 800.0f;
    vache->ValInv = 700.0f;
    vache->Donne[0] = 1;
    vache->DonnePcent[0] = 90.0f;
    V_Bestiaux.ins(vache);
    auto* veau = new CL_Bestiaux;
    veau->No = 1;
    veau->Nom = "Veau";
    veau->NoCategorie = 1;
    veau->NoOrigine = 0;
    veau->NoTva = 1;
    veau->Prix = 300.0f;
    veau->ValInv = 250.0f;
    veau->Donne[0] = 0;
    // Slot 3 is filled while slots 1 and 2 keep what the constructor gave them, so code that stops
    // at the first unused slot would lose the 12.5. The dump prints the four slots for this
    // reason.
    veau->Donne[3] = 1;
    veau->DonnePcent[3] = 12.5f;
    V_Bestiaux.ins(veau);
    V_Bestiaux.NoX = 2;

    category(V_CatCulture, 0, "Grandes cultures");
    V_CatCulture.NoX = 1;
    category(V_CatAnimaux, 0, "Elevage");
    V_CatAnimaux.NoX = 1;
    category(V_CatVivrier, 0, "Vivrier");
    V_CatVivrier.NoX = 1;
    category(V_CatChStruct, 0, "Bâtiments");
    V_CatChStruct.NoX = 1;
    category(V_CatRecDiv, 0, "Recettes diverses");
    V_CatRecDiv.NoX = 1;
    category(V_CatDepDiv, 0, "Dépenses diverses");
    V_CatDepDiv.NoX = 1;
    category(V_CatRecFam, 0, "Recettes familiales");
    V_CatRecFam.NoX = 1;
    category(V_CatDepFam, 0, "Dépenses familiales");
    V_CatDepFam.NoX = 1;

    // Species and the four kinds of activity.
    auto* pommier = new CL_Espece;
    pommier->No = 2;
    pommier->Nom = "Pommier";
    pommier->DebAmor = 4;
    pommier->DurAmor = 20;
    // Only the first three Phase entries are set, to match NbPhase. The dump prints the array up
    // to kMaxPhases, so the unused tail is compared as well.
    pommier->NbPhase = 3;
    pommier->Phase[0] = 1;
    pommier->Phase[1] = 4;
    pommier->Phase[2] = 8;
    V_Espece.ins(pommier);
    V_Espece.NoX = 3;

    // The activity is already in V_Culture when its notes, lines and labour are added; this works
    // because the vector stores the pointer.
    CL_Atelier* ble = activity(V_Culture, 0, "Blé tendre", 15, 1, 0);
    ble->Notes = "semis en octobre";
    line(ble->V_Produit, 0, 0, {70.0f});
    line(ble->V_Charge, 0, 2, {120.0f});
    // The last two arguments are noCharge 2 and noProduit 0, the numbers of "Azote" in V_Charge
    // and "Blé" in V_Produit.
    line(ble->V_ChargeVolume, 1, 0, {1.5f}, 2, 0);
    line(ble->V_Externalite, 0, 0, {30.0f});
    ble->V_Produit.NoX = 1;
    ble->V_ChargeVolume.NoX = 4;
    labour(*ble, 0, 2);
    ble->V_BesTrav.NoX = 1;
    // Has no lines or labour at all, so the empty inner lists of an activity are covered next to a
    // full one.
    CL_Atelier* derobee = activity(V_Culture, 1, "Moutarde", 15, 1, 0);
    derobee->Derobe = 1;
    V_Culture.NoX = 2;

    CL_Atelier* lait = activity(V_Animaux, 1, "Lait", 14, 2, 0);
    line(lait->V_Produit, 0, 0, {10.0f, 11.0f});
    line(lait->V_Charge, 2, 2, {5.0f, 6.0f});
    lait->ValInvRepro = 1500.0f;
    lait->ValInvAutre = 250.0f;
    V_Animaux.NoX = 2;

    CL_Atelier* verger = activity(V_Perenne, 5, "Verger de pommiers", 16, 3, 0);
    // Points to the species numbered 2. DebAmor and DurAmor repeat the species' 4 and 20 by hand;
    // nothing here copies them, so a change to one side has to be made on the other.
    verger->NoEspece = 2;
    verger->DebAmor = 4;
    verger->DurAmor = 20;
    verger->PiedHa[0] = 1000.0f;
    verger->PiedHa[1] = 1100.0f;
    verger->PiedHa[2] = 1200.0f;
    line(verger->V_Produit, 0, 3, {0.0f, 5.0f, 30.0f});
    line(verger->V_ProdPied, 0, 3, {0.0f, 2.0f, 9.5f});
    line(verger->V_ChPied, 0, 2, {0.1f, 0.2f, 0.3f});
    auto* advance = new CL_EEF(1, 3, 5, 0.3f);
    verger->V_EEF.ins(advance);
    verger->V_EEF.ins(new CL_EEF(2, 11, 14, 0.7f));
    // The flag and its vector are set together, with one amount per phase, and the final 0 keeps
    // the length at three. The dump prints the flags and the vectors separately, so a lost flag is
    // visible even when the amounts survive.
    verger->PImmoExiste = 1;
    verger->PImmo = {100.0f, 200.0f, 0.0f};
    verger->PImmoFamExiste = 1;
    verger->PImmoFam = {10.0f, 20.0f, 0.0f};
    labour(*verger, 0, 2);
    V_Perenne.NoX = 6;

    CL_Atelier* manioc = activity(V_Vivrier, 2, "Manioc", 17, 2, 0);
    line(manioc->V_Produit, 0, 0, {3.0f, 4.0f});
    line(manioc->V_Externalite, 0, 1, {1.0f, 1.0f});
    V_Vivrier.NoX = 3;

    item(V_Chstruct, 0, "Entretien des bâtiments", 0, 1, 0, 0.0f);
    V_Chstruct.NoX = 1;
    item(V_Recdiv, 0, "Location", 0, 1, 0, 0.0f);
    V_Recdiv.NoX = 1;
    item(V_DepDiv, 0, "Assurance", 0, 1, -1, 0.0f);
    V_DepDiv.NoX = 1;
    // Takes the number through the pointer, so the item follows whichever rate is the default (1
    // here). TvaDefaut has to be set by then.
    item(V_RecFam, 0, "Salaire extérieur", 0, 1, TvaDefaut->No, 0.0f);
    V_RecFam.NoX = 1;
    item(V_DepFam, 0, "Alimentation", 0, 1, TvaDefaut->No, 0.0f);
    V_DepFam.NoX = 1;

    // Classifications and the chosen kinds.
    category(V_CatTypeZone, 0, "Région");
    category(V_CatTypeZone, 1, "Taille");
    category(V_CatTypeZone, 2, "Sol");
    V_CatTypeZone.NoX = 3;
    item(V_TypeZone, 0, "Nord", 0, 1, -1, 0.0f);
    item(V_TypeZone, 1, "Grande", 1, 1, -1, 0.0f);
    V_TypeZone.NoX = 2;
    // Deliberately not in ascending order, and kind 1 is left out. The dump prints the list as it
    // stands, so sorting or completing it would change the text.
    doc.ChosenClassificationKinds = {2, 0};

    // Output states and comparison series.
    category(V_CatEtatSortie, 0, "Marges");
    V_CatEtatSortie.NoX = 1;
    auto* etat = new CL_EtatSortie;
    etat->No = 1;
    etat->Nom = "Marge brute";
    etat->Notes = "par culture";
    etat->NoCategorie = 0;
    // The elements are numbered 0, 1, 2 and 4 and mix ordinary ones with layout ones. For nature
    // 102, noItemElt carries a layout constant instead of an item number.
    elt(*etat->LesElts, 0, 0, 1, 0, "", 2, 255);
    elt(*etat->LesElts, 1, 102, -1, CL_Elt::LayoutTitle, "Produits et charges");
    elt(*etat->LesElts, 2, 102, -1, CL_Elt::LayoutRule);
    elt(*etat->LesElts, 4, 0, 1, 105, "Produit 105");  // an item numbered 105 carries a title too
    etat->LesElts->NoX = 9;
    V_EtatSortie.ins(etat);
    V_EtatSortie.NoX = 12;
    category(V_CatSerieComp, 0, "Séries");
    V_CatSerieComp.NoX = 1;
    auto* serie = new CL_EtatSortie;
    serie->No = 0;
    serie->Nom = "Série 1";
    elt(*serie->LesElts, 0, 100, -1, 3, "", 1, 7);
    serie->LesElts->NoX = 1;
    V_SerieComp.ins(serie);
    V_SerieComp.NoX = 1;

    // Indicators.
    category(V_CatIndic, 0, "Ratios");
    V_CatIndic.NoX = 1;
    auto* ind = new CL_Indicateur;
    ind->No = 0;
    ind->Nom = "Marge par vache";
    ind->Notes = "marge / effectif";
    ind->NoCategorie = 0;
    ind->Type = 2;
    ind->NoSysteme = 1;
    ind->Compile = 1;
    // The tree receives three nodes: a constant 2.5, a herd reference and a '+'. The order of the
    // addNode calls matters, because the '+' names its operands as 0 and 1, the positions of the
    // two nodes added before it.
    ind->Prog->Arbre = new CL_Arbre(4, 10);
    Branche number;
    number.code = 301;
    number.valeur = 2.5f;
    number.type = 302;
    ind->Prog->Arbre->addNode(number);
    Branche herd;
    herd.code = 310;
    herd.arg[0] = 40;
    herd.arg[1] = 161;
    herd.arg[2] = 0;
    herd.type = 302;
    herd.date = -1;
    ind->Prog->Arbre->addNode(herd);
    Branche plus;
    plus.code = '+';
    plus.arg[0] = 0;
    plus.arg[1] = 1;
    ind->Prog->Arbre->addNode(plus);
    ind->Prog->Reseau = new CL_Reseau(2, 10);
    ind->Prog->Reseau->addCell(Maille{322, 2, 1, -1});
    ind->Prog->Reseau->addCell(Maille{302, 0, -1, -1});
    V_Indicateur.ins(ind);
    // Marked as compiled although no tree or network is attached, so the dump reports 0 nodes and
    // 0 cells for it.
    auto* empty = new CL_Indicateur;
    empty->No = 3;
    empty->Nom = "Sans formule";
    empty->NoCategorie = 0;
    empty->NoSysteme = 0;
    empty->Compile = 1;
    V_Indicateur.ins(empty);
    V_Indicateur.NoX = 4;

    // Variables and dictionary shortcuts.
    category(V_CatVar, 0, "Climat");
    V_CatVar.NoX = 1;
    item(V_Variable, 0, "Pluie", 0, 0, -1, 0.0f);
    item(V_Variable, 1, "Gel", 0, 0, -1, 0.0f);
    V_Variable.NoX = 2;
    category(V_CatDico, 0, "Raccourcis");
    V_CatDico.NoX = 1;
    // Category 99, system 77 and rate 55 match nothing built above, so any code that replaces
    // unknown references with a default would change the dump.
    item(V_Dico, 0, "Raccourci orphelin", 99, 77, 55, 1.0f);  // kept as read
    V_Dico.NoX = 1;

    buildTrends();

    // Calendars, conversions and distribution keys.
    auto* cal = new CL_Calendrier;
    cal->No = 0;
    cal->Nom = "Standard";
    cal->Notes = "deux périodes";
    period(*cal, 0, "Printemps", 1, 3, 31, 5, 80, 8.0f);
    period(*cal, 1, "Eté", 1, 6, 31, 8, 90, 9.5f);
    cal->V_Periode.NoX = 2;
    V_Calendrier.ins(cal);
    V_Calendrier.NoX = 1;

    // Needs both units to exist already. The 4 is the franc's number, not its position: it was the
    // third unit inserted.
    auto* conv = new CL_Conversion(euro, V_SystemeUnite.trouve(4));
    conv->No = 0;
    conv->Nom = "Euro vers franc";
    conv->APartirDe = 1;
    for (int y = 0; y < 10; ++y) {
        // Each year gets its own factor, so a shifted year is noticed: index 0 holds 6.55957,
        // index 1 holds 6.56957, index 9 about 6.64957. EVF is the inverse, about 0.15245 at index
        // 0.
        conv->FVE[y] = 6.55957f + 0.01f * y;
        conv->EVF[y] = 1.0f / conv->FVE[y];
    }
    // The loop stops at index 9, so the eleventh entry is filled here with a repeat of the last
    // year.
    conv->FVE[10] = conv->FVE[9];
    conv->EVF[10] = conv->EVF[9];
    V_Conversion.ins(conv);
    V_Conversion.NoX = 1;
    ConversionEnCours = conv;

    category(V_CatRepart, 0, "Mensuelle");
    V_CatRepart.NoX = 1;
    auto* key = new CL_Repart;
    key->No = 0;
    key->Nom = "Printemps";
    key->NoCategorie = 0;
    // Two months share the key equally, 50 + 50 = 100.
    key->Detail = {CL_IntFloat(3, 50.0f), CL_IntFloat(4, 50.0f)};
    V_Repart.ins(key);
    V_Repart.NoX = 1;
}

// Can run after buildRichGlobalData or alone; the V_Variable test further down is what makes both
// work. The farms are built first, and the second set then refers to them by number.
void buildRichSetsData() {
    for (int no : {3, 7}) {
        auto* farm = new CL_Agriculteur;
        farm->No = no;
        farm->Nom = "Ferme " + std::to_string(no);
        V_Agriculteur.ins(farm);
    }
    V_Agriculteur.NoX = 8;

    auto* first = new CL_Ensemble;
    first->No = 0;
    first->Nom = "Plaine";
    first->Notes = "sans scénario";
    V_Ensemble.ins(first);
    auto* second = new CL_Ensemble;
    second->No = 2;
    second->Nom = "Coteaux";
    second->Notes = "";
    // The reverse of the order in which the farms were inserted, so the order of the set's own
    // list is tested separately from that of V_Agriculteur.
    for (int no : {7, 3}) {
        // Within this loop the name line hides the helper function line(), which therefore cannot
        // be called here.
        auto* line = new CL_AgriEff;
        line->NoAgri = no;
        // The value encodes farm and year: farm 7 gets 70 to 79 and farm 3 gets 30 to 39, so rows
        // or years that change places are recognisable.
        for (int y = 0; y < 10; ++y) line->N_X[y] = no * 10 + y;
        second->LesAgriEff.insNouveau(line);
    }
    second->LstVariante.add(new EntreeEnsemble(0, nullptr));
    for (int k = 0; k < 2; ++k) {
        auto* pop = new CL_NewPop(k == 0 ? "Croissance" : "Déclin");
        // A back link to the owning set. The dump follows it and prints the set's number, 2, so a
        // scenario tied to the wrong set or to none is visible.
        pop->Ensemble = second;
        for (int t = 0; t < 2; ++t) {
            auto* type = new CL_Agri(nullptr);
            type->Effectif[0] = 12.0f + t + k;
            type->SurfUnitaire[0] = 45.5f * (t + 1);
            // The destination 1 - t makes the two types point at each other: type 0 goes to 1 and
            // type 1 goes to 0. The second type also gets a Disparu entry, so the lists differ in
            // length and the special destination is covered.
            type->LstSuite.add(new CL_Suite(1 - t, 5.0f, 2.5f));
            if (t == 1) type->LstSuite.add(new CL_Suite(CL_Suite::Disparu, 1.0f, 0.0f));
            pop->LstAgri.add(type);
        }
        second->LesNewPop.add(pop);
    }
    V_Ensemble.ins(second);
    V_Ensemble.NoX = 4;
    EnsembleEnCours = second;

    DocumentTexts& doc = programDataSet().Document;
    doc.TexteFichier = "Fichier de démonstration";
    doc.SimulatedElements = {0, 101, 57};
    auto* f = new CL_Frequence;
    f->Nom = "Normale";
    for (int k = 0; k < CL_Frequence::NbLettres; ++k) f->Pcent[k] = 10.0f;
    doc.Frequences.add(f);
    auto* g = new CL_Frequence;
    g->Nom = "Sèche";
    // Sets only entries 0 and 9, 60 + 40 = 100, in contrast to the even table before it. The
    // entries between keep their constructed values.
    g->Pcent[0] = 60.0f;
    g->Pcent[9] = 40.0f;
    doc.Frequences.add(g);

    // After buildRichGlobalData the vector already holds variables 0 and 1, and a second number 0
    // would be a duplicate. When this builder runs alone, the variable is created because the
    // trends below refer to item 0.
    if (V_Variable.Nbelt == 0) {
        auto* pluie = new CL_Item;
        pluie->No = 0;
        pluie->Nom = "Pluie";
        V_Variable.ins(pluie);
        V_Variable.NoX = 1;
    }
    CL_Tendance* t = trend(V_TendVar, 0, "Pluies croissantes", "");
    delta(*t, 0, 0, 0, 0, 100.0f);
    V_TendVar.NoX = 1;
    CL_Tendance* s = trend(V_ScenVar, 2, "Aléa pluie", "tirages");
    delta(*s, 1, 0, 0, 0, 70.0f);
    V_ScenVar.NoX = 3;
}

// ------------------------------------------------------------------ dumps

namespace {

// Collects the text of a dump, one record per line. Nine significant digits are enough to tell any
// two different single-precision values apart; 0.1f, for instance, prints as 0.100000001. With
// fewer digits, small losses could pass as equal.
class Dump {
public:
    Dump() { out_ << std::setprecision(9); }
    // The fold writes the arguments from left to right with a space after each, so every such line
    // ends in a space. A literal text to compare with a dump must contain it.
    template <class... Args>
    void line(const Args&... args) {
        ((out_ << args << ' '), ...);
        out_ << '\n';
    }
    // The space goes before each value, so these lines have no trailing space, unlike those of
    // line(). With n equal to 0 only the label is written and v is not read, so data() of an empty
    // vector is fine.
    void floats(const char* what, const float* v, int n) {
        out_ << what;
        for (int i = 0; i < n; ++i) out_ << ' ' << v[i];
        out_ << '\n';
    }
    std::string str() const { return out_.str(); }

private:
    std::ostringstream out_;
};

// The heading prints the count and NoX, so a change in either shows even if the records agree. The
// '|' separates name from notes, which may contain spaces or be empty. Records appear in vector
// order, so reordering counts as a difference.
void dumpCategories(Dump& d, const char* what, const CL_Vecteur<CL_Categorie>& v) {
    d.line(what, v.Nbelt, v.NoX);
    for (const CL_Categorie* c : v) d.line(" cat", c->No, c->Nom, '|', c->Notes);
}

void dumpItems(Dump& d, const char* what, const CL_Vecteur<CL_Item>& v) {
    d.line(what, v.Nbelt, v.NoX);
    for (const CL_Item* i : v)
        d.line(" item", i->No, i->Nom, '|', i->NoCategorie, i->NoSysteme, i->NoTva, i->Prix);
}

void dumpLines(Dump& d, const char* what, const CL_Vecteur<CL_ItemParAtelier>& v) {
    d.line(what, v.Nbelt, v.NoX);
    for (const CL_ItemParAtelier* l : v) {
        d.line("  line", l->No, l->NoItem, l->NoCharge, l->NoProduit);
        d.floats("  values", l->Valeurs.data(), static_cast<int>(l->Valeurs.size()));
    }
}

void dumpActivities(Dump& d, const char* what, const CL_Vecteur<CL_Atelier>& v) {
    d.line(what, v.Nbelt, v.NoX);
    for (const CL_Atelier* a : v) {
        // Derobe goes through int() so that it is written as a number even if the field is a
        // character type; the two PImmo flags below are treated likewise.
        d.line(" activity", a->No, a->Nom, '|', a->Nature, a->NoEspece, a->NbPhase, a->NoCategorie,
               int(a->Derobe), a->Notes, '|', a->DebAmor, a->DurAmor, a->ValInvRepro,
               a->ValInvAutre);
        dumpLines(d, " products", a->V_Produit);
        dumpLines(d, " charges", a->V_Charge);
        dumpLines(d, " volume", a->V_ChargeVolume);
        dumpLines(d, " externalities", a->V_Externalite);
        // Limited to NbPhase entries, so values beyond the activity's phases are not part of the
        // comparison.
        d.floats(" PiedHa", a->PiedHa, a->NbPhase);
        dumpLines(d, " per-plant products", a->V_ProdPied);
        dumpLines(d, " per-plant charges", a->V_ChPied);
        d.line(" advances", a->V_EEF.Nbelt);
        for (const CL_EEF* e : a->V_EEF) d.line("  advance", e->Debut, e->Fin, e->Valeur);
        d.line(" labour", a->V_BesTrav.Nbelt, a->V_BesTrav.NoX);
        for (const CL_BesTrav* b : a->V_BesTrav) {
            // Prints the matrix dimensions before the flat list of elements. Without them a 2 by 3
            // and a 3 by 2 matrix with the same elements would look alike.
            d.line("  need", b->NbPhase, b->NoCalendrier, b->NbPeriodeCal, b->Besoins->NbLigne,
                   b->Besoins->NbCol);
            d.floats("  hours", b->Besoins->Elements.data(),
                     static_cast<int>(b->Besoins->Elements.size()));
        }
        d.line(" pimmo", int(a->PImmoExiste), int(a->PImmoFamExiste));
        d.floats("  PImmo", a->PImmo.data(), static_cast<int>(a->PImmo.size()));
        d.floats("  PImmoFam", a->PImmoFam.data(), static_cast<int>(a->PImmoFam.size()));
    }
}

// Serves both output states and comparison series, which share the type CL_EtatSortie.
void dumpStates(Dump& d, const char* what, const CL_Vecteur<CL_EtatSortie>& v) {
    d.line(what, v.Nbelt, v.NoX);
    for (const CL_EtatSortie* s : v) {
        d.line(" state", s->No, s->Nom, '|', s->Notes, '|', s->NoCategorie, s->LesElts->Nbelt,
               s->LesElts->NoX);
        for (const CL_Elt* e : *s->LesElts)
            d.line("  elt", e->No, e->Nature, e->NoCateg, e->NoItemElt, e->Digits, e->Couleur,
                   e->Nom);
    }
}

void dumpTrends(Dump& d, const char* what, const CL_Vecteur<CL_Tendance>& v) {
    d.line(what, v.Nbelt, v.NoX);
    for (const CL_Tendance* t : v) {
        d.line(" trend", t->No, t->Nom, '|', t->Notes, '|', t->Lines->Nbelt, t->Lines->NoX);
        for (const CL_Delta* l : *t->Lines) {
            d.line("  delta", l->No, l->NoItem, l->NoAtelier, l->Nature);
            d.floats("  pcent", l->Pcent, CL_Delta::NbPcent);
        }
    }
}

}  // namespace

// Only reads. The order of the sections is part of the result, so two dumps are comparable only
// when made by the same sequence of calls. Variables are printed here, while the trends and
// scenarios on variables belong to dumpSetsData.
std::string dumpGlobalData() {
    Dump d;
    const DocumentTexts& doc = programDataSet().Document;
    d.line("notes", doc.Notes, '|', doc.NotesSysUnite, '|', doc.NotesEspece);
    // A null pointer prints as -9, a number that no sample object carries, so "not set" cannot be
    // confused with the -1 used for missing references.
    d.line("units", V_SystemeUnite.Nbelt, V_SystemeUnite.NoX, SysMonnaie ? SysMonnaie->No : -9);
    for (const CL_SystemeUnite* s : V_SystemeUnite)
        d.line(" unit", s->No, s->UUt, s->UTrans, s->UGlobal, s->Ratio21, s->Ratio32, s->Monnaie);
    d.line("tva", V_Tva.Nbelt, V_Tva.NoX, TvaDefaut ? TvaDefaut->No : -9,
           TvaImmo ? TvaImmo->No : -9);
    for (const CL_Tva* t : V_Tva) d.line(" rate", t->No, t->Nom, '|', t->Taux);
    dumpCategories(d, "catproduit", V_CatProduit);
    dumpItems(d, "produit", V_Produit);
    dumpCategories(d, "catcharge", V_CatCharge);
    dumpItems(d, "charge", V_Charge);
    dumpItems(d, "externalite", V_Externalite);
    dumpCategories(d, "catbestiaux", V_CatBestiaux);
    d.line("bestiaux", V_Bestiaux.Nbelt, V_Bestiaux.NoX);
    for (const CL_Bestiaux* b : V_Bestiaux) {
        d.line(" kind", b->No, b->Nom, '|', b->NoCategorie, b->NoOrigine, b->NoTva, b->Prix,
               b->ValInv, b->Donne[0], b->Donne[1], b->Donne[2], b->Donne[3]);
        d.floats(" gives", b->DonnePcent, 4);
    }
    dumpCategories(d, "catculture", V_CatCulture);
    dumpCategories(d, "catanimaux", V_CatAnimaux);
    dumpCategories(d, "catvivrier", V_CatVivrier);
    dumpCategories(d, "catchstruct", V_CatChStruct);
    dumpCategories(d, "catrecdiv", V_CatRecDiv);
    dumpCategories(d, "catdepdiv", V_CatDepDiv);
    dumpCategories(d, "catrecfam", V_CatRecFam);
    dumpCategories(d, "catdepfam", V_CatDepFam);
    d.line("especes", V_Espece.Nbelt, V_Espece.NoX);
    for (const CL_Espece* e : V_Espece) {
        d.line(" species", e->No, e->Nom, '|', e->DebAmor, e->DurAmor, e->NbPhase);
        // floats() takes a float pointer, so the phases are copied into a float vector first.
        std::vector<float> phases(e->Phase, e->Phase + CL_Espece::kMaxPhases);
        d.floats(" phases", phases.data(), CL_Espece::kMaxPhases);
    }
    dumpActivities(d, "culture", V_Culture);
    dumpActivities(d, "animaux", V_Animaux);
    dumpActivities(d, "perenne", V_Perenne);
    dumpActivities(d, "vivrier", V_Vivrier);
    dumpItems(d, "chstruct", V_Chstruct);
    dumpItems(d, "recdiv", V_Recdiv);
    dumpItems(d, "depdiv", V_DepDiv);
    dumpItems(d, "recfam", V_RecFam);
    dumpItems(d, "depfam", V_DepFam);
    dumpCategories(d, "cattypezone", V_CatTypeZone);
    dumpItems(d, "typezone", V_TypeZone);
    d.line("chosen", doc.ChosenClassificationKinds.size());
    for (int no : doc.ChosenClassificationKinds) d.line(" kind", no);
    dumpCategories(d, "catetat", V_CatEtatSortie);
    dumpStates(d, "etats", V_EtatSortie);
    dumpCategories(d, "catserie", V_CatSerieComp);
    dumpStates(d, "series", V_SerieComp);
    dumpCategories(d, "catindic", V_CatIndic);
    d.line("indicateurs", V_Indicateur.Nbelt, V_Indicateur.NoX);
    for (const CL_Indicateur* i : V_Indicateur) {
        d.line(" indicator", i->No, i->Nom, '|', i->Notes, '|', i->NoCategorie, i->Type,
               i->NoSysteme, int(i->Compile));
        // Prog, Arbre and Reseau may each be null. The count then prints as 0, and the test on a
        // in the loop condition skips the nodes, so an indicator without a formula still gets its
        // lines.
        const CL_Arbre* a = i->Prog ? i->Prog->Arbre : nullptr;
        d.line("  nodes", a ? a->BrancheX : 0);
        for (int k = 0; a && k < a->BrancheX; ++k) {
            const Branche& b = a->Nodes[k];
            d.line("  node", b.code, b.arg[0], b.arg[1], b.arg[2], b.valeur, b.type, b.date);
        }
        const CL_Reseau* r = i->Prog ? i->Prog->Reseau : nullptr;
        d.line("  cells", r ? r->MailleX : 0);
        for (int k = 0; r && k < r->MailleX; ++k) {
            const Maille& m = r->Cells[k];
            d.line("  cell", m.code, m.branche, m.apG, m.apD);
        }
    }
    dumpCategories(d, "catvar", V_CatVar);
    dumpItems(d, "variable", V_Variable);
    dumpCategories(d, "catdico", V_CatDico);
    dumpItems(d, "dico", V_Dico);
    dumpTrends(d, "tendprixprod", V_TendPrixProd);
    dumpTrends(d, "tendprixcharge", V_TendPrixCharge);
    dumpTrends(d, "scenprixprod", V_ScenPrixProd);
    dumpTrends(d, "scenprixcharge", V_ScenPrixCharge);
    dumpTrends(d, "tendqprod", V_TendQProd);
    dumpTrends(d, "tendqcharge", V_TendQCharge);
    dumpTrends(d, "scenqprod", V_ScenQProd);
    dumpTrends(d, "scenqcharge", V_ScenQCharge);
    dumpTrends(d, "tendqext", V_TendQExt);
    dumpTrends(d, "scenqext", V_ScenQExt);
    d.line("calendriers", V_Calendrier.Nbelt, V_Calendrier.NoX);
    for (const CL_Calendrier* c : V_Calendrier) {
        d.line(" calendar", c->No, c->Nom, '|', c->Notes, '|', c->V_Periode.Nbelt,
               c->V_Periode.NoX);
        for (const CL_Periode* p : c->V_Periode)
            d.line("  period", p->No, p->Nom, '|', p->JDeb, p->MDeb, p->JFin, p->MFin,
                   p->PcentDispo, p->HpJ, p->Duree, p->JDispo, p->HDispo);
    }
    d.line("conversions", V_Conversion.Nbelt, V_Conversion.NoX,
           ConversionEnCours ? ConversionEnCours->No : -9);
    for (const CL_Conversion* c : V_Conversion) {
        d.line(" conversion", c->No, c->Nom, '|', c->NoBase, c->NoSortie, c->APartirDe);
        d.floats(" FVE", c->FVE, CL_Conversion::kFactors);
        d.floats(" EVF", c->EVF, CL_Conversion::kFactors);
    }
    dumpCategories(d, "catrepart", V_CatRepart);
    d.line("repart", V_Repart.Nbelt, V_Repart.NoX);
    for (const CL_Repart* k : V_Repart) {
        d.line(" key", k->No, k->Nom, '|', k->NoCategorie, k->Detail.size());
        for (const CL_IntFloat& p : k->Detail) d.line("  month", p.Mois, p.Valeur);
    }
    return d.str();
}

// Covers what buildRichSetsData adds to sets, texts, frequencies and variable trends. The farms
// appear only as the numbers stored in the sets' lines, and the variable it may create shows up in
// dumpGlobalData.
std::string dumpSetsData() {
    Dump d;
    d.line("ensembles", V_Ensemble.Nbelt, V_Ensemble.NoX,
           EnsembleEnCours ? EnsembleEnCours->No : -9);
    for (const CL_Ensemble* s : V_Ensemble) {
        d.line(" set", s->No, s->Nom, '|', s->Notes, '|', s->LesAgriEff.Nbelt);
        for (const CL_AgriEff* l : s->LesAgriEff) {
            d.line("  farm", l->NoAgri);
            std::vector<float> heads(l->N_X, l->N_X + 10);
            d.floats("  heads", heads.data(), 10);
        }
        d.line("  variants", s->LstVariante.Count());
        for (const EntreeEnsemble* v : s->LstVariante) d.line("  variant", v->No);
        d.line("  scenarios", s->LesNewPop.Count());
        for (const CL_NewPop* pop : s->LesNewPop) {
            d.line("  scenario", pop->Nom, '|', pop->Ensemble ? pop->Ensemble->No : -9,
                   pop->LstAgri.Count());
            for (const CL_Agri* t : pop->LstAgri) {
                d.line("   type", t->Effectif[0], t->SurfUnitaire[0], t->LstSuite.Count());
                for (const CL_Suite* suite : t->LstSuite)
                    d.line("    suite", suite->NoDest, suite->PcentEff, suite->PcentSurf);
            }
        }
    }
    const DocumentTexts& doc = programDataSet().Document;
    d.line("texte", doc.TexteFichier);
    d.line("simulated", doc.SimulatedElements.size());
    for (int no : doc.SimulatedElements) d.line(" elt", no);
    d.line("frequences", doc.Frequences.Count());
    for (const CL_Frequence* f : doc.Frequences) {
        d.line(" table", f->Nom);
        d.floats(" pcent", f->Pcent, CL_Frequence::NbLettres);
    }
    dumpTrends(d, "tendvar", V_TendVar);
    dumpTrends(d, "scenvar", V_ScenVar);
    return d.str();
}

// Takes the section's writer as a plain function pointer, so a lambda passed here must not capture
// anything. The bytes come only from that one writer and from the current state of
// programDataSet().
std::string writeSection(void (*write)(tarvel::io::BinaryWriter&, DataSet&)) {
    tarvel::io::BinaryWriter w;
    write(w, programDataSet());
    return w.take();
}

// The log is put into the context before the reader runs, since that is when it may be used. The
// results are collected afterwards, before the reader and context go out of scope. ok and atEnd
// are separate so that a successful read which leaves bytes over can be told from a complete one.
SectionRead readSection(bool (*read)(tarvel::io::BinaryReader&, tarvel::datafile::ReadContext&),
                        const std::string& bytes, tarvel::ErrorLog* log) {
    tarvel::io::BinaryReader r(bytes);
    tarvel::datafile::ReadContext ctx(programDataSet());
    ctx.log = log;
    SectionRead out;
    out.ok = read(r, ctx);
    out.showLog = ctx.showLog;
    out.atEnd = r.atEnd();
    out.error = r.error();
    return out;
}

// Assembles four bytes, lowest first: 2C 01 00 00 gives 300 and FE FF FF FF gives -2. The step
// through unsigned char stops bytes from 0x80 upwards being sign-extended and spoiling the higher
// bits. The caller must make sure that at + 3 lies inside the string, as operator[] does not check
// it.
int32_t getI32(const std::string& bytes, size_t at) {
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k)
        u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
    return static_cast<int32_t>(u);
}

// The inverse of getI32, with the same byte order and the same condition on at. It overwrites four
// bytes in place, so the length and the offsets of the following data stay the same.
void putI32(std::string& bytes, size_t at, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((u >> (8 * k)) & 0xFF);
}

// Clears the data set and gives ES fixed message texts before creerPostes() is called. ES must
// already point to an object. The placeholders are printf formats whose type and number must suit
// the values supplied: "Version %.2f inconnue" with 3.1 reads "Version 3.10 inconnue".
void resetForDriver() {
    programDataSet().reset();
    ES->Textes.L_ProbSurFichier = "Probleme";
    ES->Textes.L_ExistePas = "%s n'existe pas";
    ES->Textes.L_VerInco = "Version %.2f inconnue";
    ES->Textes.L_JmetAJour = "Version %.2f : mettre a jour ?";
    ES->Textes.L_VerActuelle = "Version actuelle %.2f";
    ES->creerPostes();
}

}  // namespace datafile_fixture
