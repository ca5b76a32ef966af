#include "dict/TDefItemFrm.h"

#include "forms/editor_services.h"
#include "forms/workbook_button.h"
#include "dict/TLBSysUnitFrm.h"
#include "dict/TLBTvaFrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/text.h"
#include "model/CL_Categorie.h"
#include "model/DataSet.h"
#include "qt/grid_view.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"

using tarvel::qt::toQString;

// Column titles of a grid: from the tables, or the French ones without them.
std::vector<std::string> TDefItemFrm::columnTitles(const char* section, const char* frenchUtf8) {
    std::string t = Trad ? Trad->Message(section, "L_Titre") : std::string();
    if (t.empty()) t = tarvel::qt::fromQString(QString::fromUtf8(frenchUtf8)).text;
    return tarvel::text::splitList(t, ',');
}

TDefItemFrm::TDefItemFrm(QWidget* parent) : TDefItemFrm(tarvel::ui::programEditorServices(), parent) {}

TDefItemFrm::TDefItemFrm(tarvel::ui::EditorServices services, QWidget* parent) : TForme00Frm(parent) {
    attach(Grille0, services);
    addCaptions("DefItem");
    recordWent = [this] { hide(); };
    LabCatVar = new QLabel(QString::fromUtf8("Catégorie"), PanHaut);
    LabCatVar->setObjectName("LabCatVar");
    static_cast<QHBoxLayout*>(PanHaut->layout())->insertWidget(0, LabCatVar);
    BtSup = tarvel::qt::addButton(PanHaut, PanHaut->layout(), "BtSup", QString::fromUtf8("Supprimer Ligne"));
    BtRepBas = tarvel::qt::addButton(PanHaut, PanHaut->layout(), "BtRepBas", QString::fromUtf8("Recopier Cellule"));
    BtRecopBas = tarvel::qt::addButton(PanHaut, PanHaut->layout(), "BtRecopBas", QString::fromUtf8("Recopie la Ligne"));
    BtBnVideTout = tarvel::qt::addButton(PanHaut, PanHaut->layout(), "BtBnVideTout", QString::fromUtf8("Supprime les éléments inutilisés"));
    BtBnUnite = tarvel::qt::addButton(PanHaut, PanHaut->layout(), "BtBnUnite", QString::fromUtf8("Unités"));
    BtBnTva = tarvel::qt::addButton(PanHaut, PanHaut->layout(), "BtBnTva", QString::fromUtf8("Tva"));
    BtBnNote = tarvel::qt::addButton(PanHaut, PanHaut->layout(), "BtBnNote", QString::fromUtf8("Notes"));
    BtBnNote->setEnabled(false);
    connect(BtBnNote, &QPushButton::clicked, this, [this] {
        if (openNotes_ && Categorie()) openNotes_(*Categorie(), notesTag());
    });
    connect(BtBnUnite, &QPushButton::clicked, this, [this] {
        if (TLBSysUnitFrm* picker = unitPicker.get()) picker->openFor(objectName().toStdString(), this);
    });
    connect(BtBnTva, &QPushButton::clicked, this, [this] {
        if (TLBTvaFrm* picker = vatPicker.get()) picker->openFor(objectName().toStdString(), this);
    });
    connect(BtSup, &QPushButton::clicked, this, [this] { BtSupClick(); });
    connect(BtRepBas, &QPushButton::clicked, this, [this] { BtRepBasClick(); });
    connect(BtRecopBas, &QPushButton::clicked, this, [this] { BtRecopBasClick(); });
    connect(BtBnVideTout, &QPushButton::clicked, this, [this] { BtBnVideToutClick(); });
    // The moves carry the unit and VAT links of the rows too.
    QObject::disconnect(BtClHaut, nullptr, this, nullptr);
    QObject::disconnect(BtClBas, nullptr, this, nullptr);
    connect(BtClHaut, &QPushButton::clicked, this, [this] { moveRowUp(); });
    connect(BtClBas, &QPushButton::clicked, this, [this] { moveRowDown(); });
    BtBnAide = tarvel::qt::addButton(Panell, Panell->layout(), "BtBnAide", "?");
    tarvel::qt::bindHelpButton(BtBnAide);
    // Below the grid: the top panel has no width to spare.
    addWorkbookMenuButton(*this, [] {});
    addCaptions("Classeur");
}

void TDefItemFrm::setNotesOpener(std::function<void(CL_Categorie&, const std::string&)> open) {
    openNotes_ = std::move(open);
    BtBnNote->setEnabled(static_cast<bool>(openNotes_));
}

std::string TDefItemFrm::notesTag() const {
    std::string name = objectName().toStdString();
    if (name.size() > 3 && name.ends_with("Frm")) name.resize(name.size() - 3);
    return name;
}

void TDefItemFrm::openCategory(CL_Categorie* cat, const tarvel::dict::ItemKind& kind, const QString& caption) {
    openOn(cat, kind);
    if (kind.helpContext) tarvel::qt::setHelpContext(this, kind.helpContext);
    if (!caption.isEmpty()) setWindowTitle(caption);
    show();
    raise();
    FormActivate();
    // The keys go to the selected cell at once, never to a button a blank would press.
    activateWindow();
    Grille0View->setFocus();
}

