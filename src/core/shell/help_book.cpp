#include "shell/help_book.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace tarvel::shell {

namespace {

std::string_view trimmedView(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::string_view helpBookName(char letter) {
    return letter == 'E' || letter == 'S' || letter == 'N' || letter == 'P' ? kEnglishHelpBook : kOtherHelpBook;
}

bool helpInAnotherLanguage(char letter) { return letter == 'S' || letter == 'N' || letter == 'P'; }

std::filesystem::path HelpBook::pageFor(int context) const {
    if (context == 0) context = kMainHelpContext;
    auto it = pages.find(context);
    return folder / (it == pages.end() ? std::string(kHelpIndexPage) : it->second);
}

std::map<int, std::string> parseHelpContexts(std::string_view text) {
    std::map<int, std::string> pages;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trimmedView(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        int context = 0;
        auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), context);
        if (ec != std::errc()) continue;
        std::string_view page = trimmedView(line.substr(static_cast<size_t>(ptr - line.data())));
        // A page is a file of the book: nothing that climbs out of its folder.
        if (page.empty() || page.find("..") != std::string_view::npos || page.front() == '/') continue;
        pages.emplace(context, std::string(page));
    }
    return pages;
}

std::optional<HelpBook> loadHelpBook(const std::filesystem::path& folder) {
    std::ifstream in(folder / kHelpContextsFile, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    std::string text(std::istreambuf_iterator<char>(in), {});
    return HelpBook{folder, parseHelpContexts(text)};
}

}  // namespace tarvel::shell
