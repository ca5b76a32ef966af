// The valuation steps of the farm calculation: advances, immobilised production,
// products and charges, animals, VAT, cash and the accounts.

#include "calc/farm_values.h"

#include <algorithm>

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/quantities.h"
#include "calc/result_arrays.h"
#include "common/error_log.h"
#include "farm/finance_totals.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_PolStock.h"
#include "model/CL_QuantPrix.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::calc {

namespace {

constexpr int kDates = 11;
constexpr int kMaxAge = 100;

template <std::size_t N>
void zero(float (&v)[N]) {
    std::fill_n(v, N, 0.0f);
}

float vatRate(const CL_Item* item) { return item && item->Tva ? item->Tva->Taux / 100.0f : 0.0f; }

// A value of a per-phase array; phases the array does not have count 0.
float phaseValue(const std::vector<float>& values, int phase, int nbPhase) {
    if (phase < 0 || phase >= nbPhase || phase >= static_cast<int>(values.size())) return 0.0f;
    return values[static_cast<size_t>(phase)];
}

// The category line of an item's category, made when the record has none for it.
CL_QuanVal* categoryLine(CL_Vecteur<CL_QuanVal>& lines, CL_Categorie* category) {
    if (!category) return nullptr;
    for (CL_QuanVal* l : lines)
        if (l && (l->Categorie == category || (!l->Categorie && l->No == category->No))) return l;
    auto* l = new CL_QuanVal;
    l->No = category->No;
    l->Categorie = category;
    lines.ins(l);
    return l;
}

void markUsed(CL_Item* item) {
    if (item && item->Categorie) item->Categorie->Flag = 'O';
}

const CL_StockIni* initialStock(const CL_Agriculteur& farm, const CL_Item* item) {
    for (const CL_StockIni* s : farm.LesStocks)
        if (s && s->Item == item) return s;
    return nullptr;
}

// The last batch of every initial stock of the item is sold in the first year at its
// stock value, and stands in the opening stock.
void sellLastInitialBatch(const CL_Agriculteur& farm, CL_QuanVal& line) {
    for (const CL_StockIni* s : farm.LesStocks) {
        if (!s || s->Item != line.Item) continue;
        const float v = s->quantite[kYears - 1] * s->prixRevient[kYears - 1];
        line.Val[0] += v;
        line.Tab11[0] += v;
    }
}

const CL_PolStock* stockPolicy(const CL_Agriculteur& farm, const CL_Item* item) {
    for (const CL_PolStock* p : farm.LesPolitiquesStockage)
        if (p && item && (p->Item == item || (!p->Item && p->NoItem == item->No))) return p;
    return nullptr;
}

// The advance value of each phase at the opening month: the first run holding the month.
void ValeursEEF(float (&v)[CL_Atelier::kMaxPhases], const CL_Atelier& a, int month) {
    zero(v);
    const int n = std::min(a.NbPhase, CL_Atelier::kMaxPhases);
    for (int i = 0; i < n; ++i, month += 12) {
        for (const CL_EEF* run : a.V_EEF) {
            if (run && run->Debut <= month && month <= run->Fin) {
                v[i] = run->Valeur;
                break;
            }
        }
    }
}

void CalculVentes(CL_Agriculteur& farm, CL_AgriRes& r) {
    const int an0 = farm.firstYear();
    const CL_Item* previous = nullptr;
    float prices[2 * kYears] = {};  // production years An_0 - 10 to An_0 + 9
    for (CL_QuantPrix* sale : farm.LesVentes) {
        if (!sale || !sale->Item) continue;
        CL_Item* item = sale->Item;
        item->Flag = 'O';
        if (item != previous) {
            const CL_StockIni* stock = initialStock(farm, item);
            for (int k = 0; k < 2 * kYears; ++k)
                prices[k] = (k < kYears && stock) ? stock->prixRevient[k] : item->Prix;
            previous = item;
        }
        CL_QuanVal* line = LigneResultat(*r.QVProduit, item);
        const float q = sale->Quantite;
        const int p = sale->AnProd;
        const int s = sale->AnVente;
        const int k = p - (an0 - kYears);
        const float u = (k >= 0 && k < 2 * kYears) ? prices[k] : item->Prix;
        int start = p;
        if (p < an0) {
            line->Tab11[0] += q * u;
            start = an0;
        }
        for (int d = start; d <= s - 1; ++d) {
            const int idx = d + 1 - an0;
            if (idx > 10) break;
            if (idx >= 0) line->Tab11[idx] += q * u;
        }
        if (s >= an0 && s < an0 + kYears) line->Val[s - an0] += q * sale->Prix;
    }
}

void CalculStocks(CL_Agriculteur& farm, CL_AgriRes& r) {
    for (CL_QuanVal* line : *r.QVProduit) {
        if (!line || !line->Item || line->Item->Flag == 'O') continue;
        const CL_PolStock* policy = stockPolicy(farm, line->Item);
        if (!policy) continue;
        float f[kYears];
        FacteursAnnee(farm, line->Item, farm.DefSim ? farm.DefSim->TendPrixProd : nullptr, f);
        line->Item->Flag = 'O';
        for (int j = 0; j < kYears; ++j) {
            const float price = line->Item->Prix * f[j];
            const float q = line->Qte[j];
            const float stored = std::min(q * policy->PcentStock / 100.0f, policy->MaxiStockable);
            line->Val[j] += (q - stored) * price;
            if (j < kYears - 1) line->Val[j + 1] += stored * price * policy->Prix / 100.0f;
            line->Tab11[j + 1] += stored * price * (100.0f - policy->PcentDecote) / 100.0f;
        }
        sellLastInitialBatch(farm, *line);
    }
}

void ProduitsParFormule(CL_Compil& compiler, CL_Agriculteur& farm, CL_AgriRes& r) {
    for (CL_Formule* f : farm.LesProduits) {
        if (!f || !f->Item || f->Item->Flag == 'O') continue;
        FormulaNamed named(compiler, f->Item->Nom);
        for (int j = 0; j < kYears; ++j)
            if (f->Prog[j]) compiler.Calcul(f->Prog[j], j, j + 1, f->Valeur);
        CL_QuanVal* line = LigneResultat(*r.QVProduit, f->Item);
        for (int j = 0; j < kYears; ++j) line->Val[j] += f->Valeur[j];
        sellLastInitialBatch(farm, *line);
    }
}

// Adds ten values into an array of balance dates' changes or totals.
void addYears(float* to, const float* from, float factor = 1.0f) {
    for (int j = 0; j < kYears; ++j) to[j] += from[j] * factor;
}

// The farm's animals valued, their sales less their purchases into the products' total.
void addAnimals(CL_Agriculteur& farm, CL_AgriRes& r, ErrorLog& log) {
    ValeursAnimaux(farm, r, log);
    for (int j = 0; j < kYears; ++j) r.TotProduit[j] += TotVenteAni(r)[j] - TotAchatAni(r)[j];
}

}  // namespace

