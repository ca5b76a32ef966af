#include "variation/TAleaPrixFrm.h"

#include <QGroupBox>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "forms/editor_services.h"
#include "forms/workbook_button.h"
#include "model/CL_Tendance.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "variation/trend_grid.h"

using tarvel::qt::toQString;

TAleaPrixFrm::TAleaPrixFrm(QWidget* parent)
    : TForme00Frm(parent), PriceTrendEditor(Grille0, tarvel::ui::programEditorServices()) {
    setObjectName("AleaPrixFrm");
    addCaptions("AleaPrix");
    addCaptions("Classeur");
    setWindowTitle(QString::fromUtf8("Tendance"));
    tarvel::qt::setHelpContext(this, 1730);

    auto* top = static_cast<QHBoxLayout*>(PanHaut->layout());
    LabNom = new QLabel(QString::fromUtf8("Nom"), PanHaut);
    LabNom->setObjectName("LabNom");
    top->insertWidget(1, LabNom);
    LabTitreLabel = new QLabel(PanHaut);
    LabTitreLabel->setObjectName("LabTitre");
    QFont f = LabTitreLabel->font();
    f.setBold(true);
    LabTitreLabel->setFont(f);
    top->insertWidget(2, LabTitreLabel);
    RGPcentVal = tarvel::qt::twoChoices(nullptr, "RGPcentVal", QString(), QString::fromUtf8("pcent"),
                                        QString::fromUtf8("valeur"), true, RGPcentVal0, RGPcentVal1,
                                        [this](bool percent) {
                                            RGPcentValClick(!percent);
                                            refresh();
                                        });
    // The switches and commands stand in a row of their own above the grid, so
    // that the window fits a small screen.
    auto* commands = new QWidget(Centre);
    commands->setObjectName("PanCommandes");
    auto* rows = new QVBoxLayout(commands);
    rows->setContentsMargins(4, 0, 4, 0);
    auto* row = new QHBoxLayout;
    auto* copies = new QHBoxLayout;
    rows->addLayout(row);
    rows->addLayout(copies);
    static_cast<QVBoxLayout*>(Centre->layout())->insertWidget(0, commands);
    row->addWidget(RGPcentVal);
    RGPrecision = tarvel::ui::makePrecisionSwitch(nullptr, false, [this] {
        RGPrecisionClick(RGPrecision.decimals() == 2);
        refresh();
    });
    row->addWidget(RGPrecision.box);

    auto button = [commands](QHBoxLayout* line, const char* name, const char* text) {
        return tarvel::qt::addButton(commands, line, name, QString::fromUtf8(text));
    };
    BtDonnees = button(row, "BtDonnees", "Produits");
    BtSup = button(row, "BtSup", "Supprimer Ligne");
    BtBnVideTout = button(row, "BtBnVideTout", "Supprime les éléments inutilisés");
    BtBnPcent = button(copies, "BtBnPcent", "%");
    BtReportDroit = button(copies, "BtReportDroit", "Recopie à droite");
    BtReportBas = button(copies, "BtReportBas", "Recopie En Bas");
    BtRecopBas = button(copies, "BtRecopBas", "Recopie la Ligne");
    BtBnNotes = button(copies, "BtBnNotes", "Notes");
    row->addStretch(1);
    copies->addStretch(1);
    BtBnClasseur = addWorkbookMenuButton(*this, [this] {
        readBackFromWorkbook();
        refresh();
    });

    connect(BtDonnees, &QPushButton::clicked, this, [this] {
        if (togglePicker && Tendance) togglePicker();
    });
    connect(BtSup, &QPushButton::clicked, this, [this] { run(&PriceTrendEditor::BtSupClick); });
    connect(BtBnVideTout, &QPushButton::clicked, this, [this] { run(&PriceTrendEditor::BtBnVideToutClick); });
    connect(BtBnPcent, &QPushButton::clicked, this, [this] { run(&PriceTrendEditor::BtBnPcentClick); });
    connect(BtReportDroit, &QPushButton::clicked, this, [this] { run(&PriceTrendEditor::BtReportDroitClick); });
    connect(BtReportBas, &QPushButton::clicked, this, [this] { run(&PriceTrendEditor::BtReportBasClick); });
    connect(BtRecopBas, &QPushButton::clicked, this, [this] { run(&PriceTrendEditor::BtRecopBasClick); });
    connect(BtBnNotes, &QPushButton::clicked, this, [this] { run(&PriceTrendEditor::BtBnNotesClick); });
    // The copies overwrite filled cells until the box is unticked.
    ChBRepTout->setChecked(true);
    ReportTout = true;
}

void TAleaPrixFrm::run(void (tarvel::ui::PriceTrendEditor::*handler)()) {
    if (!setStillThere()) {
        refresh();
        return;
    }
    (this->*handler)();
    refresh();
}

void TAleaPrixFrm::refreshFamilyButton() {
    const char* key = family == tarvel::variation::kFamilyCharges         ? "L_Charge"
                      : family == tarvel::variation::kFamilyExternalities ? "L_Exter"
                                                                          : "L_Produit";
    const char* fallback = family == tarvel::variation::kFamilyCharges         ? "Charges"
                           : family == tarvel::variation::kFamilyExternalities ? "Externalit\xE9s"
                                                                               : "Produits";
    BtDonnees->setText(toQString(services().textOr("CL_Trad", key, fallback)));
}

void TAleaPrixFrm::refresh() {
    LabTitreLabel->setText(toQString(LabTitre));
    refreshFamilyButton();
    (valueMode ? RGPcentVal1 : RGPcentVal0)->setChecked(true);
    (decimals == 2 ? RGPrecision.two : RGPrecision.zero)->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{BtDonnees, BtSup, BtBnVideTout, BtBnPcent, BtReportDroit,
                                                     BtReportBas, BtRecopBas, BtBnNotes, BtBnStocker})
        w->setEnabled(Tendance != nullptr);
    BtBnNotes->setEnabled(Tendance && openNotes);
}

void TAleaPrixFrm::openOn(CL_Tendance& set, int familyCode, int kindCode, const std::string& text) {
    open(&set, familyCode, kindCode, text);
    setWindowTitle(toQString(kindCaption()));
    show();
    raise();
    refresh();
}

std::string TAleaPrixFrm::kindCaption() const {
    // The kind's caption, as the managers name it.
    const bool trend = kind == tarvel::variation::kKindTrend;
    const bool charges = family == tarvel::variation::kFamilyCharges;
    return services().textOr(
        "GereAleaPrixFrm", charges ? (trend ? "L_PrixTendCha" : "L_PrixScenCha") : (trend ? "L_PrixTendProd" : "L_PrixScenProd"),
        charges ? (trend ? "Tendance Prix Charges" : "Sc\xE9nario Prix Charges")
                : (trend ? "Tendance Prix Produits" : "Sc\xE9nario Prix Produits"));
}

void TAleaPrixFrm::FormActivate() {
    PriceTrendEditor::FormActivate();
    refresh();
}

bool TAleaPrixFrm::FormCloseQuery() {
    const bool close = PriceTrendEditor::FormCloseQuery();
    refresh();
    return close;
}

void TAleaPrixFrm::IniCaption() {
    TForme00Frm::IniCaption();
    // A set shown keeps its kind's caption, in the new language.
    if (Tendance) setWindowTitle(toQString(kindCaption()));
    refresh();
}
