#include "activity/labour_editor.h"

#include "forms/record_editors.h"

#include <algorithm>

#include "data_window_services.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/DataSet.h"

namespace tarvel::ui {

using platform::Payload;

namespace {

constexpr int kMaxWorkers = 999999;

}  // namespace

LabourEditor::LabourEditor(EditorServices services)
    : services_(std::move(services)) {}

LabourEditor::~LabourEditor() = default;

int LabourEditor::firstYear() const {
    const CL_Agriculteur* f = farm();
    return f ? f->firstYear() : 0;
}

bool LabourEditor::dataCurrent() const {
    const DataSet& data = services_.data;
    if (farm_.went(data) || calendar_.went(data)) return false;
    if (activityLinks_.due(data))
        for (const auto& line : Calcul.LesBesAtelier)
            if (!activityLinks_.there(line.get(), line->Atelier, data)) return false;
    return true;
}

bool LabourEditor::ready() {
    // Without a step since a removal, a computation naming records gone is not read.
    return Active ? dataCurrent() : activate();
}

void LabourEditor::followData(const model::DataMoved& moved) {
    if (!Active) return;
    if (dataCurrent()) {
        // Another calendar went: the list follows, the computation stays.
        if (moved.lost({model::RecordKind::Calendar})) fillCalendars();
        return;
    }
    // The lines name the farm's activities and the calendar's periods: they go too.
    const bool computed = Calcule;
    clear();
    if (computed && legendCleared) legendCleared();
    Calcul.Agri = nullptr;
    Calcul.Calendrier = nullptr;
    farm_.letGo();
    LBCalendrier.Clear();
    Active = false;
}

void LabourEditor::fillCalendars() {
    platform::DataWindowServices fillers;
    fillers.RemplirLB(LBCalendrier, services_.data.V_Calendrier);
    // The calendar chosen before stays chosen while it is there.
    if (CL_Calendrier* kept = calendar(); kept && LBCalendrier.IndexOfObject(kept) >= 0)
        IndexCal = LBCalendrier.IndexOfObject(kept);
    if (IndexCal < 0 || IndexCal >= LBCalendrier.Count() - 1) IndexCal = 0;
    LBCalendrier.setItemIndex(IndexCal);
    Calcul.Calendrier = chosenCalendar();
    calendar_.hold(Calcul.Calendrier, services_.data);
    if (calendarShown) calendarShown();
}

int LabourEditor::calendarCount() const { return services_.data.V_Calendrier.Nbelt; }

CL_Calendrier* LabourEditor::chosenCalendar() const {
    return model::foundAgain(services_.data, LBCalendrier.Objects<CL_Calendrier>(IndexCal),
                             LBCalendrier.data(IndexCal).recordId());
}

bool LabourEditor::activate() {
    if (Active) return true;
    CL_Vecteur<CL_Calendrier>& calendars = services_.data.V_Calendrier;
    if (calendars.Nbelt == 0) {
        say(text("L_PasCal"));
        return false;
    }
    bool any = false;
    for (CL_Calendrier* c : calendars) {
        if (!c) continue;
        c->Flag = c->V_Periode.Nbelt > 0 ? 'O' : 'N';
        any = any || c->Flag == 'O';
    }
    if (!any) {
        say(text("L_PasPeriode"));
        return false;
    }
    Palette.reset();
    fillCalendars();
    Calcul.Agri = services_.data.AgriEnCours;
    farm_.hold(Calcul.Agri, services_.data);
    const int an0 = firstYear();
    CBAn.Clear();
    for (int y = 0; y < 10; ++y) CBAn.Add(std::to_string(an0 + y));
    CBAn.setItemIndex(0);
    AnChoisi = an0;
    Active = true;
    return true;
}

void LabourEditor::clear() {
    LBAtelier.Clear();
    Calcul.clear();
    Calcule = false;
}

void LabourEditor::LBCalendrierClick() {
    const int i = LBCalendrier.ItemIndex();
    if (i < 0) return;
    if (!LBCalendrier.Objects<CL_Calendrier>(i)) {
        say(text("L_AFaire"));
        return;
    }
    // The entry's calendar, found again: after a calendar went the list is filled anew.
    auto* c = model::foundAgain(services_.data, LBCalendrier.Objects<CL_Calendrier>(i), LBCalendrier.data(i).recordId());
    if (!ready() || !c) return;
    IndexCal = LBCalendrier.IndexOfObject(c);
    LBCalendrier.setItemIndex(IndexCal);
    Calcul.Calendrier = c;
    calendar_.hold(c, services_.data);
    if (calendarShown) calendarShown();
    if (c->Flag == 'N') say(text("L_CalNonDef"));
}

void LabourEditor::CBAnClick() {
    if (!ready()) return;
    AnChoisi = firstYear() + std::max(CBAn.ItemIndex(), 0);
}

bool LabourEditor::EdNbOuvKeyPress(char key) { return (key >= '0' && key <= '9') || key == '\b'; }

void LabourEditor::setWorkers(const std::string& text) {
    long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        n = std::min<long long>(n * 10 + (c - '0'), kMaxWorkers);
    }
    NbTravailleurs = static_cast<int>(n);
}