void TDefItemFrm::openLayout(const tarvel::ui::ItemGridLayout& layout) {
    if (Categorie()) LabCatVar->setText(toQString(Categorie()->Nom));
    applyLayout(layout);
}

std::string TDefItemFrm::gridName() const { return objectName().toStdString(); }

std::string TDefItemFrm::gridTitle() const { return tarvel::qt::fromQString(windowTitle()).text; }

void TDefItemFrm::closeFloatingLists() {
    TLBSysUnitFrm* units = unitPicker.get();
    if (units && units->isVisible()) units->hide();
    TLBTvaFrm* rates = vatPicker.get();
    if (rates && rates->isVisible()) rates->hide();
}

// ----- classification values

TDefZoneFrm::TDefZoneFrm(QWidget* parent) : TDefItemFrm(parent) {
    setObjectName("DefZoneFrm");
    addCaptions("DefZone");
    tarvel::qt::setHelpContext(this, 880);
    BtBnTva->hide();
    BtBnUnite->hide();
    BtRepBas->hide();
    BtRecopBas->hide();
    ChBRepTout->hide();
}

void TDefZoneFrm::Personnaliser() {
    openLayout(tarvel::ui::kZoneLayout);
    titleGrids();
}

void TDefZoneFrm::titleGrids() { Grille0.setCell(2, 0, text("CL_Trad", "L_Nom")); }

// ----- items with a VAT rate

TDefChStructFrm::TDefChStructFrm(QWidget* parent) : TDefItemFrm(parent) {
    setObjectName("DefChStructFrm");
    BtBnUnite->hide();
    BtRecopBas->hide();
}

void TDefChStructFrm::Personnaliser() {
    openLayout(tarvel::ui::kVatItemLayout);
    titleGrids();
}

void TDefChStructFrm::titleGrids() {
    Grille0.setCell(2, 0, text("CL_Trad", "L_Nom"));
    Grille0.setCell(3, 0, text("CL_Trad", "L_Tva"));
}

void TDefChStructFrm::BtRepBasClick() {
    const int row = Grille0.Row();
    if (itemOfRow(row) && Grille0.Col() == ColTva) ReporterTva(vatOfRow(row));
}

// ----- items with a unit system

TDefVariableFrm::TDefVariableFrm(QWidget* parent) : TDefItemFrm(parent) {
    setObjectName("DefVariableFrm");
    addCaptions("DefVariable");
    BtBnTva->hide();
}

void TDefVariableFrm::Personnaliser() {
    openLayout(tarvel::ui::kUnitItemLayout);
    // Externalities measured in units have the topic of the variables, not that of the VAT items.
    if (kind_.items == &dataSet().V_Externalite) tarvel::qt::setHelpContext(this, 400);
    titleGrids();
}

void TDefVariableFrm::titleGrids() {
    const auto titles = columnTitles("DefVariableFrm", "Nom,Atelier,Entreprise,Région");
    for (int c = 2; c < 6 && c - 2 < static_cast<int>(titles.size()); ++c) Grille0.setCell(c, 0, titles[c - 2]);
}

void TDefVariableFrm::BtRepBasClick() {
    const int row = Grille0.Row(), col = Grille0.Col();
    if (itemOfRow(row) && col >= ColUnite && col <= ColUnite + 2) ReporterUnite(unitOfRow(row));
}

// ----- products and charges

TDefProduitFrm::TDefProduitFrm(QWidget* parent) : TDefItemFrm(parent) { setObjectName("DefProduitFrm"); }

void TDefProduitFrm::Personnaliser() {
    openLayout(tarvel::ui::kProductLayout);
    TitreGrille = tarvel::qt::fromQString(windowTitle()).text + " ; " + (Categorie() ? Categorie()->Nom : std::string());
    titleGrids();
}

void TDefProduitFrm::titleGrids() {
    const auto titles = columnTitles("DefProduitFrm", ",,Nom,Atelier,Entreprise,Région,Prix,Tva");
    for (int c = 0; c < 8 && c < static_cast<int>(titles.size()); ++c) Grille0.setCell(c, 0, titles[c]);
}

void TDefProduitFrm::BtRepBasClick() {
    const int row = Grille0.Row(), col = Grille0.Col();
    if (!itemOfRow(row)) return;
    if (col >= ColUnite && col <= ColUnite + 2) {
        ReporterUnite(unitOfRow(row));
    } else if (col == ColPrix) {
        ReporterTexte(Grille0.Cells(ColPrix, row), ColPrix);
    } else if (col == ColTva) {
        ReporterTva(vatOfRow(row));
    }
}

void TDefProduitFrm::BtRecopBasClick() {
    const int row = Grille0.Row();
    if (!itemOfRow(row)) return;
    ReporterUnite(unitOfRow(row));
    ReporterTexte(Grille0.Cells(ColPrix, row), ColPrix);
    ReporterTva(vatOfRow(row));
}
