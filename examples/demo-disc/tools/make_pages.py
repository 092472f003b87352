#!/usr/bin/env python3
"""Writes the page definitions of the Velmora demo disc into ../Contents.

Page definitions are 8-bit text as on a disc of the period: CRLF line ends, Russian values (the
keys ending in Rus) in windows-1251, every other value in windows-1250. The menu draws language 4
with the Cyrillic code page and languages 1 to 3 with windows-1250, so each value is stored in
the bytes of the language that shows it.

    python3 tools/make_pages.py
"""

import os

DISC = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENTS = os.path.join(DISC, "Contents")

LANGS = ("Pol", "Eng", "Dou", "Rus")
CODEC = {"Pol": "cp1250", "Eng": "cp1250", "Dou": "cp1250", "Rus": "cp1251", "": "cp1250"}


# Colours in the page format's 0x00BBGGRR layout.
def colour(r, g, b):
    return "0x%02X%02X%02X" % (b, g, r)


PAGE_COLOUR = colour(246, 248, 252)  # the tile's own colour, see make_pictures.py
HEADING = colour(34, 58, 96)
SUBLINE = colour(84, 96, 122)
FOOTER = colour(128, 138, 160)

# Picture items are 112 x 84 bitmaps (the gallery's photographs 128 x 96): a card with a
# 4-pixel margin for its shadow or glow.
PIC_W, PIC_H, MARGIN = 112, 84, 4
PHOTO_W, PHOTO_H = 128, 96


