#include "notes/TNoteAgriFrm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "forms/command_button.h"
#include "forms/editor_services.h"
#include "forms/show_activated.h"
#include "print_service.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::fromQString;
using tarvel::qt::toQString;

namespace {

// The model keeps the line breaks of the data file (CR LF); the memo shows LF.
QString shown(const std::string& notes) {
    QString s = toQString(notes);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

std::string stored(const std::string& typed) {
    std::string out;
    out.reserve(typed.size() + typed.size() / 16);
    for (size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == '\n' && (i == 0 || typed[i - 1] != '\r')) out += '\r';
        out += typed[i];
    }
    return out;
}

}  // namespace

TNoteAgriFrm::TNoteAgriFrm(QWidget* parent) : TNoteAgriFrm(tarvel::ui::programEditorServices(), parent) {}

TNoteAgriFrm::TNoteAgriFrm(tarvel::ui::EditorServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), CaptionedWindow(this), editor_(std::move(services)) {
    setUpWindow("NoteAgriFrm", "NoteAgri", QStringLiteral("Notes"));
    resize(520, 380);

    Memo = tarvel::qt::makeNamed<QPlainTextEdit>("Memo", this);
    Memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe0; }"));
    PanBas = new QWidget(this);
    PanBas->setObjectName("PanBas");
    auto* buttons = new QHBoxLayout(PanBas);
    Panel1 = tarvel::qt::makeNamed<QLabel>("Panel1", QString::fromUtf8("Texte libre"), PanBas);
    buttons->addWidget(Panel1);
    buttons->addStretch();
    using tarvel::ui::addCommandButton;
    addCommandButton(PanBas, buttons, {"BtBnVideTout", "Vider", [this] { BtBnVideToutClick(); }, &BtBnVideTout}, this);
    BtBnVideTout->setToolTip(QString::fromUtf8("Vide le Tableau"));
    addCommandButton(PanBas, buttons, {"BtBnImp", "Imprimer", [this] { BtBnImpClick(); }, &BtBnImp}, this);
    BtBnImp->setToolTip(QString::fromUtf8("Imprimer"));
    addCommandButton(PanBas, buttons, {"BtBnAnnule", "Annuler", [this] { BtBnAnnuleClick(); }, &BtBnAnnule}, this);
    addCommandButton(PanBas, buttons, {"BtBnFermer", "Fermer", [this] { close(); }, &BtBnFermer}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo);
    layout->addWidget(PanBas);

    connect(Memo, &QPlainTextEdit::textChanged, this, [this] { MemoChange(); });
}

void TNoteAgriFrm::showMemo() {
    const QSignalBlocker quiet(Memo);
    Memo->setPlainText(shown(editor_.Memo));
}

void TNoteAgriFrm::display() {
    showMemo();
    const std::string& caption = editor_.caption.empty() ? defaultCaption_ : editor_.caption;
    setWindowTitle(toQString(caption));
    tarvel::ui::bringToFront(*this);
}

void TNoteAgriFrm::openFrom(const tarvel::ui::ManagerRequest& request) {
    const std::string tag = request.callerTag.value_or(std::string(tarvel::ui::NotesEditor::kMain));
    const std::string caption = request.title ? fromQString(*request.title).text : std::string();
    editor_.open(tag, caption);
    display();
}

void TNoteAgriFrm::MemoChange() {
    const tarvel::text::Cp1252Result typed = fromQString(Memo->toPlainText(), tarvel::text::TextShape::Lines);
    if (!typed.ok) {
        tarvel::dialogs().message(typed.message, "", tarvel::Dialogs::Buttons::Ok, tarvel::Dialogs::Icon::Warning);
        showMemo();
        return;
    }
    editor_.MemoChange(stored(typed.text));
}

void TNoteAgriFrm::BtBnVideToutClick() {
    editor_.BtBnVideToutClick();
    showMemo();
}

void TNoteAgriFrm::BtBnImpClick() { tarvel::platform::printService().preview(editor_.printout()); }

void TNoteAgriFrm::FormCloseQuery() { editor_.FormCloseQuery(); }

void TNoteAgriFrm::closeEvent(QCloseEvent* event) {
    FormCloseQuery();
    event->accept();
}

void TNoteAgriFrm::IniCaption() {
    CaptionedWindow::IniCaption();
    defaultCaption_ = caption("LC_BtBnNotes");
    if (editor_.caption.empty() && !defaultCaption_.empty()) setWindowTitle(toQString(defaultCaption_));
}
