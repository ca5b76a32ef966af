#include "indicator/TIndicateurFrm.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "common/dialogs.h"
#include "dico/TLBChoixFrm.h"
#include "dico/TTVDicoFrm.h"
#include "forms/show_activated.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Indicateur.h"
#include "model/DataSet.h"
#include "output/TForme01Frm.h"
#include "output/TResGraphFrm.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::toQString;

namespace {

constexpr int kHelpContext = 1790;
constexpr int kDictionaryMode = 19;

}  // namespace

TIndicateurFrm::TIndicateurFrm(QWidget* parent)
    : QWidget(parent, Qt::Window), tarvel::ui::CaptionedWindow(this), editor_(tarvel::ui::programEditorServices()) {
    setUpWindow("IndicateurFrm", "Indicateur", QString::fromUtf8("Indicateurs"), kHelpContext);
    resize(620, 420);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    LabIndicateur = tarvel::qt::makeNamed<QLabel>("LabIndicateur", this);
    QFont bold = LabIndicateur->font();
    bold.setBold(true);
    LabIndicateur->setFont(bold);
    top->addWidget(LabIndicateur);
    LabelModifie = tarvel::qt::makeNamed<QLabel>("LabelModifie", QString::fromUtf8("Modifié !"), this);
    LabelModifie->setFont(bold);
    LabelModifie->setStyleSheet("color: red;");
    LabelModifie->hide();
    top->addWidget(LabelModifie);
    LabSupprimable = tarvel::qt::makeNamed<QLabel>("LabSupprimable", QString::fromUtf8("Utilisé"), this);
    LabSupprimable->hide();
    top->addWidget(LabSupprimable);
    top->addStretch();
    BitBtn1 = tarvel::qt::addButton(this, top, "BitBtn1", QString::fromUtf8("Dico"));
    BtBnMotCle = tarvel::qt::addButton(this, top, "BtBnMotCle", QString::fromUtf8("Mots Cle"));
    RGModifiable = tarvel::qt::addModifiableSwitch(this, top, RGModifiableNon, RGModifiableOui);
    BtBnAide = tarvel::qt::addButton(this, top, "BtBnAide", "?");
    layout->addLayout(top);

    Edit = tarvel::qt::makeNamed<QTextEdit>("Edit", this);
    Edit->setAcceptRichText(false);
    Edit->setLineWrapMode(QTextEdit::NoWrap);
    Edit->setStyleSheet("QTextEdit { background-color: aqua; }");
    Edit->setReadOnly(true);
    layout->addWidget(Edit, 1);

    auto* bottom = new QHBoxLayout;
    BtBnStocker = tarvel::qt::addButton(this, bottom, "BtBnStocker", QString::fromUtf8("Stocker"));
    BtBnVideTout = tarvel::qt::addButton(this, bottom, "BtBnVideTout", QString::fromUtf8("Vider"));
    BtBnVideTout->setToolTip(QString::fromUtf8("Supprime les éléments inutilisés"));
    BtBnImp = tarvel::qt::addButton(this, bottom, "BtBnImp", QString::fromUtf8("Imprimer"));
    BtBnImp->setToolTip(QString::fromUtf8("Imprimer"));
    BtBnNotes = tarvel::qt::addButton(this, bottom, "BtBnNotes", QString::fromUtf8("Notes"));
    bottom->addStretch();
    BtBnResultat = tarvel::qt::addButton(this, bottom, "BtBnResultat", QString::fromUtf8("Résultat"));
    BtBnCourbe = tarvel::qt::addButton(this, bottom, "BtBnCourbe", QString::fromUtf8("Courbe"));
    layout->addLayout(bottom);

    connect(Edit, &QTextEdit::textChanged, this, [this] { textEdited(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BtBnDicoClick(); });
    connect(BtBnMotCle, &QPushButton::clicked, this, [this] { BtBnMotCleClick(); });
    connect(RGModifiableNon, &QRadioButton::clicked, this, [this] { RGModifiableClick(); });
    connect(RGModifiableOui, &QRadioButton::clicked, this, [this] { RGModifiableClick(); });
    connect(BtBnAide, &QPushButton::clicked, this, [] { tarvel::qt::requestHelp(kHelpContext); });
    connect(BtBnStocker, &QPushButton::clicked, this, [this] { BtBnStockerClick(); });
    connect(BtBnVideTout, &QPushButton::clicked, this, [this] { BtBnVideToutClick(); });
    connect(BtBnImp, &QPushButton::clicked, this, [this] { BtBnImpClick(); });
    connect(BtBnNotes, &QPushButton::clicked, this, [this] { BtBnNotesClick(); });
    connect(BtBnResultat, &QPushButton::clicked, this, [this] { BtBnResultatClick(); });
    connect(BtBnCourbe, &QPushButton::clicked, this, [this] { BtBnCourbeClick(); });

    editor_.shown = [this] { showDisplay(); };
    editor_.recordWent = [this] { hide(); };
    // The pickers write into this window's text while it is writable.
    tarvel::ui::FormulaText text;
    text.text = [this] { return tarvel::qt::fromQString(Edit->toPlainText()).text; };
    text.caret = [this] { return Edit->textCursor().position(); };
    text.replace = [this](const std::string& t) {
        Edit->setPlainText(toQString(t));
        Edit->moveCursor(QTextCursor::End);
    };
    formulaText = text;
    refreshHooks();
}

TIndicateurFrm::~TIndicateurFrm() {
    editor_.shown = nullptr;
    editor_.recordWent = nullptr;
}

bool TIndicateurFrm::writable() const { return editor_.display.writable; }

void TIndicateurFrm::refreshHooks() {
    BtBnImp->setEnabled(static_cast<bool>(printMemo));
    BtBnNotes->setEnabled(static_cast<bool>(editNotes));
}

void TIndicateurFrm::showDisplay() {
    const auto& d = editor_.display;
    LabIndicateur->setText(toQString(d.name));
    LabelModifie->setVisible(d.modified);
    LabSupprimable->setVisible(d.inUse);
    {
        QSignalBlocker block(Edit);
        const QString text = toQString(d.text);
        if (Edit->toPlainText() != text) {
            Edit->setPlainText(text);
            Edit->moveCursor(QTextCursor::End);
        }
    }
    Edit->setReadOnly(!d.writable);
    {
        QSignalBlocker a(RGModifiableOui), b(RGModifiableNon);
        RGModifiableOui->setChecked(d.writable);
        RGModifiableNon->setChecked(!d.writable);
    }
    RGModifiable->setStyleSheet(d.writable ? "QGroupBox { color: green; }" : "QGroupBox { color: red; }");
    if (!d.caption.empty()) setWindowTitle(toQString(d.caption));
}

void TIndicateurFrm::textEdited() {
    auto r = tarvel::qt::fromQString(Edit->toPlainText());
    if (!r.ok) {
        // A character the data file cannot hold: the text goes back to the last one accepted.
        tarvel::dialogs().message(r.message, "", tarvel::Dialogs::Buttons::Ok, tarvel::Dialogs::Icon::Warning);
        showDisplay();
        return;
    }
    editor_.EditChange(r.text);
}

void TIndicateurFrm::showWindow(const std::string& caption) {
    if (!caption.empty()) setWindowTitle(toQString(caption));
    // In front of the manager that opened it (the name entry just closed gives the
    // manager back the focus).
    bringToFront(*this);
    // Already shown: no show event runs the set-up of the opening.
    editor_.activate();
}

void TIndicateurFrm::ouvrir(CL_Indicateur* indicator, const std::string& caption) {
    editor_.Initialise = false;
    showWindow(caption);
    editor_.open(indicator, caption);
}

void TIndicateurFrm::openNew(std::unique_ptr<CL_Indicateur> indicator, const std::string& caption,
                                   bool writable) {
    editor_.Initialise = false;
    showWindow(caption);
    editor_.openNew(std::move(indicator), caption, writable);
}

void TIndicateurFrm::Modifiable(bool writable) { editor_.Modifiable(writable); }

bool TIndicateurFrm::Fermer() {
    if (!isVisible()) return true;
    return close();
}

void TIndicateurFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    editor_.activate();
}

