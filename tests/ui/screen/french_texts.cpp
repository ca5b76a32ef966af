/*
 * Finds the texts a window still shows in French by comparing them with the program's translation
 * tables. The tables are loaded once and the data file is read whole for each window; a walk over
 * the window's child widgets then hands each text to one filter. The filter reports a text when
 * the chosen language lacks it, the tables translate it from French, and the data file does not
 * store it. The results come back as a list, which a thin wrapper turns into test failures.
 */
#include "french_texts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "common/text.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"

namespace {

// The texts of the two tables: for each language, every text it has, and the French
// texts it translates otherwise with its own.
struct LanguageTexts {
    // Indexed by language, 0 for French to 4 for Portuguese. otherwise[0] stays empty.
    std::set<QString> texts[5];
    std::map<QString, QString> otherwise[5];

    LanguageTexts() {
        for (const char* name : {"TarvelTxt.csv", "TarvelCaption.csv"}) {
            std::ifstream in(std::filesystem::path(TARVEL_TABLES_DIR) / name, std::ios::binary);
            EXPECT_TRUE(in.is_open()) << name;
            std::string line;
            while (std::getline(in, line)) {
                if (line.empty() || line[0] == '/') continue;
                const auto fields = tarvel::text::splitList(line, ';');
                // A usable row has two leading fields, then the five languages in fields 2 to 6;
                // shorter rows are skipped.
                if (fields.size() < 7) continue;
                QString t[5];
                // Mnemonic marks are removed here as in Reader::see, or "&Fichier" would never
                // match "Fichier". The file is read in binary, so trimming also drops a carriage
                // return left at the line's end.
                for (int c = 0; c < 5; ++c)
                    t[c] = tarvel::qt::toQString(fields[static_cast<size_t>(2 + c)]).remove(QLatin1Char('&')).trimmed();
                for (int c = 0; c < 5; ++c) {
                    texts[c].insert(t[c]);
                    // When a French text occurs in several rows, the last differing translation
                    // replaces the earlier ones.
                    if (c > 0 && !t[0].isEmpty() && !t[c].isEmpty() && t[c] != t[0]) otherwise[c][t[0]] = t[c];
                }
            }
        }
    }
};

const LanguageTexts& languageTexts() {
    static const LanguageTexts t;
    return t;
}

// The texts of a data file, as its writer stores them: a length, the bytes, a zero.
class StoredTexts {
public:
    // A file that cannot be opened leaves bytes_ empty: holds() then finds nothing and excuses no
    // text.
    explicit StoredTexts(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The length is four bytes, lowest first, and counts encoded bytes, not characters. "Orge" is
    // sought as 04 00 00 00, its four letters, then 00, so it does not match inside a longer
    // stored name such as "Orge W".
    bool holds(const QString& text) const {
        const std::string t = tarvel::qt::fromQString(text).text;
        std::string stored;
        for (int shift = 0; shift < 32; shift += 8) stored += static_cast<char>((t.size() >> shift) & 0xFF);
        stored += t;
        stored += '\0';
        return bytes_.find(stored) != std::string::npos;
    }

private:
    std::string bytes_;
};

// The inner views of a grid (its frozen rows and columns) and a combo's list are
// read through their owner.
bool partOfAnotherView(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const tarvel::qt::GridView*>(p) || qobject_cast<const QComboBox*>(p)) return true;
    return false;
}

// Keeps references to the stored texts and the output list, so both must outlive it.
class Reader {
public:
    Reader(int language, const StoredTexts& data, std::vector<FrenchLeft>& out)
        : language_(language), data_(data), out_(out) {}

    void see(const QObject* o, const char* what, QString text) {
        text.remove(QLatin1Char('&'));
        for (const QString& part : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString t = part.trimmed();
            // This comes before the French lookup: a word that is right in the language passes
            // even if another row has it as French.
            if (t.isEmpty() || languageTexts().texts[language_].count(t)) continue;
            const auto& otherwise = languageTexts().otherwise[language_];
            // The search through the whole data file comes last, so it runs only for texts the
            // tables translate otherwise.
            if (auto found = otherwise.find(t); found != otherwise.end() && !data_.holds(t))
                out_.push_back({o->objectName() + QLatin1Char(' ') + QLatin1String(what), t, found->second});
        }
    }

