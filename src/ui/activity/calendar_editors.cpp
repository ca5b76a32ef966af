#include "activity/calendar_editors.h"

#include <memory>
#include <optional>

#include "activity/calendar_rules.h"
#include "common/error_log.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "dict/item_editor.h"
#include "dict/vector_order.h"
#include "model/CL_Calendrier.h"
#include "model/DataSet.h"
#include "model/dictionary_removals.h"
#include "output/output_table.h"

namespace tarvel::ui {

using activity::CalendarNameMode;
using activity::CalendarNameResult;
using platform::GridModel;
using platform::Payload;
using shell::formatTableText;
using shell::integerArg;
using shell::textArg;

namespace {

// The hours of a working day, the share of a period available (percent) and its
// available days.
constexpr forms::NumberField kHoursPerDayField = forms::decimalField(0, 24);
constexpr forms::NumberField kPercentField = forms::decimalField(0, 100);
constexpr forms::NumberField kDaysField = forms::decimalField(0, 366);

}  // namespace

// ----- the calendars

CalendarManagerEditor::CalendarManagerEditor(EditorServices services) : services_(std::move(services)) {}

void CalendarManagerEditor::choose(CL_Calendrier* calendar) { chosen_.hold(calendar, services_.data); }

const CL_Vecteur<CL_Calendrier>& CalendarManagerEditor::calendars() const { return services_.data.V_Calendrier; }

bool CalendarManagerEditor::StockerCategorie(const std::string& name, int mode) {
    CL_Calendrier* chosen = Calendrier();
    const CalendarNameResult stored =
        activity::storeCalendarName(services_.data, chosen, name, static_cast<CalendarNameMode>(mode));
    choose(chosen);
    switch (stored) {
        case CalendarNameResult::Empty: services_.tell(shared("L_PasNom"), "", Dialogs::Icon::Warning); return false;
        case CalendarNameResult::AlreadyGiven:
            services_.tell(shared("L_Existe"), shared("L_Erreur"), Dialogs::Icon::Warning);
            return false;
        case CalendarNameResult::NoneChosen: return false;
        case CalendarNameResult::Done: break;
    }
    if (calendarsChanged) calendarsChanged();
    return true;
}

bool CalendarManagerEditor::createCalendar(const std::string& caption) {
    std::string name;
    if (!services_.enterName(caption, "", name)) return false;
    name = text::trimmed(name);
    if (name.empty()) return false;
    return StockerCategorie(name, static_cast<int>(CalendarNameMode::New));
}

bool CalendarManagerEditor::renameCalendar() {
    if (!Calendrier()) {
        services_.tell(shared("L_PasSel"), shared("L_Impo"), Dialogs::Icon::Error);
        return false;
    }
    std::string name = Calendrier()->Nom;
    if (!services_.enterName(shared("L_ModifNom"), Calendrier()->Nom, name)) return false;
    if (name == Calendrier()->Nom) return false;
    return StockerCategorie(name, static_cast<int>(CalendarNameMode::Rename));
}

bool CalendarManagerEditor::copyCalendar() {
    if (!Calendrier()) {
        services_.tell(shared("L_RienACop"), shared("L_Prob"), Dialogs::Icon::Warning);
        return false;
    }
    // The copy takes the periods as stored: edits still in the period editor go first.
    if (closePeriods && !closePeriods()) return false;
    std::string name = Calendrier()->Nom;
    if (!services_.enterName(services_.text("GereCatItem", "L_CopieDe") + Calendrier()->Nom, "", name)) return false;
    StockerCategorie(name, static_cast<int>(CalendarNameMode::Copy));
    return true;
}

bool CalendarManagerEditor::deleteCalendar() {
    if (!Calendrier()) return false;
    DataSet& d = services_.data;
    const std::vector<CL_Vecteur<CL_Atelier>*> activities = {&d.V_Culture, &d.V_Animaux, &d.V_Perenne, &d.V_Vivrier};
    // A formula compiled since the flags were made may name the calendar.
    services_.markDeletable();
    if (!Calendrier()->Supprimable || activity::calendarInUse(*Calendrier(), activities)) {
        services_.tell(services_.text("GereCalendrierFrm", "L_CalUtil"), shared("L_Impo"), Dialogs::Icon::Error);
        return false;
    }
    const std::string q = formatTableText(shared("L_JSup"), {textArg(Calendrier()->Nom)});
    // What made it deletable was checked before the question: nothing may have gone since.
    if (!services_.askYesNoOverData(q, shared("L_Sup"), Dialogs::Icon::Warning)) return false;
    // The period editor finds it gone at its next step, and hides.
    model::removeDictionaryRecord(d, d.V_Calendrier, Calendrier());
    return true;
}

void CalendarManagerEditor::orderLike(const std::vector<CL_Calendrier*>& order) {
    dict::storeOrderLike(services_.data, model::StoreKind::Calendar, services_.data.V_Calendrier, order);
}

// ----- the periods of a calendar

namespace {

constexpr int kColNom = 2, kColDebut = 3, kColFin = 4, kColHpJ = 5, kColDispo = 6, kColJours = 7,
              kColJDispo = 8, kColHDispo = 9, kNbCol = 10;
constexpr const char* kPeriodGridName = "Grille0";
constexpr const char* kUnnamed = "??????";

}  // namespace

// What a row edits: a copy of a period of the calendar, which it stands for by
// identity, or a new period ('N'). The calendar takes what was typed at the store
// only, so that a store refused or answered No leaves it as it was.
struct PeriodDraft : CL_Periode {
    model::RecordId stored = 0;  // the calendar's period, 0 for a new one
};

namespace {

std::unique_ptr<PeriodDraft> draftOf(const CL_Periode& period) {
    auto draft = std::make_unique<PeriodDraft>();
    static_cast<CL_Periode&>(*draft) = period;
    draft->Flag = 'O';
    draft->stored = period.Id.value();
    return draft;
}

// A new period with the values of `values` (the dates of a period made by months).
std::unique_ptr<PeriodDraft> newDraft(const CL_Periode* values = nullptr) {
    auto draft = std::make_unique<PeriodDraft>();
    if (values) static_cast<CL_Periode&>(*draft) = *values;
    draft->No = 0;
    draft->Supprimable = 1;
    draft->Flag = 'N';
    return draft;
}

// What the grid edits of a period.
void takeEdits(CL_Periode& to, const CL_Periode& from) {
    to.Nom = from.Nom;
    to.JDeb = from.JDeb, to.MDeb = from.MDeb, to.JFin = from.JFin, to.MFin = from.MFin;
    to.Duree = from.Duree;
    to.PcentDispo = from.PcentDispo;
    to.HpJ = from.HpJ;
    to.JDispo = from.JDispo;
    to.HDispo = from.HDispo;
}

CL_Periode* periodWithId(const CL_Calendrier& calendar, model::RecordId id) {
    if (!id) return nullptr;
    for (CL_Periode* p : calendar.V_Periode)
        if (p && p->Id.value() == id) return p;
    return nullptr;
}

}  // namespace

CalendarPeriodEditor::CalendarPeriodEditor(ItemEditor& form, GridModel& grid, EditorServices services)
    : form_(form), grid_(grid), services_(std::move(services)), calendar_(form.follower().record<CL_Calendrier>()) {}

std::vector<CL_Vecteur<CL_Atelier>*> CalendarPeriodEditor::allActivities() const {
    DataSet& d = services_.data;
    return {&d.V_Culture, &d.V_Animaux, &d.V_Perenne, &d.V_Vivrier};
}

void CalendarPeriodEditor::open(CL_Calendrier* calendar) { calendar_.hold(calendar, services_.data); }

void CalendarPeriodEditor::Personnaliser() {
    grid_.setColCount(kNbCol);
    form_.TypeCol = "00TNNNNNNN";
    form_.ColNom = kColNom;
    form_.ColTva = form_.ColUnite = form_.ColPrix = 0;
    titleGrids();
}

void CalendarPeriodEditor::titleGrids() {
    grid_.setCell(0, 0, ".");
    grid_.setCell(1, 0, ".");
    const char* titles[] = {"L_Periode", "L_Debut", "L_Fin", "L_HJ", "L_Dispo", "L_Jours", "L_JDispo", "L_HDispo"};
    for (int c = kColNom; c < kNbCol; ++c) grid_.setCell(c, 0, text(titles[c - kColNom]));
}

void CalendarPeriodEditor::IniGrille(GridModel& g) {
    g.setFixedCols(2);
    g.setFixedRows(1);
    const int widths[kNbCol] = {20, 10, 128, 64, 64, 64, 64, 64, 64, 64};
    for (int c = 0; c < kNbCol; ++c) g.setColWidth(c, widths[c]);
    form_.AjoutAuto = true;
}

CL_Periode* CalendarPeriodEditor::periodOfRow(int row) const { return grid_.Objects<PeriodDraft>(0, row); }

void CalendarPeriodEditor::putDraft(int row, std::unique_ptr<PeriodDraft> draft) {
    grid_.setPayload(0, row, Payload::adopt(std::move(draft)));
    grid_.setCell(0, row, std::to_string(row));
}

void CalendarPeriodEditor::showPeriod(int row, const CL_Periode& p) {
    using F = platform::GridEntryForm;
    GridModel& g = grid_;
    g.setCell(kColNom, row, p.Nom);
    g.setCell(kColDebut, row, p.MDeb ? F::AffJourMois(p.JDeb, p.MDeb) : std::string());
    g.setCell(kColFin, row, p.MFin ? F::AffJourMois(p.JFin, p.MFin) : std::string());
    g.setCell(kColHpJ, row, F::Aff(p.HpJ, 2));
    g.setCell(kColDispo, row, F::AffEntier(p.PcentDispo));
    g.setCell(kColJours, row, F::AffEntier(p.Duree));
    g.setCell(kColJDispo, row, F::Aff(p.JDispo, 0));
    g.setCell(kColHDispo, row, F::Aff(p.HDispo, 0));
}

void CalendarPeriodEditor::VersGrille(GridModel& g) {
    form_.OrdreModifie = false;
    form_.GrilleCourante = &g;
    if (const CL_Calendrier* calendar = Calendrier()) {
        const CL_Vecteur<CL_Periode>& periods = calendar->V_Periode;
        g.setRowCount(periods.Nbelt + 3);
        for (int i = 0; i < periods.Nbelt; ++i) {
            const int row = i + 1;
            putDraft(row, draftOf(*periods[i]));
            g.setCell(1, row, periods[i]->Supprimable ? "" : "*");
            showPeriod(row, *periods[i]);
        }
    } else {
        g.setRowCount(3);
    }
    form_.CellInitiale(kColNom, 1);
}

void CalendarPeriodEditor::recomputeRow(int row, CL_Periode& p) {
    using F = platform::GridEntryForm;
    activity::PeriodCells cells = activity::recomputePeriod(p);
    if (!cells.lengthShown) {
        if (!cells.message.empty()) services_.tell(cells.message, "", Dialogs::Icon::Warning);
        return;
    }
    grid_.setCell(kColJours, row, F::AffEntier(p.Duree));
    if (cells.daysShown) grid_.setCell(kColJDispo, row, F::Aff(p.JDispo, 0));
    if (cells.hoursShown) grid_.setCell(kColHDispo, row, F::Aff(p.HDispo, 0));
}

bool CalendarPeriodEditor::ControleCell(int col, int row) {
    using F = platform::GridEntryForm;
    form_.GrilleCourante = &grid_;
    if (form_.LigneVide(row, 1)) return true;
    CL_Periode* p = periodOfRow(row);
    if (!p) {
        putDraft(row, newDraft());
        p = periodOfRow(row);
        form_.showModified(true);
    } else if (p->Flag != 'N') {
        p->Flag = 'M';
    }
    switch (col) {
        case kColNom: {
            const std::string name = text::trimmed(grid_.Cells(kColNom, row));
            if (name.empty() || name == kUnnamed) {
                services_.tell(formatTableText(text("L_PasNom"), {textArg(kPeriodGridName), integerArg(row)}), "",
                               Dialogs::Icon::Warning);
                grid_.setCursor(kColNom, row);
                grid_.setCell(kColNom, row, kUnnamed);
                return false;
            }
            if (form_.NomDejaDonne(grid_, kColNom, row)) return false;
            p->Nom = name;
            return true;
        }
        case kColDebut:
        case kColFin: {
            int day = 0, month = 0;
            const bool empty = form_.CellVide(col, row);
            const bool read = !empty && form_.GrilleJourMois(col, row, day, month);
            // A cleared date is no date; a date that cannot be read is refused, in
            // either column, and leaves the period as it was.
            if (read || empty) {
                (col == kColDebut ? p->JDeb : p->JFin) = day;
                (col == kColDebut ? p->MDeb : p->MFin) = month;
                recomputeRow(row, *p);
            }
            return read || empty;
        }
        case kColHpJ: {
            const std::optional<double> hours = form_.GrilleNombre(kColHpJ, row, kHoursPerDayField);
            if (!hours) return false;
            form_.ReAffFloat(kColHpJ, row, 2);
            p->HpJ = static_cast<float>(*hours);
            recomputeRow(row, *p);
            return true;
        }
        case kColDispo: {
            const std::optional<double> typed = form_.GrilleNombre(kColDispo, row, kPercentField);
            if (!typed) return false;
            const int percent = static_cast<int>(*typed);
            grid_.setCell(kColDispo, row, F::AffEntier(percent));
            activity::setAvailabilityPercent(*p, percent);
            grid_.setCell(kColJDispo, row, F::Aff(p->JDispo, 0));
            grid_.setCell(kColHDispo, row, F::Aff(p->HDispo, 0));
            return true;
        }
        case kColJDispo: {
            const std::optional<double> days = form_.GrilleNombre(kColJDispo, row, kDaysField);
            if (!days) return false;
            form_.ReAffFloat(kColJDispo, row, 0);
            auto r = activity::setAvailableDays(*p, static_cast<float>(*days));
            grid_.setCell(kColDispo, row, F::AffEntier(r.percent));
            if (r.above100) {
                services_.tell(text("L_Plus100"), "", Dialogs::Icon::Warning);
            } else {
                grid_.setCell(kColHDispo, row, F::Aff(p->HDispo, 0));
            }
            return true;
        }
        default: return true;
    }
}

bool CalendarPeriodEditor::VerifItems(GridModel& g) {
    form_.Erreur = false;
    form_.GrilleCourante = &g;
    std::vector<activity::PeriodRow> rows;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (form_.LigneVide(r, 1)) continue;
        activity::PeriodRow row;
        row.row = r;
        row.name = g.Cells(kColNom, r);
        if (const CL_Periode* p = periodOfRow(r)) {
            row.jDeb = p->JDeb, row.mDeb = p->MDeb, row.jFin = p->JFin, row.mFin = p->MFin;
            row.hpj = p->HpJ;
            row.percent = p->PcentDispo;
        }
        rows.push_back(row);
    }
    activity::PeriodCheckTexts t;
    t.gridName = kPeriodGridName;
    t.pasNom = text("L_PasNom");
    t.carInval = text("L_CarInval");
    t.pasDeb = text("L_PasDeb");
    t.pasFin = text("L_PasFin");
    t.pasHparJour = text("L_PasHparJour");
    t.dispoBizarre = text("L_DispoBizarre");
    t.duree0 = text("L_Duree0");
    activity::PeriodCheck check = activity::checkPeriodRows(rows, t);
    if (check.nameRow) g.setCursor(kColNom, check.nameRow);
    for (const std::string& l : check.lines) services_.log.add(l);
    if (!check.lines.empty()) {
        form_.Erreur = true;
        services_.log.show();
        return false;
    }
    if (check.placementRefused) {
        services_.tell(check.placementMessage, "", Dialogs::Icon::Warning);
        return false;
    }
    return true;
}

