/*
 * Builds the month-by-month table of a farm's receipts and expenses over ten years and lays it out
 * as a grid. Demander records a request, Construire turns it into lines, and Afficher picks the
 * lines that suit the display mode and writes them out. Section methods append lines to the list
 * cible_ points to and add their amounts to shared month arrays. The full table depends on order:
 * VAT is worked out once the sections have fed those arrays, then the balance, then overdraft and
 * placement. Marks set on grid rows are kept in the lines behind them.
 */
#include "treasury/treso_table.h"

#include <cfloat>

#include "calc/calculation_context.h"
#include "calc/farm_values.h"
#include "common/dialogs.h"
#include "farm/depreciation.h"
#include "farm/schedule_dates.h"
#include "farm/schedules_loans.h"
#include "farm/schedules_subsidies.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Emprunt.h"
#include "model/CL_EnCours.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Plact.h"
#include "model/CL_PossibOcPlact.h"
#include "model/CL_Sub.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::treasury {

namespace {

using T = CL_TresoMens;

// Mois is a plain array, so a local one starts with undefined values and must pass through here
// before anything is added to it.
void zero(Mois& m) { std::fill(m, m + kMois, 0.0f); }

// Guards month offsets before they are used as indexes: a record dated before the first year gives
// a negative offset, one after the last year gives kMois or more.
bool dansTable(int m) { return m >= 0 && m < kMois; }

// An item linked to a category is matched by address; the category number serves only when the
// link is null. A line without an item belongs to no category, so the grouped sections leave it
// out.
bool dansCategorie(const CL_QuanVal& l, const CL_Categorie& c) {
    if (!l.Item) return false;
    if (l.Item->Categorie) return l.Item->Categorie == &c;
    return l.Item->NoCategorie == c.No;
}

}  // namespace

// ---------------------------------------------------------------- pass of the settings

PassageOccc CalculOcccPlact(const Mois& soldeCumule, const CL_PossibOcPlact& r) {
    // Walks the months in order, because each month's balance takes in the interest computed on
    // the month before. A shortfall is drawn on tranche 1, then tranche 2; a surplus may be placed
    // instead. PassageOccc must start at zero: month 0 reads interest entries and the loop never
    // clears the "used" flags.
    PassageOccc p;
    // Ceilings and rates change with the calendar year, but interest crosses the boundary:
    // December's is computed at its own year's rate and lands in January of the next year.
    for (int y = 0; y < 10; ++y) {
        // In double: "Sans" is the largest float, and M1 + M2 must not overflow.
        const double m1 = r.MaxOc1[y], m2 = r.MaxOc2[y];
        // Rates are yearly percentages, so dividing by 1200 gives the monthly fraction: 6 becomes
        // 0.005.
        const double r1 = r.TauxOc1[y] / 1200.0, r2 = r.TauxOc2[y] / 1200.0, rp = r.TauxPlact[y] / 1200.0;
        const float s = r.Plact[y];
        for (int q = 12 * y; q < 12 * y + 12; ++q) {
            p.IntCharge[q] = p.Int1[q] + p.Int2[q];
            // With a cumulative balance of 1000, tranche interest of 10 and 5 and placement
            // interest of 0, b is 985.
            const float b = soldeCumule[q] - p.Int1[q] - p.Int2[q] + p.IntPlact[q];
            float t1 = 0, t2 = 0, place = 0;
            if (b < 0) {
                // n is the shortfall as a positive amount, so that it compares directly with the
                // two ceilings.
                const double n = -static_cast<double>(b);
                p.Tranche1Utilisee = true;
                if (n <= m1) {
                    t1 = static_cast<float>(n);
                } else {
                    // With ceilings of 1000 and 400, a shortfall of 1200 draws 1000 and 200. A
                    // shortfall of 1500 draws 1000 and 400, and the remaining 100 stays uncovered.
                    p.Tranche2Utilisee = true;
                    t1 = static_cast<float>(m1);
                    t2 = static_cast<float>(n <= m1 + m2 ? n - m1 : m2);
                }
            } else if (s != 0 || b == 0) {
                // The setting s acts as a switch here: when it is nonzero the whole balance is
                // placed, not an amount of s. A balance of exactly zero also comes this way and
                // places 0.
                place = b;
                p.PlactUtilise = true;
            }
            p.Tranche1[q] = t1;
            p.Tranche2[q] = t2;
            p.Place[q] = place;
            // Interest on month q is stored at q + 1. The last month therefore writes one entry
            // past the final month, so these three arrays need one more entry than there are
            // months.
            p.Int1[q + 1] = static_cast<float>(t1 * r1);
            p.Int2[q + 1] = static_cast<float>(t2 * r2);
            p.IntPlact[q + 1] = static_cast<float>(place * rp);
            p.Decouvert[q] = t1 + t2;
            // Comes to 0 when the tranches cover the shortfall, and stays negative by whatever
            // exceeds both ceilings: -1500 + 1400 leaves -100.
            p.ApOccc[q] = b + p.Decouvert[q];
            // A placed surplus brings this to 0; an unplaced one passes through unchanged.
            p.ApPlact[q] = p.ApOccc[q] - place;
        }
    }
    return p;
}

// ---------------------------------------------------------------- requests

