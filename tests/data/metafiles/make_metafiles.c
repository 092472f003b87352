/* Writes the metafile test pictures with libuemf's writer, not with our reader's code.
 * Not part of the build; run by hand from this folder after changing it:
 *
 *   cc -o /tmp/make_metafiles make_metafiles.c -luemf && /tmp/make_metafiles
 *
 * The reference device is 96 pixels per inch (960 pixels on 254 mm), so in the enhanced
 * metafiles one logical unit in MM_TEXT is one pixel of the picture, and the placeable Windows
 * metafiles use 1440 or 96 units per inch. Every picture is 96 x 72 pixels unless noted; the
 * tests know where each shape lies. */

#include <uemf.h>
#include <uwmf.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static EMFTRACK *et;
static EMFHANDLES *eht;
static WMFTRACK *wt;
static WMFHANDLES *wht;

static void Emf(char *rec) {
    if (!rec || emf_append((PU_ENHMETARECORD)rec, et, U_REC_FREE)) {
        fprintf(stderr, "emf record failed\n");
        exit(1);
    }
}

static void Wmf(char *rec) {
    if (!rec || wmf_append((U_METARECORD *)rec, wt, U_REC_FREE)) {
        fprintf(stderr, "wmf record failed\n");
        exit(1);
    }
}

static U_RECTL R(int l, int t, int r, int b) { return rectl_set(pointl_set(l, t), pointl_set(r, b)); }
static U_RECT16 R16(int l, int t, int r, int b) { return U_RECT16_set(point16_set(l, t), point16_set(r, b)); }

/* An enhanced metafile whose frame is w x h pixels at 96 per inch. */
static void EmfBegin(const char *name, int w, int h) {
    emf_start(name, 100000, 100000, &et);
    htable_create(64, 64, &eht);
    Emf(U_EMRHEADER_set(R(0, 0, w - 1, h - 1), R(0, 0, w * 2540 / 96, h * 2540 / 96), NULL, 0, NULL,
                        sizel_set(960, 960), sizel_set(254, 254), 0));
}

static void EmfEnd(void) {
    Emf(U_EMREOF_set(0, NULL, et));
    emf_finish(et, eht);
    emf_free(&et);
    htable_free(&eht);
}

static uint32_t EmfBrush(int r, int g, int b) {
    uint32_t ih;
    Emf(createbrushindirect_set(&ih, eht, logbrush_set(U_BS_SOLID, U_RGB(r, g, b), 0)));
    Emf(selectobject_set(ih, eht));
    return ih;
}

static void EmfBackground(void) {
    Emf(selectobject_set(U_NULL_PEN, eht));
    EmfBrush(255, 255, 255);
    Emf(U_EMRRECTANGLE_set(R(0, 0, 96, 72)));
}

/* A 2 x 2 bitmap, 24 bits: top row red, green; bottom row blue, yellow. Rows are stored bottom
 * first, each padded to 4 bytes. */
static PU_BITMAPINFO Quad(char **pixels, uint32_t *bytes) {
    static char px[] = {(char)255, 0, 0, 0, (char)255, (char)255, 0, 0, /* blue, yellow */
                        0, 0, (char)255, 0, (char)255, 0, 0, 0};        /* red, green */
    *pixels = px;
    *bytes = sizeof px;
    return bitmapinfo_set(bitmapinfoheader_set(2, 2, 1, 24, U_BI_RGB, sizeof px, 3780, 3780, 0, 0), NULL);
}

static void Shapes(void) {
    EmfBegin("shapes.emf", 96, 72);
    EmfBackground();
    EmfBrush(255, 0, 0);
    Emf(U_EMRRECTANGLE_set(R(8, 8, 40, 32)));
    EmfBrush(0, 160, 0);
    Emf(U_EMRELLIPSE_set(R(48, 8, 88, 40)));
    EmfBrush(0, 0, 255);
    U_POINT16 triangle[] = {{8, 44}, {40, 44}, {24, 68}};
    Emf(U_EMRPOLYGON16_set(R(8, 44, 40, 68), 3, triangle));
    uint32_t ih;
    Emf(createbrushindirect_set(&ih, eht, logbrush_set(U_BS_HATCHED, U_RGB(0, 0, 0), U_HS_CROSS)));
    Emf(selectobject_set(ih, eht));
    Emf(U_EMRSETBKMODE_set(U_OPAQUE));
    Emf(U_EMRSETBKCOLOR_set(U_RGB(255, 255, 0)));
    Emf(U_EMRRECTANGLE_set(R(48, 44, 88, 68)));
    EmfEnd();
}