void CalendarPeriodEditor::DeGrille(GridModel& g) {
    CL_Calendrier* calendar = Calendrier();
    if (!calendar) return;
    // Each row kept, with the calendar's period it stands for (none for a new one).
    struct Kept {
        int row;
        const PeriodDraft* draft;
        CL_Periode* period;
    };
    std::vector<Kept> kept;
    for (int r = 1; r < g.RowCount(); ++r) {
        const auto* draft = g.Objects<PeriodDraft>(0, r);
        if (!draft || draft->Flag == 'S' || g.rowIsBlank(r, 1)) continue;
        kept.push_back({r, draft, periodWithId(*calendar, draft->stored)});
    }
    // The needs follow the stored periods to their new rows; a new period has none.
    std::vector<const CL_Periode*> order;
    for (const Kept& k : kept) order.push_back(k.period ? k.period : k.draft);
    activity::followPeriods(*calendar, order, allActivities());
    std::vector<CL_Periode*> periods;
    for (const Kept& k : kept) {
        CL_Periode* p = k.period;
        if (p) {
            p->Flag = 'M';
        } else {
            p = new CL_Periode;
            p->Flag = 'N';
        }
        takeEdits(*p, *k.draft);
        periods.push_back(p);
    }
    activity::refillPeriods(services_.data, *calendar, periods);
    // The rows stand for the periods stored from now on; a row left blank for none.
    for (int r = 1; r < g.RowCount(); ++r)
        if (g.Objects<PeriodDraft>(0, r) && g.rowIsBlank(r, 1)) {
            g.clearObject(0, r);
            g.setCell(0, r, std::string());
        }
    for (size_t i = 0; i < kept.size(); ++i) putDraft(kept[i].row, draftOf(*periods[i]));
}

