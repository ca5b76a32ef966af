#include "farm/TSituDepartFrm.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "forms/editor_services.h"
#include "forms/show_activated.h"
#include "forms/widget_tables.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;
using tarvel::qt::toQString;
using E = tarvel::ui::InitialSituationEditor;

TSituDepartFrm::TSituDepartFrm(QWidget* parent)
    : TForme0Frm(parent), editor_(tarvel::ui::programEditorServices()) {
    setUpWindow("SituDepartFrm", "SituDepart", QString::fromUtf8("Situation de Départ"), E::kHelpContext);
    editor_.recordWent = [this] { hide(); };
    auto* layout = static_cast<QVBoxLayout*>(this->layout());

    auto* body = makeNamed<QWidget>("PanelSituation", this);
    auto* grid = new QGridLayout(body);
    const tarvel::ui::LabelledEdit rows[E::kBoxCount] = {
        {"LabTresoIni", "Trésorerie Initiale", "EdTresoIni", &LabTresoIni, &EdTresoIni},
        {"LabTvaEncaissee", "Tva Encaissée", "EdTvaRecue", &LabTvaEncaissee, &EdTvaRecue},
        {"LabTvaVersee", "Tva Versée", "EdTvaVersee", &LabTvaVersee, &EdTvaVersee},
        {"LabAcompteMai", "Acompte Mai", "EdAcompteMai", &LabAcompteMai, &EdAcompteMai},
        {"LabAcompteAout", "Acompte Aout", "EdAcompteAout", &LabAcompteAout, &EdAcompteAout},
        {"LabAcompteNov", "Acompte Nov", "EdAcompteNov", &LabAcompteNov, &EdAcompteNov},
        {"LabAcompteFevrier", "Acompte Fév", "EdAcompteFev", &LabAcompteFevrier, &EdAcompteFev},
    };
    LabTva = makeNamed<QLabel>("LabTva", QString::fromUtf8("Tva"), body);
    QFont bold = LabTva->font();
    bold.setBold(true);
    LabTva->setFont(bold);
    BtClBas = makeNamed<QPushButton>("BtClBas", QString::fromUtf8("↓"), body);
    BtClBas->setToolTip(QString::fromUtf8("Report vers le Bas"));
    for (int b = 0; b < E::kBoxCount; ++b) {
        const tarvel::ui::LabelledEdit& r = rows[b];
        r.make(body);
        (*r.ed)->setAlignment(Qt::AlignRight);
        (*r.ed)->setFixedWidth(120);  // amounts of at most 7 digits and their blanks
        (*r.ed)->installEventFilter(this);
        labels_[b] = *r.lab;
        boxes_[b] = *r.ed;
        // The VAT boxes sit under their heading, the cash at the start above it.
        const int gridRow = b == E::kTresoIni ? 0 : b + 1;
        grid->addWidget(*r.lab, gridRow, 0);
        grid->addWidget(*r.ed, gridRow, 1);
        connect(*r.ed, &QLineEdit::textEdited, this, [this, b](const QString& text) {
            editor_.setText(static_cast<Box>(b), tarvel::qt::fromQString(text).text);
        });
        connect(*r.ed, &QLineEdit::editingFinished, this, [this, b] { boxLeft(static_cast<Box>(b)); });
    }
    grid->addWidget(LabTva, 1, 0);
    grid->addWidget(BtClBas, E::kAcompteMai + 1, 2);
    LabelModifie = makeNamed<QLabel>("LabelModifie", QString::fromUtf8("Modifié !"), body);
    LabelModifie->setStyleSheet("color: red");
    LabelModifie->hide();
    grid->addWidget(LabelModifie, 0, 2);
    layout->insertWidget(0, body);
    adjustSize();  // seven boxes: the window is no larger than they need
    connect(BtClBas, &QPushButton::clicked, this, [this] { BtClBasClick(); });
}

void TSituDepartFrm::refresh() {
    for (int b = 0; b < E::kBoxCount; ++b) {
        const auto box = static_cast<Box>(b);
        if (!editor_.label(box).empty()) labels_[b]->setText(toQString(editor_.label(box)));
        const QString text = toQString(editor_.text(box));
        if (boxes_[b]->text() != text) boxes_[b]->setText(text);
    }
    LabelModifie->setVisible(editor_.modifiedShown());
}

void TSituDepartFrm::openOn(CL_Agriculteur& farm) {
    editor_.openOn(farm);
    tarvel::ui::showActivated(*this);
}

void TSituDepartFrm::FormActivate() {
    editor_.FormActivate();
    refresh();
}

void TSituDepartFrm::boxLeft(Box b) {
    editor_.setText(b, tarvel::qt::fromQString(boxes_[b]->text()).text);
    editor_.boxLeft(b);
    refresh();
}

void TSituDepartFrm::BtClBasClick() {
    editor_.setText(E::kAcompteMai, tarvel::qt::fromQString(EdAcompteMai->text()).text);
    editor_.BtClBasClick();
    refresh();
}

bool TSituDepartFrm::FormCloseQuery() {
    // A box still being typed in is left first, so that its value counts.
    for (int b = 0; b < E::kBoxCount; ++b)
        if (boxes_[b]->hasFocus()) boxLeft(static_cast<Box>(b));
    return editor_.FormCloseQuery();
}

bool TSituDepartFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (int b = 0; b < E::kBoxCount; ++b) {
            if (watched != boxes_[b]) continue;
            auto* key = static_cast<QKeyEvent*>(event);
            char c = 0;
            if (key->key() == Qt::Key_Backspace) c = '\b';
            else if (key->text().size() == 1 && key->text()[0].unicode() >= 32 && key->text()[0].unicode() < 127)
                c = static_cast<char>(key->text()[0].unicode());
            else if (!key->text().isEmpty() && key->text()[0].isPrint())
                c = '?';  // any other character: only the boxes that take everything take it
            if (!c) return false;
            const bool passes = editor_.EdKeyPress(static_cast<Box>(b), c);
            LabelModifie->setVisible(editor_.modifiedShown());
            return !passes;
        }
    }
    return TForme0Frm::eventFilter(watched, event);
}
