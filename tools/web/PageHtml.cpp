#include "web/PageHtml.h"

#include "web/HtmlText.h"

#include <cstdio>

namespace Web {

namespace {

std::string Attribute(const char* name, const std::string& utf8) {
    return std::string(" ") + name + "=\"" + HtmlText(utf8) + "\"";
}

// A URL is written as an attribute like any text: its quotes and ampersands escaped.
std::string Href(const std::string& url) {
    return Attribute("href", url);
}

class TPageWriter {
public:
    TPageWriter(const TPageShot& shot, const TPageContext& context) : FShot(shot), FContext(context) {}

    TPageFiles Write() {
        const std::string icon = FContext.PictureFiles(FShot.Icon)[0];
        FHtml = PageHead(FContext.LanguageTag, FShot.Title, FContext.File, {SiteStyle, FContext.Style}, icon);
        FHtml += "<div class=\"menu\">\n";
        Picture("chrome", "w", FShot.Chrome, {0, 0, Layout::WindowWidth, Layout::WindowHeight}, "");
        for (const TShotItem& item : FShot.Items)
            Item(item);
        for (size_t i = 0; i < FShot.Texts.size(); ++i)
            Text("text", "x" + std::to_string(i + 1), FShot.Texts[i]);
        for (size_t i = 0; i < FShot.Links.size(); ++i)
            Link(FShot.Links[i], "k" + std::to_string(i + 1));
        FHtml += "</div>\n";
        FHtml += PageFoot;
        return {FHtml, FStyle};
    }

private:
    static std::string Box(const Layout::TBox& box) {
        return "left:" + MenuPixels(box.Left) + ";top:" + MenuPixels(box.Top) + ";width:" + MenuPixels(box.Width) +
               ";height:" + MenuPixels(box.Height) + ";";
    }

    static std::string Font(const TShotFont& font) {
        std::string css = "font-size:" + MenuPixels(font.CharacterHeight) +
                          ";line-height:" + MenuPixels(font.LineHeight) + ";color:" + CssColour(font.Color) + ";";
        css += font.Bold ? "font-weight:bold;" : "font-weight:normal;";
        css += font.Italic ? "font-style:italic;" : "font-style:normal;";
        if (font.Underline || font.StrikeOut)
            css += std::string("text-decoration:") + (font.Underline ? " underline" : "") +
                   (font.StrikeOut ? " line-through" : "") + ";";
        else
            css += "text-decoration:none;";
        return css;
    }

    void Picture(const char* kind, const std::string& id, const TShotPicture& picture, const Layout::TBox& box,
                 const std::string& alt) {
        const std::array<std::string, 2> files = FContext.PictureFiles(picture);
        const std::string one = RelativeUrl(FContext.File, files[0]);
        const std::string two = RelativeUrl(FContext.File, files[1]);
        FHtml += std::string("<img class=\"") + kind + "\" id=\"" + id + "\"" + Attribute("src", one) +
                 Attribute("srcset", one + " 1x, " + two + " 2x") + Attribute("alt", alt) + ">\n";
        FStyle += "#" + id + "{" + Box(box) + "}\n";
    }

