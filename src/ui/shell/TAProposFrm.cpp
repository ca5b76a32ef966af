#include "shell/TAProposFrm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "qt/qt_text.h"
#include "common/CL_Trad.h"
#include "shell/TarvelLogo.h"
#include "shell/program_participants.h"

TAProposFrm::TAProposFrm(QWidget* parent)
    : QDialog(parent),
      CaptionedWindow(this),
      LabNom1(new QLabel(QStringLiteral("TARVEL INTER"), this)),
      LabVersion(new QLabel(QStringLiteral("Version ") + QString::fromLatin1(kTarvelVersion), this)),
      Image(new QLabel(this)),
      LabComp(new QLabel(this)),
      LabDate(new QLabel(QStringLiteral("09 07 2020"), this)) {
    setUpWindow("AProposFrm", "AProposFrm", QStringLiteral("A Propos"));
    setWindowIcon(QIcon(tarvelLogo(32)));

    QFont big = font();
    big.setPixelSize(16);
    QFont bold = big;
    bold.setBold(true);
    LabNom1->setFont(bold);
    LabNom1->setStyleSheet(QStringLiteral("color: green;"));
    LabVersion->setFont(big);
    Image->setPixmap(tarvelLogo(32));
    LabComp->setText(QStringLiteral("C++20, Qt %1\n%2").arg(QString::fromLatin1(qVersion()),
                                                              QString::fromLatin1(__DATE__)));
    LabDate->setStyleSheet(QStringLiteral("background: #fffbf0; padding: 2px;"));
    LabDate->setAlignment(Qt::AlignCenter);

    auto* layout = new QGridLayout(this);
    layout->addWidget(LabNom1, 0, 0);
    layout->addWidget(Image, 0, 1, Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(LabVersion, 1, 0, 1, 2);
    layout->addWidget(LabComp, 2, 0, 1, 2);
    layout->addWidget(LabDate, 3, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    tarvel::shell::programParticipants().add("AProposFrm", this);
}

TAProposFrm::~TAProposFrm() { tarvel::shell::programParticipants().remove(this); }

void TAProposFrm::showModal() {
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
}

