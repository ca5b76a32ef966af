#include "sets/TEnsembleFrm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "forms/editor_services.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::toQString;

TEnsembleFrm::TEnsembleFrm(QWidget* parent)
    : TNamedGridFrm(parent, "EnsembleFrm", "Ensemble", "Ensemble", 0),
      SetEditor(Grille0, tarvel::ui::programEditorServices()) {
    QHBoxLayout* top = topRow();
    LabEnsembleLabel = new QLabel(PanHaut);
    LabEnsembleLabel->setObjectName("LabEnsemble");
    QFont f = LabEnsembleLabel->font();
    f.setBold(true);
    LabEnsembleLabel->setFont(f);
    top->insertWidget(1, LabEnsembleLabel);
    // The commands on two rows under the set's name: on one beside it they made the
    // window wider than a screen of 1024 pixels, its Fermer and Quitter out of reach.
    auto* commands = new QWidget(this);
    commands->setObjectName("PanCommandes");
    auto* grid = new QGridLayout(commands);
    grid->setContentsMargins(4, 0, 4, 0);
    grid->setSpacing(4);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, commands);
    int placed = 0;
    // Only the deletion and the sum have a hint, from the tables.
    auto button = [commands, grid, &placed](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), commands);
        b->setObjectName(name);
        grid->addWidget(b, placed / 6, placed % 6);
        ++placed;
        return b;
    };
    BtAutre = button("BtAutre", "Autre Agri");
    BtBnSup = button("BtBnSup", "Supprimer");
    BtBnSup->setToolTip(QString::fromUtf8("Retirer l'agriculteur de l'ensemble"));
    BtBnSomme = button("BtBnSomme", "Σ");
    BtBnSomme->setToolTip(QString::fromUtf8("Totaux des effectifs"));
    BtReportDroit = button("BtReportDroit", "Recopie à Droite");
    BtReportBas = button("BtReportBas", "Recopie En Bas");
    BtRecopBas = button("BtRecopBas", "Recopie la Ligne");
    BtRepToutDroit = button("BtRepToutDroit", "Recopie Tout a Droite");
    BtBnVersExcel = button("BtBnVersExcel", "Vers tableur");
    BtBnDExcel = button("BtBnDExcel", "Du tableur");
    BtBnNotes = button("BtBnNotes", "Notes");

    connect(BtAutre, &QPushButton::clicked, this, [this] { BtAutreClick(); });
    connect(BtBnSup, &QPushButton::clicked, this, [this] { BtBnSupClick(); });
    connect(BtBnSomme, &QPushButton::clicked, this, [this] { BtBnSommeClick(); });
    connect(BtReportDroit, &QPushButton::clicked, this, [this] { BtReportDroitClick(); });
    connect(BtReportBas, &QPushButton::clicked, this, [this] { BtReportBasClick(); });
    connect(BtRecopBas, &QPushButton::clicked, this, [this] { BtReportLigne(); });
    connect(BtRepToutDroit, &QPushButton::clicked, this, [this] { BtReportTout(); });
    connect(BtBnVersExcel, &QPushButton::clicked, this, [this] { BtBnVersExcelClick(); });
    connect(BtBnDExcel, &QPushButton::clicked, this, [this] { BtBnDExcelClick(); });
    connect(BtBnNotes, &QPushButton::clicked, this, [this] { BtBnNotesClick(); });
    // Only member rows move: the totals row stays above them.
    QObject::disconnect(BtClHaut, &QPushButton::clicked, nullptr, nullptr);
    QObject::disconnect(BtClBas, &QPushButton::clicked, nullptr, nullptr);
    connect(BtClHaut, &QPushButton::clicked, this, [this] { moveMemberUp(); });
    connect(BtClBas, &QPushButton::clicked, this, [this] { moveMemberDown(); });

    closeWindow = [this] { close(); };
    shownAgain = [this] { refreshTitle(); };
    refreshHookButtons();
}

void TEnsembleFrm::refreshHookButtons() {
    BtAutre->setEnabled(static_cast<bool>(openFarmSelection));
    BtBnVersExcel->setEnabled(static_cast<bool>(VersExcel));
    BtBnDExcel->setEnabled(static_cast<bool>(DeExcel));
    BtBnNotes->setEnabled(static_cast<bool>(openNotes));
}

void TEnsembleFrm::refreshTitle() { LabEnsembleLabel->setText(toQString(LabEnsemble)); }

void TEnsembleFrm::openOn(CL_Ensemble* set, int mode) {
    open(set, mode);
    display();
}

void TEnsembleFrm::display() {
    TitreGrille = LabEnsemble;
    refreshTitle();
    show();
    raise();
    FormActivate();
}

void TEnsembleFrm::FormActivate() {
    SetEditor::FormActivate();
    refreshHookButtons();
    refreshTitle();
}

bool TEnsembleFrm::FormCloseQuery() {
    if (!SetEditor::FormCloseQuery()) {
        refreshTitle();
        return false;
    }
    if (closeCompanions) closeCompanions();
    return true;
}

void TEnsembleFrm::BtAutreClick() {
    if (openFarmSelection && editedSet()) openFarmSelection();
}

void TEnsembleFrm::BtBnVersExcelClick() {
    if (VersExcel && editedSet()) VersExcel();
}

void TEnsembleFrm::BtBnDExcelClick() {
    // The hook marks the grid changed when it took the workbook.
    if (DeExcel && editedSet()) DeExcel();
}

void TEnsembleFrm::BtBnNotesClick() {
    if (openNotes && editedSet()) openNotes(heldSet());
}