void CalculEEF(CL_Agriculteur& farm) {
    CL_AgriRes& r = *farm.Resultat;
    DateValues& set = StockEnTerre(r);
    zero(set);
    const int month = farm.DefSim ? farm.DefSim->MDeb : 1;
    float v[CL_Atelier::kMaxPhases];
    for (const CL_Valeur* crop : farm.Assolement) {
        if (!crop || !crop->Atelier) continue;
        ValeursEEF(v, *crop->Atelier, month);
        const int n = std::min(crop->Atelier->NbPhase, CL_Atelier::kMaxPhases);
        for (int s = 0; s < kYears; ++s)
            for (int p = 0; p < n && s + p <= 10; ++p) set[s + p] += v[p] * crop->Valeur[s];
    }
    set[10] = set[9];
    for (const CL_Verger* planting : farm.LesPerennes) {
        if (!planting || !planting->Atelier) continue;
        ValeursEEF(v, *planting->Atelier, month);
        const int n = std::min(planting->Atelier->NbPhase, CL_Atelier::kMaxPhases);
        for (int s = 0; s < kYears; ++s) {
            const int p = planting->Phase[s] + 1;
            if (planting->Phase[s] == -1 || p < 0 || p >= n) continue;
            set[s] += v[p] * planting->SurfaceAn[s];
        }
    }
}

