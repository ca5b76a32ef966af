/*
 * Makes, copies, empties, renews and frees the results record of one farm. The work goes through
 * tables of member pointers, so that each operation treats a whole family of lists or totals
 * alike. The constructors allocate every part and releaseParts frees them; between calculations,
 * raz empties the record in place, while clearForRenewal brings it back to its newly made state
 * except for the category lines that renew checks afterwards. The three externality lists may
 * share lines, so they go through deleteExternalityLines before any general purge.
 */
#include "model/CL_AgriRes.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

using Lines = CL_AgriRes::Lines;
using ListField = Lines* CL_AgriRes::*;

// The lists that raz empties; QVExternalite, QVExtNeg and QVExtPos are handled apart
// because the last two may hold lines of the first.
constexpr ListField plainItemLists[] = {
    &CL_AgriRes::QVProduit, &CL_AgriRes::QVCharge, &CL_AgriRes::QVChStruct,
    &CL_AgriRes::QVRecDiv,  &CL_AgriRes::QVDepDiv, &CL_AgriRes::QVRecFam,
    &CL_AgriRes::QVDepFam,
};

constexpr ListField categoryLists[] = {
    &CL_AgriRes::CatProduit, &CL_AgriRes::CatCharge,   &CL_AgriRes::CatExt1,
    &CL_AgriRes::CatExt2,    &CL_AgriRes::CatChStruct, &CL_AgriRes::CatRecDiv,
    &CL_AgriRes::CatDepDiv,  &CL_AgriRes::CatRecFam,   &CL_AgriRes::CatDepFam,
};

// Allocation, copying and release all walk this table, so each list of the record must stand in it
// exactly once. A list left out would stay null in a new record, and in a copy it would keep
// pointing at the list of the source.
constexpr ListField allLists[] = {
    &CL_AgriRes::QVProduit,  &CL_AgriRes::QVCharge,   &CL_AgriRes::QVExternalite,
    &CL_AgriRes::QVExtNeg,   &CL_AgriRes::QVExtPos,   &CL_AgriRes::QVChStruct,
    &CL_AgriRes::QVRecDiv,   &CL_AgriRes::QVDepDiv,   &CL_AgriRes::QVRecFam,
    &CL_AgriRes::QVDepFam,   &CL_AgriRes::QVVenteAni, &CL_AgriRes::QVAchatAni,
    &CL_AgriRes::CatProduit, &CL_AgriRes::CatCharge,  &CL_AgriRes::CatExt1,
    &CL_AgriRes::CatExt2,    &CL_AgriRes::CatChStruct, &CL_AgriRes::CatRecDiv,
    &CL_AgriRes::CatDepDiv,  &CL_AgriRes::CatRecFam,  &CL_AgriRes::CatDepFam,
};

constexpr CL_TotEmp* CL_AgriRes::* loanTotals[] = {
    &CL_AgriRes::EmpLTE,     &CL_AgriRes::EmpCTE,     &CL_AgriRes::EmpLTP,
    &CL_AgriRes::EmpCTP,     &CL_AgriRes::AutreEmpLT, &CL_AgriRes::AutreEmpCT,
    &CL_AgriRes::EmpTotalE,  &CL_AgriRes::EmpTotalP,  &CL_AgriRes::PlactE,
    &CL_AgriRes::PlactP,
};

constexpr CL_TotImmo* CL_AgriRes::* assetTotals[] = {
    &CL_AgriRes::Immo, &CL_AgriRes::Petit, &CL_AgriRes::ImmoGlobal, &CL_AgriRes::ImmoTotal,
};

constexpr CL_TotEnCours* CL_AgriRes::* outstandingTotals[] = {&CL_AgriRes::Creance,
                                                               &CL_AgriRes::Dette};

bool holds(const Lines* list, const CL_QuanVal* line) {
    return list && list->indexOf(line) >= 0;
}

