#include "shell/TEffacerFrm.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"
#include "shell/program_participants.h"
#include "shell/translation_keys.h"

using tarvel::qt::toQString;

bool TEffacerFrm::firstActivation = true;

namespace {

// An empty line separates groups of families: a small gap, with nothing to tick.
constexpr int kSeparatorHeight = 6;

bool isSeparator(const QListWidgetItem* item) { return !(item->flags() & Qt::ItemIsUserCheckable); }

QListWidget* checkList(QWidget* parent, const char* name, std::initializer_list<const char*> lines) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    const int lineHeight = list->fontMetrics().height() + 4;
    int height = 6;
    for (const char* line : lines) {
        auto* item = new QListWidgetItem(QString::fromUtf8(line), list);
        if (*line == '\0') {
            item->setFlags(Qt::NoItemFlags);
            item->setSizeHint(QSize(0, kSeparatorHeight));
            height += kSeparatorHeight;
            continue;
        }
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        height += lineHeight;
    }
    // Tall enough for every line: the lists never scroll.
    list->setFixedHeight(height);
    return list;
}

void setAll(QListWidget* list, bool ticked) {
    for (int i = 0; i < list->count(); ++i)
        if (!isSeparator(list->item(i))) list->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool ticked(const QListWidget* list, int row) {
    return row < list->count() && list->item(row)->checkState() == Qt::Checked;
}

template <size_t N>
void readList(const QListWidget* list, std::array<bool, N>& lines) {
    for (size_t i = 0; i < N; ++i) lines[i] = ticked(list, static_cast<int>(i));
}

QGroupBox* group(QWidget* parent, const char* name, const QString& title, std::initializer_list<QWidget*> widgets) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    for (QWidget* w : widgets) layout->addWidget(w);
    return box;
}

QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* w = new QWidget(parent);
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : widgets) layout->addWidget(x);
    return w;
}

}  // namespace

TEffacerFrm::TEffacerFrm(QWidget* parent) : QWidget(parent, Qt::Window), CaptionedWindow(this) {
    setUpWindow("EffacerFrm", "Effacer", QString::fromUtf8("Effacer les données inutilisées"));

    using tarvel::qt::makeNamed;
    LabInd = makeNamed<QLabel>("LabInd", QString::fromUtf8("Cocher les familles d'éléments à nettoyer"), this);
    ChLBUnite = checkList(this, "ChLBUnite", {"Unités", "Tva"});
    ChLBDef = checkList(this, "ChLBDef",
                        {"Produits", "Charges Ope", "Externalités", "Troupeaux", "Périodes de Travail", "",
                         "Charges Structure", "Dépenses Diverses", "Recettes Diverses", "",
                         "Recette Famille", "Dépenses Famille", "", "Variables"});
    ChLBAtelier = checkList(this, "ChLBAtelier",
                            {"Cultures", "Animaux", "Phases de production", "Perennes", "Vivriers"});
    ChLBAlea = checkList(this, "ChLBAlea", {"Prix", "Quantité"});
    ChLBIndEtat = checkList(this, "ChLBIndEtat", {"Indicateur", "Etat de Sortie", "Comparaison"});
    ChBAgri = makeNamed<QCheckBox>("ChBAgri", QStringLiteral("Agriculteurs"), this);
    ChBEnsemble = makeNamed<QCheckBox>("ChBEnsemble", QStringLiteral("Ensemble"), this);
    ChBClassif = makeNamed<QCheckBox>("ChBClassif", QStringLiteral("Classification"), this);
    ChBTypoAgri = makeNamed<QCheckBox>("ChBTypoAgri", QStringLiteral("Typo Agriculteurs"), this);
    BtDefAucun = makeNamed<QPushButton>("BtDefAucun", QStringLiteral("Aucun"), this);
    BtDefTous = makeNamed<QPushButton>("BtDefTous", QStringLiteral("Tous"), this);
    BtProAucun = makeNamed<QPushButton>("BtProAucun", QStringLiteral("Aucun"), this);
    BtProTous = makeNamed<QPushButton>("BtProTous", QStringLiteral("Tous"), this);
    BtIndAucun = makeNamed<QPushButton>("BtIndAucun", QStringLiteral("Aucun"), this);
    BtIndTous = makeNamed<QPushButton>("BtIndTous", QStringLiteral("Tous"), this);
    BtBnEffacer = makeNamed<QPushButton>("BtBnEffacer", QStringLiteral("Nettoyer"), this);
    BtBnEffacer->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    BtBnFermer = makeNamed<QPushButton>("BtBnFermer", QStringLiteral("Fermer"), this);
    Button1 = new QPushButton(QStringLiteral(" ?"), this);
    Button1->setObjectName("Button1");

    GBDefinition = group(this, "GBDefinition", QString::fromUtf8("Définitions"),
                         {ChLBDef, row(this, {BtDefAucun, BtDefTous})});
    GBProduction = group(this, "GBProduction", QStringLiteral("Productions"),
                         {ChLBAtelier, row(this, {BtProAucun, BtProTous})});
    GBAlea = group(this, "GBAlea", QStringLiteral("Aleas"), {ChLBAlea});
    GBAgri = group(this, "GBAgri", QStringLiteral("Agriculteurs"), {ChBAgri});
    GBEnsemble = group(this, "GBEnsemble", QStringLiteral("Ensembles"), {ChBEnsemble});
    GBTypologie = group(this, "GBTypologie", QStringLiteral("Typologie"), {ChBClassif, ChBTypoAgri});
    auto* panIndic = group(this, "PanIndic", QString(), {ChLBIndEtat, row(this, {BtIndAucun, BtIndTous})});
    auto* panUnite = group(this, "PanUnite", QString(), {ChLBUnite});

    auto* left = new QVBoxLayout;
    left->addWidget(panUnite);
    left->addWidget(GBDefinition);
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(GBProduction);
    middle->addWidget(GBAlea);
    middle->addWidget(panIndic);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(GBAgri);
    right->addWidget(GBEnsemble);
    right->addWidget(GBTypologie);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button1);
    bottom->addStretch();
    bottom->addWidget(BtBnEffacer);
    bottom->addWidget(BtBnFermer);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabInd);
    layout->addLayout(columns);
    layout->addLayout(bottom);

    connect(BtDefAucun, &QPushButton::clicked, this, [this] { setAll(ChLBDef, false); });
    connect(BtDefTous, &QPushButton::clicked, this, [this] { setAll(ChLBDef, true); });
    connect(BtProAucun, &QPushButton::clicked, this, [this] { setAll(ChLBAtelier, false); });
    connect(BtProTous, &QPushButton::clicked, this, [this] { setAll(ChLBAtelier, true); });
    connect(BtIndAucun, &QPushButton::clicked, this, [this] { setAll(ChLBIndEtat, false); });
    connect(BtIndTous, &QPushButton::clicked, this, [this] { setAll(ChLBIndEtat, true); });
    connect(BtBnEffacer, &QPushButton::clicked, this, &TEffacerFrm::BtBnOKClick);
    connect(BtBnFermer, &QPushButton::clicked, this, &TEffacerFrm::BtBnFermerClick);
    tarvel::qt::setHelpContext(this, kHelpContext);
    tarvel::qt::bindHelpButton(Button1);

    tarvel::shell::programParticipants().add("EffacerFrm", this);
}