namespace {

// A year of depreciation of an immobilised production worth `value`: the first
// sets the yearly part (a duration of 0 keeps the value), each later one takes it
// until nothing is left.
void depreciationYear(bool first, int years, float& value, float& part) {
    if (first) {
        if (years > 0) {
            part = value / static_cast<float>(years);
            value -= part;
        }
    } else if (value <= part) {
        part = value;
        value = 0;
    } else {
        value -= part;
    }
}

void immobilisedProductionOfCrop(CL_AgriRes& r, const CL_Valeur& crop) {
    const CL_Atelier& a = *crop.Atelier;
    auto e = [&](int k) { return a.PImmoExiste ? phaseValue(a.PImmo, k, a.NbPhase) : 0.0f; };
    auto f = [&](int k) { return a.PImmoFamExiste ? phaseValue(a.PImmoFam, k, a.NbPhase) : 0.0f; };
    for (int y = 0; y < kYears; ++y) {
        const float area = crop.Valeur[y];
        if (area == 0) continue;
        float v = 0, d = 0;
        for (int k = 0;; ++k) {
            float ek = 0, fk = 0;
            if (k <= a.DebAmor) {
                ek = e(k);
                fk = f(k);
                v += ek + fk;
            } else {
                // A crop without a depreciation duration keeps its value.
                depreciationYear(k == a.DebAmor + 1, a.DurAmor, v, d);
            }
            const int u = y + k;
            if (u == 0) {
                ValPlant(r)[0] += v * area;
            } else if (u <= 10) {
                ProdImmo(r)[u - 1] += ek * area;
                ProdImmoFam(r)[u - 1] += fk * area;
                AmorPlant(r)[u - 1] += d * area;
                ValPlant(r)[u] += v * area;
            }
            if (v <= 0 || y + k > 9) break;
        }
    }
}

// Values by age of a planting (age 0: the year before planting) from per-phase values.
void valuesByAge(float (&out)[kMaxAge], const CL_Atelier& a, const std::vector<float>& values, bool family) {
    zero(out);
    out[0] = phaseValue(values, 0, a.NbPhase);
    const CL_Espece* sp = a.Espece;
    if (!sp) return;
    const int n = std::min(sp->NbPhase, CL_Espece::kMaxPhases);
    for (int p = 0; p < n; ++p) {
        const int from = std::max(0, sp->Phase[p]);
        const int to = p + 1 < CL_Espece::kMaxPhases ? std::min(sp->Phase[p + 1], kMaxAge) : kMaxAge;
        const float value = phaseValue(values, p + 1, a.NbPhase);
        for (int age = from; age < to; ++age) out[age] = value;
        if (family && phaseValue(values, p + 2, a.NbPhase) == 0) break;
    }
}

void immobilisedProductionOfPlanting(CL_AgriRes& r, const CL_Verger& planting, int an0) {
    const CL_Atelier& a = *planting.Atelier;
    if (a.DurAmor <= 0) return;
    float e[kMaxAge] = {}, f[kMaxAge] = {};
    if (a.PImmoExiste) valuesByAge(e, a, a.PImmo, false);
    if (a.PImmoFamExiste) valuesByAge(f, a, a.PImmoFam, true);
    float v = 0, d = 0, w = 0;
    for (int k = 0, c = planting.AnPlant - 1;; ++k, ++c) {
        float ek = 0, fk = 0;
        if (k < a.DebAmor) {
            ek = k < kMaxAge ? e[k] : 0.0f;
            fk = k < kMaxAge ? f[k] : 0.0f;
            v += ek + fk;
        } else {
            depreciationYear(k == a.DebAmor, a.DurAmor, v, d);
        }
        const int y = c - an0;
        if (y > 9) break;
        if (y >= 0 && c == planting.AnArr) {
            PerteExcept(r)[y] += w;
            break;
        }
        if (y == -1) {
            ValPlant(r)[0] += v * planting.SurfaceAn[0];
            w = v * planting.SurfaceAn[0];
        } else if (y >= 0) {
            const float s = planting.SurfaceAn[y];
            ProdImmo(r)[y] += ek * s;
            ProdImmoFam(r)[y] += fk * s;
            ValPlant(r)[y + 1] += v * s;
            w = v * s;
            AmorPlant(r)[y] += d * s;
        }
        if (v <= 0) d = 0;
    }
}

}  // namespace

