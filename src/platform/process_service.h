#pragma once

#include <string>
#include <vector>

namespace tarvel::platform {

// Other programs of the desktop: a document opened in the program the desktop
// gives its kind of file. Programs are started from an argument vector, never
// through a shell. The windows install the Qt service; until then nothing is
// started and NoProgram comes back.
class ProcessService {
public:
    enum class Outcome { Started, NoProgram, Failed };
    virtual ~ProcessService() = default;
    // path as the file system spells it.
    virtual Outcome openDocument(const std::string& path) = 0;
};

// Keeps what it was asked to open and answers as told, for tests.
class RecordingProcessService : public ProcessService {
public:
    Outcome openDocument(const std::string& path) override {
        opened.push_back(path);
        return answer;
    }
    Outcome answer = Outcome::Started;
    std::vector<std::string> opened;
};

ProcessService& processService();
// Installs s (not owned); null restores the service that starts nothing.
void setProcessService(ProcessService* s);

}  // namespace tarvel::platform
