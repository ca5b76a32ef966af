#include "treasury/treasury_table.h"

#include <algorithm>
#include <cfloat>

#include "calc/calculation_context.h"
#include "calc/farm_values.h"
#include "common/dialogs.h"
#include "common/safe_format.h"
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
#include "model/CL_Repart.h"
#include "model/CL_Sub.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "model/result_lines.h"

namespace tarvel::treasury {

namespace {

using T = CL_TresoMens;

void zero(MonthArray& m) { std::fill(m, m + kMonths, 0.0f); }

bool insideTable(int m) { return m >= 0 && m < kMonths; }

// A family of items shown by category: its request, the caption of its lines (the
// table's caption too when it is asked alone), its categories, its result lines and
// its sign (1: money going out). In the order of the full treasury.
struct ItemFamily {
    int nature;
    const char* caption;
    CL_Vecteur<CL_Categorie> DataSet::*categories;
    CL_Vecteur<CL_QuanVal>* CL_AgriRes::*lines;
    int sign;
};

constexpr ItemFamily kItemFamilies[] = {
    {1, "LC_Charges", &DataSet::V_CatCharge, &CL_AgriRes::QVCharge, 1},
    {9, "LC_ChStructVal", &DataSet::V_CatChStruct, &CL_AgriRes::QVChStruct, 1},
    {5, "LC_RecDiv", &DataSet::V_CatRecDiv, &CL_AgriRes::QVRecDiv, 0},
    {6, "LC_DepDiv", &DataSet::V_CatDepDiv, &CL_AgriRes::QVDepDiv, 1},
    {10, "LC_RecFam", &DataSet::V_CatRecFam, &CL_AgriRes::QVRecFam, 0},
    {11, "LC_DepFam", &DataSet::V_CatDepFam, &CL_AgriRes::QVDepFam, 1},
};

const ItemFamily* itemFamily(int nature) {
    for (const ItemFamily& f : kItemFamilies)
        if (f.nature == nature) return &f;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- pass of the settings

OverdraftPass overdraftPassOver(const MonthArray& cumulatedBalance, const CL_PossibOcPlact& r) {
    OverdraftPass p;
    for (int y = 0; y < 10; ++y) {
        // In double: "Sans" is the largest float, and M1 + M2 must not overflow.
        const double m1 = r.MaxOc1[y], m2 = r.MaxOc2[y];
        const double r1 = r.TauxOc1[y] / 1200.0, r2 = r.TauxOc2[y] / 1200.0, rp = r.TauxPlact[y] / 1200.0;
        const float s = r.Plact[y];
        for (int q = 12 * y; q < 12 * y + 12; ++q) {
            p.interestCharged[q] = p.tier1Interest[q] + p.tier2Interest[q];
            const float b = cumulatedBalance[q] - p.tier1Interest[q] - p.tier2Interest[q] + p.placementInterest[q];
            float t1 = 0, t2 = 0, place = 0;
            if (b < 0) {
                const double n = -static_cast<double>(b);
                p.tier1Used = true;
                if (n <= m1) {
                    t1 = static_cast<float>(n);
                } else {
                    p.tier2Used = true;
                    t1 = static_cast<float>(m1);
                    t2 = static_cast<float>(n <= m1 + m2 ? n - m1 : m2);
                }
            } else if (s != 0 || b == 0) {
                place = b;
                p.placementUsed = true;
            }
            p.tier1[q] = t1;
            p.tier2[q] = t2;
            p.Place[q] = place;
            p.tier1Interest[q + 1] = static_cast<float>(t1 * r1);
            p.tier2Interest[q + 1] = static_cast<float>(t2 * r2);
            p.placementInterest[q + 1] = static_cast<float>(place * rp);
            p.overdraft[q] = t1 + t2;
            p.afterOverdraft[q] = b + p.overdraft[q];
            p.afterPlacement[q] = p.afterOverdraft[q] - place;
        }
    }
    return p;
}

// ---------------------------------------------------------------- requests

void TreasuryTable::request(int natureTreso, int modeAff, int valQuant) {
    Construit = 0;
    NatureTreso = natureTreso;
    ModeAff = modeAff;
    ValQuant = valQuant;
}

CL_TresoMens& TreasuryTable::append(std::unique_ptr<CL_TresoMens> l) {
    target_->push_back(std::move(l));
    return *target_->back();
}

void TreasuryTable::spread(CL_TresoMens& line, MonthArray& tva) {
    line.Repartir(tva);
    const CL_QuanVal* q = line.QuanVal;
    if (!q) return;
    const bool values = line.ModeQV == kValues;
    const CL_ItemRepart* record = q->Repart;
    for (int y = 0; y < CL_ItemRepart::kYears; ++y) {
        const float amount = values ? q->Val[y] : q->Qte[y];
        const CL_Repart* key = !record ? nullptr : values ? record->RepartV[y] : record->RepartQ[y];
        if (amount == 0 || key) continue;
        if (std::find(leftOut.begin(), leftOut.end(), line.TitreLigne) == leftOut.end())
            leftOut.push_back(line.TitreLigne);
        return;
    }
}

std::string TreasuryTable::leftOutText() const {
    if (leftOut.empty()) return {};
    std::string names;
    for (const std::string& n : leftOut) names += (names.empty() ? "" : ", ") + n;
    return shell::formatTableText(Textes.leftOut, {shell::textArg(names)});
}

void TreasuryTable::Ajouter(MonthArray& dest, const MonthArray& src) {
    for (int m = 0; m < kMonths; ++m) dest[m] += src[m];
}

bool TreasuryTable::NonNul(const MonthArray& m) {
    for (int i = 0; i < kMonths; ++i)
        if (m[i] != 0) return true;
    return false;
}

bool TreasuryTable::build(const calc::CalculationContext& context) {
    if (Construit == 1) return true;
    Source s{&context.data, &context.farm, context.farm.Resultat};
    An0 = s.farm->firstYear();
    Construit = 1;

    Grille.reset(0, 0);
    rowLines.clear();
    Lignes.clear();
    shortList.clear();
    leftOut.clear();
    pass_.reset();
    target_ = &Lignes;
    for (MonthArray* m : {&MoisSolde, &MoisSoldeCumule, &MoisRecettes, &MoisDepenses, &MoisTvaEnc, &MoisTvaVer,
                    &MoisAcompte, &MoisRegul, &MoisRemb, &MoisEnCours, &MoisFinRecu, &MoisFinSorti, &MoisApOccc,
                    &MoisApPlact})
        zero(*m);
    shownDecimals = 0;

    if (!buildLines(s)) {
        Caption.clear();
        Lignes.clear();
        const bool quant = ValQuant == kQuantities;
        Grille = CellTable(quant ? kQuantityColumns : kValueColumns, 2);
        rowLines.assign(2, nullptr);
        context.dialogs.message(Textes.unknownRequest, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return false;
    }
    if (!show(0))
        context.dialogs.message(Textes.unknownKind, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return true;
}

bool TreasuryTable::buildLines(const Source& s) {
    const bool quant = ValQuant == kQuantities;
    const DataSet& d = *s.data;
    CL_AgriRes* r = s.res;
    auto lignes = [r](CL_Vecteur<CL_QuanVal>* CL_AgriRes::*v) { return r ? r->*v : nullptr; };
    switch (NatureTreso) {
    case 0:
        Caption = quant ? Textes["LC_ProQuant"] : Textes["LC_ProduitsVal"];
        LignesCategories(s, d.V_CatProduit, lignes(&CL_AgriRes::QVProduit), 0, Textes.productsCaption);
        break;
    case 1:
        Caption = quant ? Textes["LC_ChaQuant"] : Textes["LC_ChaVal"];
        LignesCategories(s, d.V_CatCharge, lignes(&CL_AgriRes::QVCharge), 1, Textes["LC_Charges"]);
        break;
    case 5:
    case 6:
    case 9:
    case 10:
    case 11: {
        const ItemFamily& family = *itemFamily(NatureTreso);
        Caption = Textes[family.caption];
        LignesCategories(s, d.*family.categories, lignes(family.lines), family.sign, Caption);
        break;
    }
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
    case kFinanceRequest:
        Caption = Textes["LC_Finance"];
        financeLines(s, "LC_TotRecu", "LC_TotSorti");
        break;
    case kInvestmentRequest:
        Caption = Textes["LC_Immo"];
        LignesInvest(s);
        break;
    case kSmallEquipmentRequest:
        Caption = Textes["LC_PetitMat"];
        LignesPetitMat(s);
        break;
    case kReceivablesRequest:
        Caption = Textes["LC_CreanDette"];
        LignesEnCours(s.farm->LesCreances, 0);
        LignesEnCours(s.farm->LesDettes, 1);
        break;
    case kFullTreasury:
    case kShortList:
        Caption = Textes["LC_TresoResFrm"];
        fullTreasury(s);
        break;
    default:
        return false;
    }
    return true;
}

void TreasuryTable::fullTreasury(const Source& s) {
    const DataSet& d = *s.data;
    CL_AgriRes* r = s.res;
    if (ValQuant == kQuantities) {
        LignesProduits(s);
        LignesCategories(s, d.V_CatCharge, r ? r->QVCharge : nullptr, 1, Textes["LC_Charges"]);
        return;
    }
    CL_Agriculteur& f = *s.farm;
    if (f.LesCreances.Nbelt > 0 || f.LesDettes.Nbelt > 0) {
        zero(MoisEnCours);
        addLine(Textes["LC_CreanceEtDette"], 0, T::SectionTitle);
        LignesEnCours(f.LesCreances, 0);
        LignesEnCours(f.LesDettes, 1);
        addLine(Textes["LC_TotCreanDette"], MoisEnCours, 0, T::GrandTotal, true);
    }
    LignesProduits(s);
    for (const ItemFamily& family : kItemFamilies)
        LignesCategories(s, d.*family.categories, r ? r->*family.lines : nullptr, family.sign, Textes[family.caption]);
    LignesInvest(s);
    financeLines(s, "LC_TotEmprunt", "LC_TotRembEmpr");
    LignesTva(s);
    LignesSolde(s);
    if (f.PossibOcPlact) LignesOcccPlact(*f.PossibOcPlact);
}

// ---------------------------------------------------------------- item families

bool TreasuryTable::groupedLines(const CL_Vecteur<CL_Categorie>& categories, const CL_Vecteur<CL_QuanVal>* lignes,
                                int sign, const std::string& sectionTitle, int sectionKind,
                                const std::string& groupPrefix, MonthArray& fam) {
    if (!lignes) return false;
    MonthArray& tva = sign == 0 ? MoisTvaEnc : MoisTvaVer;
    bool section = false;
    for (const CL_Categorie* c : categories) {
        if (!c) continue;
        bool groupe = false;
        MonthArray a;
        for (const CL_QuanVal* l : *lignes) {
            if (!l || !inCategory(*l, *c)) continue;
            if (!section) {
                addLine(sectionTitle, sign, sectionKind);
                section = true;
            }
            if (!groupe) {
                zero(a);
                addLine(groupPrefix + c->Nom, sign, T::GroupTitle);
                groupe = true;
            }
            CL_TresoMens& item = addLine(*l, ValQuant, sign);
            spread(item, tva);
            item.AjouterA(a);
        }
        if (groupe) {
            addLine(c->Nom, a, sign, T::Subtotal, true);
            Ajouter(fam, a);
        }
    }
    return section;
}

void TreasuryTable::LignesCategories(const Source&, const CL_Vecteur<CL_Categorie>& categories,
                                  const CL_Vecteur<CL_QuanVal>* lignes, int sign, const std::string& title) {
    MonthArray g;
    zero(g);
    if (!groupedLines(categories, lignes, sign, title, T::SectionTitle, "", g)) return;
    addLine(title, g, sign, T::FamilyTotal, true).TotalSuffix = " " + Textes["LC_TotalHt"];
    Ajouter(sign == 0 ? MoisRecettes : MoisDepenses, g);
}

void TreasuryTable::LignesProduits(const Source& s) {
    const DataSet& d = *s.data;
    CL_AgriRes* r = s.res;
    const std::string& title = Textes.productsCaption;
    MonthArray p;
    zero(p);
    groupedLines(d.V_CatProduit, r ? r->QVProduit : nullptr, 0, title, T::SectionTitle, "", p);
    if (d.V_CatBestiaux.Nbelt > 0) {
        MonthArray ventes, achats;
        zero(ventes);
        zero(achats);
        const std::string& prefixe = Textes["LC_Troupeau"];
        groupedLines(d.V_CatBestiaux, r ? r->QVVenteAni : nullptr, 0, Textes["LC_VenteAni"], T::SectionTitle,
                       prefixe, ventes);
        groupedLines(d.V_CatBestiaux, r ? r->QVAchatAni : nullptr, 1, Textes["LC_AchatAni"], T::SectionTitle,
                       prefixe, achats);
        for (int m = 0; m < kMonths; ++m) p[m] += ventes[m] - achats[m];
    }
    addLine(title, p, 0, T::FamilyTotal, true).TotalSuffix = " " + Textes["LC_TotalHt"];
    Ajouter(MoisRecettes, p);
}

void TreasuryTable::LignesTroupeaux(const Source& s) {
    const DataSet& d = *s.data;
    if (d.V_CatBestiaux.Nbelt == 0) return;
    CL_AgriRes* r = s.res;
    MonthArray ventes, achats, net;
    zero(ventes);
    zero(achats);
    const std::string& prefixe = Textes["LC_Troupeau"];
    groupedLines(d.V_CatBestiaux, r ? r->QVVenteAni : nullptr, 0, Textes["LC_VenteAni"], T::SectionTitle, prefixe,
                   ventes);
    groupedLines(d.V_CatBestiaux, r ? r->QVAchatAni : nullptr, 1, Textes["LC_AchatAni"], T::SectionTitle, prefixe,
                   achats);
    for (int m = 0; m < kMonths; ++m) net[m] = ventes[m] - achats[m];
    addLine(Textes.productsCaption, net, 0, T::FamilyTotal, true).TotalSuffix = " " + Textes["LC_TotalHt"];
    Ajouter(MoisRecettes, net);
}

// ---------------------------------------------------------------- dated records

void TreasuryTable::LignesEnCours(const CL_Vecteur<CL_EnCours>& v, int sign) {
    if (v.Nbelt == 0) return;
    addLine(Textes[sign == 0 ? "LC_Creances" : "LC_Dettes"], 0, T::GroupTitle);
    std::vector<char> pris(static_cast<size_t>(v.Nbelt), 0);  // the records' own Flag stays as it is
    MonthArray total, tva;
    zero(total);
    zero(tva);
    for (int i = 0; i < v.Nbelt; ++i) {
        const CL_EnCours* e = v[i];
        if (!e || pris[i]) continue;
        const int mois = farm::DecalageMois(An0, e->APaie, e->MPaie);
        if (!insideTable(mois)) continue;
        MonthArray ligne;
        zero(ligne);
        auto prendre = [&](int k, int m) {
            const CL_EnCours& r = *v[k];
            pris[k] = 1;
            ligne[m] += r.Valeur;
            if (r.Item && r.Item->Tva) tva[m] += 0.01f * r.Valeur * r.Item->Tva->Taux;
        };
        prendre(i, mois);
        for (int k = i + 1; k < v.Nbelt; ++k) {
            const CL_EnCours* o = v[k];
            if (!o || pris[k]) continue;
            const bool sameItem = e->Item ? o->Item == e->Item : (!o->Item && o->NoFamille == e->NoFamille && o->NoItem == e->NoItem);
            if (!sameItem) continue;
            const int m = farm::DecalageMois(An0, o->APaie, o->MPaie);
            if (insideTable(m)) prendre(k, m);
        }
        addLine(e->Item ? e->Item->Nom : std::string("?"), ligne, sign, T::ItemRow, true);
        Ajouter(total, ligne);
    }
    if (sign == 0) {
        Ajouter(MoisRecettes, total);
        Ajouter(MoisEnCours, total);
        Ajouter(MoisTvaEnc, tva);
        addLine(Textes["LC_TotCreances"], total, 0, T::Subtotal, true);
    } else {
        Ajouter(MoisDepenses, total);
        for (int m = 0; m < kMonths; ++m) MoisEnCours[m] -= total[m];
        Ajouter(MoisTvaVer, tva);
        addLine(Textes["LC_TotDettes"], total, 1, T::Subtotal, true);
    }
}

void TreasuryTable::LignesInvest(const Source& s) {
    MonthArray achats, ventes;
    zero(achats);
    zero(ventes);
    int nAchats = 0, nVentes = 0;
    bool section = false;
    for (const CL_Immo* immo : s.farm->LesMateriels) {
        if (!immo) continue;
        int moisVente = -1, moisAchat = -1;
        float vente = 0, tvaVente = 0, achat = 0, tvaAchat = 0;
        farm::EcheancierImmoMois(*immo, An0, moisVente, vente, tvaVente, moisAchat, achat, tvaAchat);
        if (achat == 0 && vente == 0) continue;
        if (!section) {
            addLine(Textes["LC_Immo"], 1, T::SectionTitle);
            section = true;
        }
        addLine(immo->Nom, vente, moisVente, achat, moisAchat, 0, T::ItemRow);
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
    addLine(Textes["LC_PetitMat"], 1, T::SectionTitle);
    if (s.farm->QVPetitMateriel) {
        CL_TresoMens& petit = addLine(*s.farm->QVPetitMateriel, kValues, 1);
        petit.TitreLigne = Textes.smallEquipment;
        spread(petit, MoisTvaVer);
        petit.AjouterA(achats);
    }
    if (nAchats > 0) addLine(Textes["LC_TotalAchat"], achats, 1, T::Subtotal, true);
    if (nVentes > 0) addLine(Textes["LC_TotalVente"], ventes, 0, T::Subtotal, true);
    Ajouter(MoisRecettes, ventes);
    Ajouter(MoisDepenses, achats);
    MonthArray net;
    for (int m = 0; m < kMonths; ++m) net[m] = achats[m] - ventes[m];
    addLine(Textes["LC_InvNet"], net, 1, T::GrandTotal, true);
}

void TreasuryTable::LignesPetitMat(const Source& s) {
    addLine(Textes["LC_PetitMat"], 1, T::SectionTitle);
    if (!s.farm->QVPetitMateriel) return;
    CL_TresoMens& petit = addLine(*s.farm->QVPetitMateriel, kValues, 1);
    petit.TitreLigne = Textes.smallEquipment;
    spread(petit, MoisTvaVer);
}

// The lines of one kind of financial record: a group title at the first record with
// a value, one line a record, then the subtotals of what came in and what went out.
template <class Record, class Schedule>
void TreasuryTable::recordLines(const CL_Vecteur<Record>& records, Schedule schedule, const char* group,
                                const char* inflowCaption, const char* outflowCaption, bool inflowFirst) {
    MonthArray inflows = {}, outflows = {};
    int inflowCount = 0, outflowCount = 0;
    bool titled = false;
    for (const Record* r : records) {
        if (!r || r->Pour == 'P') continue;  // private: outside the farm's treasury
        MonthArray in, out;
        zero(in);
        zero(out);
        schedule(*r, An0, in, out);
        const bool hasIn = NonNul(in), hasOut = NonNul(out);
        if (!hasIn && !hasOut) continue;
        if (!titled) {
            addLine(Textes[group], 0, T::GroupTitle);
            titled = true;
        }
        addLine(r->Nom, in, out, 0, T::ItemRow);
        Ajouter(inflows, in);
        Ajouter(outflows, out);
        inflowCount += hasIn;
        outflowCount += hasOut;
    }
    auto inflowTotal = [&] {
        if (!inflowCount) return;
        addLine(Textes[inflowCaption], inflows, 0, T::Subtotal, true);
        Ajouter(MoisRecettes, inflows);
        Ajouter(MoisFinRecu, inflows);
    };
    auto outflowTotal = [&] {
        if (!outflowCount) return;
        addLine(Textes[outflowCaption], outflows, 1, T::Subtotal, true);
        Ajouter(MoisDepenses, outflows);
        Ajouter(MoisFinSorti, outflows);
    };
    if (inflowFirst) {
        inflowTotal();
        outflowTotal();
    } else {
        outflowTotal();
        inflowTotal();
    }
}

void TreasuryTable::LignesEmpLT(const Source& s) {
    recordLines(s.farm->LesEmpruntsLT, farm::EcheancierEmpLTMois, "LC_EmpLT", "LC_TotNouvEmp", "LC_TotRemb", true);
}

void TreasuryTable::LignesEmpCT(const Source& s) {
    recordLines(s.farm->LesEmpruntsCT, farm::EcheancierEmpCTMois, "LC_EmpCT", "LC_TotNouvCT", "LC_TotRembCT", true);
}

void TreasuryTable::LignesPlact(const Source& s) {
    recordLines(s.farm->LesPlacements, farm::EcheancierPlactMois, "LC_Plact", "LC_PlactRes", "LC_PlactTot", false);
}

void TreasuryTable::LignesSub(const Source& s) {
    MonthArray total;
    zero(total);
    bool place = false;
    for (const CL_Sub* sub : s.farm->LesSubventions) {
        if (!sub) continue;
        const int m = farm::DecalageMois(An0, sub->AReal, sub->MReal);
        if (!insideTable(m)) continue;
        if (!place) {
            addLine(Textes["LC_Subvention"], 0, T::GroupTitle);
            place = true;
        }
        addLine(sub->Nom, sub->Montant, m, 0.0f, 0, 0, T::ItemRow);
        total[m] += sub->Montant;
    }
    if (place) addLine(Textes["LC_SubTot"], total, 0, T::Subtotal, true);
    Ajouter(MoisRecettes, total);
    Ajouter(MoisFinRecu, total);
}

void TreasuryTable::financeLines(const Source& s, const char* totalRecu, const char* totalSorti) {
    addLine(Textes["LC_Finance"], 0, T::SectionTitle);
    LignesEmpLT(s);
    LignesEmpCT(s);
    LignesSub(s);
    LignesPlact(s);
    addLine(Textes[totalRecu], MoisFinRecu, 0, T::GrandTotal, true);
    addLine(Textes[totalSorti], MoisFinSorti, 1, T::GrandTotal, true);
}

// ---------------------------------------------------------------- VAT and balance

void TreasuryTable::LignesTva(const Source& s) {
    // The yearly account takes the calendar years of the spread months; a farm without
    // results gets its instalments from an account of the table's own.
    CL_TvaEnt propre;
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
    calc::CalculTva(compte, s.farm->TvaIni);
    for (int y = 0; y < 10; ++y) {
        MoisAcompte[12 * y + 1] = compte.AcompteFev[y];
        MoisAcompte[12 * y + 4] = compte.AcompteMai[y];
        MoisAcompte[12 * y + 7] = compte.AcompteAout[y];
        MoisAcompte[12 * y + 10] = compte.AcompteNov[y];
        MoisRegul[12 * y + 4] = compte.Regularisation[y];
        MoisRemb[12 * y + 4] = compte.Remboursement[y];
    }
    addLine(Textes["LC_Tva"], 0, T::SectionTitle);
    addLine(Textes["LC_TvaEnc"], MoisTvaEnc, 0, T::VatRow, false);
    addLine(Textes["LC_TvaVer"], MoisTvaVer, 1, T::VatRow, false);
    addLine(Textes["LC_TvaAc"], MoisAcompte, 1, T::VatRow, true);
    addLine(Textes["LC_TvaReg"], MoisRegul, 1, T::VatRow, true);
    addLine(Textes["LC_TvaRemb"], MoisRemb, 0, T::VatRow, true);
    MonthArray solde;
    for (int m = 0; m < kMonths; ++m)
        solde[m] = MoisTvaEnc[m] - MoisTvaVer[m] - MoisAcompte[m] - MoisRegul[m] + MoisRemb[m];
    addLine(Textes["LC_TvaSolde"], solde, 0, T::GrandTotal, true);
}

void TreasuryTable::LignesSolde(const Source& s) {
    for (int m = 0; m < kMonths; ++m) {
        MoisRecettes[m] += MoisTvaEnc[m] + MoisRemb[m];
        MoisDepenses[m] += MoisTvaVer[m] + MoisAcompte[m] + MoisRegul[m];
        MoisSolde[m] = MoisRecettes[m] - MoisDepenses[m];
        MoisSoldeCumule[m] = (m == 0 ? s.farm->TresoIni : MoisSoldeCumule[m - 1]) + MoisSolde[m];
    }
    addLine(Textes["LC_TotRec"], MoisRecettes, 0, T::GrandTotal, false);
    addLine(Textes["LC_TotDep"], MoisDepenses, 1, T::GrandTotal, false);
    addLine(Textes["LC_Solde"], MoisSolde, 0, T::GrandTotal, false);
    addLine(Textes["LC_SoldeCumul"], MoisSoldeCumule, 0, T::GrandTotal, false);
}

void TreasuryTable::LignesOcccPlact(const CL_PossibOcPlact& settings) {
    pass_ = std::make_unique<OverdraftPass>(overdraftPassOver(MoisSoldeCumule, settings));
    const OverdraftPass& p = *pass_;
    std::copy(p.afterOverdraft, p.afterOverdraft + kMonths, MoisApOccc);
    std::copy(p.afterPlacement, p.afterPlacement + kMonths, MoisApPlact);
    // Month q shows the interest charged or earned in q: the one computed on q - 1.
    MonthArray int1, int2, intPlact;
    std::copy(p.tier1Interest, p.tier1Interest + kMonths, int1);
    std::copy(p.tier2Interest, p.tier2Interest + kMonths, int2);
    std::copy(p.placementInterest, p.placementInterest + kMonths, intPlact);
    if (NatureTreso == kShortList) {
        target_ = &shortList;
        addLine(Textes["LC_SoldeCumul"], MoisSoldeCumule, 0, T::GrandTotal, false);
        if (p.tier1Used) {
            addLine(Textes["LC_Oc1"], p.tier1, 0, T::Subtotal, false);
            addLine(Textes["LC_Oc1Int"], int1, 1, T::Subtotal, false);
        }
        if (p.tier2Used) {
            addLine(Textes["LC_Oc2"], p.tier2, 0, T::Subtotal, false);
            addLine(Textes["LC_Oc1Int"], int2, 1, T::Subtotal, false);
        }
    }
    if (p.tier1Used) {
        addLine(Textes["LC_OcccInt"], p.interestCharged, 1, T::Subtotal, false);
        addLine(Textes["LC_Occc"], p.overdraft, 0, T::Subtotal, false);
        addLine(Textes["LC_SolApOccc"], MoisApOccc, 0, T::GrandTotal, false);
    }
    if (p.placementUsed) {
        addLine(Textes["LC_PlactInt"], intPlact, 0, T::Subtotal, false);
        addLine(Textes["LC_Plact"], p.Place, 0, T::Subtotal, false);
        addLine(Textes["LC_SoldeApPlact"], MoisApPlact, 0, T::GrandTotal, false);
    }
    target_ = &Lignes;
}

// ---------------------------------------------------------------- display

bool TreasuryTable::isShown(int modeAff, bool quant, int type) {
    if (quant) return type != T::Subtotal && type != T::FamilyTotal && type != T::GrandTotal;
    switch (modeAff) {
    case kSemiDetailed:
        return type != T::ItemRow && type != T::GroupTitle && type != T::VatRow;
    case kSynthesis:
        return type == T::FamilyTotal || type == T::GrandTotal;
    default:
        return true;
    }
}

void TreasuryTable::TitresMois(int premiere) {
    std::string title;
    for (int i = 0; i < 10; ++i) {
        const std::string year = std::to_string(An0 + i);
        for (int j = 1; j <= 12; ++j) {
            title.assign(Textes.monthNames[j - 1]).append("  ").append(year);
            Grille.copyCell(premiere + 12 * i + j - 1, 0, title);
        }
    }
}

bool TreasuryTable::show(int decimals) {
    shownDecimals = decimals;
    const bool quant = ValQuant == kQuantities;
    const bool courte = NatureTreso == kShortList && ModeAff == kShortList && !quant;
    const auto& source = courte ? shortList : Lignes;
    std::vector<CL_TresoMens*> montrees;
    for (const auto& l : source)
        if (courte || isShown(ModeAff, quant, l->TypeLigne)) montrees.push_back(l.get());
    Grille.reset(quant ? kQuantityColumns : kValueColumns, static_cast<int>(montrees.size()) + 2);
    rowLines.assign(montrees.size() + 2, nullptr);
    TitresMois(quant ? kFirstQuantityMonthColumn : kFirstValueMonthColumn);
    bool connues = true;
    for (size_t i = 0; i < montrees.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        rowLines[row] = montrees[i];
        connues &= quant ? montrees[i]->AffGrilleQuant(Grille, row, decimals, numberTexts_.get())
                         : montrees[i]->AffGrille(Grille, row, decimals, numberTexts_.get());
    }
    return connues;
}

// ---------------------------------------------------------------- marks

void TreasuryTable::toggleMark(int ligne) {
    if (ligne <= 0 || ligne >= static_cast<int>(rowLines.size()) || !rowLines[ligne]) return;
    CL_TresoMens& l = *rowLines[ligne];
    const int col = ValQuant == kQuantities ? 2 : 1;
    if (Grille.cell(col, ligne) == "X") {
        Grille.setCell(col, ligne, " ");
        l.Marque = ' ';
    } else {
        Grille.setCell(col, ligne, "X");
        l.Marque = 'G';
    }
}

void TreasuryTable::clearMarks() {
    const int col = ValQuant == kQuantities ? 2 : 1;
    for (size_t r = 0; r < rowLines.size(); ++r)
        if (rowLines[r]) {
            Grille.setCell(col, static_cast<int>(r), " ");
            rowLines[r]->Marque = ' ';
        }
}

bool TreasuryTable::checkMarks(Dialogs& dialogs) const {
    for (const CL_TresoMens* l : rowLines)
        if (l && l->TypeLigne != T::GroupTitle && l->TypeLigne != T::SectionTitle && l->Marque != ' ') return true;
    dialogs.message(Textes.noMarkedLine, "", Dialogs::Buttons::Ok, Dialogs::Icon::Information);
    return false;
}

int TreasuryTable::plus12(int colonne) { return colonne + 12 <= 110 ? colonne + 12 : colonne; }
int TreasuryTable::minus12(int colonne) { return colonne - 12 > 1 ? colonne - 12 : colonne; }

}  // namespace tarvel::treasury
