#include "exchange/TAgriDataFrm.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "datafile/CL_ES.h"
#include "forms/editor_services.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "shell/window_services.h"
#include "shell/work_progress.h"

using tarvel::qt::makeNamed;
namespace ex = tarvel::exchange;

namespace {

std::string pathOf(const QLineEdit* edit) { return tarvel::qt::pathFromQString(edit->text()); }

}  // namespace

TAgriDataFrm::TAgriDataFrm(QWidget* parent)
    : TChangeFileFrm(parent, "AgriDataFrm", "AgriData", QStringLiteral("AgriDataFrm")),
      editor_(tarvel::ui::programEditorServices()) {
    GBFicTarvel = fileBox("GBFicTarvel", QStringLiteral("Fichier Base  Tarvel *.tvl"), EdFicTarvel, "EdFicTarvel", 420);
    makeChangeFileBox(420);
    GBFicResultat =
        fileBox("GBFicResultat", QString::fromUtf8("Fichier Résultat  *.tvl"), EdFicResultat, "EdFicResultat", 420);
    GBLangue = makeNamed<QGroupBox>("GBLangue", QStringLiteral("Langue"), this);
    CBLangue = makeNamed<QComboBox>("CBLangue", GBLangue);
    CBLangue->addItems({QString::fromUtf8("Français"), QStringLiteral("English"), QStringLiteral("Espanol"),
                        QStringLiteral("Nederlands"), QStringLiteral("Portugues"), QStringLiteral("xxx")});
    CBLangue->setCurrentIndex(0);
    (new QVBoxLayout(GBLangue))->addWidget(CBLangue);
    QHBoxLayout* choices = separatorRow();
    choices->insertWidget(0, GBLangue);
    QHBoxLayout* buttons = okCancelRow();
    BtBnAide = makeNamed<QPushButton>("BtBnAide", QStringLiteral("?"), this);
    buttons->insertWidget(0, BtBnAide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GBFicTarvel);
    layout->addWidget(GBFicCSV);
    layout->addWidget(GBFicResultat);
    layout->addLayout(choices);
    layout->addLayout(buttons);

    for (QLineEdit* edit : {EdFicTarvel, EdFicCsv, EdFicResultat}) edit->installEventFilter(this);
    connect(BtBnOK, &QPushButton::clicked, this, &TAgriDataFrm::BtBnOKClick);
    connect(BtBnPasOk, &QPushButton::clicked, this, &TAgriDataFrm::BtBnPasOkClick);
    connect(BtBnAide, &QPushButton::clicked, this, &TAgriDataFrm::BtBnAideClick);
    tarvel::qt::setHelpContext(this, kHelpContext);
}

bool TAgriDataFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == EdFicTarvel) EdFicTarvelClick();
        else if (watched == EdFicCsv) EdFicCsvClick();
        else if (watched == EdFicResultat) EdFicResultatClick();
    }
    return QWidget::eventFilter(watched, event);
}

void TAgriDataFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormActivate();
}

void TAgriDataFrm::openFrom(const tarvel::ui::ManagerRequest&) {
    show();
    raise();
    activateWindow();
}

void TAgriDataFrm::FormActivate() {
    // The open data file is offered as the base.
    const DataSet& data = editor_.services().data;
    if (data.Es) EdFicTarvel->setText(tarvel::qt::pathToQString(data.Es->dataFileName));
}

void TAgriDataFrm::EdFicTarvelClick() {
    tarvel::Dialogs::FileChoice choice{captionOr("LC_GBFicTarvel", "Fichier Base  Tarvel *.tvl"),
                                       captionOr("LC_FiltreTarvel", "Fichier Tarvel|*.tvl"), ".tvl"};
    std::string path = pathOf(EdFicTarvel);
    if (tarvel::dialogs().chooseFileToOpen(choice, path)) EdFicTarvel->setText(tarvel::qt::pathToQString(path));
}

