#include "variation/trend_commands.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

namespace tarvel::ui {

void TrendCommands::makeNameLabels(QWidget* parent) {
    LabNom = new QLabel(QString::fromUtf8("Nom"), parent);
    LabNom->setObjectName("LabNom");
    LabTitreLabel = new QLabel(parent);
    LabTitreLabel->setObjectName("LabTitre");
    QFont bold = LabTitreLabel->font();
    bold.setBold(true);
    LabTitreLabel->setFont(bold);
}

QWidget* TrendCommands::makeCommands(QWidget* parent, const char* dataCaption, std::function<void(bool)> valueChosen,
                                     std::function<void(bool)> twoChosen, QWidget* copiesEnd) {
    auto* commands = new QWidget(parent);
    commands->setObjectName("PanCommandes");
    auto* rows = new QVBoxLayout(commands);
    rows->setContentsMargins(4, 0, 4, 0);
    auto* row = new QHBoxLayout;
    auto* copies = new QHBoxLayout;
    rows->addLayout(row);
    rows->addLayout(copies);
    RGPcentVal = tarvel::qt::twoChoices(nullptr, "RGPcentVal", QString(), QString::fromUtf8("pcent"),
                                        QString::fromUtf8("valeur"), true, RGPcentVal0, RGPcentVal1,
                                        [valueChosen](bool percent) { valueChosen(!percent); });
    row->addWidget(RGPcentVal);
    RGPrecision = makePrecisionSwitch(nullptr, false, [this, twoChosen] { twoChosen(RGPrecision.decimals() == 2); });
    row->addWidget(RGPrecision.box);
    const struct {
        QPushButton*& button;
        QHBoxLayout* line;
        const char* name;
        const char* text;
    } buttons[] = {
        {BtDonnees, row, "BtDonnees", dataCaption},
        {BtSup, row, "BtSup", "Supprimer Ligne"},
        {BtBnVideTout, row, "BtBnVideTout", "Supprime les éléments inutilisés"},
        {BtBnPcent, copies, "BtBnPcent", "%"},
        {BtReportDroit, copies, "BtReportDroit", "Recopie à droite"},
        {BtReportBas, copies, "BtReportBas", "Recopie En Bas"},
        {BtRecopBas, copies, "BtRecopBas", "Recopie la Ligne"},
        {BtBnNotes, copies, "BtBnNotes", "Notes"},
    };
    for (const auto& b : buttons) b.button = tarvel::qt::addButton(commands, b.line, b.name, QString::fromUtf8(b.text));
    if (copiesEnd) copies->addWidget(copiesEnd);
    row->addStretch(1);
    copies->addStretch(1);
    return commands;
}

void TrendCommands::showState(const std::string& name, bool valueMode, int decimals) {
    LabTitreLabel->setText(tarvel::qt::toQString(name));
    (valueMode ? RGPcentVal1 : RGPcentVal0)->setChecked(true);
    (decimals == 2 ? RGPrecision.two : RGPrecision.zero)->setChecked(true);
}

}  // namespace tarvel::ui
