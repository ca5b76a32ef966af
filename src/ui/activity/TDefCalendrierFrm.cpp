#include "activity/TDefCalendrierFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "activity/calendar_rules.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/text.h"
#include "forms/grid_row_editors.h"
#include "model/CL_Calendrier.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "output/output_table.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;
using tarvel::platform::Payload;
using tarvel::qt::toQString;
using tarvel::shell::formatTableText;
using tarvel::shell::integerArg;
using tarvel::shell::textArg;

namespace {

constexpr int kColNom = 2, kColDebut = 3, kColFin = 4, kColHpJ = 5, kColDispo = 6, kColJours = 7,
              kColJDispo = 8, kColHDispo = 9, kNbCol = 10;
constexpr const char* kGridName = "Grille0";
constexpr const char* kUnnamed = "??????";

std::vector<CL_Vecteur<CL_Atelier>*> allActivities() { return {&V_Culture, &V_Animaux, &V_Perenne, &V_Vivrier}; }

}  // namespace

std::string TDefCalendrierFrm::texte(const char* key) { return messageOrKey("DefCalendrierFrm", key); }

TDefCalendrierFrm::TDefCalendrierFrm(QWidget* parent) : TDefItemFrm(parent) {
    setObjectName("DefCalendrierFrm");
    addCaptions("DefCalendrier");
    setWindowTitle("Calendrier");
    tarvel::qt::setHelpContext(this, 420);
    Grille0.setName(kGridName);
    BtBnTva->hide();
    BtBnUnite->hide();
    BtBnVideTout->show();

    RGDef = new QGroupBox(QString::fromUtf8("Périodes Définies"), PanHaut);
    RGDef->setObjectName("RGDef");
    auto* rg = new QHBoxLayout(RGDef);
    const char* items[3] = {"Par l'utilisateur", "Mois", "Quinzaine"};
    const char* itemNames[3] = {"RGDefParUt", "RGDefMois", "RGDefQuinz"};
    for (int i = 0; i < 3; ++i) {
        RGDefItems[i] = new QRadioButton(QString::fromUtf8(items[i]), RGDef);
        RGDefItems[i]->setObjectName(itemNames[i]);
        rg->addWidget(RGDefItems[i]);
        connect(RGDefItems[i], &QRadioButton::clicked, this, [this, i] { RGDefClick(i); });
    }
    RGDefItems[0]->setChecked(true);
    static_cast<QHBoxLayout*>(PanHaut->layout())->insertWidget(1, RGDef);

    // The cleaning of this grid asks nothing and keeps the used periods.
    QObject::disconnect(BtBnVideTout, nullptr, this, nullptr);
    connect(BtBnVideTout, &QPushButton::clicked, this, [this] { BtBnVideToutClick(); });
    connect(BtBnNote, &QPushButton::clicked, this, [this] { BtBnNoteClick(); });
    int width = 20 + 10 + 128 + 7 * 64 + 30;
    setMinimumWidth(width);
}

void TDefCalendrierFrm::ouvrirSurCalendrier(CL_Calendrier* calendar, const QString& caption) {
    if (isVisible() && !close()) return;
    Calendrier = calendar;
    calendarNo_ = calendar ? calendar->No : -1;
    calendarName_ = calendar ? calendar->Nom : std::string();
    if (!caption.isEmpty()) setWindowTitle(caption);
    Initialise = 0;
    RGDefItems[0]->setChecked(true);
    show();
    raise();
    FormActivate();
}

void TDefCalendrierFrm::FormActivate() {
    BtBnNote->setEnabled(static_cast<bool>(OuvrirNotes));
    TDefItemFrm::FormActivate();
}

bool TDefCalendrierFrm::findOwnerAgain() {
    Calendrier = nullptr;
    for (CL_Calendrier* c : V_Calendrier)
        if (c->No == calendarNo_ && c->Nom == calendarName_) Calendrier = c;
    return Calendrier != nullptr;
}

void TDefCalendrierFrm::Personnaliser() {
    if (Calendrier) LabCatVar->setText(toQString(Calendrier->Nom));
    BtBnTva->hide();
    BtBnUnite->hide();
    BtBnVideTout->show();
    Grille0.setColCount(kNbCol);
    TypeCol = "00TNNNNNNN";
    ColNom = kColNom;
    ColTva = ColUnite = ColPrix = 0;
    TitrerGrilles();
}

