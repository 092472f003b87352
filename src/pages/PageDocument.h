#pragma once

#include "platform/FileSave.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One change an editor asks of a page. Names and values are UTF-8, as an editor sends them.
struct TPageEdit {
    enum class TKind { SetKey, RemoveKey, RenameKey, AddSection, RemoveSection, RenumberSection };
    TKind Kind = TKind::SetKey;
    std::string Section;
    std::string Key;
    std::string Value;
    int Number = 0;

    static TPageEdit SetKey(std::string section, std::string key, std::string value);
    static TPageEdit RemoveKey(std::string section, std::string key);
    // The key read in the section takes the name `name` (held in Value), keeping its value and the
    // way its line is written; refused when the section already has a key of that name.
    static TPageEdit RenameKey(std::string section, std::string key, std::string name);
    static TPageEdit AddSection(std::string section);
    static TPageEdit RemoveSection(std::string section);
    // "IMAGE7" becomes "IMAGE9" with number 9.
    static TPageEdit RenumberSection(std::string section, int number);
};

// What a set of edits came to: applied whole, or refused whole with the reason.
struct TEditOutcome {
    enum class TStatus { Applied, Refused };
    TStatus Status = TStatus::Applied;
    std::string Error;
    bool Refused() const { return Status == TStatus::Refused; }
};

// A page definition held as its lines, every byte of it, so that writing it back changes only what
// an edit asked for: comments, blank lines, order, letter case, spacing, line ends, the byte order
// mark, repeated sections and keys and lines the reader ignores all come back as they were. Which
// section and which key an edit touches is decided as the menu's reader decides it.
class TPageDocument {
public:
    // The largest page the menu reads whole; a larger one is not taken for editing.
    static constexpr size_t MaxBytes = size_t{16} * 1024 * 1024;

    // An empty page, not yet on disk.
    TPageDocument() = default;
    // A page whose bytes are at hand; nullopt when they are more than MaxBytes.
    static std::optional<TPageDocument> FromBytes(std::string_view bytes);
    // Reads the page at path; a missing file gives an empty page to be made there. Nullopt, with
    // error set, when the file cannot be read or is too large.
    static std::optional<TPageDocument> Read(const std::string& path, std::string& error);

    // The page as it would be written.
    std::string Bytes() const;
    // The bytes the page held when read or last saved; nullopt for a page not yet on disk.
    const std::optional<std::string>& DiskBytes() const { return FDiskBytes; }
    // The page would write other bytes than it was read with.
    bool Modified() const;
    bool IsUtf8() const { return FUtf8; }

    // Applies the edits in order as one: when any is refused, the page stays as it was.
    TEditOutcome Apply(const std::vector<TPageEdit>& edits);
    TEditOutcome Apply(const TPageEdit& edit) { return Apply(std::vector<TPageEdit>{edit}); }

    // Puts a UTF-8 byte order mark before a page that lacks one, so that the menu reads it as
    // UTF-8; refused, the page unchanged, unless every byte of it is valid UTF-8 and it stays
    // within MaxBytes. A page with its mark stays as it is.
    TEditOutcome AddByteOrderMark();

    // Writes the page over path when the file still holds the bytes it was read with; nothing is
    // written when no edit changed the page.
    Platform::TSaveResult Save(const std::string& path);

private:
    enum class TLineKind { Blank, Comment, Header, Key, Other };
    struct TLine {
        std::string Text;
        // "\r\n", "\n", "\r", a NUL (the reader ends a line there too), or none at the end.
        std::string End;
    };
    // What a line is to the reader, and where its parts stand in its text.
    struct TLineInfo {
        TLineKind Kind = TLineKind::Other;
        // A header's name, or a key's name.
        size_t NameStart = 0;
        size_t NameLength = 0;
        // A key's value as written: from after the blanks that follow '=' to before trailing blanks.
        size_t ValueStart = 0;
        size_t ValueLength = 0;
    };

    static TLineInfo Classify(std::string_view text);
    static std::string_view NameOf(const TLine& line, const TLineInfo& info);
    void Split(std::string_view bytes);

    // Indexes of the header lines of the sections of that name, the one the reader reads first.
    std::vector<size_t> HeadersOf(std::string_view section) const;
    // One past the last line that belongs to the section whose header is at header.
    size_t SectionEnd(size_t header) const;
    std::string LineEndStyle() const;
    void InsertLine(size_t at, std::string text);
    void EraseLines(size_t from, size_t to);

    std::optional<std::string> SetKey(const TPageEdit& edit);
    void RemoveKey(const TPageEdit& edit);
    std::optional<std::string> RenameKey(const TPageEdit& edit);
    std::optional<std::string> AddSection(const std::string& section);
    void RemoveSection(const std::string& section);
    std::optional<std::string> RenumberSection(const TPageEdit& edit);
    // The value as the page holds it: in the key's code page, or UTF-8 after a byte order mark.
    std::optional<std::string> Encode(const TPageEdit& edit, std::string& encoded) const;
    std::optional<std::string> CheckReadBack(const TPageEdit& edit, const std::string& encoded) const;

    std::string FByteOrderMark;
    std::vector<TLine> FLines;
    std::optional<std::string> FDiskBytes;
    bool FUtf8 = false;
};
