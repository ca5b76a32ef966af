/*
 * Fills the paired rate arrays of a conversion and multiplies a results record in place by
 * whichever array the caller passes. Rates go in year by year through setYearRate; confirmRates
 * must follow once year 9 is final, because it copies that year's values as they stand.
 * ConvertirRes then walks the record's lists and totals, scaling stored totals directly instead of
 * summing them again. Nothing in the record marks it as converted, so a second call multiplies the
 * amounts a second time.
 */
#include "calc/currency_conversion.h"

#include <unordered_set>

#include "calc/result_arrays.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

namespace tarvel::calc {

void setYearRate(CL_Conversion& conversion, int direction, int year, float rate) {
    // Index 10 is refused here too: that entry is filled by confirmRates.
    if (year < 0 || year >= 10) return;
    // A typed rate of 4 stores 4 in one array and 0.25 in the other; the test for 0 avoids the
    // division by zero.
    float inverse = rate == 0.0f ? 1.0f : 1.0f / rate;
    if (direction == 1) {
        conversion.EVF[year] = rate;
        conversion.FVE[year] = inverse;
    } else {
        conversion.FVE[year] = rate;
        conversion.EVF[year] = inverse;
    }
}

void confirmRates(CL_Conversion& conversion) {
    conversion.FVE[10] = conversion.FVE[9];
    conversion.EVF[10] = conversion.EVF[9];
}

namespace {

template <size_t N>
void multiply(float (&values)[N], const ConversionRates& rates) {
    // An array longer than the rates would read past their end, so it is refused at compile time.
    static_assert(N <= CL_Conversion::kFactors);
    for (size_t i = 0; i < N; ++i) values[i] *= rates[i];
}

// Leaves the eleventh value as it was, unlike multiply, which would scale all eleven.
void multiplyFirstTen(float (&values)[11], const ConversionRates& rates) {
    for (int i = 0; i < 10; ++i) values[i] *= rates[i];
}

// The externality halves may hold the very lines of the whole list: each line converts once.
void convertItemLines(CL_AgriRes::Lines* lines, const ConversionRates& rates, const CL_SystemeUnite* currency,
                      std::unordered_set<CL_QuanVal*>& done) {
    if (!lines) return;
    for (CL_QuanVal* line : *lines) {
        // insert reports false for a line already met: 100 at rate 2 becomes 200 once, not 400
        // when a second list holds the same line.
        if (!done.insert(line).second) continue;
        if (line->Item && line->Item->Systeme == currency) multiply(line->Qte, rates);
        multiply(line->Val, rates);
        multiplyFirstTen(line->Tab11, rates);
    }
}

void convertCategoryLines(CL_AgriRes::Lines* lines, const ConversionRates& rates) {
    if (!lines) return;
    // No set of converted lines is kept here, so a category line must sit in only one of the lists
    // passed.
    for (CL_QuanVal* line : *lines) multiply(line->Val, rates);
}

// The annuity, the capitalised and the prepaid interest are parts of the converted
// repayments and interest, so they convert with them and the totals stay consistent.
void convertLoans(CL_TotEmp* total, const ConversionRates& rates) {
    if (!total) return;
    multiply(total->Nouveau, rates);
    multiply(total->RembCap, rates);
    multiply(total->Interet, rates);
    multiply(total->Dette, rates);
    multiply(total->Annuite, rates);
    multiply(total->InteretCapitalise, rates);
    multiply(total->PrepaidInterest, rates);
}

void convertAssets(CL_TotImmo* total, const ConversionRates& rates) {
    if (!total) return;
    // Plain pointers lose the array length, hence the written ten; VResiduelle goes through
    // multiply, which takes the length from its type.
    for (float* a : {total->Achat, total->Vente, total->Amortissement, total->ValDetenue, total->TvaAchat,
                     total->TvaVente, total->ValCedee, total->ProdImmo})
        for (int i = 0; i < 10; ++i) a[i] *= rates[i];
    multiply(total->VResiduelle, rates);
}

}  // namespace

void ConvertirRes(CL_AgriRes& r, const ConversionRates& rates, const CL_SystemeUnite* currency) {
    // Shared by the ten item lists of this call, and gone when it returns.
    std::unordered_set<CL_QuanVal*> done;
    for (CL_AgriRes::Lines* lines : {r.QVProduit, r.QVCharge, r.QVExternalite, r.QVExtNeg, r.QVExtPos,
                                     r.QVChStruct, r.QVRecDiv, r.QVDepDiv, r.QVRecFam, r.QVDepFam})
        convertItemLines(lines, rates, currency, done);
    for (CL_AgriRes::Lines* lines :
         {r.CatProduit, r.CatCharge, r.CatChStruct, r.CatRecDiv, r.CatDepDiv, r.CatRecFam, r.CatDepFam})
        convertCategoryLines(lines, rates);

    multiply(r.TotProduit, rates);
    multiply(InvAniRepro(r), rates);
    multiply(InvAniAutre(r), rates);
    multiply(r.TotCharge, rates);
    multiply(r.TotRecDiv, rates);
    multiply(r.TotDepDiv, rates);
    multiply(r.TotChStruct, rates);
    multiply(r.TotRecFam, rates);
    multiply(r.TotDepFam, rates);

    for (CL_TotEmp* total : {r.EmpLTE, r.EmpCTE, r.EmpLTP, r.EmpCTP, r.AutreEmpLT, r.AutreEmpCT, r.EmpTotalE,
                             r.PlactE, r.PlactP})
        convertLoans(total, rates);
    for (CL_TotImmo* total : {r.Immo, r.Petit, r.ImmoGlobal, r.ImmoTotal}) convertAssets(total, rates);

    multiply(r.FraisOccc, rates);

    if (r.Tva)
        for (float* a : {r.Tva->Encaisse, r.Tva->Verse, r.Tva->AcompteAout, r.Tva->AcompteNov, r.Tva->AcompteFev,
                         r.Tva->AcompteMai, r.Tva->Remboursement, r.Tva->Regularisation, r.Tva->Solde})
            for (int i = 0; i < 10; ++i) a[i] *= rates[i];

    TresoIni(r) *= rates[0];
}

void RemplaceSysUnit(DataSet& data, CL_SystemeUnite* old, CL_SystemeUnite* replacement) {
    // Compares addresses: an item pointing at another object with equal contents is not changed.
    for (CL_Item* item : data.V_Produit)
        if (item->Systeme == old) item->Systeme = replacement;
    for (CL_Item* item : data.V_Charge)
        if (item->Systeme == old) item->Systeme = replacement;
}

}  // namespace tarvel::calc