void TAgriDataFrm::EdFicCsvClick() {
    std::string path = pathOf(EdFicCsv);
    if (!chooseChangeFile(path)) return;
    editor_.changeFileChosen(path);
    EdFicCsv->setText(tarvel::qt::pathToQString(editor_.settings.changeFile));
    EdFicResultat->setText(tarvel::qt::pathToQString(editor_.settings.resultFile));
}

void TAgriDataFrm::EdFicResultatClick() {
    tarvel::Dialogs::FileChoice choice{captionOr("LC_GBFicResultat", "Fichier R\xE9sultat  *.tvl"),
                                       captionOr("LC_FiltreTarvel", "Fichier Tarvel|*.tvl"), ".tvl", true};
    std::string path = pathOf(EdFicResultat);
    if (tarvel::dialogs().chooseFileToSave(choice, path)) EdFicResultat->setText(tarvel::qt::pathToQString(path));
}

void TAgriDataFrm::BtBnAideClick() { tarvel::qt::requestHelp(kHelpContext); }

void TAgriDataFrm::readControls() {
    tarvel::ui::BatchSettings& s = editor_.settings;
    s.language = CBLangue->currentIndex();
    s.csvChoice = csvChoice();
    s.decimalChoice = decimalChoice();
    s.baseFile = pathOf(EdFicTarvel);
    s.changeFile = pathOf(EdFicCsv);
    s.resultFile = pathOf(EdFicResultat);
}

void TAgriDataFrm::BtBnOKClick() {
    readControls();
    // The whole program speaks the keywords' language once the settings are accepted.
    editor_.changeLanguage = changeLanguage;
    tarvel::ui::BatchRunEditor::RunReport report;
    {
        tarvel::ui::WorkProgress progress(this, editor_.services().textOr(tarvel::ui::kBatchTextSection, "L_Lecture",
                                                                           "Lecture du fichier de changements"));
        editor_.progress = [&progress](std::uintmax_t done, std::uintmax_t total) {
            progress.step(static_cast<int>(total ? done * 100 / total : 0), 100);
            return !progress.cancelled();
        };
        report = editor_.run();
        editor_.progress = nullptr;
    }
    if (report.end != tarvel::ui::BatchRunEditor::RunEnd::Written) return;
    if (dataFileReplaced) dataFileReplaced();
    close();
    Resultats(report.results);
}

void TAgriDataFrm::Resultats(const ex::ResultsChoice& choice) {
    DataSet& data = editor_.services().data;
    if (choice.kind == ex::ResultsChoice::Kind::Nothing || data.V_Agriculteur.Nbelt == 0) return;
    CL_Agriculteur& farm = *data.V_Agriculteur[0];
    if (calculate) calculate(farm);
    switch (choice.kind) {
        case ex::ResultsChoice::Kind::ResultsWindow:
            if (choice.comparisonNotice)
                tarvel::dialogs().message(ex::resultsComparisonText(), "", tarvel::Dialogs::Buttons::Ok,
                                          tarvel::Dialogs::Icon::Information);
            if (showResults) showResults(farm);
            break;
        case ex::ResultsChoice::Kind::Statement:
            if (printStatement) printStatement(choice.statement, farm);
            break;
        case ex::ResultsChoice::Kind::Quantities:
            if (printQuantities) printQuantities(choice.statement, farm);
            break;
        case ex::ResultsChoice::Kind::Nothing:
        case ex::ResultsChoice::Kind::NoPrint:
            break;
    }
}

bool TAgriDataFrm::ImportDelta(const std::string& changeFile, int csvChoice, int decimalChoice) {
    // The keywords of the language the program speaks; the language is not changed.
    constexpr std::string_view letters = "FESNP";
    const size_t index = letters.find(tarvel::ui::services().language());
    return editor_.importDelta(changeFile, csvChoice, decimalChoice,
                               index == std::string_view::npos ? 0 : static_cast<int>(index));
}
