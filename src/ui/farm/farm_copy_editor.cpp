// The fill and copy commands of the farm form and the memo's keys.

#include <cctype>

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/farm_values.h"
#include "calc/item_formulas.h"
#include "common/dialogs.h"
#include "common/text.h"
#include "farm/farm_cell_control.h"
#include "farm/farm_entry_editor.h"
#include "farm/farm_record_lists.h"
#include "forms/cell_texts.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_EnCours.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_PolStock.h"
#include "model/CL_Sub.h"
#include "model/CL_Tva.h"

namespace tarvel::ui {

namespace section = farm::section;

namespace {

constexpr const char* kCopyRightForgotten = "AgriSaisieReport RepDroit Oubli";
constexpr const char* kCopyDownForgotten = "AgriSaisieReport RepBas Oubli";
constexpr const char* kEmptyForgotten = "AgriSaisieVideTout Oubli";

// Months between a loan's realisation and its first repayment, by the frequency letter.
int repaymentPeriod(char frequency) {
    switch (std::toupper(static_cast<unsigned char>(frequency))) {
    case 'A': return 12;
    case 'S': return 6;
    case 'T': return 3;
    case 'M': return 1;
    default: return 0;
    }
}

}  // namespace

// ----- copy right

bool FarmEntryEditor::copyFormulasRight(int row, int year, bool emptyYearsToo) {
    CL_Formule* line = formulaOfRow(row);
    if (!line || !draftFarm() || year < 0 || year >= CL_Formule::NbAnnees) return false;
    const calc::CalculationContext ctx = draftContext(services_.hooks);
    if (!line->Prog[year]) {
        memo_ = text::trimmed(memo_);
        if (!calc::CompileMemo(ctx, *line, year, memo_, farmGrid_.section)) return false;
        memoTyped_ = false;
        showModified(true);
    }
    // The following years share the year's program: one program, pointed at by each.
    bool shared = false;
    for (int y = year + 1; y < CL_Formule::NbAnnees; ++y)
        if (ReportTout || (emptyYearsToo && !line->Prog[y])) {
            shared = shared || line->Prog[y] != line->Prog[year];
            line->replaceProgram(y, line->Prog[year]);
        }
    if (shared || ReportTout) showModified(true);
    {
        calc::CompilerContext onFarm(ctx);
        FormulaNamed named(ctx.compiler, calc::formulaName(*line));
        for (int y = year; y < CL_Formule::NbAnnees; ++y)
            if (line->Prog[y]) ctx.compiler.Calcul(line->Prog[y], y, y + 1, line->Valeur);
    }
    for (int y = year; y < CL_Formule::NbAnnees; ++y) grid_.setCell(4 + y, row, Aff(line->Valeur[y], 0));
    return true;
}

void FarmEntryEditor::copyFormulaRowsRight(bool everyRow) {
    const int x = grid_.Col(), y = grid_.Row();
    if (x < 4) return;
    takeGridTexts();
    // A row whose formula does not compile stops the walk; the rows before keep theirs.
    const int last = everyRow ? grid_.RowCount() - 1 : y;
    for (int r = y; r <= last && formulaOfRow(r); ++r)
        if (!copyFormulasRight(r, x - 4, !everyRow)) break;
    MemoCell(x, y);
}

bool FarmEntryEditor::startCopy() {
    if (!farm()) return false;
    // The cell being edited is controlled first: a refused one stops the command.
    if (!DerniereCell()) return false;
    GrilleCourante = &grid_;
    return true;
}

bool FarmEntryEditor::startCopyRight(bool everyRow) {
    if (!startCopy()) return false;
    if (!farm::isFormulaSection(section())) return true;
    copyFormulaRowsRight(everyRow);
    return false;
}

void FarmEntryEditor::BtReportDroitClick() {
    if (!startCopyRight(false)) return;
    const int s = section(), x = grid_.Col(), y = grid_.Row();
    int first = 3, decimals = 0;
    switch (s) {
    case section::Crops:
    case section::Animals:
    case section::Variables: decimals = 2; break;
    case section::PastValues: first = 0; break;
    case section::FinanceSummary: first = y == 1 || y == 5 ? 3 : 4; break;
    case section::AssetSummary: first = y == 1 ? 3 : 4; break;
    case section::InitialStocks: decimals = y % 2 == 1 ? 0 : 2; break;  // item rows odd, cost prices even
    case section::LongLoans: {
        if (x != 9 && x != 10) return;
        int month = 0, year = 0;
        if (!GrilleMoisAn(9, y, month, year)) return;
        const std::string type = text::trimmed(GrilleStr(8, y));
        month += repaymentPeriod(type.size() > 1 ? type[1] : ' ');
        if (month > 12) {
            month -= 12;
            ++year;
        }
        grid_.setCell(10, y, AffMoisAn(month, year));
        showModified(true);
        return;
    }
    default: tell(kCopyRightForgotten); return;
    }
    if (x < first) return;
    ReportDroitFloat(grid_, decimals);
}

void FarmEntryEditor::BtRepToutDroitClick() {
    if (!startCopyRight(true)) return;
    const int s = section(), x = grid_.Col(), y = grid_.Row();
    if (s != section::Crops && s != section::Animals && s != section::Variables && s != section::PastValues) {
        tell(kCopyRightForgotten);
        return;
    }
    if (x < 4) return;
    ReAffFloat(x, y, 2);
    for (int r = y; r < grid_.RowCount(); ++r) {
        if (CellVide(3, r)) continue;
        grid_.setCursor(x, r);
        fillRight(grid_, grid_.ColCount() - 1);
    }
    grid_.setCursor(x, y);
    MemoCell(x, y);
}

// ----- copy down

std::vector<int> FarmEntryEditor::rowsFilledDown(int col, int lastRow, const std::function<bool(int row)>& skipRow) {
    std::vector<int> rows;
    const std::string text = grid_.Cells(col, grid_.Row());
    fillDown(grid_, col, lastRow, skipRow, [&](int r) {
        grid_.setCell(col, r, text);
        rows.push_back(r);
    });
    return rows;
}

void FarmEntryEditor::copyVatDown(const std::vector<int>& rows) {
    takeGridTexts();
    CL_0* source = farmGrid_.object(grid_.Row());
    if (!source) return;
    const bool assets = farmGrid_.section == section::Assets;
    CL_Tva* vat = assets ? static_cast<CL_Immo*>(source)->Tva : static_cast<CL_Petit*>(source)->Tva;
    const int no = assets ? static_cast<CL_Immo*>(source)->NoTva : static_cast<CL_Petit*>(source)->NoTva;
    for (int r : rows) {
        // A row that only now gets a text gets its record, so the rate reaches the farm.
        CL_0* target = farmGrid_.object(r) ? farmGrid_.object(r) : farm::rowObjectForEdit(farmGrid_, r);
        if (!target) continue;
        if (assets) {
            static_cast<CL_Immo*>(target)->Tva = vat;
            static_cast<CL_Immo*>(target)->NoTva = no;
        } else {
            static_cast<CL_Petit*>(target)->Tva = vat;
            static_cast<CL_Petit*>(target)->NoTva = no;
        }
    }
    noteNamedRecords();
    showFarmGrid();
}

void FarmEntryEditor::BtReportBasClick() {
    if (!startCopy()) return;
    const int s = section(), x = grid_.Col(), y = grid_.Row();
    const int last = grid_.RowCount() - 1;
    const auto nameBlank = [this](int r) { return CellVide(2, r); };
    const auto rowEmpty = [this](int r) { return LigneVide(r, 1); };
    switch (s) {
    case section::Crops:
        if (x >= 4) fillDown(grid_, x, last, nameBlank);
        break;
    case section::Perennials:
    case section::ShortLoans:
        if (x >= 2) fillDown(grid_, x, last, nameBlank);
        break;
    case section::LongLoans:
        if (!CellVide(x, y)) fillDown(grid_, x, grid_.RowCount() - 3);
        break;
    case section::Overdrafts: {
        std::vector<int> rows = rowsFilledDown(x, last, rowEmpty);
        rows.push_back(y);
        takeGridTexts();
        for (int r : rows) grid_.setCell(4, r, farm::overdraftCostText(farmGrid_, r));
        break;
    }
    case section::Assets:
        if (x >= 1 && x <= 3) {
            tell(windowText("L_ErrRepImpo"));
            break;
        }
        if (!grid_.payload(0, y).address()) {
            tell(windowText("L_ErrPasImmo"));
            break;
        }
        if (x == 7)
            copyVatDown(rowsFilledDown(x, last, rowEmpty));
        else if ((x >= 4 && x <= 6) || x == 8 || x == 9)
            fillDown(grid_, x, last, rowEmpty);
        break;
    case section::SmallEquipment: {
        if (x != 3) break;
        // The value goes into the records at once: a text that is no number stops here.
        const std::optional<forms::NumberField> field = farm::numberField(s, x, y);
        const std::optional<double> value = field ? GrilleNombre(x, y, *field) : std::nullopt;
        if (!value) break;
        takeGridTexts();
        for (int r : rowsFilledDown(x, last))
            if (auto* e = farmGrid_.objectAs<CL_Petit>(r)) e->ValAchat = static_cast<float>(*value);
        break;
    }
    case section::Debts:
    case section::Receivables:
    case section::PastValues:
        if (x >= 3) fillDown(grid_, x, last, [this](int r) { return !grid_.payload(0, r).address(); });
        break;
    case section::InitialStocks:
        if (x != 2) fillDown(grid_, x, last, rowEmpty);
        break;
    case section::StockPolicies:
        if (x >= 4) fillDown(grid_, x, last, rowEmpty);
        break;
    default: tell(kCopyDownForgotten); return;
    }
    MemoCell(x, y);
}

// ----- copy the row down

void FarmEntryEditor::RecopBasPerenne() {
    const int y = grid_.Row();
    for (int r = y + 1; r < grid_.RowCount() && !CellVide(2, r); ++r)
        for (int c = 2; c < grid_.ColCount(); ++c)
            if (PeutReporter(c, r)) grid_.setCell(c, r, grid_.Cells(c, y));
}

void FarmEntryEditor::BtRecopBasClick() {
    if (!startCopy()) return;
    const int s = section(), y = grid_.Row();
    if (s == section::Perennials) {
        RecopBasPerenne();
        MemoCell(grid_.Col(), y);
        return;
    }
    if (!screen_.copyRowEnabled) return;
    int last = grid_.RowCount() - 3;
    int first = 3;
    if (s == section::Overdrafts || s == section::SmallEquipment) last = 10;
    if (s == section::StockPolicies) last = grid_.RowCount() - 1;
    if (s == section::Overdrafts) first = 1;
    if (s == section::StockPolicies) first = 4;
    const int x = grid_.Col();
    if (s == section::Assets || s == section::SmallEquipment) {
        grid_.setCol(s == section::Assets ? 7 : 4);
        copyVatDown(rowsFilledDown(grid_.Col(), last));
        grid_.setCol(x);
    }
    if (s == section::Overdrafts) {
        takeGridTexts();
        grid_.setCell(4, y, farm::overdraftCostText(farmGrid_, y));
    }
    for (int c = first; c < grid_.ColCount(); ++c) {
        if (CellVide(c, y)) continue;
        showModified(true);
        fillDown(grid_, c, last);
    }
    MemoCell(x, y);
}

// ----- empty the table

void FarmEntryEditor::BtBnVideToutClick() {
    const int s = section();
    if (!draftFarm()) return;
    const bool purged = s == section::Crops || s == section::Perennials || s == section::Animals ||
                        s == section::Variables || s == section::Pluriannuals ||
                        (farm::isFormulaSection(s) && s != section::Products && s != section::Charges) ||
                        (s >= section::LongLoans && s <= section::Overdrafts) || s == section::Assets ||
                        s == section::Debts || s == section::Receivables || s == section::InitialStocks;
    const bool served = purged || s == section::FinanceSummary || s == section::AssetSummary ||
                        s == section::SmallEquipment || s == section::StockPolicies;
    // Nothing is asked where nothing would be emptied.
    if (!served) {
        tell(kEmptyForgotten);
        return;
    }
    if (services_.dialogs.message(windowText("L_JeffToutQ"), sharedText("L_EffaceT"), Dialogs::Buttons::YesNo,
                                  Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return;
    // The rows and the floating dialogs may point at what goes.
    if (closePickers) closePickers();
    showModified(true);
    // The farm's copy is emptied: the farm itself at the store that "Modifié !" asks for.
    CL_Agriculteur& copy = *draftFarm();
    if (purged) {
        farm::withSectionList(copy, s, [](auto& list) { list.purge(); });
    } else if (s == section::FinanceSummary || s == section::AssetSummary) {
        CL_Vecteur<CL_FN_Xp1>& lines = s == section::FinanceSummary ? copy.LesEmpGlobaux : copy.LesImmoGlobales;
        for (int i = 0; i < lines.Nbelt; ++i)
            for (float& v : lines[i]->Val) v = 0;
    } else if (s == section::SmallEquipment) {
        for (int i = 0; i < copy.LesPetitsMateriels.Nbelt; ++i) copy.LesPetitsMateriels[i]->ValAchat = 0;
    } else {
        calc::PurgerVentes(services_.data, copy);
    }
    refill();
}

// ----- the memo

void FarmEntryEditor::MemoKeyDown(char key) {
    if (farmWent() || !screen_.modifiable || !farm::isFormulaSection(section())) return;
    // Leaving the cell or storing the section runs the cell control, which takes the memo in.
    TexteCellule = "modifié";
    showModified(true);
    if (key == '\r' || key == '\n') memoToCurrentCell();
}

}  // namespace tarvel::ui