TEffacerFrm::~TEffacerFrm() { tarvel::shell::programParticipants().remove(this); }

void TEffacerFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormActivate();
}

void TEffacerFrm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TEffacerFrm::FormActivate() {
    if (!firstActivation) return;
    firstActivation = false;
    for (QListWidget* list : {ChLBUnite, ChLBDef, ChLBAtelier, ChLBAlea, ChLBIndEtat}) setAll(list, false);
    for (QCheckBox* box : {ChBAgri, ChBEnsemble, ChBClassif, ChBTypoAgri}) box->setChecked(false);
}

tarvel::shell::PurgeChoices TEffacerFrm::choices() const {
    tarvel::shell::PurgeChoices c;
    readList(ChLBUnite, c.units);
    readList(ChLBDef, c.definitions);
    readList(ChLBAtelier, c.activities);
    readList(ChLBAlea, c.variations);
    readList(ChLBIndEtat, c.indicators);
    c.farms = ChBAgri->isChecked();
    c.sets = ChBEnsemble->isChecked();
    c.classification = ChBClassif->isChecked();
    c.typology = ChBTypoAgri->isChecked();
    return c;
}

void TEffacerFrm::BtBnOKClick() {
    auto answer = tarvel::dialogs().message(L_NettoyerQ, L_NettoyerT, tarvel::Dialogs::Buttons::YesNo,
                                            tarvel::Dialogs::Icon::Warning);
    if (answer != tarvel::Dialogs::Answer::Yes) return;
    Nettoyer();
    close();
}

void TEffacerFrm::BtBnFermerClick() { close(); }

void TEffacerFrm::Nettoyer() {
    if (purgeData) emit dataPurged(purgeData(choices()));
}

void TEffacerFrm::FormHelp() { tarvel::qt::requestHelp(kHelpContext); }

void TEffacerFrm::TexteChaine(CL_Trad& trad) {
    L_NettoyerQ = trad.TrouveTexte("EffacerFrm", "L_NettoyerQ");
    L_NettoyerT = trad.TrouveTexte("EffacerFrm", "L_NettoyerT");
}

