/*
 * Gathers the publisher's texts and logo faces from an ini file. Each text travels with its
 * encoding, because built-in texts are UTF-8 while those from the file use the page encoding.
 * Logos have no substitute here: a face that cannot be used stays null, and ReadPublisher goes on
 * without looking at the reason the loader returns.
 */
#include "shell/Publisher.h"

#include "pages/ItemKeys.h"
#include "resources/BuiltInBitmaps.h"
#include "shell/Settings.h"
#include "vcl/core/IniFile.h"

#include "platform/CodePages.h"
#include "platform/Paths.h"

namespace {

// The test is for the key, not for its text: a key present with an empty value gives an empty
// text, and only a missing key gives the built-in one.
TPublisherText ReadText(const TIniFile& ini, const char* key, const char* builtIn) {
    if (!ini.ValueExists(PublisherKeys::Section, key)) return {builtIn, Platform::TTextEncoding::Utf8};
    return {ini.ReadString(PublisherKeys::Section, key, ""), PageEncoding(ini)};
}

} // namespace

TPublisher BuiltInPublisher() {
    TPublisher publisher;
    publisher.WebAddress = {VELMORA_WEB_ADDRESS, Platform::TTextEncoding::Utf8};
    publisher.ContactAddress = {VELMORA_CONTACT_ADDRESS, Platform::TTextEncoding::Utf8};
    publisher.PostalAddressText = {VELMORA_POSTAL_ADDRESS, Platform::TTextEncoding::Utf8};
    return publisher;
}

TPublisher ReadPublisher(const TIniFile& ini, const AnsiString& contentsDir) {
    TPublisher publisher;
    publisher.WebAddress = ReadText(ini, PublisherKeys::WebAddress, VELMORA_WEB_ADDRESS);
    publisher.ContactAddress = ReadText(ini, PublisherKeys::ContactAddress, VELMORA_CONTACT_ADDRESS);
    publisher.PostalAddressText = ReadText(ini, PublisherKeys::PostalAddressText, VELMORA_POSTAL_ADDRESS);
    LoadPublisherLogo(ini, contentsDir, PublisherKeys::LogoBitmap, BuiltInBitmap::LogoFace, publisher.LogoFace);
    LoadPublisherLogo(ini, contentsDir, PublisherKeys::LogoBitmapHover, BuiltInBitmap::LogoFaceHover,
                      publisher.LogoFaceHover);
    return publisher;
}

TLogoLoad LoadPublisherLogo(const TIniFile& ini, const AnsiString& contentsDir, const char* key, int builtIn,
                            std::shared_ptr<TBitmap>& face) {
    // Cleared first, so that every early return leaves the face null.
    face.reset();
    const AnsiString name = ini.ReadString(PublisherKeys::Section, key, "");
    if (name.empty()) return TLogoLoad::Absent;
    // No separator is added between folder and name, so contentsDir has to end with one.
    const AnsiString path = contentsDir + Platform::SystemText(name, PageEncoding(ini));
    if (!Platform::FileExists(path)) return TLogoLoad::Missing;
    // Held locally until the size check has passed; the caller never sees a rejected bitmap.
    auto loaded = std::make_shared<TBitmap>();
    try {
        loaded->LoadFromFile(path);
    } catch (...) {
        return TLogoLoad::Unreadable;
    }
    // The button and its frame are drawn around the built-in face's size; another size would be
    // cut or leave a gap, so it is not used.
    RegisterBuiltInBitmaps();
    TBitmap reference;
    reference.LoadFromResourceID(builtIn);
    if (loaded->Width() != reference.Width() || loaded->Height() != reference.Height()) return TLogoLoad::WrongSize;
    face = std::move(loaded);
    return TLogoLoad::Loaded;
}