    // A label's lines, each where the menu draws it; the accelerator's character underlined.
    void Lines(const std::string& id, const std::vector<TLabelLine>& lines) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const TLabelLine& line = lines[i];
            const std::string lineId = id + "l" + std::to_string(i);
            FHtml += "<span id=\"" + lineId + "\">";
            if (line.UnderlineLength > 0 && line.UnderlineStart + line.UnderlineLength <= line.Text.size()) {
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

    void Item(const TShotItem& item) {
        const std::string n = std::to_string(item.Number);
        const std::string place = FContext.TargetPlace(item.Target, FContext.Language);
        const bool linked = !place.empty();
        const std::string id = "i" + n;
        std::string open = linked ? R"(<a class="item" id=")" + id + "\"" + Href(Url(item.Target, place)) +
                                        (item.Target.Kind == TTargetKind::Download ? " download" : "")
                                  : R"(<span class="item" id=")" + id + "\"";
        if (!item.Hint.empty()) open += Attribute("title", item.Hint);
        FHtml += open + ">\n";
        const std::string alt = item.Title ? Joined(item.Title->Lines) : item.Hint;
        if (item.Box.Width > 0 && item.Box.Height > 0) Picture("picture", "p" + n, item.Normal, item.Box, alt);
        if (item.Hover && item.HoverBox.Width > 0 && item.HoverBox.Height > 0)
            Picture("hover", "h" + n, *item.Hover, item.HoverBox, "");
        if (item.Title) {
            Text("title", "t" + n, *item.Title);
            const std::string hovered = "#" + id + ":hover #t" + n;
            const std::string focused = "#" + id + ":focus #t" + n;
            FStyle += hovered + "," + focused + "{" + Font(item.HoverTitleFont) + "}\n";
            // The highlighted look may be another size: the lines stand where the menu puts them then.
            for (size_t i = 0; i < item.HoverTitleLines.size() && i < item.Title->Lines.size(); ++i) {
                const std::string line = "l" + std::to_string(i);
                FStyle.append(hovered).append(line).append(",").append(focused).append(line);
                FStyle.append("{left:").append(MenuPixels(item.HoverTitleLines[i].Left));
                FStyle.append(";top:").append(MenuPixels(item.HoverTitleLines[i].Top)).append("}\n");
            }
        }
        if (!item.Description.empty()) {
            const std::string d = "d" + n;
            FHtml += R"(<span class="description" id=")" + d + "\">";
            for (size_t i = 0; i < item.Description.size(); ++i) {
                const std::string lineId = d + "l" + std::to_string(i);
                FHtml += "<span id=\"" + lineId + "\">" + HtmlText(item.Description[i]) + "</span>";
                FStyle += "#" + lineId + "{left:" + MenuPixels(FShot.DescriptionMargin) +
                          ";top:" + MenuPixels(int(i) * FShot.DescriptionFont.LineHeight) + "}\n";
            }
            FHtml += "</span>\n";
            FStyle += "#" + d + "{" + Box(FShot.DescriptionBox) + Font(FShot.DescriptionFont) + "}\n";
        }
        FHtml += linked ? "</a>\n" : "</span>\n";
    }

    // An address as it stands; a file of the site from this page.
    std::string Url(const TWebTarget& target, const std::string& place) const {
        return target.Kind == TTargetKind::Address ? place : RelativeUrl(FContext.File, place);
    }

    void Link(const TShotLink& link, const std::string& id) {
        const TWebTarget target = link.Language ? TWebTarget{TTargetKind::Page, FContext.Stem, ""} : link.Target;
        const std::string place = FContext.TargetPlace(target, link.Language ? link.Language : FContext.Language);
        if (place.empty()) return;
        FHtml += R"(<a class="link" id=")" + id + "\"" + Href(Url(target, place)) +
                 (target.Kind == TTargetKind::Download ? " download" : "") + Attribute("aria-label", link.Name) +
                 Attribute("title", link.Name) + ">";
        FStyle += "#" + id + "{" + Box(link.Box) + "}\n";
        if (link.Hover) Picture("hover", id + "h", *link.Hover, {0, 0, link.Box.Width, link.Box.Height}, "");
        FHtml += "</a>\n";
    }

    const TPageShot& FShot;
    const TPageContext& FContext;
    std::string FHtml;
    std::string FStyle;
};

} // namespace

TPageFiles WritePage(const TPageShot& shot, const TPageContext& context) {
    return TPageWriter(shot, context).Write();
}

std::string MenuPixels(int pixels) {
    return "calc(" + std::to_string(pixels) + "*var(--u))";
}

std::string CssColour(TColor color) {
    color = ColorToRGB(color);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned(color & 0xFF), unsigned((color >> 8) & 0xFF),
                  unsigned((color >> 16) & 0xFF));
    return text;
}

std::string PageHead(const std::string& languageTag, const std::string& title, const std::string& fromFile,
                     const std::vector<std::string>& styles, const std::string& icon) {
    std::string html = "<!DOCTYPE html>\n<html" +
                       (languageTag.empty() ? std::string() : Attribute("lang", languageTag)) +
                       ">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta http-equiv=\"Content-Security-Policy\"" + Attribute("content", ContentPolicy) + ">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    html += "<title>" + HtmlText(title) + "</title>\n";
    for (const std::string& style : styles)
        html += "<link rel=\"stylesheet\"" + Href(RelativeUrl(fromFile, style)) + ">\n";
    if (!icon.empty()) html += "<link rel=\"icon\"" + Href(RelativeUrl(fromFile, icon)) + ">\n";
    html += "</head>\n<body>\n";
    return html;
}

} // namespace Web
