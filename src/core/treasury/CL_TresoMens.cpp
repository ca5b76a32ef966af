#include "treasury/CL_TresoMens.h"

#include <cfloat>

#include "common/numbers.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"

using namespace tarvel::treasury;

namespace {

bool insideTable(int m) { return m >= 0 && m < kMonths; }

// The months of a line as a full array, with which months hold a value.
struct MoisLus {
    std::array<float, kMonths> value{};
    std::array<bool, kMonths> present{};
};

MoisLus lire(const CL_TresoMens& l) {
    MoisLus r;
    if (l.LesMois) {
        for (const CL_IntFloat& p : *l.LesMois)
            if (insideTable(p.Mois)) {
                r.value[p.Mois] += p.Valeur;
                r.present[p.Mois] = true;
            }
    } else if (l.ValMois) {
        r.value = *l.ValMois;
        for (int m = 0; m < kMonths; ++m) r.present[m] = r.value[m] != 0;
    }
    return r;
}

}  // namespace

CL_TresoMens::CL_TresoMens(const CL_QuanVal& quanVal, int mode, int sign)
    : TypeLigne(ItemRow), QuanVal(&quanVal), ModeQV(mode), Signe(sign), LesMois(std::in_place) {
    TitreLigne = quanVal.Item ? quanVal.Item->Nom : std::string("?");
}

CL_TresoMens::CL_TresoMens(std::string title, const MonthArray& values, int sign, int type, bool sparse)
    : TypeLigne(type), TitreLigne(std::move(title)), Signe(sign) {
    if (sparse) {
        LesMois.emplace();
        for (int m = 0; m < kMonths; ++m)
            if (values[m] != 0) LesMois->emplace_back(m, values[m]);
    } else {
        ValMois.emplace();
        std::copy(values, values + kMonths, ValMois->begin());
    }
}

CL_TresoMens::CL_TresoMens(std::string title, float inflow, int inflowMonth, float outflow, int outflowMonth,
                           int sign, int type)
    : TypeLigne(type), TitreLigne(std::move(title)), Signe(sign), LesMois(std::in_place) {
    if (outflow != 0) LesMois->emplace_back(outflowMonth, -outflow);
    if (inflow != 0) LesMois->emplace_back(inflowMonth, inflow);
}

CL_TresoMens::CL_TresoMens(std::string title, const MonthArray& inflows, const MonthArray& outflows, int sign, int type)
    : TypeLigne(type), TitreLigne(std::move(title)), Signe(sign), LesMois(std::in_place) {
    for (int m = 0; m < kMonths; ++m)
        if (inflows[m] != 0) LesMois->emplace_back(m, inflows[m]);
    for (int m = 0; m < kMonths; ++m)
        if (outflows[m] != 0) LesMois->emplace_back(m, -outflows[m]);
}

CL_TresoMens::CL_TresoMens(std::string title, int sign, int type)
    : TypeLigne(type), TitreLigne(std::move(title)), Signe(sign) {}

void CL_TresoMens::Repartir(MonthArray& tva) {
    if (!LesMois || !QuanVal) return;
    const CL_Item* item = QuanVal->Item;
    const float factor = ModeQV == kValues && item && item->Tva ? 0.01f * item->Tva->Taux : 0.0f;
    AvecValeurs = 0;
    const CL_ItemRepart* record = QuanVal->Repart;
    if (!record) return;
    for (int y = 0; y < CL_ItemRepart::kYears; ++y) {
        const bool values = ModeQV == kValues;
        const float montant = values ? QuanVal->Val[y] : QuanVal->Qte[y];
        const CL_Repart* cle = values ? record->RepartV[y] : record->RepartQ[y];
        if (!cle) continue;
        AvecValeurs = 1;
        for (const CL_IntFloat& p : cle->Detail) {
            const int i = p.Mois + 12 * y - 13;
            if (!insideTable(i)) continue;  // before the first January or after the last December
            const float v = montant * p.Valeur * 0.01f;
            LesMois->emplace_back(i, v);
            if (factor != 0) tva[i] += v * factor;
        }
    }
}

