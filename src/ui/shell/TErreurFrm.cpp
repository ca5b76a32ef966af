#include "shell/TErreurFrm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/error_log.h"
#include "qt/qt_text.h"
#include "common/CL_Trad.h"
#include "shell/program_participants.h"

using tarvel::qt::toQString;

TErreurFrm::TErreurFrm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      CaptionedWindow(this),
      Edit(new QTextEdit(this)),
      Panel1(new QWidget(this)),
      BtImprimer(new QPushButton(QStringLiteral("Imprimer"), Panel1)),
      BtBnFermer(new QPushButton(QStringLiteral("Fermer"), Panel1)) {
    setObjectName("ErreurFrm");
    addCaptions("Erreur");
    BtImprimer->setObjectName("BtImprimer");
    BtBnFermer->setObjectName("BtBnFermer");
    setWindowTitle(QStringLiteral("Erreur"));
    setGeometry(230, 192, 601, 355);

    Edit->setObjectName("Edit");
    Edit->setReadOnly(true);
    // A long message (a division by zero with its formula) is read whole without the
    // scroll bar: lines wrap at the window's width, between words where they can.
    Edit->setLineWrapMode(QTextEdit::WidgetWidth);
    Edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Edit->setStyleSheet(QStringLiteral("QTextEdit { background: #00ffff; }"));
    QFont mono(QStringLiteral("Courier"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(9);
    Edit->setFont(mono);

    Panel1->setFixedHeight(41);
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->addStretch();
    buttons->addWidget(BtImprimer);
    buttons->addWidget(BtBnFermer);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Edit);
    layout->addWidget(Panel1);

    connect(BtImprimer, &QPushButton::clicked, this, &TErreurFrm::BtImprimerClick);
    connect(BtBnFermer, &QPushButton::clicked, this, &TErreurFrm::BtBnFermerClick);

    tarvel::errorLog().setOnShow([this] { showLog(); });
    tarvel::shell::programParticipants().add("ErreurFrm", this);
}

TErreurFrm::~TErreurFrm() {
    tarvel::errorLog().setOnShow({});
    tarvel::shell::programParticipants().remove(this);
}

void TErreurFrm::refresh() {
    QString text;
    const tarvel::ErrorLog& log = tarvel::errorLog();
    for (std::size_t i = 0; i < log.lines().size(); ++i) {
        text += toQString(tarvel::shownLine(log, i));
        text += '\n';
    }
    if (const std::string note = tarvel::droppedLinesNote(log); !note.empty()) {
        text += toQString(note);
        text += '\n';
    }
    Edit->setPlainText(text);
}

void TErreurFrm::showLog() {
    refresh();
    show();
    raise();
}

void TErreurFrm::BtImprimerClick() {
    QPrinter printer;
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(windowTitle());
    if (dialog.exec() == QDialog::Accepted) Edit->print(&printer);
}

void TErreurFrm::BtBnFermerClick() { close(); }

void TErreurFrm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TErreurFrm::FormClose() {
    if (Trad) setWindowTitle(toQString(Trad->L_Erreur));
}