void TresoTable::Demander(int natureTreso, int modeAff, int valQuant) {
    // Clearing Construit is what makes the next Construire rebuild. Nothing is computed here, so
    // the previous lines and grid stay in place until then.
    Construit = 0;
    NatureTreso = natureTreso;
    ModeAff = modeAff;
    ValQuant = valQuant;
}

// Appends to whichever list cible_ designates, which must be set beforehand. The reference
// returned survives later additions, since the list holds pointers and growing it does not move
// the line itself.
CL_TresoMens& TresoTable::Ajouter(std::unique_ptr<CL_TresoMens> l) {
    cible_->push_back(std::move(l));
    return *cible_->back();
}

// Adds month by month into dest, which must already hold valid amounts: zeros or a running total.
void TresoTable::Ajouter(Mois& dest, const Mois& src) {
    for (int m = 0; m < kMois; ++m) dest[m] += src[m];
}

// Looks at each month rather than at the sum, so +100 in one month and -100 in another still count
// as an amount.
bool TresoTable::NonNul(const Mois& m) {
    for (int i = 0; i < kMois; ++i)
        if (m[i] != 0) return true;
    return false;
}

bool TresoTable::Construire(const calc::CalculationContext& context) {
    // The built table is reused until Demander resets Construit; changes to the farm's data alone
    // do not trigger a rebuild.
    if (Construit == 1) return true;
    Source s{&context.data, &context.farm, context.farm.Resultat};
    An0 = s.farm->DefSim ? s.farm->DefSim->An_0 : 0;
    // Set ahead of the build, so a request refused below shows its message once and is not tried
    // again until Demander is called.
    Construit = 1;

    // LignesGrille holds bare pointers to lines owned by Lignes and LignesCourtes, so it is
    // emptied along with them; a pointer kept past this point would dangle.
    Grille = CellTable();
    LignesGrille.clear();
    Lignes.clear();
    LignesCourtes.clear();
    passage_.reset();
    cible_ = &Lignes;
    // The sections add to these arrays and never reset them, apart from MoisEnCours in the full
    // table. Without this, a second request would pile its amounts on top of the first one's.
    for (Mois* m : {&MoisSolde, &MoisSoldeCumule, &MoisRecettes, &MoisDepenses, &MoisTvaEnc, &MoisTvaVer,
                    &MoisAcompte, &MoisRegul, &MoisRemb, &MoisEnCours, &MoisFinRecu, &MoisFinSorti, &MoisApOccc,
                    &MoisApPlact})
        zero(*m);
    Decimales = 0;

    if (!ConstruireLignes(s)) {
        Caption.clear();
        Lignes.clear();
        const bool quant = ValQuant == kQuantites;
        // A refused request still leaves a grid of the usual width with two rows. The matching
        // null entries in LignesGrille make the marking methods ignore them.
        Grille = CellTable(quant ? kColonnesQuantite : kColonnesValeur, 2);
        LignesGrille.assign(2, nullptr);
        context.dialogs.message(Textes.OubliNature, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return false;
    }
    // An unknown kind of line brings up a message but does not fail the build: the other lines are
    // already in the grid.
    if (!Afficher(0))
        context.dialogs.message(Textes.AffGrilleOubli, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return true;
}

// Maps the request number to a caption and its sections, and returns false for a number it does
// not know. Sign 0 stands for money coming in and 1 for money going out; it decides which month
// totals a section feeds.
bool TresoTable::ConstruireLignes(const Source& s) {
    const bool quant = ValQuant == kQuantites;
    const DataSet& d = *s.data;
    CL_AgriRes* r = s.res;
    // Picks a list of the results through a member pointer. A farm without results gives null,
    // which LignesGroupees takes as "no lines".
    auto lignes = [r](CL_Vecteur<CL_QuanVal>* CL_AgriRes::*v) { return r ? r->*v : nullptr; };
    switch (NatureTreso) {
    case 0:
        Caption = quant ? Textes["LC_ProQuant"] : Textes["LC_ProduitsVal"];
        LignesCategories(s, d.V_CatProduit, lignes(&CL_AgriRes::QVProduit), 0, Textes.Produits);
        break;
    case 1:
        Caption = quant ? Textes["LC_ChaQuant"] : Textes["LC_ChaVal"];
        LignesCategories(s, d.V_CatCharge, lignes(&CL_AgriRes::QVCharge), 1, Textes["LC_Charges"]);
        break;
    case 5:
        Caption = Textes["LC_RecDiv"];
        LignesCategories(s, d.V_CatRecDiv, lignes(&CL_AgriRes::QVRecDiv), 0, Caption);
        break;
    case 6:
        Caption = Textes["LC_DepDiv"];
        LignesCategories(s, d.V_CatDepDiv, lignes(&CL_AgriRes::QVDepDiv), 1, Caption);
        break;
    case 9:
        Caption = Textes["LC_ChStructVal"];
        LignesCategories(s, d.V_CatChStruct, lignes(&CL_AgriRes::QVChStruct), 1, Caption);
        break;
    case 10:
        Caption = Textes["LC_RecFam"];
        LignesCategories(s, d.V_CatRecFam, lignes(&CL_AgriRes::QVRecFam), 0, Caption);
        break;
    case 11:
        Caption = Textes["LC_DepFam"];
        LignesCategories(s, d.V_CatDepFam, lignes(&CL_AgriRes::QVDepFam), 1, Caption);
        break;
    case 21:
        Caption = Textes["LC_Ext"];
        LignesCategories(s, d.V_CatExternalite, lignes(&CL_AgriRes::QVExtNeg), 0, Textes["LC_ExtNeg"]);
        LignesCategories(s, d.V_CatExternalite, lignes(&CL_AgriRes::QVExtPos), 0, Textes["LC_ExtPos"]);
        break;
    case 41:
    case 42:
        Caption = quant ? Textes["LC_AniQuant"] : Textes["LC_AniVal"];
        LignesTroupeaux(s);
        break;
    case kFinance:
        Caption = Textes["LC_Finance"];
        // The two totals bear other captions here than in the full table, which is why the caption
        // keys are passed in.
        LignesFinance(s, "LC_TotRecu", "LC_TotSorti");
        break;
    case kInvest:
        Caption = Textes["LC_Immo"];
        LignesInvest(s);
        break;
    case kPetitMat:
        Caption = Textes["LC_PetitMat"];
        LignesPetitMat(s);
        break;
    case kEnCours:
        Caption = Textes["LC_CreanDette"];
        LignesEnCours(s.farm->LesCreances, 0);
        LignesEnCours(s.farm->LesDettes, 1);
        break;
    case kTresoComplete:
    case kTresoCourte:
        Caption = Textes["LC_TresoResFrm"];
        TresoComplete(s);
        break;
    default:
        return false;
    }
    return true;
}

// The order of the calls matters. Each section up to LignesFinance adds to receipts, expenses or
// VAT; LignesTva needs the VAT months complete, LignesSolde needs the VAT lines computed, and
// LignesOcccPlact starts from the cumulative balance.
void TresoTable::TresoComplete(const Source& s) {
    const DataSet& d = *s.data;
    CL_AgriRes* r = s.res;
    // In quantities the table stops after products and charges; the money sections, VAT and
    // balance are not built.
    if (ValQuant == kQuantites) {
        LignesProduits(s);
        LignesCategories(s, d.V_CatCharge, r ? r->QVCharge : nullptr, 1, Textes["LC_Charges"]);
        return;
    }
    CL_Agriculteur& f = *s.farm;
    if (f.LesCreances.Nbelt > 0 || f.LesDettes.Nbelt > 0) {
        zero(MoisEnCours);
        Nouvelle(Textes["LC_CreanceEtDette"], 0, T::TitreSection);
        LignesEnCours(f.LesCreances, 0);
        LignesEnCours(f.LesDettes, 1);
        // MoisEnCours is net by now: LignesEnCours added the receivables to it and took the debts
        // away.
        Nouvelle(Textes["LC_TotCreanDette"], MoisEnCours, 0, T::Total, true);
    }
    LignesProduits(s);
    // These three arrays run in parallel: entry i gives the categories and lines, the caption key
    // and the sign of one family. A family added to one must be added to the others at the same
    // place, and the loop bound raised.
    const std::pair<const CL_Vecteur<CL_Categorie>*, CL_Vecteur<CL_QuanVal>* CL_AgriRes::*> familles[] = {
        {&d.V_CatCharge, &CL_AgriRes::QVCharge},   {&d.V_CatChStruct, &CL_AgriRes::QVChStruct},
        {&d.V_CatRecDiv, &CL_AgriRes::QVRecDiv},   {&d.V_CatDepDiv, &CL_AgriRes::QVDepDiv},
        {&d.V_CatRecFam, &CL_AgriRes::QVRecFam},   {&d.V_CatDepFam, &CL_AgriRes::QVDepFam}};
    const char* titres[] = {"LC_Charges", "LC_ChStructVal", "LC_RecDiv", "LC_DepDiv", "LC_RecFam", "LC_DepFam"};
    const int signes[] = {1, 1, 0, 1, 0, 1};
    for (int i = 0; i < 6; ++i)
        LignesCategories(s, *familles[i].first, r ? r->*familles[i].second : nullptr, signes[i], Textes[titres[i]]);
    LignesInvest(s);
    LignesFinance(s, "LC_TotEmprunt", "LC_TotRembEmpr");
    LignesTva(s);
    LignesSolde(s);
    if (f.PossibOcPlact) LignesOcccPlact(*f.PossibOcPlact);
}

// ---------------------------------------------------------------- item families

bool TresoTable::LignesGroupees(const CL_Vecteur<CL_Categorie>& categories, const CL_Vecteur<CL_QuanVal>* lignes,
                                int signe, const std::string& titreSection, int typeSection,
                                const std::string& prefixeGroupe, Mois& fam) {
    // Goes through the lines once per category and puts up titles lazily: the section title at the
    // first matching line, a group title at the first line of each category. Empty categories
    // leave no trace. The group sums are added to fam, which the caller must have zeroed, and the
    // result tells whether a line was found.
    if (!lignes) return false;
    // The sign chooses the VAT side: collected for money in, paid for money out.
    Mois& tva = signe == 0 ? MoisTvaEnc : MoisTvaVer;
    bool section = false;
    for (const CL_Categorie* c : categories) {
        if (!c) continue;
        bool groupe = false;
        Mois a;
        for (const CL_QuanVal* l : *lignes) {
            if (!l || !dansCategorie(*l, *c)) continue;
            if (!section) {
                Nouvelle(titreSection, signe, typeSection);
                section = true;
            }
            if (!groupe) {
                // The group sum is cleared when the group opens, so it is read further down only
                // if groupe is true.
                zero(a);
                Nouvelle(prefixeGroupe + c->Nom, signe, T::TitreGroupe);
                groupe = true;
            }
            // The line feeds two sums: VAT goes straight into the shared months, while its amounts
            // go through the group sum and on to the family.
            CL_TresoMens& item = Nouvelle(*l, ValQuant, signe);
            item.Repartir(tva);
            item.AjouterA(a);
        }
        if (groupe) {
            Nouvelle(c->Nom, a, signe, T::SousTotal, true);
            Ajouter(fam, a);
        }
    }
    return section;
}

void TresoTable::LignesCategories(const Source&, const CL_Vecteur<CL_Categorie>& categories,
                                  const CL_Vecteur<CL_QuanVal>* lignes, int signe, const std::string& titre) {
    Mois g;
    zero(g);
    // Without a single line, neither the total nor the month totals are touched, so an empty
    // family does not appear at all.
    if (!LignesGroupees(categories, lignes, signe, titre, T::TitreSection, "", g)) return;
    Nouvelle(titre, g, signe, T::TotalFamille, true);
    Ajouter(signe == 0 ? MoisRecettes : MoisDepenses, g);
}

// Products and livestock share one total, which is shown even when it is zero.
void TresoTable::LignesProduits(const Source& s) {
    const DataSet& d = *s.data;
    CL_AgriRes* r = s.res;
    const std::string& titre = Textes.Produits;
    Mois p;
    zero(p);
    LignesGroupees(d.V_CatProduit, r ? r->QVProduit : nullptr, 0, titre, T::TitreSection, "", p);
    if (d.V_CatBestiaux.Nbelt > 0) {
        Mois ventes, achats;
        zero(ventes);
        zero(achats);
        const std::string& prefixe = Textes["LC_Troupeau"];
        LignesGroupees(d.V_CatBestiaux, r ? r->QVVenteAni : nullptr, 0, Textes["LC_VenteAni"], T::TitreSection,
                       prefixe, ventes);
        LignesGroupees(d.V_CatBestiaux, r ? r->QVAchatAni : nullptr, 1, Textes["LC_AchatAni"], T::TitreSection,
                       prefixe, achats);
        // Herd purchases reduce the products instead of joining the expenses: sales of 500 and
        // purchases of 200 add 300 to receipts. Their VAT has still gone to the paid side, through
        // sign 1 above.
        for (int m = 0; m < kMois; ++m) p[m] += ventes[m] - achats[m];
    }
    Nouvelle(titre, p, 0, T::TotalFamille, true);
    Ajouter(MoisRecettes, p);
}

// Livestock on its own, with the same netting as in LignesProduits: purchases are taken off
// receipts and do not reach MoisDepenses.
void TresoTable::LignesTroupeaux(const Source& s) {
    const DataSet& d = *s.data;
    if (d.V_CatBestiaux.Nbelt == 0) return;
    CL_AgriRes* r = s.res;
    Mois ventes, achats, net;
    zero(ventes);
    zero(achats);
    const std::string& prefixe = Textes["LC_Troupeau"];
    LignesGroupees(d.V_CatBestiaux, r ? r->QVVenteAni : nullptr, 0, Textes["LC_VenteAni"], T::TitreSection, prefixe,
                   ventes);
    LignesGroupees(d.V_CatBestiaux, r ? r->QVAchatAni : nullptr, 1, Textes["LC_AchatAni"], T::TitreSection, prefixe,
                   achats);
    for (int m = 0; m < kMois; ++m) net[m] = ventes[m] - achats[m];
    Nouvelle(Textes.Produits, net, 0, T::TotalFamille, true);
    Ajouter(MoisRecettes, net);
}

// ---------------------------------------------------------------- dated records

void TresoTable::LignesEnCours(const CL_Vecteur<CL_EnCours>& v, int signe) {
    // Merges the records of one item into a single line, led by the first record that falls inside
    // the table. Sign 0 is for receivables and 1 for debts.
    if (v.Nbelt == 0) return;
    Nouvelle(Textes[signe == 0 ? "LC_Creances" : "LC_Dettes"], 0, T::TitreGroupe);
    std::vector<char> pris(static_cast<size_t>(v.Nbelt), 0);  // the records' own Flag stays as it is
    Mois total, tva;
    zero(total);
    zero(tva);
    for (int i = 0; i < v.Nbelt; ++i) {
        const CL_EnCours* e = v[i];
        if (!e || pris[i]) continue;
        const int mois = farm::DecalageMois(An0, e->APaie, e->MPaie);
        // A record outside the table is skipped without being marked as taken. A later record of
        // the same item that falls inside then leads the line itself, so no dated amount within
        // the table is lost.
        if (!dansTable(mois)) continue;
        Mois ligne;
        zero(ligne);
        // Takes record k into the current line at month m, which the caller has checked. VAT comes
        // on top of the value: 1000 at a rate of 20 adds 1000 to the line and 200 to the VAT.
        auto prendre = [&](int k, int m) {
            const CL_EnCours& r = *v[k];
            pris[k] = 1;
            ligne[m] += r.Valeur;
            if (r.Item && r.Item->Tva) tva[m] += 0.01f * r.Valeur * r.Item->Tva->Taux;
        };
        prendre(i, mois);
        // Starting after i is enough: an earlier record of the same item was either outside the
        // table or has already gathered this one.
        for (int k = i + 1; k < v.Nbelt; ++k) {
            const CL_EnCours* o = v[k];
            if (!o || pris[k]) continue;
            // Records with an item match by its address. Those without one need both the family
            // and the item number equal, and never merge with a record that has an item.
            const bool meme = e->Item ? o->Item == e->Item : (!o->Item && o->NoFamille == e->NoFamille && o->NoItem == e->NoItem);
            if (!meme) continue;
            const int m = farm::DecalageMois(An0, o->APaie, o->MPaie);
            if (dansTable(m)) prendre(k, m);
        }
        Nouvelle(e->Item ? e->Item->Nom : std::string("?"), ligne, signe, T::Item, true);
        Ajouter(total, ligne);
    }
    if (signe == 0) {
        Ajouter(MoisRecettes, total);
        Ajouter(MoisEnCours, total);
        Ajouter(MoisTvaEnc, tva);
        Nouvelle(Textes["LC_TotCreances"], total, 0, T::SousTotal, true);
    } else {
        Ajouter(MoisDepenses, total);
        // Debts are subtracted, so that MoisEnCours ends up as receivables less debts.
        for (int m = 0; m < kMois; ++m) MoisEnCours[m] -= total[m];
        Ajouter(MoisTvaVer, tva);
        Nouvelle(Textes["LC_TotDettes"], total, 1, T::SousTotal, true);
    }
}

// Lists equipment bought and sold, then small equipment, then the net investment. The net is
// purchases less sales, so a positive figure is money spent.
void TresoTable::LignesInvest(const Source& s) {
    Mois achats, ventes;
    zero(achats);
    zero(ventes);
    int nAchats = 0, nVentes = 0;
    bool section = false;
    for (const CL_Immo* immo : s.farm->LesMateriels) {
        if (!immo) continue;
        int moisVente = -1, moisAchat = -1;
        float vente = 0, tvaVente = 0, achat = 0, tvaAchat = 0;
        // Fills the months and amounts of sale and purchase. The code below uses each month as an
        // index whenever its amount is nonzero, so a nonzero amount has to come with a month
        // inside the table.
        farm::EcheancierImmoMois(*immo, An0, moisVente, vente, tvaVente, moisAchat, achat, tvaAchat);
        if (achat == 0 && vente == 0) continue;
        if (!section) {
            Nouvelle(Textes["LC_Immo"], 1, T::TitreSection);
            section = true;
        }
        Nouvelle(immo->Nom, vente, moisVente, achat, moisAchat, 0, T::Item);
        if (achat != 0) {
            achats[moisAchat] += achat;
            MoisTvaVer[moisAchat] += tvaAchat;
            ++nAchats;
        }
        if (vente != 0) {
            ventes[moisVente] += vente;
            MoisTvaEnc[moisVente] += tvaVente;  // a sale brings its VAT in its month
            ++nVentes;
        }
    }
    Nouvelle(Textes["LC_PetitMat"], 1, T::TitreSection);
    if (s.farm->QVPetitMateriel) {
        // Small equipment is added to the purchases, and so to the expenses and the net line, but
        // nAchats counts only the assets above. That counter decides whether the purchases
        // subtotal is shown.
        CL_TresoMens& petit = Nouvelle(*s.farm->QVPetitMateriel, kValeurs, 1);
        petit.Repartir(MoisTvaVer);
        petit.AjouterA(achats);
    }
    if (nAchats > 0) Nouvelle(Textes["LC_TotalAchat"], achats, 1, T::SousTotal, true);
    if (nVentes > 0) Nouvelle(Textes["LC_TotalVente"], ventes, 0, T::SousTotal, true);
    Ajouter(MoisRecettes, ventes);
    Ajouter(MoisDepenses, achats);
    Mois net;
    // With purchases of 800 and a sale of 300 in the same month, the net line shows 500.
    for (int m = 0; m < kMois; ++m) net[m] = achats[m] - ventes[m];
    Nouvelle(Textes["LC_InvNet"], net, 1, T::Total, true);
}

void TresoTable::LignesPetitMat(const Source& s) {
    Nouvelle(Textes["LC_PetitMat"], 1, T::TitreSection);
    if (!s.farm->QVPetitMateriel) return;
    // The line stands alone here: it feeds the VAT paid, but neither a subtotal nor MoisDepenses,
    // unlike in LignesInvest.
    Nouvelle(*s.farm->QVPetitMateriel, kValeurs, 1).Repartir(MoisTvaVer);
}

namespace {

// The lines of one kind of financial record: a group title at the first record with
// a value, one line a record, then the subtotals of what came in and what went out.
struct Flux {
    Mois entrees = {};
    Mois sorties = {};
    // Counts the records with an amount coming in. The subtotal depends on this count and not on
    // the sums, so it still appears when the amounts cancel out.
    int nEntrees = 0;
    int nSorties = 0;
};

}  // namespace

// Generates one section method per record type, as the three types share the same steps but not
// the same schedule function. A record must offer Pour and Nom, and the schedule function fills
// the months in and out. Both subtotals also go to the financial totals that LignesFinance prints.
// The last argument only sets which subtotal comes first; the amounts are the same either way.
#define TARVEL_TRESO_FINANCE(Fonction, vecteur, Type, echeancier, groupe, capEntree, capSortie, entreeDabord) \
    void TresoTable::Fonction(const Source& s) {                                                               \
        Flux f;                                                                                                \
        bool titre = false;                                                                                    \
        for (const Type* r : s.farm->vecteur) {                                                                \
            if (!r || r->Pour == 'P') continue; /* private: outside the farm's treasury */                    \
            Mois in, out;                                                                                      \
            zero(in);                                                                                          \
            zero(out);                                                                                         \
            echeancier(*r, An0, in, out);                                                                      \
            const bool aIn = NonNul(in), aOut = NonNul(out);                                                   \
            if (!aIn && !aOut) continue;                                                                       \
            if (!titre) {                                                                                      \
                Nouvelle(Textes[groupe], 0, T::TitreGroupe);                                                   \
                titre = true;                                                                                  \
            }                                                                                                  \
            Nouvelle(r->Nom, in, out, 0, T::Item);                                                             \
            Ajouter(f.entrees, in);                                                                            \
            Ajouter(f.sorties, out);                                                                           \
            f.nEntrees += aIn;                                                                                 \
            f.nSorties += aOut;                                                                                \
        }                                                                                                      \
        auto entree = [&] {                                                                                    \
            if (!f.nEntrees) return;                                                                           \
            Nouvelle(Textes[capEntree], f.entrees, 0, T::SousTotal, true);                                     \
            Ajouter(MoisRecettes, f.entrees);                                                                  \
            Ajouter(MoisFinRecu, f.entrees);                                                                   \
        };                                                                                                     \
        auto sortie = [&] {                                                                                    \
            if (!f.nSorties) return;                                                                           \
            Nouvelle(Textes[capSortie], f.sorties, 1, T::SousTotal, true);                                     \
            Ajouter(MoisDepenses, f.sorties);                                                                  \
            Ajouter(MoisFinSorti, f.sorties);                                                                  \
        };                                                                                                     \
        if (entreeDabord) {                                                                                    \
            entree();                                                                                          \
            sortie();                                                                                          \
        } else {                                                                                               \
            sortie();                                                                                          \
            entree();                                                                                          \
        }                                                                                                      \
    }

// Loans show the money received before the repayments, while placements, with false, show the
// money paid out first.
TARVEL_TRESO_FINANCE(LignesEmpLT, LesEmpruntsLT, CL_EmpLT, farm::EcheancierEmpLTMois, "LC_EmpLT", "LC_TotNouvEmp",
                     "LC_TotRemb", true)
TARVEL_TRESO_FINANCE(LignesEmpCT, LesEmpruntsCT, CL_EmpCT, farm::EcheancierEmpCTMois, "LC_EmpCT", "LC_TotNouvCT",
                     "LC_TotRembCT", true)
TARVEL_TRESO_FINANCE(LignesPlact, LesPlacements, CL_Plact, farm::EcheancierPlactMois, "LC_Plact", "LC_PlactRes",
                     "LC_PlactTot", false)
#undef TARVEL_TRESO_FINANCE

void TresoTable::LignesSub(const Source& s) {
    // A subsidy is one amount in one month, so its month is computed directly. No VAT is recorded
    // for it, and one dated outside the table is left out of both lines and total.
    Mois total;
    zero(total);
    bool place = false;
    for (const CL_Sub* sub : s.farm->LesSubventions) {
        if (!sub) continue;
        const int m = farm::DecalageMois(An0, sub->AReal, sub->MReal);
        if (!dansTable(m)) continue;
        if (!place) {
            Nouvelle(Textes["LC_Subvention"], 0, T::TitreGroupe);
            place = true;
        }
        Nouvelle(sub->Nom, sub->Montant, m, 0.0f, 0, 0, T::Item);
        total[m] += sub->Montant;
    }
    if (place) Nouvelle(Textes["LC_SubTot"], total, 0, T::SousTotal, true);
    // Done even without a subsidy in the table, since the total is then zero and changes nothing.
    Ajouter(MoisRecettes, total);
    Ajouter(MoisFinRecu, total);
}

// The four sections must come before the two totals: they are what fills MoisFinRecu and
// MoisFinSorti. These arrays are not cleared here, so the method can run only once per build.
void TresoTable::LignesFinance(const Source& s, const char* totalRecu, const char* totalSorti) {
    Nouvelle(Textes["LC_Finance"], 0, T::TitreSection);
    LignesEmpLT(s);
    LignesEmpCT(s);
    LignesSub(s);
    LignesPlact(s);
    Nouvelle(Textes[totalRecu], MoisFinRecu, 0, T::Total, true);
    Nouvelle(Textes[totalSorti], MoisFinSorti, 1, T::Total, true);
}

// ---------------------------------------------------------------- VAT and balance

void TresoTable::LignesTva(const Source& s) {
    // The yearly account takes the calendar years of the spread months; a farm without
    // results gets its instalments from an account of the table's own.
    CL_TvaEnt propre;
    // With results present, the yearly figures are written into the farm's own VAT account, so
    // building the table changes it. The local account is enough otherwise, as its amounts are
    // copied into the month arrays before it goes away.
    CL_TvaEnt& compte = s.res && s.res->Tva ? *s.res->Tva : propre;
    for (int y = 0; y < 10; ++y) {
        float enc = 0, ver = 0;
        for (int m = 12 * y; m < 12 * y + 12; ++m) {
            enc += MoisTvaEnc[m];
            ver += MoisTvaVer[m];
        }
        compte.Encaisse[y] = enc;
        compte.Verse[y] = ver;
    }
    // Needs the yearly sums set above; the instalments, adjustment and refund read below are taken
    // from the account after this call.
    calc::CalculTva(compte, s.farm->TvaIni);
    for (int y = 0; y < 10; ++y) {
        // Offsets count from January as 0, so 1, 4, 7 and 10 are February, May, August and
        // November. For the third year (y = 2), the May instalment goes to month 28. The
        // adjustment and the refund also fall in May.
        MoisAcompte[12 * y + 1] = compte.AcompteFev[y];
        MoisAcompte[12 * y + 4] = compte.AcompteMai[y];
        MoisAcompte[12 * y + 7] = compte.AcompteAout[y];
        MoisAcompte[12 * y + 10] = compte.AcompteNov[y];
        MoisRegul[12 * y + 4] = compte.Regularisation[y];
        MoisRemb[12 * y + 4] = compte.Remboursement[y];
    }
    Nouvelle(Textes["LC_Tva"], 0, T::TitreSection);
    Nouvelle(Textes["LC_TvaEnc"], MoisTvaEnc, 0, T::LigneTva, false);
    Nouvelle(Textes["LC_TvaVer"], MoisTvaVer, 1, T::LigneTva, false);
    Nouvelle(Textes["LC_TvaAc"], MoisAcompte, 1, T::LigneTva, true);
    Nouvelle(Textes["LC_TvaReg"], MoisRegul, 1, T::LigneTva, true);
    Nouvelle(Textes["LC_TvaRemb"], MoisRemb, 0, T::LigneTva, true);
    Mois solde;
    for (int m = 0; m < kMois; ++m)
        solde[m] = MoisTvaEnc[m] - MoisTvaVer[m] - MoisAcompte[m] - MoisRegul[m] + MoisRemb[m];
    // For example, 200 collected, 120 paid and an instalment of 50 leave a VAT balance of 30 for
    // the month.
    Nouvelle(Textes["LC_TvaSolde"], solde, 0, T::Total, true);
}

void TresoTable::LignesSolde(const Source& s) {
    for (int m = 0; m < kMois; ++m) {
        // Until here receipts and expenses were kept without VAT. This step adds it in place, so
        // it must run once, after LignesTva has filled the instalments, adjustments and refunds.
        MoisRecettes[m] += MoisTvaEnc[m] + MoisRemb[m];
        MoisDepenses[m] += MoisTvaVer[m] + MoisAcompte[m] + MoisRegul[m];
        MoisSolde[m] = MoisRecettes[m] - MoisDepenses[m];
        // The first month starts from the farm's opening cash. With 1000 at the start and balances
        // of -300 then +200, the cumulative balance reads 700 then 900.
        MoisSoldeCumule[m] = (m == 0 ? s.farm->TresoIni : MoisSoldeCumule[m - 1]) + MoisSolde[m];
    }
    Nouvelle(Textes["LC_TotRec"], MoisRecettes, 0, T::Total, false);
    Nouvelle(Textes["LC_TotDep"], MoisDepenses, 1, T::Total, false);
    Nouvelle(Textes["LC_Solde"], MoisSolde, 0, T::Total, false);
    Nouvelle(Textes["LC_SoldeCumul"], MoisSoldeCumule, 0, T::Total, false);
}

void TresoTable::LignesOcccPlact(const CL_PossibOcPlact& reglages) {
    // Works from the cumulative balance, so LignesSolde must have run. The result is kept in
    // passage_ until the next build.
    passage_ = std::make_unique<PassageOccc>(CalculOcccPlact(MoisSoldeCumule, reglages));
    const PassageOccc& p = *passage_;
    std::copy(p.ApOccc, p.ApOccc + kMois, MoisApOccc);
    std::copy(p.ApPlact, p.ApPlact + kMois, MoisApPlact);
    // Month q shows the interest charged or earned in q: the one computed on q - 1.
    Mois int1, int2, intPlact;
    std::copy(p.Int1, p.Int1 + kMois, int1);
    std::copy(p.Int2, p.Int2 + kMois, int2);
    std::copy(p.IntPlact, p.IntPlact + kMois, intPlact);
    // For the short request the lines from here on go to LignesCourtes instead of Lignes,
    // including the overdraft and placement lines further down. Each tranche is detailed here,
    // whereas the full table shows only their combined figures.
    if (NatureTreso == kTresoCourte) {
        cible_ = &LignesCourtes;
        Nouvelle(Textes["LC_SoldeCumul"], MoisSoldeCumule, 0, T::Total, false);
        if (p.Tranche1Utilisee) {
            Nouvelle(Textes["LC_Oc1"], p.Tranche1, 0, T::SousTotal, false);
            Nouvelle(Textes["LC_Oc1Int"], int1, 1, T::SousTotal, false);
        }
        if (p.Tranche2Utilisee) {
            Nouvelle(Textes["LC_Oc2"], p.Tranche2, 0, T::SousTotal, false);
            Nouvelle(Textes["LC_Oc1Int"], int2, 1, T::SousTotal, false);
        }
    }
    // Any negative balance sets this flag, even when the first ceiling is 0, so it also covers the
    // months drawn on tranche 2.
    if (p.Tranche1Utilisee) {
        Nouvelle(Textes["LC_OcccInt"], p.IntCharge, 1, T::SousTotal, false);
        Nouvelle(Textes["LC_Occc"], p.Decouvert, 0, T::SousTotal, false);
        Nouvelle(Textes["LC_SolApOccc"], MoisApOccc, 0, T::Total, false);
    }
    if (p.PlactUtilise) {
        Nouvelle(Textes["LC_PlactInt"], intPlact, 0, T::SousTotal, false);
        Nouvelle(Textes["LC_Plact"], p.Place, 0, T::SousTotal, false);
        Nouvelle(Textes["LC_SoldeApPlact"], MoisApPlact, 0, T::Total, false);
    }
    // Restores the usual target, so that a line added later does not end up in the short list.
    cible_ = &Lignes;
}

// ---------------------------------------------------------------- display

bool TresoTable::Montree(int modeAff, bool quant, int type) {
    // Quantities drop the totals of each level whatever the display mode. In values, the
    // semi-detailed mode keeps section titles, subtotals and totals, and the summary keeps family
    // totals and totals alone.
    if (quant) return type != T::SousTotal && type != T::TotalFamille && type != T::Total;
    switch (modeAff) {
    case kSemiDetail:
        return type != T::Item && type != T::TitreGroupe && type != T::LigneTva;
    case kSynthese:
        return type == T::TotalFamille || type == T::Total;
    default:
        return true;
    }
}

// Row 0 holds the headers, one column a month. March of the second year (i = 1, j = 3) goes to
// column premiere + 14.
void TresoTable::TitresMois(int premiere) {
    for (int i = 0; i < 10; ++i)
        for (int j = 1; j <= 12; ++j)
            Grille.setCell(premiere + 12 * i + j - 1, 0, Textes.NomsMois[j - 1] + "  " + std::to_string(An0 + i));
}

// Redraws from lines already built, so the decimals can change without a rebuild. Returns false if
// a line could not be shown because of its kind.
bool TresoTable::Afficher(int decimales) {
    Decimales = decimales;
    const bool quant = ValQuant == kQuantites;
    // The short list is used only when both the request and the display mode ask for it, in
    // values. Its lines then skip the Montree filter.
    const bool courte = NatureTreso == kTresoCourte && ModeAff == kTresoCourte && !quant;
    const auto& source = courte ? LignesCourtes : Lignes;
    std::vector<CL_TresoMens*> montrees;
    for (const auto& l : source)
        if (courte || Montree(ModeAff, quant, l->TypeLigne)) montrees.push_back(l.get());
    // Two rows more than there are lines: the header at row 0 and an empty one at the end.
    // LignesGrille has the same size, with null for these two rows, so that a row number indexes
    // both.
    Grille = CellTable(quant ? kColonnesQuantite : kColonnesValeur, static_cast<int>(montrees.size()) + 2);
    LignesGrille.assign(montrees.size() + 2, nullptr);
    TitresMois(quant ? kPremierMoisQuantite : kPremierMoisValeur);
    bool connues = true;
    for (size_t i = 0; i < montrees.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        LignesGrille[row] = montrees[i];
        // The &= has no short circuit, so the lines after an unknown one are still drawn.
        connues &= quant ? montrees[i]->AffGrilleQuant(Grille, row, decimales)
                         : montrees[i]->AffGrille(Grille, row, decimales);
    }
    return connues;
}

// ---------------------------------------------------------------- marks

void TresoTable::BasculerMarque(int ligne) {
    // Leaves out the header, rows beyond the grid, and the last row, whose entry is null.
    if (ligne <= 0 || ligne >= static_cast<int>(LignesGrille.size()) || !LignesGrille[ligne]) return;
    CL_TresoMens& l = *LignesGrille[ligne];
    // The mark column is one further right in the quantity layout; EffacerSelection has to use the
    // same rule.
    const int col = ValQuant == kQuantites ? 2 : 1;
    if (Grille.cell(col, ligne) == "X") {
        Grille.setCell(col, ligne, " ");
        l.Marque = ' ';
    } else {
        Grille.setCell(col, ligne, "X");
        // The cell and the line change together: the toggle reads the cell, but VerifierMarques
        // looks only at the line's Marque.
        l.Marque = 'G';
    }
}

// Goes through the displayed lines only. A line hidden by the display mode is not in LignesGrille
// and keeps its mark.
void TresoTable::EffacerSelection() {
    const int col = ValQuant == kQuantites ? 2 : 1;
    for (size_t r = 0; r < LignesGrille.size(); ++r)
        if (LignesGrille[r]) {
            Grille.setCell(col, static_cast<int>(r), " ");
            LignesGrille[r]->Marque = ' ';
        }
}

// Marks on group and section titles do not count, as the message asks for an actual line. Hidden
// lines are not looked at either.
bool TresoTable::VerifierMarques(Dialogs& dialogs) const {
    for (const CL_TresoMens* l : LignesGrille)
        if (l && l->TypeLigne != T::TitreGroupe && l->TypeLigne != T::TitreSection && l->Marque != ' ') return true;
    dialogs.message(Textes.AucuneLigne, "", Dialogs::Buttons::Ok, Dialogs::Icon::Information);
    return false;
}

// Moves one year to the right, or stays put if that would pass column 110: 98 gives 110, while 99
// stays at 99.
int TresoTable::Plus12(int colonne) { return colonne + 12 <= 110 ? colonne + 12 : colonne; }
// Moves one year back, but not to column 1 or below: 14 gives 2, while 13 stays at 13.
int TresoTable::Moins12(int colonne) { return colonne - 12 > 1 ? colonne - 12 : colonne; }

}  // namespace tarvel::treasury
