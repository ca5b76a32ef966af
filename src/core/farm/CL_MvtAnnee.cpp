#include "farm/CL_MvtAnnee.h"

#include <climits>

#include "common/error_log.h"

int saturatedInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

namespace {

int clampedCount(int n) { return n < 0 ? 0 : (n > CL_MvtAnnee::kSlots ? CL_MvtAnnee::kSlots : n); }

long long sumOf(const int* values, int count) {
    long long s = 0;
    for (int i = 0; i < clampedCount(count); ++i) s += values[i];
    return s;
}

double valueOf(const int* numbers, const float* prices, int count) {
    double s = 0;
    for (int i = 0; i < clampedCount(count); ++i) s += static_cast<double>(numbers[i]) * prices[i];
    return s;
}

// Keeps the pairs that `keep` accepts, in order; returns the new count.
template <class Keep>
int compactPairs(int* numbers, int* rows, int count, Keep keep) {
    int kept = 0;
    for (int i = 0; i < clampedCount(count); ++i) {
        if (!keep(numbers[i], rows[i])) continue;
        numbers[kept] = numbers[i];
        rows[kept] = rows[i];
        ++kept;
    }
    for (int i = kept; i < CL_MvtAnnee::kSlots; ++i) numbers[i] = rows[i] = 0;
    return kept;
}

// A new slot marked as the one the simulation recomputes, or -1 when full.
int markedSlot(int& mark, int& count, const char* fullMessage) {
    if (count < 0) count = 0;
    if (mark >= 0 && mark < count) return mark;
    if (count >= CL_MvtAnnee::kSlots) {
        tarvel::errorLog().add(fullMessage);
        return -1;
    }
    mark = count++;
    return mark;
}

}  // namespace

void CL_MvtAnnee::Raz() {
    CL_Bestiaux* kind = Animal;
    unsigned char repro = Repro;
    int rows[kBirthRows];
    double rates[kBirthRows];
    for (int i = 0; i < kBirthRows; ++i) {
        rows[i] = DonneLigne[i];
        rates[i] = DonneTaux[i];
    }
    *this = CL_MvtAnnee();
    Animal = kind;
    Repro = repro;
    for (int i = 0; i < kBirthRows; ++i) {
        DonneLigne[i] = rows[i];
        DonneTaux[i] = rates[i];
    }
}

long long CL_MvtAnnee::sumSales() const { return sumOf(EffVente, iVente); }
long long CL_MvtAnnee::sumPurchases() const { return sumOf(EffAchat, iAchat); }
long long CL_MvtAnnee::sumEntries() const { return sumOf(EffOr, iOr); }
long long CL_MvtAnnee::sumExits() const { return sumOf(EffDest, iDest); }

long long CL_MvtAnnee::wideEnd() const {
    return static_cast<long long>(Debut) - sumSales() + sumPurchases() + sumEntries() + Ne - sumExits() - Mort;
}

void CL_MvtAnnee::CalculFin() {
    TotEffVente = saturatedInt(sumSales());
    TotValVente = static_cast<float>(valueOf(EffVente, PrixVente, iVente));
    TotEffAchat = saturatedInt(sumPurchases());
    TotValAchat = static_cast<float>(valueOf(EffAchat, PrixAchat, iAchat));
    Fin = saturatedInt(wideEnd());
}

int CL_MvtAnnee::Reste() const {
    long long reste = static_cast<long long>(Debut) + sumOf(EffAchat, iAchat) -
                      sumOf(EffVente, iVente) - Mort - sumOf(EffDest, iDest);
    return saturatedInt(reste);
}

int CL_MvtAnnee::IndiceVente() { return markedSlot(iVenteMax, iVente, "iVente>3"); }

int CL_MvtAnnee::IndiceAchat() { return markedSlot(iAchatPlan, iAchat, "iAchat>3"); }

void CL_MvtAnnee::Tasse(std::string_view which) {
    auto bothPositive = [](int number, int row) { return number > 0 && row > 0; };
    if (which == "Dest") {
        iOr = compactPairs(EffOr, LigneOr, iOr, bothPositive);
    } else if (which == "Origine") {
        iDest = compactPairs(EffDest, LigneDest, iDest, bothPositive);
    } else if (which == "Vente") {
        int kept = 0;
        int mark = -1;
        for (int i = 0; i < clampedCount(iVente); ++i) {
            if (EffVente[i] <= 0) continue;
            if (i == iVenteMax) mark = kept;
            EffVente[kept] = EffVente[i];
            PrixVente[kept] = PrixVente[i];
            ++kept;
        }
        for (int i = kept; i < kSlots; ++i) {
            EffVente[i] = 0;
            PrixVente[i] = 0;
        }
        iVente = kept;
        iVenteMax = mark;
    }
}
