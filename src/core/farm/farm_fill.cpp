// Filling the farm grid from the farm, and the row objects that edits make.

#include <algorithm>

#include "common/error_log.h"
#include "common/text.h"
#include "farm/farm_entry.h"
#include "farm/farm_record_lists.h"
#include "farm/farm_row_copy.h"
#include "forms/cell_texts.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_EnCours.h"
#include "model/CL_Espece.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_PolStock.h"
#include "model/CL_Sub.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "model/row_links.h"

namespace tarvel::farm {

using forms::Aff;
using forms::Aff0;
using forms::AffCar;
using forms::AffEntier;
using forms::AffMoisAn;

std::string categoryName(const CL_Categorie* c) { return c ? c->Nom : std::string(); }

namespace {

bool hasPastValues(const CL_Elt* e) { return e && e->Passe; }

}  // namespace

bool anyPastValues(const DataSet& data) {
    for (const CL_Elt* e : data.V_Elt)
        if (hasPastValues(e)) return true;
    return false;
}

namespace {

// Puts the object into the row with status 'O' and numbers the row.
template <class T>
void showObject(FarmGrid& grid, int row, T* e) {
    grid.rows[row].object = e;
    statusOf(*e) = 'O';
    grid.set(0, row, std::to_string(row));
}

void fillValues(FarmGrid& grid, CL_Vecteur<CL_Valeur>& lines, bool variables) {
    grid.setRowCount(lines.Nbelt + 3);
    for (int i = 0; i < lines.Nbelt; ++i) {
        CL_Valeur* v = lines[i];
        const int r = i + 1;
        showObject(grid, r, v);
        if (variables) {
            if (v->Variable) {
                grid.set(2, r, v->Variable->Nom);
                grid.set(3, r, categoryName(v->Variable->Categorie));
            }
        } else if (v->Atelier) {
            grid.set(2, r, v->Atelier->Nom);
            grid.set(3, r, categoryName(v->Atelier->Categorie));
        }
        for (int y = 0; y < 10; ++y) {
            // A variable's 0 leaves its cell as the layout made it.
            if (variables && v->Valeur[y] == 0) continue;
            grid.set(4 + y, r, Aff(v->Valeur[y], 2));
        }
    }
}

void fillFormulas(FarmGrid& grid, CL_Vecteur<CL_Formule>& lines, const CL_Vecteur<CL_Categorie>* categories) {
    grid.setRowCount(lines.Nbelt + 3);
    if (!categories) return;
    int r = 0;
    for (CL_Categorie* cat : *categories) {
        for (CL_Formule* f : lines) {
            if (!f->Item || f->Item->Categorie != cat) continue;
            ++r;
            showObject(grid, r, f);
            if (f->Origine == 'C') grid.set(1, r, "C");
            grid.set(2, r, f->Item->Nom);
            grid.set(3, r, categoryName(cat));
            for (int y = 0; y < 10; ++y)
                if (f->Valeur[y] != 0) grid.set(4 + y, r, Aff(f->Valeur[y], 0));
        }
    }
}

void fillPlantings(FarmGrid& grid, CL_Vecteur<CL_Verger>& lines, const FarmEntryContext& ctx, bool perennials) {
    grid.setRowCount(lines.Nbelt + 3);
    for (int i = 0; i < lines.Nbelt; ++i) {
        CL_Verger* v = lines[i];
        if (!v->Atelier) continue;  // its row stays empty
        const int r = i + 1;
        showObject(grid, r, v);
        grid.set(2, r, v->Atelier->Nom);
        if (perennials) {
            const CL_Espece* species = ctx.data ? ctx.data->V_Espece.trouve(v->NoEspece) : nullptr;
            grid.set(3, r, species ? species->Nom : std::string());
        } else {
            grid.set(3, r, categoryName(v->Atelier->Categorie));
        }
        grid.set(4, r, Aff(v->Surface, 2));
        grid.set(5, r, AffEntier(v->AnPlant));
        const long long duration = static_cast<long long>(v->AnArr) - v->AnPlant;
        grid.set(6, r, perennials ? AffEntier(v->AnArr) : duration == 0 ? std::string() : std::to_string(duration));
    }
}

template <class T, class Writer>
void fillList(FarmGrid& grid, CL_Vecteur<T>& list, Writer write) {
    grid.setRowCount(list.Nbelt + 3);
    for (int i = 0; i < list.Nbelt; ++i) {
        showObject(grid, i + 1, list[i]);
        write(*list[i], i + 1);
    }
}

// A list of one line a year (overdrafts, small equipment): an empty list gets its
// ten lines, made by make(year index), new and empty; else each line is shown by
// show(line, year index).
template <class T, class Make, class Show>
void fillYearLines(FarmGrid& grid, CL_Vecteur<T>& lines, Make make, Show show) {
    if (lines.Nbelt == 0) {
        for (int i = 0; i < 10 && i + 1 < grid.rowCount(); ++i) {
            T* line = make(i);
            line->Flag = 'N';
            lines.insNouveau(line);
            grid.rows[i + 1].object = line;
        }
        return;
    }
    for (int i = 0; i < lines.Nbelt && i + 1 < grid.rowCount(); ++i) {
        T* line = lines[i];
        grid.rows[i + 1].object = line;
        line->Flag = 'O';
        show(*line, i);
    }
}

void fillSummary(FarmGrid& grid, CL_Vecteur<CL_FN_Xp1>& lines, bool finance) {
    const int n = finance ? EmpGlobal::lineCount : ImmoGlobale::lineCount;
    if (lines.Nbelt == 0) {
        fillEmptySummaryLines(lines, n);
        for (int i = 0; i < n && i < lines.Nbelt; ++i) grid.rows[i + 1].object = lines[i];
        return;
    }
    for (int i = 0; i < lines.Nbelt && i + 1 < grid.rowCount(); ++i) {
        CL_FN_Xp1* line = lines[i];
        const int r = i + 1;
        grid.rows[r].object = line;
        line->Flag = 'O';
        grid.set(0, r, std::to_string(r));
        const bool opening = i == 0 || (finance && i == EmpGlobal::DetteCT);
        const int count = opening ? 11 : 10;
        const int firstCol = opening ? 3 : 4;
        for (int k = 0; k < count; ++k) {
            if (finance && line->Val[k] == 0) continue;
            grid.set(firstCol + k, r, Aff(line->Val[k], 0));
        }
    }
}

std::string vatName(const CL_Tva* t) { return t ? t->Nom : std::string(); }

}  // namespace

namespace {

void fillSection(FarmGrid& grid, CL_Agriculteur& farm, const FarmEntryContext& ctx, std::string* message) {
    const int s = grid.section;
    const int An0 = ctx.An0;
    switch (s) {
    case section::Crops: fillValues(grid, farm.Assolement, false); return;
    case section::Animals: fillValues(grid, farm.LesAnimaux, false); return;
    case section::Variables: fillValues(grid, farm.LesVariables, true); return;
    case section::Perennials: fillPlantings(grid, farm.LesPerennes, ctx, true); return;
    case section::Pluriannuals: fillPlantings(grid, farm.LesVivriers, ctx, false); return;
    case section::LongLoans:
        fillList(grid, farm.LesEmpruntsLT, [&](CL_EmpLT& e, int r) {
            grid.setFrom(2, r, {e.Nom, Aff(e.Montant, 0), AffEntier(e.Duree), Aff0(e.Taux, 2)});
            // The second period shows only when there is one.
            if (e.Duree2 != 0) grid.setFrom(6, r, {AffEntier(e.Duree2), Aff0(e.Taux2, 2)});
            grid.setFrom(8, r, {e.Type, AffMoisAn(e.MReal, e.AReal), AffMoisAn(e.MRemb, e.ARemb), AffCar(e.Pour)});
        });
        return;
    case section::ShortLoans:
        fillList(grid, farm.LesEmpruntsCT, [&](CL_EmpCT& e, int r) {
            grid.setFrom(2, r, {e.Nom, Aff(e.Montant, 0), Aff0(e.Taux, 2), e.Type, AffMoisAn(e.MReal, e.AReal),
                                AffMoisAn(e.MRemb, e.ARemb), AffCar(e.Pour)});
        });
        return;
    case section::Subsidies:
        fillList(grid, farm.LesSubventions, [&](CL_Sub& e, int r) {
            grid.setFrom(2, r, {e.Nom, Aff(e.Montant, 0), AffMoisAn(e.MReal, e.AReal), AffEntier(e.Duree)});
        });
        return;
    case section::Placements:
        fillList(grid, farm.LesPlacements, [&](CL_Plact& e, int r) {
            grid.setFrom(2, r, {e.Nom, Aff(e.Montant, 0), Aff0(e.Taux, 2), AffCar(e.Type), AffMoisAn(e.MReal, e.AReal),
                                AffMoisAn(e.MTerme, e.ATerme), AffCar(e.Pour)});
        });
        return;
    case section::Overdrafts:
        fillYearLines(
            grid, farm.LesOccc,
            [](int i) {
                auto* line = new CL_Occc;
                line->Ex = i + 1;
                return line;
            },
            [&](CL_Occc& line, int i) {
                line.Ex = i + 1;
                grid.setFrom(0, i + 1, {AffEntier(An0 + i), Aff(line.Montant, 0), Aff(line.Pcent, 0),
                                        Aff(line.Taux, 2), Aff(line.Frais, 0)});
            });
        return;
    case section::FinanceSummary: fillSummary(grid, farm.LesEmpGlobaux, true); return;
    case section::AssetSummary: fillSummary(grid, farm.LesImmoGlobales, false); return;
    case section::Assets:
        fillList(grid, farm.LesMateriels, [&](CL_Immo& e, int r) {
            grid.setFrom(2, r, {e.Nom, Aff(e.ValAchat, 0), AffMoisAn(e.MAchat, e.AAchat), AffCar(e.TypeAmor),
                                AffEntier(e.Duree), vatName(e.Tva), Aff(e.ValVente, 0), AffMoisAn(e.MVente, e.AVente)});
        });
        return;
    case section::SmallEquipment: {
        CL_Tva* fixedAssetVat = ctx.data ? ctx.data->TvaImmo : nullptr;
        fillYearLines(
            grid, farm.LesPetitsMateriels,
            [fixedAssetVat](int) {
                auto* line = new CL_Petit;
                line->Tva = fixedAssetVat;
                line->NoTva = fixedAssetVat ? fixedAssetVat->No : 0;
                return line;
            },
            [&](CL_Petit& line, int i) {
                if (!line.Tva && fixedAssetVat) {
                    line.Tva = fixedAssetVat;
                    line.NoTva = fixedAssetVat->No;
                }
                grid.setFrom(2, i + 1, {AffEntier(An0 + i), Aff(line.ValAchat, 0), vatName(line.Tva)});
            });
        return;
    }
    case section::Debts:
    case section::Receivables:
        fillList(grid, s == section::Debts ? farm.LesDettes : farm.LesCreances, [&](CL_EnCours& e, int r) {
            grid.setFrom(2, r, {e.Item ? e.Item->Nom : std::string(), Aff(e.Valeur, 0), AffMoisAn(e.MPaie, e.APaie)});
        });
        return;
    case section::InitialStocks: {
        grid.setRowCount(2 * farm.LesStocks.Nbelt + 2);
        const std::string costTitle = ctx.texts ? ctx.texts(kWindowTexts, "L_PrixRevient") : std::string();
        for (int k = 0; k < farm.LesStocks.Nbelt; ++k) {
            CL_StockIni* stock = farm.LesStocks[k];
            const int r = 2 * k + 1;
            grid.rows[r].object = stock;
            stock->Flag = 'O';
            grid.set(0, r, std::to_string(k + 1));
            grid.set(2, r, stock->Item ? stock->Item->Nom : std::string());
            grid.set(2, r + 1, costTitle);
            for (int y = 0; y < 10; ++y) {
                grid.set(3 + y, r, Aff(stock->quantite[y], 0));
                grid.set(3 + y, r + 1, Aff(stock->prixRevient[y], 2));
            }
        }
        return;
    }
    case section::PastValues: {
        std::vector<CL_Elt*> withPast;
        if (ctx.data)
            for (CL_Elt* e : ctx.data->V_Elt)
                if (hasPastValues(e)) withPast.push_back(e);
        if (withPast.empty()) {
            if (message) *message = kNoPastValues;
            return;
        }
        grid.setRowCount(static_cast<int>(withPast.size()) + 1);
        for (int k = 0; k < 5; ++k) grid.set(3 + k, 0, AffEntier(An0 - 5 + k));
        for (int i = 0; i < static_cast<int>(withPast.size()); ++i) {
            CL_Elt* e = withPast[i];
            const int r = i + 1;
            grid.rows[r].element = e;
            grid.set(0, r, e->NomPoste);
            grid.set(1, r, e->NomCat);
            grid.set(2, r, e->Nom);
            for (int k = 0; k < 5; ++k) grid.set(3 + k, r, Aff(e->Passe[k], 0));
        }
        return;
    }
    case section::StockPolicies:
        grid.setRowCount(farm.LesPolitiquesStockage.Nbelt + 3);
        for (int i = 0; i < farm.LesPolitiquesStockage.Nbelt; ++i) {
            farm.LesPolitiquesStockage[i]->Flag = 'O';
            stockPolicyToGrid(*farm.LesPolitiquesStockage[i], grid, i + 1);
        }
        return;
    default:
        if (isFormulaSection(s)) {
            fillFormulas(grid, *formulaList(farm, s), formulaCategories(ctx.data, s));
            return;
        }
        if (message) *message = s == section::Notes ? kNoNotesFilling : kNoFilling;
        return;
    }
}

}  // namespace

void VersGrille(FarmGrid& grid, CL_Agriculteur& farm, const FarmEntryContext& ctx, std::string* message) {
    fillSection(grid, farm, ctx, message);
    // What each row showed: a cell still holding it keeps the model's full value.
    for (FarmRow& row : grid.rows) row.shown = row.cells;
}

CL_0* rowObjectForEdit(FarmGrid& grid, int row) {
    const int s = grid.section;
    if (row < 1 || row >= grid.rowCount()) return nullptr;
    if (s == section::InitialStocks && row % 2 == 0) return grid.object(row - 1);
    if (CL_0* o = grid.object(row)) {
        char& status = statusOf(s, *o);
        if (status != 'N') status = 'M';
        return o;
    }
    FarmRow& r = grid.rows[row];
    CL_0* made = nullptr;
    switch (s) {
    case section::LongLoans: made = adoptNew(r, new CL_EmpLT); break;
    case section::ShortLoans: made = adoptNew(r, new CL_EmpCT); break;
    case section::Subsidies: made = adoptNew(r, new CL_Sub); break;
    case section::Placements: made = adoptNew(r, new CL_Plact); break;
    case section::Overdrafts: made = adoptNew(r, new CL_Occc); break;
    case section::Assets: made = adoptNew(r, new CL_Immo); break;
    case section::SmallEquipment: made = adoptNew(r, new CL_Petit); break;
    case section::Debts:
    case section::Receivables: made = adoptNew(r, new CL_EnCours); break;
    case section::InitialStocks: made = adoptNew(r, new CL_StockIni); break;
    default: return nullptr;
    }
    if (s != section::Overdrafts) grid.set(0, row, std::to_string(row));
    return made;
}

std::string firstFormulaText(const FarmGrid& grid) {
    if (!isFormulaSection(grid.section)) return {};
    const auto* line = grid.objectAs<CL_Formule>(1);
    return line && line->Prog[0] ? line->Prog[0]->Texte : std::string();
}

int recordRow(const FarmGrid& grid, int row) {
    return grid.section == section::InitialStocks && row % 2 == 0 ? row - 1 : row;
}

RowDeletion rowDeletion(const FarmGrid& grid, int row) {
    const int s = grid.section;
    if (s == section::Overdrafts || s == section::FinanceSummary || s == section::AssetSummary ||
        s == section::PastValues)
        return RowDeletion::NotHere;
    row = recordRow(grid, row);
    const CL_0* o = grid.object(row);
    if (!o) return RowDeletion::NoObject;
    if (isFormulaSection(s) && s != section::Products && static_cast<const CL_Formule*>(o)->Origine == 'C')
        return RowDeletion::ComputedLine;
    return RowDeletion::Allowed;
}

void deleteRow(FarmGrid& grid, int row) {
    if (row < 1 || row >= grid.rowCount()) return;
    const int s = grid.section;
    row = recordRow(grid, row);  // the item and its cost-price row go together
    // A stock policy leaves with its row: the read-back rebuilds the list from the rows.
    if (CL_0* o = grid.object(row); o && !grid.rows[row].pending && s != section::StockPolicies) statusOf(s, *o) = 'S';
    grid.removeRows(row, s == section::InitialStocks ? 2 : 1);
}

namespace {

// The records of the dictionary an object of a row of the section names, as its
// links hold them (compared, never read).
struct Named {
    const CL_Atelier* activity = nullptr;
    const CL_Espece* species = nullptr;
    const CL_Item* item = nullptr;
    const CL_Tva* rate = nullptr;
};

Named namedRecords(int s, const CL_0& object) {
    Named named;
    switch (s) {
    case section::Crops:
    case section::Animals:
    case section::Variables: {
        const auto& line = static_cast<const CL_Valeur&>(object);
        named.activity = line.Atelier;
        named.item = line.Variable;
        break;
    }
    case section::Perennials:
    case section::Pluriannuals: {
        const auto& planting = static_cast<const CL_Verger&>(object);
        named.activity = planting.Atelier;
        named.species = planting.Espece;
        break;
    }
    case section::Assets: named.rate = static_cast<const CL_Immo&>(object).Tva; break;
    case section::SmallEquipment: named.rate = static_cast<const CL_Petit&>(object).Tva; break;
    case section::Debts:
    case section::Receivables: named.item = static_cast<const CL_EnCours&>(object).Item; break;
    case section::InitialStocks: named.item = static_cast<const CL_StockIni&>(object).Item; break;
    case section::StockPolicies: named.item = static_cast<const CL_PolStock&>(object).Item; break;
    default:
        if (isFormulaSection(s)) named.item = static_cast<const CL_Formule&>(object).Item;
        break;
    }
    return named;
}

// Each kind is checked only once records of it were removed since the links were noted.
template <class T>
bool linkThere(const model::RowLinks<T, const CL_0*>& links, const CL_0& object, const T* record,
               const DataSet& data) {
    return !links.due(data) || links.there(&object, record, data);
}

}  // namespace

std::vector<std::string> dropRowsNamingGone(FarmGrid& grid, const NamedLinks& links, const DataSet& data) {
    std::vector<std::string> gone;
    if (!links.activities.due(data) && !links.species.due(data) && !links.items.due(data) && !links.rates.due(data))
        return gone;
    // The name of a stock policy's row is its product, in column 1.
    const int nameCol = grid.section == section::StockPolicies ? 1 : 2;
    for (int r = 1; r < grid.rowCount();) {
        const FarmRow& row = grid.rows[static_cast<size_t>(r)];
        if (!row.pending || !row.object) {
            ++r;
            continue;
        }
        const Named named = namedRecords(grid.section, *row.object);
        if (linkThere(links.activities, *row.object, named.activity, data) &&
            linkThere(links.species, *row.object, named.species, data) &&
            linkThere(links.items, *row.object, named.item, data) &&
            linkThere(links.rates, *row.object, named.rate, data)) {
            ++r;
            continue;
        }
        const std::string& name = grid.text(nameCol, r);
        gone.push_back(text::trimmed(name).empty() ? std::to_string(r) : name);
        deleteRow(grid, r);
    }
    return gone;
}

void noteNamedRecords(const FarmGrid& grid, NamedLinks& links, const DataSet& data) {
    links.activities.restart(data);
    links.species.restart(data);
    links.items.restart(data);
    links.rates.restart(data);
    for (const FarmRow& row : grid.rows) {
        if (!row.pending || !row.object) continue;
        const Named named = namedRecords(grid.section, *row.object);
        links.activities.link(row.object, named.activity);
        links.species.link(row.object, named.species);
        links.items.link(row.object, named.item);
        links.rates.link(row.object, named.rate);
    }
}

void stockPolicyToGrid(CL_PolStock& policy, FarmGrid& grid, int row) {
    grid.rows[row].object = &policy;
    grid.set(0, row, std::to_string(row));
    const CL_Item* product = policy.Item;
    grid.set(1, row, product ? product->Nom : std::string());
    grid.set(2, row, product ? Aff(product->Prix, 2) : std::string());
    grid.set(3, row, product && product->Systeme ? product->Systeme->UTrans : std::string());
    const float values[4] = {policy.PcentStock, policy.MaxiStockable, policy.Prix, policy.PcentDecote};
    for (int k = 0; k < 4; ++k) grid.set(4 + k, row, values[k] == 0 ? std::string() : Aff(values[k], 0));
}

void stockPolicyFromGrid(CL_PolStock& policy, const FarmGrid& grid, int row) {
    // A cell still showing what the filling wrote keeps the policy's value (12.4 shows 12).
    policy.PcentStock = storedNumber(grid, 4, row, policy.PcentStock);
    policy.MaxiStockable = storedNumber(grid, 5, row, policy.MaxiStockable);
    policy.Prix = storedNumber(grid, 6, row, policy.Prix);
    policy.PcentDecote = storedNumber(grid, 7, row, policy.PcentDecote);
}

bool checkStockPolicy(const CL_PolStock& policy, const FarmGrid& grid, int row, std::string* line) {
    ErrorLog log;
    const bool ok = policy.Controle(storedNumber(grid, 4, row, policy.PcentStock), log);
    if (!ok && line && !log.lines().empty()) *line = log.lines().front();
    return ok;
}

}  // namespace tarvel::farm