/* Mapping modes, a clipping rectangle inside save and restore, and a world transform. */
static void Transforms(void) {
    EmfBegin("transforms.emf", 96, 72);
    EmfBackground();
    Emf(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    Emf(U_EMRSETWINDOWEXTEX_set(sizel_set(1000, 1000)));
    Emf(U_EMRSETVIEWPORTEXTEX_set(sizel_set(96, 72)));
    Emf(U_EMRSAVEDC_set());
    Emf(U_EMRINTERSECTCLIPRECT_set(R(0, 0, 500, 1000)));
    EmfBrush(255, 0, 0);
    Emf(U_EMRRECTANGLE_set(R(0, 0, 1000, 1000)));
    Emf(U_EMRRESTOREDC_set(-1));
    Emf(U_EMRSETWORLDTRANSFORM_set(xform_set(0.5f, 0, 0, 0.5f, 0, 0)));
    EmfBrush(0, 160, 0);
    Emf(U_EMRRECTANGLE_set(R(1000, 1000, 2000, 2000)));
    EmfEnd();
}

/* A path filled, a pie and a thick Bezier. */
static void Paths(void) {
    EmfBegin("paths.emf", 96, 72);
    EmfBackground();
    EmfBrush(0, 0, 255);
    Emf(U_EMRBEGINPATH_set());
    Emf(U_EMRMOVETOEX_set(pointl_set(8, 8)));
    Emf(U_EMRLINETO_set(pointl_set(56, 8)));
    Emf(U_EMRLINETO_set(pointl_set(32, 40)));
    Emf(U_EMRCLOSEFIGURE_set());
    Emf(U_EMRENDPATH_set());
    Emf(U_EMRFILLPATH_set(R(8, 8, 56, 40)));
    EmfBrush(255, 0, 0);
    /* From the east radial to the north one, counter-clockwise: the upper right quarter. */
    Emf(U_EMRPIE_set(R(60, 40, 92, 72), pointl_set(92, 56), pointl_set(76, 40)));
    uint32_t ih;
    Emf(createpen_set(&ih, eht, logpen_set(U_PS_SOLID, point32_set(6, 6), U_RGB(0, 160, 0))));
    Emf(selectobject_set(ih, eht));
    U_POINTL curve[] = {{8, 60}, {20, 48}, {36, 72}, {48, 60}};
    Emf(U_EMRPOLYBEZIER_set(R(8, 48, 48, 72), 4, curve));
    EmfEnd();
}

/* Bitmaps: the 2 x 2 quad stretched by StretchDIBits, and again by StretchBlt. */
static void Dib(void) {
    EmfBegin("dib.emf", 96, 72);
    EmfBackground();
    char *px;
    uint32_t bytes;
    PU_BITMAPINFO bmi = Quad(&px, &bytes);
    Emf(U_EMRSTRETCHDIBITS_set(R(8, 8, 48, 48), pointl_set(8, 8), pointl_set(40, 40), pointl_set(0, 0),
                               pointl_set(2, 2), U_DIB_RGB_COLORS, U_SRCCOPY, bmi, bytes, px));
    Emf(U_EMRSTRETCHBLT_set(R(56, 40, 88, 72), pointl_set(56, 40), pointl_set(32, 32), pointl_set(0, 0),
                            pointl_set(2, 2), xform_set(1, 0, 0, 1, 0, 0), U_RGB(255, 255, 255), U_DIB_RGB_COLORS,
                            U_SRCCOPY, bmi, bytes, px));
    free(bmi);
    EmfEnd();
}

static void EmfFont(int height, uint8_t charset) {
    uint16_t *face = U_Utf8ToUtf16le("Arial", 0, NULL);
    U_LOGFONT lf = logfont_set(height, 0, 0, 0, U_FW_NORMAL, 0, 0, 0, charset, U_OUT_DEFAULT_PRECIS,
                               U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, face);
    free(face);
    uint32_t ih;
    Emf(extcreatefontindirectw_set(&ih, eht, (char *)&lf, NULL));
    Emf(selectobject_set(ih, eht));
}

/* Unicode text on the top half; 8-bit Cyrillic text (two capital zhe) on the bottom half. */
static void Text(void) {
    EmfBegin("text.emf", 96, 72);
    EmfBackground();
    Emf(U_EMRSETBKMODE_set(U_TRANSPARENT));
    Emf(U_EMRSETTEXTCOLOR_set(U_RGB(0, 0, 0)));
    Emf(U_EMRSETTEXTALIGN_set(U_TA_TOP));
    EmfFont(-24, U_ANSI_CHARSET);
    uint16_t *text = U_Utf8ToUtf16le("HHHH", 0, NULL);
    /* libuemf's writer needs the advances; these are its estimate for the font. */
    uint32_t *dx = dx_set(-24, U_FW_NORMAL, 4);
    char *t = emrtext_set(pointl_set(8, 4), 4, 2, text, U_ETO_NONE, U_RCL_DEF, dx);
    Emf(U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1, 1, (PU_EMRTEXT)t));
    free(t);
    free(text);
    free(dx);
    EmfFont(-24, U_RUSSIAN_CHARSET);
    dx = dx_set(-24, U_FW_NORMAL, 2);
    t = emrtext_set(pointl_set(8, 40), 2, 1, "\xC6\xC6", U_ETO_NONE, U_RCL_DEF, dx);
    Emf(U_EMREXTTEXTOUTA_set(U_RCL_DEF, U_GM_COMPATIBLE, 1, 1, (PU_EMRTEXT)t));
    free(t);
    free(dx);
    EmfEnd();
}

