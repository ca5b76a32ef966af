#include "farmlist/TGereAgriFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "forms/grid_teardown.h"
#include "model/DataSet.h"
#include "qt/grid_view.h"
#include "qt/widget_helpers.h"

namespace {

constexpr int kHelpContext = 890;

}  // namespace

TGereAgriFrm::TGereAgriFrm(QWidget* parent)
    : TManagerFrm(parent), FarmListEditor(tarvel::ui::programEditorServices().data) {
    setUp("GereAgriFrm", "GereAgri", "Les Agriculteurs", kHelpContext, 760, 480);

    QVBoxLayout* side = sidePanel(PanAgri, "PanAgri",
                                  {{&BtDonnees, "BtDonnees", "Donnees"},
                                   {&BtNouveau, "BtNouveau", "Nouveau"},
                                   {&BtCopier, "BtCopier", "Copier"},
                                   {&BtSupprimer, "BtSupprimer", "Supprimer"},
                                   {&BtModifie, "BtModifie", "Modifier"},
                                   {&BtVariante, "BtVariante", "Variantes"},
                                   {&BtElaguer, "BtElaguer", "V. Elaguer"}});
    addListSwitches(PanAgri, side, VoirVariantes, "Note", notesShown, [this](bool first) { RGVarianteClick(first); },
                    [this](bool first) { RGNoteClick(first); });
    GrilleAgriView = new tarvel::qt::GridView(GrilleAgri, bodyWidget());
    GrilleAgriView->setObjectName("GrilleAgri");
    GrilleAgriView->setBackgroundRole(QPalette::ToolTipBase);
    addList(GrilleAgriView);

    QHBoxLayout* bottom = bottomRow();
    RGClasserCritere = tarvel::qt::twoChoices(Panell, "RGClasserCritere", QString::fromUtf8("Classer selon Critere"),
                                  QString::fromUtf8("Alphabétique"), QString::fromUtf8("A la demande"), alphabeticalOrder,
                                  RGClasserCritere0, RGClasserCritere1, [this](bool first) {
                                      RGClasserCritereClick(first);
                                      refreshControls();
                                  });
    bottom->insertWidget(0, RGClasserCritere);
    BtBnClasser = tarvel::qt::makeNamed<QPushButton>("BtBnClasser", QString::fromUtf8("Classer"), Panell);
    bottom->insertWidget(1, BtBnClasser);
    BtBnNotes = tarvel::qt::makeNamed<QPushButton>("BtBnNotes", QString::fromUtf8("Notes"), Panell);
    bottom->insertWidget(2, BtBnNotes);
    addHelpButton();

    connect(BtDonnees, &QPushButton::clicked, this, [this] { BtDonneesClick(); });
    connect(BtNouveau, &QPushButton::clicked, this, [this] { BtNouveauClick(); });
    connect(BtCopier, &QPushButton::clicked, this, [this] { BtCopierClick(); });
    connect(BtSupprimer, &QPushButton::clicked, this, [this] { BtSupprimerClick(); });
    connect(BtModifie, &QPushButton::clicked, this, [this] { BtModifieClick(); });
    connect(BtVariante, &QPushButton::clicked, this, [this] { BtVarianteClick(); });
    connect(BtElaguer, &QPushButton::clicked, this, [this] { BtElaguerClick(); });
    connect(BtBnClasser, &QPushButton::clicked, this, [this] { BtBnClasserClick(); });
    connect(BtBnNotes, &QPushButton::clicked, this, [this] { BtBnNotesClick(); });
    GrilleAgri.OnClick = [this] { GrilleAgriClick(); };
    GrilleAgri.OnDblClick = [this] { BtDonneesClick(); };
    hooks.focusGrid = [this] { GrilleAgriView->setFocus(); };
    refreshControls();
}

TGereAgriFrm::~TGereAgriFrm() {
    tarvel::ui::dropGridView(GrilleAgri, GrilleAgriView);
}

void TGereAgriFrm::refreshControls() {
    using C = Command;
    BtDonnees->setEnabled(offered(C::Data));
    BtNouveau->setEnabled(offered(C::New));
    BtCopier->setEnabled(offered(C::Copy));
    BtModifie->setEnabled(offered(C::Rename));
    BtVariante->setEnabled(offered(C::Variants));
    BtBnClasser->setEnabled(offered(C::Sort));
    RGNote->setEnabled(offered(C::NoteSwitch));
    BtBnNotes->setEnabled(offered(C::Notes));
}

void TGereAgriFrm::openFrom(const tarvel::ui::ManagerRequest& request) {
    if (request.clearInitialised) GarderGrille = 0;
    bringForward();
}

void TGereAgriFrm::FormActivate() {
    refreshControls();
    FarmListEditor::FormActivate();
}

void TGereAgriFrm::IniCaption() {
    TManagerFrm::IniCaption();
    titleRow();
}

bool TGereAgriFrm::FormCloseQuery() {
    FormClose();
    return true;
}
