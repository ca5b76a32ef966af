/*
 * Shows and prints the labour graph without keeping a copy of the figures. Painting and printing
 * both go through drawing(), which finds the labour window, checks that its computation is still
 * current, and builds the chart for the size asked. Dessiner() merely asks for a repaint, so a
 * change in the labour window appears when Qt next paints the surface.
 */
#include "activity/TTravGraphFrm.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "activity/LabourDrawing.h"
#include "activity/TTravCalFrm.h"
#include "activity/labour_graph.h"
#include "forms/command_button.h"
#include "model/CL_Agriculteur.h"
#include "print_service.h"
#include "qt/drawing_painter.h"
#include "qt/qt_text.h"
#include "common/CL_Trad.h"

namespace plat = tarvel::platform;
namespace act = tarvel::activity;

namespace {

// The surface of the graph: paints the labour window's computation at its own size.
class GraphArea : public QWidget {
public:
    GraphArea(TTravGraphFrm* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

protected:
    // The chart is built again for the widget's present size at each paint, so resizing needs no
    // handling of its own.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        tarvel::qt::paintDrawing(painter, owner_->drawing(width(), height()), QRectF(rect()));
    }

private:
    TTravGraphFrm* owner_;
};

std::string nowText() {
    const QString t = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    auto r = tarvel::qt::fromQString(t);
    // A date that cannot be converted gives an empty text, and the graph is drawn without it.
    return r.ok ? r.text : std::string();
}

}  // namespace

TTravGraphFrm::TTravGraphFrm(QWidget* parent) : QWidget(parent), CaptionedWindow(this) {
    setUpWindow("TravGraphFrm", "TravGraph", QString::fromUtf8("Besoins en travail"));
    resize(696, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window is passed twice: as the owner asked for the drawing, and as the Qt parent that
    // deletes the surface.
    Dessin = new GraphArea(this, this);
    Dessin->setObjectName("Dessin");
    layout->addWidget(Dessin, 1);
    PanelBas = new QWidget(this);
    PanelBas->setObjectName("PanelBas");
    PanelBas->setFixedHeight(kPanelHeight);
    auto* bottom = new QHBoxLayout(PanelBas);
    bottom->setContentsMargins(4, 0, 4, 0);
    bottom->addStretch(1);
    using tarvel::ui::addCommandButton;
    addCommandButton(PanelBas, bottom, {"BtBnImp", "Imprimer", [this] { BtImpClick(); }, &BtBnImp}, this);
    BtBnImp->setToolTip(QString::fromUtf8("Imprimer"));
    addCommandButton(PanelBas, bottom, {"BtBnValeur", "Valeurs", [this] { BtBnValeurClick(); }, &BtBnValeur}, this);
    addCommandButton(PanelBas, bottom, {"BtBnQuitter", "Fermer", [this] { close(); }, &BtBnQuitter}, this);
    layout->addWidget(PanelBas);
}

TTravGraphFrm::~TTravGraphFrm() {}

TTravCalFrm* TTravGraphFrm::source() const { return TravCal ? TravCal : labourWindow.get(); }

plat::Drawing TTravGraphFrm::drawing(int width, int height, double unitsPerInch) const {
    TTravCalFrm* cal = source();
    // A computation whose farm, calendar or activities went is drawn no more.
    if (!cal || width <= 0 || height <= 0 || !cal->labourCurrent()) return plat::Drawing(std::max(width, 0), std::max(height, 0), unitsPerInch);
    act::LabourGraphTexts texts;
    texts.dateTime = nowText();
    texts.farm = cal->Calcul.Agri ? cal->Calcul.Agri->NomAvecCriteres() : std::string();
    texts.year = std::to_string(cal->AnChoisi);
    // The chart is laid out with the panel's height taken into account, on paper as well as in the
    // window.
    const act::LabourGraphGeometry g(width, height, kPanelHeight);
    return tarvel::ui::chartDrawing(act::Dessiner(cal->Calcul, cal->NbTravailleurs, cal->Palette, texts, g), width,
                                    height, unitsPerInch);
}

// update() queues a paint instead of drawing at once, so several calls in a row can end in a
// single repaint.
void TTravGraphFrm::Dessiner() { Dessin->update(); }

void TTravGraphFrm::BtImpClick() {
    plat::PrintDocument doc;
    doc.title = tarvel::qt::fromQString(windowTitle()).text;
    doc.orientation = plat::Orientation::Landscape;
    // The page size is cut to whole units, and the drawing uses 72 units per inch in place of the
    // window's default of 96.
    doc.pages.push_back(drawing(static_cast<int>(doc.pageWidth()), static_cast<int>(doc.pageHeight()), 72));
    plat::printService().preview(doc);
}

void TTravGraphFrm::BtBnValeurClick() {
    // The labour window computes again before it fills the table, so the values follow its present
    // choices; without a labour window nothing happens.
    if (TTravCalFrm* cal = source()) cal->BtBnCalculClick();
}

