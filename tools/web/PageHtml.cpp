/*
 * Turns one page shot into two strings, its HTML and its stylesheet, and holds pieces that go into
 * a page: its head, CSS lengths and colours, and the script. WritePage goes through the shot once,
 * putting each element in the HTML and its place in the stylesheet, tied together by ids such as
 * i3 and t3. The context names files below the site's root, and RelativeUrl makes them links from
 * the page's own file. Items and links come before the description box's line rules, because
 * writing them finds how many lines there are. The script relies on the ids, classes and data-box
 * attributes written here.
 */
#include "web/PageHtml.h"

#include "web/HtmlText.h"
#include "web/SiteExport.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace Web {

namespace {

// The leading space lets calls be chained straight onto an open tag: "width" and "40" give `
// width="40"`. The value is escaped here, so callers pass plain text; the name is written as it
// stands.
std::string Attribute(const char* name, const std::string& utf8) {
    return std::string(" ") + name + "=\"" + HtmlText(utf8) + "\"";
}

// The skip link's words in each of the menu's languages.
const char* SkipText(int language) {
    static const char* const Words[] = {
        "Przejd\u017a do pozycji strony", "Skip to the page\u2019s items", "Zu den Eintr\u00e4gen der Seite",
        "\u041a \u043f\u0443\u043d\u043a\u0442\u0430\u043c \u0441\u0442\u0440\u0430\u043d\u0438\u0446\u044b"};
    // Languages 1 to 4 pick entries 0 to 3, so 3 gives the German words; any other number falls
    // back to entry 0, the Polish ones.
    return Words[language >= 1 && language <= 4 ? language - 1 : 0];
}

// A URL is written as an attribute like any text: its quotes and ampersands escaped.
std::string Href(const std::string& url) {
    return Attribute("href", url);
}

// Gathers the page in FHtml and FStyle while walking the shot. A writer serves one page: a second
// Write would start the HTML afresh but append to the rules of the first.
class TPageWriter {
public:
    TPageWriter(const TPageShot& shot, const TPageContext& context) : FShot(shot), FContext(context) {}

