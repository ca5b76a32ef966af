#include "shell/TAProposFrm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "qt/qt_text.h"
#include "common/CL_Trad.h"
#include "shell/TarvelLogo.h"
#include "shell/program_participants.h"

namespace {

// The day the program was built, "2026-12-16", read as every language reads it.
QString buildDay() {
    const QString built = QString::fromLatin1(__DATE__);  // "Dec 16 2026"
    static const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QStringList parts = built.simplified().split(' ');
    if (parts.size() != 3 || !months.contains(parts[0])) return built;
    return QStringLiteral("%1-%2-%3")
        .arg(parts[2])
        .arg(months.indexOf(parts[0]) + 1, 2, 10, QChar('0'))
        .arg(parts[1].toInt(), 2, 10, QChar('0'));
}

// A caption of the tables, or the French text before they are read.
QString captionOr(const std::string& caption, const char* french) {
    return caption.empty() ? QString::fromUtf8(french) : tarvel::qt::toQString(caption);
}

}  // namespace

TAProposFrm::TAProposFrm(QWidget* parent)
    : QDialog(parent),
      CaptionedWindow(this),
      LabNom1(new QLabel(QStringLiteral("TARVEL INTER"), this)),
      LabVersion(new QLabel(this)),
      Image(new QLabel(this)),
      LabComp(new QLabel(this)),
      LabDate(new QLabel(this)) {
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
    LabComp->setText(QStringLiteral("C++20, Qt %1").arg(QString::fromLatin1(qVersion())));
    showVersionAndDay();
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

void TAProposFrm::IniCaption() {
    CaptionedWindow::IniCaption();
    showVersionAndDay();
}

void TAProposFrm::showVersionAndDay() {
    LabVersion->setText(captionOr(caption("LC_Version"), "Version") + ' ' + QString::fromLatin1(kTarvelVersion));
    LabDate->setText(captionOr(caption("LC_Compile"), "Programme construit le") + ' ' + buildDay());
}

void TAProposFrm::showModal() {
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
}