void CalculAvanceProdImmo(CL_Agriculteur& farm) {
    CL_AgriRes& r = *farm.Resultat;
    zero(ProdImmo(r));
    zero(ProdImmoFam(r));
    zero(AmorPlant(r));
    zero(ValPlant(r));
    zero(PerteExcept(r));
    for (const CL_Valeur* crop : farm.Assolement)
        if (crop && crop->Atelier && (crop->Atelier->PImmoExiste || crop->Atelier->PImmoFamExiste))
            immobilisedProductionOfCrop(r, *crop);
    for (const CL_Verger* planting : farm.LesPerennes)
        if (planting && planting->Atelier && (planting->Atelier->PImmoExiste || planting->Atelier->PImmoFamExiste))
            immobilisedProductionOfPlanting(r, *planting, farm.firstYear());
}

void PurgerVentes(DataSet& data, CL_Agriculteur& farm) {
    data.V_Produit.marquer('N');
    for (CL_Formule* f : farm.LesProduits)
        if (f && f->Item) f->Item->Flag = 'O';
    for (CL_StockIni* s : farm.LesStocks)
        if (s && s->Item) s->Item->Flag = 'O';
    bool dropped = false;
    for (int i = farm.LesVentes.Count() - 1; i >= 0; --i) {
        const CL_QuantPrix* sale = farm.LesVentes[i];
        if (sale && sale->Item && sale->Item->Flag == 'O') continue;
        farm.LesVentes.removeAt(i);
        dropped = true;
    }
    if (dropped) data.announceFarmStore(farm, model::StoreKind::SalesPlan);
}

void ValeursAnimaux(CL_Agriculteur& farm, CL_AgriRes& r, ErrorLog& log) {
    for (const CL_Valeur* row : farm.LesAnimaux) {
        if (!row || !row->Atelier) continue;
        for (int k = 0; k < kDates; ++k) {
            const float heads = row->Valeur[std::min(k, kYears - 1)];
            InvAniRepro(r)[k] += row->Atelier->ValInvRepro * heads;
            InvAniAutre(r)[k] += row->Atelier->ValInvAutre * heads;
        }
    }
    bool reported = false;
    for (CL_Troupeau* herd : farm.LesTroupeaux) {
        if (!herd) continue;
        for (int i = 0; i < herd->LesInvAni.Nbelt;) {
            CL_InvAni* line = herd->LesInvAni[i];
            if (!line || !line->Animal) {
                herd->LesInvAni.sup(line);  // deletes the line
                if (!reported) {
                    reported = true;
                    if (log.tell("Revoir le Troupeau")) log.show();
                    herd->purgeMvt();
                }
                continue;
            }
            const float rate = vatRate(line->Animal);
            const bool breeding = line->Reproducteur == 'O' || line->Reproducteur == 'o';
            DateValues& inventory = breeding ? InvAniRepro(r) : InvAniAutre(r);
            for (int k = 0; k < kDates; ++k) inventory[k] += line->valeurInv[k];
            addYears(TotVenteAni(r), line->valVente);
            addYears(r.Tva->Encaisse, line->valVente, rate);
            addYears(TotAchatAni(r), line->valAchat);
            addYears(r.Tva->Verse, line->valAchat, rate);
            ++i;
        }
    }
}

namespace {

// Quantity times price and year factor of every line, into the line, its category and the total.
void valueAtPrices(const CL_Agriculteur& farm, CL_Vecteur<CL_QuanVal>& lines, CL_Vecteur<CL_QuanVal>& categories,
                   const CL_Tendance* trends, float (&total)[10]) {
    zero(total);
    for (CL_QuanVal* line : lines) {
        if (!line || !line->Item) continue;
        float f[10];
        FacteursAnnee(farm, line->Item, trends, f);
        for (int j = 0; j < kYears; ++j) line->Val[j] = line->Qte[j] * line->Item->Prix * f[j];
        addYears(total, line->Val);
        if (CL_QuanVal* cat = categoryLine(categories, line->Item->Categorie)) addYears(cat->Val, line->Val);
    }
}

}  // namespace

void ValeursProduitsCharges(CL_Agriculteur& farm, CL_AgriRes& r, const CL_Tendance* productPrices,
                            const CL_Tendance* chargePrices, ErrorLog& log) {
    valueAtPrices(farm, *r.QVProduit, *r.CatProduit, productPrices, r.TotProduit);
    addAnimals(farm, r, log);
    valueAtPrices(farm, *r.QVCharge, *r.CatCharge, chargePrices, r.TotCharge);
}

