#include "activity/TAtelierFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "activity/TLBProduitFrm.h"
#include "activity/activity_grids.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/numbers.h"
#include "common/text.h"
#include "dict/vector_order.h"
#include "forms/cell_texts.h"
#include "forms/grid_rows.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "qt/grid_view.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;
using tarvel::qt::toQString;
namespace act = tarvel::activity;

TAtelierFrm* AtelierFrm = nullptr;

namespace {

enum Tags { kProduits, kCharges, kVolume, kExter, kAvance, kProdImmo, kTravail, kValInv, kPiedHa, kProdPied, kChPied,
            kNbGrilles };

const char* const kOwn = "AtelierFrm";
const char* const kCreateEntry = "[...]";

std::string texte(const char* key) { return messageOrKey(kOwn, key); }

// A shared text of the tables; its key until they are read.
std::string partage(std::string CL_Trad::*field, const char* key) {
    return Trad && !(Trad->*field).empty() ? Trad->*field : std::string(key);
}

// How the commands of the window act on each tab: the key filter of the grid's
// columns, the picker button (the list it opens, else disabled or hidden), and
// whether "Vider", copying to the right and the automatic new row act.
enum class Picker { Items, Off, Hidden };
struct TabSettings {
    const char* typeCol;
    const char* decimalesCol;  // the decimals of its numbers, shown and typed alike
    Picker picker;
    std::string CL_Trad::*caption;  // the picker's caption, with Picker::Items
    const char* captionKey;
    bool vider, reportDroit, ajoutAuto;
};

const char* const kItemCols = "00000NNNNNNNNNNNNNN";
const char* const kValueCols = "0NNNNNNNNNNNNNN";
// Quantities and hours with 2 decimals, amounts and counts without.
const char* const kItemDecimals = "     22222222222222";
const char* const kVolumeDecimals = "      22222222222222";
const char* const kHourDecimals = " 22222222222222";
const char* const kWholeDecimals = " 000000000000000000";
const TabSettings kTabs[kNbGrilles] = {
    /* kProduits */ {kItemCols, kItemDecimals, Picker::Items, &CL_Trad::L_Produit, "L_Produit", true, true, true},
    /* kCharges  */ {kItemCols, kItemDecimals, Picker::Items, &CL_Trad::L_Charge, "L_Charge", true, true, true},
    /* kVolume   */ {"000000NNNNNNNNNNNNNN", kVolumeDecimals, Picker::Items, &CL_Trad::L_Charge, "L_Charge", true, true,
                     true},
    /* kExter    */ {kItemCols, kItemDecimals, Picker::Items, &CL_Trad::L_Exter, "L_Exter", true, true, true},
    /* kAvance   */ {kValueCols, kWholeDecimals, Picker::Off, nullptr, nullptr, false, false, true},
    /* kProdImmo */ {kValueCols, kWholeDecimals, Picker::Off, nullptr, nullptr, false, false, true},
    /* kTravail  */ {kValueCols, kHourDecimals, Picker::Off, nullptr, nullptr, true, true, false},
    /* kValInv   */ {kValueCols, kWholeDecimals, Picker::Hidden, nullptr, nullptr, false, true, true},
    /* kPiedHa   */ {"NNNNNNNNNNNNNNNNNNN", kWholeDecimals, Picker::Hidden, nullptr, nullptr, true, true, true},
    /* kProdPied */ {kItemCols, kItemDecimals, Picker::Items, &CL_Trad::L_Produit, "L_Produit", true, true, true},
    /* kChPied   */ {kItemCols, kItemDecimals, Picker::Items, &CL_Trad::L_Charge, "L_Charge", true, true, true},
};

bool vide(const std::string& s) { return tarvel::forms::isBlankText(s); }

std::string valeur(float v, int decimals) {
    return v != 0.0f ? tarvel::numbers::formatNumber(v, decimals) : std::string();
}

void dire(const std::string& text, const std::string& caption, Dialogs::Icon icon) {
    tarvel::dialogs().message(text, caption, Dialogs::Buttons::Ok, icon);
}

// Writes back into a grid the cells of a table made from it.
void recopier(GridModel& g, const CellTable& t) {
    for (int r = 0; r < t.RowCount && r < g.RowCount(); ++r)
        for (int c = 0; c < t.ColCount && c < g.ColCount(); ++c)
            if (g.Cells(c, r) != t.cell(c, r)) g.setCell(c, r, t.cell(c, r));
}

// A row without quantity (L_PasQuantite) or without charge (L_PasCharge) in a grid named by its tab.
std::string ligneSans(const char* key, const std::string& grid, int row) {
    return tarvel::shell::formatTableText(texte(key), {tarvel::shell::textArg(grid), tarvel::shell::integerArg(row)});
}

}  // namespace

