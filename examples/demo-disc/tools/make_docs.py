#!/usr/bin/env python3
"""Writes the documents of the Velmora demo disc: the guide (PDF), the web page, the read-me
texts, the about pages, the sample tune and the installer placeholders.

Standard library only and deterministic. The about pages are 8-bit HTML in the code page their
meta tag names (Polish windows-1250, English and German windows-1252, Russian windows-1251); the
disc's own web page is UTF-8, since it shows all four languages at once.

    python3 tools/make_docs.py
"""

import math
import os
import struct

DISC = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

WEB = "www.velmora.test"
MAIL = "menu@velmora.test"
ADDRESS = ("Velmora Sp. z o.o.", "ul. Lipowa 12", "00-950 Warszawa")


def save(name, data):
    path = os.path.join(DISC, *name.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n")


# ---------------------------------------------------------------------------------------------
# The guide: a small hand-built PDF, one A4 page, with the base fonts every reader has.


def pdf_string(s):
    return "(" + s.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") + ")"


def guide_pdf():
    ops = []

    def rect(x, y, w, h, rgb):
        ops.append("%.3f %.3f %.3f rg %d %d %d %d re f" % (*[c / 255 for c in rgb], x, y, w, h))

    def text(x, y, font, size, s, rgb=(40, 48, 64)):
        ops.append(
            "BT /%s %d Tf %.3f %.3f %.3f rg %d %d Td %s Tj ET"
            % (font, size, *[c / 255 for c in rgb], x, y, pdf_string(s))
        )

    # Header band.
    rect(0, 742, 595, 100, (40, 86, 172))
    rect(0, 736, 595, 6, (92, 142, 224))
    text(56, 796, "F2", 26, "Velmora sample disc", (255, 255, 255))
    text(56, 770, "F1", 13, "User guide  \u2022  version 1.0", (220, 232, 250))

    y = 700
    sections = [
        (
            "What is on this disc",
            [
                "This disc shows what a Velmora start-up menu can do. Every page of the menu",
                "is a small text file in the folder Contents; the pictures beside them are",
                "ordinary bitmaps. Nothing on the disc is installed on your computer.",
            ],
        ),
        (
            "Using the menu",
            [
                "\u2022  Point at a picture: its description appears in the box under the page.",
                "\u2022  Click a picture or its title to open what it stands for.",
                "\u2022  The flags in the top bar switch the language: Polish, English, German, Russian.",
                "\u2022  The arrow in the top right corner leads back to the main page; the cross closes.",
                "\u2022  Drag the frame to move the window. F11 starts the menu afresh.",
            ],
        ),
        (
            "Pages of this disc",
            [
                "Main page       the eight pictures you see first",
                "Photo gallery   six landscapes, reached from the main page or the help page",
                "Help            a short summary of the controls, in four languages",
            ],
        ),
        (
            "Reading this guide",
            [
                "If your computer has no program for PDF documents, the menu offers to install",
                "one from the folder Install of the disc before it opens this guide.",
                "On this sample disc the installers are placeholders that install nothing.",
            ],
        ),
    ]
    for heading, lines in sections:
        text(56, y, "F2", 15, heading, (40, 86, 172))
        rect(56, y - 8, 483, 1, (200, 212, 232))
        y -= 28
        for line in lines:
            if "   " in line and not line.startswith("\u2022"):
                name, rest = line.split("   ", 1)
                text(72, y, "F2", 11, name)
                text(190, y, "F1", 11, rest.strip())
            else:
                text(72 if line.startswith("\u2022") else 56, y, "F1", 11, line)
            y -= 17
        y -= 18

    # Contact box.
    rect(56, y - 62, 483, 70, (240, 244, 251))
    rect(56, y - 62, 4, 70, (40, 86, 172))
    text(74, y - 14, "F2", 12, "Contact", (40, 86, 172))
    text(74, y - 32, "F1", 11, "%s  \u2022  %s  \u2022  %s" % ADDRESS)
    text(74, y - 49, "F1", 11, "Web: %s     E-mail: %s" % (WEB, MAIL))

    text(
        56,
        40,
        "F3",
        9,
        "Velmora sample disc. This document was written for the demonstration disc only.",
        (128, 138, 160),
    )

    content = ("\n".join(ops) + "\n").encode("cp1252")
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R /F2 6 0 R /F3 7 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"endstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Oblique /Encoding /WinAnsiEncoding >>",
        b"<< /Title (Velmora sample disc - User guide) /Author (Velmora) /Subject (Demonstration disc) "
        b"/CreationDate (D:20240101120000Z) >>",
    ]
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for n, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % n + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for off in offsets:
        out += b"%010d 00000 n \n" % off
    out += b"trailer\n<< /Size %d /Root 1 0 R /Info %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1,
        len(objects),
        xref,
    )
    save("Docs/guide.pdf", bytes(out))