    TPageFiles Write() {
        // The first of the icon's two files, still below the site's root: PageHead makes it
        // relative to the page.
        const std::string icon = FContext.PictureFiles(FShot.Icon)[0];
        std::string head;
        if (FContext.Choice)
            for (const auto& [tag, page] : FContext.Choice->Offered)
                head += "<link rel=\"alternate\"" + Attribute("hreflang", tag) +
                        Href(RelativeUrl(FContext.File, page)) + ">\n";
        // Deferred, the script runs once the document is parsed, so it finds the box and the stops
        // although it stands in the head.
        head += "<script" + Attribute("src", RelativeUrl(FContext.File, SiteScript)) + " defer></script>\n";
        // Assigned, not appended, so it has to come before all other HTML. The page's stylesheet
        // follows the site's, and so wins where two rules are equally specific.
        FHtml = PageHead(FContext.LanguageTag, FShot.Title, FContext.File, {SiteStyle, FContext.Style}, icon, head);
        // A screen reader's way past the page's texts to its first item.
        const auto first = std::find_if(FShot.Items.begin(), FShot.Items.end(), [&](const TShotItem& item) {
            return !FContext.TargetPlace(item.Target, FContext.Language).empty();
        });
        // The fragment is the id Item gives the element, "#i3" for item 3. Only an item with a
        // place is a link that can take the focus; with none on the page there is no skip link.
        if (first != FShot.Items.end())
            FHtml += R"(<a class="skip" href="#i)" + std::to_string(first->Number) + "\">" +
                     HtmlText(SkipText(FContext.Language)) + "</a>\n";
        FHtml += "<main class=\"menu\">\n";
        Picture("chrome", "w", FShot.Chrome, {0, 0, Layout::WindowWidth, Layout::WindowHeight}, "");
        // In the order a screen reader reads the menu: its free texts, its items, the frame's stops
        // in the keyboard's order.
        for (size_t i = 0; i < FShot.Texts.size(); ++i)
            Text("text", "x" + std::to_string(i + 1), FShot.Texts[i]);
        for (const TShotItem& item : FShot.Items)
            Item(item);
        // The description box, filled by the site's script under the pointer and the focus.
        FHtml += R"(<div class="description" id="box" aria-live="polite"></div>)"
                 "\n";
        // Box and Font both end with a semicolon, so declarations can be joined in any number.
        FStyle += "#box{" + Box(FShot.DescriptionBox) + Font(FShot.DescriptionFont) + "}\n";
        // The keyboard's focus shows as the menu's outline: a line of its colour around the
        // stop's box and one of the halo's around that.
        const std::string ring = "{outline:1px solid " + CssColour(FShot.FocusColor) +
                                 ";outline-offset:0;box-shadow:0 0 0 2px " + CssColour(FShot.FocusHalo) + "}\n";
        // An item's outline goes around its pictures, a frame link's around the link itself, as
        // that one has its box from the stylesheet.
        FStyle += ".item:focus-visible .picture,.item:focus-visible .hover,.link:focus-visible" + ring;
        // Pointers are sorted, not the links: the shot stays untouched, and each pointer still
        // tells the link's position in it.
        std::vector<const TShotLink*> links;
        links.reserve(FShot.Links.size());
        for (const TShotLink& link : FShot.Links)
            links.push_back(&link);
        // Links with equal places keep the shot's order, and those that are no keyboard stop, at
        // -1, come first.
        std::stable_sort(links.begin(), links.end(),
                         [](const TShotLink* a, const TShotLink* b) { return a->FocusPlace < b->FocusPlace; });
        // The id counts the link's position in the shot, not its turn here: if the second link has
        // the earlier focus place, k2 is written before k1. This loop must end before the one
        // below, since Link too can raise FDescriptionLines.
        for (const TShotLink* link : links)
            Link(*link, "k" + std::to_string(link - FShot.Links.data() + 1));
        // Each line of the box where the menu's box shows it, for the longest description the page has.
        for (size_t i = 0; i < FDescriptionLines; ++i)
            FStyle += "#box .l" + std::to_string(i) + "{left:" + MenuPixels(FShot.DescriptionMargin) +
                      ";top:" + MenuPixels(int(i) * FShot.DescriptionFont.LineHeight) + "}\n";
        FHtml += "</main>\n";
        FHtml += PageFoot;
        return {FHtml, FStyle};
    }

private:
    static std::string Box(const Layout::TBox& box) {
        return "left:" + MenuPixels(box.Left) + ";top:" + MenuPixels(box.Top) + ";width:" + MenuPixels(box.Width) +
               ";height:" + MenuPixels(box.Height) + ";";
    }

    // Every property is written even when it is off. The same text gets a second rule for its
    // highlighted look, and a bold title that turns plain under the pointer would stay bold if
    // "normal" were left out.
    static std::string Font(const TShotFont& font) {
        std::string css = "font-size:" + MenuPixels(font.CharacterHeight) +
                          ";line-height:" + MenuPixels(font.LineHeight) + ";color:" + CssColour(font.Color) + ";";
        css += font.Bold ? "font-weight:bold;" : "font-weight:normal;";
        css += font.Italic ? "font-style:italic;" : "font-style:normal;";
        // Both decorations share one property, since a second declaration would replace the first:
        // underlined and struck out gives "text-decoration: underline line-through;".
        if (font.Underline || font.StrikeOut)
            css += std::string("text-decoration:") + (font.Underline ? " underline" : "") +
                   (font.StrikeOut ? " line-through" : "") + ";";
        else
            css += "text-decoration:none;";
        return css;
    }