TAtelierFrm::TAtelierFrm(QWidget* parent) : TForme00Frm(parent) {
    setObjectName("AtelierFrm");
    addCaptions("Atelier");
    setWindowTitle(QString::fromUtf8("Atelier"));
    tarvel::qt::setHelpContext(this, 540);
    Grille0View->hide();

    auto* top = static_cast<QHBoxLayout*>(PanHaut->layout());
    LabAtelier = new QLabel(PanHaut);
    LabAtelier->setObjectName("LabAtelier");
    top->insertWidget(1, LabAtelier);
    LabUtilise = new QLabel(PanHaut);
    LabUtilise->setObjectName("LabUtilise");
    LabUtilise->hide();
    top->insertWidget(2, LabUtilise);
    BtBnProduit = tarvel::qt::addButton(PanHaut, top, "BtBnProduit", QString::fromUtf8("Produits"));
    RGDerobe = new QGroupBox(QString::fromUtf8("Derobe"), PanHaut);
    RGDerobe->setObjectName("RGDerobe");
    auto* rg = new QHBoxLayout(RGDerobe);
    RGDerobeFaux = tarvel::qt::makeNamed<QRadioButton>("RGDerobeFaux", QString::fromUtf8("Faux"), RGDerobe);
    RGDerobeVrai = tarvel::qt::makeNamed<QRadioButton>("RGDerobeVrai", QString::fromUtf8("Vrai"), RGDerobe);
    rg->addWidget(RGDerobeFaux);
    rg->addWidget(RGDerobeVrai);
    RGDerobeFaux->setChecked(true);
    top->addWidget(RGDerobe);

    PC = new QTabWidget(Centre);
    PC->setObjectName("PC");
    static_cast<QVBoxLayout*>(Centre->layout())->addWidget(PC, 1);
    struct TabDef {
        QWidget** tab;
        const char* name;
        const char* caption;
        GridModel** grid;
        const char* gridName;
    } defs[kNbGrilles] = {
        {&TSProduit, "TSProduit", "Produits", &GrilleProduits, "GrilleProduits"},
        {&TSCharge, "TSCharge", "Charges", &GrilleCharges, "GrilleCharges"},
        {&TSChargeVolume, "TSChargeVolume", "Charges f(quantité)", &GrilleChargeVolume, "GrilleChargeVolume"},
        {&TSExternalite, "TSExternalite", "Externalités", &GrilleExternalite, "GrilleExternalite"},
        {&TSAvance, "TSAvance", "Avance", &GrilleAvance, "GrilleAvance"},
        {&TSProdImmo, "TSProdImmo", "Prod Immo", &GrilleProdImmo, "GrilleProdImmo"},
        {&TSTravail, "TSTravail", "Travail", &GrilleTravail, "GrilleTravail"},
        {&TSValInv, "TSValInv", "Val Inventaire", &GrilleValInv, "GrilleValInv"},
        {&TSPiedHa, "TSPiedHa", "Pied/ha", &GrillePiedHa, "GrillePiedHa"},
        {&TSProdPied, "TSProdPied", "Prod/Pied", &GrilleProdPied, "GrilleProdPied"},
        {&TSChPied, "TSChPied", "Ch/Pied", &GrilleChPied, "GrilleChPied"},
    };
    for (int t = 0; t < kNbGrilles; ++t) {
        auto* tab = new QWidget(PC);
        tab->setObjectName(defs[t].name);
        auto* box = new QHBoxLayout(tab);
        tarvel::qt::GridView* view = NouvelleGrille(defs[t].gridName, tab);
        *defs[t].grid = &view->grid();
        (*defs[t].grid)->setTag(t);
        *defs[t].tab = tab;
        if (t == kTravail) {
            auto* side = new QVBoxLayout;
            LabCalendrier = tarvel::qt::makeNamed<QLabel>("LabCalendrier", QString::fromUtf8("Les Calendriers"), tab);
            LBCalendrier = new QListWidget(tab);
            LBCalendrier->setObjectName("LBCalendrier");
            LabBesoins = tarvel::qt::makeNamed<QLabel>("LabBesoins", QString::fromUtf8("Besoins  en heures"), tab);
            LabCalEnCours = new QLabel(tab);
            LabCalEnCours->setObjectName("LabCalEnCours");
            LabTotal = tarvel::qt::makeNamed<QLabel>("LabTotal", QString::fromUtf8("Total Besoins:"), tab);
            EdTotalBesoins = new QLineEdit(tab);
            EdTotalBesoins->setObjectName("EdTotalBesoins");
            EdTotalBesoins->setReadOnly(true);
            side->addWidget(LabCalendrier);
            side->addWidget(LBCalendrier, 1);
            side->addWidget(LabBesoins);
            side->addWidget(LabCalEnCours);
            side->addWidget(LabTotal);
            side->addWidget(EdTotalBesoins);
            BtBnSupBesTrav = tarvel::qt::addButton(tab, side, "BtBnSupBesTrav", QString::fromUtf8("Supprimer"));
            BtBnRecopCal = tarvel::qt::addButton(tab, side, "BtBnRecopCal", QString::fromUtf8("Recopier Calendrier"));
            box->addLayout(side);
        }
        box->addWidget(view, 1);
        if (t == kAvance || t == kProdImmo) {
            auto* side = new QVBoxLayout;
            tarvel::qt::GridView* sideView = NouvelleGrille(t == kAvance ? "SGAV" : "SGPI", tab);
            (t == kAvance ? SGAV : SGPI) = &sideView->grid();
            if (t == kAvance) {
                LabAvance = tarvel::qt::makeNamed<QLabel>("LabAvance", QString::fromUtf8(" En Valeur !!"), tab);
                LabTotDep = new QLabel(tab);
                LabTotDep->setObjectName("LabTotDep");
                side->addWidget(LabAvance);
                side->addWidget(LabTotDep);
            } else {
                auto* pan = new QWidget(tab);
                pan->setObjectName("PanProdImmo");
                auto* pl = new QVBoxLayout(pan);
                LabDurAmor =
                    tarvel::qt::makeNamed<QLabel>("LabDurAmor", QString::fromUtf8("Durée d'amortissement"), pan);
                EdDurAmor = new QLineEdit(pan);
                EdDurAmor->setObjectName("EdDurAmor");
                LabDebAmor =
                    tarvel::qt::makeNamed<QLabel>("LabDebAmor", QString::fromUtf8("Début d'Amortissement"), pan);
                EdDebAmor = new QLineEdit(pan);
                EdDebAmor->setObjectName("EdDebAmor");
                Label1 = new QLabel(pan);
                Label1->setObjectName("Label1");
                for (QWidget* w : {static_cast<QWidget*>(LabDurAmor), static_cast<QWidget*>(EdDurAmor),
                                   static_cast<QWidget*>(LabDebAmor), static_cast<QWidget*>(EdDebAmor),
                                   static_cast<QWidget*>(Label1)})
                    pl->addWidget(w);
                side->addWidget(pan);
            }
            side->addWidget(sideView, 1);
            box->addLayout(side);
        }
        PC->addTab(tab, QString::fromUtf8(defs[t].caption));
    }

    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
    int at = 0;
    auto bouton = [&](const char* name, const char* caption, const char* hint) {
        auto* b = new QPushButton(QString::fromUtf8(caption), Panell);
        b->setObjectName(name);
        b->setToolTip(QString::fromUtf8(hint));
        bottom->insertWidget(at++, b);
        return b;
    };
    BtBnSupprimer = bouton("BtBnSupprimer", "Supprimer", "Supprimer Ligne");
    BtBnVideTout = bouton("BtBnVideTout", "Vider", "Supprime les éléments inutilisés");
    BtBnReportDroit = bouton("BtBnReportDroit", "→", "Report A Droite");
    BtBnReportBas = bouton("BtBnReportBas", "↓", "Recopie En Bas");
    BtBnNotes = bouton("BtBnNotes", "Notes", "Notes");
    BtBnMarge = bouton("BtBnMarge", "Marge", "Marge");
    BtBnVersExcel = bouton("BtBnVersExcel", "Vers Excel", "Vers Excel");
    BtBnDExcel = bouton("BtBnDExcel", "De Excel", "De Excel");
    // Sixteen commands share the bottom panel: buttons as wide as their captions.
    Panell->setStyleSheet("QPushButton { padding: 3px 7px; min-width: 0px; }");

    connect(PC, &QTabWidget::currentChanged, this, [this] {
        if (PCChanging()) {
            PCChange();
            return;
        }
        // Refused: back to the tab left, whose grid is still the current one.
        const QSignalBlocker quiet(PC);
        PC->setCurrentIndex(GrilleCourante->Tag());
    });
    connect(BtBnProduit, &QPushButton::clicked, this, [this] { BtBnProduitClick(); });
    connect(RGDerobeFaux, &QRadioButton::clicked, this, [this] { RGDerobeClick(0); });
    connect(RGDerobeVrai, &QRadioButton::clicked, this, [this] { RGDerobeClick(1); });
    connect(BtBnSupprimer, &QPushButton::clicked, this, [this] { BtBnSupprimerClick(); });
    connect(BtBnVideTout, &QPushButton::clicked, this, [this] { BtBnVideToutClick(); });
    connect(BtBnReportDroit, &QPushButton::clicked, this, [this] { BtBnReportDroitClick(); });
    connect(BtBnReportBas, &QPushButton::clicked, this, [this] { BtBnReportBasClick(); });
    connect(BtBnNotes, &QPushButton::clicked, this, [this] { BtBnNotesClick(); });
    connect(BtBnMarge, &QPushButton::clicked, this, [this] { BtBnMargeClick(); });
    connect(BtBnVersExcel, &QPushButton::clicked, this, [this] { BtBnVersExcelClick(); });
    connect(BtBnDExcel, &QPushButton::clicked, this, [this] { BtBnDExcelClick(); });
    connect(BtBnRecopCal, &QPushButton::clicked, this, [this] { BtBnRecopCalendrierClick(); });
    connect(BtBnSupBesTrav, &QPushButton::clicked, this, [this] { BtBnSupBesTravClick(); });
    connect(LBCalendrier, &QListWidget::itemClicked, this, [this] { LBCalendrierClick(); });
    // The base's print and spreadsheet buttons run this window's commands.
    QObject::disconnect(BtBnImp, nullptr, this, nullptr);
    QObject::disconnect(BtBnExcel, nullptr, this, nullptr);
    connect(BtBnImp, &QPushButton::clicked, this, [this] { BtBnImpClick(); });
    connect(BtBnExcel, &QPushButton::clicked, this, [this] { BtBnExcelClick(); });
    rafraichirBoutonsCrochets();
}

