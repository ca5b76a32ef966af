#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <fstream>
#include <map>
#include <set>

#include <QScrollBar>
#include <QTextEdit>
#include <filesystem>

#include "activity/TAtelierFrm.h"
#include "activity/TGereAtelierFrm.h"
#include "calc/formula_order.h"
#include "dico/TTVDicoFrm.h"
#include "farm/TAgriSaisieFrm.h"
#include "model/CL_Atelier.h"
#include "dico/dictionary_tree_editor.h"
#include "results/TResultatFrm.h"
#include "results/results_window_editor.h"
#include "common/error_log.h"
#include "common/text.h"
#include "datafile/CL_ES.h"
#include "forms/dictionary_picks.h"
#include "model/CL_Elt.h"
#include "model/DataSet.h"
#include "shell/TErreurFrm.h"
#include "forms/TForme0Frm.h"
#include "forms/TTVChoixFrm.h"
#include "qt/grid_view.h"
#include "shell_fixture.h"

namespace {

// Every text of the two tables, by language column (0 French .. 4 Portuguese),
// and every key.
struct Tables {
    std::set<QString> keys;
    std::map<QString, QString> frenchOfEnglish;  // French texts whose English differs
    std::set<QString> texts[5];

    Tables() {
        for (const char* name : {"TarvelTxt.csv", "TarvelCaption.csv"}) {
            std::ifstream in(std::filesystem::path(TARVEL_TABLES_DIR) / name, std::ios::binary);
            std::string line;
            while (std::getline(in, line)) {
                if (line.empty() || line[0] == '/') continue;
                auto fields = tarvel::text::splitList(line, ';');
                if (fields.size() < 7) continue;
                keys.insert(QString::fromStdString(fields[1]));
                QString t[5];
                for (int c = 0; c < 5; ++c) t[c] = tarvel::qt::toQString(fields[2 + c]).remove(QLatin1Char('&')).trimmed();
                for (int c = 0; c < 5; ++c) texts[c].insert(t[c]);
                if (t[0] != t[1]) frenchOfEnglish[t[0]] = t[1];
            }
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

struct Shown {
    QString where, text;
};

// Every caption a user reads: window titles, buttons, labels, group boxes, tabs,
// list entries, menus, tooltips and the column titles of the grids.
std::vector<Shown> visibleTexts() {
    std::vector<Shown> out;
    auto add = [&out](const QObject* o, const QString& what, QString text) {
        if (Qt::mightBeRichText(text)) text = QTextDocumentFragment::fromHtml(text).toPlainText();
        text.remove(QLatin1Char('&'));
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.trimmed().isEmpty())
                out.push_back({o->objectName() + " " + what, line.trimmed()});
    };
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The service instance of the data windows is never shown.
        if (top == window<TForme0Frm>()) continue;
        add(top, "title", top->windowTitle());
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        widgets.prepend(top);
        for (QWidget* w : widgets) {
            add(w, "tooltip", w->toolTip());
            if (auto* b = qobject_cast<QAbstractButton*>(w)) add(w, "text", b->text());
            if (auto* l = qobject_cast<QLabel*>(w)) add(w, "text", l->text());
            if (auto* g = qobject_cast<QGroupBox*>(w)) add(w, "title", g->title());
            if (auto* t = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < t->count(); ++i) add(w, "tab", t->tabText(i));
            if (auto* l = qobject_cast<QListWidget*>(w))
                for (int i = 0; i < l->count(); ++i) add(w, "entry", l->item(i)->text());
            if (auto* m = qobject_cast<QMenu*>(w)) add(w, "menu", m->title());
            if (auto* g = qobject_cast<tarvel::qt::GridView*>(w)) {
                const tarvel::platform::GridModel& grid = g->grid();
                if (grid.FixedRows() > 0)
                    for (int c = 0; c < grid.ColCount(); ++c)
                        add(w, "column " + QString::number(c), tarvel::qt::toQString(grid.Cells(c, 0)));
            }
            for (QAction* a : w->actions()) add(a, "action", a->text());
        }
    }
    return out;
}

// The name of a control, a key of the tables or a code name: never a caption
// (a control may bear the name of its French caption).
bool looksLikeAKey(const QString& text, const std::set<QString>& objectNames, int language) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9]+_[A-Za-z0-9_]+$"));
    static const QRegularExpression camel(QStringLiteral("^[A-Z][a-z]+[A-Z][A-Za-z0-9]*$"));
    static const QRegularExpression shouting(QStringLiteral("^[A-Z]{5,}$"));
    return tables().keys.count(text) || (objectNames.count(text) && !tables().texts[language].count(text)) || text.compare("INCONNU", Qt::CaseInsensitive) == 0 ||
           identifier.match(text).hasMatch() || camel.match(text).hasMatch() ||
           // Some of the system's own texts are capitals ("SYNTHESE", "BILAN"): those the tables give are no key.
           (shouting.match(text).hasMatch() && !tables().texts[language].count(text));
}