    // Adds an image and the rule that places it. `kind` and `id` go into the HTML unescaped, so
    // they must be plain names, as the callers' are; `alt` is free text and is escaped.
    void Picture(const char* kind, const std::string& id, const TShotPicture& picture, const Layout::TBox& box,
                 const std::string& alt) {
        // One file for each scale: the first serves as src and 1x, the second as 2x.
        const std::array<std::string, 2> files = FContext.PictureFiles(picture);
        const std::string one = RelativeUrl(FContext.File, files[0]);
        const std::string two = RelativeUrl(FContext.File, files[1]);
        // Sized as shown, so nothing moves as the pictures come; the sharp one only where the
        // screen asks for it.
        FHtml += std::string("<img class=\"") + kind + "\" id=\"" + id + "\"" + Attribute("src", one) +
                 Attribute("srcset", one + " 1x, " + two + " 2x") + Attribute("width", std::to_string(box.Width)) +
                 Attribute("height", std::to_string(box.Height)) + Attribute("alt", alt) +
                 // What shows only under the pointer waits until the page is loaded.
                 (std::string_view(kind) == "hover" ? " loading=\"lazy\"" : "") + ">\n";
        // The width and height attributes hold the menu's plain pixels; this rule gives the same
        // box in lengths that shrink with the window.
        FStyle += "#" + id + "{" + Box(box) + "}\n";
    }