TAtelierFrm::~TAtelierFrm() {
    if (AtelierFrm == this) AtelierFrm = nullptr;
}

// ----- opening and closing

void TAtelierFrm::Ouvrir(CL_Atelier* atelier, const std::string& caption, int nature, CL_Espece* espece) {
    Atelier = atelier;
    Nature = nature;
    if (espece) Espece = espece;
    Initialise = false;
    show();
    raise();
    FormActivate();
    AfficheAtelier();
    if (!caption.empty()) setWindowTitle(toQString(caption));
}

bool TAtelierFrm::Fermer() {
    if (!Atelier || !isVisible()) return true;
    if (!FormCloseQuery()) return false;
    hide();
    return true;
}

void TAtelierFrm::OublierAtelier(CL_Atelier* atelier) {
    if (!atelier || atelier != Atelier) return;
    lacherBesoinNeuf();
    BesTravEnCours = nullptr;
    Atelier = nullptr;
    for (int i = 0; i < NbGrilles; ++i) VideGrille(*LesGrilles[i]);
    RazModif();
    besoinsAEcrire_ = false;
    MontrerModifie(false);
    hide();
}

void TAtelierFrm::FormActivate() {
    rafraichirBoutonsCrochets();
    if (Initialise) {
        // Back from the calendar manager, opened from the list or from elsewhere:
        // its calendars and periods may have changed.
        if (Atelier && (calendriersARevoir_ || !calendarListIsCurrent())) {
            calendriersARevoir_ = false;
            // Hours typed for a calendar deleted meanwhile have nowhere to go.
            if (besoinNeuf_ && !V_Calendrier.trouve(besoinNeuf_->NoCalendrier)) {
                lacherBesoinNeuf();
                Modifie[kTravail] = false;
                ViderGrilleTravail();
                dire("Revoir Calendrier de Travail", "", Dialogs::Icon::Warning);
            }
            RemplirLBCalendrier();
            if (tagEstCourant(kTravail)) LBCalendrierClick();
        }
        return;
    }
    Initialise = true;
    DefinirLesGrilles();
    RazModif();
    MontrerModifie(false);
    PClasst->hide();
}

bool TAtelierFrm::FormCloseQuery() {
    if (!Atelier) return true;
    if (CacherChoixItem) CacherChoixItem();
    return Stocker();
}

void TAtelierFrm::rafraichirBoutonsCrochets() {
    BtBnMarge->setEnabled(static_cast<bool>(OuvrirMarge));
    BtBnNotes->setEnabled(static_cast<bool>(OuvrirNotes));
    BtBnVersExcel->setEnabled(static_cast<bool>(VersExcel));
    BtBnDExcel->setEnabled(static_cast<bool>(DeExcel));
}

// ----- grids

void TAtelierFrm::DefinirLesGrilles() {
    AjoutAuto = true;
    Grille0View->hide();
    NbGrilles = 0;
    GridModel* grids[kNbGrilles] = {GrilleProduits, GrilleCharges, GrilleChargeVolume, GrilleExternalite,
                                    GrilleAvance,   GrilleProdImmo, GrilleTravail,     GrilleValInv,
                                    GrillePiedHa,   GrilleProdPied, GrilleChPied};
    for (int t = 0; t < kNbGrilles; ++t) {
        grids[t]->setTag(t);
        grids[t]->setColCount(30);
        DeclareGrille(*grids[t]);
        ColGrille[t] = t == kValInv ? 1 : 2;
        LigneGrille[t] = 1;
    }
    VideLesGrilles();
    const bool animal = Nature == act::kAnimaux;
    const bool parPied = Nature == act::kCulture || Nature == act::kPerenne || Nature == act::kVivrier;
    PC->setTabVisible(kValInv, animal);
    PC->setTabVisible(kAvance, !animal);
    PC->setTabVisible(kProdImmo, !animal);
    PC->setTabEnabled(kProdImmo, Nature == act::kCulture || Nature == act::kPerenne);
    for (int t : {kPiedHa, kProdPied, kChPied}) PC->setTabVisible(t, parPied);
    montrerOngletProduits();
}

// The first tab, chosen with no check of the one left and no tab-change step.
void TAtelierFrm::montrerOngletProduits() {
    const QSignalBlocker quiet(PC);
    PC->setCurrentIndex(kProduits);
    GrilleCourante = GrilleProduits;
}

CL_Vecteur<CL_ItemParAtelier>* TAtelierFrm::vecteurDe(int tag) const {
    if (!Atelier) return nullptr;
    switch (tag) {
        case kProduits: return &Atelier->V_Produit;
        case kCharges: return &Atelier->V_Charge;
        case kVolume: return &Atelier->V_ChargeVolume;
        case kExter: return &Atelier->V_Externalite;
        case kProdPied: return &Atelier->V_ProdPied;
        case kChPied: return &Atelier->V_ChPied;
        default: return nullptr;
    }
}

bool TAtelierFrm::tagEstCourant(int tag) const { return GrilleCourante && GrilleCourante->Tag() == tag; }

void TAtelierFrm::titrerPeriodes(GridModel& g, int firstCol, int row) {
    const int n = Atelier ? Atelier->NbPhase : 0;
    const std::vector<std::string> titles = act::TitresPeriodes(Nature, n, Espece, texte("L_Avant1"));
    for (size_t i = 0; i < titles.size(); ++i) g.setCell(firstCol + static_cast<int>(i), row, titles[i]);
}