bool LabourEditor::compute() {
    if (!ready() || !Calcul.Agri || !Calcul.Calendrier) return false;
    const model::DataWatch watch(services_.data);
    if (!Calcul.VerifDonnees()) return false;
    if (watch.changed(services_.data)) {
        // Its question let records go: the farm and calendar taken are found again first.
        services_.tell(wentMeanwhileText(), "", Dialogs::Icon::Warning);
        follower_.follow();
        return false;
    }
    if (legendCleared) legendCleared();
    LBAtelier.Clear();
    Calcule = false;
    if (!Calcul.PreparerSousPeriodes()) {
        // A period of no length was told: nothing is computed on a partial placement.
        Calcul.clear();
        return false;
    }
    Calcul.CalculBesoins(std::clamp(CBAn.ItemIndex(), 0, 9));
    Calcule = true;
    activityLinks_.restart(services_.data);
    for (const auto& line : Calcul.LesBesAtelier) activityLinks_.link(line.get(), line->Atelier);
    if (legendChanged) legendChanged();
    fillActivityList();
    return true;
}

void LabourEditor::fillActivityList() {
    LBAtelier.Clear();
    for (const auto& line : Calcul.LesBesAtelier)
        LBAtelier.Add(line->Atelier ? line->Atelier->Nom : std::string(), Payload::of(line.get()));
}

output::LabourNeeds LabourEditor::values() {
    if (!ready() || !Calcule) return {};
    return Calcul.valeurs(firstYear() + std::clamp(CBAn.ItemIndex(), 0, 9), NbTravailleurs);
}

void LabourEditor::sortForGraph() {
    if (ready()) activity::TrierOrdre(Calcul.LesBesAtelier);
}

bool LabourEditor::totalNeeds(std::vector<std::pair<std::string, std::vector<float>>>& rows) {
    CL_Vecteur<CL_Calendrier>& calendars = services_.data.V_Calendrier;
    if (calendars.Nbelt == 0) {
        say(text("L_PasCal"));
        return false;
    }
    if (!ready() || !Calcul.Agri) return false;
    Calcul.TotalBesoins(calendars);
    rows.clear();
    for (CL_Calendrier* c : calendars)
        if (c && c->Flag != 'N') rows.emplace_back(c->Nom, std::vector<float>(c->BesoinAnnuel, c->BesoinAnnuel + 10));
    return true;
}

bool LabourEditor::chooseColour(CL_Atelier& activity) {
    std::uint32_t bgr = static_cast<std::uint32_t>(activity.Couleur);
    if (!services_.dialogs.chooseColour(bgr)) return false;
    activity.Couleur = static_cast<int>(bgr & 0xFFFFFF);
    return true;
}

void LabourEditor::moveSelected(int delta) {
    if (!ready()) return;
    int selected = LBAtelier.ItemIndex();
    const int from = selected;
    std::vector<CL_BesTravAtelier*> order;
    for (int i = 0; i < LBAtelier.Count(); ++i) order.push_back(LBAtelier.Objects<CL_BesTravAtelier>(i));
    if (!activity::moveInDisplayOrder(Calcul.LesBesAtelier, order, selected, delta)) return;
    LBAtelier.Exchange(from, selected);
    LBAtelier.setItemIndex(selected);
}

}  // namespace tarvel::ui
