#include "montecarlo/TAgriDefSimFrm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "forms/editor_services.h"
#include "forms/form_messages.h"
#include "qt/grid_view.h"
#include "qt/help_viewer.h"
#include "qt/list_views.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::toQString;

TAgriDefSimFrm::TAgriDefSimFrm(QWidget* parent)
    : TForme0Frm(parent), DefinitionEditor(tarvel::ui::programEditorServices()) {
    setUpWindow("AgriDefSimFrm", "AgriDefSim", QString::fromUtf8("Caractéristiques de la Simulation"), kHelpContext);
    resize(760, 620);
    GrilleCritere.setName("GrilleCritere");
    GrilleEnch.setName("GrilleEnch");
    for (int c = 0; c < kYears; ++c) GrilleEnch.setColWidth(c, 32);

    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* top = GBTop = tarvel::qt::makeNamed<QGroupBox>("GBTop", QString(), this);
    auto* grid = new QGridLayout(top);
    auto label = [top](const char* name, const char* text) {
        return tarvel::qt::makeNamed<QLabel>(name, QString::fromUtf8(text), top);
    };
    LabNom = label("LabNom", "Nom ");
    LabNomAgri = label("LabNomAgri", "");
    LabVariante = label("LabVariante", "Variante ");
    LabNoVariante = label("LabNoVariante", "");
    LabAn0 = label("LabAn0", "Année début ");
    LabMoisOuv = label("LabMoisOuv", "Mois Ouverture ");
    LabAnMax = label("LabAnMax", "Nb Années");
    LabZone = label("LabZone", "Classification");
    EdAn0Edit = tarvel::qt::makeNamed<QLineEdit>("EdAn0", top);
    // Digits only: the year is checked when stored.
    EdAn0Edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), EdAn0Edit));
    CBOuvBox = tarvel::qt::makeNamed<QComboBox>("CBOuv", top);
    for (int m = 1; m <= 12; ++m) CBOuvBox->addItem(QString::number(m));
    CBNbAnneeBox = tarvel::qt::makeNamed<QComboBox>("CBNbAnnee", top);
    for (int y = 10; y <= 90; y += 10) CBNbAnneeBox->addItem(QStringLiteral("  %1").arg(y));
    CBNbAnneeBox->addItem(QStringLiteral("100 "));
    GrilleCritereView = new tarvel::qt::GridView(GrilleCritere, top);
    GrilleCritereView->setObjectName("GrilleCritere");
    GrilleCritereView->setMaximumHeight(64);
    grid->addWidget(LabNom, 0, 0);
    grid->addWidget(LabNomAgri, 0, 1);
    grid->addWidget(LabVariante, 0, 2);
    grid->addWidget(LabNoVariante, 0, 3);
    grid->addWidget(LabAn0, 1, 0);
    grid->addWidget(EdAn0Edit, 1, 1);
    grid->addWidget(LabMoisOuv, 1, 2);
    grid->addWidget(CBOuvBox, 1, 3);
    grid->addWidget(LabAnMax, 1, 4);
    grid->addWidget(CBNbAnneeBox, 1, 5);
    grid->addWidget(LabZone, 2, 0);
    grid->addWidget(GrilleCritereView, 2, 1, 1, 5);

    auto* middle = new QHBoxLayout;
    RGAleaBox = tarvel::qt::makeNamed<QGroupBox>("RGAlea", QString::fromUtf8("Alea"), this);
    auto* aleaRows = new QVBoxLayout(RGAleaBox);
    const char* items[] = {"Sans", "Avec", "Monte Carlo"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "RGAlea" + std::to_string(i);
        RGAleaItems[i] = tarvel::qt::makeNamed<QRadioButton>(name.c_str(), QString::fromUtf8(items[i]), RGAleaBox);
        aleaRows->addWidget(RGAleaItems[i]);
        connect(RGAleaItems[i], &QRadioButton::clicked, this, [this, i] {
            if (refreshing_) return;
            RGAleaClick(i);
            refresh();
        });
    }
    BtBnNotes = tarvel::qt::makeNamed<QPushButton>("BtBnNotes", QString::fromUtf8("Notes"), this);
    LBAlea = tarvel::qt::makeNamed<QListWidget>("LBAlea", this);
    LBAlea->addItems({QString::fromUtf8("Prix"), QString::fromUtf8("Quantités"), QString::fromUtf8("Variables")});
    LBAlea->setMaximumHeight(64);
    LabelModifie = tarvel::qt::makeNamed<QLabel>("LabelModifie", toQString(tarvel::forms::messages::kModifie), this);
    QFont red = LabelModifie->font();
    red.setBold(true);
    LabelModifie->setFont(red);
    LabelModifie->setStyleSheet("color: red");
    LabelModifie->hide();
    auto* side = new QVBoxLayout;
    side->addWidget(BtBnNotes);
    side->addWidget(LBAlea);
    side->addWidget(LabelModifie);
    middle->addWidget(RGAleaBox);
    middle->addLayout(side);

    // The trend and scenario lists of the five kinds, in two groups.
    auto kindGroup = [this](const char* name, const char* title, std::initializer_list<std::pair<const char*, const char*>> rows,
                            int firstKind) {
        auto* box = tarvel::qt::makeNamed<QGroupBox>(name, QString::fromUtf8(title), this);
        auto* g = new QGridLayout(box);
        const bool prices = firstKind == 0;
        g->addWidget(tarvel::qt::makeNamed<QLabel>(prices ? "LabPTendance" : "LabQTendance",
                                                   QString::fromUtf8("Tendance"), box),
                     0, 1);
        g->addWidget(tarvel::qt::makeNamed<QLabel>(prices ? "LabPScenario" : "LabQScenario",
                                                   QString::fromUtf8("Scénario"), box),
                     0, 2);
        int kind = firstKind, row = 1;
        for (auto [labelName, text] : rows) {
            g->addWidget(tarvel::qt::makeNamed<QLabel>(labelName, QString::fromUtf8(text), box), row, 0);
            trendViews[kind] = new tarvel::qt::ComboBoxView(trendLists[kind], box);
            scenarioViews[kind] = new tarvel::qt::ComboBoxView(scenarioLists[kind], box);
            g->addWidget(trendViews[kind], row, 1);
            g->addWidget(scenarioViews[kind], row, 2);
            ++kind;
            ++row;
        }
        return box;
    };
    GBPrix = kindGroup("GBPrix", "PRIX", {{"LabPProduit", "Produit"}, {"LabPCharge", "Charge"}}, 0);
    GBQuantite = kindGroup("GBQuantite", "QUANTITE",
                           {{"LabQProduit", "Produit"}, {"LabQCharge", "Charge"}, {"LabQExt", "Externalité"}}, 2);
    const char* listNames[2][kKinds] = {{"CBPProduitT", "CBPChargeT", "CBQProduitT", "CBQChargeT", "CBQExtT"},
                                        {"CBPProduitS", "CBPChargeS", "CBQProduitS", "CBQChargeS", "CBQExtS"}};
    for (int k = 0; k < kKinds; ++k) {
        trendViews[k]->setObjectName(listNames[0][k]);
        scenarioViews[k]->setObjectName(listNames[1][k]);
    }
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(GBPrix);
    kinds->addWidget(GBQuantite);

    GBEnch = tarvel::qt::makeNamed<QGroupBox>("GBEnch", QString::fromUtf8("ENCHAINEMENT"), this);
    auto* chain = new QVBoxLayout(GBEnch);
    GrilleEnchView = new tarvel::qt::GridView(GrilleEnch, GBEnch);
    GrilleEnchView->setObjectName("GrilleEnch");
    GrilleEnchView->setMaximumHeight(64);
    auto* chainRow = new QHBoxLayout;
    LabPermis = tarvel::qt::makeNamed<QLabel>("LabPermis", QString::fromUtf8("Caractères Permis"), GBEnch);
    LabLettres = tarvel::qt::makeNamed<QLabel>("LabLettres", QString::fromUtf8(kAllowed), GBEnch);
    BtReportDroit = tarvel::qt::makeNamed<QPushButton>("BtReportDroit", QString::fromUtf8("Recopie à droite"), GBEnch);
    ChBRepTout = tarvel::qt::makeNamed<QCheckBox>("ChBRepTout", QString::fromUtf8("Report Tout"), GBEnch);
    chainRow->addWidget(LabPermis);
    chainRow->addWidget(LabLettres);
    chainRow->addStretch(1);
    chainRow->addWidget(BtReportDroit);
    chainRow->addWidget(ChBRepTout);
    chain->addWidget(GrilleEnchView);
    chain->addLayout(chainRow);

    GBSerie = tarvel::qt::makeNamed<QGroupBox>("GBSerie", QString::fromUtf8("Données pour"), this);
    auto* series = new QVBoxLayout(GBSerie);
    LBResultatPourView = new tarvel::qt::ListBoxView(LBResultatPour, GBSerie);
    LBResultatPourView->setObjectName("LBResultatPour");
    series->addWidget(LBResultatPourView);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(GBEnch, 3);
    bottomRow->addWidget(GBSerie, 1);

    layout->insertWidget(0, top);
    layout->insertLayout(1, middle);
    layout->insertLayout(2, kinds);
    layout->insertLayout(3, bottomRow);

    connect(EdAn0Edit, &QLineEdit::textEdited, this,
            [this](const QString& t) { EdAn0Change(t.toStdString()); });
    connect(EdAn0Edit, &QLineEdit::editingFinished, this, [this] {
        EdAn0Exit();
        refresh();
    });
    connect(CBOuvBox, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        CBOuvChange(i);
        refresh();
    });
    connect(CBNbAnneeBox, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        CBNbAnneeChange(i);
        refresh();
    });
    // Every click, the current cell's too, opens the picker of the column's kind.
    connect(GrilleCritereView, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) GrilleCritereClick(index.column());
    });
    connect(BtBnNotes, &QPushButton::clicked, this, [this] { BtBnNotesClick(); });
    connect(LBAlea, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LBAleaClick(static_cast<Manager>(LBAlea->row(item))); });
    connect(BtReportDroit, &QPushButton::clicked, this, [this] {
        BtReportDroitClick();
        refresh();
    });
    connect(ChBRepTout, &QCheckBox::toggled, this, [this](bool on) { ReportTout = on; });
    hooks.modifiedChanged = [this](bool shown) { LabelModifie->setVisible(shown); };
    hooks.showAgain = [this] { refresh(); };
    // The list of decades and the chain grid change the editor's state through their models.
    GrilleEnch.OnCellChanged = [this, own = std::move(GrilleEnch.OnCellChanged)](int col, int row) {
        if (own) own(col, row);
        LabelModifie->setVisible(modified());
    };
    refresh();
}

