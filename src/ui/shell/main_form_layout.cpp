#include "shell/main_form_layout.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/CL_Trad.h"
#include "qt/qt_text.h"
#include "shell/TarvelLogo.h"

using tarvel::qt::toQString;
using tarvel::ui::MainFormControls;

namespace {

// An arrow that leads the eye from one group of the dashboard to the next.
class Arrow : public QWidget {
public:
    explicit Arrow(Qt::Orientation o, QWidget* parent) : QWidget(parent), orientation_(o) {
        if (o == Qt::Horizontal)
            setFixedSize(28, 18);
        else
            setFixedSize(18, 22);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x8b, 0x57));
        const qreal w = width(), h = height();
        QPolygonF arrow;
        if (orientation_ == Qt::Horizontal)
            arrow << QPointF(0, h * 0.35) << QPointF(w * 0.6, h * 0.35) << QPointF(w * 0.6, 0)
                  << QPointF(w, h / 2) << QPointF(w * 0.6, h) << QPointF(w * 0.6, h * 0.65)
                  << QPointF(0, h * 0.65);
        else
            arrow << QPointF(w * 0.35, 0) << QPointF(w * 0.65, 0) << QPointF(w * 0.65, h * 0.6)
                  << QPointF(w, h * 0.6) << QPointF(w / 2, h) << QPointF(0, h * 0.6)
                  << QPointF(w * 0.35, h * 0.6);
        p.drawPolygon(arrow);
    }

private:
    Qt::Orientation orientation_;
};

// What the keys and the focus do on a list of the dashboard. Leaving it clears
// its choice, so that the same entry opens its manager again; Return or Space
// on an entry opens its manager as a click does.
class EntryListKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* list = static_cast<QListWidget*>(watched);
        if (event->type() == QEvent::FocusOut) list->clearSelection();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                QListWidgetItem* item = list->currentItem();
                if (item && (item->flags() & Qt::ItemIsEnabled)) emit list->itemClicked(item);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The list as wide as its longest entry, so that no entry is cut.
void fitToEntries(QListWidget* list) { list->setMinimumWidth(list->sizeHintForColumn(0) + 16); }

QListWidget* entryList(QWidget* parent, const char* name, std::initializer_list<const char*> entries) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    for (const char* e : entries) new QListWidgetItem(QString::fromUtf8(e), list);
    list->setFixedHeight(static_cast<int>(entries.size()) * (list->fontMetrics().height() + 6) + 8);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fitToEntries(list);
    list->installEventFilter(new EntryListKeys(list));
    return list;
}

QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    b->setMinimumHeight(28);
    return b;
}

QGroupBox* groupOf(QWidget* parent, const char* name, const char* title, QLayout* layout) {
    auto* g = new QGroupBox(QString::fromUtf8(title), parent);
    g->setObjectName(name);
    g->setLayout(layout);
    return g;
}

template <class... W>
QVBoxLayout* column(W*... widgets) {
    auto* l = new QVBoxLayout;
    (l->addWidget(widgets), ...);
    l->addStretch();
    return l;
}

template <class... W>
QHBoxLayout* line(W*... widgets) {
    auto* l = new QHBoxLayout;
    (l->addWidget(widgets), ...);
    return l;
}

void buildMenus(QMainWindow& window, MainFormControls& c) {
    c.Fichier1 = window.menuBar()->addMenu(QStringLiteral("&Fichier"));
    c.Fichier1->setObjectName("Fichier1");
    auto add = [&c](const char* name, const char* text) {
        QAction* a = c.Fichier1->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        return a;
    };
    c.Nouveau = add("Nouveau", "&Nouveau");
    c.Ouvrir = add("Ouvrir", "&Ouvrir...");
    c.Enregistrer = add("Enregistrer", "&Enregistrer");
    c.Enregistrersous = add("Enregistrersous", "En&registrer sous...");
    c.Fichier1->addSeparator();
    c.LireDonGlob = add("LireDonGlob", "Lire Données Globales");
    c.ImporterDonneesCSV = add("ImporterDonneesCSV", "Importer Données");
    c.ImportDelta = add("ImportDelta", "Import Delta");
    c.Fichier1->addSeparator();
    c.LireAccess = add("LireAccess", "Lire Base de Données");
    c.EcrireAccess = add("EcrireAccess", "Ecrire Base de Données");
    c.Nouveau->setShortcut(QKeySequence::New);
    c.Ouvrir->setShortcut(QKeySequence::Open);
    c.Enregistrer->setShortcut(QKeySequence::Save);
    c.APropos = window.menuBar()->addAction(QStringLiteral("&Infos"));
    c.APropos->setObjectName("APropos");
    c.Aide1 = window.menuBar()->addAction(QStringLiteral("?"));
    c.Aide1->setObjectName("Aide1");
}

