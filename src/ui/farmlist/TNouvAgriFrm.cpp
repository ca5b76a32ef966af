#include "farmlist/TNouvAgriFrm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "forms/grid_teardown.h"
#include "forms/manager_frame.h"
#include "qt/grid_view.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

namespace {

constexpr int kFarmDialogButtonPanel = 40;
constexpr int kFarmDialogMargin = 50;

}  // namespace

TNouvAgriFrm::TNouvAgriFrm(QWidget* parent)
    : TForme0Frm(parent), FarmCreationEditor(tarvel::ui::programEditorServices()) {
    setObjectName("NouvAgriFrm");
    addCaptions("NouvAgri");
    tarvel::qt::setHelpContext(this, kHelpContext);
    setWindowTitle(tarvel::qt::toQString(newFarmCaption));
    resize(640, 160);

    GrilleAgriView = new tarvel::qt::GridView(GrilleAgri, this);
    GrilleAgriView->setObjectName("GrilleAgri");
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, GrilleAgriView, 1);

    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
    BtBnOk = tarvel::qt::makeNamed<QPushButton>("BtBnOk", QString::fromUtf8("OK"), Panell);
    BtBnPasOk = tarvel::qt::makeNamed<QPushButton>("BtBnPasOk", QString::fromUtf8("Annuler"), Panell);
    BtBnNotes = tarvel::qt::makeNamed<QPushButton>("BtBnNotes", QString::fromUtf8("Notes"), Panell);
    bottom->insertWidget(0, BtBnOk);
    bottom->insertWidget(1, BtBnPasOk);
    bottom->insertWidget(2, BtBnNotes);
    BtBnQuitter->hide();
    connect(BtBnOk, &QPushButton::clicked, this, [this] { BtOKClick(); });
    connect(BtBnPasOk, &QPushButton::clicked, this, [this] { BtPasOkClick(); });
    connect(BtBnNotes, &QPushButton::clicked, this, [this] { BtBnNotesClick(); });

    hooks.captionChanged = [this] { setWindowTitle(tarvel::qt::toQString(FarmCreationEditor::caption())); };
    hooks.rowsChanged = [this] {
        const int rows = GrilleAgri.RowCount() * GrilleAgri.DefaultRowHeight();
        resize(width(), rows + kFarmDialogButtonPanel + kFarmDialogMargin);
    };
}

TNouvAgriFrm::~TNouvAgriFrm() {
    tarvel::ui::dropGridView(GrilleAgri, GrilleAgriView);
}

void TNouvAgriFrm::openFor(int newMode, CL_Agriculteur* target) {
    open(newMode, target);
    BtBnNotes->setEnabled(hooks.editNotes && notesOffered && notesOffered());
    tarvel::ui::showOrActivate(*this);
    if (!askFirstName()) {
        modified = false;
        close();
    }
}

void TNouvAgriFrm::FormActivate() { FarmCreationEditor::FormActivate(); }

bool TNouvAgriFrm::FormCloseQuery() { return FarmCreationEditor::FormCloseQuery(); }

void TNouvAgriFrm::IniCaption() {
    TForme0Frm::IniCaption();
    titleRow();
    if (const std::string c = CaptionedWindow::caption("LC_NouvAgriFrm"); !c.empty()) newFarmCaption = c;
    setWindowTitle(tarvel::qt::toQString(FarmCreationEditor::caption()));
}

void TNouvAgriFrm::BtOKClick() {
    if (!FarmCreationEditor::BtOKClick()) return;
    hide();
}

void TNouvAgriFrm::BtPasOkClick() {
    FarmCreationEditor::BtPasOkClick();
    hide();
}
