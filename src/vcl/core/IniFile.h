#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Where the parts of a page definition stand, for the authoring tools: a reader fills it only
// when it is handed one, so the menu's own reading never pays for it. Lines count from 1.
struct TIniLayout {
    struct TKeyPlace {
        std::string Name;
        int Line = 0;
        // The value's length before the cut to MaxValueLength.
        size_t ValueLength = 0;
        // A repeated key of its section: the first one is read, this one never is.
        bool Ignored = false;
        int FirstLine = 0;
    };
    struct TSectionPlace {
        std::string Name;
        int Line = 0;
        // A repeated section: the first one of the name is read, this one and its keys never are.
        bool Ignored = false;
        int FirstLine = 0;
        std::vector<TKeyPlace> Keys;
    };
    // Every section header, in file order.
    std::vector<TSectionPlace> Sections;
    // Lines that are neither a section header, a key nor a comment, and keys above the first header.
    std::vector<int> StrayLines;
    // Lines that start a section header and lack its closing ']': the reader ignores them, and the
    // keys below them go on in the section above (none of them is in StrayLines).
    std::vector<int> UnclosedHeaders;

    // The section of that name that is read; null when there is none.
    const TSectionPlace* FindSection(std::string_view name) const;
    // The key that is read in that section; null when there is none.
    const TKeyPlace* FindKey(std::string_view section, std::string_view key) const;
};

// A page definition, read once when made and answered from memory afterwards: the builders
// ask thousands of questions per page. Answers follow the Windows profile-file reader the
// page definitions were written for. Section and key names ignore letter case (ASCII).
class TIniFile {
public:
    // Longest value a read gives; longer values are cut.
    static constexpr size_t MaxValueLength = 2047;
    // The key listing goes through a buffer of this size, names joined with NUL.
    static constexpr size_t KeyListBufferSize = 16384;
    // What lies beyond this many bytes of a file is treated as absent.
    static constexpr size_t MaxFileBytes = size_t{16} * 1024 * 1024;

    explicit TIniFile(const std::string& fileName);
    // A page definition whose bytes are at hand: the file is not read.
    TIniFile(std::string fileName, std::string_view bytes);
    // Reads the file and notes in layout where its sections and keys stand.
    TIniFile(const std::string& fileName, TIniLayout& layout);
    // The same for bytes at hand.
    TIniFile(std::string fileName, std::string_view bytes, TIniLayout& layout);

    const std::string& FileName() const { return FFileName; }
    // The file started with a UTF-8 byte order mark, so its strings are UTF-8.
    bool IsUtf8() const { return FIsUtf8; }

    // A present key with an empty value gives "", not the default.
    std::string ReadString(std::string_view section, std::string_view ident, const std::string& defaultValue) const;
    // Decimal with an optional sign, or hexadecimal after "$", "x", "X", "0x" or "0X";
    // anything else, or a value outside 32 bits, gives the default.
    int ReadInteger(std::string_view section, std::string_view ident, int defaultValue) const;
    // Any integer but 0 is true; a word gives the default.
    bool ReadBool(std::string_view section, std::string_view ident, bool defaultValue) const;

    // A section is present only when its key listing is not empty.
    bool SectionExists(std::string_view section) const;
    // True when the key is in the section's key listing.
    bool ValueExists(std::string_view section, std::string_view ident) const;
    // The key listing of a section, as cut by the listing buffer.
    void ReadSection(std::string_view section, std::vector<std::string>& keys) const;
    // Every section header of the file in order, repeated names included.
    void ReadSections(std::vector<std::string>& sections) const;

private:
    struct TNoCaseHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept;
    };
    struct TNoCaseEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };
    using TNoCaseSet = std::unordered_set<std::string, TNoCaseHash, TNoCaseEqual>;
    template <typename T> using TNoCaseMap = std::unordered_map<std::string, T, TNoCaseHash, TNoCaseEqual>;

    struct TSection {
        TNoCaseMap<std::string> FValues;
        std::vector<std::string> FKeyList;
        TNoCaseSet FListed;
    };

    void Load(std::string_view text, TIniLayout* layout);
    void Parse(std::string_view text, TIniLayout* layout);
    void CutValue(std::string& value) const;
    static void CutKeyList(TSection& section);
    static void NoteSection(TIniLayout& layout, std::string_view name, int line, bool repeated);
    static void NoteKey(TIniLayout& layout, std::string_view key, int line, size_t valueLength, bool repeated);
    const TSection* FindSection(std::string_view section) const;
    const std::string* FindValue(std::string_view section, std::string_view ident) const;

    std::string FFileName;
    bool FIsUtf8 = false;
    TNoCaseMap<TSection> FSections;
    // The section found last and its name as the map holds it (the sections never change once
    // read); a copy of the file starts without, its map being another.
    struct TLastFound {
        const TSection* Section = nullptr;
        std::string_view Name;
        TLastFound() = default;
        TLastFound(const TLastFound&) {}
        TLastFound& operator=(const TLastFound& other) {
            if (this != &other) Section = nullptr;
            return *this;
        }
    };
    mutable TLastFound FLast;
    std::vector<std::string> FSectionNames;
};