void CL_TresoMens::AjouterA(MonthArray& dest) const {
    if (LesMois) {
        for (const CL_IntFloat& p : *LesMois)
            if (insideTable(p.Mois)) dest[p.Mois] += p.Valeur;
    } else if (ValMois) {
        for (int m = 0; m < kMonths; ++m) dest[m] += (*ValMois)[m];
    }
}

void CL_TresoMens::VersTableau(MonthArray& dest) const {
    std::fill(dest, dest + kMonths, 0.0f);
    AjouterA(dest);
}

void CL_TresoMens::MinMax(float& minimum, float& maximum, int first, int end) const {
    minimum = FLT_MAX;
    maximum = FLT_MIN;
    if (first < 0) first = 0;
    if (end > kMonths) end = kMonths;
    if (!LesMois && !ValMois) return;
    const MoisLus mois = lire(*this);
    for (int m = first; m < end; ++m) {
        if (LesMois && !mois.present[m]) continue;
        minimum = std::min(minimum, mois.value[m]);
        maximum = std::max(maximum, mois.value[m]);
    }
}

bool CL_TresoMens::monthValue(int m, float& value) const {
    value = 0;
    if (!insideTable(m)) return false;
    if (ValMois) {
        value = (*ValMois)[m];
        return value != 0;
    }
    bool present = false;
    if (LesMois)
        for (const CL_IntFloat& p : *LesMois)
            if (p.Mois == m) {
                value += p.Valeur;
                present = true;
            }
    return present;
}

std::string CL_TresoMens::title() const {
    switch (TypeLigne) {
    case Subtotal:
    case GroupTitle:
    case VatRow:
        return "   " + TitreLigne;
    case FamilyTotal:
        return TitreLigne + TotalSuffix;
    case ItemRow:
        return "      " + TitreLigne;
    case SectionTitle:
    case GrandTotal:
        return TitreLigne;
    default:
        return {};
    }
}

namespace {

// The text of a month's figure: found again among those of the table when it keeps them.
void setNumber(CellTable& grid, int col, int row, double value, int decimals, tarvel::numbers::NumberTexts* texts) {
    if (texts)
        grid.copyCell(col, row, texts->number(value, decimals));
    else
        grid.setCell(col, row, tarvel::numbers::formatNumber(value, decimals));
}

}  // namespace

bool CL_TresoMens::AffGrille(CellTable& grid, int ligne, int decimals, tarvel::numbers::NumberTexts* texts) const {
    const bool known = knownKind(TypeLigne);
    if (known) grid.setCell(0, ligne, title());
    if (!AvecValeurs) {
        grid.setCell(1, ligne, "?");
        return known;
    }
    grid.setCell(1, ligne, Marque == 'G' ? "X" : "");
    if (!known || TypeLigne == GroupTitle || TypeLigne == SectionTitle) return known;
    const MoisLus mois = lire(*this);
    for (int m = 0; m < kMonths; ++m)
        if (mois.present[m]) {
            const float v = Signe == 1 ? -mois.value[m] : mois.value[m];
            setNumber(grid, m + kFirstValueMonthColumn, ligne, v, decimals, texts);
        }
    return true;
}

bool CL_TresoMens::AffGrilleQuant(CellTable& grid, int ligne, int decimals,
                                  tarvel::numbers::NumberTexts* texts) const {
    const bool known = TypeLigne == ItemRow || TypeLigne == GroupTitle || TypeLigne == SectionTitle ||
                       TypeLigne == GrandTotal;
    if (known) grid.setCell(0, ligne, title());
    if (!AvecValeurs) {
        grid.setCell(2, ligne, "?");
        return known;
    }
    grid.setCell(2, ligne, Marque == 'G' ? "X" : "");
    if (TypeLigne == GroupTitle || TypeLigne == SectionTitle) return known;
    if (QuanVal && QuanVal->Item && QuanVal->Item->Systeme)
        grid.setCell(1, ligne, QuanVal->Item->Systeme->UTrans);
    const MoisLus mois = lire(*this);
    for (int m = 0; m < kMonths; ++m)
        if (mois.present[m])
            setNumber(grid, m + kFirstQuantityMonthColumn, ligne, mois.value[m], decimals, texts);
    return known;
}