# ---------------------------------------------------------------------------------------------
# Web pages.

STYLE = """
  body { margin: 0; background: #f6f8fc; color: #22304a; font: 15px/1.55 Verdana, "DejaVu Sans", Arial, sans-serif; }
  header { background: linear-gradient(#5c8ee0, #2856ac); color: #fff; padding: 28px 48px 24px; }
  header h1 { margin: 0; font-size: 28px; letter-spacing: 0.5px; }
  header p { margin: 4px 0 0; color: #dce8fa; }
  main { max-width: 720px; margin: 0 auto; padding: 12px 48px 40px; }
  h2 { color: #2856ac; font-size: 19px; border-bottom: 1px solid #c8d4e8; padding-bottom: 4px; margin-top: 30px; }
  a { color: #2856ac; }
  .card { background: #fff; border: 1px solid #dde4f2; border-radius: 10px; padding: 4px 20px 10px; margin-top: 18px; }
  .contact { background: #eef2fa; border-left: 4px solid #2856ac; padding: 10px 18px; margin-top: 28px; }
  footer { color: #8a94aa; font-size: 12px; text-align: center; padding: 20px; }
"""


def html_page(lang, charset, title, subtitle, body):
    return (
        "<!DOCTYPE html>\n"
        f'<html lang="{lang}">\n<head>\n'
        f'<meta http-equiv="Content-Type" content="text/html; charset={charset}">\n'
        f"<title>{title}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n"
        f"<header><h1>{title}</h1><p>{subtitle}</p></header>\n"
        f"<main>\n{body}\n</main>\n"
        f'<footer>Velmora &middot; <a href="http://{WEB}/">{WEB}</a> &middot; <a href="mailto:{MAIL}">{MAIL}</a></footer>\n'
        "</body>\n</html>\n"
    )


def contact(heading):
    return (
        f'<div class="contact"><strong>{heading}</strong><br>\n'
        f"{ADDRESS[0]}<br>{ADDRESS[1]}<br>{ADDRESS[2]}<br>\n"
        f'<a href="http://{WEB}/">{WEB}</a> &middot; <a href="mailto:{MAIL}">{MAIL}</a></div>'
    )


ABOUT = {
    "pol": (
        "pl",
        "windows-1250",
        "O wydawcy",
        "Velmora &ndash; płyty, które same się przedstawiają",
        [
            "<h2>Kim jesteśmy</h2>",
            "<p>Velmora przygotowuje płyty z oprogramowaniem, dokumentacją i materiałami "
            "szkoleniowymi. Każda nasza płyta otwiera się przejrzystym menu w czterech językach, "
            "z którego jednym kliknięciem można uruchomić instalację, przeczytać dokument lub "
            "obejrzeć zdjęcia.</p>",
            "<h2>Ta płyta</h2>",
            "<p>To płyta przykładowa. Pokazuje wszystkie możliwości menu: flagi języków, przyciski "
            "w górnym pasku, obrazki z opisami, drugą stronę menu i dokumenty różnych rodzajów. "
            "Instalatory na tej płycie są tylko plikami zastępczymi.</p>",
            contact("Kontakt"),
        ],
    ),
    "eng": (
        "en",
        "windows-1252",
        "About Velmora",
        "Velmora &ndash; discs that introduce themselves",
        [
            "<h2>Who we are</h2>",
            "<p>Velmora prepares discs with software, documentation and training material. Every "
            "disc we make opens with a clear menu in four languages, from which one click starts an "
            "installation, opens a document or shows a gallery.</p>",
            "<h2>This disc</h2>",
            "<p>This is a sample disc. It shows everything the menu can do: language flags, buttons "
            "in the top bar, pictures with descriptions, a second page and documents of several "
            "kinds. The installers on this disc are placeholders only.</p>",
            contact("Contact"),
        ],
    ),
    "dou": (
        "de",
        "windows-1252",
        "Über Velmora",
        "Velmora &ndash; CDs, die sich selbst vorstellen",
        [
            "<h2>Wer wir sind</h2>",
            "<p>Velmora erstellt CDs mit Software, Dokumentation und Schulungsmaterial. Jede unserer "
            "CDs öffnet sich mit einem übersichtlichen Menü in vier Sprachen, in dem ein Klick genügt, "
            "um eine Installation zu starten, ein Dokument zu öffnen oder Fotos anzusehen.</p>",
            "<h2>Diese CD</h2>",
            "<p>Dies ist eine Beispiel-CD. Sie zeigt alles, was das Menü kann: Sprachflaggen, "
            "Schaltflächen in der oberen Leiste, Bilder mit Beschreibungen, eine zweite Seite und "
            "Dokumente verschiedener Art. Die Installationsprogramme auf dieser CD sind nur "
            "Platzhalter.</p>",
            contact("Kontakt"),
        ],
    ),
    "rus": (
        "ru",
        "windows-1251",
        "О компании Velmora",
        "Velmora &ndash; диски, которые представляют себя сами",
        [
            "<h2>Кто мы</h2>",
            "<p>Velmora выпускает диски с программами, документацией и учебными материалами. Каждый "
            "наш диск открывается понятным меню на четырёх языках: одним щелчком можно запустить "
            "установку, открыть документ или посмотреть фотографии.</p>",
            "<h2>Этот диск</h2>",
            "<p>Это демонстрационный диск. Он показывает все возможности меню: флаги языков, кнопки "
            "в верхней панели, картинки с описаниями, вторую страницу и документы разных видов. "
            "Программы установки на этом диске — лишь файлы-заглушки.</p>",
            contact("Контакты"),
        ],
    ),
}


