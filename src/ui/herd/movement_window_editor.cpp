#include "herd/movement_window_editor.h"

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/safe_format.h"
#include "farm/herd_simulation.h"
#include "model/CL_Item.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"

namespace tarvel::ui {

using platform::GridKey;
using platform::GridModel;

namespace {

constexpr const char* kTextSection = "MvtAnneeFrm";
constexpr const char* kTitleKeys[MovementWindowEditor::kRows] = {"L_Debut",  "L_Vente",  "L_Achat",  "L_Ne",
                                                                 "L_Mort",   "L_Entree", "L_Sortie", "L_Fin"};
// Until the tables are read (Windows-1252).
constexpr const char* kDefaultTitles[MovementWindowEditor::kRows] = {
    "D\xe9" "but", "Vendus", "Achet\xe9s", "N\xe9s", "Morts", "Entr\xe9" "es", "Sorties", "Fin"};

// The texts of the summary grid's rows, in row order.
constexpr std::string MovementEditorTexts::*kRowTexts[MovementWindowEditor::kRows] = {
    &MovementEditorTexts::Debut, &MovementEditorTexts::Vente,  &MovementEditorTexts::Achat,
    &MovementEditorTexts::Ne,    &MovementEditorTexts::Mort,   &MovementEditorTexts::Entree,
    &MovementEditorTexts::Sortie, &MovementEditorTexts::Fin};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

MovementSlotTexts readSlots(const GridModel& g) {
    MovementSlotTexts s;
    for (int col = 0; col < CL_MvtAnnee::kSlots; ++col) {
        s.Effectif[static_cast<size_t>(col)] = g.Cells(col, 0);
        s.Second[static_cast<size_t>(col)] = g.Cells(col, 1);
    }
    return s;
}

void writeSlots(GridModel& g, const MovementSlotTexts& s) {
    for (int col = 0; col < CL_MvtAnnee::kSlots; ++col) {
        g.setCell(col, 0, s.Effectif[static_cast<size_t>(col)]);
        g.setCell(col, 1, s.Second[static_cast<size_t>(col)]);
    }
}

void editable(GridModel& g) {
    platform::GridOptions o = g.Options();
    o.editing = true;
    g.setOptions(o);
}

}  // namespace

MovementWindowEditor::MovementWindowEditor(EditorServices services) : services_(services) {
    for (int r = 0; r < kRows; ++r) titles_[static_cast<size_t>(r)] = kDefaultTitles[r];
    writeTitles();
    GrMvt.setName("GrMvt");
    SGVente.setName("SGVente");
    SGAchat.setName("SGAchat");
    SGEntree.setName("SGEntree");
    SGSortie.setName("SGSortie");
    for (GridModel* g : {&GrMvt, &SGVente, &SGAchat, &SGEntree, &SGSortie}) editable(*g);
    GrMvt.setCursor(1, Deaths);

    GrMvt.OnKeyPress = [this](char& key) { GrMvtKeyPress(key); };
    GrMvt.OnSelectCell = [this](int col, int row) { return GrMvtSelectCell(col, row); };
    GrMvt.OnClick = [this] { GrMvtClick(); };
    for (GridModel* g : {&SGVente, &SGAchat, &SGEntree, &SGSortie}) {
        g->OnKeyPress = [this, g](char& key) { SGKeyPress(*g, key); };
        g->OnKeyDown = [this, g](const GridKey& key) { return SGKeyDown(*g, key); };
    }
    LBAnimaux.OnClick = [this] { LBAnimauxClick(); };
}

void MovementWindowEditor::writeTitles() {
    for (int r = 0; r < kRows; ++r) GrMvt.setCell(0, r, titles_[static_cast<size_t>(r)]);
}

void MovementWindowEditor::TexteChaine(CL_Trad& trad) {
    for (int r = 0; r < kRows; ++r) titles_[static_cast<size_t>(r)] = trad.TrouveTexte(kTextSection, kTitleKeys[r]);
    writeTitles();
}

void MovementWindowEditor::fillKinds(const std::vector<std::string>& kinds) {
    bool same = LBAnimaux.Count() == static_cast<int>(kinds.size());
    for (int i = 0; same && i < LBAnimaux.Count(); ++i) same = LBAnimaux.text(i) == kinds[static_cast<size_t>(i)];
    if (same) return;
    LBAnimaux.Clear();
    for (const std::string& k : kinds) LBAnimaux.Add(k);
}

bool MovementWindowEditor::showCell(HerdSimulation& sim, int row, int yearIndex, CL_Agriculteur* farm) {
    CL_MvtAnnee* cell = sim.cell(row, yearIndex);
    if (!cell) return false;
    sim_ = &sim;
    row_ = row;
    yearIndex_ = yearIndex;
    herd_.hold(farm, sim.herd(), services_.data);
    const CL_InvAni* line = sim.line(row);
    line_.hold(farm, sim.line(row), services_.data);
    kindName_ = line && line->Animal ? line->Animal->Nom : std::string();
    fillKinds(sim.LBAnimaux());
    target_ = Target::None;
    Affiche(*cell);
    return true;
}

void MovementWindowEditor::VideSG(GridModel& grid) {
    for (int col = 0; col < grid.ColCount(); ++col)
        for (int r = 0; r < grid.RowCount(); ++r) {
            grid.setCell(col, r, {});
            grid.clearObject(col, r);
        }
}

void MovementWindowEditor::Affiche(CL_MvtAnnee& cell) {
    LabVenteModif = LabAchatModif = LabEntreeModif = LabSortieModif = LabMvtModif = false;
    for (GridModel* g : {&SGVente, &SGAchat, &SGEntree, &SGSortie}) VideSG(*g);
    showTexts(MovementEditor::Affiche(cell));
    if (marksChanged) marksChanged();
}

MovementEditorTexts MovementWindowEditor::screenTexts() const {
    MovementEditorTexts t;
    for (int r = 0; r < kRows; ++r) t.*kRowTexts[r] = GrMvt.Cells(1, r);
    t.SGVente = readSlots(SGVente);
    t.SGAchat = readSlots(SGAchat);
    t.SGEntree = readSlots(SGEntree);
    t.SGSortie = readSlots(SGSortie);
    return t;
}

void MovementWindowEditor::showTexts(const MovementEditorTexts& t) {
    for (int r = 0; r < kRows; ++r) GrMvt.setCell(1, r, t.*kRowTexts[r]);
    writeSlots(SGVente, t.SGVente);
    writeSlots(SGAchat, t.SGAchat);
    writeSlots(SGEntree, t.SGEntree);
    writeSlots(SGSortie, t.SGSortie);
}

bool* MovementWindowEditor::markOf(const GridModel& grid) {
    if (&grid == &SGVente) return &LabVenteModif;
    if (&grid == &SGAchat) return &LabAchatModif;
    if (&grid == &SGEntree) return &LabEntreeModif;
    if (&grid == &SGSortie) return &LabSortieModif;
    return nullptr;
}

void MovementWindowEditor::setMark(bool& mark) {
    if (mark) return;
    mark = true;
    if (marksChanged) marksChanged();
}

void MovementWindowEditor::GrMvtKeyPress(char& key) {
    switch (GrMvt.Row()) {
    case Sold:
    case Bought:
    case Exits: {
        GridModel& slots = GrMvt.Row() == Sold ? SGVente : GrMvt.Row() == Bought ? SGAchat : SGSortie;
        key = 0;
        if (focusGrid) focusGrid(slots);
        return;
    }
    case Deaths:
        if (isDigit(key) || key == '\b') {
            setMark(LabMvtModif);
            return;
        }
        key = 0;
        return;
    default:
        key = 0;
    }
}

bool MovementWindowEditor::GrMvtSelectCell(int col, int row) const { return col != 0 && row != 0; }

void MovementWindowEditor::SGKeyPress(GridModel& grid, char& key) {
    if (isDigit(key)) {
        if (bool* mark = markOf(grid)) setMark(*mark);
        return;
    }
    if (key != '\b') key = 0;
}

bool MovementWindowEditor::SGKeyDown(GridModel& grid, const GridKey& key) {
    if (key.code == GridKey::Delete)
        if (bool* mark = markOf(grid)) setMark(*mark);
    return false;
}

void MovementWindowEditor::SGExit(GridModel& grid) {
    const bool* mark = markOf(grid);
    if (!mark || !*mark) return;
    setMark(LabMvtModif);
    GrMvtClick();
}

void MovementWindowEditor::LBAnimauxClick() {
    const int chosen = LBAnimaux.ItemIndex();
    if (chosen < 0) return;
    GridModel* grid = target_ == Target::Entries ? &SGEntree : target_ == Target::Exits ? &SGSortie : nullptr;
    if (!grid) return;
    grid->setCell(grid->Col(), 1, std::to_string(chosen + 1));
}

void MovementWindowEditor::GrMvtClick() {
    if (!LabMvtModif) return;
    MovementEditorTexts t = screenTexts();
    MovementEditor::GrMvtClick(t);
    showTexts(t);
}

MovementConfirmation MovementWindowEditor::BtBnOKClick() {
    if (!LabMvtModif || !sim_ || !herd_.find(services_.data) || sim_->herd() != herd_.find(services_.data) ||
        sim_->line(row_) != line_.find(services_.data) || !sim_->cell(row_, yearIndex_))
        return {};
    MovementEditorTexts t = screenTexts();
    MovementConfirmation out = MovementEditor::confirmYear(*sim_, row_, yearIndex_, t);
    // Stored, the year shows what the cell holds after the simulation (sales raised to
    // keep the maximum); otherwise what was typed stays to be mended.
    CL_MvtAnnee* cell = sim_->cell(row_, yearIndex_);
    if (out.stored && cell)
        Affiche(*cell);
    else
        showTexts(t);
    for (const std::string& m : out.messages)
        services_.dialogs.message(m, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    if (out.raisedBy > 0)
        services_.dialogs.message(
            shell::formatTableText(services_.textOr(kTextSection, "L_VenteMax",
                                                    "Effectif maximum de %d : le programme a port\xe9 les ventes \xe0 "
                                                    "%d (fin : %d)"),
                                   {shell::integerArg(out.maximum), shell::integerArg(out.sales),
                                    shell::integerArg(out.end)}),
            "", Dialogs::Buttons::Ok, Dialogs::Icon::Information);
    if (out.refusedNegative || out.refusedTooLarge) {
        // A number typed too large is refused before the herd is touched.
        if (sim_->EffNegatif && negativeRefused) negativeRefused();
    } else if (confirmed) {
        confirmed();
    }
    return out;
}

}  // namespace tarvel::ui