void TAtelierFrm::IniGrille(GridModel& g) {
    const int n = Atelier ? Atelier->NbPhase : 0;
    for (int c = 0; c < g.ColCount(); ++c) g.setCell(c, 0, std::string());
    switch (g.Tag()) {
        case kProduits: case kCharges: case kExter: case kProdPied: case kChPied:
        case kVolume: {
            const bool vol = g.Tag() == kVolume;
            const int first = vol ? 6 : 5;
            g.setColCount(n + first);
            g.setFixedRows(1);
            g.setFixedCols(2);
            g.setColWidth(0, 20);
            g.setColWidth(1, 10);
            for (int c = 2; c < g.ColCount(); ++c) g.setColWidth(c, 64);
            const std::vector<std::string> t = tarvel::text::splitList(texte(vol ? "L_TitreVol" : "L_TitreProduit"), ',');
            for (size_t c = 0; c < t.size() && static_cast<int>(c) < first; ++c) g.setCell(static_cast<int>(c), 0, t[c]);
            titrerPeriodes(g, first);
            break;
        }
        case kAvance:
            g.setColCount(n + 1);
            g.setRowCount(13);
            g.setFixedRows(1);
            g.setFixedCols(1);
            for (int c = 0; c < g.ColCount(); ++c) g.setColWidth(c, 64);
            for (int m = 1; m <= 12; ++m) g.setCell(0, m, "  " + std::to_string(m));
            titrerPeriodes(g, 1);
            break;
        case kProdImmo:
            g.setColCount(n + 1);
            g.setRowCount(3);
            g.setFixedRows(1);
            g.setFixedCols(1);
            g.setColWidth(0, 128);
            for (int c = 1; c < g.ColCount(); ++c) g.setColWidth(c, 64);
            g.setCell(0, 1, texte("L_Ent"));
            g.setCell(0, 2, texte("L_Fam"));
            titrerPeriodes(g, 1);
            break;
        case kTravail:
            g.setColCount(n + 1);
            g.setRowCount(30);
            g.setFixedRows(1);
            g.setFixedCols(1);
            g.setColWidth(0, 128);
            for (int c = 1; c < g.ColCount(); ++c) g.setColWidth(c, 64);
            titrerPeriodes(g, 1);
            break;
        case kValInv:
            g.setColCount(2);
            g.setRowCount(2);
            g.setFixedRows(0);
            g.setFixedCols(1);
            g.setColWidth(0, 128);
            g.setColWidth(1, 64);
            g.setCell(0, 0, texte("L_Repro"));
            g.setCell(0, 1, texte("L_Autre"));
            break;
        case kPiedHa:
            g.setColCount(n + 1);
            g.setRowCount(2);
            g.setFixedRows(1);
            g.setFixedCols(1);
            for (int c = 0; c < g.ColCount(); ++c) g.setColWidth(c, 64);
            titrerPeriodes(g, 1);
            break;
        default: break;
    }
}

void TAtelierFrm::VersGrille(GridModel& g) {
    const int tag = g.Tag();
    if (Atelier) {
        const int n = Atelier->NbPhase;
        switch (tag) {
            case kProduits: case kCharges: case kExter: case kProdPied: case kChPied: versGrilleItems(g); break;
            case kVolume: versGrilleVolume(g); break;
            case kAvance: {
                g.clearRows(1);
                for (int m = 1; m <= 12; ++m) g.setCell(0, m, "  " + std::to_string(m));
                CellTable t = toCellTable(g);
                act::remplirGrilleAvance(t, Atelier->V_EEF, n);
                recopier(g, t);
                break;
            }
            case kProdImmo: {
                const bool perenne = Nature == act::kPerenne;
                EdDurAmor->setReadOnly(perenne || Nature != act::kCulture);
                EdDebAmor->setReadOnly(perenne || Nature != act::kCulture);
                EdDurAmor->setText(Atelier->DurAmor ? QString::number(Atelier->DurAmor) : QString(" "));
                EdDebAmor->setText(Atelier->DebAmor ? QString::number(Atelier->DebAmor) : QString(" "));
                if (Atelier->DurAmor > 0 && Atelier->DebAmor == 0) EdDebAmor->setText("0");
                for (int r : {1, 2})
                    for (int c = 1; c < g.ColCount(); ++c) g.setCell(c, r, std::string());
                auto row = [&](int r, char exists, const std::vector<float>& v) {
                    if (!exists) return;
                    for (int p = 0; p < n && p < static_cast<int>(v.size()); ++p) g.setCell(p + 1, r, valeur(v[p], 0));
                };
                row(1, Atelier->PImmoExiste, Atelier->PImmo);
                row(2, Atelier->PImmoFamExiste, Atelier->PImmoFam);
                break;
            }
            case kValInv:
                g.setCell(1, 0, tarvel::forms::Aff(Atelier->ValInvRepro, 0));
                g.setCell(1, 1, tarvel::forms::Aff(Atelier->ValInvAutre, 0));
                break;
            case kPiedHa:
                for (int i = 1; i < g.ColCount() && i <= CL_Atelier::kMaxPhases; ++i)
                    g.setCell(i, 1, valeur(Atelier->PiedHa[i - 1], 0));
                break;
            default: break;
        }
    }
    if (tag >= 0 && tag < kNbGrilles) Modifie[tag] = false;
}

void TAtelierFrm::versGrilleItems(GridModel& g) {
    CL_Vecteur<CL_ItemParAtelier>* v = vecteurDe(g.Tag());
    g.clearRows(1);
    g.setRowCount((v ? v->Nbelt : 0) + 3);
    if (!v) return;
    const int n = Atelier->NbPhase;
    for (int k = 0; k < v->Nbelt; ++k) {
        CL_ItemParAtelier* line = (*v)[k];
        const int r = k + 1;
        g.setObject(0, r, line);
        line->Flag = 'O';
        g.setCell(0, r, std::to_string(r));
        const CL_Item* it = line->Item;
        g.setCell(2, r, it ? it->Nom : std::string());
        g.setCell(3, r, it && it->Categorie ? it->Categorie->Nom : std::string());
        g.setCell(4, r, it && it->Systeme ? it->Systeme->UUt : std::string());
        for (int p = 0; p < n && p < static_cast<int>(line->Valeurs.size()); ++p)
            g.setCell(5 + p, r, valeur(line->Valeurs[static_cast<size_t>(p)], 2));
    }
}

void TAtelierFrm::versGrilleVolume(GridModel& g) {
    g.clearRows(1);
    supprimerVolumesOrphelins();
    CL_Vecteur<CL_ItemParAtelier>& v = Atelier->V_ChargeVolume;
    g.setRowCount(v.Nbelt + 3);
    const int n = Atelier->NbPhase;
    for (int k = 0; k < v.Nbelt; ++k) {
        CL_ItemParAtelier* line = v[k];
        const int r = k + 1;
        g.setObject(0, r, line);
        line->Flag = 'O';
        g.setCell(0, r, std::to_string(r));
        const CL_Item* prod = line->LigneProduit ? line->LigneProduit->Item : nullptr;
        g.setCell(2, r, prod ? prod->Nom : std::string());
        g.setCell(3, r, prod && prod->Systeme ? prod->Systeme->UUt : std::string());
        if (!line->Charge) continue;
        g.setCell(4, r, line->Charge->Nom);
        g.setCell(5, r, line->Charge->Systeme ? line->Charge->Systeme->UUt : std::string());
        for (int p = 0; p < n && p < static_cast<int>(line->Valeurs.size()); ++p)
            g.setCell(6 + p, r, valeur(line->Valeurs[static_cast<size_t>(p)], 2));
    }
}

// A volume charge whose product line is gone goes with it; the others are
// linked again to their product line by its number.
void TAtelierFrm::supprimerVolumesOrphelins() {
    if (!Atelier) return;
    std::vector<CL_ItemParAtelier*> orphans;
    for (CL_ItemParAtelier* line : Atelier->V_ChargeVolume) {
        CL_ItemParAtelier* product = Atelier->V_Produit.trouve(line->NoProduit);
        if (product) line->LigneProduit = product;
        else orphans.push_back(line);
    }
    for (CL_ItemParAtelier* line : orphans) Atelier->V_ChargeVolume.sup(line);
}

void TAtelierFrm::remplirCote(GridModel& side) {
    if (!Atelier) return;
    const int n = Atelier->NbPhase;
    side.setFixedRows(0);
    side.setFixedCols(0);
    side.setColCount(2);
    side.setRowCount(n);
    const std::vector<std::string> titles = act::TitresCotes(Nature, n, Espece, texte("L_Avant1"));
    const std::vector<double> totals = act::totauxCharges(*Atelier);
    for (int p = 0; p < n; ++p) {
        side.setCell(0, p, titles[static_cast<size_t>(p)]);
        side.setCell(1, p, tarvel::numbers::formatNumber(totals[static_cast<size_t>(p)], 0));
    }
}

