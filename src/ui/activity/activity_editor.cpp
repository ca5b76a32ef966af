/*
 * Moves one activity between the data model and the eleven tab grids of its window, checks what
 * was typed and has the file written. open() and activate() prepare the window, AfficheAtelier()
 * loads it, and tabChosen() has the tab left checked before PCChange() sets up the new one. Grids,
 * titles, settings and change marks are indexed by the tab number, which is also the grid's Tag.
 * Modifie and the line flags carry edits to the model, and needsToWrite_ remembers changes already
 * made there. Labour hours take their own path through the calendar list, BesTravEnCours and
 * newNeed_.
 */
#include "activity/activity_editor.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "activity/activity_grids.h"
#include "activity/activity_margin.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/numbers.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "datafile/CL_ES.h"
#include "dict/activity_rules.h"
#include "dict/vector_order.h"
#include "forms/cell_texts.h"
#include "forms/grid_row_editors.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;
using tarvel::platform::Payload;
namespace act = tarvel::activity;

namespace tarvel::ui {

namespace {

using Tab = ActivityEditor::Tab;

const char* const kOwn = "AtelierFrm";
const char* const kCreateEntry = "[...]";

// How the commands of the window act on each tab: the key filter of the grid's
// columns, the picker button (the list it opens, else disabled or hidden), and
// whether "Vider", copying to the right and the automatic new row act.
enum class Picker { Items, Off, Hidden };
// kTabs is indexed by tab number, so its rows must follow the order of the Tab enum; a new tab
// also needs a title in kTabTitles.
struct TabSettings {
    const char* typeCol;
    const char* columnDecimals;  // the decimals of its numbers, shown and typed alike
    Picker picker;
    const char* captionKey;  // the picker's caption (a shared text), with Picker::Items
    bool vider, reportDroit, ajoutAuto;
};

// A character stands for a column, counted from 0. The five 0 cover the columns before the first
// period and the N those that take numbers. IniGrille matches this by starting the periods at
// column 5, or at 6 for the volume charges, whose mask has six 0.
const char* const kItemCols = "00000NNNNNNNNNNNNNN";
const char* const kValueCols = "0NNNNNNNNNNNNNN";
// Quantities and hours with 2 decimals, amounts and counts without.
const char* const kItemDecimals = "     22222222222222";
const char* const kVolumeDecimals = "      22222222222222";
const char* const kHourDecimals = " 22222222222222";
const char* const kWholeDecimals = " 000000000000000000";
const TabSettings kTabs[ActivityEditor::kTabCount] = {
    /* kProduits */ {kItemCols, kItemDecimals, Picker::Items, "L_Produit", true, true, true},
    /* kCharges  */ {kItemCols, kItemDecimals, Picker::Items, "L_Charge", true, true, true},
    /* kVolume   */ {"000000NNNNNNNNNNNNNN", kVolumeDecimals, Picker::Items, "L_Charge", true, true,
                     true},
    /* kExter    */ {kItemCols, kItemDecimals, Picker::Items, "L_Exter", true, true, true},
    /* kAvance   */ {kValueCols, kWholeDecimals, Picker::Off, nullptr, false, false, true},
    /* kProdImmo */ {kValueCols, kWholeDecimals, Picker::Off, nullptr, false, false, true},
    /* kTravail  */ {kValueCols, kHourDecimals, Picker::Off, nullptr, true, true, false},
    /* kValInv   */ {kValueCols, kWholeDecimals, Picker::Hidden, nullptr, false, true, true},
    /* kPiedHa   */ {"NNNNNNNNNNNNNNNNNNN", kWholeDecimals, Picker::Hidden, nullptr, true, true, true},
    /* kProdPied */ {kItemCols, kItemDecimals, Picker::Items, "L_Produit", true, true, true},
    /* kChPied   */ {kItemCols, kItemDecimals, Picker::Items, "L_Charge", true, true, true},
};

// The tabs' captions until the tables give theirs (Windows-1252).
const char* const kTabTitles[ActivityEditor::kTabCount] = {
    "Produits", "Charges", "Charges f(quantit\xe9)", "Externalit\xe9s", "Avance", "Prod Immo",
    "Travail", "Val Inventaire", "Pied/ha", "Prod/Pied", "Ch/Pied"};

bool blank(const std::string& s) { return tarvel::forms::isBlankText(s); }

// Zero is shown as an empty cell, so a typed 0 comes back blank the next time the grid is loaded.
std::string valueText(float v, int decimals) {
    return v != 0.0f ? tarvel::numbers::formatNumber(v, decimals) : std::string();
}

// Writes back into a grid the cells of a table made from it.
void copyBack(GridModel& g, const CellTable& t) {
    // Stops at the smaller of the two sizes and writes just the cells that differ, leaving the
    // others untouched.
    for (int r = 0; r < t.RowCount && r < g.RowCount(); ++r)
        for (int c = 0; c < t.ColCount && c < g.ColCount(); ++c)
            if (g.Cells(c, r) != t.cell(c, r)) g.setCell(c, r, t.cell(c, r));
}

// Zero gives one space; VersGrille replaces it by "0" for the start when there is a duration.
std::string amountText(int n) { return n ? std::to_string(n) : std::string(" "); }

}  // namespace

ActivityEditor::ActivityEditor(platform::GridEntryForm& form, ActivityView& view, EditorServices services)
    : services_(std::move(services)),
      form_(form),
      view_(view) {
    for (int t = 0; t < kTabCount; ++t) {
        tabTitles[t] = kTabTitles[t];
        display.tabVisible[t] = true;
        display.tabEnabled[t] = true;
    }
    // The handler captures this editor, so the destructor takes it off again.
    LBCalendrier.OnClick = [this] { LBCalendrierClick(); };
}

ActivityEditor::~ActivityEditor() { LBCalendrier.OnClick = nullptr; }

std::string ActivityEditor::text(const char* key) const { return services_.text(kOwn, key); }

void ActivityEditor::tell(const std::string& text, const std::string& caption, Dialogs::Icon icon) const {
    services_.tell(text, caption, icon);
}

// A row without quantity (L_PasQuantite) or without charge (L_PasCharge) in a grid named by its tab.
std::string ActivityEditor::rowWithout(const char* key, const std::string& grid, int row) const {
    return tarvel::shell::formatTableText(text(key), {tarvel::shell::textArg(grid), tarvel::shell::integerArg(row)});
}

void ActivityEditor::setGrids(platform::GridModel* const (&grids)[kTabCount], platform::GridModel& advanceSide,
                              platform::GridModel& fixedAssetSide) {
    // The array must come in Tab order, because the position becomes the Tag that the switches and
    // arrays below go by. The two side grids stay outside this numbering.
    for (int t = 0; t < kTabCount; ++t) {
        grids_[t] = grids[t];
        grids_[t]->setTag(t);
    }
    advanceSide_ = &advanceSide;
    fixedAssetSide_ = &fixedAssetSide;
}

// ----- opening and closing

void ActivityEditor::open(CL_Atelier* atelier, int nature, CL_Espece* espece) {
    holdActivity(atelier);
    Nature = nature;
    // A null species leaves the one already held in place.
    if (espece) holdSpecies(espece);
    // Makes the next activate() do the full set up instead of the short review.
    Initialise = false;
    follower_.see();
}

void ActivityEditor::holdActivity(CL_Atelier* activity) { activity_.hold(activity, services_.data); }

void ActivityEditor::holdSpecies(CL_Espece* species) { species_.hold(species, services_.data); }

// The data the activity was shown from went wholesale (a file read, a purge of
// unused data): the activity and the elements of the rows may be gone with them.
// The activity may also have gone alone (its manager, or the purge, removed it).
void ActivityEditor::followData(const model::DataMoved& moved) {
    // With no activity held, nothing shown can be out of date.
    if (!activity_.id()) return;
    // Goes on in two cases: all the data was replaced, or the held activity itself went. Other
    // changes leave the window as it is.
    if (!moved.replaced && !activity_.went(services_.data)) return;
    // Drops the pointers into the old data without reading the grids back, since the activity they
    // would be stored in may be gone.
    letGo();
    display.title.clear();
    display.inUse = false;
    view_.refresh(ActivityPart::Title);
    if (recordWent) recordWent();
}

// Removes rows whose new line (flag 'N') names an item or charge no longer in the data, records
// the links of the lines that remain, and tells the user the removed names in one message.
// VersGrille and DeGrilleCourante run it before they use the lines' item pointers.
void ActivityEditor::keepLinesToItemsThere() {
    const DataSet& data = services_.data;
    std::string gone;
    for (int tag : {kProduits, kCharges, kVolume, kExter, kProdPied, kChPied}) {
        GridModel* g = grids_[tag];
        if (!g || !itemLinks_.due(data)) continue;
        // Goes from the bottom up, so that deleting a row does not shift those still to be
        // visited. Row 0 holds the titles.
        for (int r = g->RowCount() - 1; r >= 1; --r) {
            const auto* line = g->Objects<CL_ItemParAtelier>(0, r);
            // Lines loaded from the activity's vectors carry another flag and are left alone here.
            if (!line || line->Flag != 'N') continue;
            // The key pairs the line with 0 for its item and with 1 for its charge; both must
            // still be there for the row to stay.
            if (itemLinks_.there({line, 0}, line->Item, data) && itemLinks_.there({line, 1}, line->Charge, data))
                continue;
            // Names the row by its charge in the volume grid, where column 2 holds the product,
            // and by its item elsewhere.
            const std::string& name = g->Cells(tag == kVolume ? 4 : 2, r);
            // Names go in front because the rows are visited upwards: removing row 5 "B" and then
            // row 2 "A" gives "A, B".
            gone = name + (gone.empty() ? "" : ", ") + gone;
            g->deleteRow(r);
            // Keeps the title row and one entry row even when the last line goes.
            if (g->RowCount() < 2) g->setRowCount(2);
        }
    }
    // The old records are dropped and the rows linked afresh, so that lines added or removed since
    // the last pass are covered.
    itemLinks_.restart(data);
    for (int tag : {kProduits, kCharges, kVolume, kExter, kProdPied, kChPied})
        if (GridModel* g = grids_[tag])
            for (int r = 1; r < g->RowCount(); ++r)
                if (const auto* line = g->Objects<CL_ItemParAtelier>(0, r)) {
                    itemLinks_.link({line, 0}, line->Item);
                    itemLinks_.link({line, 1}, line->Charge);
                }
    if (gone.empty()) return;
    tell(rowsLeftMessage(services_.text("AgriSaisieFrm", "L_LigneRetiree"), gone), "", Dialogs::Icon::Warning);
}

void ActivityEditor::letGo() {
    // A new need is owned here and freed; a stored one belongs to the activity, so the pointer to
    // it is just forgotten.
    dropNewNeed();
    BesTravEnCours = nullptr;
    holdActivity(nullptr);
    // The rows hold pointers to the activity's lines, so the grids must not outlive the hold on
    // it.
    for (int i = 0; i < form_.NbGrilles; ++i) platform::GridEntryForm::VideGrille(*form_.LesGrilles[i]);
    form_.RazModif();
    needsToWrite_ = false;
    form_.showModified(false);
}

void ActivityEditor::activate() {
    // A later activation does not load the grids again, which would lose what was typed; it only
    // reviews the calendars.
    if (Initialise) {
        // Back from the calendar manager, opened from the list or from elsewhere:
        // its calendars and periods may have changed.
        if (Atelier() && (calendarsToReview_ || !calendarListIsCurrent())) {
            calendarsToReview_ = false;
            // Hours typed for a calendar deleted meanwhile have nowhere to go.
            if (newNeed_ && !services_.data.V_Calendrier.trouve(newNeed_->NoCalendrier)) {
                dropNewNeed();
                form_.Modifie[kTravail] = false;
                clearLabourGrid();
                tell(services_.textOr(kOwn, "L_RevoirCal", "Revoir Calendrier de Travail"), "", Dialogs::Icon::Warning);
            }
            fillCalendarList();
            // Runs the selection again so that the labour grid gets the periods the calendar has
            // now.
            if (isCurrent(kTravail)) LBCalendrierClick();
        }
        return;
    }
    Initialise = true;
    form_.DefinirLesGrilles();
    form_.RazModif();
    form_.showModified(false);
}

bool ActivityEditor::closeQuery() {
    if (!Atelier()) return true;
    if (hideItemPicker) hideItemPicker();
    // Closing is refused when the current tab fails its check or the file could not be written.
    return Stocker();
}

// ----- grids

void ActivityEditor::DefinirLesGrilles() {
    form_.AjoutAuto = true;
    // Counting starts again from 0, so that on a later opening the grids are declared at the index
    // of their tab once more.
    form_.NbGrilles = 0;
    for (int t = 0; t < kTabCount; ++t) {
        grids_[t]->setTag(t);
        grids_[t]->setColCount(30);
        form_.declareGrid(*grids_[t]);
        // The inventory grid has just columns 0 and 1, so its cursor starts at 1; the others start
        // at 2.
        form_.ColGrille[t] = t == kValInv ? 1 : 2;
        form_.LigneGrille[t] = 1;
    }
    form_.VideLesGrilles();
    const bool animal = Nature == act::kAnimaux;
    const bool parPied = Nature == act::kCulture || Nature == act::kPerenne || Nature == act::kVivrier;
    display.tabVisible[kValInv] = animal;
    display.tabVisible[kAvance] = !animal;
    display.tabVisible[kProdImmo] = !animal;
    // Stricter than the visibility above: with kVivrier the tab is shown but cannot be entered.
    display.tabEnabled[kProdImmo] = Nature == act::kCulture || Nature == act::kPerenne;
    for (int t : {kPiedHa, kProdPied, kChPied}) display.tabVisible[t] = parPied;
    view_.refresh(ActivityPart::Tabs);
    showProductsTab();
}

// The first tab, chosen with no check of the one left and no tab-change step.
void ActivityEditor::showProductsTab() {
    form_.GrilleCourante = grids_[kProduits];
    view_.refresh(ActivityPart::CurrentTab);
}

int ActivityEditor::currentTab() const { return form_.GrilleCourante ? form_.GrilleCourante->Tag() : -1; }

bool ActivityEditor::isCurrent(int tag) const { return form_.GrilleCourante && form_.GrilleCourante->Tag() == tag; }

// Gives null without an activity and for tabs that hold no item lines, so a caller must know its
// tag or test the result.
CL_Vecteur<CL_ItemParAtelier>* ActivityEditor::vectorOf(int tag) const {
    if (!Atelier()) return nullptr;
    switch (tag) {
        case kProduits: return &Atelier()->V_Produit;
        case kCharges: return &Atelier()->V_Charge;
        case kVolume: return &Atelier()->V_ChargeVolume;
        case kExter: return &Atelier()->V_Externalite;
        case kProdPied: return &Atelier()->V_ProdPied;
        case kChPied: return &Atelier()->V_ChPied;
        default: return nullptr;
    }
}

void ActivityEditor::titlePeriods(GridModel& g, int firstCol, int row) {
    const int n = Atelier() ? Atelier()->NbPhase : 0;
    const std::vector<std::string> titles = act::TitresPeriodes(Nature, n, Espece(), text("L_Avant1"));
    for (size_t i = 0; i < titles.size(); ++i) g.setCell(firstCol + static_cast<int>(i), row, titles[i]);
}

// One fixed column before a column per period, whose titles fill the first row.
void ActivityEditor::layOutPeriods(GridModel& g, int rows, int firstWidth) {
    // Three periods make four columns: the row names at 0 and the periods at 1 to 3.
    g.setColCount((Atelier() ? Atelier()->NbPhase : 0) + 1);
    g.setRowCount(rows);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColWidth(0, firstWidth);
    for (int c = 1; c < g.ColCount(); ++c) g.setColWidth(c, 64);
    titlePeriods(g, 1);
}

void ActivityEditor::IniGrille(GridModel& g) {
    const int n = Atelier() ? Atelier()->NbPhase : 0;
    // Wipes the titles of the activity shown before, over the width the grid still has from it.
    for (int c = 0; c < g.ColCount(); ++c) g.setCell(c, 0, std::string());
    switch (g.Tag()) {
        case kProduits: case kCharges: case kExter: case kProdPied: case kChPied:
        case kVolume: {
            const bool vol = g.Tag() == kVolume;
            const int first = vol ? 6 : 5;
            // With three periods an item grid gets 8 columns, the quantities at 5 to 7, and the
            // volume grid 9, the quantities at 6 to 8.
            g.setColCount(n + first);
            g.setFixedRows(1);
            g.setFixedCols(2);
            g.setColWidth(0, 20);
            g.setColWidth(1, 10);
            for (int c = 2; c < g.ColCount(); ++c) g.setColWidth(c, 64);
            const std::vector<std::string> t = tarvel::text::splitList(text(vol ? "L_TitreVol" : "L_TitreProduit"), ',');
            // The titles come as one comma separated text; parts beyond the first period column
            // are ignored so they cannot cover a period title.
            for (size_t c = 0; c < t.size() && static_cast<int>(c) < first; ++c) g.setCell(static_cast<int>(c), 0, t[c]);
            titlePeriods(g, first);
            break;
        }
        case kAvance:
            // Thirteen rows: the titles and twelve months, so a month's number is also its row.
            layOutPeriods(g, 13, 64);
            for (int m = 1; m <= 12; ++m) g.setCell(0, m, "  " + std::to_string(m));
            break;
        case kProdImmo:
            layOutPeriods(g, 3, 128);
            g.setCell(0, 1, text("L_Ent"));
            g.setCell(0, 2, text("L_Fam"));
            break;
        // The 30 rows are provisional: LBCalendrierClick sets the count from the periods of the
        // calendar chosen.
        case kTravail: layOutPeriods(g, 30, 128); break;
        case kValInv:
            g.setColCount(2);
            g.setRowCount(2);
            // There is no title row: the two amounts are at rows 0 and 1, and the code that reads
            // them counts from 0.
            g.setFixedRows(0);
            g.setFixedCols(1);
            g.setColWidth(0, 128);
            g.setColWidth(1, 64);
            g.setCell(0, 0, text("L_Repro"));
            g.setCell(0, 1, text("L_Autre"));
            break;
        case kPiedHa: layOutPeriods(g, 2, 64); break;
        default: break;
    }
}

void ActivityEditor::VersGrille(GridModel& g) {
    const int tag = g.Tag();
    // Runs here before the grid is refilled, and again at the end to record the links of the lines
    // just loaded.
    keepLinesToItemsThere();
    if (Atelier()) {
        const int n = Atelier()->NbPhase;
        switch (tag) {
            case kProduits: case kCharges: case kExter: case kProdPied: case kChPied: loadItems(g); break;
            case kVolume: loadVolumes(g); break;
            case kAvance: {
                g.clearRows(1);
                for (int m = 1; m <= 12; ++m) g.setCell(0, m, "  " + std::to_string(m));
                // The advance rules work on a plain table of cells, so the grid is copied out,
                // filled there and copied back.
                CellTable t = platform::GridEntryForm::toCellTable(g);
                act::fillAdvanceGrid(t, Atelier()->V_EEF, n);
                copyBack(g, t);
                break;
            }
            case kProdImmo: {
                const bool perenne = Nature == act::kPerenne;
                // Works out as editable for kCulture alone.
                display.amortizationReadOnly = perenne || Nature != act::kCulture;
                display.amortizationDuration = amountText(Atelier()->DurAmor);
                display.amortizationStart = amountText(Atelier()->DebAmor);
                // A start of 0 is a real value beside a duration: DurAmor 5 and DebAmor 0 show "5"
                // and "0", while two zeros show blank.
                if (Atelier()->DurAmor > 0 && Atelier()->DebAmor == 0) display.amortizationStart = "0";
                view_.refresh(ActivityPart::Amortization);
                for (int r : {1, 2})
                    for (int c = 1; c < g.ColCount(); ++c) g.setCell(c, r, std::string());
                // Fills a row only when its exists mark is set, and stops at the shorter of the
                // periods and the stored values.
                auto row = [&](int r, char exists, const std::vector<float>& v) {
                    if (!exists) return;
                    for (int p = 0; p < n && p < static_cast<int>(v.size()); ++p)
                        g.setCell(p + 1, r, valueText(v[p], 0));
                };
                row(1, Atelier()->PImmoExiste, Atelier()->PImmo);
                row(2, Atelier()->PImmoFamExiste, Atelier()->PImmoFam);
                break;
            }
            case kValInv:
                g.setCell(1, 0, tarvel::forms::Aff(Atelier()->ValInvRepro, 0));
                g.setCell(1, 1, tarvel::forms::Aff(Atelier()->ValInvAutre, 0));
                break;
            case kPiedHa:
                for (int i = 1; i < g.ColCount() && i <= CL_Atelier::kMaxPhases; ++i)
                    g.setCell(i, 1, valueText(Atelier()->PiedHa[i - 1], 0));
                break;
            default: break;
        }
    }
    // Grid and model now agree, so the mark is cleared and DeGrilleCourante passes over this grid
    // until it changes.
    if (tag >= 0 && tag < kTabCount) form_.Modifie[tag] = false;
    keepLinesToItemsThere();
}

void ActivityEditor::loadItems(GridModel& g) {
    CL_Vecteur<CL_ItemParAtelier>* v = vectorOf(g.Tag());
    g.clearRows(1);
    // One title row, the lines, and two blank rows for entry: four lines give 7 rows, of which 5
    // and 6 are blank.
    g.setRowCount((v ? v->Nbelt : 0) + 3);
    if (!v) return;
    const int n = Atelier()->NbPhase;
    for (int k = 0; k < v->Nbelt; ++k) {
        CL_ItemParAtelier* line = (*v)[k];
        const int r = k + 1;
        // Column 0 carries the line itself; the checks, the row deletion and the reading back find
        // it through the row.
        g.setObject(0, r, line);
        // Marks the line as loaded and unchanged; checkItem turns this to 'M' when a cell of the
        // row is checked, and deleteRow to 'S'.
        line->Flag = 'O';
        g.setCell(0, r, std::to_string(r));
        const CL_Item* it = line->Item;
        g.setCell(2, r, it ? it->Nom : std::string());
        g.setCell(3, r, it && it->Categorie ? it->Categorie->Nom : std::string());
        g.setCell(4, r, it && it->Systeme ? it->Systeme->UUt : std::string());
        for (int p = 0; p < n && p < static_cast<int>(line->Valeurs.size()); ++p)
            g.setCell(5 + p, r, valueText(line->Valeurs[static_cast<size_t>(p)], 2));
    }
}

void ActivityEditor::loadVolumes(GridModel& g) {
    g.clearRows(1);
    // Must come before the lines are counted and their product is read, since it removes lines and
    // renews LigneProduit.
    dropOrphanVolumes();
    CL_Vecteur<CL_ItemParAtelier>& v = Atelier()->V_ChargeVolume;
    g.setRowCount(v.Nbelt + 3);
    const int n = Atelier()->NbPhase;
    for (int k = 0; k < v.Nbelt; ++k) {
        CL_ItemParAtelier* line = v[k];
        const int r = k + 1;
        g.setObject(0, r, line);
        line->Flag = 'O';
        g.setCell(0, r, std::to_string(r));
        const CL_Item* prod = line->LigneProduit ? line->LigneProduit->Item : nullptr;
        g.setCell(2, r, prod ? prod->Nom : std::string());
        g.setCell(3, r, prod && prod->Systeme ? prod->Systeme->UUt : std::string());
        // A line without a charge shows its product and leaves the charge, unit and quantities
        // blank.
        if (!line->Charge) continue;
        g.setCell(4, r, line->Charge->Nom);
        g.setCell(5, r, line->Charge->Systeme ? line->Charge->Systeme->UUt : std::string());
        for (int p = 0; p < n && p < static_cast<int>(line->Valeurs.size()); ++p)
            g.setCell(6 + p, r, valueText(line->Valeurs[static_cast<size_t>(p)], 2));
    }
}

// A volume charge whose product line is gone goes with it; the others are
// linked again to their product line by its number.
void ActivityEditor::dropOrphanVolumes() {
    if (!Atelier()) return;
    // Collected first and removed afterwards, because removing from the vector while walking
    // through it would upset the walk.
    std::vector<CL_ItemParAtelier*> orphans;
    for (CL_ItemParAtelier* line : Atelier()->V_ChargeVolume) {
        // Looked up by number, because LigneProduit may still point to a product line already
        // deleted.
        CL_ItemParAtelier* product = Atelier()->V_Produit.trouve(line->NoProduit);
        if (product) line->LigneProduit = product;
        else orphans.push_back(line);
    }
    for (CL_ItemParAtelier* line : orphans) Atelier()->V_ChargeVolume.sup(line);
}

void ActivityEditor::fillSide(GridModel& side) {
    if (!Atelier()) return;
    const int n = Atelier()->NbPhase;
    side.setFixedRows(0);
    side.setFixedCols(0);
    side.setColCount(2);
    side.setRowCount(n);
    const std::vector<std::string> titles = act::sideGridTitles(Nature, n, Espece(), text("L_Avant1"));
    // The loop below indexes titles and totals up to NbPhase, so both functions must return at
    // least that many entries.
    const std::vector<double> totals = act::chargeTotals(*Atelier());
    for (int p = 0; p < n; ++p) {
        side.setCell(0, p, titles[static_cast<size_t>(p)]);
        side.setCell(1, p, tarvel::numbers::formatNumber(totals[static_cast<size_t>(p)], 0));
    }
}

// ----- filling the window

void ActivityEditor::showTitle() {
    if (!Atelier()) return;
    display.title = Atelier()->Derobe ? Atelier()->Nom + "  " + text("L_Derobe") : Atelier()->Nom + "        ";
    view_.refresh(ActivityPart::Title);
}

void ActivityEditor::AfficheAtelier() {
    if (!Atelier()) return;
    follower_.see();
    // Comes before the grids are loaded, because their columns and values are counted by the
    // activity's periods.
    act::fitToPeriods(*Atelier());
    // Held before the grids are laid out, as the period titles are made from the species.
    if (Atelier()->Espece) holdSpecies(Atelier()->Espece);
    display.inUse = !Atelier()->Supprimable;
    // Nothing of the activity shown before may stay: its unsaved need is freed and the pointer to
    // its current one forgotten.
    dropNewNeed();
    BesTravEnCours = nullptr;
    needsToWrite_ = false;
    form_.OrdreModifie = false;
    showTitle();
    display.catchCrop = Atelier()->Derobe != 0;
    view_.refresh(ActivityPart::CatchCrop);
    form_.showModified(false);
    for (int i = 0; i < form_.NbGrilles; ++i) {
        // The layout comes first, since loading writes into the columns it creates.
        form_.IniGrille(*form_.LesGrilles[i]);
        form_.VersGrille(*form_.LesGrilles[i]);
    }
    fillCalendarList();
    showProductsTab();
    form_.CellInitiale(2, 1);
    // showProductsTab() changes the current grid without the tab step, so that step runs here,
    // once the grids are filled.
    PCChange(currentTab());
}

// ----- tabs

bool ActivityEditor::VerifOnglet() {
    // Returns true when the tab may be left: nothing changed, or the numbers and rows passed and
    // were read into the model. False keeps the user on the tab.
    services_.log.clear();
    if (!form_.GrilleCourante || !Atelier()) return true;
    // Settles the cell still being edited first, so that what was typed there counts in the tests
    // below.
    if (!form_.DerniereCell()) return false;
    if (!form_.LabelModifieVisible()) return true;
    const int tag = form_.GrilleCourante->Tag();
    // Set before the reading back, because DeGrilleCourante skips a grid without this mark.
    form_.Modifie[tag] = true;
    // Comes before the row checks, so that no unreadable number gets as far as being stored.
    if (!numbersReadable(*form_.GrilleCourante)) return false;
    bool ok = true;
    switch (tag) {
        case kProduits: case kCharges: case kVolume: case kExter: case kTravail: case kProdPied: case kChPied:
            ok = checkRows();
            break;
        case kProdImmo: ok = checkFixedAssets(); break;
        default: break;
    }
    if (!ok) return false;
    DeGrilleCourante();
    return true;
}

bool ActivityEditor::tabChosen(int tag) {
    if (!PCChanging()) {
        // Refused: back to the tab left, whose grid is still the current one.
        view_.refresh(ActivityPart::CurrentTab);
        return false;
    }
    PCChange(tag);
    return true;
}

void ActivityEditor::PCChange(int tag) {
    form_.showModified(false);
    // Both helper windows were filled for the tab being left, so they are closed before the new
    // one is set up.
    if (hideItemPicker) hideItemPicker();
    if (hideProductList) hideProductList();
    if (tag >= 0 && tag < kTabCount) {
        const TabSettings& s = kTabs[tag];
        form_.TypeCol = s.typeCol;
        form_.columnDecimals = s.columnDecimals;
        display.pickerVisible = s.picker != Picker::Hidden;
        display.pickerEnabled = s.picker != Picker::Off;
        if (s.captionKey) display.pickerCaption = services_.text("CL_Trad", s.captionKey);
        view_.refresh(ActivityPart::PickerButton);
        display.emptyEnabled = s.vider;
        display.copyRightEnabled = s.reportDroit;
        view_.refresh(ActivityPart::Commands);
        form_.AjoutAuto = s.ajoutAuto;
    }
    // The product lines were read back when their tab was left: the volume
    // charges follow them (a charge of a deleted product line goes).
    if (tag == kVolume && Atelier()) VersGrille(*grids_[kVolume]);
    if (tag == kAvance) fillSide(*advanceSide_);
    if (tag == kProdImmo) fillSide(*fixedAssetSide_);
    // Set before the labour step below, which asks whether its tab is current. A number outside
    // the range falls back to the products grid.
    form_.GrilleCourante = tag >= 0 && tag < form_.NbGrilles ? form_.LesGrilles[tag] : grids_[kProduits];
    if (tag == kTravail) LBCalendrierClick();
    if (GridModel* g = form_.GrilleCourante) {
        const int t = g->Tag();
        // Puts the cursor back where it was when this tab was last used.
        g->setCursor(form_.ColGrille[t], form_.LigneGrille[t]);
        // The picker button acts by the cursor's column: its caption says which list it opens.
        if (t == kVolume) LibelleBtProduit(g->Col());
    }
    // Comes last, so that the cell remembered is the one where the cursor now stands.
    form_.MemoCellCourante();
}

void ActivityEditor::DeGrilleCourante() {
    if (!form_.GrilleCourante || !Atelier()) return;
    // Removes rows whose item has gone, so they are not stored in the activity.
    keepLinesToItemsThere();
    GridModel& g = *form_.GrilleCourante;
    const int tag = g.Tag();
    // A grid without the mark already agrees with the model, and writing it again would be
    // needless.
    if (tag < 0 || tag >= kTabCount || !form_.Modifie[tag]) return;
    const int n = Atelier()->NbPhase;
    switch (tag) {
        case kProduits: case kCharges: case kExter: case kProdPied: case kChPied:
            // With an activity held, vectorOf gives a vector for these five tabs, so the result
            // can be used directly.
            readItems(g, *vectorOf(tag), 5);
            // Reading the products may have removed lines, so the volume charges that named them
            // go at once.
            if (tag == kProduits) dropOrphanVolumes();
            break;
        case kVolume: readItems(g, Atelier()->V_ChargeVolume, 6); break;
        case kAvance: {
            // The runs are made anew from the whole grid: the old ones are purged, then the vector
            // takes over a new element for each run read.
            Atelier()->V_EEF.purge();
            for (const act::AdvanceRun& run : act::readAdvanceGrid(platform::GridEntryForm::toCellTable(g), n)) {
                auto* e = new CL_EEF;
                e->Debut = run.MoisDeb;
                e->Fin = run.MoisFin;
                e->Valeur = run.Valeur;
                Atelier()->V_EEF.insNouveau(e);
            }
            break;
        }
        case kProdImmo: {
            const CellTable t = platform::GridEntryForm::toCellTable(g);
            // A blank row clears both the mark and the values, so VersGrille leaves it empty;
            // otherwise one value per period is read from column 1.
            auto row = [&](int r, char& exists, std::vector<float>& v) {
                if (act::ligneVide(t, r, 1)) {
                    exists = 0;
                    v.clear();
                } else {
                    exists = 1;
                    v = act::readValues(t, r, 1, n);
                }
            };
            row(1, Atelier()->PImmoExiste, Atelier()->PImmo);
            row(2, Atelier()->PImmoFamExiste, Atelier()->PImmoFam);
            break;
        }
        case kValInv:
            Atelier()->ValInvRepro = static_cast<float>(form_.checkedNumber(g, 1, 0, act::kActivityValueField));
            Atelier()->ValInvAutre = static_cast<float>(form_.checkedNumber(g, 1, 1, act::kActivityValueField));
            break;
        case kPiedHa:
            for (int i = 1; i < g.ColCount() && i <= CL_Atelier::kMaxPhases; ++i)
                Atelier()->PiedHa[i - 1] = static_cast<float>(form_.checkedNumber(g, i, 1, act::kActivityValueField));
            break;
        // The labour tab ends here without action: its hours are stored by storeNeed(), which
        // checkRows() calls.
        default: break;
    }
}

void ActivityEditor::readItems(GridModel& g, CL_Vecteur<CL_ItemParAtelier>& v, int firstCol) {
    // The cells are copied once, and the values of each stored row are read from that copy,
    // starting at the first period column.
    const CellTable t = platform::GridEntryForm::toCellTable(g);
    const int n = Atelier()->NbPhase;
    storeRowElements(g, v, [&](CL_ItemParAtelier& line, int r) { line.Valeurs = act::readValues(t, r, firstCol, n); });
    // Follows the storing, so that rows deleted or emptied in the grid, whose lines were flagged
    // 'S', leave the vector too.
    removeMarkedElements(v);
}

void ActivityEditor::DeGrilleTout() {
    // DeGrilleCourante works on the current grid, so each grid takes that place in turn and the
    // real one is put back at the end.
    GridModel* saved = form_.GrilleCourante;
    for (int i = 0; i < form_.NbGrilles; ++i) {
        form_.GrilleCourante = form_.LesGrilles[i];
        DeGrilleCourante();
    }
    form_.GrilleCourante = saved;
}

bool ActivityEditor::numbersReadable(GridModel& g) {
    if (!Atelier()) return true;
    const int n = Atelier()->NbPhase;
    const tarvel::forms::NumberField& field = act::kActivityValueField;
    switch (g.Tag()) {
        case kProduits: case kCharges: case kExter: case kProdPied: case kChPied:
            // The bounds are columns, both included: three periods give 5 to 7.
            return form_.numbersReadable(g, 5, 5 + n - 1, field);
        case kVolume: return form_.numbersReadable(g, 6, 6 + n - 1, field);
        case kAvance: case kProdImmo: return form_.numbersReadable(g, 1, n, field);
        // This grid has no title row, hence the extra 0 for the first row to read.
        case kValInv: return form_.numbersReadable(g, 1, 1, field, 0);
        case kPiedHa: return form_.numbersReadable(g, 1, CL_Atelier::kMaxPhases, field);
        default: return true;  // the labour needs read their cells their own way
    }
}

bool ActivityEditor::VerifAtelier() {
    GridModel* saved = form_.GrilleCourante;
    bool ok = true;
    for (int i = 0; i < form_.NbGrilles && ok; ++i) {
        form_.GrilleCourante = form_.LesGrilles[i];
        ok = numbersReadable(*form_.LesGrilles[i]);
        if (!ok) break;
        // checkRows() covers the item grids. The labour tab is left out because there checkRows()
        // would store the need instead of just checking it.
        if (i == kProdImmo) ok = checkFixedAssets();
        else if (i != kAvance && i != kValInv && i != kPiedHa && i != kTravail) ok = checkRows();
    }
    // Reached after a failure too, as the loop is left by break and not by return.
    form_.GrilleCourante = saved;
    return ok;
}

CL_ItemParAtelier* ActivityEditor::TrouveChargeVolume(int no) const {
    return Atelier() ? Atelier()->V_ChargeVolume.trouve(no) : nullptr;
}

// ----- cell and row checks

void ActivityEditor::EntreeCell(int col, int) {
    if (isCurrent(kVolume)) LibelleBtProduit(col);
}

void ActivityEditor::LibelleBtProduit(int col) {
    if (!isCurrent(kVolume)) return;
    // Other columns keep the last caption, because the picker serves the product in column 2 and
    // the charge in column 4.
    if (col != 2 && col != 4) return;
    display.pickerCaption = services_.text("CL_Trad", col == 2 ? "L_Produit" : "L_Charge");
    view_.refresh(ActivityPart::PickerButton);
}

bool ActivityEditor::ControleCell(int col, int row) {
    if (!form_.GrilleCourante) return true;
    switch (form_.GrilleCourante->Tag()) {
        case kTravail:
            form_.redisplayNumber(col, row);  // the totals add what the cells show
            updateLabourTotals();
            form_.Modifie[kTravail] = true;
            return true;
        case kVolume: return checkVolume(col, row);
        case kProduits: case kCharges: case kExter: case kProdPied: case kChPied: return checkItem(col, row);
        default: return true;
    }
}

bool ActivityEditor::checkItem(int col, int row) {
    GridModel& g = *form_.GrilleCourante;
    if (g.rowIsBlank(row, 1)) return true;
    CL_ItemParAtelier* line = g.Objects<CL_ItemParAtelier>(0, row);
    // Text in a row without a line behind it means that no item was chosen for it, so there is
    // nothing to store the values in.
    if (!line) {
        tell(text("L_PasProduit"), text("L_Erreur"), Dialogs::Icon::Warning);
        return false;
    }
    if (col == 2 && blank(g.Cells(2, row))) {
        tell(text("L_NomEfface"), text("L_Erreur"), Dialogs::Icon::Warning);
        // Remembers the name cell of this row as the position to go back to.
        form_.ColGrille[g.Tag()] = 2;
        form_.LigneGrille[g.Tag()] = row;
        g.setCell(col, row, std::string());
        return false;
    }
    // A new line keeps 'N', which keepLinesToItemsThere relies on; any other becomes changed.
    if (line->Flag != 'N') line->Flag = 'M';
    return true;
}

bool ActivityEditor::checkVolume(int col, int row) {
    GridModel& g = *form_.GrilleCourante;
    if (g.rowIsBlank(row, 1)) return true;
    // Column 3 holds the product's unit and serves as the sign that a product was chosen. A
    // quantity or charge unit before that is refused and its cell emptied.
    if (col > 4 && !blank(g.Cells(col, row)) && blank(g.Cells(3, row))) {
        tell(text("L_ProduitDabord"), text("L_Erreur"), Dialogs::Icon::Warning);
        form_.ColGrille[kVolume] = 3;
        form_.LigneGrille[kVolume] = row;
        g.setCell(col, row, std::string());
        return false;
    }
    CL_ItemParAtelier* line = g.Objects<CL_ItemParAtelier>(0, row);
    if (line && line->Flag != 'N') line->Flag = 'M';
    return true;
}

bool ActivityEditor::checkRows() {
    tarvel::ErrorLog& log = services_.log;
    log.clear();
    GridModel& g = *form_.GrilleCourante;
    const int tag = g.Tag();
    bool ok = true;
    // Checks the cell where the cursor was last, which may not have been left yet.
    if (!ControleCell(form_.ColGrille[tag], form_.LigneGrille[tag])) {
        log.add(rowWithout("L_PasQuantite", tabTitles[tag], form_.LigneGrille[tag]));
        ok = false;
    }
    // Here the check also stores: the hours go into the need at this point, since DeGrilleCourante
    // has no step for this tab.
    if (tag == kTravail) {
        if (BesTravEnCours) storeNeed();
        return true;
    }
    const std::string pasNom = services_.text("AgriSaisieFrm", "L_ErrPasNom");
    // Goes through all rows before showing the log, so the user gets the faults of the tab in one
    // list.
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        if (blank(g.Cells(2, r))) {
            log.add(tarvel::shell::formatTableText(pasNom, {tarvel::shell::integerArg(r)}));
            ok = false;
        } else if (tag == kVolume && !blank(g.Cells(3, r))) {
            bool nothing = true;
            for (int c = 5; c < g.ColCount() && nothing; ++c) nothing = blank(g.Cells(c, r));
            if (nothing) {
                log.add(rowWithout("L_PasQuantite", tabTitles[tag], r));
                ok = false;
            } else if (blank(g.Cells(4, r))) {
                // A quantity with no charge: the data file cannot keep such a line.
                log.add(rowWithout("L_PasCharge", tabTitles[tag], r));
                ok = false;
            }
        }
    }
    if (!ok) log.show();
    return ok;
}