    // A label's lines, each where the menu draws it; the accelerator's character underlined.
    void Lines(const std::string& id, const std::vector<TLabelLine>& lines) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const TLabelLine& line = lines[i];
            const std::string lineId = id + "l" + std::to_string(i);
            FHtml += "<span id=\"" + lineId + "\">";
            // An underline that would run past the end of the text is dropped and the line written
            // whole. The check also keeps the substr calls below within the text, where a start
            // past the end would throw.
            if (line.UnderlineLength > 0 && line.UnderlineStart + line.UnderlineLength <= line.Text.size()) {
                // The text is cut first and escaped after, because the offsets count in the plain
                // text: in "A&B" with B underlined the start is 2, which would fall inside "&amp;"
                // once escaped.
                FHtml += HtmlText(line.Text.substr(0, line.UnderlineStart)) + "<u>" +
                         HtmlText(line.Text.substr(line.UnderlineStart, line.UnderlineLength)) + "</u>" +
                         HtmlText(line.Text.substr(line.UnderlineStart + line.UnderlineLength));
            } else {
                FHtml += HtmlText(line.Text);
            }
            FHtml += "</span>";
            FStyle += "#" + lineId + "{left:" + MenuPixels(line.Left) + ";top:" + MenuPixels(line.Top) + "}\n";
        }
    }

    // The outer element carries the box and the font, which its lines inherit; each line adds only
    // its own place.
    void Text(const char* kind, const std::string& id, const TShotText& text) {
        FHtml += std::string("<span class=\"") + kind + "\" id=\"" + id + "\">";
        Lines(id, text.Lines);
        FHtml += "</span>\n";
        FStyle += "#" + id + "{" + Box(text.Box) + Font(text.Font) + "}\n";
    }

    static std::string Joined(const std::vector<TLabelLine>& lines) {
        std::string text;
        for (const TLabelLine& line : lines)
            text += (text.empty() ? "" : " ") + line.Text;
        return text;
    }

    // The lines the description box shows for a stop, kept hidden for the script to show; named
    // by `id`.
    void DescriptionLines(const std::string& id, const std::vector<std::string>& lines) {
        // The script copies the child elements into the box, where the classes l0, l1 and on meet
        // the "#box .l0" rules. The line breaks between them are not elements and so are not
        // copied, but they keep the words of two lines apart when a screen reader reads the whole.
        FHtml += "<span" + Attribute("id", id) + " hidden>";
        for (size_t i = 0; i < lines.size(); ++i)
            FHtml += (i ? "\n" : "") + std::string("<span class=\"l") + std::to_string(i) + "\">" + HtmlText(lines[i]) +
                     "</span>";
        FHtml += "</span>\n";
        // Write makes its line rules from this maximum, so a description written after that loop
        // might have lines without a place.
        FDescriptionLines = std::max(FDescriptionLines, lines.size());
    }

    // Lines that are all blank count as no description, so such a stop gets no data-box for its
    // lines.
    static bool Described(const std::vector<std::string>& lines) {
        return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return !line.empty(); });
    }

    // What a screen reader is told of a stop, as the menu tells it: its name, and its description
    // in the hidden element `describedBy`.
    static std::string Spoken(const TAccessibleInfo& spoken, const std::string& describedBy) {
        // The caller must also write the element named by `describedBy` whenever the description
        // isn't empty, or the attribute points at nothing.
        return Attribute("aria-label", spoken.Name) +
               (spoken.Description.empty() ? std::string() : Attribute("aria-describedby", describedBy));
    }

    // Writes an item as a link when its target has a place, else as a span with the same id and
    // class, so that the hover rules and the script serve both. Pictures and title go inside it,
    // the hidden description after it.
    void Item(const TShotItem& item) {
        const std::string n = std::to_string(item.Number);
        const std::string place = FContext.TargetPlace(item.Target, FContext.Language);
        const bool linked = !place.empty();
        // The spoken name is used for a link that is a keyboard stop and has a name; otherwise the
        // picture's alternative text below has to name the item.
        const bool spoken = linked && item.FocusPlace >= 0 && !item.Spoken.Name.empty();
        const std::string id = "i" + n;
        const std::string d = "d" + n;
        // The box shows the description under the pointer, linked or not, as the menu does.
        const bool described = Described(item.Description);
        // The tag is left open here: the attributes that follow depend on the item, and the ">" is
        // added once they are all in.
        std::string open = linked ? R"(<a class="item" id=")" + id + "\"" + Href(Url(item.Target, place)) +
                                        (item.Target.Kind == TTargetKind::Download ? " download" : "")
                                  : R"(<span class="item" id=")" + id + "\"";
        if (spoken) open += Spoken(item.Spoken, d);
        if (described) open += Attribute("data-box", d);
        // A hint equal to the spoken name is left out, so that it isn't read twice.
        if (!item.Hint.empty() && !(spoken && item.Hint == item.Spoken.Name)) open += Attribute("title", item.Hint);
        FHtml += open + ">\n";
        // Named by the link as the menu names it, the picture says nothing more; else it is the
        // title or the hint.
        const std::string alt = spoken ? std::string() : item.Title ? Joined(item.Title->Lines) : item.Hint;
        // An item with nothing visible in the page area has an empty box; it gets no picture but
        // keeps its element and title.
        if (item.Box.Width > 0 && item.Box.Height > 0) Picture("picture", "p" + n, item.Normal, item.Box, alt);
        if (item.Hover && item.HoverBox.Width > 0 && item.HoverBox.Height > 0)
            Picture("hover", "h" + n, *item.Hover, item.HoverBox, "");
        if (item.Title) {
            Text("title", "t" + n, *item.Title);
            const std::string hovered = "#" + id + ":hover #t" + n;
            const std::string focused = "#" + id + ":focus-visible #t" + n;
            // With two ids in its selector this rule outranks the title's own "#t3" rule,
            // whichever comes first in the stylesheet.
            FStyle += hovered + "," + focused + "{" + Font(item.HoverTitleFont) + "}\n";
            // The highlighted look may be another size: the lines stand where the menu puts them then.
            for (size_t i = 0; i < item.HoverTitleLines.size() && i < item.Title->Lines.size(); ++i) {
                // The id is completed by appending: "#i3:hover #t3" and "l0" make "#i3:hover
                // #t3l0", the first line's span. Lines that only one of the two looks has get no
                // rule here.
                const std::string line = "l" + std::to_string(i);
                FStyle.append(hovered).append(line).append(",").append(focused).append(line);
                FStyle.append("{left:").append(MenuPixels(item.HoverTitleLines[i].Left));
                FStyle.append(";top:").append(MenuPixels(item.HoverTitleLines[i].Top)).append("}\n");
            }
        }
        FHtml += linked ? "</a>\n" : "</span>\n";
        // Written outside the link, so the text doesn't become part of it, and written if either
        // data-box or aria-describedby names it.
        if (described || (spoken && !item.Spoken.Description.empty())) DescriptionLines(d, item.Description);
    }

    // An address as it stands; a file of the site from this page.
    std::string Url(const TWebTarget& target, const std::string& place) const {
        return target.Kind == TTargetKind::Address ? place : RelativeUrl(FContext.File, place);
    }

    // Writes one stop of the frame: a flag when Language is set, else a link to its target. From
    // the id k2 come k2h for the hover picture, k2d for the box's lines and k2ds for the spoken
    // description.
    void Link(const TShotLink& link, const std::string& id) {
        // A flag's own Target is ignored: it leads to this same page, asked for in the flag's
        // language. With the stem "sub/page2" and language 2, TargetPlace gets "sub/page2" and 2.
        const TWebTarget target = link.Language ? TWebTarget{TTargetKind::Page, FContext.Stem, ""} : link.Target;
        const std::string place = FContext.TargetPlace(target, link.Language ? link.Language : FContext.Language);
        // Nothing has been written yet, so a link without a place leaves no trace but a gap in the
        // numbers.
        if (place.empty()) return;
        const std::string d = id + "d";
        const bool boxed = Described(link.Description);
        std::string open = R"(<a class="link" id=")" + id + "\"" + Href(Url(target, place)) +
                           (target.Kind == TTargetKind::Download ? " download" : "");
        // A flag is named in its own language.
        if (link.Language) {
            const std::string tag = LanguageTag(link.Language);
            open += Attribute("lang", tag) + Attribute("hreflang", tag);
        }
        // The spoken description has an element of its own, as its text may differ from the lines
        // the box shows.
        open += Spoken(link.Spoken, d + "s");
        if (boxed) open += Attribute("data-box", d);
        // The hint, unless it says only what the name says.
        if (!link.Hint.empty() && link.Hint != link.Spoken.Name) open += Attribute("title", link.Hint);
        FHtml += open + ">";
        FStyle += "#" + id + "{" + Box(link.Box) + "}\n";
        // Placed from the link's own corner, because the picture stands inside the link; an item's
        // pictures take their places from the window.
        if (link.Hover) Picture("hover", id + "h", *link.Hover, {0, 0, link.Box.Width, link.Box.Height}, "");
        FHtml += "</a>\n";
        if (boxed) DescriptionLines(d, link.Description);
        if (!link.Spoken.Description.empty()) {
            // Starting with one empty line, each line break opens another: "a\nb" gives two lines,
            // and a text without a break gives one.
            std::vector<std::string> lines(1);
            for (const char c : link.Spoken.Description)
                if (c == '\n')
                    lines.emplace_back();
                else
                    lines.back() += c;
            DescriptionLines(d + "s", lines);
        }
    }

    // Held by reference: the shot and the context must outlive the writer, as they do in
    // WritePage's single expression.
    const TPageShot& FShot;
    const TPageContext& FContext;
    std::string FHtml;
    std::string FStyle;
    // The most lines a description of the page has.
    size_t FDescriptionLines = 0;
};

} // namespace