// ----- filling the window

void TAtelierFrm::titre() {
    if (!Atelier) return;
    std::string t = Atelier->Derobe ? Atelier->Nom + "  " + texte("L_Derobe") : Atelier->Nom + "        ";
    LabAtelier->setText(toQString(t));
}

void TAtelierFrm::AfficheAtelier() {
    if (!Atelier) return;
    act::ajusterAuxPeriodes(*Atelier);
    if (Atelier->Espece) Espece = Atelier->Espece;
    LabUtilise->setVisible(!Atelier->Supprimable);
    lacherBesoinNeuf();
    BesTravEnCours = nullptr;
    besoinsAEcrire_ = false;
    OrdreModifie = false;
    titre();
    RGDerobeVrai->setChecked(Atelier->Derobe != 0);
    RGDerobeFaux->setChecked(Atelier->Derobe == 0);
    MontrerModifie(false);
    for (int i = 0; i < NbGrilles; ++i) {
        IniGrille(*LesGrilles[i]);
        VersGrille(*LesGrilles[i]);
    }
    RemplirLBCalendrier();
    montrerOngletProduits();
    CellInitiale(2, 1);
    PCChange();
}

// ----- tabs

bool TAtelierFrm::ChoisirOnglet(QWidget* tab) {
    PC->setCurrentWidget(tab);
    return PC->currentWidget() == tab;
}

bool TAtelierFrm::VerifOnglet() {
    tarvel::errorLog().clear();
    if (!GrilleCourante || !Atelier) return true;
    if (!DerniereCell()) return false;
    if (!LabelModifieVisible()) return true;
    const int tag = GrilleCourante->Tag();
    Modifie[tag] = true;
    bool ok = true;
    switch (tag) {
        case kProduits: case kCharges: case kVolume: case kExter: case kTravail: case kProdPied: case kChPied:
            ok = verifLignes();
            break;
        case kProdImmo: ok = verifProdImmo(); break;
        default: break;
    }
    if (!ok) return false;
    DeGrilleCourante();
    return true;
}

void TAtelierFrm::PCChange() {
    const int tag = PC->currentIndex();
    MontrerModifie(false);
    if (CacherChoixItem) CacherChoixItem();
    if (tag >= 0 && tag < kNbGrilles) {
        const TabSettings& s = kTabs[tag];
        TypeCol = s.typeCol;
        DecimalesCol = s.decimalesCol;
        BtBnProduit->setVisible(s.picker != Picker::Hidden);
        BtBnProduit->setEnabled(s.picker != Picker::Off);
        if (s.caption) BtBnProduit->setText(toQString(partage(s.caption, s.captionKey)));
        BtBnVideTout->setEnabled(s.vider);
        BtBnReportDroit->setEnabled(s.reportDroit);
        AjoutAuto = s.ajoutAuto;
    }
    // The product lines were read back when their tab was left: the volume
    // charges follow them (a charge of a deleted product line goes).
    if (tag == kVolume && Atelier) VersGrille(*GrilleChargeVolume);
    if (tag == kAvance) remplirCote(*SGAV);
    if (tag == kProdImmo) remplirCote(*SGPI);
    GrilleCourante = tag >= 0 && tag < NbGrilles ? LesGrilles[tag] : GrilleProduits;
    if (tag == kTravail) LBCalendrierClick();
    if (GrilleCourante) {
        const int t = GrilleCourante->Tag();
        GrilleCourante->setCursor(ColGrille[t], LigneGrille[t]);
        // The picker button acts by the cursor's column: its caption says which list it opens.
        if (t == kVolume) LibelleBtProduit(GrilleCourante->Col());
    }
    MemoCellCourante();
}

void TAtelierFrm::DeGrilleCourante() {
    if (!GrilleCourante || !Atelier) return;
    GridModel& g = *GrilleCourante;
    const int tag = g.Tag();
    if (tag < 0 || tag >= kNbGrilles || !Modifie[tag]) return;
    const int n = Atelier->NbPhase;
    switch (tag) {
        case kProduits: case kCharges: case kExter: case kProdPied: case kChPied:
            deGrilleItems(g, *vecteurDe(tag), 5);
            if (tag == kProduits) supprimerVolumesOrphelins();
            break;
        case kVolume: deGrilleItems(g, Atelier->V_ChargeVolume, 6); break;
        case kAvance: {
            Atelier->V_EEF.purge();
            for (const act::AdvanceRun& run : act::lireGrilleAvance(toCellTable(g), n)) {
                auto* e = new CL_EEF;
                e->Debut = run.MoisDeb;
                e->Fin = run.MoisFin;
                e->Valeur = run.Valeur;
                Atelier->V_EEF.insNouveau(e);
            }
            break;
        }
        case kProdImmo: {
            const CellTable t = toCellTable(g);
            auto row = [&](int r, char& exists, std::vector<float>& v) {
                if (act::ligneVide(t, r, 1)) {
                    exists = 0;
                    v.clear();
                } else {
                    exists = 1;
                    v = act::lireValeurs(t, r, 1, n);
                }
            };
            row(1, Atelier->PImmoExiste, Atelier->PImmo);
            row(2, Atelier->PImmoFamExiste, Atelier->PImmoFam);
            break;
        }
        case kValInv:
            Atelier->ValInvRepro = tarvel::forms::readGridFloat(g.Cells(1, 0));
            Atelier->ValInvAutre = tarvel::forms::readGridFloat(g.Cells(1, 1));
            break;
        case kPiedHa:
            for (int i = 1; i < g.ColCount() && i <= CL_Atelier::kMaxPhases; ++i)
                Atelier->PiedHa[i - 1] = tarvel::forms::readGridFloat(g.Cells(i, 1));
            break;
        default: break;
    }
}

void TAtelierFrm::deGrilleItems(GridModel& g, CL_Vecteur<CL_ItemParAtelier>& v, int firstCol) {
    const CellTable t = toCellTable(g);
    const int n = Atelier->NbPhase;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        CL_ItemParAtelier* line = g.Objects<CL_ItemParAtelier>(0, r);
        if (!line) continue;
        if (line->Flag == 'N') {
            line->Valeurs = act::lireValeurs(t, r, firstCol, n);
            tarvel::ui::handRowElementTo(g, r, line, v);
            line->Flag = 'O';
        } else if (line->Flag == 'M' || line->Flag == 'O') {
            line->Valeurs = act::lireValeurs(t, r, firstCol, n);
            line->Flag = 'O';
        }
    }
    std::vector<CL_ItemParAtelier*> gone;
    for (CL_ItemParAtelier* line : v)
        if (line->Flag == 'S') gone.push_back(line);
    for (CL_ItemParAtelier* line : gone) v.sup(line);
}

void TAtelierFrm::DeGrilleTout() {
    GridModel* saved = GrilleCourante;
    for (int i = 0; i < NbGrilles; ++i) {
        GrilleCourante = LesGrilles[i];
        DeGrilleCourante();
    }
    GrilleCourante = saved;
}

bool TAtelierFrm::VerifAtelier() {
    GridModel* saved = GrilleCourante;
    bool ok = true;
    for (int i = 0; i < NbGrilles && ok; ++i) {
        GrilleCourante = LesGrilles[i];
        if (i == kProdImmo) ok = verifProdImmo();
        else if (i != kAvance && i != kValInv && i != kPiedHa && i != kTravail) ok = verifLignes();
    }
    GrilleCourante = saved;
    return ok;
}