void CalculProduitsCharges(const CalculationContext& context, int year) {
    if (year != 0) return;
    CL_Agriculteur& farm = context.farm;
    CL_AgriRes& r = *farm.Resultat;
    context.data.V_Produit.marquer('N');
    for (CL_QuanVal* line : *r.QVProduit) {
        if (!line) continue;
        zero(line->Val);
        zero(line->Tab11);
    }
    if (!farm.LesVentes.empty()) CalculVentes(farm, r);
    if (farm.LesPolitiquesStockage.Nbelt > 0) CalculStocks(farm, r);
    ProduitsParFormule(context.compiler, farm, r);

    zero(r.TotProduit);
    for (CL_QuanVal* line : *r.QVProduit) {
        if (!line || !line->Item) continue;
        markUsed(line->Item);
        addYears(r.TotProduit, line->Val);
        addYears(r.Tva->Encaisse, line->Val, vatRate(line->Item));
        if (CL_QuanVal* cat = categoryLine(*r.CatProduit, line->Item->Categorie)) {
            addYears(cat->Val, line->Val);
            for (int k = 0; k < kDates; ++k) cat->Tab11[k] += line->Tab11[k];
        }
    }
    addAnimals(farm, r, context.log);
    const CL_Tva* vat = context.data.TvaDefaut;
    tarvel::farm::TotalEnCours(farm, vat ? vat->Taux : 0.0f);
}

void CalculProduitsCharges(CL_Agriculteur& farm, int year) { CalculProduitsCharges(programContext(farm), year); }

void TotaliserListe(CL_Vecteur<CL_Formule>& lines, CL_Vecteur<CL_QuanVal>& result, int year, float* vat,
                    CL_Vecteur<CL_QuanVal>& categories, float* total) {
    if (year < 0 || year >= kYears) return;
    for (CL_Formule* f : lines) {
        if (!f || !f->Item) continue;
        markUsed(f->Item);
        const float v = f->Valeur[year];
        total[year] += v;
        LigneResultat(result, f->Item)->Val[year] += v;
        if (CL_QuanVal* cat = categoryLine(categories, f->Item->Categorie)) cat->Val[year] += v;
        if (vat) vat[year] += v * vatRate(f->Item);
    }
}

void CalculTva(CL_Agriculteur& farm, const CL_TvaEntIni* initial) { CalculTva(*farm.Resultat->Tva, initial); }

void CalculTva(CL_TvaEnt& t, const CL_TvaEntIni* initial) {
    for (float* a : {t.AcompteAout, t.AcompteNov, t.AcompteFev, t.AcompteMai, t.Remboursement, t.Regularisation,
                     t.Solde})
        std::fill_n(a, kYears, 0.0f);
    const CL_TvaEntIni none;
    const CL_TvaEntIni& ini = initial ? *initial : none;

    const float d = ini.TvaRecue - ini.TvaVersee;
    const float a0 = d > 0 ? 0.2f * d : 0.0f;
    t.AcompteFev[0] = ini.AcompteFev;
    t.AcompteMai[0] = t.AcompteAout[0] = t.AcompteNov[0] = t.AcompteFev[1] = a0;
    const float r0 = d - ini.AcompteMai - ini.AcompteAout - ini.AcompteNov - ini.AcompteFev;
    if (r0 >= 0)
        t.Regularisation[0] = r0;
    else
        t.Remboursement[0] = -r0;

    for (int y = 1; y < kYears; ++y) {
        const float due = t.Encaisse[y - 1] - t.Verse[y - 1];
        const float a = due >= 0 ? 0.2f * due : 0.0f;
        t.AcompteMai[y] = t.AcompteAout[y] = t.AcompteNov[y] = a;
        if (y + 1 < kYears) t.AcompteFev[y + 1] = a;
        const float r = due - t.AcompteMai[y - 1] - t.AcompteAout[y - 1] - t.AcompteNov[y - 1] - t.AcompteFev[y];
        if (r >= 0) {
            t.Regularisation[y] = r;
            t.Remboursement[y] = 0;
        } else {
            t.Remboursement[y] = -r;
            t.Regularisation[y] = 0;
        }
    }
    for (int y = 0; y < kYears; ++y)
        t.Solde[y] = t.Encaisse[y] - t.Verse[y] - t.AcompteFev[y] - t.Regularisation[y] + t.Remboursement[y] -
                     t.AcompteMai[y] - t.AcompteAout[y] - t.AcompteNov[y];
}

