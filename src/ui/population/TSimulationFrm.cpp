#include "population/TSimulationFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "forms/grid_teardown.h"
#include "forms/show_activated.h"
#include "grid_entry_form.h"
#include "model/DataSet.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;
using tarvel::qt::toQString;

TSimulationFrm::TSimulationFrm(QWidget* parent)
    : TPopulationWindowFrm(parent, "SimulationFrm", "Simulation", "Simulation", 900, 480),
      SimulationEditor(tarvel::ui::programEditorServices().data) {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    LabHautLabel = makeNamed<QLabel>("LabHaut", this);
    QFont f = LabHautLabel->font();
    f.setPixelSize(16);
    LabHautLabel->setFont(f);
    layout->insertWidget(0, LabHautLabel);
    Grille0View = addBodyTable(Grille0, "Grille0");
    // A row's kind: sub-totals in money green, totals in sky blue.
    Grille0View->setCellShade([this](int, int row) -> std::optional<QColor> {
        using tarvel::sets::RowKind;
        const RowKind kind = row > 0 ? rowKind(row) : RowKind::None;
        if (kind == RowKind::SubTotal) return QColor(192, 220, 192);
        if (kind == RowKind::Total) return QColor(166, 202, 240);
        return std::nullopt;
    });
    mouseArea_ = Grille0View->viewport();
    mouseArea_->installEventFilter(this);

    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
    BtBnImp = makeNamed<QPushButton>("BtBnImp", QString::fromUtf8("Imprimer"), Panell);
    bottom->insertWidget(0, BtBnImp);
    addSpreadsheetButton(1);
    RGPrecision = choicePair(Panell, "RGPrecision", "Précision", "RGPrecision0", "0", RGPrecision0, "RGPrecision1", "2",
                             RGPrecision1, true);
    bottom->insertWidget(2, RGPrecision);

    connect(BtBnImp, &QPushButton::clicked, this, [this] { BtBnImpClick(); });
    connect(BtBnExcel, &QPushButton::clicked, this, [this] {
        if (VersExcel) VersExcel();
    });
    connect(RGPrecision1, &QRadioButton::toggled, this, [this](bool two) {
        RGPrecisionClick(two ? 2 : 0);
        refresh();
    });
    Grille0.OnKeyDown = [this](const tarvel::platform::GridKey& key) { return keyDown(key); };
    forgotten = [this] { refresh(); };
    refresh();
}

TSimulationFrm::~TSimulationFrm() {
    forgotten = nullptr;
    mouseArea_->removeEventFilter(this);
    mouseArea_ = nullptr;
    tarvel::ui::dropGridView(Grille0, Grille0View);
}

void TSimulationFrm::refresh() {
    LabHautLabel->setText(toQString(LabHaut));
    const QSignalBlocker quiet(RGPrecision1);
    RGPrecision1->setChecked(NbDecimales == 2);
    RGPrecision0->setChecked(NbDecimales != 2);
    BtBnExcel->setEnabled(static_cast<bool>(VersExcel));
}

void TSimulationFrm::display() {
    refresh();
    tarvel::ui::bringToFront(*this);
}

void TSimulationFrm::BtBnImpClick() {
    tarvel::platform::GridEntryForm::printGrid(Grille0, LabHaut, "T");
}

bool TSimulationFrm::eventFilter(QObject* watched, QEvent* event) {
    if (mouseArea_ && watched == mouseArea_) {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex at = Grille0View->indexAt(mouse->position().toPoint());
            if (at.isValid()) {
                if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) mouseDown(at.column(), at.row());
                else if (type == QEvent::MouseMove) mouseMove(at.column(), at.row());
                else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) mouseUp(at.column(), at.row());
            }
        }
    }
    return TPopulationWindowFrm::eventFilter(watched, event);
}
