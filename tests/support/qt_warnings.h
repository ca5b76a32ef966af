#pragma once

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

// The warnings Qt logs while it lives, such as a view's "edit: editing failed";
// not those of the offscreen platform about what it cannot do.
class QtWarnings {
public:
    QtWarnings() {
        seen_ = &lines;
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            if (!text.contains("plugin does not support")) seen_->push_back(text.toStdString());
        });
    }
    ~QtWarnings() {
        qInstallMessageHandler(previous_);
        seen_ = nullptr;
    }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;
    std::vector<std::string> lines;

private:
    static inline std::vector<std::string>* seen_ = nullptr;
    QtMessageHandler previous_;
};