void CalculSoldeTresorerie(CL_Agriculteur& farm, int year) {
    if (year < 0 || year >= kYears) return;
    CL_AgriRes& r = *farm.Resultat;
    const int i = year;
    r.Marge[i] = r.TotProduit[i] - r.TotCharge[i];
    TotDep(r)[i] = r.TotChStruct[i] + r.TotDepDiv[i] + r.TotDepFam[i];
    TotRec(r)[i] = r.TotRecDiv[i] + r.TotRecFam[i];
    const CL_TotEmp& loans = *r.EmpTotalE;
    // Interest added to a loan's debt is not paid out of the year's cash, and prepaid
    // interest left it already, kept back from the amount borrowed.
    const float interestPaid = loans.Interet[i] - loans.InteretCapitalise[i] - loans.PrepaidInterest[i];
    r.Solde[i] = r.Marge[i] - TotDep(r)[i] + TotRec(r)[i] - r.ImmoTotal->Achat[i] + r.ImmoTotal->Vente[i] +
                 loans.Nouveau[i] - loans.RembCap[i] - interestPaid - r.PlactE->Nouveau[i] +
                 r.PlactE->RembCap[i] + r.Sub->Recu[i] + r.Creance->Paye[i] - r.Dette->Paye[i] + r.Tva->Solde[i];
    TresoIni(r) = farm.TresoIni;
    r.SoldeCumule[0] = TresoIni(r) + r.Solde[0];
    for (int k = 1; k <= i; ++k) r.SoldeCumule[k] = r.SoldeCumule[k - 1] + r.Solde[k];
}

