#include "activity/TAtelierFrm.h"

#include <QFrame>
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

#include "activity/TLBProduitFrm.h"
#include "forms/editor_services.h"
#include "common/CL_Trad.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "qt/named_widgets.h"
#include "qt/widget_helpers.h"

using tarvel::platform::GridModel;
using tarvel::qt::toQString;
using tarvel::ui::ActivityEditor;
using tarvel::ui::ActivityPart;

TAtelierFrm::TAtelierFrm(QWidget* parent)
    : TForme00Frm(parent),
      editor_(*this, *this, tarvel::ui::programEditorServices()),
      BesTravEnCours(editor_.BesTravEnCours),
      hideItemPicker(editor_.hideItemPicker),
      openCalendars(editor_.openCalendars) {
    setUpWindow("AtelierFrm", "Atelier", QString::fromUtf8("Atelier"), 540);
    // The activity went: the editor let it go without storing; the window hides.
    editor_.recordWent = [this] { hide(); };
    editor_.hideProductList = [this] {
        if (TLBProduitFrm* list = productList.ifMade()) list->hide();
    };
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
    RGDerobe = tarvel::qt::radioRow(PanHaut, "RGDerobe", QString::fromUtf8("Derobe"),
                                    {{"RGDerobeFaux", "Faux", &RGDerobeFaux}, {"RGDerobeVrai", "Vrai", &RGDerobeVrai}});
    top->addWidget(RGDerobe);

    PC = tarvel::qt::makeNamed<QTabWidget>("PC", Centre);
    static_cast<QVBoxLayout*>(Centre->layout())->addWidget(PC, 1);
    struct TabDef {
        const char* name;
        const char* gridName;
    } defs[ActivityEditor::kTabCount] = {
        {"TSProduit", "GrilleProduits"},   {"TSCharge", "GrilleCharges"},   {"TSChargeVolume", "GrilleChargeVolume"},
        {"TSExternalite", "GrilleExternalite"}, {"TSAvance", "GrilleAvance"}, {"TSProdImmo", "GrilleProdImmo"},
        {"TSTravail", "GrilleTravail"},    {"TSValInv", "GrilleValInv"},    {"TSPiedHa", "GrillePiedHa"},
        {"TSProdPied", "GrilleProdPied"},  {"TSChPied", "GrilleChPied"},
    };
    GridModel* grids[ActivityEditor::kTabCount] = {};
    GridModel* sides[2] = {};
    for (int t = 0; t < ActivityEditor::kTabCount; ++t) {
        auto* tab = new QWidget(PC);
        tab->setObjectName(defs[t].name);
        auto* box = new QHBoxLayout(tab);
        tarvel::qt::GridView* view = newGrid(defs[t].gridName, tab);
        grids[t] = &view->grid();
        tabs_[t] = tab;
        if (t == ActivityEditor::kTravail) {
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
        if (t == ActivityEditor::kAvance || t == ActivityEditor::kProdImmo) {
            const bool advance = t == ActivityEditor::kAvance;
            auto* side = new QVBoxLayout;
            tarvel::qt::GridView* sideView = newGrid(advance ? "SGAV" : "SGPI", tab);
            sides[advance ? 0 : 1] = &sideView->grid();
            if (advance) {
                LabAvance = tarvel::qt::makeNamed<QLabel>("LabAvance", QString::fromUtf8(" En Valeur !!"), tab);
                auto* labTotDep = new QLabel(tab);
                labTotDep->setObjectName("LabTotDep");
                side->addWidget(LabAvance);
                side->addWidget(labTotDep);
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
                auto* label1 = new QLabel(pan);
                label1->setObjectName("Label1");
                for (QWidget* w : {static_cast<QWidget*>(LabDurAmor), static_cast<QWidget*>(EdDurAmor),
                                   static_cast<QWidget*>(LabDebAmor), static_cast<QWidget*>(EdDebAmor),
                                   static_cast<QWidget*>(label1)})
                    pl->addWidget(w);
                side->addWidget(pan);
            }
            side->addWidget(sideView, 1);
            box->addLayout(side);
        }
        PC->addTab(tab, toQString(editor_.tabTitles[t]));
    }
    editor_.setGrids(grids, *sides[0], *sides[1]);

    // The grid commands in a row of their own above the window's: in one row, sixteen
    // commands are wider than the screen in some languages.
    PanGrille = tarvel::qt::makeNamed<QFrame>("PanGrille", this);
    PanGrille->setFrameShape(QFrame::StyledPanel);
    auto* gridRow = new QHBoxLayout(PanGrille);
    gridRow->setContentsMargins(4, 2, 4, 2);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertWidget(column->indexOf(Panell), PanGrille);
    // The grid commands: name, caption, hint, member, command.
    struct GridCommand {
        const char* name;
        const char* caption;
        const char* hint;
        QPushButton** into;
        void (TAtelierFrm::*click)();
    };
    const GridCommand gridCommands[] = {
        {"BtBnSupprimer", "Supprimer", "Supprimer Ligne", nullptr, &TAtelierFrm::BtBnSupprimerClick},
        {"BtBnVideTout", "Vider", "Supprime les éléments inutilisés", &BtBnVideTout, &TAtelierFrm::BtBnVideToutClick},
        {"BtBnReportDroit", "→", "Report A Droite", &BtBnReportDroit, &TAtelierFrm::BtBnReportDroitClick},
        {"BtBnReportBas", "↓", "Recopie En Bas", nullptr, &TAtelierFrm::BtBnReportBasClick},
        {"BtBnNotes", "Notes", "Notes", &BtBnNotes, &TAtelierFrm::BtBnNotesClick},
        {"BtBnMarge", "Marge", "Marge", &BtBnMarge, &TAtelierFrm::BtBnMargeClick},
        {"BtBnVersExcel", "Vers Excel", "Vers Excel", &BtBnVersExcel, &TAtelierFrm::BtBnVersExcelClick},
        {"BtBnDExcel", "De Excel", "De Excel", &BtBnDExcel, &TAtelierFrm::BtBnDExcelClick},
    };
    for (const GridCommand& c : gridCommands) {
        auto* b = new QPushButton(QString::fromUtf8(c.caption), PanGrille);
        b->setObjectName(c.name);
        b->setToolTip(QString::fromUtf8(c.hint));
        gridRow->addWidget(b);
        if (c.into) *c.into = b;
        connect(b, &QPushButton::clicked, this, [this, click = c.click] { (this->*click)(); });
    }
    gridRow->addStretch(1);
    // Buttons as wide as their captions, never narrower.
    for (QFrame* row : {PanGrille, Panell}) row->setStyleSheet("QPushButton { padding: 3px 7px; }");

    connect(PC, &QTabWidget::currentChanged, this, [this] { editor_.tabChosen(PC->currentIndex()); });
    connect(BtBnProduit, &QPushButton::clicked, this, [this] { BtBnProduitClick(); });
    connect(RGDerobeFaux, &QRadioButton::clicked, this, [this] { RGDerobeClick(0); });
    connect(RGDerobeVrai, &QRadioButton::clicked, this, [this] { RGDerobeClick(1); });
    connect(BtBnRecopCal, &QPushButton::clicked, this, [this] { BtBnRecopCalendrierClick(); });
    connect(BtBnSupBesTrav, &QPushButton::clicked, this, [this] { BtBnSupBesTravClick(); });
    // The list shows the editor's calendar list: a click runs its choice, a move
    // of the current entry (keys) only marks it.
    connect(LBCalendrier, &QListWidget::currentRowChanged, this,
            [this](int row) { editor_.LBCalendrier.setItemIndex(row); });
    connect(LBCalendrier, &QListWidget::itemClicked, this,
            [this] { editor_.LBCalendrier.userSelect(LBCalendrier->currentRow()); });
    calendarObserver_ = editor_.LBCalendrier.addObserver([this](const tarvel::platform::ItemChange& c) {
        if (c.kind != tarvel::platform::ItemChange::AboutToReset) showCalendarList();
    });
    auto typed = [](std::string& into) {
        return [&into](const QString& text) { into = tarvel::qt::fromQString(text).text; };
    };
    connect(EdDurAmor, &QLineEdit::textEdited, this, typed(editor_.display.amortizationDuration));
    connect(EdDebAmor, &QLineEdit::textEdited, this, typed(editor_.display.amortizationStart));
    // The base's print and spreadsheet buttons run this window's commands.
    QObject::disconnect(BtBnImp, nullptr, this, nullptr);
    QObject::disconnect(BtBnExcel, nullptr, this, nullptr);
    connect(BtBnImp, &QPushButton::clicked, this, [this] { BtBnImpClick(); });
    connect(BtBnExcel, &QPushButton::clicked, this, [this] { BtBnExcelClick(); });
    refreshHookButtons();
}

TAtelierFrm::~TAtelierFrm() {
    editor_.LBCalendrier.removeObserver(calendarObserver_);
}

// ----- what the editor shows

void TAtelierFrm::refresh(ActivityPart part) {
    const ActivityEditor::Display& d = editor_.display;
    switch (part) {
        case ActivityPart::Title:
            LabAtelier->setText(toQString(d.title));
            LabUtilise->setVisible(d.inUse);
            break;
        case ActivityPart::CatchCrop:
            RGDerobeVrai->setChecked(d.catchCrop);
            RGDerobeFaux->setChecked(!d.catchCrop);
            break;
        case ActivityPart::Tabs:
            // In this order: a hidden current tab makes another one current, with its steps.
            for (int t : {ActivityEditor::kValInv, ActivityEditor::kAvance, ActivityEditor::kProdImmo})
                PC->setTabVisible(t, d.tabVisible[t]);
            PC->setTabEnabled(ActivityEditor::kProdImmo, d.tabEnabled[ActivityEditor::kProdImmo]);
            for (int t : {ActivityEditor::kPiedHa, ActivityEditor::kProdPied, ActivityEditor::kChPied})
                PC->setTabVisible(t, d.tabVisible[t]);
            break;
        case ActivityPart::CurrentTab: {
            const QSignalBlocker quiet(PC);
            PC->setCurrentIndex(editor_.currentTab());
            break;
        }
        case ActivityPart::PickerButton:
            BtBnProduit->setVisible(d.pickerVisible);
            BtBnProduit->setEnabled(d.pickerEnabled);
            if (!d.pickerCaption.empty()) BtBnProduit->setText(toQString(d.pickerCaption));
            break;
        case ActivityPart::Commands:
            BtBnVideTout->setEnabled(d.emptyEnabled);
            BtBnReportDroit->setEnabled(d.copyRightEnabled);
            break;
        case ActivityPart::Amortization:
            for (QLineEdit* e : {EdDurAmor, EdDebAmor}) e->setReadOnly(d.amortizationReadOnly);
            EdDurAmor->setText(toQString(d.amortizationDuration));
            EdDebAmor->setText(toQString(d.amortizationStart));
            break;
        case ActivityPart::NeedsTotal: EdTotalBesoins->setText(toQString(d.needsTotal)); break;
        case ActivityPart::CalendarShown: LabCalEnCours->setText(toQString(d.calendarShown)); break;
    }
}

void TAtelierFrm::showCalendarList() {
    const tarvel::platform::ListModel& list = editor_.LBCalendrier;
    const QSignalBlocker quiet(LBCalendrier);
    if (LBCalendrier->count() != list.Count()) {
        LBCalendrier->clear();
        for (int i = 0; i < list.Count(); ++i) LBCalendrier->addItem(QString());
    }
    for (int i = 0; i < list.Count(); ++i) LBCalendrier->item(i)->setText(toQString(list.text(i)));
    LBCalendrier->setCurrentRow(list.ItemIndex());
}

void TAtelierFrm::refreshHookButtons() {
    BtBnMarge->setEnabled(static_cast<bool>(openMargin));
    BtBnNotes->setEnabled(static_cast<bool>(openNotes));
    BtBnVersExcel->setEnabled(static_cast<bool>(VersExcel));
    BtBnDExcel->setEnabled(static_cast<bool>(DeExcel));
}

// ----- opening and closing

void TAtelierFrm::Ouvrir(CL_Atelier* atelier, const std::string& caption, int nature, CL_Espece* espece) {
    editor_.open(atelier, nature, espece);
    show();
    raise();
    FormActivate();
    editor_.AfficheAtelier();
    if (!caption.empty()) setWindowTitle(toQString(caption));
}

bool TAtelierFrm::Fermer() {
    if (!Atelier() || !isVisible()) return true;
    if (!FormCloseQuery()) return false;
    hide();
    return true;
}

void TAtelierFrm::FormActivate() {
    refreshHookButtons();
    const bool first = !editor_.Initialise;
    editor_.activate();
    if (first) PClasst->hide();
}

bool TAtelierFrm::FormCloseQuery() { return editor_.closeQuery(); }

void TAtelierFrm::DefinirLesGrilles() {
    Grille0View->hide();
    editor_.DefinirLesGrilles();
}

bool TAtelierFrm::chooseTab(int tag) {
    PC->setCurrentIndex(tag);
    return PC->currentIndex() == tag;
}

// ----- commands

void TAtelierFrm::BtBnProduitClick() {
    if (!Atelier()) return;
    GridModel& volume = editor_.grid(ActivityEditor::kVolume);
    if (editor_.currentTab() == ActivityEditor::kVolume && volume.Col() == 2) {
        TLBProduitFrm* list = productList.get();
        if (!list) return;
        if (!productListLinked_) {
            productListLinked_ = true;
            // The list writes the chosen product into the row: a change to store.
            connect(list->LB, &QListWidget::itemClicked, this, [this, list] {
                if (list->Grille != &editor_.grid(ActivityEditor::kVolume) ||
                    editor_.currentTab() != ActivityEditor::kVolume)
                    return;
                editor_.volumeProductChosen();
            });
        }
        list->Grille = &volume;
        list->Bouton = BtBnProduit;
        list->Remplir(Atelier());
        list->show();
        list->raise();
        return;
    }
    if (toggleItemPicker) toggleItemPicker();
}

void TAtelierFrm::BtBnNotesClick() {
    if (openNotes && Atelier()) openNotes(Atelier());
}

void TAtelierFrm::BtBnImpClick() {
    if (printActivity && Atelier()) printActivity(Atelier());
    else TForme00Frm::BtBnImpClick();
}

void TAtelierFrm::BtBnMargeClick() {
    if (!Atelier() || !openMargin) return;
    if (editor_.VerifOnglet()) openMargin(Atelier());
}

void TAtelierFrm::BtBnExcelClick() {
    if (writeActivitySpreadsheet && Atelier()) writeActivitySpreadsheet(Atelier());
    else TForme00Frm::BtBnExcelClick();
}

void TAtelierFrm::BtBnVersExcelClick() {
    if (VersExcel) VersExcel();
}

void TAtelierFrm::BtBnRecopCalendrierClick() {
    if (copyCalendar) copyCalendar();
}

void TAtelierFrm::BtBnDExcelClick() {
    if (DeExcel && DeExcel()) editor_.spreadsheetRead();
}

// ----- texts

void TAtelierFrm::IniCaption() {
    TForme00Frm::IniCaption();
    // The messages name a grid by its tab's caption.
    for (int t = 0; t < ActivityEditor::kTabCount; ++t)
        editor_.tabTitles[t] = tarvel::qt::fromQString(PC->tabText(t)).text;
}
