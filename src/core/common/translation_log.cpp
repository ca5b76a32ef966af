#include "common/translation_log.h"

namespace tarvel::shell {

bool TranslationErrorLog::open(const std::filesystem::path& file) {
    close();
    content_.clear();
    path_ = file;
    file_.open(file, std::ios::binary | std::ios::trunc);
    return file_.is_open();
}

void TranslationErrorLog::write(std::string_view text) {
    content_.append(text);
    if (!file_.is_open()) return;
    file_.write(text.data(), static_cast<std::streamsize>(text.size()));
    // A failed write leaves the file as far as it got; the memory copy is whole.
    if (!file_) file_.close();
}

void TranslationErrorLog::close() {
    if (file_.is_open()) file_.close();
}

}  // namespace tarvel::shell