// Deletes the lines of `list` that none of `owners` holds, then forgets them all.
void deleteLinesNotIn(Lines* list, std::initializer_list<const Lines*> owners) {
    // A line must stand at most once in `list`, as each place is deleted on its own. Lines held by
    // an owner are left for that owner's turn, and vide then drops the pointers without deleting.
    if (!list) return;
    for (CL_QuanVal* line : *list) {
        bool owned = std::any_of(owners.begin(), owners.end(),
                                 [line](const Lines* owner) { return holds(owner, line); });
        if (!owned) delete line;
    }
    list->vide();
}

// Deletes every line of the three externality lists exactly once.
void deleteExternalityLines(CL_AgriRes& r) {
    // The order matters: each list is compared with those not yet emptied. A line in all three is
    // passed over twice and deleted by the last purge; one in QVExtPos and QVExtNeg alone is
    // deleted on the second step. Emptying QVExternalite first would leave the other two with
    // pointers to deleted lines.
    deleteLinesNotIn(r.QVExtPos, {r.QVExternalite, r.QVExtNeg});
    deleteLinesNotIn(r.QVExtNeg, {r.QVExternalite});
    if (r.QVExternalite) r.QVExternalite->purge();
}

// The array's length picks the overload, so ten-value and eleven-value arrays are each cleared to
// their end.
void zero(float (&values)[10]) { std::fill_n(values, 10, 0.0f); }
void zero(float (&values)[11]) { std::fill_n(values, 11, 0.0f); }

}  // namespace

CL_AgriRes::CL_AgriRes() {
    // A constructor that throws gets no destructor call, so the parts already made are freed here.
    // Those not reached are still null, which releaseParts accepts.
    try {
        makeParts();
    } catch (...) {
        releaseParts();
        throw;
    }
}

CL_AgriRes::CL_AgriRes(const CL_AgriRes& other) {
    *this = other;  // arrays and TresoDebut; the owned pointers are replaced below
    // At this point the pointers are those of `other`. They must be null before anything is
    // allocated, or a failure in copyParts would make releaseParts free the parts of the source.
    for (ListField f : allLists) this->*f = nullptr;
    for (auto f : loanTotals) this->*f = nullptr;
    for (auto f : assetTotals) this->*f = nullptr;
    for (auto f : outstandingTotals) this->*f = nullptr;
    Sub = nullptr;
    Tva = nullptr;
    try {
        copyParts(other);
    } catch (...) {
        releaseParts();
        throw;
    }
}

CL_AgriRes::~CL_AgriRes() { releaseParts(); }

void CL_AgriRes::makeParts() {
    for (ListField f : allLists) this->*f = new Lines;
    for (auto f : loanTotals) this->*f = new CL_TotEmp;
    for (auto f : assetTotals) this->*f = new CL_TotImmo;
    Sub = new CL_TotSub;
    for (auto f : outstandingTotals) this->*f = new CL_TotEnCours;
    Tva = new CL_TvaEnt;
}

void CL_AgriRes::copyParts(const CL_AgriRes& other) {
    for (ListField f : allLists) this->*f = new Lines(*(other.*f));
    for (auto f : loanTotals) this->*f = new CL_TotEmp(*(other.*f));
    for (auto f : assetTotals) this->*f = new CL_TotImmo(*(other.*f));
    Sub = new CL_TotSub(*other.Sub);
    for (auto f : outstandingTotals) this->*f = new CL_TotEnCours(*(other.*f));
    Tva = new CL_TvaEnt(*other.Tva);
}

void CL_AgriRes::releaseParts() {
    // Must come before the loop, whose purge of QVExternalite would otherwise delete lines that
    // QVExtNeg or QVExtPos still hold. The loop then finds these three lists empty.
    deleteExternalityLines(*this);
    for (ListField f : allLists) {
        // A reference to the member itself, so that the null below is stored in the record.
        Lines*& list = this->*f;
        if (list) list->purge();
        delete list;
        list = nullptr;
    }
    for (auto f : loanTotals) {
        delete (this->*f);
        this->*f = nullptr;
    }
    for (auto f : assetTotals) {
        delete (this->*f);
        this->*f = nullptr;
    }
    delete Sub;
    Sub = nullptr;
    for (auto f : outstandingTotals) {
        delete (this->*f);
        this->*f = nullptr;
    }
    delete Tva;
    Tva = nullptr;
}

