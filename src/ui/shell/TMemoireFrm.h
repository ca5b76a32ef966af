#pragma once

#include <QWidget>
#include <string>

#include "shell/memory_status.h"

class QLabel;

// The memory figures of the machine, read once each time the window is asked for.
class TMemoireFrm : public QWidget {
    Q_OBJECT
public:
    explicit TMemoireFrm(QWidget* parent = nullptr);

    QLabel *LabelPTotal, *LabelPFree, *LabelVTotal, *LabelVFree, *LabelPgTotal, *LabelPgFree, *LabelFree;

    // Reads the memory status and writes the seven figures.
    void Actualiser();
    // Writes the figures of a status.
    void showStatus(const tarvel::shell::MemoryStatus& status);
    // Takes its texts from the message table: when shown, and at every loading of the tables.
    void translateTexts();
    static std::string FormaterTaille(double kilobytes) { return tarvel::shell::FormaterTaille(kilobytes); }

protected:
    void showEvent(QShowEvent* event) override;
};
