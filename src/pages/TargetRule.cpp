// What a click starts: another page, a launch through the shell, the PDF reader question, or
// nothing.

#include "pages/TargetRule.h"

#include "disc/Disc.h"
#include "pages/PageReader.h"

#include "platform/CodePages.h"
#include "platform/Paths.h"

namespace {

// The comparison ignores case, so MENU.INI counts as .ini. The extension is given with its dot.
bool HasExtension(const std::string& file, const char* ext) {
    return AnsiCompareText(Platform::ExtractFileExt(file), ext) == 0;
}

TClickTarget Opened(const std::string& address) {
    TClickTarget target;
    target.Result = TClickResult::Launch;
    target.Launch = {"open", address, std::nullopt, std::nullopt};
    return target;
}

} // namespace

bool MayOfferPdfReader(const std::string& file) {
    return HasExtension(file, ".pdf");
}

const std::string& TargetFile(const TItemKeys& keys, int language) {
    return keys.File.ForLanguage(language);
}

// The target's text decides in order: empty gives Nothing, .ini a page below Contents, and
// anything else a launch below Disc. A launch may then turn into the reader question.
TClickTarget ResolveTarget(const TItemKeys& keys, TTextEncoding encoding, int language, const TTargetFolders& folders,
                           const TPageSettings& settings, TClickedPart part,
                           const TPdfReaderCheck& pdfReaderRegistered) {
    TClickTarget target;
    const std::string& file = TargetFile(keys, language);
    if (file.empty()) return target;
    if (HasExtension(file, ".ini")) {
        target.Result = TClickResult::PageChange;
        target.Page = NamedFile(folders.Contents, file, encoding);
        return target;
    }
    // The page's strings become the system's text; the disc folder is the system's already, and a
    // relative working folder is one of the disc. The verb goes as written.
    target.Result = TClickResult::Launch;
    target.Launch = {keys.Operation, NamedFile(folders.Disc, file, encoding),
                     Platform::SystemText(keys.Parameters, encoding), Platform::SystemText(keys.Directory, encoding),
                     folders.Disc};
    // Launch is already complete here, so each early return leaves a plain launch, and the
    // question can still hand it over for No. The registration check stands last so that it runs
    // only for a clicked picture with a PDF target.
    if (part != TClickedPart::Picture || !MayOfferPdfReader(file) || pdfReaderRegistered()) return target;
    const TLanguage* shown = FindLanguage(language);
    // Setting is a pointer to member that picks this language's offer text out of the page's
    // settings. An empty text, or a language not found, means no question.
    if (!shown || (settings.*shown->ReaderOffer.Setting).empty()) return target;
    target.Result = TClickResult::ReaderQuestion;
    // Offer points at the language's own entry and is not a copy, so that entry must outlive the
    // target.
    target.Offer = &shown->ReaderOffer;
    target.Installer = {"open", folders.Disc + shown->ReaderOffer.Installer, std::nullopt, std::nullopt};
    return target;
}

TClickTarget ResolveWebLink(const std::string& address, TTextEncoding encoding) {
    return Opened("http://" + Platform::SystemText(address, encoding));
}

TClickTarget ResolveMailLink(const std::string& address, TTextEncoding encoding) {
    return Opened("mailto:" + Platform::SystemText(address, encoding) + "?subject=temat");
}

// A language that is not found gives a target that starts nothing.
TClickTarget ResolveLogo(int language, const TTargetFolders& folders) {
    const TLanguage* shown = FindLanguage(language);
    if (!shown) return {};
    return Opened(folders.Disc + shown->AboutFolder + TDisc::AboutPage);
}

// The path is used as given, with no folder put in front, so it must already be complete.
TClickTarget ResolveBack(const std::string& mainPage) {
    TClickTarget target;
    target.Result = TClickResult::PageChange;
    target.Page = mainPage;
    return target;
}