TPageFiles WritePage(const TPageShot& shot, const TPageContext& context) {
    return TPageWriter(shot, context).Write();
}

std::string MenuPixels(int pixels) {
    // 40 gives "calc(40*var(--u))". The number has no unit, so --u must itself be a length.
    return "calc(" + std::to_string(pixels) + "*var(--u))";
}

std::string CssColour(TColor color) {
    // A system colour is first turned into its actual value, so the bytes taken below are real
    // colour parts.
    color = ColorToRGB(color);
    char text[8];
    // Red is in the lowest byte, so the order is turned round: 0x00FF8000 gives "#0080ff". Each
    // mask keeps a part to two digits, and "#", six digits and the closing zero fill the eight
    // bytes exactly.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned(color & 0xFF), unsigned((color >> 8) & 0xFF),
                  unsigned((color >> 16) & 0xFF));
    return text;
}

// Opens the document up to and including the body tag; the caller adds the content and then
// PageFoot. Paths are given below the site's root and made relative to `fromFile`.
std::string PageHead(const std::string& languageTag, const std::string& title, const std::string& fromFile,
                     const std::vector<std::string>& styles, const std::string& icon, const std::string& head) {
    // The script compares the browser's languages with this lang attribute, so index.html needs
    // its tag here to be recognised as already in the right language.
    std::string html = "<!DOCTYPE html>\n<html" +
                       (languageTag.empty() ? std::string() : Attribute("lang", languageTag)) +
                       ">\n<head>\n<meta charset=\"utf-8\">\n";
    // A policy in a meta element governs what comes after it, so it has to stand before the
    // stylesheets, the icon and the script.
    html += "<meta http-equiv=\"Content-Security-Policy\"" + Attribute("content", ContentPolicy) + ">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    html += "<title>" + HtmlText(title) + "</title>\n";
    for (const std::string& style : styles)
        html += "<link rel=\"stylesheet\"" + Href(RelativeUrl(fromFile, style)) + ">\n";
    if (!icon.empty()) html += "<link rel=\"icon\"" + Href(RelativeUrl(fromFile, icon)) + ">\n";
    // Inserted as it stands: `head` must already be HTML with its values escaped, as Write builds
    // it.
    html += head;
    html += "</head>\n<body>\n";
    return html;
}

} // namespace Web

