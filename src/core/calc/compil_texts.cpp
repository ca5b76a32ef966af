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

std::string nonFiniteFigure(const std::string& farm, const std::string& line, int year) {
    const std::string format =
        messageOr(kSection, "L_NonFini", "%s : %s, %d : r\xE9sultat qui n'est pas un nombre (division par z\xE9ro ou d\xE9passement), compt\xE9 0");
    return tarvel::shell::formatTableText(
        format, {tarvel::shell::textArg(farm), tarvel::shell::textArg(line), tarvel::shell::integerArg(year)});
}

std::string divisionByZero(const std::string& formula, int year) {
    const std::string format = messageOr(kSection, "L_DivZero0", "%s, %d : division par zéro, comptée 0");
    return tarvel::shell::formatTableText(format, {tarvel::shell::textArg(formula), tarvel::shell::integerArg(year)});
}

std::string outOfNumbers(const std::string& formula, int year) {
    const std::string format =
        messageOr(kSection, "L_HorsNombres0", "%s, %d : résultat hors des nombres (dépassement), compté 0");
    return tarvel::shell::formatTableText(format, {tarvel::shell::textArg(formula), tarvel::shell::integerArg(year)});
}

std::string unknownNetworkCell(const std::string& formula, int year) {
    const std::string format = messageOr(kSection, "L_ReseauInconnu", "Reseau identificateur inconnu : %s, %d");
    return tarvel::shell::formatTableText(format, {tarvel::shell::textArg(formula), tarvel::shell::integerArg(year)});
}

std::string compilMessage(std::string_view key, std::string_view french) {
    std::string text = Trad ? Trad->Message(kSection, key) : std::string();
    return text.empty() ? std::string(french) : text;
}

std::string missingOperatorMessage() { return compilMessage("L_ErrOpManquant", "opérateur manquant"); }

std::string quotedName(const std::string& name) {
    constexpr size_t kShown = 60;
    if (name.size() <= kShown) return name;
    return name.substr(0, kShown) + "…";
}

std::string compilWhere(const std::string& formula, int position) {
    if (position < 0) return {};
    const auto at = static_cast<size_t>(position);
    if (at >= formula.size()) return compilMessage("L_ErrFin", "à la fin de la formule");
    // Enough of what follows to find the place, on one line.
    constexpr size_t kShown = 20;
    std::string shown = formula.substr(at, kShown);
    for (char& c : shown)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    if (formula.size() - at > kShown) shown += "...";
    return tarvel::shell::formatTableText(compilMessage("L_ErrPosition", "à la position %d : « %s »"),
                                          {tarvel::shell::integerArg(position + 1), tarvel::shell::textArg(shown)});
}

}  // namespace tarvel::calc
