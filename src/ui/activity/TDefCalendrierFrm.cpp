#include "activity/TDefCalendrierFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "model/CL_Calendrier.h"
#include "model/DataSet.h"
#include "qt/qt_text.h"

using tarvel::qt::toQString;

TDefCalendrierFrm::TDefCalendrierFrm(QWidget* parent)
    : TDefItemFrm(parent),
      periods_(*this, Grille0, tarvel::ui::programEditorServices()) {
    setUpWindow("DefCalendrierFrm", "DefCalendrier", "Calendrier", 420);
    Grille0.setName("Grille0");
    BtBnTva->hide();
    BtBnUnite->hide();
    BtBnVideTout->show();

    RGDef = new QGroupBox(QString::fromUtf8("Périodes Définies"), PanHaut);
    RGDef->setObjectName("RGDef");
    // One above the other: side by side, with the commands of the row, they made the
    // window wider than a screen of 1024 pixels.
    auto* rg = new QVBoxLayout(RGDef);
    rg->setSpacing(0);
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
    // Room for seven periods of the grid; the window no narrower than its commands need
    // besides (a minimum of the window's own would let the layout cut them).
    Grille0View->setMinimumWidth(20 + 10 + 128 + 7 * 64 + 30);
}

void TDefCalendrierFrm::openOnCalendar(CL_Calendrier* calendar, const QString& caption) {
    if (isVisible() && !close()) return;
    periods_.open(calendar);
    if (!caption.isEmpty()) setWindowTitle(caption);
    Initialise = 0;
    RGDefItems[0]->setChecked(true);
    show();
    raise();
    FormActivate();
}

void TDefCalendrierFrm::FormActivate() {
    BtBnNote->setEnabled(static_cast<bool>(openNotes));
    TDefItemFrm::FormActivate();
}

void TDefCalendrierFrm::Personnaliser() {
    if (Calendrier()) LabCatVar->setText(toQString(Calendrier()->Nom));
    BtBnTva->hide();
    BtBnUnite->hide();
    BtBnVideTout->show();
    periods_.Personnaliser();
}

void TDefCalendrierFrm::BtBnNoteClick() {
    if (openNotes && Calendrier()) openNotes(Calendrier());
}
