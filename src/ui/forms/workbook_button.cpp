#include "forms/workbook_button.h"

#include <QBoxLayout>
#include <QFrame>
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