/* 200 records of shapes, pens and brushes, for the benchmark. */
static void Busy(void) {
    EmfBegin("busy.emf", 96, 72);
    EmfBackground();
    int n = 4;
    for (int i = 0; n < 196; ++i) {
        uint32_t ih;
        Emf(createbrushindirect_set(&ih, eht, logbrush_set(U_BS_SOLID, U_RGB(i * 37 % 256, i * 71 % 256, i * 13 % 256), 0)));
        Emf(selectobject_set(ih, eht));
        const int x = i * 7 % 80, y = i * 11 % 60;
        switch (i % 3) {
        case 0: Emf(U_EMRRECTANGLE_set(R(x, y, x + 16, y + 12))); break;
        case 1: Emf(U_EMRELLIPSE_set(R(x, y, x + 16, y + 12))); break;
        default: {
            U_POINT16 p[] = {{x, y}, {x + 16, y + 2}, {x + 8, y + 12}, {x + 1, y + 9}};
            Emf(U_EMRPOLYGON16_set(R(x, y, x + 16, y + 12), 4, p));
        }
        }
        Emf(deleteobject_set(&ih, eht));
        n += 4;
    }
    EmfEnd();
}

static void WmfBegin(const char *name, double inchesX, double inchesY, unsigned dpi) {
    wmf_start(name, 100000, 100000, &wt);
    wmf_htable_create(64, 64, &wht);
    U_PAIRF *size = inchesX > 0 ? U_PAIRF_set((float)inchesX, (float)inchesY) : NULL;
    char *rec = U_WMRHEADER_set(size, dpi);
    if (!rec || wmf_header_append((U_METARECORD *)rec, wt, 1)) {
        fprintf(stderr, "wmf header failed\n");
        exit(1);
    }
    free(size);
}

static void WmfEnd(void) {
    Wmf(U_WMREOF_set());
    wmf_finish(wt);
    wmf_free(&wt);
    wmf_htable_free(&wht);
}

static void WmfBrush(int r, int g, int b) {
    uint32_t ih;
    Wmf(wcreatebrushindirect_set(&ih, wht, U_WLOGBRUSH_set(U_BS_SOLID, U_RGB(r, g, b), 0)));
    Wmf(wselectobject_set(ih, wht));
}

static void WmfNullPen(void) {
    uint32_t ih;
    Wmf(wcreatepenindirect_set(&ih, wht, U_PEN_set(U_PS_NULL, 0, U_RGB(0, 0, 0))));
    Wmf(wselectobject_set(ih, wht));
}

