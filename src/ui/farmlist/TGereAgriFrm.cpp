#include "farmlist/TGereAgriFrm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/DataSet.h"
#include "qt/grid_view.h"
#include "qt/help_viewer.h"
#include "qt/widget_helpers.h"

namespace {

constexpr int kHelpContext = 890;

}  // namespace

TGereAgriFrm::TGereAgriFrm(QWidget* parent) : TForme0Frm(parent), FarmListEditor(Donnees()) {
    setObjectName("GereAgriFrm");
    setWindowTitle(QString::fromUtf8("Les Agriculteurs"));
    addCaptions("GereAgri");
    tarvel::qt::setHelpContext(this, kHelpContext);
    resize(760, 480);

    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    PanAgri = tarvel::qt::makeNamed<QFrame>("PanAgri", body);
    auto* side = new QVBoxLayout(PanAgri);
    side->setContentsMargins(2, 2, 2, 2);
    BtDonnees = tarvel::qt::addButton(PanAgri, side, "BtDonnees", QString::fromUtf8("Donnees"));
    BtNouveau = tarvel::qt::addButton(PanAgri, side, "BtNouveau", QString::fromUtf8("Nouveau"));
    BtCopier = tarvel::qt::addButton(PanAgri, side, "BtCopier", QString::fromUtf8("Copier"));
    BtSupprimer = tarvel::qt::addButton(PanAgri, side, "BtSupprimer", QString::fromUtf8("Supprimer"));
    BtModifie = tarvel::qt::addButton(PanAgri, side, "BtModifie", QString::fromUtf8("Modifier"));
    BtVariante = tarvel::qt::addButton(PanAgri, side, "BtVariante", QString::fromUtf8("Variantes"));
    BtElaguer = tarvel::qt::addButton(PanAgri, side, "BtElaguer", QString::fromUtf8("V. Elaguer"));
    RGVariante = tarvel::qt::twoChoices(PanAgri, "RGVariante", QString::fromUtf8("Variantes"), QString::fromUtf8("Visibles"),
                            QString::fromUtf8("Non Visibles"), VoirVariantes, RGVariante0, RGVariante1,
                            [this](bool first) { RGVarianteClick(first); });
    side->addWidget(RGVariante);
    RGNote = tarvel::qt::twoChoices(PanAgri, "RGNote", QString::fromUtf8("Note"), QString::fromUtf8("Visible"),
                        QString::fromUtf8("Non Visible"), notesShown, RGNote0, RGNote1,
                        [this](bool first) { RGNoteClick(first); });
    side->addWidget(RGNote);
    side->addStretch(1);
    row->addWidget(PanAgri);
    GrilleAgriView = new tarvel::qt::GridView(GrilleAgri, body);
    GrilleAgriView->setObjectName("GrilleAgri");
    GrilleAgriView->setBackgroundRole(QPalette::ToolTipBase);
    row->addWidget(GrilleAgriView, 1);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, body, 1);

    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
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
    BtBnAide = tarvel::qt::makeNamed<QPushButton>("BtBnAide", QString::fromUtf8("?"), Panell);
    bottom->addWidget(BtBnAide);

    connect(BtDonnees, &QPushButton::clicked, this, [this] { BtDonneesClick(); });
    connect(BtNouveau, &QPushButton::clicked, this, [this] { BtNouveauClick(); });
    connect(BtCopier, &QPushButton::clicked, this, [this] { BtCopierClick(); });
    connect(BtSupprimer, &QPushButton::clicked, this, [this] { BtSupprimerClick(); });
    connect(BtModifie, &QPushButton::clicked, this, [this] { BtModifieClick(); });
    connect(BtVariante, &QPushButton::clicked, this, [this] { BtVarianteClick(); });
    connect(BtElaguer, &QPushButton::clicked, this, [this] { BtElaguerClick(); });
    connect(BtBnClasser, &QPushButton::clicked, this, [this] { BtBnClasserClick(); });
    connect(BtBnNotes, &QPushButton::clicked, this, [this] { BtBnNotesClick(); });
    tarvel::qt::bindHelpButton(BtBnAide);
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
    if (isVisible())
        FormActivate();
    else
        show();
    raise();
    activateWindow();
}

void TGereAgriFrm::FormActivate() {
    refreshControls();
    FarmListEditor::FormActivate();
}

void TGereAgriFrm::IniCaption() {
    TForme0Frm::IniCaption();
    titleRow();
}

bool TGereAgriFrm::FormCloseQuery() {
    FormClose();
    return true;
}
