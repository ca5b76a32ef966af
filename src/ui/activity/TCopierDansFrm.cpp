#include "activity/TCopierDansFrm.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "dict/activity_copy.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "qt/list_views.h"
#include "qt/qt_text.h"
#include "qt/named_widgets.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"

using tarvel::Dialogs;
using tarvel::qt::fromQString;
using tarvel::qt::toQString;

TCopierDansFrm::TCopierDansFrm(QWidget* parent) : QDialog(parent), CaptionedWindow(this) {
    setObjectName("CopierDansFrm");
    addCaptions("CopierDans");
    setModal(true);
    setWindowTitle(QString::fromUtf8("Copier Dans"));
    auto* layout = new QVBoxLayout(this);
    LabAncNom = tarvel::qt::makeNamed<QLabel>("LabAncNom", QString::fromUtf8("A Copier Sous"), this);
    EdNom = new QLineEdit(this);
    EdNom->setObjectName("EdNom");
    layout->addWidget(LabAncNom);
    layout->addWidget(EdNom);
    LabCategorie = tarvel::qt::makeNamed<QLabel>("LabCategorie", QString::fromUtf8("Dans la catégorie"), this);
    layout->addWidget(LabCategorie);
    RGCat = tarvel::qt::radioRow(this, "RGCat", QString::fromUtf8("Catégorie"),
                                 {{"RGMeme", "Même", &RGMeme}, {"RGAutres", "Autres", &RGAutres}});
    layout->addWidget(RGCat);
    ChLB = new tarvel::qt::ListBoxView(ChLBItems, this);
    ChLB->setObjectName("ChLB");
    layout->addWidget(ChLB);
    auto* panel = new QHBoxLayout;
    BtOk = new QPushButton(QString::fromUtf8("OK"), this);
    BtAnnuler = new QPushButton(QString::fromUtf8("Annuler"), this);
    BtAnnuler->setObjectName("BtAnnuler");
    BtOk->setDefault(true);
    panel->addStretch(1);
    panel->addWidget(BtOk);
    panel->addWidget(BtAnnuler);
    layout->addLayout(panel);
    ChLB->hide();
    for (QRadioButton* b : {RGMeme, RGAutres}) connect(b, &QRadioButton::clicked, this, [this] { RGCatClick(); });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtAnnuler, &QPushButton::clicked, this, [this] { BtAnnulerClick(); });
}

TCopierDansFrm::~TCopierDansFrm() {
    // The view watches the list, which goes before the base deletes its children.
    delete ChLB;
    ChLB = nullptr;
}

int TCopierDansFrm::RGCatIndex() const { return RGAutres->isChecked() ? 1 : 0; }

void TCopierDansFrm::setRGCatIndex(int index) {
    (index == 1 ? RGAutres : RGMeme)->setChecked(true);
    RGCatClick();
}

bool TCopierDansFrm::Initialiser(CL_Atelier* activity, const tarvel::dict::ActivityVectors& vectors, DataSet& data) {
    Valide = false;
    Source = activity;
    vectors_ = vectors;
    data_ = &data;
    if (!Source || !vectors_.activities) return false;
    setWindowTitle(toQString((Trad ? Trad->LC_BtBnCopier : std::string()) + " " + Source->Nom));
    EdNom->setText(toQString(Source->Nom));
    // The entry says what a name may hold.
    if (ES) {
        EdNom->setToolTip(toQString(ES->nameRule()));
        EdNom->setPlaceholderText(toQString(ES->nameRule()));
    }
    ChLBItems.Clear();
    if (vectors_.categories)
        for (CL_Categorie* c : *vectors_.categories) ChLBItems.Add(c->Nom, tarvel::platform::Payload::of(c));
    ChLBItems.setAllChecked(false);
    setRGCatIndex(0);
    if (ScriptedRun) ScriptedRun(*this);
    else exec();
    return Valide;
}

void TCopierDansFrm::RGCatClick() { ChLB->setVisible(RGCatIndex() == 1); }

void TCopierDansFrm::BtOkClick() {
    Valide = true;
    if (FormCloseQuery()) QDialog::accept();
}

void TCopierDansFrm::BtAnnulerClick() { reject(); }

void TCopierDansFrm::reject() {
    Valide = false;
    QDialog::reject();
}

void TCopierDansFrm::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) event->accept();
    else event->ignore();
}

std::vector<CL_Categorie*> TCopierDansFrm::chosenTargets() const {
    std::vector<CL_Categorie*> targets;
    if (RGCatIndex() == 0) {
        CL_Categorie* own = Source->Categorie;
        if (!own && vectors_.categories)
            for (CL_Categorie* c : *vectors_.categories)
                if (c->No == Source->NoCategorie) own = c;
        if (own) targets.push_back(own);
        return targets;
    }
    for (int i = 0; i < ChLBItems.Count(); ++i)
        if (ChLBItems.Checked(i)) targets.push_back(ChLBItems.Objects<CL_Categorie>(i));
    return targets;
}

bool TCopierDansFrm::checkName(const std::vector<CL_Categorie*>& targets) {
    tarvel::text::Cp1252Result typed = fromQString(EdNom->text(), tarvel::text::TextShape::Line);
    if (!typed.ok) {
        tarvel::dialogs().message(typed.message, messageOrKey("GereCatItemFrm", "L_Erreur"), Dialogs::Buttons::Ok,
                                  Dialogs::Icon::Warning);
        return false;
    }
    tarvel::dict::ActivityCopyCheck check =
        tarvel::dict::checkActivityCopyName(*vectors_.activities, typed.text, targets);
    NouveauNom = check.name;
    if (check.ok()) return true;
    tarvel::dialogs().message(check.text(), check.caption(), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return false;
}

bool TCopierDansFrm::FormCloseQuery() {
    if (!Valide) return true;
    if (!Source || !vectors_.activities) {
        Valide = false;
        return true;
    }
    std::vector<CL_Categorie*> targets = chosenTargets();
    if (!checkName(targets)) {
        // Nothing was copied: a later close leaves without copying.
        Valide = false;
        return false;
    }
    tarvel::dict::copyActivityInto(*data_, *vectors_.activities, *Source, NouveauNom, targets);
    return true;
}