/* Clip-art as drawing programs export it: placeable, 1440 units per inch, anisotropic. The
 * shapes sit where those of shapes.emf do, at 15 units per pixel; the black square ring is a
 * poly-polygon whose inner square is a hole in alternate filling. */
static void Clipart(void) {
    WmfBegin("clipart.wmf", 1.0, 0.75, 1440);
    Wmf(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
    Wmf(U_WMRSETWINDOWEXT_set(point16_set(1440, 1080)));
    Wmf(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    WmfNullPen();
    WmfBrush(255, 255, 255);
    Wmf(U_WMRRECTANGLE_set(R16(0, 0, 1440, 1080)));
    WmfBrush(255, 0, 0);
    Wmf(U_WMRRECTANGLE_set(R16(120, 120, 600, 480)));
    WmfBrush(0, 160, 0);
    Wmf(U_WMRELLIPSE_set(R16(720, 120, 1320, 600)));
    WmfBrush(0, 0, 255);
    U_POINT16 triangle[] = {{120, 660}, {600, 660}, {360, 1020}};
    Wmf(U_WMRPOLYGON_set(3, triangle));
    WmfBrush(0, 0, 0);
    Wmf(U_WMRSETPOLYFILLMODE_set(U_ALTERNATE));
    uint16_t counts[] = {4, 4};
    U_POINT16 ring[] = {{720, 660}, {1320, 660}, {1320, 1020}, {720, 1020},
                        {870, 750}, {1170, 750}, {1170, 930}, {870, 930}};
    Wmf(U_WMRPOLYPOLYGON_set(2, counts, ring));
    WmfEnd();
}

/* Placeable at 96 units per inch: the 2 x 2 quad by StretchDIB, a pie, and 8-bit Cyrillic text. */
static void WmfMixed(void) {
    WmfBegin("mixed.wmf", 1.0, 0.75, 96);
    Wmf(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
    Wmf(U_WMRSETWINDOWEXT_set(point16_set(96, 72)));
    WmfNullPen();
    WmfBrush(255, 255, 255);
    Wmf(U_WMRRECTANGLE_set(R16(0, 0, 96, 72)));
    char *px;
    uint32_t bytes;
    PU_BITMAPINFO bmi = Quad(&px, &bytes);
    Wmf(U_WMRSTRETCHDIB_set(point16_set(8, 8), point16_set(40, 40), point16_set(0, 0), point16_set(2, 2),
                            U_DIB_RGB_COLORS, U_SRCCOPY, bmi, bytes, px));
    free(bmi);
    WmfBrush(255, 0, 0);
    Wmf(U_WMRPIE_set(point16_set(92, 56), point16_set(76, 40), R16(60, 40, 92, 72)));
    U_FONT *font = U_FONT_set(-24, 0, 0, 0, U_FW_NORMAL, 0, 0, 0, U_RUSSIAN_CHARSET, U_OUT_DEFAULT_PRECIS,
                              U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, "Arial");
    uint32_t ih;
    Wmf(wcreatefontindirect_set(&ih, wht, font));
    free(font);
    Wmf(wselectobject_set(ih, wht));
    Wmf(U_WMRSETBKMODE_set(U_TRANSPARENT));
    Wmf(U_WMRSETTEXTCOLOR_set(U_RGB(0, 0, 0)));
    Wmf(U_WMRSETTEXTALIGN_set(U_TA_TOP));
    Wmf(U_WMRTEXTOUT_set(point16_set(56, 4), "\xC6\xC6"));
    WmfEnd();
}

/* No placeable header: the size comes from the window, 192 x 72 units, one pixel each. */
static void Plain(void) {
    WmfBegin("plain.wmf", 0, 0, 96);
    Wmf(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
    Wmf(U_WMRSETWINDOWEXT_set(point16_set(192, 72)));
    WmfNullPen();
    WmfBrush(255, 0, 0);
    Wmf(U_WMRRECTANGLE_set(R16(0, 0, 96, 72)));
    WmfBrush(0, 0, 255);
    Wmf(U_WMRRECTANGLE_set(R16(96, 0, 192, 72)));
    WmfEnd();
}

int main(void) {
    Shapes();
    Transforms();
    Paths();
    Dib();
    Text();
    Busy();
    Clipart();
    WmfMixed();
    Plain();
    return 0;
}
