#include "forms/editor_services.h"

#include "calc/calculation_trace.h"
#include "calc/farm_calculation.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/random.h"
#include "model/DataSet.h"

namespace tarvel::ui {

namespace {

class InstalledDialogs : public Dialogs {
public:
    Answer message(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) override {
        return dialogs().message(text, caption, buttons, icon);
    }
    bool inputText(const std::string& caption, const std::string& prompt, std::string& value) override {
        return dialogs().inputText(caption, prompt, value);
    }
    bool chooseFileToOpen(const FileChoice& choice, std::string& path) override {
        return dialogs().chooseFileToOpen(choice, path);
    }
    bool chooseFileToSave(const FileChoice& choice, std::string& path) override {
        return dialogs().chooseFileToSave(choice, path);
    }
    bool chooseColour(std::uint32_t& bgr) override { return dialogs().chooseColour(bgr); }
};

}  // namespace

Dialogs& installedDialogs() {
    static InstalledDialogs installed;
    return installed;
}

EditorServices programEditorServices() {
    DataSet& data = programDataSet();
    return EditorServices{data,
                          installedDialogs(),
                          errorLog(),
                          calc::farmCalculationHooks(),
                          calc::calculationTrace(),
                          programRandom(),
                          [](std::string_view section, std::string_view key) { return messageOr(section, key, {}); },
                          dataFileNameEntry(data)};
}

}  // namespace tarvel::ui
