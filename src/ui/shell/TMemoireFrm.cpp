#include "shell/TMemoireFrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "qt/qt_text.h"
#include "common/CL_Trad.h"

namespace {

QLabel* value(QWidget* parent, const char* name) {
    auto* label = new QLabel(QStringLiteral("-"), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(110);
    return label;
}

}  // namespace

TMemoireFrm::TMemoireFrm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("MemoireFrm");
    auto* box = new QGroupBox(this);
    box->setObjectName("L_Info");
    LabelPTotal = value(box, "LabelPTotal");
    LabelPFree = value(box, "LabelPFree");
    LabelVTotal = value(box, "LabelVTotal");
    LabelVFree = value(box, "LabelVFree");
    LabelPgTotal = value(box, "LabelPgTotal");
    LabelPgFree = value(box, "LabelPgFree");
    LabelFree = value(box, "LabelFree");

    auto* grid = new QGridLayout(box);
    auto bold = [box](const char* key) {
        auto* l = new QLabel(box);
        l->setObjectName(key);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    grid->addWidget(bold("L_Dispo"), 0, 1);
    grid->addWidget(bold("L_Libre"), 0, 2);
    const char* rows[] = {"L_Physique", "L_Virtuelle", "L_Page", "L_Ressources"};
    for (int r = 0; r < 4; ++r) {
        auto* l = new QLabel(box);
        l->setObjectName(rows[r]);
        grid->addWidget(l, r + 1, 0);
    }
    grid->addWidget(LabelPTotal, 1, 1);
    grid->addWidget(LabelPFree, 1, 2);
    grid->addWidget(LabelVTotal, 2, 1);
    grid->addWidget(LabelVFree, 2, 2);
    grid->addWidget(LabelPgTotal, 3, 1);
    grid->addWidget(LabelPgFree, 3, 2);
    auto* memFree = new QLabel(box);
    memFree->setObjectName("L_MemLibre");
    grid->addWidget(memFree, 4, 1, Qt::AlignRight);
    grid->addWidget(LabelFree, 4, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The window's texts, from the message table when it is shown: its labels are
// named after their keys.
void TMemoireFrm::showEvent(QShowEvent* event) {
    translateTexts();
    QWidget::showEvent(event);
}

void TMemoireFrm::translateTexts() {
    setWindowTitle(tarvel::qt::toQString(messageOrKey("MemoireFrm", "L_Titre")));
    for (QWidget* w : findChildren<QWidget*>()) {
        const std::string key = w->objectName().toStdString();
        if (key.rfind("L_", 0) != 0) continue;
        const QString text = tarvel::qt::toQString(messageOrKey("MemoireFrm", key));
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
        else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
    }
}

void TMemoireFrm::Actualiser() {
    if (auto status = tarvel::shell::readMemoryStatus()) {
        showStatus(*status);
        return;
    }
    for (QLabel* l : {LabelPTotal, LabelPFree, LabelVTotal, LabelVFree, LabelPgTotal, LabelPgFree, LabelFree})
        l->setText(QStringLiteral("?"));
}

void TMemoireFrm::showStatus(const tarvel::shell::MemoryStatus& status) {
    using tarvel::qt::toQString;
    auto texts = tarvel::shell::memoryTexts(status);
    LabelPTotal->setText(toQString(texts.physTotal));
    LabelPFree->setText(toQString(texts.physFree));
    LabelPgTotal->setText(toQString(texts.pageTotal));
    LabelPgFree->setText(toQString(texts.pageFree));
    LabelVTotal->setText(toQString(texts.virtualTotal));
    LabelVFree->setText(toQString(texts.virtualFree));
    LabelFree->setText(toQString(texts.free));
}
