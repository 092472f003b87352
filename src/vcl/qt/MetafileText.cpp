// The metafile player: text.

#include "vcl/qt/MetafilePlayer.h"

#include "vcl/graphics/Font.h"
#include "vcl/qt/MetafileToQt.h"
#include "vcl/qt/QtBridge.h"

#include "platform/CodePages.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Metafile::Detail {

namespace {

constexpr double MaxFontPixels = 2048;

QString TextOf(const TText& t, int charset) {
    if (t.Wide) return ToQString(t.Unicode);
    bool ascii = std::all_of(t.Bytes.begin(), t.Bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
    if (ascii || charset == 2) return QString::fromLatin1(t.Bytes.data(), qsizetype(t.Bytes.size()));
    // Cyrillic and central European text have their code pages; other 8-bit text is taken as
    // the system's ANSI code page.
    const int codePage = charset == RUSSIAN_CHARSET      ? Platform::CodePageCyrillic
                         : charset == EASTEUROPE_CHARSET ? Platform::CodePageCentralEurope
                                                         : Platform::AnsiCodePage();
    return QString::fromStdString(Platform::AnsiToUtf8(t.Bytes, codePage));
}

} // namespace

// Where the characters go along the baseline, in pixels of the painter's coordinates.
struct TPlayer::TTextLine {
    std::vector<double> Positions; // of each character, when the file gives the advances
    double Width = 0;
    double X = 0, Y = 0; // the start, from the reference point by the text alignment
    std::uint32_t Align = 0;
    double Ascent = 0, Height = 0; // of the font, for the opaque background
};

void TPlayer::TextOp(const TOpRec& op) {
    if (!Drawable() || S.InPath) return;
    const TText& t = D.Texts[op.Data];
    const TGdiObject& f = *S.Font;
    const QString text = TextOf(t, f.Charset);
    // The text stays upright and unmirrored whatever the mapping; only its size follows it.
    QTransform linear(FMap.m11(), FMap.m12(), FMap.m21(), FMap.m22(), 0, 0);
    if (linear.determinant() < 0) linear = QTransform::fromScale(1, -1) * linear;
    const double scale = std::sqrt(std::abs(linear.determinant()));
    const double height = f.Height == 0 ? 12.0 : f.Height < 0 ? -double(f.Height) : f.Height * 7.0 / 8;
    const double pixels = height * scale;
    if (!(pixels >= 1) || pixels > MaxFontPixels) return;
    const QFont font = TextFont(f, pixels);
    const QFontMetricsF fm(font);

    const QPointF ref = (S.TextAlign & TaUpdateCp) ? S.Cur : ToQPointF(t.Reference);
    const QPointF origin = FMap.map(ref);
    // In text space one unit is one pixel of the painter's coordinates.
    QTransform textSpace = QTransform::fromScale(1 / scale, 1 / scale) * linear;
    if (f.Escapement != 0) textSpace = QTransform().rotate(-double(f.Escapement) / 10.0) * textSpace;
    textSpace *= QTransform::fromTranslate(origin.x(), origin.y());
    // Text squeezed or stretched far out of shape is unreadable, and Qt's glyph cache fails on it.
    const double sx = std::hypot(textSpace.m11(), textSpace.m12()), sy = std::hypot(textSpace.m21(), textSpace.m22());
    if (std::max(sx, sy) > 64 || std::min(sx, sy) < 1.0 / 64) return;
    // Glyphs are drawn as outlines under any transform but a plain move, so that no glyph image
    // is made for a distorted font.
    const bool outlines =
        std::abs(sx - 1) > 0.01 || std::abs(sy - 1) > 0.01 || textSpace.m12() != 0 || textSpace.m21() != 0;

    const TTextLine line = LayOut(t, text, fm, scale);
    PaintText(t, text, font, line, textSpace, outlines);
    if (S.TextAlign & TaUpdateCp) {
        const double advance = line.Align == TaRight ? -line.Width : line.Align == TaCenter ? 0 : line.Width;
        S.Cur = ref + QPointF(advance / scale, 0);
    }
}

QFont TPlayer::TextFont(const TGdiObject& f, double pixels) const {
    TFont vf;
    vf.SetName(f.Face);
    vf.SetStyle((f.Weight >= 600 ? fsBold : 0) | (f.Italic ? fsItalic : 0) | (f.Underline ? fsUnderline : 0) |
                (f.StrikeOut ? fsStrikeOut : 0));
    QFont font = ToQFont(vf);
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TPlayer::TTextLine TPlayer::LayOut(const TText& t, const QString& text, const QFontMetricsF& fm, double scale) const {
    TTextLine line;
    if (!t.Dx.empty()) {
        line.Positions.reserve(size_t(text.size()));
        for (qsizetype i = 0; i < text.size(); ++i) {
            line.Positions.push_back(line.Width);
            line.Width += (size_t(i) < t.Dx.size() ? t.Dx[size_t(i)] : 0) * scale;
        }
    } else {
        line.Width = fm.horizontalAdvance(text);
    }
    line.Align = S.TextAlign & TaCenter;
    if (line.Align == TaCenter)
        line.X = -line.Width / 2;
    else if (line.Align == TaRight)
        line.X = -line.Width;
    const std::uint32_t v = S.TextAlign & TaBaseline;
    line.Y = v == TaBaseline ? 0 : v == TaBottom ? -fm.descent() : fm.ascent();
    line.Ascent = fm.ascent();
    line.Height = fm.height();
    return line;
}

void TPlayer::PaintText(const TText& t, const QString& text, const QFont& font, const TTextLine& line,
                        const QTransform& textSpace, bool outlines) {
    P.save();
    Compose();
    if (t.Options & (EtoOpaque | EtoClipped)) {
        UseTransform();
        const QRectF box = QRectF(QPointF(t.Box.Left, t.Box.Top), QPointF(t.Box.Right, t.Box.Bottom)).normalized();
        if (t.Options & EtoOpaque) P.fillRect(box, Rgb(S.BkColor));
        if (t.Options & EtoClipped) P.setClipRect(box, Qt::IntersectClip);
    }
    P.setTransform(textSpace * FBase);
    if (S.BkMode == BkOpaque && !(t.Options & EtoOpaque))
        P.fillRect(QRectF(line.X, line.Y - line.Ascent, line.Width, line.Height), Rgb(S.BkColor));
    const QColor color = S.Rop2 == R2Black   ? QColor(Qt::black)
                         : S.Rop2 == R2White ? QColor(Qt::white)
                                             : Rgb(S.TextColor);
    QPainterPath glyphs;
    auto draw = [&](const QPointF& at, const QString& s) {
        if (outlines)
            glyphs.addText(at, font, s);
        else
            P.drawText(at, s);
    };
    P.setFont(font);
    P.setPen(color);
    if (line.Positions.empty()) {
        draw(QPointF(line.X, line.Y), text);
    } else {
        for (qsizetype i = 0; i < text.size(); ++i)
            draw(QPointF(line.X + line.Positions[size_t(i)], line.Y), QString(text[i]));
    }
    if (outlines) P.fillPath(glyphs, color);
    P.restore();
}

} // namespace Metafile::Detail