def about_pages():
    for folder, (lang, charset, title, subtitle, body) in ABOUT.items():
        page = html_page(lang, charset, title, subtitle, "\n".join(body))
        save(f"page/{folder}/about.htm", crlf(page).encode(charset.replace("windows-", "cp")))


def index_page():
    sections = [
        (
            "pl",
            "Po polsku",
            "Ta strona jest zapisana na płycie i działa bez internetu.",
            "Przewodnik (PDF, po angielsku)",
            "Ważne uwagi",
            "czytaj.txt",
            "O wydawcy",
            "pol",
        ),
        (
            "en",
            "In English",
            "This page is stored on the disc and works without the internet.",
            "User guide (PDF)",
            "Read me first",
            "readme.txt",
            "About Velmora",
            "eng",
        ),
        (
            "de",
            "Auf Deutsch",
            "Diese Seite ist auf der CD gespeichert und funktioniert ohne Internet.",
            "Handbuch (PDF, englisch)",
            "Bitte lesen",
            "liesmich.txt",
            "Über Velmora",
            "dou",
        ),
        (
            "ru",
            "По-русски",
            "Эта страница записана на диске и работает без интернета.",
            "Руководство (PDF, на английском)",
            "Прочтите",
            "prochti.txt",
            "О компании Velmora",
            "rus",
        ),
    ]
    body = []
    for lang, heading, intro, guide, notes, notes_file, about, folder in sections:
        body.append(
            f'<div class="card" lang="{lang}"><h2>{heading}</h2><p>{intro}</p><ul>'
            f'<li><a href="guide.pdf">{guide}</a></li>'
            f'<li><a href="{notes_file}">{notes}</a></li>'
            f'<li><a href="../page/{folder}/about.htm">{about}</a></li></ul></div>'
        )
    body.append(contact("Velmora"))
    page = html_page(
        "en",
        "utf-8",
        "Velmora sample disc",
        "Pages on this disc &middot; Strony na płycie &middot; Seiten auf dieser CD &middot; Страницы на диске",
        "\n".join(body),
    )
    save("Docs/index.htm", crlf(page).encode("utf-8"))


# ---------------------------------------------------------------------------------------------
# Plain text documents. English is ASCII; the others are UTF-8 with a byte order mark, which
# text editors old and new recognise.

