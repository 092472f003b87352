#pragma once

#include "vcl/core/Types.h"
#include "vcl/graphics/Bitmap.h"

#include "platform/CodePages.h"

#include <memory>

struct TPublisherSection;

// A text of the publisher's, with the encoding it is drawn in: the built-in texts are UTF-8, a
// page definition's are 8-bit text in the code page of the control's character set unless the
// file starts with a UTF-8 byte order mark.
struct TPublisherText {
    AnsiString Text;
    Platform::TTextEncoding Encoding = Platform::TTextEncoding::Utf8;
};

// What a logo face from the disc came to.
enum class TLogoLoad { Absent, Loaded, Missing, Unreadable, WrongSize };

// The publisher's identity in the frame: the web and mail links, the postal address the logo shows
// in language 4 and the logo button's two faces. Each is the built-in one unless the main page's
// [Publisher] section gives its key.
struct TPublisher {
    TPublisherText WebAddress;
    TPublisherText ContactAddress;
    TPublisherText PostalAddressText;
    // Null: the built-in face.
    std::shared_ptr<TBitmap> LogoFace;
    std::shared_ptr<TBitmap> LogoFaceHover;
};

// The built-in identity alone.
TPublisher BuiltInPublisher();

// The identity the disc's main page gives in its [Publisher] section, read in the page's
// encoding; the logo faces are loaded here. Made once when the menu starts.
TPublisher MakePublisher(const TPublisherSection& section, Platform::TTextEncoding encoding);

// Loads a logo face as the menu does: a Windows bitmap of exactly the size of the built-in face
// `builtIn`. Anything else leaves `face` empty and keeps the built-in face; an empty path is absent.
TLogoLoad LoadPublisherLogo(const AnsiString& path, int builtIn, std::shared_ptr<TBitmap>& face);