struct LanguageWalk : Shell {
    // Makes every window and shows each once, as a user going through them would,
    // so that each builds what it builds on first showing (grid columns among them).
    void showEveryWindow() {
        ScriptedDialogs d;
        d.okToEveryMessage();
        tarvel::ui::windowRegistry().makeAll();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top == MainForm || top->isVisible() || top->windowType() == Qt::Popup) continue;
            if (top->isModal() || qobject_cast<QMenu*>(top)) continue;
            top->show();
            QApplication::processEvents();
            top->hide();
        }
    }

    std::set<QString> objectNames() const {
        std::set<QString> names;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            names.insert(top->objectName());
            for (QObject* o : top->findChildren<QObject*>()) names.insert(o->objectName());
        }
        names.erase(QString());
        return names;
    }

    void choose(int language) {
        ScriptedDialogs d;
        d.okToEveryMessage();
        MainForm->CBLangue->setCurrentIndex(language);
        MainForm->CBLangueChange(language);
        // What the change posts (Qt's language change) is delivered, as the event loop would.
        QApplication::processEvents();
    }
};

// Every text shown in a language is of that language: no key, and no French in another.
void expectAllIn(int language, const std::set<QString>& names) {
    static const QRegularExpression frenchLetters(QString::fromUtf8("[éèêëàâçùûîïôÉÈ]"));
    for (const Shown& s : visibleTexts()) {
        EXPECT_FALSE(looksLikeAKey(s.text, names, language)) << s.where.toStdString() << ": " << s.text.toStdString();
        if (language == 0) continue;
        auto french = tables().frenchOfEnglish.find(s.text);
        // A text the tables give in French only, and not also this language's own word.
        if (french != tables().frenchOfEnglish.end() && !tables().texts[language].count(s.text))
            ADD_FAILURE() << s.where.toStdString() << " is French: " << s.text.toStdString();
        else if (!tables().texts[language].count(s.text) && tables().texts[0].count(s.text))
            ADD_FAILURE() << s.where.toStdString() << " is French: " << s.text.toStdString();
        // English has no accents: a caption with one was written in French.
        else if (language == 1 && s.text.contains(frenchLetters))
            ADD_FAILURE() << s.where.toStdString() << " is French: " << s.text.toStdString();
    }
}

const char* const kLanguages[] = {"French", "English", "Spanish", "Dutch", "Portuguese"};

TEST_F(LanguageWalk, NoWindowShowsAKeyOrFrenchInAnotherLanguage) {
    std::string file = dataFile("walk.tvl");
    startFresh();
    openThroughMenu(file);
    showEveryWindow();
    const std::set<QString> names = objectNames();
    for (int language : {1, 2, 3, 4, 0}) {
        choose(language);
        SCOPED_TRACE(kLanguages[language]);
        expectAllIn(language, names);
    }
}

// A tree picker shown without a title from its opener would bear the program's name
// only: it has one of its own, which follows the language.
TEST_F(LanguageWalk, EveryTreePickerHasATitleInTheLanguage) {
    std::string file = dataFile("titles.tvl");
    startFresh();
    openThroughMenu(file);
    {
        // The pickers are made when first asked for: every one of them here.
        ScriptedDialogs d;
        d.okToEveryMessage();
        tarvel::ui::windowRegistry().makeAll();
    }
    std::vector<TTVChoixFrm*> pickers;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<TTVChoixFrm*>(top)) pickers.push_back(p);
    ASSERT_GE(pickers.size(), 4u);
    const std::pair<int, const char*> titles[] = {{2, "Elecci\xC3\xB3n"}, {1, "Choice"}, {0, "Choix"}};
    for (auto [language, title] : titles) {
        choose(language);
        for (TTVChoixFrm* p : pickers) {
            SCOPED_TRACE(p->metaObject()->className());
            ScriptedDialogs d;
            d.okToEveryMessage();
            p->show();
            QApplication::processEvents();
            EXPECT_FALSE(p->windowTitle().trimmed().isEmpty());
            p->hide();
        }
        // The farm window's picker, titled by no section yet, shows the pickers' own title.
        EXPECT_EQ(window<TTVChoixFrm>()->windowTitle(), QString::fromUtf8(title));
    }
}

// Windows are made when first asked for: one made after a change of language
// comes up in that language, as the windows made before it do.
TEST_F(LanguageWalk, AWindowMadeAfterALanguageChangeComesUpInIt) {
    std::string file = dataFile("walk.tvl");
    startFresh();
    openThroughMenu(file);
    choose(2);
    ASSERT_FALSE(tarvel::ui::windowRegistry().isMade("AtelierFrm"));
    showEveryWindow();
    expectAllIn(2, objectNames());
}

