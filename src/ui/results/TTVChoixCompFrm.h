#pragma once

#include <QRect>
#include <functional>

#include "forms/TTVChoixFrm.h"
#include "shell/captioned_window.h"

struct CL_EtatSortie;
struct DataSet;

// "Série Comparaison": the comparison series by category; a double click on a series
// compares the ticked farms by it, on "[...]" the series manager opens instead.
class TTVChoixCompFrm : public TTVChoixFrm, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TTVChoixCompFrm(QWidget* parent = nullptr);
    ~TTVChoixCompFrm() override;

    // The nature code of the comparison series' manager.
    static constexpr int kSeriesNature = 28;

    // Where the results window stands: the first activation puts the tree beside it.
    std::function<QRect()> resultsGeometry;
    // The results window's comparison by the series.
    std::function<void(CL_EtatSortie&)> compare;

    // The series of the data set again.
    void fill(const DataSet& data);
    void FormActivate() override;
    void TVDblClick() override;
    bool placed() const { return placed_; }

private:
    bool placed_ = false;
};
