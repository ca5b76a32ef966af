#pragma once

#include <string_view>

struct CL_Bestiaux;

// Working record of one animal kind in one year of the herd being simulated:
// the numbers at the start and end of the year and every movement between.
// Each movement list holds at most three slots; slots 0 .. count-1 are in use.
struct CL_MvtAnnee {
    static constexpr int kSlots = 3;
    static constexpr int kBirthRows = 4;

    CL_Bestiaux* Animal = nullptr;
    int Debut = 0;
    int Fin = 0;
    int Ne = 0;
    int Mort = 0;

    int EffVente[kSlots] = {};
    int iVente = 0;
    int iVenteMax = -1;  // slot of the sale above the maximum; -1 none
    float PrixVente[kSlots] = {};
    int TotEffVente = 0;
    float TotValVente = 0;

    int EffAchat[kSlots] = {};
    int iAchat = 0;
    int iAchatPlan = -1;  // slot of the planned purchase; -1 none
    float PrixAchat[kSlots] = {};
    int TotEffAchat = 0;
    float TotValAchat = 0;

    int EffOr[kSlots] = {};     // entries from other kinds
    int LigneOr[kSlots] = {};   // row each entry comes from
    int iOr = 0;
    int EffDest[kSlots] = {};   // exits to other kinds
    int LigneDest[kSlots] = {}; // row each exit goes to
    int iDest = 0;

    unsigned char Repro = 0;           // 1 when the kind gives births
    int DonneLigne[kBirthRows] = {};   // rows receiving the births
    // Births per head (percent / 100), kept in double so that 27 % of 100 is 27.
    double DonneTaux[kBirthRows] = {};

    // Every number and price back to 0, the marks to -1; keeps the kind and the
    // birth parameters.
    void Raz();
    // Totals of sales and purchases, then the number at the end of the year.
    void CalculFin();
    // The animals that age out of the kind: the start plus purchases less sales,
    // deaths and exits; births and entries of the year stay.
    int Reste() const;
    // Slot for the sale above the maximum read from a stored movement; -1 when the
    // three slots hold other sales (the movement is then dropped and logged).
    int IndiceVente();
    // The same for the planned purchase.
    int IndiceAchat();
    // Compacts one slot list in order: "Dest" the entries, "Origine" the exits
    // (a slot stays when its number and row are > 0), "Vente" the sales (a slot
    // stays when its number is > 0). The sale above the maximum keeps its mark.
    void Tasse(std::string_view which);

    // Sums over the slots in use, and the number at the end of the year, computed
    // wide: three slots of the largest int overflow an int.
    long long sumSales() const;
    long long sumPurchases() const;
    long long sumEntries() const;
    long long sumExits() const;
    long long wideEnd() const;

    // Refills one slot list from `candidates` candidates in order: take(i, number,
    // second) gives candidate i's number and price or row, and whether it is kept.
    // The mark, when given, follows its slot (-1 when that slot goes); the slots
    // after the last kept are emptied. Gives the new count.
    template <class Second, class Take>
    static int keepSlots(int (&numbers)[kSlots], Second (&seconds)[kSlots], int candidates, int* mark, Take take) {
        int kept = 0;
        int newMark = -1;
        for (int i = 0; i < candidates; ++i) {
            int number = 0;
            Second second{};
            if (!take(i, number, second)) continue;
            if (mark && i == *mark) newMark = kept;
            numbers[kept] = number;
            seconds[kept] = second;
            ++kept;
        }
        for (int i = kept; i < kSlots; ++i) {
            numbers[i] = 0;
            seconds[i] = Second{};
        }
        if (mark) *mark = newMark;
        return kept;
    }
};

// Sums of head-counts can exceed an int on absurd data: they saturate instead.
int saturatedInt(long long value);
