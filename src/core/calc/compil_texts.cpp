#include "calc/compil_texts.h"

#include "common/safe_format.h"

namespace tarvel::calc {

namespace {

std::string lookup(std::string_view key, const tarvel::shell::FormatArg& arg) {
    // The calculation runs long after the tables were loaded: the message copy is
    // read. Without tables the key itself says what happened.
    std::string format = Trad ? Trad->Message(kSection, key) : std::string();
    if (format.empty()) format = std::string(key) + " %" + static_cast<char>(arg.kind);
    return tarvel::shell::formatTableText(format, {arg});
}

}  // namespace

std::string eltSansValeur(const std::string& name) {
    return lookup("L_EltSansValeur", tarvel::shell::textArg(name));
}

std::string indicBoucle(const std::string& name) {
    return lookup("L_IndicBoucle", tarvel::shell::textArg(name));
}

std::string indicInco(int number) { return lookup("L_IndicInco", tarvel::shell::integerArg(number)); }

}  // namespace tarvel::calc
