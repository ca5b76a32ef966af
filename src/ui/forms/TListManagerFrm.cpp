#include "forms/TListManagerFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/form_messages.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

TListManagerFrm::TListManagerFrm(QWidget* parent) : TForme0Frm(parent) {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* body = new QWidget(this);
    row_ = new QHBoxLayout(body);
    auto* side = new QVBoxLayout;
    row_->addLayout(side);
    LabelModifie = tarvel::qt::makeNamed<QLabel>("LabelModifie",
                                                 tarvel::qt::toQString(tarvel::forms::messages::kModifie), body);
    LabelModifie->setStyleSheet("color: red; font-weight: bold");
    LabelModifie->hide();
    side->addWidget(LabelModifie);
    GBEnsemble = new QGroupBox(body);
    side->addWidget(GBEnsemble);
    side->addStretch(1);
    layout->insertWidget(0, body, 1);
}

void TListManagerFrm::setView(QWidget* view) { row_->insertWidget(0, view, 1); }

void TListManagerFrm::addOrdering(QWidget* group, QBoxLayout* layout, std::function<void()> classer,
                                  tarvel::ui::OrderingPanel::Button sort, tarvel::ui::OrderingPanel::Button end) {
    BtClasser = tarvel::qt::addButton(group, layout, "BtClasser", QString::fromUtf8("Classer"));
    connect(BtClasser, &QPushButton::clicked, this, std::move(classer));
    PClasst = new tarvel::ui::OrderingPanel(group, {.sort = std::move(sort),
                                                    .up = {"BtClHaut", "▲", [this] { BtClHautClick(); }, &BtClHaut},
                                                    .down = {"BtClBas", "▼", [this] { BtClBasClick(); }, &BtClBas},
                                                    .end = std::move(end)});
    layout->addWidget(PClasst);
}

bool TListManagerFrm::modifiedShown() const { return !LabelModifie->isHidden(); }
bool TListManagerFrm::orderingShown() const { return !PClasst->isHidden(); }
void TListManagerFrm::showModified(bool shown) { LabelModifie->setVisible(shown); }
