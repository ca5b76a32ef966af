#include "treasury/treasury_windows.h"

#include <QRadioButton>

#include "common/dialogs.h"
#include "farm/TAgriSaisieFrm.h"
#include "forms/show_activated.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "output/TForme01Frm.h"
#include "qt/beside_keeper.h"
#include "shell/window_registry.h"
#include "treasury/TFenRepartDefFrm.h"
#include "treasury/TFenRepartFrm.h"
#include "treasury/TTVChoixRepartFrm.h"
#include "treasury/TTresoDefOcccFrm.h"
#include "treasury/TTresoFrm.h"
#include "treasury/TTresoGraphFrm.h"
#include "treasury/TTresoRepartFrm.h"
#include "treasury/TTresoResFrm.h"

namespace tarvel::ui {

namespace {

std::string farmName(TreasurySession& s) {
    CL_Agriculteur* f = s.farm();
    return f ? f->NomAvecCriteres() : std::string();
}

// The menu's session: the menu window is made first, every other treasury window is
// wired to what it holds.
TreasurySession& sessionOf(const WindowRegistry& windows) { return windows.find<TTresoFrm>()->session(); }

// The key tree beside the window that asked for it (the menu, the keys of a list, a
// key's definition): left to the window manager it came at the corner, over the
// menu's entries.
void showTreeBeside(const WindowRegistry& windows, QWidget& served) {
    auto* tree = windows.find<TTVChoixRepartFrm>();
    if (!tree) return;
    tarvel::qt::keepBeside(tree, &served);
    showActivated(*tree);
}

void wireSession(WindowRegistry& windows, TTresoFrm& menu) {
    TreasurySession::Windows& w = menu.session().windows;
    w.showKeys = [&windows] {
        if (auto* keys = windows.find<TTresoRepartFrm>()) showActivated(*keys);
    };
    w.showRepartSwitch = [&windows](bool shown) {
        if (auto* keys = windows.find<TTresoRepartFrm>()) keys->setRepartitionShown(shown);
    };
    w.repartItem = [&windows] {
        auto* keys = windows.existing<TTresoRepartFrm>();
        return keys && keys->RGRepartQuantite->isChecked() ? 1 : 0;
    };
    w.keysModified = [&windows] {
        if (auto* keys = windows.existing<TTresoRepartFrm>()) keys->refresh();
    };
    w.showSettings = [&windows](CL_Agriculteur& farm) {
        if (auto* settings = windows.find<TTresoDefOcccFrm>()) settings->openOn(farm);
    };
    w.showTable = [&windows] {
        if (auto* table = windows.find<TTresoResFrm>()) showActivated(*table);
    };
    w.showTree = [&windows, &menu] { showTreeBeside(windows, menu); };
    w.closeTree = [&windows] {
        if (auto* tree = windows.existing<TTVChoixRepartFrm>()) tree->hide();
    };
    w.showDefinition = [&windows] {
        if (auto* definition = windows.find<TFenRepartDefFrm>()) definition->display();
    };
    w.showItemKey = [&windows] {
        if (auto* itemKey = windows.find<TFenRepartFrm>()) itemKey->display();
    };
    w.hideItemKey = [&windows] {
        if (auto* itemKey = windows.existing<TFenRepartFrm>()) itemKey->hide();
    };
}

}  // namespace

void registerTreasuryWindows(WindowRegistry& windows) {
    windows.add<TTresoFrm>("TresoFrm", [&windows](TTresoFrm& menu) { wireSession(windows, menu); });
    windows.add<TTresoRepartFrm>("TresoRepartFrm", [&windows](TTresoRepartFrm& keys) {
        TreasurySession& s = sessionOf(windows);
        keys.attach(s.keys);
        keys.firstYear = [&s] {
            CL_Agriculteur* f = s.farm();
            return f ? f->firstYear() : 0;
        };
        keys.backToTreasury = [&windows] {
            if (auto* menu = windows.existing<TTresoFrm>()) {
                menu->raise();
                menu->activateWindow();
            }
        };
        keys.treasuryTopLeft = [&windows] {
            auto* menu = windows.existing<TTresoFrm>();
            return menu ? menu->frameGeometry().topLeft() : QPoint();
        };
        keys.keyTreeToChoose = [&s] { s.tree.setMode("Choisir"); };
        keys.showItemKey = [&s] { s.windows.showItemKey(); };
        keys.chooseKey = [&s, &windows, &keys] {
            s.tree.setMode("Choisir");
            showTreeBeside(windows, keys);
        };
    });
    windows.add<TTVChoixRepartFrm>("TVChoixRepartFrm", [&windows](TTVChoixRepartFrm& tree) {
        tree.attach(sessionOf(windows).tree);
    });
    windows.add<TFenRepartDefFrm>("FenRepartDefFrm", [&windows](TFenRepartDefFrm& definition) {
        TreasurySession& s = sessionOf(windows);
        definition.attach(s.definition);
        definition.showTree = [&windows, &definition] { showTreeBeside(windows, definition); };
    });
    windows.add<TFenRepartFrm>("FenRepartFrm", [&windows](TFenRepartFrm& itemKey) {
        itemKey.attach(sessionOf(windows).itemKey);
        itemKey.assigned = [&windows] {
            if (auto* keys = windows.existing<TTresoRepartFrm>()) keys->refresh();
        };
    });
    windows.add<TTresoDefOcccFrm>("TresoDefOcccFrm", [&windows](TTresoDefOcccFrm& settings) {
        settings.attach(sessionOf(windows).settings);
    });
    windows.add<TTresoResFrm>("TresoResFrm", [&windows](TTresoResFrm& table) {
        TreasurySession& s = sessionOf(windows);
        table.attach(s.table);
        table.build = [&windows, &s](treasury::TreasuryTable& t) {
            // A new build deletes the lines the open chart draws: it closes, and
            // "Graphique" opens it again on the new lines.
            if (t.Construit != 1)
                if (auto* chart = windows.existing<TTresoGraphFrm>(); chart && chart->isVisible()) chart->close();
            return s.buildTable(t);
        };
        table.openChart = [&windows, &s](int leftmostMonth) {
            if (auto* chart = windows.find<TTresoGraphFrm>())
                chart->openOn(s.table.rowLines, leftmostMonth, s.table.An0, s.table.ValQuant, s.currencyUnit());
        };
        table.print = [&windows, &s](int leftmostMonth) {
            auto* menu = windows.find<TTresoFrm>();
            std::string error;
            TQRTresoValFrm& printout = treasuryPrintoutFor(s.table, menu->valuePrintout, menu->quantityPrintout);
            if (!printout.print(s.table, leftmostMonth, farmName(s), s.currencyUnit(), {}, error) && !error.empty())
                tarvel::dialogs().message(error, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        };
    });
    windows.add<TTresoGraphFrm>("TresoGraphFrm", [&windows](TTresoGraphFrm& chart) {
        TreasurySession& s = sessionOf(windows);
        chart.attach(s.chart);
        chart.outputTable = windows.link<TForme01Frm>();
        chart.farmCaption = [&s] { return farmName(s); };
    });
    windows.whenMade<TAgriSaisieFrm>([&windows](TAgriSaisieFrm& entry) {
        entry.companions.treasury = [&windows](CL_Agriculteur& farm) { openTreasury(windows, farm); };
        // The farm window lets its farm go: the treasury shown on it goes with it, its
        // windows closed first so that a key given is stored.
        entry.companions.hideCompanions = [&windows, previous = entry.companions.hideCompanions] {
            if (previous) previous();
            auto* menu = windows.existing<TTresoFrm>();
            if (!menu) return;
            for (QWidget* w : std::initializer_list<QWidget*>{windows.existing<TFenRepartFrm>(),
                                                              windows.existing<TFenRepartDefFrm>(),
                                                              windows.existing<TTVChoixRepartFrm>()})
                if (w) w->close();
            if (auto* chart = windows.existing<TTresoGraphFrm>()) chart->close();
            if (auto* table = windows.existing<TTresoResFrm>()) table->close();
            if (auto* settings = windows.existing<TTresoDefOcccFrm>()) {
                settings->close();
                // Kept open by its question: the farm goes all the same, with what was typed.
                if (settings->isVisible()) settings->closeStoring();
            }
            if (auto* keys = windows.existing<TTresoRepartFrm>()) keys->close();
            if (menu->isVisible()) menu->close();
            menu->session().forget();
        };
        entry.refreshControls();
    });
}

void openTreasury(const WindowRegistry& windows, CL_Agriculteur& farm) {
    if (auto* menu = windows.find<TTresoFrm>()) menu->openOn(farm);
}

}  // namespace tarvel::ui
