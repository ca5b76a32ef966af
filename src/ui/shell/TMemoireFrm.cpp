#include "shell/TMemoireFrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "qt/qt_text.h"

TMemoireFrm* MemoireFrm = nullptr;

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
    setWindowTitle(QStringLiteral("MemoireFrm"));
    auto* box = new QGroupBox(QStringLiteral("Memory Info"), this);
    LabelPTotal = value(box, "LabelPTotal");
    LabelPFree = value(box, "LabelPFree");
    LabelVTotal = value(box, "LabelVTotal");
    LabelVFree = value(box, "LabelVFree");
    LabelPgTotal = value(box, "LabelPgTotal");
    LabelPgFree = value(box, "LabelPgFree");
    LabelFree = value(box, "LabelFree");

    auto* grid = new QGridLayout(box);
    auto bold = [box](const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), box);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    grid->addWidget(bold("Available"), 0, 1);
    grid->addWidget(bold("Current Free"), 0, 2);
    const char* rows[] = {"Physical Memory:", "Virtual Memory:", "Page Memory:", "Resources:"};
    for (int r = 0; r < 4; ++r) grid->addWidget(new QLabel(QString::fromLatin1(rows[r]), box), r + 1, 0);
    grid->addWidget(LabelPTotal, 1, 1);
    grid->addWidget(LabelPFree, 1, 2);
    grid->addWidget(LabelVTotal, 2, 1);
    grid->addWidget(LabelVFree, 2, 2);
    grid->addWidget(LabelPgTotal, 3, 1);
    grid->addWidget(LabelPgFree, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("Mem Free:"), box), 4, 1, Qt::AlignRight);
    grid->addWidget(LabelFree, 4, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TMemoireFrm::Actualiser() {
    if (auto status = tarvel::shell::readMemoryStatus()) {
        afficher(*status);
        return;
    }
    for (QLabel* l : {LabelPTotal, LabelPFree, LabelVTotal, LabelVFree, LabelPgTotal, LabelPgFree, LabelFree})
        l->setText(QStringLiteral("?"));
}

void TMemoireFrm::afficher(const tarvel::shell::MemoryStatus& status) {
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
