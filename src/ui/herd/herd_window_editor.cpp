#include "herd/herd_window_editor.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "calc/calculation_context.h"
#include "calc/herd_outputs.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "datafile/CL_ES.h"
#include "farm/farm_choices.h"
#include "farm/farm_sections.h"
#include "forms/cell_texts.h"
#include "forms/form_messages.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"
#include "data_window_services.h"

namespace tarvel::ui {

using platform::GridModel;
using platform::Payload;

namespace {

constexpr int kHerdYears = HerdSimulation::kYears;
constexpr int kHerdFirstYearCol = 2;     // planning grids: years 1 to 10 from column 2
constexpr int kHerdOpeningCol = 2;       // movement grid: the opening number
constexpr int kHerdMvtFirstYearCol = HerdSimulation::kFirstYearColumn;
constexpr const char* kHerdNewEntry = platform::DataWindowServices::kNew;

// Column types of the grids, in GridTag order.
constexpr const char* kHerdColumnTypes[HerdWindowEditor::kGridCount] = {
    "00NNNNNNNNNNNNNNNNN", "00NNNNNNNNNNNNNNNNN", "00TNNNNNNNNNNNNNNNNN", "00NNNNNNNNNNNNNNNNN",
    "00NNNNNNNNNNNNNNNNN", "00N000000000000000000", "00000000000000000000"};

// A cell's number, or the value it replaces when the cell holds none (its check refused it).
float herdCellNumber(const GridModel& g, int col, int row, float current) {
    const forms::CellNumber n = forms::readCellNumber(g.Cells(col, row), forms::decimalField());
    return n.ok() ? static_cast<float>(n.value) : current;
}

// The movement grid's opening numbers: whole heads, none below 0.
constexpr forms::NumberField kHerdOpeningField = forms::wholeField(0);

int herdOpening(const GridModel& g, int row, int current) {
    const forms::CellNumber n = forms::readCellNumber(g.Cells(kHerdOpeningCol, row), kHerdOpeningField);
    return n.ok() ? static_cast<int>(n.value) : current;
}

// The field of a numeric cell of a grid of the window, or nothing.
std::optional<forms::NumberField> herdNumberField(int tag, int col) {
    switch (tag) {
    case HerdWindowEditor::gMaxi:
    case HerdWindowEditor::gPrix:
    case HerdWindowEditor::gAchat:
    case HerdWindowEditor::gPrixAchat:
        if (col >= kHerdFirstYearCol && col < kHerdFirstYearCol + kHerdYears) return forms::decimalField();
        break;
    case HerdWindowEditor::gValInv:
        if (col >= 3 && col <= 3 + kHerdYears) return forms::decimalField();
        break;
    case HerdWindowEditor::gMvt:
        if (col == kHerdOpeningCol) return kHerdOpeningField;
        break;
    default: break;
    }
    return std::nullopt;
}

// A maximum as the maxima grid shows it: empty without maximum, "  0" for 0.
std::string herdMaximumText(float m) {
    if (m == CL_InvAni::kNoMaximum) return std::string();
    if (m == 0) return "  0";
    return forms::Aff(m, 0);
}

// An inventory line is shown by its kind, or by its own name without one.
std::string herdLineName(const CL_InvAni& line) { return line.Animal ? line.Animal->Nom : line.Nom; }

std::string herdCategoryName(const CL_Troupeau* herd) {
    return herd && herd->CatBestiaux ? herd->CatBestiaux->Nom : std::string();
}

void addHerdValues(std::vector<float>& total, const std::vector<float>& values) {
    for (size_t i = 0; i < total.size() && i < values.size(); ++i) total[i] += values[i];
}

}  // namespace

HerdWindowEditor::HerdWindowEditor(platform::GridEntryForm& form, EditorServices services)
    : sim(services.data.V_Bestiaux), form_(form), services_(services) {
    LBTroupeau.OnClick = [this] { LBTroupeauClick(); };
}

void HerdWindowEditor::setGrids(GridModel* const (&grids)[kGridCount]) {
    for (int t = 0; t < kGridCount; ++t) grids_[t] = grids[t];
}

GridModel* HerdWindowEditor::gridOfPage(Page p) const {
    switch (p) {
    case kMaxi: return grids_[gMaxi];
    case kPrix: return grids_[gPrix];
    case kValInv: return grids_[gValInv];
    case kAchat: return grids_[gAchat];
    case kPrixAchat: return grids_[gPrixAchat];
    case kMouvement: return grids_[gMvt];
    case kProCha: return grids_[gProCha];
    default: return nullptr;
    }
}

bool HerdWindowEditor::ask(const std::string& text, const std::string& caption, bool question) const {
    return services_.dialogs.message(text, caption, Dialogs::Buttons::YesNo,
                             question ? Dialogs::Icon::Question : Dialogs::Icon::Warning) == Dialogs::Answer::Yes;
}

void HerdWindowEditor::tell(const std::string& text) const {
    services_.dialogs.message(text, "", Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

std::string HerdWindowEditor::recommencer() const {
    return messageOr("TroupeauFrm", "L_Recommencer", "Tout recommencer ?");
}

// ---------------------------------------------------------------------------
// Opening and closing

void HerdWindowEditor::open(CL_Agriculteur& f) {
    farm_.hold(&f, services_.data);
    Initialise = false;
    follower_.see();
}

void HerdWindowEditor::followData(const model::DataMoved& moved) {
    // Nothing shown before the window gave its grids.
    if (!grids_[gProCha]) return;
    // Another file was read, the data purged or the farm removed: the herd and farm shown are gone.
    const bool herdGone = herd_.id() && !herd_.find(services_.data);
    if (!moved.replaced && !herdGone && (!farm_.id() || farm())) {
        activityLinks_.refresh(*grids_[gProCha], services_.data);
        return;
    }
    emptyPages();
    LBTroupeau.Clear();
    ChLBTrARetenir.Clear();
    farm_.letGo();
    AStocker = ASimuler = false;
    Initialise = false;
    form_.showModified(false);
    if (closeCategoryPicker) closeCategoryPicker();
}

void HerdWindowEditor::activate() {
    // Already shown: the step before the activation let go of what went.
    if (Initialise) return;
    Initialise = true;
    follower_.see();
    AStocker = false;
    ASimuler = false;
    if (!farm()) farm_.hold(services_.data.AgriEnCours, services_.data);
    CL_Agriculteur* farm = this->farm();
    An_0 = farm ? farm->firstYear() : 0;
    form_.showModified(false);
    DefinirLesGrilles();
    // The grids are the editor's to fill: the base never reloads them behind it.
    form_.EstInitialise = true;
    form_.ARecharger = false;
    form_.AjoutAuto = false;
    sim.setHerd(nullptr);
    cellsHoldMovements_ = false;
    sim.EffNegatif = false;
    CL_Troupeau* only = farm && farm->LesTroupeaux.Count() == 1 ? farm->LesTroupeaux[0] : nullptr;
    if (only) {
        farm->TroupeauEnCours = only;
        showHerd(only);
        return;
    }
    emptyPages();
    fillHerdList();
    page = kNature;
    PCChange(kNature);
}

bool HerdWindowEditor::closeQuery() {
    if (closeCategoryPicker) closeCategoryPicker();
    // Nothing of a farm gone is stored, even where no step ran before the close.
    if (!farm()) return true;
    storeShownPage();
    if (AStocker && heldHerd()) storeMovements();
    if (AStocker) {
        // Everything is in the data now: the window holds nothing once closed.
        AStocker = false;
        storedAtSyncs_ = services_.data.Es ? services_.data.Es->fileSyncs() : 0;
        if (writeDataFile) writeDataFile();
        else if (CL_ES* file = services_.data.Es) file->ecrireFichier();
    }
    return true;
}

bool HerdWindowEditor::unwritten() const {
    const CL_ES* file = services_.data.Es;
    return storedAtSyncs_ && file && file->fileSyncs() == *storedAtSyncs_;
}

void HerdWindowEditor::storeShownPage() {
    // The herd list's page has no grid, nor has a window that showed none yet.
    if (form_.GrilleCourante) form_.DerniereCell();
    if (form_.LabelModifieVisible()) {
        Stocker();
        form_.showModified(false);
        AStocker = true;
    }
    // A page stored by the store button is simulated here too.
    simulateWhenDue();
}

void HerdWindowEditor::simulateWhenDue() {
    if (!ASimuler || !heldHerd()) return;
    simulate();
    if (!sim.Constant) ASimuler = false;
}

void HerdWindowEditor::storeMovements() {
    if (sim.Constant && cellsHoldMovements_) {
        // The cells hold the decided movements: they are stored, the numbers stay constant.
        sim.Constant = false;
        sim.StockerMouvements();
        sim.Constant = true;
        sim.EffectifConstant();
    }
    sim.StockerMouvements();
}

void HerdWindowEditor::keepShownHerd() {
    if (!herd()) return;
    storeShownPage();
    if (AStocker) storeMovements();
}

// ---------------------------------------------------------------------------
// Grids

void HerdWindowEditor::DefinirLesGrilles() {
    form_.NbGrilles = 0;
    for (int t = 0; t < kGridCount; ++t) {
        GridModel& g = *grids_[t];
        g.setTag(t);
        form_.declareGrid(g);
        form_.ColGrille[t] = t == gMvt ? kHerdOpeningCol : kHerdFirstYearCol;
        form_.LigneGrille[t] = 1;
        platform::GridOptions o = g.Options();
        o.editing = true;
        o.alwaysShowEditor = true;
        g.setOptions(o);
    }
    for (int t = 0; t < kGridCount; ++t)
        grids_[t]->OnKeyDown = [this](const platform::GridKey& key) { return gridKeyDown(key); };
    grids_[gMvt]->OnClick = [this] {
        form_.Grille0Click();
        movementGridClick();
    };
    for (int t = 0; t < kGridCount; ++t) IniGrille(*grids_[t]);
}

void HerdWindowEditor::titleGrid(GridModel& g, int yearCols, int firstYearCol, bool opening) const {
    g.setCell(0, 0, "");
    g.setCell(1, 0, texts.nom);
    if (opening) g.setCell(firstYearCol - 1, 0, texts.debut);
    for (int y = 0; y < yearCols; ++y) g.setCell(firstYearCol + y, 0, farm::yearTitle(An_0 + y));
}

void HerdWindowEditor::IniGrille(GridModel& g) {
    const int t = g.Tag();
    int cols = 12;
    if (t == gValInv) cols = 14;
    if (t == gMvt) cols = 13;
    g.setColCount(cols);
    g.setRowCount(std::max(2, g.RowCount()));
    g.setFixedCols(2);
    g.setFixedRows(1);
    g.setColWidth(0, 20);
    g.setColWidth(1, 128);
    for (int c = 2; c < cols; ++c) g.setColWidth(c, t == gMaxi || t == gMvt ? 48 : 64);
    if (t == gValInv) {
        g.setColWidth(2, 20);
        titleGrid(g, kHerdYears + 1, 3, false);
        g.setCell(2, 0, texts.repro);
        g.setCell(3, 0, texts.debut);
        for (int y = 0; y < kHerdYears; ++y) g.setCell(4 + y, 0, farm::yearTitle(An_0 + y));
    } else if (t == gMvt) {
        titleGrid(g, kHerdYears, kHerdMvtFirstYearCol, true);
    } else {
        titleGrid(g, kHerdYears, kHerdFirstYearCol, false);
    }
}

void HerdWindowEditor::fillLines(GridModel& g) const {
    CL_Troupeau* h = herd();
    const int n = h ? h->LesInvAni.Nbelt : 0;
    g.clearRows(1);
    g.setRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        CL_InvAni* line = h->LesInvAni[r - 1];
        g.setCell(0, r, std::to_string(r));
        g.setObject(0, r, line);
        g.setCell(1, r, herdLineName(*line));
    }
}

void HerdWindowEditor::VersGrille(GridModel& g) {
    const int t = g.Tag();
    if (t == gMvt) {
        buildMovements();
        return;
    }
    fillLines(g);
    for (int r = 1; r < g.RowCount(); ++r) {
        const CL_InvAni* l = g.Objects<CL_InvAni>(0, r);
        if (!l) continue;
        for (int y = 0; y < kHerdYears; ++y) {
            const int c = kHerdFirstYearCol + y;
            switch (t) {
            case gMaxi: g.setCell(c, r, herdMaximumText(l->effMax[y])); break;
            case gPrix: g.setCell(c, r, forms::Aff(l->prixVenteUnitaire[y], 0)); break;
            case gAchat: g.setCell(c, r, forms::Aff(l->EffAAcheter[y], 0)); break;
            case gPrixAchat: g.setCell(c, r, forms::Aff(l->PrixAAcheter[y], 0)); break;
            case gProCha:
                g.setObject(c, r, l->Atelier[y]);
                g.setCell(c, r, l->Atelier[y] ? l->Atelier[y]->Nom : std::string());
                break;
            default: break;
            }
        }
        if (t == gValInv) {
            g.setCell(2, r, std::string(1, l->Reproducteur));
            for (int i = 0; i <= kHerdYears; ++i) g.setCell(3 + i, r, forms::Aff(l->valInvUnitaire[i], 0));
        }
    }
    if (t == gProCha) activityLinks_.take(g, services_.data);
}

void HerdWindowEditor::DeGrille(GridModel& g) {
    const int t = g.Tag();
    for (int r = 1; r < g.RowCount(); ++r) {
        CL_InvAni* l = g.Objects<CL_InvAni>(0, r);
        if (!l) continue;
        if (t == gValInv) {
            const std::string& repro = g.Cells(2, r);
            size_t first = repro.find_first_not_of(' ');
            l->Reproducteur = first == std::string::npos ? ' ' : repro[first];
            for (int i = 0; i <= kHerdYears; ++i) l->valInvUnitaire[i] = herdCellNumber(g, 3 + i, r, l->valInvUnitaire[i]);
            continue;
        }
        for (int y = 0; y < kHerdYears; ++y) {
            const int c = kHerdFirstYearCol + y;
            switch (t) {
            case gMaxi:
                l->effMax[y] = forms::isBlankText(g.Cells(c, r)) ? CL_InvAni::kNoMaximum : herdCellNumber(g, c, r, l->effMax[y]);
                break;
            case gPrix: l->prixVenteUnitaire[y] = herdCellNumber(g, c, r, l->prixVenteUnitaire[y]); break;
            case gAchat: l->EffAAcheter[y] = herdCellNumber(g, c, r, l->EffAAcheter[y]); break;
            case gPrixAchat: l->PrixAAcheter[y] = herdCellNumber(g, c, r, l->PrixAAcheter[y]); break;
            case gProCha: {
                CL_Atelier* a = g.Objects<CL_Atelier>(c, r);
                l->Atelier[y] = a;
                l->NoAtelier[y] = a ? a->No : -1;
                break;
            }
            default: break;
            }
        }
    }
}

bool HerdWindowEditor::ControleCell(int col, int row) {
    const GridModel* g = form_.GrilleCourante;
    if (!g) return true;
    const std::optional<forms::NumberField> field = herdNumberField(g->Tag(), col);
    return !field || form_.GrilleNombre(col, row, *field).has_value();
}

bool HerdWindowEditor::Stocker() {
    GridModel* g = gridOfPage(page);
    if (!g || !heldHerd()) return true;
    switch (page) {
    case kMaxi:
    case kPrix:
    case kValInv:
    case kAchat:
    case kPrixAchat:
        DeGrille(*g);
        ASimuler = true;
        AStocker = true;
        break;
    case kProCha:
        DeGrille(*g);
        AStocker = true;
        break;
    case kMouvement:
        // An opening number typed is kept by the next simulation, not lost at close.
        for (int r = 1; r <= sim.rowCount(); ++r)
            if (herdOpening(*g, r, sim.opening(r)) != sim.opening(r)) ASimuler = AStocker = true;
        break;
    default: break;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The movement grid

void HerdWindowEditor::buildMovements() {
    GridModel& g = *grids_[gMvt];
    sim.ConstruireMouvement();
    cellsHoldMovements_ = herd() && !sim.Constant;
    if (sim.Modifie) {
        sim.Modifie = false;
        form_.showModified(true);
    }
    g.clearRows(1);
    g.setRowCount(sim.rowCount() + 1);
    for (int r = 1; r <= sim.rowCount(); ++r) {
        CL_InvAni* l = sim.line(r);
        g.setCell(0, r, std::to_string(r));
        g.setObject(0, r, l);
        g.setCell(1, r, herdLineName(*l));
        g.setCell(kHerdOpeningCol, r, forms::Aff(static_cast<float>(sim.opening(r)), 0));
    }
    showMovements();
}

void HerdWindowEditor::showMovements() {
    GridModel& g = *grids_[gMvt];
    for (int r = 1; r <= sim.rowCount(); ++r)
        for (int y = 0; y < kHerdYears; ++y) g.setCell(kHerdMvtFirstYearCol + y, r, sim.cellText(r, y));
}

void HerdWindowEditor::readOpenings() {
    GridModel& g = *grids_[gMvt];
    for (int r = 1; r <= sim.rowCount(); ++r) sim.setOpening(r, herdOpening(g, r, sim.opening(r)));
}

void HerdWindowEditor::simulate() {
    readOpenings();
    if (sim.Constant) {
        sim.EffectifConstant();
    } else {
        sim.Simuler();
        sim.AffMouvement();
    }
    showMovements();
}

void HerdWindowEditor::movementGridClick() {
    GridModel& g = *grids_[gMvt];
    const int row = g.Row(), yearIndex = g.Col() - kHerdMvtFirstYearCol;
    if (!herd() || row < 1 || row > sim.rowCount() || yearIndex < 0 || yearIndex >= kHerdYears) return;
    if (showMovementEditor) showMovementEditor(sim, row, yearIndex);
}

bool HerdWindowEditor::gridKeyDown(const platform::GridKey& key) {
    GridModel* g = form_.GrilleCourante;
    if (!key.ctrl || !g) return false;
    // The texts of these grids stand for objects or for the simulation: nothing is pasted there.
    const bool pasteable = g != grids_[gMvt] && g != grids_[gProCha];
    switch (key.letter) {
    case 'K':
    case 'V':
        if (pasteable) form_.ColleClipboard();
        else tell(messageOr("Forme00Frm", "L_PasDeCollage", forms::messages::kNoPaste));
        return true;
    case 'C': {
        const platform::GridRect& s = g->Selection();
        if (s.Left == s.Right && s.Top == s.Bottom) return false;
        form_.SelGauche = s.Left;
        form_.SelDroite = s.Right;
        form_.SelHaut = s.Top;
        form_.SelBas = s.Bottom;
        form_.CopieClipboard();
        return true;
    }
    case 'Z':
        if (pasteable) form_.AnnuleColle();
        return true;
    default: return false;
    }
}

void HerdWindowEditor::movementConfirmed() {
    sim.AffMouvement();
    showMovements();
    form_.showModified(true);
    AStocker = true;
}

// ---------------------------------------------------------------------------
// Herds

void HerdWindowEditor::fillHerdList() {
    LBTroupeau.Clear();
    ChLBTrARetenir.Clear();
    if (const CL_Agriculteur* farm = this->farm())
        for (CL_Troupeau* h : farm->LesTroupeaux) {
            if (!h) continue;
            LBTroupeau.Add(herdCategoryName(h), Payload::of(h));
            int i = ChLBTrARetenir.Add(herdCategoryName(h), Payload::of(h));
            ChLBTrARetenir.setChecked(i, h == herd());
        }
    LBTroupeau.Add(kHerdNewEntry);
    LBTroupeau.setItemIndex(herd() ? LBTroupeau.IndexOfObject(herd()) : -1);
}

void HerdWindowEditor::emptyPages() {
    for (int t = 0; t < kGridCount; ++t) {
        grids_[t]->clearRows(1);
        grids_[t]->setRowCount(2);
    }
    sim.setHerd(nullptr);
    herd_.letGo();
    cellsHoldMovements_ = false;
    LabNomTroupeau.clear();
    if (hideMovementEditor) hideMovementEditor();
}

void HerdWindowEditor::showHerd(CL_Troupeau* h) {
    if (h != herd() && hideMovementEditor) hideMovementEditor();
    sim.setHerd(h);
    herd_.hold(farm(), h, services_.data);
    OuvrirTroupeau();
}

void HerdWindowEditor::OuvrirTroupeau() {
    CL_Troupeau* h = herd();
    if (!h) return;
    LabNomTroupeau = herdCategoryName(h);
    sim.LireAchatsPlan();
    // The movements first: building them may put the lines in the order of their kinds.
    IniGrille(*grids_[gMvt]);
    VersGrille(*grids_[gMvt]);
    for (int t = 0; t < kGridCount; ++t) {
        if (t == gMvt) continue;
        IniGrille(*grids_[t]);
        VersGrille(*grids_[t]);
    }
    fillHerdList();
    page = kMouvement;
    PCChange(kMouvement);
}

void HerdWindowEditor::LBTroupeauClick() {
    const int i = LBTroupeau.ItemIndex();
    if (i < 0) return;
    CL_Troupeau* chosen = LBTroupeau.Objects<CL_Troupeau>(i);
    if (!chosen) {
        if (showCategoryPicker) showCategoryPicker();
        return;
    }
    keepShownHerd();
    if (CL_Agriculteur* farm = this->farm()) farm->TroupeauEnCours = chosen;
    showHerd(chosen);
    show();
}

void HerdWindowEditor::fillCategoryList(platform::ListModel& list) {
    list.Clear();
    categoryChoices_.clear();
    for (CL_Categorie* c : services_.data.V_CatBestiaux)
        if (c) {
            list.Add(c->Nom, Payload::of(c));
            categoryChoices_.emplace_back(c, services_.data);
        }
    list.Add(kHerdNewEntry);
}

bool HerdWindowEditor::categoryChosen(platform::ListModel& list) {
    // A picker left open over another file: the farm it was for is gone (the step let go of it).
    const int i = list.ItemIndex();
    CL_Agriculteur* farm = this->farm();
    if (i < 0 || !farm) return false;
    if (!list.Objects<CL_Categorie>(i)) {
        tell("NouvelleDefinition a faire");
        return false;
    }
    // The category of the entry, found again: one deleted since is chosen no more.
    CL_Categorie* category =
        static_cast<size_t>(i) < categoryChoices_.size() ? categoryChoices_[static_cast<size_t>(i)].find(services_.data)
                                                         : nullptr;
    if (!category) {
        fillCategoryList(list);
        return false;
    }
    for (CL_Troupeau* h : farm->LesTroupeaux)
        if (h && (h->CatBestiaux == category || h->NoCatBestiau == category->No)) {
            tell(messageOr("TroupeauFrm", "L_DejaPresent", "D\xe9j\xe0 pr\xe9sent"));
            return false;
        }
    if (!ask(messageOr("TroupeauFrm", "L_AIntroduire", "A introduire ?"),
             messageOr("TroupeauFrm", "L_NouvTroupeau", "NOUVEAU TROUPEAU")))
        return false;
    keepShownHerd();
    auto* h = new CL_Troupeau(category, services_.data.V_Bestiaux);
    farm->LesTroupeaux.add(h);
    farm->TroupeauEnCours = h;
    // A new herd reaches the data file even when nothing else is edited.
    AStocker = true;
    showHerd(h);
    show();
    return true;
}

void HerdWindowEditor::BtBnSupClick() {
    const int i = LBTroupeau.ItemIndex();
    CL_Troupeau* h = i >= 0 ? LBTroupeau.Objects<CL_Troupeau>(i) : nullptr;
    CL_Agriculteur* farm = this->farm();
    if (!h || !farm) return;
    if (!ask(messageOr("TroupeauFrm", "L_AEffacer", "A effacer ?"), herdCategoryName(h))) return;
    emptyPages();
    if (farm->TroupeauEnCours == h) farm->TroupeauEnCours = nullptr;
    farm->LesTroupeaux.remove(h);
    fillHerdList();
    form_.showModified(true);
    AStocker = true;
    show();
}

// ---------------------------------------------------------------------------
// Pages

void HerdWindowEditor::PCChanging() {
    storeShownPage();
}

void HerdWindowEditor::PCChange(Page next) {
    page = next;
    reportShown = next != kNature && next != kMouvement;
    sansBorneShown = next == kMaxi;
    if (GridModel* g = gridOfPage(next)) {
        form_.GrilleCourante = g;
        form_.TypeCol = kHerdColumnTypes[g->Tag()];
        form_.TitreGrille = texts.gridTitles[g->Tag()];
        form_.MemoCell(g->Col(), g->Row());
    } else {
        form_.TypeCol.clear();
    }
    show();
}

void HerdWindowEditor::choosePage(Page next) {
    if (next == page) return;
    PCChanging();
    PCChange(next);
}

// ---------------------------------------------------------------------------
// Commands

void HerdWindowEditor::RGCouSClick(int item) {
    const bool constant = item == 1;
    if (constant == sim.Constant) return;
    sim.Constant = constant;
    if (!herd()) return;
    if (constant) {
        simulate();
    } else if (cellsHoldMovements_) {
        // The cells still hold every movement: simulated again, nothing read twice.
        simulate();
        ASimuler = false;
    } else {
        buildMovements();
    }
}

void HerdWindowEditor::BtBnSimulerClick() {
    if (!herd()) return;
    if (sim.Constant) {
        simulate();
        return;
    }
    const std::string text = recommencer();
    if (!ask(text, text, true)) return;
    sim.RazMouvements();
    simulate();
    ASimuler = false;
    if (sim.Modifie) {
        sim.Modifie = false;
        form_.showModified(true);
        AStocker = true;
    }
}

void HerdWindowEditor::emptyEveryCell(const std::function<void(CL_MvtAnnee&)>& empty) {
    if (!herd()) return;
    const std::string text = recommencer();
    if (!ask(text, text, true)) return;
    for (int r = 1; r <= sim.rowCount(); ++r)
        for (int y = 0; y < kHerdYears; ++y) empty(*sim.cell(r, y));
}

void HerdWindowEditor::BtBnMazVenteAchatClick() {
    emptyEveryCell([](CL_MvtAnnee& c) {
        c.iVente = c.iAchat = 0;
        c.iVenteMax = c.iAchatPlan = -1;
        for (int i = 0; i < CL_MvtAnnee::kSlots; ++i) c.EffVente[i] = c.EffAchat[i] = 0;
    });
}

void HerdWindowEditor::BtBnMazMvtClick() {
    emptyEveryCell([](CL_MvtAnnee& c) {
        c.iOr = c.iDest = 0;
        for (int i = 0; i < CL_MvtAnnee::kSlots; ++i) c.EffOr[i] = c.LigneOr[i] = c.EffDest[i] = c.LigneDest[i] = 0;
    });
}

void HerdWindowEditor::BtBnSansBorneClick() {
    GridModel& g = *grids_[gMaxi];
    const int col = g.Col(), row = g.Row();
    if (page != kMaxi || col < kHerdFirstYearCol || row < 1) return;
    CL_InvAni* l = g.Objects<CL_InvAni>(0, row);
    if (!l) return;
    l->effMax[col - kHerdFirstYearCol] = CL_InvAni::kNoMaximum;
    g.setCell(col, row, "");
    form_.MemoCell(col, row);
    form_.showModified(true);
}

void HerdWindowEditor::BtBnRienClick() {
    GridModel* g = gridOfPage(page);
    if (!g) return;
    const int col = g->Col(), row = g->Row();
    if (col < 2 || row < 1 || !g->Objects<CL_InvAni>(0, row)) return;
    // The year cells of the movement grid are the simulation's: only the opening is emptied.
    if (g == grids_[gMvt] && col != kHerdOpeningCol) return;
    g->clearObject(col, row);
    g->setCell(col, row, "");
    form_.MemoCell(col, row);
    form_.showModified(true);
}

void HerdWindowEditor::BtReportDroitClick() {
    GridModel* g = gridOfPage(page);
    if (!g || page == kMouvement || !g->Objects<CL_InvAni>(0, g->Row())) return;
    const int col = g->Col(), row = g->Row();
    // Nothing from the number and name columns, nor the breeding letter into the values.
    if (col < 2 || (page == kValInv && col < 3)) return;
    if (page == kProCha) {
        CL_Atelier* a = g->Objects<CL_Atelier>(col, row);
        form_.GrilleCourante = g;
        for (int c = col + 1; c < g->ColCount(); ++c)
            if (form_.PeutReporter(c, row)) {
                g->setObject(c, row, a);
                g->setCell(c, row, g->Cells(col, row));
            }
    } else {
        form_.fillRight(*g, g->ColCount() - 1);
    }
    form_.MemoCell(col, row);
}

void HerdWindowEditor::BtReportBasClick() {
    GridModel* g = gridOfPage(page);
    if (!g || page == kMouvement || !g->Objects<CL_InvAni>(0, g->Row())) return;
    const int col = g->Col(), row = g->Row();
    if (col < 2) return;
    std::function<void(int)> write;
    if (page == kProCha) {
        CL_Atelier* a = g->Objects<CL_Atelier>(col, row);
        std::string text = g->Cells(col, row);
        write = [g, col, a, text](int r) {
            g->setObject(col, r, a);
            g->setCell(col, r, text);
        };
    }
    form_.fillDown(*g, col, g->RowCount() - 1, {}, write);
    form_.MemoCell(col, row);
}

bool HerdWindowEditor::activityChosen(CL_Atelier* activity) {
    GridModel& g = *grids_[gProCha];
    const int col = g.Col(), row = g.Row();
    if (!activity || col < kHerdFirstYearCol || row < 1 || !g.Objects<CL_InvAni>(0, row)) return false;
    if (g.Objects<CL_Atelier>(col, row) && !ask(farm::kReplaceQuestion, farm::kReplaceCaption)) return false;
    g.setObject(col, row, activity);
    g.setCell(col, row, activity->Nom);
    activityLinks_.refresh(g, services_.data);
    form_.MemoCell(col, row);
    form_.showModified(true);
    return true;
}

// ---------------------------------------------------------------------------
// Outputs

std::vector<CL_Troupeau*> HerdWindowEditor::herdsTaken() const {
    return ChLBTrARetenir.checkedObjects<CL_Troupeau>();
}

HerdTable HerdWindowEditor::herdTable(Output which, const std::vector<CL_Troupeau*>& herds) const {
    HerdTable t;
    t.firstYear = An_0;
    const bool inventory = which == kInventaire;
    t.nbCols = inventory ? kHerdYears + 1 : kHerdYears;
    switch (which) {
    case kEffAchat: t.title = texts.effAchat; break;
    case kEffVente: t.title = texts.effVente; break;
    case kValAchat: t.title = texts.valAchat; break;
    case kValVente: t.title = texts.valVente; break;
    case kInventaire: t.title = texts.valInv; break;
    default: return t;
    }
    const size_t n = static_cast<size_t>(t.nbCols);
    std::vector<float> total(n, 0.0f), repro(n, 0.0f), others(n, 0.0f);
    for (const CL_Troupeau* h : herds)
        for (const CL_InvAni* l : h->LesInvAni) {
            if (!l) continue;
            const float* v = which == kEffAchat   ? l->effAchete
                             : which == kEffVente ? l->effVendu
                             : which == kValAchat ? l->valAchat
                             : which == kValVente ? l->valVente
                                                  : l->valeurInv;
            std::vector<float> values(v, v + n);
            t.rows.push_back({herdLineName(*l), values});
            addHerdValues(total, values);
            addHerdValues(l->Reproducteur == 'O' || l->Reproducteur == 'o' ? repro : others, values);
        }
    if (which == kEffAchat || which == kEffVente) return t;
    t.rows.push_back({texts.total, total});
    if (inventory) {
        t.rows.push_back({texts.totalRepro, repro});
        t.rows.push_back({texts.totalAutres, others});
    }
    return t;
}

void HerdWindowEditor::TVResultatClick(int position, bool movementPage) {
    std::vector<CL_Troupeau*> herds;
    if (movementPage) {
        if (herd()) herds.push_back(herd());
    } else {
        herds = herdsTaken();
    }
    switch (position) {
    case kEffAchat:
    case kEffVente:
    case kValAchat:
    case kValVente:
    case kInventaire:
        if (showTable) showTable(herdTable(static_cast<Output>(position), herds));
        return;
    case kQuantites:
    case kValeurs: {
        CL_Agriculteur* farm = this->farm();
        if (!farm) return;
        const bool values = position == kValeurs;
        if (values && sortie == Target::Screen) return;
        std::vector<const CL_Troupeau*> taken(herds.begin(), herds.end());
        std::unique_ptr<CL_AgriRes> results = calc::herdProductsCharges(services_.calculation(*farm), taken, values);
        const bool spreadsheet = sortie == Target::Spreadsheet;
        const auto& out = values ? (spreadsheet ? spreadsheetValues : printValues)
                                 : (spreadsheet ? spreadsheetQuantities : printQuantities);
        if (out) out(*results);
        return;
    }
    default: return;
    }
}

}  // namespace tarvel::ui
