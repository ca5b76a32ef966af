#include "farmlist/TGereAgriFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/DataSet.h"
#include "qt/grid_view.h"
#include "qt/widget_helpers.h"

namespace {

constexpr int kHelpContext = 890;

}  // namespace

TGereAgriFrm::TGereAgriFrm(QWidget* parent) : TManagerFrm(parent), FarmListEditor(Donnees()) {
    setUp("GereAgriFrm", "GereAgri", kHelpContext, 760, 480);
    setWindowTitle(QString::fromUtf8("Les Agriculteurs"));

    QHBoxLayout* row = bodyRow();
    QWidget* body = row->parentWidget();
    PanAgri = tarvel::qt::makeNamed<QFrame>("PanAgri", body);
    QVBoxLayout* side = buttonColumn(PanAgri,
                                     {{&BtDonnees, "BtDonnees", "Donnees"},
                                      {&BtNouveau, "BtNouveau", "Nouveau"},
                                      {&BtCopier, "BtCopier", "Copier"},
                                      {&BtSupprimer, "BtSupprimer", "Supprimer"},
                                      {&BtModifie, "BtModifie", "Modifier"},
                                      {&BtVariante, "BtVariante", "Variantes"},
                                      {&BtElaguer, "BtElaguer", "V. Elaguer"}},
                                     2);
    addListSwitches(PanAgri, side, VoirVariantes, "Note", notesShown, [this](bool first) { RGVarianteClick(first); },
                    [this](bool first) { RGNoteClick(first); });
    row->addWidget(PanAgri);
    GrilleAgriView = new tarvel::qt::GridView(GrilleAgri, body);
    GrilleAgriView->setObjectName("GrilleAgri");
    GrilleAgriView->setBackgroundRole(QPalette::ToolTipBase);
    row->addWidget(GrilleAgriView, 1);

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

    onClicks({{BtDonnees, [this] { BtDonneesClick(); }},
              {BtNouveau, [this] { BtNouveauClick(); }},
              {BtCopier, [this] { BtCopierClick(); }},
              {BtSupprimer, [this] { BtSupprimerClick(); }},
              {BtModifie, [this] { BtModifieClick(); }},
              {BtVariante, [this] { BtVarianteClick(); }},
              {BtElaguer, [this] { BtElaguerClick(); }},
              {BtBnClasser, [this] { BtBnClasserClick(); }},
              {BtBnNotes, [this] { BtBnNotesClick(); }}});
    GrilleAgri.OnClick = [this] { GrilleAgriClick(); };
    GrilleAgri.OnDblClick = [this] { BtDonneesClick(); };
    hooks.focusGrid = [this] { GrilleAgriView->setFocus(); };
    refreshControls();
}

TGereAgriFrm::~TGereAgriFrm() {
    GrilleAgri.OnClick = nullptr;
    GrilleAgri.OnDblClick = nullptr;
    // The view observes the grid: it goes first.
    delete GrilleAgriView;
    GrilleAgriView = nullptr;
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
