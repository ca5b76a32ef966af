#include "farm/farm_pickers.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

#include "common/CL_Trad.h"
#include "data_window_services.h"
#include "dico/TLBChoixFrm.h"
#include "dico/TTVDicoFrm.h"
#include "farm/TAgriSaisieFrm.h"
#include "farm/farm_windows.h"
#include "forms/editor_services.h"
#include "forms/forms_windows.h"
#include "model/DataSet.h"
#include "qt/beside_keeper.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "shell/window_registry.h"
#include "shell/window_services.h"

namespace tarvel::ui {

namespace {

namespace sec = tarvel::farm::section;

bool areaSection(int s) { return s == sec::Crops || s == sec::Perennials || s == sec::Pluriannuals; }

// The list holds the externalities of the section's category or the VAT rates,
// each followed by "[...]", under the section's caption.
bool fillFarmList(const WindowRegistry& windows, TLBChoixFrm& list, int s) {
    auto* services = dataWindowServices(windows);
    if (!services) return false;
    DataSet& d = tarvel::ui::programEditorServices().data;
    const char* caption = nullptr;
    if (const int category = tarvel::farm::externalityCategory(s); category >= 0) {
        services->RemplirLB(list.LB, d.V_Externalite, 1, category);
        caption = s == sec::NegativeExternalities ? "L_ExtNeg" : "L_ExtPos";
    } else {
        services->RemplirLB(list.LB, d.V_Tva, 1);
        if (s == sec::Assets) caption = "L_Tva";
    }
    if (caption) list.setWindowTitle(tarvel::qt::toQString(messageOrKey(tarvel::farm::kWindowTexts, caption)));
    return true;
}

// The window's formula memo as the pickers write into it: at the caret, or at the
// end when the caret is at the start; the caret then follows what was put in.
FormulaText farmMemo(TAgriSaisieFrm& entry) {
    FormulaText memo;
    memo.text = [&entry] { return entry.memoText(); };
    memo.caret = [&entry] { return entry.Memo->textCursor().position(); };
    memo.replace = [&entry](const std::string& text) {
        const int caret = entry.Memo->textCursor().position();
        const int grown = static_cast<int>(text.size()) - static_cast<int>(entry.memoText().size());
        entry.setMemoText(text);
        entry.showMemo();
        const int length = static_cast<int>(entry.Memo->toPlainText().size());
        QTextCursor cursor = entry.Memo->textCursor();
        cursor.setPosition(caret > 0 ? std::clamp(caret + grown, 0, length) : length);
        entry.Memo->setTextCursor(cursor);
    };
    return memo;
}

// What the data-entry window offers its list pickers.
TLBChoixFrm::DataEntry dataEntryOf(TAgriSaisieFrm& entry) {
    TLBChoixFrm::DataEntry list;
    list.memo = farmMemo(entry);
    list.notModifiable = [&entry] { return !entry.FarmEntryEditor::screen().modifiable; };
    list.gridTop = [&entry] { return entry.Grille0View->mapToGlobal(QPoint(0, 0)).y(); };
    list.openManager = [](int nature) { services().openManagerOfNature(nature); };
    list.openVatManager = [] { services().openManager(Manager::Tva); };
    list.focusGrid = [&entry] { entry.Grille0View->setFocus(); };
    list.showModified = [&entry] { entry.showModified(true); };
    list.choose = [&entry](const tarvel::farm::ListEntry& chosen) {
        if (tarvel::farm::listEntryGone(chosen, tarvel::ui::programEditorServices().data))
            return tarvel::farm::ChoiceResult{};
        return entry.choose([&chosen](tarvel::farm::FarmGrid& grid, int col, int row) {
            return tarvel::farm::chooseFromList(grid, col, row, chosen);
        });
    };
    return list;
}

void bindDataEntry(WindowRegistry& windows, TAgriSaisieFrm& entry) {
    // Each list picker is given the window's hooks when it is made (the keyword list
    // is a list picker of its own).
    windows.whenMade<TLBChoixFrm>([&entry](TLBChoixFrm& picker) { picker.AgriSaisie = dataEntryOf(entry); });
    windows.whenMade<TLBChoixMCFrm>([&entry](TLBChoixMCFrm& keywords) { keywords.AgriSaisie = dataEntryOf(entry); });
    const TLBChoixFrm::DataEntry list = dataEntryOf(entry);

    windows.whenMade<TTVDicoFrm>([&entry, list](TTVDicoFrm& dictionary) {
        TTVDicoFrm::Openers& dico = dictionary.openers;
        dico.memo = list.memo;
        dico.dataEntryNotModifiable = list.notModifiable;
        dico.dataEntryGrid = &entry.Grille0;
        dico.dataEntrySection = [&entry] { return entry.section(); };
        dico.dataEntryModified = list.showModified;
        dico.takeMemoIntoCell = [&entry] {
            const int caret = entry.Memo->textCursor().position();
            entry.MemoDblClick();
            entry.showMemo();
            // The caret stays after the reference put in, the next pick goes there.
            QTextCursor cursor = entry.Memo->textCursor();
            cursor.setPosition(std::clamp(caret, 0, static_cast<int>(entry.Memo->toPlainText().size())));
            entry.Memo->setTextCursor(cursor);
        };
    });
}

void unbindDataEntry(TLBChoixFrm& picker) { picker.AgriSaisie = {}; }

void unbindDictionary(TTVDicoFrm& dictionary) {
    TTVDicoFrm::Openers& dico = dictionary.openers;
    dico.memo = {};
    dico.dataEntryNotModifiable = nullptr;
    dico.dataEntryGrid = nullptr;
    dico.dataEntrySection = nullptr;
    dico.dataEntryModified = nullptr;
    dico.takeMemoIntoCell = nullptr;
}

void toggle(QWidget& w) {
    if (w.isVisible()) {
        w.hide();
        return;
    }
    w.show();
    w.raise();
}

}  // namespace

void connectFarmPickers(WindowRegistry& windows, TAgriSaisieFrm& entry) {
    bindDataEntry(windows, entry);
    windows.whenCleared<TLBChoixFrm, TLBChoixMCFrm>(unbindDataEntry);
    windows.whenCleared<TTVDicoFrm>(unbindDictionary);

    // Only the pickers made so far can be showing.
    auto hide = [&windows] {
        if (auto* w = windows.existing<TLBChoixFrm>()) w->hide();
        if (auto* w = windows.existing<TLBChoixMCFrm>()) w->hide();
        if (auto* w = windows.existing<TTVDicoFrm>()) w->hide();
    };
    entry.closePickers = [hide, previous = entry.closePickers] {
        if (previous) previous();
        hide();
    };
    entry.companions.hideCompanions = [hide, previous = entry.companions.hideCompanions] {
        if (previous) previous();
        hide();
    };

    if (windows.link<TLBChoixFrm>().available()) {
        entry.companions.toggleDataPicker = [&windows, &entry, tree = entry.companions.toggleDataPicker](int s) {
            if (!tarvel::farm::listPickerSection(s)) return tree ? tree(s) : false;
            TLBChoixFrm* list = windows.find<TLBChoixFrm>();
            const PickerToggle shown =
                togglePickerBeside(list, entry, [&windows, list, s] { return fillFarmList(windows, *list, s); });
            if (shown == PickerToggle::Shown && s == sec::Assets) showTypePalette(windows, s);
            return shown != PickerToggle::Refused;
        };
    }
    // "Dico": the area table once the rows pass their checks, or the dictionary
    // inserting into the memo.
    entry.companions.dictionary = [&windows, &entry] {
        if (areaSection(entry.section())) {
            // The table shows the areas as typed: the farm's copy, not the farm.
            if (entry.areaTableReady() && entry.companions.areaTable)
                if (CL_Agriculteur* typed = entry.lendDraft()) entry.companions.areaTable(*typed);
            return;
        }
        TTVDicoFrm* dico = windows.find<TTVDicoFrm>();
        if (!dico) return;
        dico->Mode = 18;
        // Given its window before it shows: it shows as that window's.
        if (!dico->isVisible()) tarvel::qt::keepBeside(dico, &entry);
        toggle(*dico);
    };
    if (windows.link<TLBChoixMCFrm>().available()) {
        entry.companions.keywords = [&windows, &entry] {
            TLBChoixMCFrm* keywords = windows.find<TLBChoixMCFrm>();
            if (!keywords) return;
            if (!keywords->isVisible()) tarvel::qt::keepBeside(keywords, &entry);
            toggle(*keywords);
            if (keywords->isVisible()) keywords->Appelant = "AgriSaisie";
        };
    }
    entry.refreshControls();
}

}  // namespace tarvel::ui
