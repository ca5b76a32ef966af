#include "dico/TLBChoixFrm.h"

#include <QVBoxLayout>

#include "common/dialogs.h"
#include "forms/dictionary_picks.h"
#include "model/CL_Item.h"
#include "model/CL_Tva.h"
#include "qt/help_viewer.h"
#include "qt/list_views.h"
#include "qt/qt_text.h"
#include "common/CL_Trad.h"
#include "shell/window_services.h"

using tarvel::Dialogs;
using tarvel::qt::toQString;

namespace {

// The topic of the pickers.
constexpr int kHelpContext = 570;

}  // namespace

TLBChoixFrm::TLBChoixFrm(QWidget* parent)
    : QWidget(parent, Qt::Tool), CaptionedWindow(this) {
    addCaptions("LBChoix");
    resize(182, 413);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LBView = new tarvel::qt::ListBoxView(LB, this);
    LBView->setStyleSheet("background-color: palette(tool-tip-base);");
    layout->addWidget(LBView);
    LB.OnClick = [this] { LBClick(); };
    tarvel::qt::setHelpContext(this, kHelpContext);
}

// The view goes before the list it shows.
TLBChoixFrm::~TLBChoixFrm() {
    LB.OnClick = nullptr;
    delete LBView;
}

void TLBChoixFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormActivate();
}

void TLBChoixFrm::FormActivate() {
    if (AgriSaisie.gridTop) move(x(), AgriSaisie.gridTop() + 40);
}

void TLBChoixFrm::LBClick() {
    if (AgriSaisie.notModifiable && AgriSaisie.notModifiable()) return;
    const int i = LB.ItemIndex();
    if (i < 0 || !AgriSaisie.choose) return;
    using Kind = tarvel::farm::ChoiceResult::Kind;
    const tarvel::farm::ChoiceResult r =
        AgriSaisie.choose({LB.text(i), LB.Objects<CL_Item>(i), LB.Objects<CL_Tva>(i), LB.data(i).recordId()});
    if (r.kind == Kind::OpenManager) {
        if (r.vatManager) {
            if (AgriSaisie.openVatManager) AgriSaisie.openVatManager();
            return;
        }
        hide();
        if (AgriSaisie.openManager) AgriSaisie.openManager(r.nature);
        return;
    }
    if (r.kind == Kind::Chosen && AgriSaisie.focusGrid) AgriSaisie.focusGrid();
}

void TLBChoixFrm::FormHelp() { tarvel::qt::requestHelp(kHelpContext); }

// ---------------------------------------------------------------------------

TLBChoixMCFrm::TLBChoixMCFrm(QWidget* parent) : TLBChoixFrm(parent) {
    removeCaptions("LBChoix");
    addCaptions("LBChoixMC");
    resize(136, 375);
    for (const std::string& e : tarvel::forms::keywordEntries()) LB.Add(e);
}

// Kept beside the window it serves by the window that shows it.
void TLBChoixMCFrm::FormActivate() {}

void TLBChoixMCFrm::applyLanguage(char langue) {
    const auto entries = tarvel::forms::keywordEntries(langue);
    for (int i = 0; i < LB.Count() && i < static_cast<int>(entries.size()); ++i)
        LB.setText(i, entries[static_cast<size_t>(i)]);
}

void TLBChoixMCFrm::TexteChaine(CL_Trad&) { applyLanguage(tarvel::ui::services().language()); }

void TLBChoixMCFrm::LBClick() {
    const int i = LB.ItemIndex();
    if (i < 0) return;
    const std::string entry = LB.text(i);
    if (Appelant == "Indicateur") {
        Indicateur.insert(" " + entry + " ");
    } else if (Appelant == "AgriSaisie") {
        AgriSaisie.memo.insert(entry + "  ");
        if (AgriSaisie.showModified) AgriSaisie.showModified();
    } else {
        tarvel::dialogs().message(tarvel::forms::kMultiChoiceProblem, "", Dialogs::Buttons::Ok, Dialogs::Icon::Error);
    }
}

// ---------------------------------------------------------------------------

TLBChoixMCIndFrm::TLBChoixMCIndFrm(QWidget* parent) : TLBChoixMCFrm(parent) {
    LB.Clear();
    LB.setFontName("Courier");
    for (const std::string& e : tarvel::forms::indicatorKeywordEntries()) LB.Add(e);
}

void TLBChoixMCIndFrm::FormActivate() {
    // Bound again at every opening: the editor that opened it gets the keywords.
    EditeurCible = Cible.text;
    RGModif = Cible.notModifiable;
}

void TLBChoixMCIndFrm::LBClick() {
    const int i = LB.ItemIndex();
    if (i < 0 || (RGModif && RGModif())) return;
    EditeurCible.insert(LB.text(i) + "  ");
}
