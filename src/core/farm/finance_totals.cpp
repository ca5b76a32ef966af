#include "farm/finance_totals.h"

#include <algorithm>

#include "farm/depreciation.h"
#include "farm/schedules_loans.h"
#include "farm/schedules_subsidies.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_EnCours.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Occc.h"
#include "model/CL_Tva.h"

namespace tarvel::farm {

namespace {

CL_AgriRes& results(CL_Agriculteur& farm) {
    if (!farm.Resultat) farm.Resultat = new CL_AgriRes;
    return *farm.Resultat;
}

int openingMonth(const CL_Agriculteur& farm) { return farm.DefSim ? farm.DefSim->MDeb : 1; }

template <int N>
void add(float (&to)[N], const float (&from)[N]) {
    for (int i = 0; i < N; ++i) to[i] += from[i];
}

// A summary line's values, or null when the section lacks it.
const CL_FN_Xp1* summaryLine(const CL_Vecteur<CL_FN_Xp1>& lines, int position) {
    return position < lines.Nbelt ? lines[position] : nullptr;
}

template <int N>
void copyValues(float (&to)[N], const CL_FN_Xp1* line) {
    for (int i = 0; i < N; ++i) to[i] = line ? line->Val[i] : 0.0f;
}

void fillSummaryLoans(CL_TotEmp& total, const CL_Vecteur<CL_FN_Xp1>& lines, int debt, int repaid, int interest,
                      int borrowed) {
    copyValues(total.Dette, summaryLine(lines, debt));
    copyValues(total.RembCap, summaryLine(lines, repaid));
    copyValues(total.Interet, summaryLine(lines, interest));
    copyValues(total.Nouveau, summaryLine(lines, borrowed));
    for (int y = 0; y < kYears; ++y) total.Annuite[y] = total.RembCap[y] + total.Interet[y];
}

float itemVatRate(const CL_EnCours& record, float defaultVatRate) {
    if (record.Item && record.Item->Tva) return record.Item->Tva->Taux;
    return defaultVatRate;
}

void totalOutstanding(const CL_Vecteur<CL_EnCours>& records, CL_TotEnCours& total, float (&vat)[10],
                      int An0, int month, float defaultVatRate) {
    total.raz();
    if (records.Nbelt > 0) total.Vide = 0;
    for (const CL_EnCours* r : records) {
        const int y = AnneePaiement(r->APaie, r->MPaie, month, An0);
        if (inYears(y)) {
            total.Paye[y] += r->Valeur;
            vat[y] += r->Valeur * itemVatRate(*r, defaultVatRate) / 100;
        }
        // Outstanding from the opening until the start of its year of payment.
        for (int k = 0; k <= y && k <= kYears; ++k) total.Encours[k] += r->Valeur;
    }
}

}  // namespace

void MarqueNonVide(CL_TotEmp& total) {
    for (int i = 0; i < kYears; ++i) {
        if (total.Nouveau[i] > 0 || total.RembCap[i] > 0 || total.Interet[i] > 0 || total.Dette[i] > 0) {
            total.Vide = 0;
            return;
        }
    }
}

void TotalEmpLT(CL_Agriculteur& farm, ErrorLog& log) {
    CL_AgriRes& r = results(farm);
    r.EmpLTE->raz();
    r.EmpLTP->raz();
    const int An0 = farm.firstYear();
    for (CL_EmpLT* loan : farm.LesEmpruntsLT) {
        const LoanYears s = EcheancierEmpLT(*loan, An0, openingMonth(farm), log);
        if (!s.valid) continue;  // a loan without a schedule is not booked at all
        float borrowed[10] = {};
        if (inYears(loan->DecalAn)) borrowed[loan->DecalAn] = loan->Montant;
        CL_TotEmp* total = loan->Pour == 'E' ? r.EmpLTE : r.EmpLTP;
        total->ajoute(borrowed, s.capital, s.interest, s.debt, s.capitalisedInterest);
    }
}

void TotalEmpCT(CL_Agriculteur& farm, ErrorLog& log) {
    CL_AgriRes& r = results(farm);
    r.EmpCTE->raz();
    r.EmpCTP->raz();
    for (CL_EmpCT* loan : farm.LesEmpruntsCT) {
        const ShortLoanYears s = EcheancierEmpCT(*loan, farm.firstYear(), openingMonth(farm), log);
        if (!s.valid) continue;
        CL_TotEmp* total = loan->Pour == 'E' ? r.EmpCTE : r.EmpCTP;
        total->ajoute(s.received, s.repaid, s.interest, s.debt, CL_TotEmp::kNone, s.prepaidInterest);
    }
}

void TotalOccc(CL_Agriculteur& farm) {
    CL_AgriRes& r = results(farm);
    std::fill_n(r.FraisOccc, 10, 0.0f);
    for (const CL_Occc* line : farm.LesOccc) {
        // Ex counts the simulated years from 1; any other number is outside them.
        if (line->Ex >= 1 && line->Ex <= kYears)
            r.FraisOccc[line->Ex - 1] += line->Pcent / 100 * line->Montant * line->Taux / 100;
    }
}

void TotalAutresEmp(CL_Agriculteur& farm) {
    CL_AgriRes& r = results(farm);
    r.AutreEmpLT->raz();
    r.AutreEmpCT->raz();
    const CL_Vecteur<CL_FN_Xp1>& lines = farm.LesEmpGlobaux;
    if (lines.Nbelt == 0) return;
    fillSummaryLoans(*r.AutreEmpLT, lines, EmpGlobal::DetteLT, EmpGlobal::RembCapLT, EmpGlobal::InteretLT,
                     EmpGlobal::NouveauLT);
    fillSummaryLoans(*r.AutreEmpCT, lines, EmpGlobal::DetteCT, EmpGlobal::RembCapCT, EmpGlobal::InteretCT,
                     EmpGlobal::NouveauCT);
    MarqueNonVide(*r.AutreEmpLT);
    MarqueNonVide(*r.AutreEmpCT);
}

void TotalRecap(CL_Agriculteur& farm) {
    CL_AgriRes& r = results(farm);
    r.EmpTotalE->raz();
    if (!r.AutreEmpLT->Vide) r.EmpLTE->ajoute(*r.AutreEmpLT);
    if (!r.AutreEmpCT->Vide) r.EmpCTE->ajoute(*r.AutreEmpCT);
    if (!r.EmpLTE->Vide) r.EmpTotalE->ajoute(*r.EmpLTE);
    if (!r.EmpCTE->Vide) r.EmpTotalE->ajoute(*r.EmpCTE);
    // The overdraft costs are interest, not part of the annuities.
    for (int y = 0; y < kYears; ++y) r.EmpTotalE->Interet[y] += r.FraisOccc[y];
    r.EmpTotalE->Vide = 0;
}

void TotalEmpPrives(CL_Agriculteur& farm) {
    CL_AgriRes& r = results(farm);
    r.EmpTotalP->raz();
    if (!r.EmpLTP->Vide) r.EmpTotalP->ajoute(*r.EmpLTP);
    if (!r.EmpCTP->Vide) r.EmpTotalP->ajoute(*r.EmpCTP);
    r.EmpTotalP->Vide = 0;
}

void TotalSub(CL_Agriculteur& farm, ErrorLog& log) {
    CL_AgriRes& r = results(farm);
    r.Sub->raz();
    for (CL_Sub* subsidy : farm.LesSubventions) {
        const SubsidyYears s = EcheancierSub(*subsidy, farm.firstYear(), openingMonth(farm), log);
        if (!s.valid) continue;
        if (inYears(subsidy->DecalAn)) r.Sub->Recu[subsidy->DecalAn] += subsidy->Montant;
        add(r.Sub->Repris, s.writeBack);
        add(r.Sub->Reste, s.remaining);
    }
}

void TotalPlact(CL_Agriculteur& farm, ErrorLog& log) {
    CL_AgriRes& r = results(farm);
    r.PlactE->raz();
    r.PlactP->raz();
    for (const CL_Plact* placement : farm.LesPlacements) {
        const PlacementYears s = EcheancierPlact(*placement, farm.firstYear(), openingMonth(farm), log);
        if (!s.valid) continue;
        CL_TotEmp& total = placement->Pour == 'E' ? *r.PlactE : *r.PlactP;
        total.Vide = 0;
        add(total.Nouveau, s.placed);
        add(total.Dette, s.capital);
        if (placement->Pour == 'E') {
            add(total.RembCap, s.returned);
            add(total.Interet, s.interest);
        } else if (placement->Type == 'A') {
            // A private placement's returns stay out of the totals; its yearly interest does not.
            add(total.Interet, s.interest);
        }
    }
}

void TotalImmo(CL_Agriculteur& farm, ErrorLog& log) {
    CL_AgriRes& r = results(farm);
    CL_TotImmo& t = *r.Immo;
    t.raz();
    for (CL_Immo* asset : farm.LesMateriels) {
        t.Vide = 0;
        const AssetYears s = AmortissementImmo(*asset, farm.firstYear(), openingMonth(farm), log);
        if (!s.valid || !s.inSimulation) continue;
        const int yA = s.purchaseYear;
        const int yV = s.saleYear;
        const bool sold = isSold(*asset);
        const int heldUntil = sold ? std::min(yV, kYears) : kYears;
        for (int y = std::max(yA, 0); y < heldUntil; ++y) t.ValDetenue[y] += asset->ValAchat;
        const float rate = assetVatRate(*asset);
        if (inYears(yA)) {
            t.Achat[yA] += asset->ValAchat;
            t.TvaAchat[yA] += asset->ValAchat * rate / 100;
        }
        if (sold && inYears(yV)) {
            t.Vente[yV] += asset->ValVente;
            t.TvaVente[yV] += asset->ValVente * rate / 100;
            t.ValCedee[yV] += asset->ValResiduelle;
        }
        add(t.Amortissement, s.depreciation);
        add(t.VResiduelle, s.residual);
    }
}

void TotalPetit(CL_Agriculteur& farm) {
    CL_AgriRes& r = results(farm);
    CL_TotImmo& t = *r.Petit;
    t.raz();
    if (farm.LesPetitsMateriels.Nbelt > 0) t.Vide = 0;
    for (int i = 0; i < farm.LesPetitsMateriels.Nbelt && i < kYears; ++i) {
        const CL_Petit* line = farm.LesPetitsMateriels[i];
        if (!line) continue;
        // Small equipment is written off in the year it is bought.
        t.Achat[i] += line->ValAchat;
        t.Amortissement[i] += line->ValAchat;
        if (line->Tva) t.TvaAchat[i] += line->ValAchat * line->Tva->Taux / 100;
    }
}

void TotalFNXp(CL_Agriculteur& farm, float defaultVatRate) {
    CL_AgriRes& r = results(farm);
    CL_TotImmo& t = *r.ImmoGlobal;
    t.raz();
    const CL_Vecteur<CL_FN_Xp1>& lines = farm.LesImmoGlobales;
    if (lines.Nbelt == 0) return;
    t.Vide = 0;
    copyValues(t.VResiduelle, summaryLine(lines, ImmoGlobale::VResiduelle));
    copyValues(t.Amortissement, summaryLine(lines, ImmoGlobale::Amortissement));
    copyValues(t.Achat, summaryLine(lines, ImmoGlobale::Achat));
    copyValues(t.Vente, summaryLine(lines, ImmoGlobale::Revente));
    copyValues(t.ProdImmo, summaryLine(lines, ImmoGlobale::ProdImmo));
    float gains[10], losses[10];
    copyValues(gains, summaryLine(lines, ImmoGlobale::PlusValue));
    copyValues(losses, summaryLine(lines, ImmoGlobale::MoinsValue));
    for (int y = 0; y < kYears; ++y) {
        t.ValCedee[y] = t.Vente[y] - gains[y] + losses[y];
        t.TvaAchat[y] = t.Achat[y] * defaultVatRate / 100;
        t.TvaVente[y] = t.Vente[y] * defaultVatRate / 100;
    }
}

void TotalActifs(CL_Agriculteur& farm) {
    CL_AgriRes& r = results(farm);
    CL_TotImmo& t = *r.ImmoTotal;
    const CL_TotImmo& immo = *r.Immo;
    const CL_TotImmo& petit = *r.Petit;
    const CL_TotImmo& global = *r.ImmoGlobal;
    t.raz();
    for (int y = 0; y < kYears; ++y) {
        t.Achat[y] = immo.Achat[y] + petit.Achat[y] + global.Achat[y];
        t.Amortissement[y] = immo.Amortissement[y] + petit.Amortissement[y] + global.Amortissement[y];
        t.TvaAchat[y] = immo.TvaAchat[y] + petit.TvaAchat[y] + global.TvaAchat[y];
        t.TvaVente[y] = immo.TvaVente[y] + petit.TvaVente[y] + global.TvaVente[y];
        t.Vente[y] = immo.Vente[y] + global.Vente[y];
        t.ValCedee[y] = immo.ValCedee[y] + global.ValCedee[y];
        t.ValDetenue[y] = immo.ValDetenue[y];
    }
    for (int k = 0; k <= kYears; ++k)
        t.VResiduelle[k] = immo.VResiduelle[k] + petit.VResiduelle[k] + global.VResiduelle[k];
    t.Vide = 0;
}

void TotalEnCours(CL_Agriculteur& farm, float defaultVatRate) {
    CL_AgriRes& r = results(farm);
    const int An0 = farm.firstYear();
    const int month = openingMonth(farm);
    totalOutstanding(farm.LesCreances, *r.Creance, r.Tva->Encaisse, An0, month, defaultVatRate);
    totalOutstanding(farm.LesDettes, *r.Dette, r.Tva->Verse, An0, month, defaultVatRate);
}

void computeFinanceAndAssetTotals(CL_Agriculteur& farm, float defaultVatRate, ErrorLog& log) {
    TotalEmpLT(farm, log);
    TotalEmpCT(farm, log);
    TotalOccc(farm);
    TotalAutresEmp(farm);
    TotalRecap(farm);
    TotalEmpPrives(farm);
    TotalSub(farm, log);
    TotalPlact(farm, log);
    TotalImmo(farm, log);
    TotalPetit(farm);
    TotalFNXp(farm, defaultVatRate);
    TotalActifs(farm);
}

}  // namespace tarvel::farm