    void menu(const QObject* owner, const QList<QAction*>& actions) {
        for (const QAction* a : actions) {
            if (a->isSeparator() || !a->isVisible()) continue;
            see(owner, "menu entry", a->text());
            // The submenu becomes the owner, so a report names the menu that holds the entry.
            if (const QMenu* m = a->menu()) menu(m, m->actions());
        }
    }

    void model(const QAbstractItemView* view, const QAbstractItemModel* m, const QModelIndex& parent) {
        if (!m) return;
        for (int r = 0; r < m->rowCount(parent); ++r)
            for (int c = 0; c < m->columnCount(parent); ++c) {
                const QModelIndex i = m->index(r, c, parent);
                see(view, "entry", i.data(Qt::DisplayRole).toString());
                // Children are followed under column 0 only, where Qt's tree models keep them;
                // other columns would repeat or miss them.
                if (c == 0) model(view, m, i);
            }
    }

    // With one fixed row and one fixed column, a 3 by 3 grid gives 5 of its 9 cells. Cells() takes
    // the column first.
    void grid(const tarvel::qt::GridView* view) {
        const tarvel::platform::GridModel& g = view->grid();
        for (int r = 0; r < g.RowCount(); ++r)
            for (int c = 0; c < g.ColCount(); ++c)
                if ((r < g.FixedRows() || c < g.FixedCols()) && !g.colHidden(c))
                    see(view, "fixed cell", tarvel::qt::toQString(g.Cells(c, r)));
    }

private:
    int language_;
    const StoredTexts& data_;
    std::vector<FrenchLeft>& out_;
};

}  // namespace

bool shownIn(const QWidget* w, const QWidget* window) {
    // Tests isHidden(), not isVisible(), so the answer does not depend on the window itself being
    // shown. Each parent is tested because a child of a hidden page is not marked hidden itself.
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (p->isHidden()) return false;
    return true;
}

std::vector<FrenchLeft> frenchTextsLeft(const QWidget& window, int language, const std::filesystem::path& dataFile) {
    std::vector<FrenchLeft> out;
    // French has nothing to compare, and the bound also keeps the index within the five-entry
    // arrays.
    if (language < 1 || language > 4) return out;
    const StoredTexts data(dataFile);
    Reader read(language, data, out);
    read.see(&window, "title", window.windowTitle());
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!shownIn(w, &window)) continue;
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) read.see(b, "text", b->text());
        if (auto* l = qobject_cast<const QLabel*>(w)) read.see(l, "text", l->text());
        if (auto* g = qobject_cast<const QGroupBox*>(w)) read.see(g, "title", g->title());
        if (auto* t = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) read.see(t, "tab", t->tabText(i));
        if (auto* m = qobject_cast<const QMenuBar*>(w)) read.menu(m, m->actions());
        if (auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) read.see(c, "entry", c->itemText(i));
        // The grid test comes first, so a grid is read for its fixed cells only and never as a
        // plain item view, which would read its data too.
        if (auto* g = qobject_cast<const tarvel::qt::GridView*>(w))
            read.grid(g);
        else if (auto* v = qobject_cast<const QAbstractItemView*>(w); v && !partOfAnotherView(w, &window))
            read.model(v, v->model(), v->rootIndex());
    }
    return out;
}

// ADD_FAILURE does not stop the test, so one run lists every text left.
void expectNoFrenchLeft(const QWidget& window, int language, const std::filesystem::path& dataFile) {
    for (const FrenchLeft& f : frenchTextsLeft(window, language, dataFile))
        ADD_FAILURE() << f.where.toStdString() << " reads \"" << f.text.toStdString() << "\", not \""
                      << f.translation.toStdString() << "\"";
}