bool CalendarPeriodEditor::checkPeriods() {
    if (!form_.LabelModifieVisible()) return true;
    services_.log.clear();
    return form_.VerifItems(grid_);
}

void CalendarPeriodEditor::storePeriods() {
    form_.DeGrille(grid_);
    services_.writeFile();
    form_.showModified(false);
}

bool CalendarPeriodEditor::letGoIfCalendarWent() {
    if (Calendrier()) return false;
    // The calendar was deleted elsewhere: its rows have nowhere to go.
    platform::GridEntryForm::VideGrille(grid_);
    form_.showModified(false);
    return true;
}

bool CalendarPeriodEditor::Stocker() {
    if (letGoIfCalendarWent()) return false;
    if (!checkPeriods()) return false;
    if (!form_.LabelModifieVisible()) return true;
    auto a = services_.dialogs.message(services_.text("CL_Trad", "L_DonModifQ"), services_.text("CL_Trad", "L_DonModifT"),
                                       Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Warning);
    if (a == Dialogs::Answer::Yes) {
        storePeriods();
        return true;
    }
    platform::GridEntryForm::VideGrille(grid_);
    form_.VersGrille(grid_);
    return false;
}

bool CalendarPeriodEditor::closeQuery() {
    // A refused cell keeps the cursor on it, and the window open.
    if (letGoIfCalendarWent()) return true;
    if (!form_.DerniereCell()) return false;
    if (!form_.LabelModifieVisible()) return true;
    if (!checkPeriods()) return false;
    storePeriods();
    return true;
}