READMES = {
    "readme.txt": (
        "READ ME FIRST",
        [
            "Velmora sample disc, version 1.0",
            "",
            "This disc shows what a Velmora start-up menu can do. Start the menu,",
            "point at a picture to read about it, and click it to open it.",
            "",
            "Folders on this disc:",
            "  Contents   the pages of the menu and their pictures",
            "  Docs       the guide (PDF), a web page and these notes",
            "  Media      a short welcome tune",
            "  Install    installers (placeholders on this sample disc)",
            '  page       the "about" page in four languages',
            "",
            "Nothing is copied to your computer unless you start an installer.",
            "",
            "Contact: %s, %s, %s" % ADDRESS,
            "Web: %s   E-mail: %s" % (WEB, MAIL),
        ],
    ),
    "czytaj.txt": (
        "WAŻNE UWAGI",
        [
            "Płyta przykładowa Velmora, wersja 1.0",
            "",
            "Ta płyta pokazuje możliwości menu startowego Velmora. Uruchom menu,",
            "wskaż obrazek, aby przeczytać jego opis, i kliknij, aby go otworzyć.",
            "",
            "Foldery na płycie:",
            "  Contents   strony menu i ich obrazki",
            "  Docs       przewodnik (PDF), strona WWW i te uwagi",
            "  Media      krótka melodia powitalna",
            "  Install    instalatory (na tej płycie tylko pliki zastępcze)",
            "  page       strona „O wydawcy” w czterech językach",
            "",
            "Nic nie jest kopiowane na dysk, dopóki nie uruchomisz instalatora.",
            "",
            "Kontakt: %s, %s, %s" % ADDRESS,
            "WWW: %s   E-mail: %s" % (WEB, MAIL),
        ],
    ),
    "liesmich.txt": (
        "BITTE LESEN",
        [
            "Velmora-Beispiel-CD, Version 1.0",
            "",
            "Diese CD zeigt, was ein Velmora-Startmenü kann. Starten Sie das Menü,",
            "zeigen Sie auf ein Bild, um mehr zu erfahren, und klicken Sie es an, um es zu öffnen.",
            "",
            "Ordner auf dieser CD:",
            "  Contents   die Seiten des Menüs und ihre Bilder",
            "  Docs       das Handbuch (PDF), eine Webseite und diese Hinweise",
            "  Media      eine kurze Begrüßungsmelodie",
            "  Install    Installationsprogramme (auf dieser CD nur Platzhalter)",
            "  page       die Seite „Über Velmora“ in vier Sprachen",
            "",
            "Es wird nichts auf Ihren Computer kopiert, solange Sie keine Installation starten.",
            "",
            "Kontakt: %s, %s, %s" % ADDRESS,
            "Web: %s   E-Mail: %s" % (WEB, MAIL),
        ],
    ),
    "prochti.txt": (
        "ПРОЧТИТЕ",
        [
            "Демонстрационный диск Velmora, версия 1.0",
            "",
            "Этот диск показывает возможности стартового меню Velmora. Запустите меню,",
            "наведите указатель на картинку, чтобы прочитать описание, и щёлкните, чтобы открыть.",
            "",
            "Папки на диске:",
            "  Contents   страницы меню и их картинки",
            "  Docs       руководство (PDF), веб-страница и эти заметки",
            "  Media      короткая приветственная мелодия",
            "  Install    программы установки (на этом диске — заглушки)",
            "  page       страница «О компании» на четырёх языках",
            "",
            "На компьютер ничего не копируется, пока вы не запустите установку.",
            "",
            "Контакты: %s, %s, %s" % ADDRESS,
            "Веб: %s   E-mail: %s" % (WEB, MAIL),
        ],
    ),
}


def readmes():
    for name, (title, lines) in READMES.items():
        body = crlf("\n".join([title, "=" * len(title), ""] + lines) + "\n")
        data = body.encode("ascii") if name == "readme.txt" else b"\xef\xbb\xbf" + body.encode("utf-8")
        save("Docs/" + name, data)


# ---------------------------------------------------------------------------------------------
# Placeholders for installers: plain text that says what it stands for. Never meant to run.

PLACEHOLDERS = {
    "Install/setup.exe": 'the installer of the program on this disc (opened from the picture "Install")',
    "Install/arce505pol.exe": "the Polish installer of a PDF reader, offered before the guide opens when no PDF "
    "reader is installed and the menu speaks Polish",
    "Install/rp505enu.exe": "the English installer of a PDF reader, offered before the guide opens when no PDF "
    "reader is installed and the menu speaks English, German or Russian",
}


def placeholders():
    for name, what in PLACEHOLDERS.items():
        text = (
            "Velmora sample disc - placeholder file\n"
            "\n"
            f"This file stands for {what}.\n"
            "It is not a program: it installs nothing and is never meant to run.\n"
            "A real disc carries the real installer under this name.\n"
        )
        save(name, crlf(text).encode("ascii"))


# ---------------------------------------------------------------------------------------------
# The welcome tune: a soft three-note bell chime, 8-bit mono WAV.


def chime():
    rate = 11025
    length = int(rate * 1.7)
    notes = [(0.00, 659.26), (0.18, 783.99), (0.36, 1046.50), (0.54, 1318.51)]
    samples = []
    for i in range(length):
        t = i / rate
        v = 0.0
        for start, freq in notes:
            u = t - start
            if u < 0:
                continue
            env = (1 - math.exp(-u * 400)) * math.exp(-u * 3.2)
            v += env * (
                math.sin(2 * math.pi * freq * u)
                + 0.35 * math.sin(2 * math.pi * 2 * freq * u) * math.exp(-u * 6)
                + 0.12 * math.sin(2 * math.pi * 3.01 * freq * u) * math.exp(-u * 9)
            )
        fade = min(1.0, (length - i) / (rate * 0.15))
        samples.append(int(round(128 + 48 * v * fade)))
    data = bytes(max(0, min(255, s)) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate, 1, 8)
    header += b"data" + struct.pack("<I", len(data))
    save("Media/chime.wav", header + data)


if __name__ == "__main__":
    guide_pdf()
    index_page()
    about_pages()
    readmes()
    placeholders()
    chime()