void CL_AgriRes::clearForRenewal() {
    deleteExternalityLines(*this);
    for (ListField f : plainItemLists) (this->*f)->purge();
    // CatExt1 and CatExt2 are emptied because renew has no categories for them and a new record
    // has them empty. The other seven category lists keep their lines for renewCategoryLines to
    // compare.
    for (ListField f : {&CL_AgriRes::QVVenteAni, &CL_AgriRes::QVAchatAni, &CL_AgriRes::CatExt1, &CL_AgriRes::CatExt2})
        (this->*f)->purge();
    for (ListField f : allLists) (this->*f)->NoX = 0;
    for (auto f : loanTotals) (this->*f)->raz();
    for (auto f : assetTotals) (this->*f)->raz();
    Sub->raz();
    for (auto f : outstandingTotals) (this->*f)->raz();
    Tva->raz();

    // Every array back to zero at once: the parts are put aside, the record takes a bare
    // one's fields, then its parts back.
    Lines* lists[std::size(allLists)];
    for (size_t i = 0; i < std::size(allLists); ++i) lists[i] = this->*allLists[i];
    CL_TotEmp* loans[std::size(loanTotals)];
    for (size_t i = 0; i < std::size(loanTotals); ++i) loans[i] = this->*loanTotals[i];
    CL_TotImmo* assets[std::size(assetTotals)];
    for (size_t i = 0; i < std::size(assetTotals); ++i) assets[i] = this->*assetTotals[i];
    CL_TotEnCours* outstanding[std::size(outstandingTotals)];
    for (size_t i = 0; i < std::size(outstandingTotals); ++i) outstanding[i] = this->*outstandingTotals[i];
    CL_TotSub* sub = Sub;
    CL_TvaEnt* tva = Tva;
    // The assignment below sets Renewals back to 0, so the count is kept aside with the parts.
    const unsigned long renewals = Renewals;

    *this = CL_AgriRes(Bare{});

    // The bare record had no parts, so its destructor freed nothing, and the assignment left this
    // record's pointers null. Each loop restores them by the index under which they were saved; a
    // part missed here would be leaked.
    for (size_t i = 0; i < std::size(allLists); ++i) this->*allLists[i] = lists[i];
    for (size_t i = 0; i < std::size(loanTotals); ++i) this->*loanTotals[i] = loans[i];
    for (size_t i = 0; i < std::size(assetTotals); ++i) this->*assetTotals[i] = assets[i];
    for (size_t i = 0; i < std::size(outstandingTotals); ++i) this->*outstandingTotals[i] = outstanding[i];
    Sub = sub;
    Tva = tva;
    Renewals = renewals + 1;
}

void CL_AgriRes::raz() {
    for (ListField f : plainItemLists) (this->*f)->purge();
    deleteExternalityLines(*this);

    for (ListField f : categoryLists) {
        // Only quantities and values are cleared: the number, the links, Tab11 and Flag stay as
        // they were. The lists must hold no null line.
        for (CL_QuanVal* line : *(this->*f)) {
            zero(line->Qte);
            zero(line->Val);
        }
    }

    zero(TotProduit);
    zero(TotCharge);
    zero(Annexe1);
    zero(Annexe2);
    zero(Bilan2);
    zero(Bilan6);
    zero(TotRecDiv);
    zero(TotDepDiv);
    zero(TotChStruct);
    zero(TotRecFam);
    zero(TotDepFam);
    zero(Bilan4);
    zero(Annexe3);
    zero(Bilan5);
    zero(Ceg8);
    zero(Annexe4);
    zero(Ceg18);
    zero(Bilan3);
    zero(Ceg10);

    // CL_TotEmp::ajoute adds to what is already there, so without this reset a new calculation
    // would pile its loans on the previous ones. raz also sets Vide back to 1.
    for (auto f : loanTotals) (this->*f)->raz();
    for (auto f : assetTotals) (this->*f)->raz();
    Sub->raz();
    for (auto f : outstandingTotals) (this->*f)->raz();

    zero(FraisOccc);
    zero(Marge);
    zero(Annexe5);
    zero(Annexe6);
    zero(Solde);
    zero(SoldeCumule);
    TresoDebut = 0;
}