void CalendarPeriodEditor::RGDefClick(int item) {
    if (item != 1 && item != 2) return;
    if (!Calendrier() || !form_.DerniereCell()) return;
    if (!services_.askYesNo(text("L_Rajout"), text("L_PerDef"), Dialogs::Icon::Question)) return;
    CL_Calendrier made;
    activity::appendPeriods(made, item == 1 ? activity::PeriodSet::Months : activity::PeriodSet::HalfMonths,
                            output::OutputTable::kShortMonths);
    // New rows below the last one filled, as if typed: the calendar takes them at the store.
    int last = 0;
    for (int r = 1; r < grid_.RowCount(); ++r)
        if (periodOfRow(r) || !grid_.rowIsBlank(r, 1)) last = r;
    grid_.setRowCount(last + made.V_Periode.Nbelt + 3);
    int row = last;
    for (const CL_Periode* p : made.V_Periode) {
        ++row;
        putDraft(row, newDraft(p));
        grid_.setCell(1, row, "");
        showPeriod(row, *p);
    }
    form_.showModified(true);
}

void CalendarPeriodEditor::RemonteLignes(int row) {
    GridModel& g = grid_;
    const int last = g.RowCount() - 1;
    for (int r = row; r < last; ++r) {
        for (int c = 1; c < g.ColCount(); ++c) g.setCell(c, r, g.Cells(c, r + 1));
        g.setPayload(0, r, g.payload(0, r + 1));
        g.setCell(0, r, g.payload(0, r).isNone() ? std::string() : std::to_string(r));
    }
    for (int c = 0; c < g.ColCount(); ++c) g.setCell(c, last, std::string());
    g.clearObject(0, last);
    form_.TexteCellule = g.Cells(form_.ColCellule, form_.LigneCellule);
}