bool ActivityEditor::checkFixedAssets() {
    tarvel::ErrorLog& log = services_.log;
    log.clear();
    const CellTable t = platform::GridEntryForm::toCellTable(*grids_[kProdImmo]);
    // With both rows blank there is nothing to write off, so the start and duration are not asked
    // for and keep their stored values.
    if (act::ligneVide(t, 1, 1) && act::ligneVide(t, 2, 1)) return true;
    const std::optional<int> deb = act::wholeNumber(display.amortizationStart);
    const std::optional<int> dur = act::wholeNumber(display.amortizationDuration);
    bool ok = true;
    if (!deb) {
        log.add(text("L_ProdImmo"));
        log.add("   " + text("L_PasDebAmor"));
        ok = false;
    }
    // A duration must be above nothing, whereas a start of 0 passes: start "0" with duration "5"
    // is accepted.
    if (!dur || *dur == 0) {
        log.add(text("L_ProdImmo"));
        log.add("   " + text("L_PasDurAmor"));
        ok = false;
    }
    if (!ok) {
        log.show();
        return false;
    }
    // Stored only once both have passed, so a refused entry leaves the activity's former values.
    Atelier()->DurAmor = *dur;
    Atelier()->DebAmor = *deb;
    return true;
}

// ----- store

void ActivityEditor::orderFromGrids() {
    // Puts the activity's lines in the order of the grid rows. Stocker runs it after VerifOnglet,
    // when lines typed on the current tab are already in their vector.
    for (int tag : {kProduits, kCharges, kVolume, kExter}) {
        CL_Vecteur<CL_ItemParAtelier>* v = vectorOf(tag);
        GridModel* g = form_.LesGrilles[tag];
        if (!v || !g) continue;
        std::vector<CL_ItemParAtelier*> order;
        for (int r = 1; r < g->RowCount(); ++r)
            if (!g->rowIsBlank(r, 1)) order.push_back(g->Objects<CL_ItemParAtelier>(0, r));
        tarvel::dict::reorderLike(*v, order);
    }
}

