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

// Keeps, in order, the slots that `keep` accepts.
template <class Second, class Keep>
int compactSlots(int (&numbers)[CL_MvtAnnee::kSlots], Second (&seconds)[CL_MvtAnnee::kSlots], int count, int* mark,
                 Keep keep) {
    return CL_MvtAnnee::keepSlots(numbers, seconds, clampedCount(count), mark, [&](int i, int& n, Second& s) {
        n = numbers[i];
        s = seconds[i];
        return keep(n, s);
    });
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
        iOr = compactSlots(EffOr, LigneOr, iOr, nullptr, bothPositive);
    } else if (which == "Origine") {
        iDest = compactSlots(EffDest, LigneDest, iDest, nullptr, bothPositive);
    } else if (which == "Vente") {
        iVente = compactSlots(EffVente, PrixVente, iVente, &iVenteMax, [](int number, float) { return number > 0; });
    }
}