void TDefCalendrierFrm::TitrerGrilles() {
    Grille0.setCell(0, 0, ".");
    Grille0.setCell(1, 0, ".");
    const char* titles[] = {"L_Periode", "L_Debut", "L_Fin", "L_HJ", "L_Dispo", "L_Jours", "L_JDispo", "L_HDispo"};
    for (int c = kColNom; c < kNbCol; ++c) Grille0.setCell(c, 0, texte(titles[c - kColNom]));
}

void TDefCalendrierFrm::IniGrille(GridModel& g) {
    g.setFixedCols(2);
    g.setFixedRows(1);
    const int widths[kNbCol] = {20, 10, 128, 64, 64, 64, 64, 64, 64, 64};
    for (int c = 0; c < kNbCol; ++c) g.setColWidth(c, widths[c]);
    AjoutAuto = true;
}

CL_Periode* TDefCalendrierFrm::periodOfRow(int row) const { return Grille0.Objects<CL_Periode>(0, row); }

void TDefCalendrierFrm::showPeriod(int row, const CL_Periode& p) {
    GridModel& g = Grille0;
    g.setCell(kColNom, row, p.Nom);
    g.setCell(kColDebut, row, p.MDeb ? AffJourMois(p.JDeb, p.MDeb) : std::string());
    g.setCell(kColFin, row, p.MFin ? AffJourMois(p.JFin, p.MFin) : std::string());
    g.setCell(kColHpJ, row, Aff(p.HpJ, 2));
    g.setCell(kColDispo, row, AffEntier(p.PcentDispo));
    g.setCell(kColJours, row, AffEntier(p.Duree));
    g.setCell(kColJDispo, row, Aff(p.JDispo, 0));
    g.setCell(kColHDispo, row, Aff(p.HDispo, 0));
}

void TDefCalendrierFrm::VersGrille(GridModel& g) {
    OrdreModifie = false;
    GrilleCourante = &g;
    if (Calendrier) {
        tarvel::ui::showVectorRows(g, Calendrier->V_Periode, [this](const CL_Periode& p, int r) { showPeriod(r, p); });
    } else {
        g.setRowCount(3);
    }
    CellInitiale(kColNom, 1);
}

