/*
 * Assembles the publisher's texts and logo faces from a page's section, falling back to the
 * built-in value for each one separately. MakePublisher sends the three texts through Text and the
 * two logo paths through LoadPublisherLogo, which leaves a null face where the built-in one is to
 * be used. BuiltInPublisher fills in the texts with no section at all and leaves both faces null.
 */
#include "frame/Publisher.h"

#include "pages/PageModel.h"
#include "resources/BuiltInBitmaps.h"
#include "window/Settings.h"

#include "platform/CodePages.h"
#include "platform/Paths.h"

namespace {

TPublisherText Text(const std::optional<std::string>& given, Platform::TTextEncoding encoding, const char* builtIn) {
    // Only an absent key falls back: one given as an empty string stays empty. Text and encoding
    // are chosen together, as the built-in texts are UTF-8 whatever the page uses.
    if (!given) return {builtIn, Platform::TTextEncoding::Utf8};
    return {*given, encoding};
}

} // namespace

TPublisher BuiltInPublisher() {
    TPublisher publisher;
    publisher.WebAddress = {VELMORA_WEB_ADDRESS, Platform::TTextEncoding::Utf8};
    publisher.ContactAddress = {VELMORA_CONTACT_ADDRESS, Platform::TTextEncoding::Utf8};
    publisher.PostalAddressText = {VELMORA_POSTAL_ADDRESS, Platform::TTextEncoding::Utf8};
    return publisher;
}

TPublisher MakePublisher(const TPublisherSection& section, Platform::TTextEncoding encoding) {
    TPublisher publisher;
    publisher.WebAddress = Text(section.WebAddress, encoding, VELMORA_WEB_ADDRESS);
    publisher.ContactAddress = Text(section.ContactAddress, encoding, VELMORA_CONTACT_ADDRESS);
    publisher.PostalAddressText = Text(section.PostalAddressText, encoding, VELMORA_POSTAL_ADDRESS);
    LoadPublisherLogo(section.Logo, BuiltInBitmap::LogoFace, publisher.LogoFace);
    LoadPublisherLogo(section.LogoHover, BuiltInBitmap::LogoFaceHover, publisher.LogoFaceHover);
    return publisher;
}

TLogoLoad LoadPublisherLogo(const AnsiString& path, int builtIn, std::shared_ptr<TBitmap>& face) {
    // Cleared first, so each early return leaves the face null.
    face.reset();
    if (path.empty()) return TLogoLoad::Absent;
    if (!Platform::FileExists(path)) return TLogoLoad::Missing;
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
    // Both sides must match: against a 120 by 40 face, a 120 by 41 file is refused.
    if (loaded->Width() != reference.Width() || loaded->Height() != reference.Height()) return TLogoLoad::WrongSize;
    face = std::move(loaded);
    return TLogoLoad::Loaded;
}