namespace Web {

const std::string& SiteScriptText() {
    // For a Polish index.html and a browser asking for fr-FR, en-GB and pl, "fr" matches nothing
    // and "en" sends the visitor on if English is offered; with pl first the loop stops and the
    // page stays. location.replace keeps index.html out of the history, so going back doesn't
    // redirect again. In the box the stop under the pointer wins over the focused one, which
    // returns when the pointer leaves.
    static const std::string Script = R"js(// The site's one script. Every page works without it but for these two:
// - the description box shows the description of the stop under the pointer or the keyboard's
//   focus, with the menu's lines, and empties when the pointer and the focus leave;
// - index.html sends the visitor on to the main page in the first of the browser's languages
//   that the disc offers (its <link rel="alternate" hreflang> elements), staying on its own.
"use strict";
(function () {
  var root = document.documentElement;
  var offered = document.querySelectorAll('link[rel="alternate"][hreflang]');
  if (offered.length) {
    var wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    for (var i = 0; i < wanted.length; i++) {
      var tag = String(wanted[i] || "").toLowerCase().split("-")[0];
      if (tag === root.lang) break;
      for (var j = 0; j < offered.length; j++)
        if (offered[j].hreflang.toLowerCase() === tag) {
          location.replace(offered[j].href);
          return;
        }
    }
  }

  var box = document.getElementById("box");
  if (!box) return;
  var hovered = null;
  var focused = null;
  var shown = null;
  function show(stop) {
    if (stop === shown) return;
    shown = stop;
    var lines = stop && document.getElementById(stop.getAttribute("data-box"));
    var copies = [];
    if (lines)
      for (var k = 0; k < lines.children.length; k++) copies.push(lines.children[k].cloneNode(true));
    box.replaceChildren.apply(box, copies);
  }
  function update() {
    show(hovered || focused);
  }
  var stops = document.querySelectorAll(".item, .link");
  for (var s = 0; s < stops.length; s++) {
    var stop = stops[s];
    stop.addEventListener("mouseenter", function () {
      hovered = this;
      update();
    });
    stop.addEventListener("mouseleave", function () {
      if (hovered === this) hovered = null;
      update();
    });
    stop.addEventListener("focus", function () {
      focused = this.matches(":focus-visible") ? this : null;
      update();
    });
    stop.addEventListener("blur", function () {
      if (focused === this) focused = null;
      update();
    });
  }
  // The pictures that show under the pointer come once the page has loaded, so that the first
  // hover finds them there.
  window.addEventListener("load", function () {
    var later = document.querySelectorAll('img[loading="lazy"]');
    for (var p = 0; p < later.length; p++) later[p].loading = "eager";
  });
  // Back to a page from the browser's history: at rest.
  window.addEventListener("pageshow", function () {
    hovered = focused = null;
    update();
  });
})();
)js";
    return Script;
}

} // namespace Web
