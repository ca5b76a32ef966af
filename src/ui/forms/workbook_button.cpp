#include "forms/workbook_button.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QMenu>
#include <QPushButton>

#include "forms/TForme00Frm.h"
#include "forms/outil_editor.h"

QPushButton* addSendToWorkbookButton(TForme00Frm& w) {
    auto* button = new QPushButton(QString::fromUtf8("Vers tableur"), w.Panell);
    button->setObjectName("BtBnVersExcel");
    static_cast<QHBoxLayout*>(w.Panell->layout())->insertWidget(1, button);
    QObject::connect(button, &QPushButton::clicked, &w, [&w] { tarvel::ui::sendCurrentGrid(w); });
    return button;
}

QMenu* workbookMenu(TForme00Frm& w, QWidget* parent, std::function<void()> readBack) {
    // Untitled: whoever shows it names it (the caption tables translate it under that name).
    auto* menu = new QMenu(parent);
    QAction* send = menu->addAction(QString::fromUtf8("Vers tableur"));
    send->setObjectName("BtBnVersExcel");
    QObject::connect(send, &QAction::triggered, &w, [&w] { tarvel::ui::sendCurrentGrid(w); });
    if (readBack) {
        QAction* back = menu->addAction(QString::fromUtf8("Du tableur"));
        back->setObjectName("BtBnDExcel");
        QObject::connect(back, &QAction::triggered, &w, [&w, readBack = std::move(readBack)] {
            if (tarvel::ui::readCurrentGridBack(w)) readBack();
        });
    }
    return menu;
}

QPushButton* addWorkbookMenuButton(TForme00Frm& w, std::function<void()> readBack) {
    auto* button = new QPushButton(QString::fromUtf8("Classeur"), w.Panell);
    button->setObjectName("BtBnClasseur");
    button->setToolTip(QString::fromUtf8("La grille vers le tableur et retour"));
    button->setMenu(workbookMenu(w, button, std::move(readBack)));
    auto* bottom = static_cast<QHBoxLayout*>(w.Panell->layout());
    bottom->insertWidget(bottom->indexOf(w.BtBnExcel) + 1, button);
    return button;
}
