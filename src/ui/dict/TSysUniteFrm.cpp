#include "dict/TSysUniteFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "forms/editor_services.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"

using tarvel::qt::toQString;

TSysUniteFrm::TSysUniteFrm(QWidget* parent) : TForme00Frm(parent), UnitSystemEditor(Grille0, tarvel::ui::programEditorServices()) {
    setObjectName("SysUniteFrm");
    addCaptions("SysUnite");
    setWindowTitle(QString::fromUtf8("Système d'unités"));
    tarvel::qt::setHelpContext(this, 260);
    auto* top = static_cast<QHBoxLayout*>(PanHaut->layout());
    LabForme = new QLabel(QString::fromUtf8("Systèmes d'unité"), PanHaut);
    LabForme->setObjectName("LabForme");
    top->insertWidget(0, LabForme);
    BtReportDroit = tarvel::qt::addButton(PanHaut, top, "BtReportDroit", QString::fromUtf8("Report à droite"));
    BtSup = tarvel::qt::addButton(PanHaut, top, "BtSup", QString::fromUtf8("Supprimer Ligne"));
    BtBnVideTout = tarvel::qt::addButton(PanHaut, top, "BtBnVideTout", QString::fromUtf8("Supprime les éléments inutilisés"));
    BtBnNotes = tarvel::qt::addButton(PanHaut, top, "BtBnNotes", QString::fromUtf8("Notes"));
    // The notes editor is not part of this program yet.
    BtBnNotes->setEnabled(false);
    GBMonnaie = new QGroupBox(QString::fromUtf8("Monnaie Utilisée"), PanHaut);
    GBMonnaie->setObjectName("GBMonnaie");
    auto* gb = new QHBoxLayout(GBMonnaie);
    LabMonnaie = new QLabel(GBMonnaie);
    LabMonnaie->setObjectName("LabMonnaie");
    gb->addWidget(LabMonnaie);
    top->addWidget(GBMonnaie);
    connect(BtReportDroit, &QPushButton::clicked, this, [this] { BtReportDroitClick(); });
    connect(BtSup, &QPushButton::clicked, this, [this] { BtSupClick(); });
    connect(BtBnVideTout, &QPushButton::clicked, this, [this] { BtBnVideToutClick(); });
}

std::string& TSysUniteFrm::Notes() { return Donnees().Document.NotesSysUnite; }

void TSysUniteFrm::TexteChaine(CL_Trad& trad) {
    TForme00Frm::TexteChaine(trad);
    loadMessages(trad);
}

void TSysUniteFrm::openFrom(const tarvel::ui::ManagerRequest&) {
    show();
    raise();
    activateWindow();
    FormActivate();
}

void TSysUniteFrm::Personnaliser() {
    UnitSystemEditor::Personnaliser();
    TitreGrille = tarvel::qt::fromQString(LabForme->text()).text;
}

void TSysUniteFrm::currencyShown(const std::string& unit) { LabMonnaie->setText(toQString(unit)); }
