#include "model/result_lines.h"

#include "model/CL_AgriRes.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"

float* incomeStatementLine(CL_AgriRes& r, int line) {
    switch (line) {
        case 0: return r.Ceg0;
        case 1: return r.TotProduit;
        case 2: return r.TotRecDiv;
        case 3: return r.Ceg3;
        case 4: return r.Ceg4;
        case 5: return r.Ceg5;
        case 6: return r.Ceg6;
        case 7: return r.PlactE ? r.PlactE->Interet : nullptr;
        case 8: return r.Ceg8;
        case 9: return r.ImmoTotal ? r.ImmoTotal->Vente : nullptr;
        case 10: return r.Ceg10;
        case 11: return r.Sub ? r.Sub->Repris : nullptr;
        case 12: return r.Ceg12;
        case 13: return r.TotCharge;
        case 14: return r.TotDepDiv;
        case 15: return r.ImmoTotal ? r.ImmoTotal->ValCedee : nullptr;
        case 16: return r.Ceg16;
        case 17: return r.ImmoTotal ? r.ImmoTotal->Amortissement : nullptr;
        case 18: return r.Ceg18;
        case 19: return r.EmpLTE ? r.EmpLTE->Interet : nullptr;
        case 20: return r.EmpCTE ? r.EmpCTE->Interet : nullptr;
        case 21: return r.FraisOccc;
        case 22: return r.TotChStruct;
        case 23: return r.ResultatCeg;
        default: return nullptr;
    }
}

float* balanceSheetLine(CL_AgriRes& r, int line) {
    switch (line) {
        case 0: return r.Bilan0;
        case 1: return r.ImmoTotal ? r.ImmoTotal->VResiduelle : nullptr;
        case 2: return r.Bilan2;
        case 3: return r.Bilan3;
        case 4: return r.Bilan4;
        case 5: return r.Bilan5;
        case 6: return r.Bilan6;
        case 7: return r.PlactE ? r.PlactE->Dette : nullptr;
        case 8: return r.Bilan8;
        case 9: return r.Creance ? r.Creance->Encours : nullptr;
        case 10: return r.Bilan10;
        case 11: return r.Bilan11;
        case 12: return r.Bilan12;
        case 14: return r.Bilan14;
        case 15: return r.Bilan15;
        case 16: return r.Sub ? r.Sub->Reste : nullptr;
        case 17: return r.EmpLTE ? r.EmpLTE->Dette : nullptr;
        case 18: return r.EmpCTE ? r.EmpCTE->Dette : nullptr;
        case 19: return r.Bilan19;
        case 20: return r.Dette ? r.Dette->Encours : nullptr;
        case 21: return r.Bilan21;
        case 22: return r.Bilan22;
        default: return nullptr;
    }
}

bool inCategory(const CL_QuanVal& line, const CL_Categorie& cat) {
    if (!line.Item) return false;
    return line.Item->Categorie ? line.Item->Categorie == &cat : line.Item->NoCategorie == cat.No;
}

const CL_QuanVal* categoryLine(const CL_Vecteur<CL_QuanVal>* catLines, const CL_Categorie& cat) {
    if (!catLines) return nullptr;
    for (const CL_QuanVal* l : *catLines)
        if (l && (l->Categorie == &cat || l->No == cat.No)) return l;
    return nullptr;
}