bool ActivityEditor::Stocker() {
    if (!Atelier()) return true;
    // Rows whose item has gone are removed first, so the check that follows does not judge them.
    keepLinesToItemsThere();
    if (!VerifOnglet()) return false;
    if (form_.OrdreModifie) {
        orderFromGrids();
        form_.OrdreModifie = false;
    }
    // Two sources ask for a write: needsToWrite_ for changes already in the model, and the marks
    // of the single grids.
    bool write = needsToWrite_;
    for (int i = 0; i < kTabCount; ++i) write = write || form_.Modifie[i];
    if (write && services_.data.Es) {
        // After a failed write needsToWrite_ stays as it was, so the change is not forgotten and
        // the next call tries again.
        if (!services_.data.Es->ecrireFichier()) return false;
        needsToWrite_ = false;
    }
    return true;
}

// ----- commands

void ActivityEditor::deleteRow() {
    GridModel* g = form_.GrilleCourante;
    if (!g || !Atelier() || g->Row() < 1) return;
    // The row is highlighted while the question is open, and the highlight is taken off whatever
    // the answer.
    form_.SelectLigne();
    const std::string q = services_.text("CL_Trad", "L_SupQ");
    const std::string text = tarvel::shell::formatTableText(q, {tarvel::shell::textArg(g->Cells(2, g->Row()))});
    const bool yes = services_.dialogs.message(text, services_.text("CL_Trad", "L_SupT"),
                                               Dialogs::Buttons::YesNo, Dialogs::Icon::Question) == Dialogs::Answer::Yes;
    form_.DeselectLigne();
    if (!yes) return;
    // Flagged before the row goes, since the row is the way to the line. The line itself leaves
    // the vector when the grid is read back.
    if (CL_ItemParAtelier* line = g->Objects<CL_ItemParAtelier>(0, g->Row())) line->Flag = 'S';
    form_.SupprimeLignes(1);
    form_.Modifie[g->Tag()] = true;
    form_.showModified(true);
}

