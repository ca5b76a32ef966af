#pragma once

#include <functional>

#include "forms/TTVChoixFrm.h"
#include "shell/captioned_window.h"

struct CL_EtatSortie;
struct DataSet;

// "Série Comparaison": the comparison series by category; a double click on a series
// compares the ticked farms by it, on "[...]" the series manager opens instead. It
// is kept beside the results window (qt::keepBeside) by the window that shows it.
class TTVChoixCompFrm : public TTVChoixFrm, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TTVChoixCompFrm(QWidget* parent = nullptr);
    ~TTVChoixCompFrm() override;

    // The nature code of the comparison series' manager.
    static constexpr int kSeriesNature = 28;

    // The results window's comparison by the series.
    std::function<void(CL_EtatSortie&)> compare;

    // The series of the data set again.
    void fill(const DataSet& data);
    void TVDblClick() override;
};