CL_ItemParAtelier* TAtelierFrm::TrouveChargeVolume(int no) const {
    return Atelier ? Atelier->V_ChargeVolume.trouve(no) : nullptr;
}

// ----- cell and row checks

void TAtelierFrm::EntreeCell(int col, int) {
    if (tagEstCourant(kVolume)) LibelleBtProduit(col);
}

void TAtelierFrm::LibelleBtProduit(int col) {
    if (!tagEstCourant(kVolume)) return;
    if (col == 2) BtBnProduit->setText(toQString(partage(&CL_Trad::L_Produit, "L_Produit")));
    if (col == 4) BtBnProduit->setText(toQString(partage(&CL_Trad::L_Charge, "L_Charge")));
}

bool TAtelierFrm::ControleCell(int col, int row) {
    if (!GrilleCourante) return true;
    switch (GrilleCourante->Tag()) {
        case kTravail:
            ReAffNombre(col, row);  // the totals add what the cells show
            recalculerTotauxTravail();
            Modifie[kTravail] = true;
            return true;
        case kVolume: return controleVolume(col, row);
        case kProduits: case kCharges: case kExter: case kProdPied: case kChPied: return controleItem(col, row);
        default: return true;
    }
}

bool TAtelierFrm::controleItem(int col, int row) {
    GridModel& g = *GrilleCourante;
    if (g.rowIsBlank(row, 1)) return true;
    CL_ItemParAtelier* line = g.Objects<CL_ItemParAtelier>(0, row);
    if (!line) {
        dire(texte("L_PasProduit"), texte("L_Erreur"), Dialogs::Icon::Warning);
        return false;
    }
    if (col == 2 && vide(g.Cells(2, row))) {
        dire(texte("L_NomEfface"), texte("L_Erreur"), Dialogs::Icon::Warning);
        ColGrille[g.Tag()] = 2;
        LigneGrille[g.Tag()] = row;
        g.setCell(col, row, std::string());
        return false;
    }
    if (line->Flag != 'N') line->Flag = 'M';
    return true;
}

bool TAtelierFrm::controleVolume(int col, int row) {
    GridModel& g = *GrilleCourante;
    if (g.rowIsBlank(row, 1)) return true;
    if (col > 4 && !vide(g.Cells(col, row)) && vide(g.Cells(3, row))) {
        dire(texte("L_ProduitDabord"), texte("L_Erreur"), Dialogs::Icon::Warning);
        ColGrille[kVolume] = 3;
        LigneGrille[kVolume] = row;
        g.setCell(col, row, std::string());
        return false;
    }
    CL_ItemParAtelier* line = g.Objects<CL_ItemParAtelier>(0, row);
    if (line && line->Flag != 'N') line->Flag = 'M';
    return true;
}

bool TAtelierFrm::verifLignes() {
    tarvel::ErrorLog& log = tarvel::errorLog();
    log.clear();
    GridModel& g = *GrilleCourante;
    const int tag = g.Tag();
    bool ok = true;
    if (!ControleCell(ColGrille[tag], LigneGrille[tag])) {
        log.add(ligneSans("L_PasQuantite", nomOnglet(tag), LigneGrille[tag]));
        ok = false;
    }
    if (tag == kTravail) {
        if (BesTravEnCours) stockerBesoin();
        return true;
    }
    const std::string pasNom = messageOrKey("AgriSaisieFrm", "L_ErrPasNom");
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        if (vide(g.Cells(2, r))) {
            log.add(tarvel::shell::formatTableText(pasNom, {tarvel::shell::integerArg(r)}));
            ok = false;
        } else if (tag == kVolume && !vide(g.Cells(3, r))) {
            bool rien = true;
            for (int c = 5; c < g.ColCount() && rien; ++c) rien = vide(g.Cells(c, r));
            if (rien) {
                log.add(ligneSans("L_PasQuantite", nomOnglet(tag), r));
                ok = false;
            } else if (vide(g.Cells(4, r))) {
                // A quantity with no charge: the data file cannot keep such a line.
                log.add(ligneSans("L_PasCharge", nomOnglet(tag), r));
                ok = false;
            }
        }
    }
    if (!ok) log.show();
    return ok;
}

bool TAtelierFrm::verifProdImmo() {
    tarvel::ErrorLog& log = tarvel::errorLog();
    log.clear();
    GridModel& g = *GrilleProdImmo;
    const CellTable t = toCellTable(g);
    if (act::ligneVide(t, 1, 1) && act::ligneVide(t, 2, 1)) return true;
    const std::optional<int> deb = act::nombreEntier(tarvel::qt::fromQString(EdDebAmor->text()).text);
    const std::optional<int> dur = act::nombreEntier(tarvel::qt::fromQString(EdDurAmor->text()).text);
    bool ok = true;
    if (!deb) {
        log.add(texte("L_ProdImmo"));
        log.add("   " + texte("L_PasDebAmor"));
        ok = false;
    }
    if (!dur || *dur == 0) {
        log.add(texte("L_ProdImmo"));
        log.add("   " + texte("L_PasDurAmor"));
        ok = false;
    }
    if (!ok) {
        log.show();
        return false;
    }
    Atelier->DurAmor = *dur;
    Atelier->DebAmor = *deb;
    return true;
}

// ----- store and close

void TAtelierFrm::ordreDepuisGrilles() {
    for (int tag : {kProduits, kCharges, kVolume, kExter}) {
        CL_Vecteur<CL_ItemParAtelier>* v = vecteurDe(tag);
        GridModel* g = LesGrilles[tag];
        if (!v || !g) continue;
        std::vector<CL_ItemParAtelier*> order;
        for (int r = 1; r < g->RowCount(); ++r)
            if (!g->rowIsBlank(r, 1)) order.push_back(g->Objects<CL_ItemParAtelier>(0, r));
        tarvel::dict::reorderLike(*v, order);
    }
}

bool TAtelierFrm::Stocker() {
    if (!Atelier) return true;
    if (!VerifOnglet()) return false;
    if (OrdreModifie) {
        ordreDepuisGrilles();
        OrdreModifie = false;
    }
    bool ecrire = besoinsAEcrire_;
    for (int i = 0; i < kNbGrilles; ++i) ecrire = ecrire || Modifie[i];
    if (ecrire && ES) {
        if (!ES->ecrireFichier()) return false;
        besoinsAEcrire_ = false;
    }
    return true;
}

// ----- commands

void TAtelierFrm::BtBnProduitClick() {
    if (!Atelier) return;
    if (tagEstCourant(kVolume) && GrilleChargeVolume->Col() == 2) {
        if (!LBProduitFrm) return;
        if (!listeProduitsReliee_) {
            listeProduitsReliee_ = true;
            // The list writes the chosen product into the row: a change to store.
            connect(LBProduitFrm->LB, &QListWidget::itemClicked, this, [this] {
                if (LBProduitFrm->Grille != GrilleChargeVolume || !tagEstCourant(kVolume)) return;
                Modifie[kVolume] = true;
                ColGrille[kVolume] = 2;
                LigneGrille[kVolume] = GrilleChargeVolume->Row();
                AjouteLigne();
                MemoCellCourante();
                MontrerModifie(true);
            });
        }
        LBProduitFrm->Grille = GrilleChargeVolume;
        LBProduitFrm->Bouton = BtBnProduit;
        LBProduitFrm->Remplir(Atelier);
        LBProduitFrm->show();
        LBProduitFrm->raise();
        return;
    }
    if (BasculerChoixItem) BasculerChoixItem();
}

