/*
 * Builds the price trend and scenario window around the PriceTrendEditor it inherits from, and
 * keeps its widgets in step with that editor. openOn passes the set, family and kind to the
 * editor, then titles the window from them through kindCaption. Most command buttons reach their
 * editor handler through run, which does nothing but refresh when no set is open. refresh redraws
 * the state, names the item button after the family and enables the commands, so whatever changes
 * the set or the family has to end there.
 */
#include "variation/TAleaPrixFrm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "forms/editor_services.h"
#include "forms/workbook_button.h"
#include "model/CL_Tendance.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "variation/trend_grid.h"

using tarvel::qt::toQString;

TAleaPrixFrm::TAleaPrixFrm(QWidget* parent)
    : TrendWindowOf(parent) {
    setObjectName("AleaPrixFrm");
    addCaptions("AleaPrix");
    addCaptions("Classeur");
    setWindowTitle(QString::fromUtf8("Tendance"));
    tarvel::qt::setHelpContext(this, 1730);

    // The two name labels go in at positions 1 and 2, after the first item the base laid in this
    // strip; the commands become the top row of the centre.
    auto* top = static_cast<QHBoxLayout*>(PanHaut->layout());
    makeNameLabels(PanHaut);
    top->insertWidget(1, LabNom);
    top->insertWidget(2, LabTitreLabel);
    static_cast<QVBoxLayout*>(Centre->layout())->insertWidget(0, makeEditorCommands(Centre, "Produits"));
    // Values read back from the workbook change the editor's data, so the controls are refreshed
    // straight after.
    BtBnClasseur = addWorkbookMenuButton(*this, [this] {
        readBackFromWorkbook();
        refresh();
    });

    connect(BtDonnees, &QPushButton::clicked, this, [this] {
        if (togglePicker && Tendance()) togglePicker();
    });
    using E = tarvel::ui::PriceTrendEditor;
    // Pairs each button with its editor method. The table is local to the constructor, so the
    // lambdas below copy the method pointer and keep no reference to the table.
    const std::pair<QPushButton*, void (E::*)()> commandsRun[] = {
        {BtSup, &E::BtSupClick},
        {BtBnVideTout, &E::BtBnVideToutClick},
        {BtBnPcent, &E::BtBnPcentClick},
        {BtReportDroit, &E::BtReportDroitClick},
        {BtReportBas, &E::BtReportBasClick},
        {BtRecopBas, &E::BtRecopBasClick},
        {BtBnNotes, &E::BtBnNotesClick},
    };
    for (const auto& [button, handler] : commandsRun)
        connect(button, &QPushButton::clicked, this, [this, handler] { run(handler); });
    // The copies overwrite filled cells until the box is unticked.
    ChBRepTout->setChecked(true);
    ReportTout = true;
}

void TAleaPrixFrm::run(void (tarvel::ui::PriceTrendEditor::*handler)()) {
    if (!Tendance()) {
        refresh();
        return;
    }
    (this->*handler)();
    refresh();
}

// The item button carries the family's name: family 1 gives "Charges", 21 the externalities, and
// any other code falls through to "Produits".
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
    showState(LabTitre, valueMode, decimals);
    refreshFamilyButton();
    for (QWidget* w : std::initializer_list<QWidget*>{BtDonnees, BtSup, BtBnVideTout, BtBnPcent, BtReportDroit,
                                                     BtReportBas, BtRecopBas, BtBnNotes, BtBnStocker})
        w->setEnabled(Tendance() != nullptr);
    // Notes need openNotes as well as a set, so this narrows the state the loop has just given the
    // button.
    BtBnNotes->setEnabled(Tendance() && openNotes);
}

// kindCaption reads the family and kind that open has stored, so the title can only be set after
// it. The call is virtual, which lets a derived window supply its own caption here.
void TAleaPrixFrm::openOn(CL_Tendance& set, int familyCode, int kindCode, const std::string& text) {
    open(&set, familyCode, kindCode, text);
    setWindowTitle(toQString(kindCaption()));
    show();
    raise();
    refresh();
}

// Charges are told apart from all other families, and a trend from all other kinds. Family 1 with
// kind 1 gives L_PrixTendCha; family 0 with kind 5 gives L_PrixScenProd.
std::string TAleaPrixFrm::kindCaption() const {
    // The kind's caption, as the managers name it.
    const bool trend = kind == tarvel::variation::kKindTrend;
    const bool charges = family == tarvel::variation::kFamilyCharges;
    return services().textOr(
        "GereAleaPrixFrm", charges ? (trend ? "L_PrixTendCha" : "L_PrixScenCha") : (trend ? "L_PrixTendProd" : "L_PrixScenProd"),
        charges ? (trend ? "Tendance Prix Charges" : "Sc\xE9nario Prix Charges")
                : (trend ? "Tendance Prix Produits" : "Sc\xE9nario Prix Produits"));
}

// The base goes first because the kind's caption must replace the title it leaves; refresh then
// names the family button again in the current language.
void TAleaPrixFrm::IniCaption() {
    TForme00Frm::IniCaption();
    // A set shown keeps its kind's caption, in the new language.
    if (Tendance()) setWindowTitle(toQString(kindCaption()));
    refresh();
}