// Qt's own buttons speak the language chosen, and go back to English with it.
TEST_F(LanguageWalk, QtButtonsFollowTheLanguage) {
    startFresh();
    auto yes = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return box.button(QMessageBox::Yes)->text();
    };
    EXPECT_EQ(yes(), QString::fromUtf8("&Oui"));
    EXPECT_TRUE(MainForm->qtTexts.loadedFile().endsWith("qtbase_fr.qm"));
    const std::pair<int, const char*> expected[] = {{1, "&Yes"}, {2, "&Sí"}, {3, "&Ja"}, {4, "&Sim"}, {0, "&Oui"}};
    for (auto [language, text] : expected) {
        choose(language);
        EXPECT_EQ(yes(), QString::fromUtf8(text)) << language;
    }
}

// The file dialog's kinds of entries, which Qt's own files leave in English, speak the
// language chosen too.
TEST_F(LanguageWalk, TheFileDialogNamesAFolderInTheLanguage) {
    startFresh();
    const QFileInfo folder(QDir::tempPath());
    const std::pair<int, const char*> expected[] = {
        {1, "Folder"}, {2, "Carpeta"}, {3, "Map"}, {4, "Pasta"}, {0, "Dossier"}};
    for (auto [language, text] : expected) {
        choose(language);
        EXPECT_EQ(QFileIconProvider().type(folder), QString::fromUtf8(text)) << language;
    }
}

// Every entry of the dashboard's lists and every button shows its whole caption
// in every language.
TEST_F(LanguageWalk, DashboardCaptionsFitTheirControls) {
    startFresh();
    MainForm->show();
    for (int language : {1, 2, 3, 4, 0}) {
        choose(language);
        QApplication::processEvents();
        for (QListWidget* list : MainForm->findChildren<QListWidget*>())
            for (int i = 0; i < list->count(); ++i)
                EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(i)->text()) + 8, list->viewport()->width())
                    << language << " " << list->item(i)->text().toStdString();
        for (QPushButton* b : MainForm->findChildren<QPushButton*>())
            EXPECT_GE(b->width(), b->sizeHint().width()) << language << " " << b->text().toStdString();
    }
    MainForm->hide();
}

// The message of a formula that reads what the calculation gives after it shows
// whole in the error window, in every language: the formula of the walk, and the
// longest title of an account a formula may read.
TEST_F(LanguageWalk, TheLateReferenceMessageFitsTheErrorWindow) {
    startFresh();
    const std::string file = path("Demo.tvl");
    std::filesystem::copy_file(TARVEL_DEMO_FILE, file);
    openThroughMenu(file);
    auto* errors = window<TErreurFrm>();
    ASSERT_NE(errors, nullptr);
    for (int language : {1, 2, 3, 4, 0}) {
        choose(language);
        ES->IniV_Elt();
        std::string longest;
        for (const CL_Elt* e : V_Elt)
            if (e && (e->Nature == 50 || e->Nature == 51 || e->Nature == 100)) {
                const std::string reference = tarvel::text::trimmed(tarvel::forms::referenceText(*e));
                if (reference.size() > longest.size()) longest = reference;
            }
        ASSERT_FALSE(longest.empty());
        tarvel::errorLog().clear();
        tarvel::errorLog().add(longest + " * 0.1");
        tarvel::errorLog().add(tarvel::calc::lateReferenceMessage("Assurance r\xE9" "colte", 2032, longest));
        tarvel::errorLog().show();
        QApplication::processEvents();
        ASSERT_TRUE(errors->isVisible());
        const QFontMetrics metrics(errors->Edit->font());
        for (const QString& line : errors->Edit->toPlainText().split(QLatin1Char('\n')))
            EXPECT_LE(metrics.horizontalAdvance(line), errors->Edit->viewport()->width())
                << language << " " << line.toStdString();
        EXPECT_EQ(errors->Edit->horizontalScrollBar()->maximum(), 0) << language;
        errors->hide();
    }
    tarvel::errorLog().clear();
}

