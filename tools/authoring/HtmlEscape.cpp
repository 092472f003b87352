/*
 * Escapes text for HTML and paths for URLs. HtmlText goes by whole code points, so that it can
 * judge controls and malformed bytes, while UrlPath goes by single bytes and hands those it may
 * not keep to PercentEncode.
 */
#include "authoring/HtmlEscape.h"

#include "platform/CodePages.h"

namespace Authoring {

std::string HtmlText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t code = 0;
        const size_t length = Platform::DecodeUtf8At(utf8, i, code);
        // No well-formed character starts here. Stepping one byte, not more, keeps the loop moving
        // and lets a good character right after it still be read.
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        // C0 and C1 controls, and DEL, have no place in a page's text; tabs and line ends are
        // never inside one line of the menu's.
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
        if (!control) {
            switch (code) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out.append(utf8.substr(i, length));
            }
        }
        i += length;
    }
    return out;
}

void PercentEncode(std::string& out, unsigned char byte) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    out += '%';
    out += Hex[byte >> 4];
    out += Hex[byte & 15];
}

std::string UrlPath(std::string_view path) {
    std::string out;
    // The byte must be unsigned, as its high half indexes the digit table: a space becomes "%20",
    // and the two bytes C3 A9 become "%C3%A9".
    for (const unsigned char c : path) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved || c == '/')
            out += char(c);
        else
            PercentEncode(out, c);
    }
    return out;
}

} // namespace Authoring
