#include "activity/TChoixMotifFrm.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "activity/LabourDrawing.h"
#include "activity/labour_legend.h"
#include "forms/editor_services.h"
#include "model/CL_Atelier.h"
#include "model/DataSet.h"
#include "qt/drawing_painter.h"
#include "qt/qt_text.h"
#include "common/CL_Trad.h"

namespace plat = tarvel::platform;
using tarvel::activity::LegendPalette;

TChoixMotifFrm::TChoixMotifFrm(QWidget* parent)
    : QWidget(parent, Qt::Tool),
      CaptionedWindow(this),
      data_(tarvel::ui::programEditorServices().data),
      follower_(data_, "pattern chooser", [this](const tarvel::model::DataMoved&) {
          if (!activity_.went(data_)) return;
          activity_.letGo();
          hide();
      }) {
    setUpWindow("ChoixMotifFrm", "ChoixMotif", QStringLiteral("Motif"));
    resize(120, 20 + 20 * LegendPalette::NbMotif + 50);
    BtBnQuitter = new QPushButton(QString::fromUtf8("Fermer"), this);
    BtBnQuitter->setObjectName("BtBnQuitter");
    BtBnQuitter->setGeometry(10, 30 + 20 * LegendPalette::NbMotif, 80, 25);
    connect(BtBnQuitter, &QPushButton::clicked, this, [this] { close(); });
}

plat::Drawing TChoixMotifFrm::drawing() const {
    plat::Drawing d;
    d.pen = plat::Pen{plat::colors::Black, 1, plat::PenStyle::Solid};
    const LegendPalette palette;
    for (int i = 0; i < LegendPalette::NbMotif; ++i) {
        d.brush = plat::Brush{plat::colors::Black, tarvel::ui::brushOfMotif(palette.Motifs[static_cast<std::size_t>(i)])};
        d.rectangle(10, 20 + 20 * i, 50, 40 + 20 * i);
    }
    return d;
}

CL_Atelier* TChoixMotifFrm::Atelier() const { return activity_.find(data_); }

void TChoixMotifFrm::choosePatternOf(CL_Atelier* activity) { activity_.hold(activity, data_); }

void TChoixMotifFrm::FormMouseDown(int x, int y) {
    CL_Atelier* activity = Atelier();
    if (x < 10 || x > 50 || y < 20 || y >= 20 + 20 * LegendPalette::NbMotif || !activity) return;
    const LegendPalette palette;
    activity->Motif = palette.Motifs[static_cast<std::size_t>((y - 20) / 20)];
    if (patternChosen) patternChosen();
}

void TChoixMotifFrm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    tarvel::qt::paintDrawing(painter, drawing(), QRectF(rect()));
}

void TChoixMotifFrm::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    FormMouseDown(p.x(), p.y());
}