void TIndicateurFrm::closeEvent(QCloseEvent* event) {
    if (!editor_.closeQuery()) {
        event->ignore();
        return;
    }
    event->accept();
}

// ----- commands

void TIndicateurFrm::BtBnResultatClick() {
    if (closeErrorLog) closeErrorLog();
    auto r = editor_.resultat();
    if (!r) return;
    TForme01Frm* table = outputTable.get();
    if (!table) return;
    table->Origine = "indicateur";
    table->redoIndicator = [this] { BtBnResultatClick(); };
    table->show();
    table->FormActivate();
    table->IniSortie(r->title, 10, 1, r->firstYear);
    table->EcritLigne(r->name, r->values);
    table->raise();
}

void TIndicateurFrm::BtBnCourbeClick() {
    auto s = editor_.courbe();
    if (!s) return;
    TResGraphFrm* graph = chart.get();
    if (!graph) return;
    graph->LBGauche = {*s};
    graph->LBDroit.clear();
    graph->An0 = editor_.firstYear();
    graph->EchellesCalculees = false;
    graph->show();
    graph->raise();
    graph->Dessine();
}

void TIndicateurFrm::BtBnImpClick() {
    if (!printMemo) return;
    printMemo(AgriEnCours ? AgriEnCours->Nom : std::string(), editor_.printTitle(), editor_.printLines());
}

void TIndicateurFrm::BtBnNotesClick() {
    if (editNotes && editor_.indicator()) editNotes(editor_.indicator());
}

void TIndicateurFrm::BtBnDicoClick() {
    TTVDicoFrm* dico = dictionary.get();
    if (!dico) return;
    dico->Mode = kDictionaryMode;
    if (dico->isVisible()) {
        dico->close();
        return;
    }
    dico->BtBnRafraichirClick();
    dico->show();
    dico->raise();
    if (keepPickerBeside) keepPickerBeside(*dico);
}

void TIndicateurFrm::BtBnMotCleClick() {
    if (!editor_.display.writable) return;
    TLBChoixMCFrm* list = keywords.get();
    if (!list) return;
    list->Appelant = "Indicateur";
    list->Indicateur = formulaText;
    list->setVisible(!list->isVisible());
    if (list->isVisible() && keepPickerBeside) keepPickerBeside(*list);
}

void TIndicateurFrm::RGModifiableClick() { editor_.Modifiable(RGModifiableOui->isChecked()); }

void TIndicateurFrm::BtBnVideToutClick() { editor_.emptyText(); }

void TIndicateurFrm::BtBnStockerClick() { editor_.store(); }