class Page:
    def __init__(self, comment):
        self.lines = ["; " + line if line else ";" for line in comment.splitlines()]

    def section(self, name, *entries):
        """entries: (key, value) with an ASCII value, or (key, {lang: value}) for the four languages."""
        self.lines.append("")
        self.lines.append(f"[{name}]")
        for key, value in entries:
            if isinstance(value, dict):
                for lang in LANGS:
                    if lang in value:
                        self.lines.append((f"{key}{lang}", value[lang], lang))
            else:
                self.lines.append((key, str(value), ""))

    def write(self, name):
        out = bytearray()
        for line in self.lines:
            if isinstance(line, tuple):
                key, value, lang = line
                out += key.encode("ascii") + b"=" + value.encode(CODEC[lang]) + b"\r\n"
            else:
                out += line.encode("ascii") + b"\r\n"
        path = os.path.join(CONTENTS, *name.split("\\"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(bytes(out))


def L(pol, eng, dou, rus):
    return {"Pol": pol, "Eng": eng, "Dou": dou, "Rus": rus}


def form(page, *, back, flags, extra=()):
    entries = []
    if flags:
        entries += [("pol", 1), ("eng", 1), ("dou", 1), ("rus", 1)]
    entries += [("back", 1 if back else 0), ("bgColor", PAGE_COLOUR), ("bgBitmap", r"img\background.bmp")]
    page.section("FORM", *entries, *extra)


def text(page, n, top, left, size, col, words, bold=False, italic=False):
    entries = [("Top", top), ("Left", left), ("Size", size), ("Color", col)]
    if bold:
        entries.append(("Bold", 1))
    if italic:
        entries.append(("Italic", 1))
    entries.append(("Text", words["Eng"]))
    entries.append(("Text", words))
    page.section(f"TEXT{n}", *entries)


def image(page, n, left, top, item, title_pad):
    width, height = item.get("size", (PIC_W, PIC_H))
    entries = [
        ("Left", left),
        ("Top", top),
        ("Width", width),
        ("Height", height),
        ("Transparent", 1),
        ("Center", 1),
    ]
    entries += item.get("display", [])
    entries += item.get("pictures", [])
    entries += [
        ("Hint", item["hint"]["Eng"]),
        ("Hint", item["hint"]),
        ("Text", item["text"]["Eng"]),
        ("Text", item["text"]),
    ]
    if "verb" in item:
        entries.append(("ShellOperation", item["verb"]))
    if "target" in item:
        entries.append(("ShellFile", item["target"]))
    if "targets" in item:
        entries.append(("ShellFile", item["targets"]))
    if "parameters" in item:
        entries.append(("ShellParameters", item["parameters"]))
    if "title" in item:
        entries += [
            ("TitleLeft", -title_pad),
            ("TitleWidth", 2 * title_pad),
            ("TitleTop", item.get("title_top", -MARGIN + 3)),
            ("Title", item["title"]["Eng"]),
            ("Title", item["title"]),
        ]
    page.section(f"IMAGE{n}", *entries)


def pictures(stem):
    return [("Bitmap1", f"img\\{stem}.bmp"), ("Bitmap2", f"img\\{stem}_hover.bmp")]


def tool(page, n, picture, hint, target=None, targets=None, width=24):
    entries = []
    if width > 24:
        entries.append(("Width", width))
    entries += [("Bitmap", picture), ("ShowHint", 1), ("Hint", hint["Eng"]), ("Hint", hint)]
    if target:
        entries.append(("ShellFile", target))
    if targets:
        entries.append(("ShellFile", targets))
    page.section(f"TOOLBUTTON{n}", *entries)


README_TARGETS = L(r"Docs\czytaj.txt", r"Docs\readme.txt", r"Docs\liesmich.txt", r"Docs\prochti.txt")

TOOL_HINTS = {
    "help": L("Pomoc", "Help", "Hilfe", "Справка"),
    "photos": L("Galeria zdjęć", "Photo gallery", "Fotogalerie", "Фотогалерея"),
    "web": L("Strona WWW na płycie", "Web page on this disc", "Webseite auf dieser CD", "Веб-страница на диске"),
    "info": L("Ważne uwagi", "Read me first", "Bitte lesen", "Прочтите"),
}


def tool_bar(page, *names):
    for n, name in enumerate(names, 1):
        if name == "help":
            tool(page, n, r"img\tool_help.bmp", TOOL_HINTS[name], target=r"help\help.ini")
        elif name == "photos":
            tool(page, n, r"img\tool_photos.bmp", TOOL_HINTS[name], target=r"extras\extras.ini")
        elif name == "web":
            tool(page, n, r"img\tool_web.bmp", TOOL_HINTS[name], target=r"Docs\index.htm", width=48)
        elif name == "info":
            tool(page, n, r"img\tool_info.bmp", TOOL_HINTS[name], targets=README_TARGETS)


# ---------------------------------------------------------------------------------------------
# The main page.

MAIN_ITEMS = [
    {
        "pictures": pictures("guide"),
        "target": r"Docs\guide.pdf",
        "title": L("Przewodnik", "User guide", "Handbuch", "Руководство"),
        "hint": L(
            "Przewodnik po płycie (PDF)",
            "Guide to this disc (PDF)",
            "Handbuch zu dieser CD (PDF)",
            "Руководство по диску (PDF)",
        ),
        "text": L(
            "Przewodnik po płycie w formacie PDF (w języku angielskim).\\n"
            "Jeśli w systemie brak przeglądarki plików PDF, menu zaproponuje\\n"
            "jej instalację z tej płyty.",
            "A short guide to this disc as a PDF document.\\n"
            "If no PDF reader is installed, the menu offers to install one\\n"
            "from this disc first.",
            "Ein kurzes Handbuch zu dieser CD als PDF-Dokument (englisch).\\n"
            "Ist kein Programm für PDF-Dateien installiert, bietet das Menü\\n"
            "an, eines von dieser CD zu installieren.",
            "Краткое руководство по диску в формате PDF (на английском).\\n"
            "Если программа для чтения PDF не установлена, меню предложит\\n"
            "установить её с этого диска.",
        ),
    },
    {
        "pictures": pictures("web"),
        "target": r"Docs\index.htm",
        "title": L("Strona WWW", "Web page", "Webseite", "Веб-страница"),
        "hint": L("Otwórz w przeglądarce", "Open in your browser", "Im Browser öffnen", "Открыть в браузере"),
        "text": L(
            "Strona internetowa zapisana na płycie.\\n"
            "Otwiera się w przeglądarce i działa bez połączenia z internetem.",
            "A web page stored on this disc.\\nIt opens in your browser and needs no internet connection.",
            "Eine Webseite, die auf dieser CD gespeichert ist.\\n"
            "Sie öffnet sich im Browser und braucht keine Internetverbindung.",
            "Веб-страница, записанная на этом диске.\\n"
            "Она открывается в браузере и работает без подключения к интернету.",
        ),
    },
    {
        "pictures": [
            ("Bitmap1", r"img\readme_eng.bmp"),
            ("Bitmap2", r"img\readme_eng_hover.bmp"),
        ]
        + [(f"Bitmap{lang}1", f"img\\readme_{lang.lower()}.bmp") for lang in LANGS]
        + [(f"Bitmap{lang}2", f"img\\readme_{lang.lower()}_hover.bmp") for lang in LANGS],
        "targets": README_TARGETS,
        "title": L("Ważne uwagi", "Read me first", "Bitte lesen", "Прочтите"),
        "hint": L("Dokument tekstowy", "Plain text document", "Textdokument", "Текстовый документ"),
        "text": L(
            "Krótki dokument tekstowy z najważniejszymi informacjami o płycie.\\n"
            "Obrazek i dokument zależą od języka: wybierz inną flagę,\\n"
            "a zobaczysz inną wersję.",
            "A short plain text document with the essentials about this disc.\\n"
            "Its picture and its file depend on the language: choose another\\n"
            "flag to see another version.",
            "Ein kurzes Textdokument mit dem Wichtigsten zu dieser CD.\\n"
            "Bild und Datei hängen von der Sprache ab: Wählen Sie eine andere\\n"
            "Flagge, um eine andere Fassung zu sehen.",
            "Короткий текстовый документ с самым важным о диске.\\n"
            "Картинка и файл зависят от языка: выберите другой флаг,\\n"
            "и вы увидите другую версию.",
        ),
    },
    {
        "pictures": pictures("install"),
        "verb": "open",
        "target": r"Install\setup.exe",
        "parameters": "/lang=auto",
        "title": L("Instalacja", "Install", "Installation", "Установка"),
        "hint": L("Uruchom instalator", "Run the installer", "Installation starten", "Запустить установку"),
        "text": L(
            "Uruchamia instalator programu zapisanego na płycie.\\n"
            "Na tej płycie przykładowej to tylko plik zastępczy:\\n"
            "niczego nie instaluje.",
            "Starts the installer of the program on this disc.\\n"
            "On this sample disc it is only a placeholder file:\\n"
            "it installs nothing.",
            "Startet die Installation des Programms auf dieser CD.\\n"
            "Auf dieser Beispiel-CD ist es nur eine Platzhalterdatei:\\n"
            "Es wird nichts installiert.",
            "Запускает установку программы с этого диска.\\n"
            "На демонстрационном диске это лишь файл-заглушка:\\n"
            "он ничего не устанавливает.",
        ),
    },
    {
        "pictures": pictures("gallery"),
        "target": r"extras\extras.ini",
        "title": L("Galeria zdjęć", "Photo gallery", "Fotogalerie", "Фотогалерея"),
        "hint": L("Przejdź do galerii", "Go to the gallery", "Zur Fotogalerie", "Перейти в галерею"),
        "text": L(
            "Druga strona menu: sześć zdjęć krajobrazów.\\n"
            "Strzałka w prawym górnym rogu okna prowadzi z powrotem\\n"
            "na stronę główną.",
            "The second page of this menu: six landscape photographs.\\n"
            "The arrow in the top right corner of the window brings you\\n"
            "back to this page.",
            "Die zweite Seite des Menüs: sechs Landschaftsfotos.\\n"
            "Der Pfeil oben rechts im Fenster führt zurück\\n"
            "zur Startseite.",
            "Вторая страница меню: шесть пейзажных фотографий.\\n"
            "Стрелка в правом верхнем углу окна возвращает\\n"
            "на главную страницу.",
        ),
    },
    {
        "pictures": pictures("music"),
        "target": r"Media\chime.wav",
        "title": L("Muzyka", "Music", "Musik", "Музыка"),
        "hint": L("Posłuchaj melodii", "Play the tune", "Melodie abspielen", "Прослушать мелодию"),
        "text": L(
            "Krótka melodia powitalna (plik WAV).\\nOdtwarza ją program ustawiony w systemie do dźwięku.",
            "A short welcome tune (a WAV file).\\nIt plays in the program your system uses for sound.",
            "Eine kurze Begrüßungsmelodie (WAV-Datei).\\n"
            "Sie wird mit dem Programm abgespielt, das Ihr System für Klänge nutzt.",
            "Короткая приветственная мелодия (файл WAV).\\n"
            "Её воспроизводит программа, выбранная в системе для звука.",
        ),
    },
    {
        "pictures": pictures("documents"),
        "verb": "explore",
        "target": "Docs",
        "title": L("Dokumenty", "Documents", "Dokumente", "Документы"),
        "hint": L("Pokaż folder Docs", "Show the Docs folder", "Ordner Docs anzeigen", "Показать папку Docs"),
        "text": L(
            "Otwiera folder Docs tej płyty w oknie przeglądania plików:\\n"
            "przewodnik, stronę WWW i dokumenty tekstowe w czterech językach.",
            "Opens the Docs folder of this disc in a file window:\\n"
            "the guide, the web page and the text documents in four languages.",
            "Öffnet den Ordner Docs dieser CD in einem Dateifenster:\\n"
            "Handbuch, Webseite und Textdokumente in vier Sprachen.",
            "Открывает папку Docs этого диска в окне просмотра файлов:\\n"
            "руководство, веб-страница и текстовые документы на четырёх языках.",
        ),
    },
    {
        "pictures": pictures("help"),
        "target": r"help\help.ini",
        "title": L("Pomoc", "Help", "Hilfe", "Справка"),
        "hint": L("Jak korzystać z menu", "How to use this menu", "So bedienen Sie das Menü", "Как пользоваться меню"),
        "text": L(
            "Jak korzystać z tego menu: flagi, obrazki, przyciski w górnym pasku\\ni skróty klawiszowe.",
            "How to use this menu: the flags, the pictures, the buttons\\nin the top bar and the keyboard.",
            "So bedienen Sie dieses Menü: Flaggen, Bilder, die Schaltflächen\\n"
            "in der oberen Leiste und die Tastatur.",
            "Как пользоваться меню: флаги, картинки, кнопки\\nв верхней панели и клавиатура.",
        ),
    },
]


def grid(page, items, columns, top, row_pitch, cell, width=PIC_W, first_number=1):
    left0 = (615 - columns * cell) // 2 + (cell - width) // 2
    pad = (cell - width) // 2 - 2
    for i, item in enumerate(items):
        row, col = divmod(i, columns)
        image(page, first_number + i, left0 + col * cell, top + row * row_pitch, item, pad)


def main_page():
    page = Page(
        "Velmora sample disc: the main page.\n"
        "Polish and German values are windows-1250, Russian values windows-1251."
    )
    form(
        page,
        back=False,
        flags=True,
        extra=[("AcrobatReaderPol", r"Install\arce505pol.exe"), ("AcrobatReaderEng", r"Install\rp505enu.exe")],
    )
    # Numbers: pictures 1 to 8; free texts 1 to 3 (a text may share a number with a picture).
    grid(page, MAIN_ITEMS, 4, 70, 128, 146)
    text(
        page,
        1,
        14,
        24,
        16,
        HEADING,
        L(
            "Witamy na płycie Velmora",
            "Welcome to the Velmora disc",
            "Willkommen auf der Velmora-CD",
            "Добро пожаловать на диск Velmora",
        ),
        bold=True,
    )
    text(
        page,
        2,
        44,
        26,
        9,
        SUBLINE,
        L(
            "Wskaż obrazek, aby przeczytać opis poniżej; kliknij, aby go otworzyć.",
            "Point at a picture to read about it below; click it to open it.",
            "Zeigen Sie auf ein Bild, um unten mehr zu erfahren; ein Klick öffnet es.",
            "Наведите указатель на картинку, чтобы прочитать описание; щёлкните, чтобы открыть.",
        ),
    )
    text(
        page,
        3,
        326,
        26,
        8,
        FOOTER,
        L(
            "Płyta przykładowa Velmora · wersja 1.0 · www.velmora.test",
            "Velmora sample disc · version 1.0 · www.velmora.test",
            "Velmora-Beispiel-CD · Version 1.0 · www.velmora.test",
            "Демонстрационный диск Velmora · версия 1.0 · www.velmora.test",
        ),
        italic=True,
    )
    page.write("autorun.ini")


# ---------------------------------------------------------------------------------------------
# The gallery page.

PHOTOS = [
    (
        L("Góry", "Mountains", "Berge", "Горы"),
        L(
            "Pasma górskie o wschodzie słońca, z ośnieżonymi szczytami w oddali.",
            "Mountain ranges at sunrise, with snowy peaks in the distance.",
            "Bergketten bei Sonnenaufgang, mit verschneiten Gipfeln in der Ferne.",
            "Горные хребты на рассвете, вдали заснеженные вершины.",
        ),
    ),
    (
        L("Jezioro", "Lake", "See", "Озеро"),
        L(
            "Zachód słońca nad jeziorem; słońce odbija się w spokojnej wodzie.",
            "Sunset over a lake; the sun is mirrored in the still water.",
            "Sonnenuntergang am See; die Sonne spiegelt sich im stillen Wasser.",
            "Закат над озером; солнце отражается в спокойной воде.",
        ),
    ),
    (
        L("Las", "Forest", "Wald", "Лес"),
        L(
            "Poranna mgła między rzędami świerków.",
            "Morning mist between rows of spruce trees.",
            "Morgennebel zwischen Reihen von Fichten.",
            "Утренний туман между рядами елей.",
        ),
    ),
    (
        L("Morze", "Seaside", "Am Meer", "Море"),
        L(
            "Piaszczysta plaża, fale i letnie obłoki.",
            "A sandy beach, waves and summer clouds.",
            "Ein Sandstrand, Wellen und Sommerwolken.",
            "Песчаный пляж, волны и летние облака.",
        ),
    ),
    (
        L("Miasto nocą", "City at night", "Stadt bei Nacht", "Ночной город"),
        L(
            "Światła miasta pod rozgwieżdżonym niebem i księżycem.",
            "City lights under a starry sky and the moon.",
            "Lichter der Stadt unter Sternenhimmel und Mond.",
            "Огни города под звёздным небом и луной.",
        ),
    ),
    (
        L("Łąka", "Meadow", "Wiese", "Луг"),
        L(
            "Kwitnąca łąka na zielonych wzgórzach i samotne drzewo.",
            "A meadow in bloom on green hills, and a lone tree.",
            "Eine blühende Wiese auf grünen Hügeln und ein einzelner Baum.",
            "Цветущий луг на зелёных холмах и одинокое дерево.",
        ),
    ),
]

PHOTO_HINT = L("Otwórz zdjęcie", "Open the photograph", "Foto öffnen", "Открыть фотографию")

PHOTO_FOOT = L(
    "\\nKliknij, aby otworzyć zdjęcie w przeglądarce obrazów.",
    "\\nClick to open the photograph in your picture viewer.",
    "\\nKlicken Sie, um das Foto im Bildbetrachter zu öffnen.",
    "\\nЩёлкните, чтобы открыть фотографию в программе просмотра.",
)


def gallery_page():
    page = Page(
        "Velmora sample disc: the photo gallery, reached from the main page and from the help page.\n"
        "Names of pictures and pages are relative to Contents, also on this page."
    )
    form(page, back=True, flags=False)
    tool_bar(page, "help", "web", "info")
    items = []
    for n, (title, words) in enumerate(PHOTOS, 1):
        items.append(
            {
                "pictures": [("Bitmap1", f"extras\\photo{n}.bmp"), ("Bitmap2", f"extras\\photo{n}_hover.bmp")],
                "size": (PHOTO_W, PHOTO_H),
                "target": f"Contents\\extras\\photo{n}.bmp",
                "title": title,
                "hint": PHOTO_HINT,
                "text": {lang: words[lang] + PHOTO_FOOT[lang] for lang in LANGS},
            }
        )
    grid(page, items, 3, 72, 136, 184, PHOTO_W)
    text(page, 1, 14, 24, 16, HEADING, L("Galeria zdjęć", "Photo gallery", "Fotogalerie", "Фотогалерея"), bold=True)
    text(
        page,
        2,
        44,
        26,
        9,
        SUBLINE,
        L(
            "Sześć krajobrazów namalowanych dla tej płyty. Strzałka u góry prowadzi z powrotem.",
            "Six landscapes painted for this disc. The arrow at the top takes you back.",
            "Sechs Landschaften, gemalt für diese CD. Der Pfeil oben führt zurück.",
            "Шесть пейзажей, нарисованных для этого диска. Стрелка вверху ведёт назад.",
        ),
    )
    page.write(r"extras\extras.ini")


# ---------------------------------------------------------------------------------------------
# The help page.

HELP_LINES = [
    L(
        "Wskaż obrazek: pod stroną pojawi się jego opis.",
        "Point at a picture: its description appears below the page.",
        "Zeigen Sie auf ein Bild: Unter der Seite erscheint seine Beschreibung.",
        "Наведите указатель на картинку: под страницей появится её описание.",
    ),
    L(
        "Kliknij obrazek lub jego tytuł, aby go otworzyć.",
        "Click a picture or its title to open it.",
        "Klicken Sie auf ein Bild oder seinen Titel, um es zu öffnen.",
        "Щёлкните картинку или её подпись, чтобы открыть.",
    ),
    L(
        "Flagi na stronie głównej zmieniają język menu.",
        "The flags on the main page change the language of the menu.",
        "Die Flaggen auf der Startseite wechseln die Sprache des Menüs.",
        "Флаги на главной странице меняют язык меню.",
    ),
    L(
        "Przyciski w górnym pasku prowadzą do galerii, strony WWW i uwag.",
        "The buttons in the top bar lead to the gallery, the web page and the notes.",
        "Die Schaltflächen oben führen zur Galerie, zur Webseite und zu den Hinweisen.",
        "Кнопки в верхней панели ведут в галерею, на веб-страницу и к заметкам.",
    ),
    L(
        "Strzałka wraca na stronę główną, krzyżyk zamyka menu.",
        "The arrow returns to the main page; the cross closes the menu.",
        "Der Pfeil führt zur Startseite zurück, das Kreuz schließt das Menü.",
        "Стрелка возвращает на главную страницу, крестик закрывает меню.",
    ),
    L(
        "Logo Velmora otwiera stronę o wydawcy; adresy obok prowadzą do nas.",
        "The Velmora logo opens a page about us; the addresses beside it reach us.",
        "Das Velmora-Logo öffnet eine Seite über uns; die Adressen daneben führen zu uns.",
        "Логотип Velmora открывает страницу о нас; адреса рядом ведут к нам.",
    ),
    L(
        "Okno przesuwa się, ciągnąc za ramkę; klawisz F11 uruchamia menu od nowa.",
        "Drag the frame to move the window; the F11 key starts the menu afresh.",
        "Ziehen Sie am Rahmen, um das Fenster zu verschieben; F11 startet das Menü neu.",
        "Окно перемещается за рамку; клавиша F11 перезапускает меню.",
    ),
]


# Two vector pictures (see make_metafiles.py), 100 x 75 at 96 pixels per inch, in a row with
# the help picture, in the room between the heading and the list. The disc is shown at its own
# size, the star fitted to its box with its proportions kept. Neither has a target, as the help
# picture. Their centres are 116 apart, as far as the help picture's centre is from the star's.
VECTOR_PAD = 14
VECTOR_ITEMS = [
    {
        "pictures": [("Bitmap", r"img\vector_disc.wmf")],
        "size": (100, 75),
        "left": 262,
        "top": 2,
        "title_top": -1,
        "title": L("Metaplik WMF", "WMF metafile", "WMF-Metadatei", "Метафайл WMF"),
        "hint": L("Grafika wektorowa (WMF)", "Vector picture (WMF)", "Vektorgrafik (WMF)", "Векторная графика (WMF)"),
        "text": L(
            "Obrazek narysowany z linii i kształtów: metaplik Windows (WMF).\\n"
            "Menu pokazuje go w jego własnym rozmiarze, 100 na 75 pikseli.",
            "A picture drawn from lines and shapes: a Windows metafile (WMF).\\n"
            "The menu shows it at its own size, 100 by 75 pixels.",
            "Ein Bild aus Linien und Formen: eine Windows-Metadatei (WMF).\\n"
            "Das Menü zeigt sie in ihrer eigenen Größe, 100 mal 75 Pixel.",
            "Картинка из линий и фигур: метафайл Windows (WMF).\\n"
            "Меню показывает её в собственном размере, 100 на 75 пикселей.",
        ),
    },
    {
        "display": [("Stretch", 1), ("Proportional", 1)],
        "pictures": [("Bitmap", r"img\vector_star.emf")],
        "size": (100, 75),
        "left": 378,
        "top": 2,
        "title_top": -1,
        "title": L("Metaplik EMF", "EMF metafile", "EMF-Metadatei", "Метафайл EMF"),
        "hint": L("Grafika wektorowa (EMF)", "Vector picture (EMF)", "Vektorgrafik (EMF)", "Векторная графика (EMF)"),
        "text": L(
            "Rozszerzony metaplik Windows (EMF), dopasowany do ramki obrazka\\n"
            "z zachowaniem proporcji. Grafika wektorowa pozostaje ostra\\n"
            "w każdym rozmiarze.",
            "An enhanced Windows metafile (EMF), fitted to its picture box\\n"
            "with its proportions kept. A vector picture stays sharp\\n"
            "at any size.",
            "Eine erweiterte Windows-Metadatei (EMF), an ihren Bildrahmen\\n"
            "angepasst, ohne die Proportionen zu ändern. Vektorgrafik bleibt\\n"
            "in jeder Größe scharf.",
            "Расширенный метафайл Windows (EMF), вписанный в рамку картинки\\n"
            "с сохранением пропорций. Векторная графика остаётся чёткой\\n"
            "при любом размере.",
        ),
    },
]


def help_page():
    page = Page("Velmora sample disc: how to use the menu.")
    form(page, back=True, flags=False)
    tool_bar(page, "photos", "web", "info")
    text(page, 1, 14, 24, 16, HEADING, L("Pomoc", "Help", "Hilfe", "Справка"), bold=True)
    text(
        page,
        2,
        44,
        26,
        9,
        SUBLINE,
        L(
            "Tak korzysta się z menu tej płyty.",
            "This is how the menu of this disc works.",
            "So funktioniert das Menü dieser CD.",
            "Так работает меню этого диска.",
        ),
    )
    for i, words in enumerate(HELP_LINES):
        bullet = {lang: "\u2022  " + words[lang] for lang in LANGS}
        text(page, 3 + i, 100 + i * 32, 40, 10, HEADING, bullet)
    # A picture with no target: it describes itself, and a click does nothing.
    image(
        page,
        1,
        488,
        4,
        {
            "pictures": [("Bitmap", r"img\help.bmp")],
            "hint": L("Pomoc", "Help", "Hilfe", "Справка"),
            "text": L(
                "Ten obrazek niczego nie otwiera: nie ma celu, więc kliknięcie nic nie robi.",
                "This picture opens nothing: it has no target, so a click does nothing.",
                "Dieses Bild öffnet nichts: Es hat kein Ziel, ein Klick bewirkt nichts.",
                "Эта картинка ничего не открывает: у неё нет цели, щелчок ничего не делает.",
            ),
        },
        0,
    )
    for n, item in enumerate(VECTOR_ITEMS, 2):
        image(page, n, item["left"], item["top"], item, VECTOR_PAD)
    page.write(r"help\help.ini")


if __name__ == "__main__":
    main_page()
    gallery_page()
    help_page()