void buildDashboard(QMainWindow& window, MainFormControls& c) {
    auto* central = new QWidget(&window);
    central->setObjectName("Dashboard");
    window.setCentralWidget(central);
    central->setStyleSheet(QStringLiteral(
        "QWidget#Dashboard { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f9f1, stop:1 #e3efdc); }"
        "QGroupBox { font-weight: bold; border: 1px solid #9bb58c; border-radius: 6px; margin-top: 10px;"
        "  background: rgba(255,255,255,150); }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; color: #2f5d1e; }"
        "QListWidget { font-weight: normal; border: 1px solid #c5d5bb; background: white; }"
        "QListWidget::item { padding: 2px 4px; }"
        "QListWidget::item:hover { background: #e6f2dd; }"
        "QListWidget::item:disabled { color: #9a9a9a; }"
        "QPushButton { font-weight: normal; }"));

    auto* logo = new QLabel(central);
    logo->setObjectName("Logo");
    logo->setPixmap(tarvelLogo(72));
    c.LabNom = new QLabel(central);
    c.LabNom->setObjectName("LabNom");

    c.CBLangue = new QComboBox(central);
    c.CBLangue->setObjectName("CBLangue");
    c.GBLangue = groupOf(central, "GBLangue", "Langue", column(c.CBLangue));

    c.BtUnite = button(central, "BtUnite", "Unités");
    c.BtTVA = button(central, "BtTVA", "TVA");
    auto* panUniTva = groupOf(central, "PanUniTva", "", line(c.BtUnite, c.BtTVA));

    c.LBItemAtelier = entryList(central, "LBItemAtelier",
                                {"Produits", "Charges", "Externalités", "Troupeaux", "Périodes Travail"});
    c.LBItemEntreprise =
        entryList(central, "LBItemEntreprise", {"Charges  Structure", "Dépenses Divers", "Recettes  Divers"});
    c.LBItemFamille = entryList(central, "LBItemFamille", {"Recettes Famille", "Dépenses Famille"});
    c.LBItemDivers = entryList(central, "LBItemDivers", {"Variables"});
    c.GBItemAtelier = groupOf(central, "GBItemAtelier", "Pour Ateliers", column(c.LBItemAtelier));
    c.GBItemAgri = groupOf(central, "GBItemAgri", "Pour Entreprise", column(c.LBItemEntreprise));
    c.GBItemFamille = groupOf(central, "GBItemFamille", "Pour Famille", column(c.LBItemFamille));
    c.GBDivers = groupOf(central, "GBDivers", "Divers", column(c.LBItemDivers));
    auto* definitions = new QGridLayout;
    definitions->addWidget(c.GBItemAtelier, 0, 0, 2, 1);
    definitions->addWidget(c.GBItemAgri, 0, 1);
    definitions->addWidget(c.GBItemFamille, 1, 1);
    definitions->addWidget(c.GBDivers, 2, 0);
    c.GBDefinition = groupOf(central, "GBDefinition", "Définitions", definitions);

    c.BtPhase = button(central, "BtPhase", "Phases");
    c.BtPhase->setToolTip(QString::fromUtf8("Pour les cultures Pérennes et Vivrières"));
    c.LBProduction = entryList(central, "LBProduction", {"Cultures", "Animaux", "Pérennes", "Pluriannuelles"});
    c.GBProduction = groupOf(central, "GBProduction", "Productions", column(c.LBProduction));
    c.GBAtelier = groupOf(central, "GBAtelier", "Ateliers", column(c.BtPhase, c.GBProduction));

    c.LBAlea = entryList(central, "LBAlea", {"Prix", "Quantités", "Variables"});
    c.GBAlea = groupOf(central, "GBAlea", "Aleas", column(c.LBAlea));

    c.BtAgriEnCours = button(central, "BtAgriEnCours", "En Cours");
    c.BtAutreAgri = button(central, "BtAutreAgri", "Autre");
    c.GBAgri = groupOf(central, "GBAgri", "Agriculteurs", column(c.BtAgriEnCours, c.BtAutreAgri));
    c.BtEnsEnCours = button(central, "BtEnsEnCours", "EnCours");
    c.BtAutreEnsemble = button(central, "BtAutreEnsemble", "Autre");
    c.BtBnEffectifs = button(central, "BtBnEffectifs", "Evol Effectifs");
    c.GBEnsemble =
        groupOf(central, "GBEnsemble", "Ensembles", column(c.BtEnsEnCours, c.BtAutreEnsemble, c.BtBnEffectifs));

    c.BtZoneType = button(central, "BtZoneType", "Classification");
    c.BtZoneType->setToolTip(QString::fromUtf8("Clés de Classification"));
    auto* panClassif = groupOf(central, "PanClassif", "", column(c.BtZoneType));
    c.BtIndicateur = button(central, "BtIndicateur", "Indicateur");
    c.BtEtatSortie = button(central, "BtEtatSortie", "Etat de Sortie");
    c.BtComparaison = button(central, "BtComparaison", "Comparaison");
    auto* panIndic = groupOf(central, "PanIndic", "", column(c.BtIndicateur, c.BtEtatSortie, c.BtComparaison));

    c.BtBnNotes = button(central, "BtBnNotes", "Notes");
    c.BtBnXml = button(central, "BtBnXml", "Fichier Xml");
    c.BtBnXml->setToolTip(QString::fromUtf8("Crée fichier .txt avec les données"));
    c.BtBnEffacer = button(central, "BtBnEffacer", "Nettoyer");
    c.BitBtn1 = button(central, "BitBtn1", "BtBnMemoire");
    c.BoutFermer = button(central, "BoutFermer", "Quitter");
    c.BoutFermer->setIcon(window.style()->standardIcon(QStyle::SP_DialogCloseButton));

    // Left: the program, its language and its units; middle: what activities are
    // made of; right: the activities and their risks; below: farms, sets and results.
    auto* top = new QHBoxLayout;
    top->addWidget(logo);
    top->addWidget(c.LabNom);
    top->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(c.GBLangue);
    left->addWidget(panUniTva);
    left->addWidget(new Arrow(Qt::Vertical, central), 0, Qt::AlignHCenter);
    left->addWidget(panClassif);
    left->addStretch();

    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->setHorizontalSpacing(6);
    grid->addLayout(left, 0, 0);
    grid->addWidget(new Arrow(Qt::Horizontal, central), 0, 1, Qt::AlignVCenter);
    grid->addWidget(c.GBDefinition, 0, 2);
    grid->addWidget(new Arrow(Qt::Horizontal, central), 0, 3, Qt::AlignVCenter);
    auto* right = new QVBoxLayout;
    right->addWidget(c.GBAtelier);
    right->addWidget(new Arrow(Qt::Vertical, central), 0, Qt::AlignHCenter);
    right->addWidget(c.GBAlea);
    right->addStretch();
    grid->addLayout(right, 0, 4);

    auto* farms = new QHBoxLayout;
    farms->addWidget(c.GBAgri);
    farms->addWidget(new Arrow(Qt::Horizontal, central));
    farms->addWidget(c.GBEnsemble);
    farms->addWidget(panIndic);
    grid->addLayout(farms, 1, 0, 1, 5);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(c.BtBnNotes);
    bottom->addWidget(c.BtBnXml);
    bottom->addWidget(c.BtBnEffacer);
    bottom->addWidget(c.BitBtn1);
    bottom->addStretch();
    bottom->addWidget(c.BoutFermer);
    grid->addLayout(bottom, 2, 0, 1, 5);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(2, 5);
    grid->setColumnStretch(4, 3);
}

}  // namespace