void CalendarPeriodEditor::BtSupClick() {
    form_.GrilleCourante = &grid_;
    const int row = grid_.Row();
    CL_Periode* p = periodOfRow(row);
    if (!p) return;
    form_.SelectLigne();
    if (p->Supprimable) {
        const std::string q = formatTableText(text("L_SupQ"), {textArg(p->Nom)});
        if (services_.dialogs.message(q, q, Dialogs::Buttons::YesNo, Dialogs::Icon::Question) == Dialogs::Answer::Yes) {
            p->Flag = 'S';
            RemonteLignes(row);
            form_.showModified(true);
        }
    } else {
        services_.tell(services_.text("CL_Trad", "L_Utilise"), "", Dialogs::Icon::Stop);
    }
    form_.DeselectLigne();
}

void CalendarPeriodEditor::BtBnVideToutClick() {
    form_.GrilleCourante = &grid_;
    bool removed = false;
    int r = 1;
    while (r < grid_.RowCount()) {
        CL_Periode* p = periodOfRow(r);
        if (p && p->Supprimable) {
            p->Flag = 'S';
            RemonteLignes(r);
            removed = true;
            continue;  // the row below came up into this one
        }
        ++r;
    }
    if (removed) form_.showModified(true);
}

void CalendarPeriodEditor::copyColumnDown(int col) {
    form_.GrilleCourante = &grid_;
    form_.showModified(true);
    const int row = grid_.Row();
    if (!periodOfRow(row)) return;
    const std::string text = grid_.Cells(col, row);
    form_.fillItemRows(col, [&](int r) {
        grid_.setCell(col, r, text);
        form_.ControleCell(col, r);
    });
}

void CalendarPeriodEditor::BtRepBasClick() {
    if (!form_.DerniereCell()) return;
    copyColumnDown(grid_.Col());
}

void CalendarPeriodEditor::BtRecopBasClick() {
    if (!form_.DerniereCell()) return;
    const int col = grid_.Col();
    copyColumnDown(kColHpJ);
    copyColumnDown(kColDispo);
    grid_.setCol(col);
    form_.MemoCell(grid_.Col(), grid_.Row());
}

}  // namespace tarvel::ui
