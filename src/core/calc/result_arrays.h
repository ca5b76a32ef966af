#pragma once

#include "model/CL_AgriRes.h"

// The arrays of a results record by what the calculation puts in them. The record names
// most of its arrays by the line of the balance sheet (Bilan n) or of the enterprise
// account (Ceg n) that shows them; the calculation and the windows that read its accounts
// use these names instead, so that each array is named once, here.
namespace tarvel::calc {

using YearValues = float[10];   // the ten simulated years
using DateValues = float[11];   // the opening, then the end of each year

// Animals.
inline YearValues& TotVenteAni(CL_AgriRes& r) { return r.Annexe1; }
inline YearValues& TotAchatAni(CL_AgriRes& r) { return r.Annexe2; }
inline DateValues& InvAniRepro(CL_AgriRes& r) { return r.Bilan2; }
inline DateValues& InvAniAutre(CL_AgriRes& r) { return r.Bilan6; }

// Stocks, advances in the ground, immobilised production and plantations.
inline DateValues& Stock(CL_AgriRes& r) { return r.Bilan4; }
inline DateValues& StockEnTerre(CL_AgriRes& r) { return r.Bilan5; }
inline YearValues& ProdImmo(CL_AgriRes& r) { return r.Ceg8; }
inline YearValues& ProdImmoFam(CL_AgriRes& r) { return r.Annexe4; }
inline YearValues& AmorPlant(CL_AgriRes& r) { return r.Ceg18; }
inline DateValues& ValPlant(CL_AgriRes& r) { return r.Bilan3; }
inline YearValues& PerteExcept(CL_AgriRes& r) { return r.Ceg10; }

// Cash.
inline YearValues& TotDep(CL_AgriRes& r) { return r.Annexe5; }
inline YearValues& TotRec(CL_AgriRes& r) { return r.Annexe6; }
inline float& TresoIni(CL_AgriRes& r) { return r.TresoDebut; }

// Income statement.
inline YearValues& SoldePrive(CL_AgriRes& r) { return r.Bilan15; }
inline YearValues& VarStock(CL_AgriRes& r) { return r.Ceg3; }
inline YearValues& VarStockEnTerre(CL_AgriRes& r) { return r.Ceg4; }
inline YearValues& VarInvRepro(CL_AgriRes& r) { return r.Ceg5; }
inline YearValues& VarInvAutre(CL_AgriRes& r) { return r.Ceg6; }
// Lines 0, 12 and 16 of the income statement: total products, total charges, total
// structure charges (their titles say so).
inline YearValues& CrProduit(CL_AgriRes& r) { return r.Ceg0; }
inline YearValues& CrCharge(CL_AgriRes& r) { return r.Ceg12; }
inline YearValues& CrChStruct(CL_AgriRes& r) { return r.Ceg16; }
inline YearValues& Resultat(CL_AgriRes& r) { return r.ResultatCeg; }
inline YearValues& Ebe(CL_AgriRes& r) { return r.EBE; }
inline YearValues& Caf(CL_AgriRes& r) { return r.CAF; }

// Balance sheet.
inline DateValues& Immobilisation(CL_AgriRes& r) { return r.Bilan0; }
inline DateValues& Tresorerie(CL_AgriRes& r) { return r.Bilan10; }
inline YearValues& Perte(CL_AgriRes& r) { return r.Bilan11; }
inline YearValues& Benefice(CL_AgriRes& r) { return r.Bilan21; }
inline DateValues& TotActif(CL_AgriRes& r) { return r.Bilan12; }
inline DateValues& TotPassif(CL_AgriRes& r) { return r.Bilan22; }
inline DateValues& Capital(CL_AgriRes& r) { return r.Bilan14; }
inline DateValues& CreanceTva(CL_AgriRes& r) { return r.Bilan8; }
inline DateValues& DetteTva(CL_AgriRes& r) { return r.Bilan19; }

}  // namespace tarvel::calc
