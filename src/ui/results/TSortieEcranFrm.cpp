#include "results/TSortieEcranFrm.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include "common/date_text.h"
#include "forms/editor_services.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"

TSortieEcranFrm::TSortieEcranFrm(QWidget* parent) : QWidget(parent, Qt::Window), CaptionedWindow(this) {
    setObjectName("SortieEcranFrm");
    addCaptions("SortieEcran");
    tarvel::qt::setHelpContext(this, kHelpContext);
    resize(1000, 640);
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(Memo1, 1);
    BtBnFermer = new QPushButton(this);
    BtBnFermer->setObjectName("BtBnFermer");
    layout->addWidget(BtBnFermer, 0, Qt::AlignRight);
    connect(BtBnFermer, &QPushButton::clicked, this, [this] { close(); });
}

TSortieEcranFrm::~TSortieEcranFrm() = default;

void TSortieEcranFrm::TexteCaption(CL_Trad& trad) {
    CaptionedWindow::TexteCaption(trad);
    texts.fromMessages(trad);
}

void TSortieEcranFrm::Initialise() {
    DataSet& data = tarvel::ui::programEditorServices().data;
    const tarvel::model::ResultMode mode = tarvel::model::resultModeOf(data.ModeResultat);
    const std::string* setName = data.EnsembleEnCours ? &data.EnsembleEnCours->Nom : nullptr;
    report_ = tarvel::output::TextReport(texts);
    report_.Initialise(tarvel::output::TextReportCaption(mode, setName, data.AgriEnCours, texts),
                       tarvel::nowText(true));
    setWindowTitle(tarvel::qt::toQString(report_.caption()));
    showLines();
}

void TSortieEcranFrm::EcrireSynthese(const CL_Agriculteur& farm) {
    DataSet& data = tarvel::ui::programEditorServices().data;
    report_.EcrireSynthese({data, farm, tarvel::model::resultModeOf(data.ModeResultat), data.SysMonnaie});
    showLines();
}

void TSortieEcranFrm::showLines() {
    Memo1->clear();
    QTextCursor cursor(Memo1->document());
    bool first = true;
    for (const tarvel::output::TextReportLine& line : report_.lines()) {
        QTextCharFormat format;
        QFont font(tarvel::qt::toQString(line.font));
        font.setPointSize(line.pointSize);
        font.setBold(line.bold);
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
        format.setFont(font);
        format.setForeground(QColor((line.colour >> 16) & 0xFF, (line.colour >> 8) & 0xFF, line.colour & 0xFF));
        if (!first) cursor.insertBlock();
        first = false;
        cursor.insertText(tarvel::qt::toQString(line.text), format);
    }
    Memo1->moveCursor(QTextCursor::Start);
}