namespace tarvel::ui {

void MainFormControls::buildControls(QMainWindow& window) {
    buildMenus(window, *this);
    buildDashboard(window, *this);
}

void MainFormControls::applyCaptions(const Captions& captions, const CL_Trad* shared) {
    auto main = [&captions](const char* key) {
        auto found = captions.find(key);
        return toQString(found == captions.end() ? std::string() : found->second);
    };
    Fichier1->setTitle(main("LC_Fichier1"));
    Nouveau->setText(main("LC_Nouveau"));
    Ouvrir->setText(main("LC_Ouvrir"));
    Enregistrer->setText(main("LC_Enregistrer"));
    Enregistrersous->setText(main("LC_Enregistrersous"));
    LireDonGlob->setText(main("LC_LireDonGlob"));
    ImporterDonneesCSV->setText(main("LC_ImportDon"));
    ImportDelta->setText(main("LC_ImportDelta"));
    LireAccess->setText(main("LC_LireAccess"));
    EcrireAccess->setText(main("LC_EcrireAccess"));
    APropos->setText(main("LC_APropos"));
    BtAgriEnCours->setText(main("LC_BtAgriEnCours"));
    BtBnXml->setText(main("LC_BtBnXml"));
    GBItemAtelier->setTitle(main("LC_GBItemAtelier"));
    GBItemAgri->setTitle(main("LC_GBItemAgri"));
    GBItemFamille->setTitle(main("LC_GBItemFamille"));
    GBProduction->setTitle(main("LC_Atelier"));
    GBDivers->setTitle(main("LC_Divers"));
    if (shared) {
        const CL_Trad& t = *shared;
        GBAgri->setTitle(toQString(t.LC_GBAgri));
        GBAlea->setTitle(toQString(t.LC_GBAlea));
        GBAtelier->setTitle(toQString(t.LC_GBAtelier));
        BtAutreAgri->setText(toQString(t.LC_BtAutreAgri));
        BtAutreEnsemble->setText(toQString(t.LC_BtAutreAgri));
        BtZoneType->setText(toQString(t.LC_LabZone));
        BtComparaison->setText(toQString(t.LC_GereComparaisonFrm));
        GBDefinition->setTitle(toQString(t.LC_GBDefinition));
        BtEnsEnCours->setText(toQString(t.LC_BtEnsEnCours));
        GBEnsemble->setTitle(toQString(t.LC_GBEnsemble));
        BtEtatSortie->setText(toQString(t.LC_DefEtatSortieFrm));
        BtIndicateur->setText(toQString(t.LC_LabIndicateur));
        BtBnEffacer->setText(toQString(t.LC_BtBnEffacer));
        BtBnNotes->setText(toQString(t.LC_BtBnNotes));
        BtPhase->setText(toQString(t.LC_EspeceFrm));
        BoutFermer->setText(toQString(t.LC_BtBnQuitter));
        BtTVA->setText(toQString(t.LC_BtBnTva));
        BtUnite->setText(toQString(t.LC_BtBnUnite));
    }
    auto entries = [&main](QListWidget* list, std::initializer_list<const char*> keys) {
        int row = 0;
        for (const char* key : keys) list->item(row++)->setText(main(key));
    };
    entries(LBItemAtelier, {"LC_Produits", "LC_Charges", "LC_Exter", "LC_Troupeaux", "LC_PerTrav"});
    entries(LBItemEntreprise, {"LC_ChStruct", "LC_DepDiv", "LC_RecDiv"});
    entries(LBItemFamille, {"LC_RecFam", "LC_DepFam"});
    entries(LBItemDivers, {"LC_Var"});
    entries(LBProduction, {"LC_Cultures", "LC_Animaux", "LC_Perennes", "LC_Pluri"});
    entries(LBAlea, {"LC_Prix", "LC_Quant"});
    LBAlea->item(2)->setText(main("LC_Var"));
    for (QListWidget* list : lists()) fitToEntries(list);
    GBLangue->setTitle(main("LC_GBLangue"));
    BtBnEffectifs->setText(main("LC_BtBnEffectifs"));
    BitBtn1->setText(main("LC_BitBtn1"));
    BtPhase->setToolTip(main("LC_BtPhase_Hint"));
    BtZoneType->setToolTip(main("LC_BtZoneType_Hint"));
    BtBnXml->setToolTip(main("LC_BtBnXml_Hint"));
    Aide1->setToolTip(main("LC_Aide1_Hint"));
    LabNom->setText(QStringLiteral("<span style='font-size:22pt; font-weight:bold; color:#2e8b57;'>Tarvel</span>"
                                   "<br><span style='color:#4d6b3c;'>%1</span>")
                        .arg(main("LC_LabNom").toHtmlEscaped()));
}

}  // namespace tarvel::ui