void TAtelierFrm::RGDerobeClick(int item) {
    if (!Atelier) return;
    Atelier->Derobe = item == 1 ? 1 : 0;
    RGDerobeVrai->setChecked(item == 1);
    RGDerobeFaux->setChecked(item != 1);
    titre();
    MontrerModifie(true);
}

void TAtelierFrm::BtBnSupprimerClick() {
    GridModel* g = GrilleCourante;
    if (!g || !Atelier || g->Row() < 1) return;
    SelectLigne();
    const std::string q = Trad ? Trad->L_SupQ : std::string("L_SupQ");
    const std::string text = tarvel::shell::formatTableText(q, {tarvel::shell::textArg(g->Cells(2, g->Row()))});
    const bool yes = tarvel::dialogs().message(text, Trad ? Trad->L_SupT : std::string("L_SupT"),
                                               Dialogs::Buttons::YesNo, Dialogs::Icon::Question) == Dialogs::Answer::Yes;
    DeselectLigne();
    if (!yes) return;
    if (CL_ItemParAtelier* line = g->Objects<CL_ItemParAtelier>(0, g->Row())) line->Flag = 'S';
    SupprimeLignes(1);
    Modifie[g->Tag()] = true;
    MontrerModifie(true);
}

void TAtelierFrm::BtBnVideToutClick() {
    GridModel* g = GrilleCourante;
    if (!g || !Atelier) return;
    if (tarvel::dialogs().message(Trad ? Trad->L_SupToutQ : std::string("L_SupToutQ"), texte("L_Vider"),
                                  Dialogs::Buttons::YesNo, Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return;
    if (g == GrilleTravail) {
        for (int r = 1; r < g->RowCount(); ++r)
            for (int c = 1; c < g->ColCount(); ++c) g->setCell(c, r, std::string());
        EdTotalBesoins->clear();
    } else {
        for (int r = 1; r < g->RowCount(); ++r)
            if (CL_ItemParAtelier* line = g->Objects<CL_ItemParAtelier>(0, r)) line->Flag = 'S';
        VideGrille(*g);
    }
    Modifie[g->Tag()] = true;
    MemoCellCourante();
    MontrerModifie(true);
}

void TAtelierFrm::BtBnReportDroitClick() {
    GridModel* g = GrilleCourante;
    if (!g) return;
    // In the volume charges column 5 is the charge's unit: the quantities start at 6.
    const int first = g == GrilleTravail ? 1 : g == GrillePiedHa ? 2 : g == GrilleChargeVolume ? 6 : 5;
    const int col = g->Col(), row = g->Row();
    if (col < first) return;
    const int last = g->ColCount() - 1;
    ColGrille[g->Tag()] = last;
    LigneGrille[g->Tag()] = row;
    fillRight(*g, last);
    Modifie[g->Tag()] = true;
    MontrerModifie(true);
    if (g == GrilleTravail) recalculerTotauxTravail();
}

void TAtelierFrm::BtBnReportBasClick() {
    GridModel* g = GrilleCourante;
    if (!g) return;
    const int col = g->Col(), row = g->Row();
    if (col < g->FixedCols() || row < g->FixedRows()) return;
    // The labour grid's last row holds the totals.
    const int last = g->RowCount() - (g == GrilleTravail ? 2 : 1);
    ColGrille[g->Tag()] = col;
    LigneGrille[g->Tag()] = last;
    fillDown(*g, col, last);
    Modifie[g->Tag()] = true;
    MontrerModifie(true);
    if (g == GrilleTravail) recalculerTotauxTravail();
}

void TAtelierFrm::BtBnNotesClick() {
    if (OuvrirNotes && Atelier) OuvrirNotes(Atelier);
}

void TAtelierFrm::BtBnImpClick() {
    if (ImprimerAtelier && Atelier) ImprimerAtelier(Atelier);
    else TForme00Frm::BtBnImpClick();
}

void TAtelierFrm::BtBnMargeClick() {
    if (!Atelier || !OuvrirMarge) return;
    if (VerifOnglet()) OuvrirMarge(Atelier);
}

void TAtelierFrm::BtBnExcelClick() {
    if (EcrireAtelierTableur && Atelier) EcrireAtelierTableur(Atelier);
    else TForme00Frm::BtBnExcelClick();
}

void TAtelierFrm::BtBnVersExcelClick() {
    if (VersExcel) VersExcel();
}

void TAtelierFrm::BtBnDExcelClick() {
    if (!DeExcel) return;
    DeExcel();
    if (GrilleCourante) Modifie[GrilleCourante->Tag()] = true;
    MontrerModifie(true);
}

void TAtelierFrm::BtBnRecopCalendrierClick() {
    if (RecopierCalendrier) RecopierCalendrier();
}

// ----- labour tab

// Entries name their calendar by its number, which is never given twice: an
// entry left from before a calendar was deleted names nothing, even when the
// next calendar made gets the deleted one's address.
CL_Calendrier* TAtelierFrm::CalendrierChoisi() const {
    QListWidgetItem* e = LBCalendrier->currentItem();
    if (!e) return nullptr;
    const QVariant no = e->data(Qt::UserRole);
    return no.isValid() ? V_Calendrier.trouve(no.toInt()) : nullptr;
}

bool TAtelierFrm::calendarListIsCurrent() const {
    if (LBCalendrier->count() != V_Calendrier.Nbelt + 1) return false;
    for (int i = 0; i < V_Calendrier.Nbelt; ++i) {
        const QListWidgetItem* e = LBCalendrier->item(i);
        const QVariant no = e->data(Qt::UserRole);
        if (!no.isValid() || no.toInt() != V_Calendrier[i]->No ||
            e->text().mid(2) != toQString(V_Calendrier[i]->Nom))
            return false;
    }
    return true;
}

void TAtelierFrm::RemplirLBCalendrier() {
    LBCalendrier->clear();
    for (CL_Calendrier* c : V_Calendrier) {
        auto* e = new QListWidgetItem(toQString("  " + c->Nom), LBCalendrier);
        e->setData(Qt::UserRole, c->No);
    }
    new QListWidgetItem(QString::fromLatin1(kCreateEntry), LBCalendrier);
    if (!Atelier || Atelier->V_BesTrav.Nbelt == 0) {
        LBCalendrier->setCurrentRow(0);
        return;
    }
    int selection = -1;
    bool perdu = false;
    std::vector<CL_BesTrav*> sansCalendrier;
    for (CL_BesTrav* need : Atelier->V_BesTrav) {
        if (!need->Calendrier) need->Calendrier = V_Calendrier.trouve(need->NoCalendrier);
        const int at = need->Calendrier ? V_Calendrier.indexOf(need->Calendrier) : -1;
        if (at < 0) {
            sansCalendrier.push_back(need);
            continue;
        }
        LBCalendrier->item(at)->setText(toQString("* " + need->Calendrier->Nom));
        if (selection < 0) selection = at;
    }
    for (CL_BesTrav* need : sansCalendrier) {
        if (need == BesTravEnCours) BesTravEnCours = nullptr;
        Atelier->V_BesTrav.sup(need);
        perdu = true;
    }
    if (perdu) {
        besoinsAEcrire_ = true;
        LBCalendrier->setCurrentRow(0);
        dire(texte("L_RevoirCal"), "", Dialogs::Icon::Warning);
        return;
    }
    LBCalendrier->setCurrentRow(selection);
}

void TAtelierFrm::lacherBesoinNeuf() {
    if (besoinNeuf_ && BesTravEnCours == besoinNeuf_.get()) BesTravEnCours = nullptr;
    besoinNeuf_.reset();
}

void TAtelierFrm::ViderGrilleTravail() {
    GrilleTravail->clearRows(1);
    EdTotalBesoins->clear();
}

void TAtelierFrm::recalculerTotauxTravail() {
    CellTable t = toCellTable(*GrilleTravail);
    const double total = act::totauxTravail(t);
    for (int c = 1; c < t.ColCount; ++c) GrilleTravail->setCell(c, t.RowCount - 1, t.cell(c, t.RowCount - 1));
    EdTotalBesoins->setText(toQString(tarvel::numbers::formatPlain(total, 2)));
}

void TAtelierFrm::afficherBesoin(CL_BesTrav* need) {
    CellTable t = toCellTable(*GrilleTravail);
    need->VersGrille(t);
    recopier(*GrilleTravail, t);
    std::vector<float> colonnes(static_cast<size_t>(std::max(need->NbPhase, 0)), 0.0f);
    float total = 0.0f;
    if (need->Besoins) need->Total(total, colonnes.data());
    const double montre = Atelier && Atelier->Espece ? act::cumulSurLaVie(*Atelier->Espece, colonnes) : total;
    EdTotalBesoins->setText(toQString(tarvel::numbers::formatPlain(montre, 2)));
}

// Reads the grid into the need shown; a new need takes its calendar's place in the activity.
bool TAtelierFrm::stockerBesoin() {
    if (!BesTravEnCours || !Atelier) return false;
    BesTravEnCours->DeGrille(toCellTable(*GrilleTravail));
    if (besoinNeuf_ && besoinNeuf_.get() == BesTravEnCours) {
        CL_Vecteur<CL_BesTrav>& v = Atelier->V_BesTrav;
        CL_BesTrav* fresh = besoinNeuf_.release();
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
    besoinsAEcrire_ = true;
    return true;
}

void TAtelierFrm::LBCalendrierClick() {
    if (!Atelier) return;
    const int index = LBCalendrier->currentRow();
    if (index < 0) return;
    if (index == LBCalendrier->count() - 1) {
        if (!VerifOnglet() || !OuvrirCalendriers) return;
        // The need shown may lose rows or its calendar there: let go of it and
        // show the calendars again when this window comes back.
        lacherBesoinNeuf();
        BesTravEnCours = nullptr;
        Modifie[kTravail] = false;
        ViderGrilleTravail();
        calendriersARevoir_ = true;
        OuvrirCalendriers();
        return;
    }
    CL_Calendrier* chosen = CalendrierChoisi();
    // Hours typed for the calendar shown are kept, also when the cursor already left their cell.
    if (BesTravEnCours && tagEstCourant(kTravail)) DerniereCell();
    if (BesTravEnCours && Modifie[kTravail]) {
        ToucheFrappee = false;
        stockerBesoin();
        RemplirLBCalendrier();
        const int at = chosen ? V_Calendrier.indexOf(chosen) : -1;
        if (at >= 0) LBCalendrier->setCurrentRow(at);
    }
    Modifie[kTravail] = false;
    lacherBesoinNeuf();
    BesTravEnCours = nullptr;
    ViderGrilleTravail();
    if (!chosen) return;
    const int n = chosen->V_Periode.Nbelt;
    if (n == 0) {
        dire(texte("L_CalSansPeriode"), "", Dialogs::Icon::Warning);
        return;
    }
    LabCalEnCours->setText(toQString(chosen->Nom));
    GrilleTravail->setRowCount(n + 2);
    for (int p = 0; p < n; ++p) GrilleTravail->setCell(0, p + 1, chosen->V_Periode[p]->Nom);
    EdTotalBesoins->clear();
    CL_Vecteur<CL_BesTrav>& v = Atelier->V_BesTrav;
    int at = -1;
    for (int i = 0; i < v.Nbelt && at < 0; ++i)
        if (v[i]->NoCalendrier == chosen->No) at = i;
    if (at >= 0 && v[at]->NbPeriodeCal == n) {
        BesTravEnCours = v[at];
        afficherBesoin(BesTravEnCours);
    } else if (at >= 0) {
        auto* fresh = new CL_BesTrav(Atelier->NbPhase, chosen);
        fresh->CopieMatrice(*v[at]);
        delete v.Elements[at];
        v.Elements[at] = fresh;
        besoinsAEcrire_ = true;
        BesTravEnCours = fresh;
        afficherBesoin(fresh);
    } else {
        besoinNeuf_ = std::make_unique<CL_BesTrav>(Atelier->NbPhase, chosen);
        BesTravEnCours = besoinNeuf_.get();
    }
    Modifie[kTravail] = false;
    ColGrille[kTravail] = 1;
    LigneGrille[kTravail] = 1;
    if (tagEstCourant(kTravail)) CellInitiale(1, 1);
}

void TAtelierFrm::MontrerBesoinCopie(CL_BesTrav* copie) {
    if (!copie || !Atelier) return;
    if (copie != BesTravEnCours) lacherBesoinNeuf();
    const bool dansAtelier = Atelier->V_BesTrav.indexOf(copie) >= 0;
    if (!dansAtelier && besoinNeuf_.get() != copie) besoinNeuf_.reset(copie);
    ViderGrilleTravail();
    CL_Calendrier* cal = copie->Calendrier;
    const int n = copie->Besoins ? copie->Besoins->NbLigne : 0;
    GrilleTravail->setRowCount(n + 2);
    for (int p = 0; p < n; ++p)
        GrilleTravail->setCell(0, p + 1, cal && p < cal->V_Periode.Nbelt ? cal->V_Periode[p]->Nom : std::string());
    afficherBesoin(copie);
    BesTravEnCours = copie;
    Modifie[kTravail] = true;
    MontrerModifie(true);
}

void TAtelierFrm::BtBnSupBesTravClick() {
    if (!BesTravEnCours || !Atelier) return;
    if (tarvel::dialogs().message(texte("L_SupBesoinsQ"),
                                  Trad ? Trad->L_SupT : std::string("L_SupT"), Dialogs::Buttons::YesNo,
                                  Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return;
    CL_Calendrier* chosen = CalendrierChoisi();
    if (besoinNeuf_.get() == BesTravEnCours) {
        besoinNeuf_.reset();
    } else if (Atelier->V_BesTrav.indexOf(BesTravEnCours) >= 0) {
        Atelier->V_BesTrav.sup(BesTravEnCours);
        besoinsAEcrire_ = true;
    }
    BesTravEnCours = nullptr;
    Modifie[kTravail] = false;
    ViderGrilleTravail();
    RemplirLBCalendrier();
    const int at = chosen ? V_Calendrier.indexOf(chosen) : -1;
    if (at >= 0) LBCalendrier->setCurrentRow(at);
    if (tagEstCourant(kTravail)) MemoCellCourante();
}

// ----- texts

std::string TAtelierFrm::nomOnglet(int tag) const { return tarvel::qt::fromQString(PC->tabText(tag)).text; }