void ActivityEditor::emptyGrid() {
    GridModel* g = form_.GrilleCourante;
    if (!g || !Atelier()) return;
    if (services_.dialogs.message(services_.text("CL_Trad", "L_SupToutQ"), text("L_Vider"),
                                  Dialogs::Buttons::YesNo, Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return;
    // The labour grid keeps its rows and period names: just the hours and totals are blanked, and
    // the need shown remains to receive them.
    if (g == grids_[kTravail]) {
        for (int r = 1; r < g->RowCount(); ++r)
            for (int c = 1; c < g->ColCount(); ++c) g->setCell(c, r, std::string());
        setNeedsTotal(std::string());
    } else {
        // Lines are flagged before the grid is emptied, because afterwards the rows no longer lead
        // to them.
        for (int r = 1; r < g->RowCount(); ++r)
            if (CL_ItemParAtelier* line = g->Objects<CL_ItemParAtelier>(0, r)) line->Flag = 'S';
        platform::GridEntryForm::VideGrille(*g);
    }
    form_.Modifie[g->Tag()] = true;
    form_.MemoCellCourante();
    form_.showModified(true);
}

void ActivityEditor::copyRight() {
    GridModel* g = form_.GrilleCourante;
    if (!g) return;
    // In the volume charges column 5 is the charge's unit: the quantities start at 6.
    const int first = g == grids_[kTravail] ? 1 : g == grids_[kPiedHa] ? 2 : g == grids_[kVolume] ? 6 : 5;
    // With the cursor on a name or unit column there is no quantity to copy.
    if (g->Col() < first) return;
    const int last = g->ColCount() - 1;
    form_.fillRight(*g, last);
    filledTo(*g, last, g->Row());
}

void ActivityEditor::copyDown() {
    GridModel* g = form_.GrilleCourante;
    if (!g) return;
    // The fixed rows and columns hold titles and names, which are not copied.
    if (g->Col() < g->FixedCols() || g->Row() < g->FixedRows()) return;
    // The labour grid's last row holds the totals.
    const int last = g->RowCount() - (g == grids_[kTravail] ? 2 : 1);
    // With 12 periods the labour grid has 14 rows: the fill stops at row 12 and leaves the totals
    // in row 13.
    form_.fillDown(*g, g->Col(), last);
    filledTo(*g, g->Col(), last);
}

// After a fill up to (toCol, toRow): the cursor goes there at the next check.
void ActivityEditor::filledTo(GridModel& g, int toCol, int toRow) {
    form_.ColGrille[g.Tag()] = toCol;
    form_.LigneGrille[g.Tag()] = toRow;
    form_.Modifie[g.Tag()] = true;
    form_.showModified(true);
    // A fill changes cells without passing through ControleCell, so the totals are brought up to
    // date here.
    if (&g == grids_[kTravail]) updateLabourTotals();
}

void ActivityEditor::setCatchCrop(bool catchCrop) {
    if (!Atelier()) return;
    // Goes straight into the data through the dictionary rules, not through a grid.
    dict::setCatchCrop(services_.data, *Atelier(), catchCrop);
    display.catchCrop = catchCrop;
    view_.refresh(ActivityPart::CatchCrop);
    showTitle();
    // The change belongs to no cell; showing the window as modified makes VerifOnglet mark the
    // current tab, and through that mark Stocker writes the file.
    form_.showModified(true);
}

void ActivityEditor::volumeProductChosen() {
    GridModel& g = *grids_[kVolume];
    // The product was put in by the picker and not typed, so the mark, cursor position and new row
    // are set here.
    form_.Modifie[kVolume] = true;
    form_.ColGrille[kVolume] = 2;
    form_.LigneGrille[kVolume] = g.Row();
    form_.AjouteLigne();
    form_.MemoCellCourante();
    form_.showModified(true);
}

void ActivityEditor::spreadsheetRead() {
    // The cells came from outside the normal entry, so the grid is marked by hand to be checked
    // and read back.
    if (form_.GrilleCourante) form_.Modifie[form_.GrilleCourante->Tag()] = true;
    form_.showModified(true);
}

// ----- labour tab

// Entries name their calendar by its number, which is never given twice: an
// entry left from before a calendar was deleted names nothing, even when the
// next calendar made gets the deleted one's address.
CL_Calendrier* ActivityEditor::chosenCalendar() const {
    const int i = LBCalendrier.ItemIndex();
    if (i < 0) return nullptr;
    const Payload& no = LBCalendrier.data(i);
    // The "[...]" entry carries no code and therefore gives null, as does a calendar deleted since
    // the list was filled.
    return no.isCode() ? services_.data.V_Calendrier.trouve(no.code()) : nullptr;
}

// False when the calendar list no longer shows the calendars as they are.
bool ActivityEditor::calendarListIsCurrent() const {
    // The extra entry is "[...]", which ends the list: three calendars make four entries.
    if (LBCalendrier.Count() != services_.data.V_Calendrier.Nbelt + 1) return false;
    for (int i = 0; i < services_.data.V_Calendrier.Nbelt; ++i) {
        const Payload& no = LBCalendrier.data(i);
        const std::string& text = LBCalendrier.text(i);
        // Compares the number and then the name, leaving out the two leading characters, which are
        // spaces or "* ".
        if (!no.isCode() || no.code() != services_.data.V_Calendrier[i]->No || text.size() < 2 ||
            text.compare(2, std::string::npos, services_.data.V_Calendrier[i]->Nom) != 0)
            return false;
    }
    return true;
}

// Fills the calendar list, each calendar with a need marked "*".
void ActivityEditor::fillCalendarList() {
    LBCalendrier.Clear();
    for (CL_Calendrier* c : services_.data.V_Calendrier) LBCalendrier.Add("  " + c->Nom, Payload::ofCode(c->No));
    LBCalendrier.Add(kCreateEntry);
    if (!Atelier() || Atelier()->V_BesTrav.Nbelt == 0) {
        // Without needs the first calendar is chosen; when there is no calendar at all, entry 0 is
        // "[...]" itself.
        LBCalendrier.setItemIndex(0);
        return;
    }
    int selection = -1;
    bool lost = false;
    // Gathered first and removed after the loop, because the loop walks the vector they are
    // removed from.
    std::vector<CL_BesTrav*> withoutCalendar;
    for (CL_BesTrav* need : Atelier()->V_BesTrav) {
        if (!need->Calendrier) need->Calendrier = services_.data.V_Calendrier.trouve(need->NoCalendrier);
        const int at = need->Calendrier ? services_.data.V_Calendrier.indexOf(need->Calendrier) : -1;
        if (at < 0) {
            withoutCalendar.push_back(need);
            continue;
        }
        // Works because the entries were added in the order of V_Calendrier, so a calendar's index
        // is also its entry's.
        LBCalendrier.setText(at, "* " + need->Calendrier->Nom);
        if (selection < 0) selection = at;
    }
    for (CL_BesTrav* need : withoutCalendar) {
        // Must be forgotten before the need is removed, or the labour tab would go on using a
        // deleted one.
        if (need == BesTravEnCours) BesTravEnCours = nullptr;
        Atelier()->V_BesTrav.sup(need);
        lost = true;
    }
    if (lost) {
        // The model has already changed, and no grid mark says so; this makes Stocker write the
        // file.
        needsToWrite_ = true;
        LBCalendrier.setItemIndex(0);
        tell(text("L_RevoirCal"), "", Dialogs::Icon::Warning);
        return;
    }
    // A need that was not lost has set the selection, so it is a valid entry here: that of the
    // first need.
    LBCalendrier.setItemIndex(selection);
}

void ActivityEditor::dropNewNeed() {
    // The current pointer is cleared before the need is freed, so that it cannot be left pointing
    // to freed memory.
    if (newNeed_ && BesTravEnCours == newNeed_.get()) BesTravEnCours = nullptr;
    newNeed_.reset();
}

void ActivityEditor::setNeedsTotal(std::string text) {
    display.needsTotal = std::move(text);
    view_.refresh(ActivityPart::NeedsTotal);
}

void ActivityEditor::clearLabourGrid() {
    grids_[kTravail]->clearRows(1);
    setNeedsTotal(std::string());
}

void ActivityEditor::updateLabourTotals() {
    GridModel& g = *grids_[kTravail];
    CellTable t = platform::GridEntryForm::toCellTable(g);
    const double total = act::labourTotals(t);
    // Only the totals row is copied back, from column 1 on; the hours stay as typed.
    for (int c = 1; c < t.ColCount; ++c) g.setCell(c, t.RowCount - 1, t.cell(c, t.RowCount - 1));
    setNeedsTotal(tarvel::numbers::formatPlain(total, 2));
}

void ActivityEditor::showNeed(CL_BesTrav* need) {
    GridModel& g = *grids_[kTravail];
    CellTable t = platform::GridEntryForm::toCellTable(g);
    // The need writes into a copy of the cells that already has the row count and period names, so
    // the grid must be sized before this call.
    need->VersGrille(t);
    copyBack(g, t);
    double total = 0;
    const std::vector<double> columns = act::needHours(*need, need->NbPhase, total);
    // With a species the total is taken over its phases by CumulPhases; without one it is the
    // plain sum from needHours.
    const double shown = Atelier() && Atelier()->Espece ? act::CumulPhases(*Atelier()->Espece, columns) : total;
    setNeedsTotal(tarvel::numbers::formatPlain(shown, 2));
}

// Reads the grid into the need shown; a new need takes its calendar's place in the activity.
bool ActivityEditor::storeNeed() {
    if (!BesTravEnCours || !Atelier()) return false;
    // Hours typed for a calendar deleted since have nowhere to go: said, not stored.
    if (newNeed_ && newNeed_.get() == BesTravEnCours && !services_.data.V_Calendrier.trouve(newNeed_->NoCalendrier)) {
        dropNewNeed();
        form_.Modifie[kTravail] = false;
        clearLabourGrid();
        tell(services_.textOr(kOwn, "L_RevoirCal", "Revoir Calendrier de Travail"), "", Dialogs::Icon::Warning);
        return false;
    }
    // Reads the whole grid, including cells left untouched, into the need in place.
    BesTravEnCours->DeGrille(platform::GridEntryForm::toCellTable(*grids_[kTravail]));
    if (newNeed_ && newNeed_.get() == BesTravEnCours) {
        CL_Vecteur<CL_BesTrav>& v = Atelier()->V_BesTrav;
        // From here the activity's vector owns the need; BesTravEnCours still points to it and
        // stays valid.
        CL_BesTrav* fresh = newNeed_.release();
        // A calendar has one need per activity: an existing one for the same calendar is deleted
        // and replaced at its place, otherwise the new one is added.
        int at = -1;
        for (int i = 0; i < v.Nbelt; ++i)
            if (v[i]->NoCalendrier == fresh->NoCalendrier) at = i;
        if (at >= 0) {
            delete v.Elements[at];
            v.Elements[at] = fresh;
        } else {
            v.ins(fresh);
        }
    }
    // Remembers the change apart from Modifie, which LBCalendrierClick clears when another
    // calendar is shown.
    needsToWrite_ = true;
    return true;
}

// Shows the need for the calendar selected in the list. It first stores hours typed for the
// previous calendar, then lays out one row per period, and uses the activity's need, a resized
// copy of it, or a new empty one. The last entry opens the calendar manager instead.
void ActivityEditor::LBCalendrierClick() {
    if (!Atelier()) return;
    const int index = LBCalendrier.ItemIndex();
    if (index < 0) return;
    GridModel& g = *grids_[kTravail];
    if (index == LBCalendrier.Count() - 1) {
        // What was typed is checked and stored before the manager opens; a refusal leaves the tab
        // as it is.
        if (!VerifOnglet() || !openCalendars) return;
        // The need shown may lose rows or its calendar there: let go of it and
        // show the calendars again when this window comes back.
        dropNewNeed();
        BesTravEnCours = nullptr;
        form_.Modifie[kTravail] = false;
        clearLabourGrid();
        calendarsToReview_ = true;
        openCalendars();
        return;
    }
    // Taken before the list is filled again below, since that changes the selection.
    CL_Calendrier* chosen = chosenCalendar();
    // Hours typed for the calendar shown are kept, also when the cursor already left their cell.
    if (BesTravEnCours && isCurrent(kTravail)) form_.DerniereCell();
    if (BesTravEnCours && form_.Modifie[kTravail]) {
        form_.ToucheFrappee = false;
        storeNeed();
        fillCalendarList();
        // Filling the list selected the first need's calendar, so the user's choice is put back.
        const int at = chosen ? services_.data.V_Calendrier.indexOf(chosen) : -1;
        if (at >= 0) LBCalendrier.setItemIndex(at);
    }
    // Typed hours are already in the model by now, and needsToWrite_ keeps the request to write
    // them.
    form_.Modifie[kTravail] = false;
    dropNewNeed();
    BesTravEnCours = nullptr;
    clearLabourGrid();
    if (!chosen) return;
    const int n = chosen->V_Periode.Nbelt;
    if (n == 0) {
        tell(text("L_CalSansPeriode"), "", Dialogs::Icon::Warning);
        return;
    }
    display.calendarShown = chosen->Nom;
    view_.refresh(ActivityPart::CalendarShown);
    // One title row, the periods and the totals row: 12 periods give 14 rows.
    g.setRowCount(n + 2);
    for (int p = 0; p < n; ++p) g.setCell(0, p + 1, chosen->V_Periode[p]->Nom);
    setNeedsTotal(std::string());
    CL_Vecteur<CL_BesTrav>& v = Atelier()->V_BesTrav;
    int at = -1;
    for (int i = 0; i < v.Nbelt && at < 0; ++i)
        if (v[i]->NoCalendrier == chosen->No) at = i;
    // A stored need can be shown directly only while it has as many periods as the calendar.
    if (at >= 0 && v[at]->NbPeriodeCal == n) {
        BesTravEnCours = v[at];
        showNeed(BesTravEnCours);
    } else if (at >= 0) {
        // The calendar's number of periods changed, say from 12 to 10: a need of the new size
        // takes over the old matrix and then its place, after which the old one is deleted.
        auto* fresh = new CL_BesTrav(Atelier()->NbPhase, chosen);
        fresh->CopieMatrice(*v[at]);
        delete v.Elements[at];
        v.Elements[at] = fresh;
        needsToWrite_ = true;
        BesTravEnCours = fresh;
        showNeed(fresh);
    } else {
        // Kept out of the activity until storeNeed(), so merely looking at a calendar adds no need
        // and no "*" in the list.
        newNeed_ = std::make_unique<CL_BesTrav>(Atelier()->NbPhase, chosen);
        BesTravEnCours = newNeed_.get();
    }
    form_.Modifie[kTravail] = false;
    form_.ColGrille[kTravail] = 1;
    form_.LigneGrille[kTravail] = 1;
    // The cursor is moved only on the labour tab itself, because the form acts on the current
    // grid.
    if (isCurrent(kTravail)) form_.CellInitiale(1, 1);
}

void ActivityEditor::showCopiedNeed(CL_BesTrav* copy) {
    if (!copy || !Atelier()) return;
    // An unsaved need that the copy replaces is freed; when the copy is that very need, it must
    // survive.
    if (copy != BesTravEnCours) dropNewNeed();
    const bool inActivity = Atelier()->V_BesTrav.indexOf(copy) >= 0;
    // A copy outside the activity becomes owned here until it is stored. The second test avoids
    // resetting newNeed_ to the pointer it holds, which would free it.
    if (!inActivity && newNeed_.get() != copy) newNeed_.reset(copy);
    clearLabourGrid();
    GridModel& g = *grids_[kTravail];
    CL_Calendrier* cal = copy->Calendrier;
    const int n = copy->Besoins ? copy->Besoins->NbLigne : 0;
    // Sized by the copy's own matrix and not by the calendar, so names are left blank for rows
    // beyond the calendar's periods.
    g.setRowCount(n + 2);
    for (int p = 0; p < n; ++p)
        g.setCell(0, p + 1, cal && p < cal->V_Periode.Nbelt ? cal->V_Periode[p]->Nom : std::string());
    showNeed(copy);
    BesTravEnCours = copy;
    // The copied hours were not typed, so the mark is set here for them to be stored like typed
    // ones.
    form_.Modifie[kTravail] = true;
    form_.showModified(true);
}

void ActivityEditor::deleteNeed() {
    if (!BesTravEnCours || !Atelier()) return;
    if (services_.dialogs.message(text("L_SupBesoinsQ"), services_.text("CL_Trad", "L_SupT"),
                                  Dialogs::Buttons::YesNo, Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return;
    // Read before the list is filled again, so that the same calendar can be selected afterwards.
    CL_Calendrier* chosen = chosenCalendar();
    // An unsaved need is just freed, since the activity does not know it; removing a stored one
    // changes the model and calls for a write.
    if (newNeed_.get() == BesTravEnCours) {
        newNeed_.reset();
    } else if (Atelier()->V_BesTrav.indexOf(BesTravEnCours) >= 0) {
        Atelier()->V_BesTrav.sup(BesTravEnCours);
        needsToWrite_ = true;
    }
    BesTravEnCours = nullptr;
    form_.Modifie[kTravail] = false;
    clearLabourGrid();
    // Filled again so that the calendar loses its "*".
    fillCalendarList();
    const int at = chosen ? services_.data.V_Calendrier.indexOf(chosen) : -1;
    if (at >= 0) LBCalendrier.setItemIndex(at);
    if (isCurrent(kTravail)) form_.MemoCellCourante();
}

}  // namespace tarvel::ui