// The accounts are worked out in arrays of their own, which nothing else can reach,
// then stored: each figure is the same expression of the same figures as ever.
void CalculBilan(CL_AgriRes& r, CL_Agriculteur&) {
    const CL_TvaEnt& t = *r.Tva;
    float dette[kDates], creance[kDates];
    // What is still owed for the year before at the opening, or due back to the farm.
    dette[0] = t.AcompteFev[0] + t.Regularisation[0] - t.Remboursement[0];
    for (int k = 1; k < kDates; ++k)
        dette[k] = t.Encaisse[k - 1] - t.Verse[k - 1] - t.AcompteMai[k - 1] - t.AcompteAout[k - 1] -
                   t.AcompteNov[k - 1];
    for (int k = 0; k < kDates; ++k) {
        if (dette[k] < 0) {
            creance[k] = -dette[k];
            dette[k] = 0;
        } else {
            creance[k] = 0;
        }
    }

    float stock[kDates] = {};
    for (const CL_QuanVal* line : *r.QVProduit)
        if (line)
            for (int k = 0; k < kDates; ++k) stock[k] += line->Tab11[k];

    const CL_TotImmo& immo = *r.ImmoTotal;
    const CL_TotEmp& loans = *r.EmpTotalE;
    const CL_TotEmp& lte = *r.EmpLTE;
    const CL_TotEmp& cte = *r.EmpCTE;
    const CL_TotEmp& ltp = *r.EmpLTP;
    const CL_TotEmp& ctp = *r.EmpCTP;
    const CL_TotEmp& plactE = *r.PlactE;
    const CL_TotEmp& plactP = *r.PlactP;
    const DateValues& enTerre = StockEnTerre(r);
    const DateValues& repro = InvAniRepro(r);
    const DateValues& autre = InvAniAutre(r);
    float varStock[kYears], varEnTerre[kYears], varRepro[kYears], varAutre[kYears];
    float crProduit[kYears], crCharge[kYears], crChStruct[kYears], resultat[kYears], ebe[kYears], caf[kYears];
    float soldePrive[kYears];
    for (int j = 0; j < kYears; ++j) {
        varStock[j] = stock[j + 1] - stock[j];
        varEnTerre[j] = enTerre[j + 1] - enTerre[j];
        varRepro[j] = repro[j + 1] - repro[j];
        varAutre[j] = autre[j + 1] - autre[j];
        const float changes = varStock[j] + varEnTerre[j] + varRepro[j] + varAutre[j];

        crProduit[j] = r.TotProduit[j] + r.TotRecDiv[j] + changes + plactE.Interet[j] + ProdImmo(r)[j] + immo.Vente[j] -
                       PerteExcept(r)[j] + r.Sub->Repris[j];
        crCharge[j] = r.TotCharge[j] + r.TotDepDiv[j] + immo.ValCedee[j];
        crChStruct[j] = immo.Amortissement[j] + AmorPlant(r)[j] + loans.Interet[j] + r.TotChStruct[j];
        resultat[j] = crProduit[j] - crCharge[j] - crChStruct[j];

        ebe[j] = r.TotProduit[j] + r.TotRecDiv[j] + changes - r.TotCharge[j] - r.TotDepDiv[j] - r.TotChStruct[j];
        // Only the interest actually paid leaves the farm; capitalised interest stays in the debt.
        auto paid = [j](const CL_TotEmp& e) { return e.Interet[j] - e.InteretCapitalise[j]; };
        caf[j] = ebe[j] - paid(lte) - lte.RembCap[j] - paid(cte) - r.FraisOccc[j] - ltp.RembCap[j] - paid(ltp) -
                 r.TotDepFam[j] + r.TotRecFam[j] + plactE.Interet[j];
        soldePrive[j] = r.TotRecFam[j] - r.TotDepFam[j] + ProdImmoFam(r)[j] + plactP.Interet[j] - ltp.RembCap[j] -
                        ctp.RembCap[j] - paid(ltp) - paid(ctp) - plactP.Nouveau[j];
    }

    float immobilisation[kDates], tresorerie[kDates];
    for (int k = 0; k < kDates; ++k)
        immobilisation[k] = immo.VResiduelle[k] + repro[k] + autre[k] + ValPlant(r)[k];
    tresorerie[0] = TresoIni(r);
    for (int k = 1; k < kDates; ++k) tresorerie[k] = r.SoldeCumule[k - 1];

    auto assets = [&](int k) {
        return immobilisation[k] + stock[k] + enTerre[k] + r.Creance->Encours[k] + plactE.Dette[k] + creance[k] +
               tresorerie[k];
    };
    auto liabilities = [&](int k) {
        return r.Sub->Reste[k] + r.Dette->Encours[k] + lte.Dette[k] + cte.Dette[k] + dette[k];
    };
    float actif[kDates], passif[kDates], capital[kDates], benefice[kYears], perte[kYears];
    actif[0] = assets(0);
    capital[0] = actif[0] - liabilities(0);
    passif[0] = actif[0];
    capital[1] = capital[0];
    for (int k = 1; k < kDates; ++k) {
        actif[k] = assets(k);
        passif[k] = capital[k] + soldePrive[k - 1] + liabilities(k);
        const float d = actif[k] - passif[k];
        if (d > 0) {
            benefice[k - 1] = d;
            perte[k - 1] = 0;
            passif[k] += d;
        } else {
            perte[k - 1] = -d;
            benefice[k - 1] = 0;
            actif[k] += perte[k - 1];
        }
        if (k < 10) capital[k + 1] = capital[k] + benefice[k - 1] - perte[k - 1] + soldePrive[k - 1];
    }

    std::copy_n(dette, kDates, DetteTva(r));
    std::copy_n(creance, kDates, CreanceTva(r));
    std::copy_n(stock, kDates, Stock(r));
    std::copy_n(varStock, kYears, VarStock(r));
    std::copy_n(varEnTerre, kYears, VarStockEnTerre(r));
    std::copy_n(varRepro, kYears, VarInvRepro(r));
    std::copy_n(varAutre, kYears, VarInvAutre(r));
    std::copy_n(crProduit, kYears, CrProduit(r));
    std::copy_n(crCharge, kYears, CrCharge(r));
    std::copy_n(crChStruct, kYears, CrChStruct(r));
    std::copy_n(resultat, kYears, Resultat(r));
    std::copy_n(ebe, kYears, Ebe(r));
    std::copy_n(caf, kYears, Caf(r));
    std::copy_n(soldePrive, kYears, SoldePrive(r));
    std::copy_n(immobilisation, kDates, Immobilisation(r));
    std::copy_n(tresorerie, kDates, Tresorerie(r));
    std::copy_n(actif, kDates, TotActif(r));
    std::copy_n(passif, kDates, TotPassif(r));
    std::copy_n(capital, kDates, Capital(r));
    std::copy_n(benefice, kYears, Benefice(r));
    std::copy_n(perte, kYears, Perte(r));
}

}  // namespace tarvel::calc