void TDefCalendrierFrm::recomputeRow(int row, CL_Periode& p) {
    tarvel::activity::PeriodCells cells = tarvel::activity::recomputePeriod(p);
    if (!cells.lengthShown) {
        if (!cells.message.empty())
            tarvel::dialogs().message(cells.message, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return;
    }
    Grille0.setCell(kColJours, row, AffEntier(p.Duree));
    if (cells.daysShown) Grille0.setCell(kColJDispo, row, Aff(p.JDispo, 0));
    if (cells.hoursShown) Grille0.setCell(kColHDispo, row, Aff(p.HDispo, 0));
}

bool TDefCalendrierFrm::ControleCell(int col, int row) {
    GrilleCourante = &Grille0;
    if (LigneVide(row, 1)) return true;
    CL_Periode* p = periodOfRow(row);
    if (!p) {
        // Owned by the row until the calendar is stored.
        Grille0.setPayload(0, row, Payload::adopt(std::make_unique<CL_Periode>()));
        p = periodOfRow(row);
        p->Flag = 'N';
        Grille0.setCell(0, row, std::to_string(row));
        showModified(true);
    } else if (p->Flag != 'N') {
        p->Flag = 'M';
    }
    switch (col) {
        case kColNom: {
            const std::string name = tarvel::text::trimmed(Grille0.Cells(kColNom, row));
            if (name.empty() || name == kUnnamed) {
                tarvel::dialogs().message(formatTableText(texte("L_PasNom"), {textArg(kGridName), integerArg(row)}),
                                          "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
                Grille0.setCursor(kColNom, row);
                Grille0.setCell(kColNom, row, kUnnamed);
                return false;
            }
            if (NomDejaDonne(Grille0, kColNom, row)) return false;
            p->Nom = name;
            return true;
        }
        case kColDebut:
        case kColFin: {
            int day = 0, month = 0;
            const bool empty = CellVide(col, row);
            const bool read = !empty && GrilleJourMois(col, row, day, month);
            // A cleared date is no date; a date that cannot be read is refused, in
            // either column, and leaves the period as it was.
            if (read || empty) {
                (col == kColDebut ? p->JDeb : p->JFin) = day;
                (col == kColDebut ? p->MDeb : p->MFin) = month;
                recomputeRow(row, *p);
            }
            return read || empty;
        }
        case kColHpJ:
            ReAffFloat(kColHpJ, row, 2);
            p->HpJ = GrilleFloat(kColHpJ, row);
            recomputeRow(row, *p);
            return true;
        case kColDispo: {
            const int percent = static_cast<int>(GrilleFloat(kColDispo, row));
            Grille0.setCell(kColDispo, row, AffEntier(percent));
            tarvel::activity::setAvailabilityPercent(*p, percent);
            Grille0.setCell(kColJDispo, row, Aff(p->JDispo, 0));
            Grille0.setCell(kColHDispo, row, Aff(p->HDispo, 0));
            return true;
        }
        case kColJDispo: {
            ReAffFloat(kColJDispo, row, 0);
            auto r = tarvel::activity::setAvailableDays(*p, GrilleFloat(kColJDispo, row));
            Grille0.setCell(kColDispo, row, AffEntier(r.percent));
            if (r.above100) {
                tarvel::dialogs().message(texte("L_Plus100"), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
            } else {
                Grille0.setCell(kColHDispo, row, Aff(p->HDispo, 0));
            }
            return true;
        }
        default: return true;
    }
}

bool TDefCalendrierFrm::VerifItems(GridModel& g) {
    Erreur = false;
    GrilleCourante = &g;
    std::vector<tarvel::activity::PeriodRow> rows;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (LigneVide(r, 1)) continue;
        tarvel::activity::PeriodRow row;
        row.row = r;
        row.name = g.Cells(kColNom, r);
        if (const CL_Periode* p = periodOfRow(r)) {
            row.jDeb = p->JDeb, row.mDeb = p->MDeb, row.jFin = p->JFin, row.mFin = p->MFin;
            row.hpj = p->HpJ;
            row.percent = p->PcentDispo;
        }
        rows.push_back(row);
    }
    tarvel::activity::PeriodCheckTexts t;
    t.gridName = kGridName;
    t.pasNom = texte("L_PasNom");
    t.carInval = texte("L_CarInval");
    t.pasDeb = texte("L_PasDeb");
    t.pasFin = texte("L_PasFin");
    t.pasHparJour = texte("L_PasHparJour");
    t.dispoBizarre = texte("L_DispoBizarre");
    t.duree0 = texte("L_Duree0");
    tarvel::activity::PeriodCheck check = tarvel::activity::checkPeriodRows(rows, t);
    if (check.nameRow) g.setCursor(kColNom, check.nameRow);
    for (const std::string& l : check.lines) tarvel::errorLog().add(l);
    if (!check.lines.empty()) {
        Erreur = true;
        tarvel::errorLog().show();
        return false;
    }
    if (check.placementRefused) {
        tarvel::dialogs().message(check.placementMessage, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return false;
    }
    return true;
}

void TDefCalendrierFrm::DeGrille(GridModel& g) {
    if (!Calendrier) return;
    std::vector<CL_Periode*> periods;
    for (int r = 1; r < g.RowCount(); ++r) {
        CL_Periode* p = periodOfRow(r);
        if (!p || p->Flag == 'S' || g.rowIsBlank(r, 1)) continue;
        periods.push_back(p);
    }
    tarvel::activity::followPeriods(*Calendrier, std::vector<const CL_Periode*>(periods.begin(), periods.end()),
                                    allActivities());
    // The calendar takes the new periods over from their rows.
    for (int r = 1; r < g.RowCount(); ++r) {
        CL_Periode* p = periodOfRow(r);
        if (!p || p->Flag != 'N' || g.rowIsBlank(r, 1)) continue;
        g.payload(0, r).release();
        g.setObject(0, r, p);
    }
    tarvel::activity::refillPeriods(*Calendrier, periods);
}

bool TDefCalendrierFrm::checkPeriods() {
    if (!LabelModifieVisible()) return true;
    tarvel::errorLog().clear();
    return VerifItems(Grille0);
}

void TDefCalendrierFrm::storePeriods() {
    DeGrille(Grille0);
    if (ES) ES->ecrireFichier();
    showModified(false);
}

bool TDefCalendrierFrm::Stocker() {
    if (!checkPeriods()) return false;
    if (!LabelModifieVisible()) return true;
    auto a = tarvel::dialogs().message(messageOrKey("CL_Trad", "L_DonModifQ"), messageOrKey("CL_Trad", "L_DonModifT"),
                                       Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Warning);
    if (a == Dialogs::Answer::Yes) {
        storePeriods();
        return true;
    }
    VideGrille(Grille0);
    VersGrille(Grille0);
    return false;
}

bool TDefCalendrierFrm::FormCloseQuery() {
    // A refused cell keeps the cursor on it, and the window open.
    if (!DerniereCell()) return false;
    if (!LabelModifieVisible()) return true;
    if (!checkPeriods()) return false;
    storePeriods();
    return true;
}

void TDefCalendrierFrm::RGDefClick(int item) {
    if (item != 1 && item != 2) return;
    if (!Calendrier) return;
    if (tarvel::dialogs().message(texte("L_Rajout"), texte("L_PerDef"), Dialogs::Buttons::YesNo,
                                  Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return;
    tarvel::activity::appendPeriods(*Calendrier,
                                    item == 1 ? tarvel::activity::PeriodSet::Months
                                              : tarvel::activity::PeriodSet::HalfMonths,
                                    tarvel::output::OutputTable::kShortMonths);
    VideGrille(Grille0);
    VersGrille(Grille0);
    showModified(true);
}

void TDefCalendrierFrm::RemonteLignes(int row) {
    GridModel& g = Grille0;
    const int last = g.RowCount() - 1;
    for (int r = row; r < last; ++r) {
        for (int c = 1; c < g.ColCount(); ++c) g.setCell(c, r, g.Cells(c, r + 1));
        g.setPayload(0, r, g.payload(0, r + 1));
        g.setCell(0, r, g.payload(0, r).isNone() ? std::string() : std::to_string(r));
    }
    for (int c = 0; c < g.ColCount(); ++c) g.setCell(c, last, std::string());
    g.clearObject(0, last);
    TexteCellule = g.Cells(ColCellule, LigneCellule);
}

void TDefCalendrierFrm::BtSupClick() {
    GrilleCourante = &Grille0;
    const int row = Grille0.Row();
    CL_Periode* p = periodOfRow(row);
    if (!p) return;
    SelectLigne();
    if (p->Supprimable) {
        const std::string q = formatTableText(texte("L_SupQ"), {textArg(p->Nom)});
        if (tarvel::dialogs().message(q, q, Dialogs::Buttons::YesNo, Dialogs::Icon::Question) ==
            Dialogs::Answer::Yes) {
            p->Flag = 'S';
            RemonteLignes(row);
            showModified(true);
        }
    } else {
        tarvel::dialogs().message(messageOrKey("CL_Trad", "L_Utilise"), "", Dialogs::Buttons::Ok,
                                  Dialogs::Icon::Stop);
    }
    DeselectLigne();
}

void TDefCalendrierFrm::BtBnVideToutClick() {
    GrilleCourante = &Grille0;
    bool removed = false;
    int r = 1;
    while (r < Grille0.RowCount()) {
        CL_Periode* p = periodOfRow(r);
        if (p && p->Supprimable) {
            p->Flag = 'S';
            RemonteLignes(r);
            removed = true;
            continue;  // the row below came up into this one
        }
        ++r;
    }
    if (removed) showModified(true);
}

void TDefCalendrierFrm::copyColumnDown(int col) {
    GrilleCourante = &Grille0;
    showModified(true);
    const int row = Grille0.Row();
    if (!periodOfRow(row)) return;
    const std::string text = Grille0.Cells(col, row);
    fillItemRows(col, [&](int r) {
        Grille0.setCell(col, r, text);
        ControleCell(col, r);
    });
}

void TDefCalendrierFrm::BtRepBasClick() {
    if (!DerniereCell()) return;
    copyColumnDown(Grille0.Col());
}

void TDefCalendrierFrm::BtRecopBasClick() {
    if (!DerniereCell()) return;
    const int col = Grille0.Col();
    copyColumnDown(kColHpJ);
    copyColumnDown(kColDispo);
    Grille0.setCol(col);
    MemoCell(Grille0.Col(), Grille0.Row());
}

void TDefCalendrierFrm::BtBnNoteClick() {
    if (OuvrirNotes && Calendrier) OuvrirNotes(Calendrier);
}