TAgriDefSimFrm::~TAgriDefSimFrm() {
    hooks = {};
    // The views observe the editor's models: they go first.
    delete GrilleCritereView;
    delete GrilleEnchView;
    delete LBResultatPourView;
    for (auto* v : trendViews) delete v;
    for (auto* v : scenarioViews) delete v;
}

void TAgriDefSimFrm::openOn(CL_Agriculteur& farm, const std::string& caller) {
    openedFrom = caller;
    AfficheDefSim(farm);
    show();
    raise();
    refresh();
}

void TAgriDefSimFrm::refresh() {
    refreshing_ = true;
    LabNomAgri->setText(toQString(farmName));
    LabNoVariante->setText(toQString(variantText));
    if (EdAn0Edit->text() != toQString(EdAn0)) EdAn0Edit->setText(toQString(EdAn0));
    CBOuvBox->setCurrentIndex(CBOuv);
    CBNbAnneeBox->setCurrentIndex(CBNbAnnee);
    RGAleaItems[static_cast<size_t>(RGAlea)]->setChecked(true);
    const bool variation = variationShown();
    GBPrix->setVisible(variation);
    GBQuantite->setVisible(variation);
    GBEnch->setVisible(variation);
    GBSerie->setVisible(decadesShown);
    ChBRepTout->setChecked(ReportTout);
    LabelModifie->setVisible(modified());
    for (auto* v : trendViews) v->syncFromList();
    for (auto* v : scenarioViews) v->syncFromList();
    LBResultatPourView->syncFromList();
    // Without a farm (gone, or another file read) only the close and quit buttons work.
    const bool on = farm() != nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{GBTop, RGAleaBox, GBPrix, GBQuantite, GBEnch, GBSerie, BtBnNotes})
        w->setEnabled(on);
    refreshing_ = false;
}

void TAgriDefSimFrm::FormActivate() {
    if (!activated_) {
        activated_ = true;
        DefinitionEditor::FormActivate();
    }
    refresh();
}

bool TAgriDefSimFrm::FormCloseQuery() {
    const bool close = DefinitionEditor::FormCloseQuery();
    refresh();
    return close;
}

void TAgriDefSimFrm::IniCaption() {
    TForme0Frm::IniCaption();
    if (farm()) fillLists();
    refresh();
}
