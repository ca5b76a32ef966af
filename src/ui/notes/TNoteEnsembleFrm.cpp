#include "notes/TNoteEnsembleFrm.h"

#include "model/CL_Ensemble.h"
#include "qt/qt_text.h"

TNoteEnsembleFrm::TNoteEnsembleFrm(QWidget* parent) : TNoteAgriFrm(parent) {
    setUpDerivedWindow("NoteEnsembleFrm", "NoteAgri", "NoteEnsemble", QStringLiteral("Notes Ensemble"));
    editor_.VientDe = std::string(tarvel::ui::NotesEditor::kSet);
    // The set's text was loaded when the set was given: a change typed since stays,
    // unless the set went meanwhile.
    editor_.recordWent = [this] {
        if (editor_.set()) return;
        editor_.Memo.clear();
        showMemo();
    };
}

void TNoteEnsembleFrm::setSet(CL_Ensemble* set) {
    if (set == editor_.set()) return;
    if (!set) {
        editor_.FormCloseQuery();
        editor_.objects.set.letGo();
        editor_.Memo.clear();
        showMemo();
        return;
    }
    if (editor_.open(*set, std::string())) showMemo();
}

void TNoteEnsembleFrm::FormCloseQuery() {
    // Without a set nothing is stored.
    if (editor_.set()) editor_.FormCloseQuery();
}

void TNoteEnsembleFrm::IniCaption() {
    CaptionedWindow::IniCaption();
    defaultCaption_ = caption("LC_NoteEnsembleFrm");
    if (!defaultCaption_.empty()) setWindowTitle(tarvel::qt::toQString(defaultCaption_));
}
