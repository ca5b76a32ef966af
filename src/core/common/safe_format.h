#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Message texts from the translation tables carry printf-like placeholders
// ("%s", "%d", "%.2f", "%c"). The tables are data anyone can edit, so they are
// never handed to printf: this formatter substitutes only placeholders whose
// kind matches the value given, and leaves everything else as written.
namespace tarvel::shell {

// The four kinds of values a translated text may take.
enum class PlaceholderKind : char { Text = 's', Integer = 'd', Real = 'f', Char = 'c' };

struct FormatArg {
    PlaceholderKind kind = PlaceholderKind::Text;
    std::string text;
    long long integer = 0;
    double real = 0.0;
    char ch = 0;
};

FormatArg textArg(std::string_view value);
FormatArg integerArg(long long value);
FormatArg realArg(double value);
FormatArg charArg(char value);

// The kinds of the placeholders of a text, in order, one letter each
// ('s', 'd', 'f', 'c'): "%s ligne %d" gives "sd". "%%" is no placeholder.
std::string placeholderSignature(std::string_view format);

// Each placeholder takes the next argument not yet used when their kinds match;
// a placeholder of another kind, or with no argument left, stays as written;
// arguments that no placeholder takes are not shown. "%%" gives "%".
// Recognised: '%', flags among "-+0#", a width and a precision of at most two
// digits each, length letters h/l/L/z (ignored), then s, d, i, u, c, f, F, e, E, g, G.
std::string formatTableText(std::string_view format, std::span<const FormatArg> args);
std::string formatTableText(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace tarvel::shell
