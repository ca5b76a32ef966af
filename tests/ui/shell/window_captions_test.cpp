#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <fstream>
#include <set>

#include "activity/TCopierDansFrm.h"
#include "common/text.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "shell/captioned_window.h"
#include "shell/TAProposFrm.h"
#include "shell_fixture.h"

namespace {

using tarvel::shell::CaptionEntry;
using tarvel::shell::CaptionSlot;

// (section, key) of every entry of the caption table, upper case.
std::set<std::pair<std::string, std::string>> captionKeys() {
    std::set<std::pair<std::string, std::string>> keys;
    std::ifstream in(std::filesystem::path(TARVEL_TABLES_DIR) / "TarvelCaption.csv", std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '/') continue;
        auto fields = tarvel::text::splitList(line, ';');
        if (fields.size() > 1) keys.emplace(tarvel::text::asciiUpper(fields[0]), tarvel::text::asciiUpper(fields[1]));
    }
    return keys;
}

struct WindowCaptions : Shell {};

// Every window with caption tables names tables that exist, and every entry of
// them is a key of the caption table and a control of the window: a control
// renamed or gone would lose its caption without a word.
TEST_F(WindowCaptions, EveryEntryIsAKeyOfTheTablesAndAControlOfTheWindow) {
    const auto keys = captionKeys();
    ASSERT_GT(keys.size(), 300u);
    // Every window, as none is made before it is asked for, and dialogs the shell
    // makes only when asked for.
    tarvel::ui::windowRegistry().makeAll();
    TQuelExcelCSVFrm::instance();
    auto copy = std::make_unique<TCopierDansFrm>();
    auto about = std::make_unique<TAProposFrm>();

    std::set<std::string> tablesSeen;
    int windows = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<tarvel::ui::CaptionedWindow*>(top);
        if (!window) continue;
        ++windows;
        const std::string where = top->metaObject()->className();
        for (std::string_view table : window->captions().tables()) {
            tablesSeen.emplace(table);
            const auto entries = tarvel::shell::captionTable(table);
            EXPECT_FALSE(entries.empty()) << where << ": no table " << table;
            for (const CaptionEntry& e : entries) {
                const std::string what = where + " " + std::string(table) + " " + std::string(e.key);
                EXPECT_TRUE(keys.count({tarvel::text::asciiUpper(e.section), tarvel::text::asciiUpper(e.key)})) << what;
                if (e.slot == CaptionSlot::Kept) continue;
                QObject* target = tarvel::qt::captionTarget(*top, e);
                if (!target) {
                    ADD_FAILURE() << what << ": no control " << e.control;
                    continue;
                }
                if (e.slot == CaptionSlot::Entry) {
                    auto* list = qobject_cast<QListWidget*>(target);
                    EXPECT_TRUE(list && e.index < list->count()) << what << ": no entry " << e.index;
                }
                if (e.slot == CaptionSlot::Tab) {
                    auto* page = qobject_cast<QWidget*>(target);
                    QTabWidget* tabs = nullptr;
                    for (QWidget* p = page ? page->parentWidget() : nullptr; p && !tabs; p = p->parentWidget())
                        tabs = qobject_cast<QTabWidget*>(p);
                    EXPECT_TRUE(tabs && tabs->indexOf(page) >= 0) << what << ": not a tab's page";
                }
            }
        }
    }
    EXPECT_GT(windows, 20);
    // Every table serves some window.
    for (const auto& table : tarvel::shell::captionTables())
        EXPECT_TRUE(tablesSeen.count(std::string(table.name))) << "no window uses " << table.name;
}

}  // namespace