// A dictionary open when the language changes names its groups and elements in the
// new language, as one filled then does: for the farm window, and for the results
// with their output states under the elements.
TEST_F(LanguageWalk, AnOpenDictionaryFollowsTheLanguage) {
    startFresh();
    const std::string file = path("Demo.tvl");
    std::filesystem::copy_file(TARVEL_DEMO_FILE, file);
    openThroughMenu(file);
    ASSERT_NE(window<TResultatFrm>(), nullptr);  // its wiring gives the dictionary its states
    auto* dico = window<TTVDicoFrm>();
    ASSERT_TRUE(dico && V_Agriculteur.Nbelt > 0);
    CL_Agriculteur* farm = V_Agriculteur[0];
    const auto names = [](const tarvel::platform::TreeModel& tree) {
        std::vector<std::string> out;
        for (const tarvel::platform::TreeNode* n : tree.nodesInOrder()) out.push_back(n->Text());
        return out;
    };
    for (int mode : {18, 124}) {
        SCOPED_TRACE(mode);
        choose(0);
        dico->Mode = mode;
        dico->Remplir(farm, mode == 18);
        if (mode == 124) dico->openers.chartStates(dico->TV);
        dico->show();
        const std::vector<std::string> french = names(dico->TV);
        for (int language : {1, 2, 3, 4, 0}) {
            choose(language);
            tarvel::platform::TreeModel fresh;
            RemplirTVDico(fresh, programDataSet(), farm, mode == 18);
            if (mode == 124) tarvel::ui::ResultsWindowEditor::addStates(programDataSet(), fresh);
            EXPECT_EQ(names(dico->TV), names(fresh)) << kLanguages[language];
            if (language != 0) {
                EXPECT_NE(names(dico->TV), french) << kLanguages[language];
            }
        }
        dico->hide();
    }
}

// The width a control needs to show its text whole: a push button's text and frame
// (the style's least button width aside), a check box's or a label's own.
int wholeWidth(const QWidget& w) {
    const auto* button = qobject_cast<const QPushButton*>(&w);
    if (!button) return w.sizeHint().width();
    const QStyle* style = button->style();
    const int text = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return std::min(button->sizeHint().width(), text + icon + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                                                     2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
}

// What of a window shows whole: its buttons and its one-line labels, as wide as their
// texts need. Those of a scrolled panel scroll into sight; a tab bar's arrows are its own.
void expectWhole(const QWidget& window, const std::string& language) {
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisibleTo(&window) || w->objectName().startsWith("qt_")) continue;
        bool inside = false;
        for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            inside = inside || qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QTabBar*>(p);
        if (inside) continue;
        const auto* label = qobject_cast<const QLabel*>(w);
        const bool text = qobject_cast<const QAbstractButton*>(w) ||
                          (label && !label->wordWrap() && !label->text().isEmpty() && !label->hasScaledContents());
        if (!text) continue;
        EXPECT_GE(w->width(), wholeWidth(*w))
            << language << ": " << window.objectName().toStdString() << " " << w->objectName().toStdString() << " cut";
    }
}

// Every window at the least width its layout lets it go (where a picker beside it may
// narrow it) shows its commands and titles whole, in every language: the farm window's
// section titles and the activity editor's commands among them.
TEST_F(LanguageWalk, EveryWindowShowsItsCommandsAndTitlesWholeAtItsLeastWidth) {
    startFresh();
    const std::string file = path("Demo.tvl");
    std::filesystem::copy_file(TARVEL_DEMO_FILE, file);
    openThroughMenu(file);
    showEveryWindow();
    auto* entry = window<TAgriSaisieFrm>();
    ASSERT_TRUE(entry && V_Agriculteur.Nbelt > 0);
    entry->openOn(*V_Agriculteur[0]);
    MainForm->LBProductionClick(0);
    auto* activities = window<TGereAtelierFrm>();
    tarvel::platform::TreeNode* activity = nullptr;
    for (tarvel::platform::TreeNode* n : activities->Tree.nodesInOrder())
        if (!activity && n->Objects<CL_Atelier>()) activity = n;
    ASSERT_TRUE(activity);
    activities->Tree.userSelect(activity);
    ASSERT_TRUE(window<TAtelierFrm>()->isVisible());
    for (int language : {0, 1, 2, 3, 4}) {
        choose(language);
        for (const char* section : {"ChargesDivers", "Negatives", "PetitMatriel", "PolitiqueStockage1"}) {
            entry->menuItem(section)->trigger();
            QApplication::processEvents();
            entry->resize(entry->minimumSizeHint().expandedTo(entry->minimumSize()).width(), entry->height());
            QApplication::processEvents();
            expectWhole(*entry, kLanguages[language] + std::string(" ") + section);
        }
        ScriptedDialogs d;
        d.okToEveryMessage();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top == entry || top->windowType() == Qt::Popup || top->isModal() || qobject_cast<QMenu*>(top)) continue;
            const bool shown = top->isVisible();
            if (!shown) top->show();
            if (!top->isVisible()) continue;
            top->resize(top->minimumSizeHint().expandedTo(top->minimumSize()).width(), top->height());
            QApplication::processEvents();
            expectWhole(*top, kLanguages[language]);
            if (!shown) top->hide();
        }
    }
}

}  // namespace
