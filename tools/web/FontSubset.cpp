#include "web/FontSubset.h"

#include "platform/CodePages.h"
#include "platform/Paths.h"

#include <fcntl.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Web {

namespace {

// Where the build found the fonts the menu embeds, and their licence.
const char* const FontFolder = VELMORA_FONT_DIR;
const char* const LicenceFile = VELMORA_FONT_LICENCE;

const char* FaceName(const TFontFace& face) {
    return face.Bold ? (face.Italic ? "BoldItalic" : "Bold") : (face.Italic ? "Italic" : "Regular");
}

// Starts a program with its arguments, no shell between, its errors into the file `errors`; 0
// when it cannot be started.
pid_t Start(const std::vector<std::string>& arguments, const std::string& errors) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return 0;
    pid_t pid = 0;
    const bool started = posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                                          O_WRONLY | O_CREAT | O_TRUNC, 0600) == 0 &&
                         posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started ? pid : 0;
}

// The last lines a program wrote to its errors: what it says went wrong, shown as text.
std::string ProgramMessage(const std::string& errors) {
    std::string text;
    Platform::ReadFileBytes(errors, text, 1u << 20);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    size_t start = text.size();
    for (int lines = 0; lines < 3 && start > 0; ++lines) {
        const size_t end = text.rfind('\n', start - 1);
        start = end == std::string::npos ? 0 : end;
    }
    if (start > 0) ++start;
    return Platform::Utf8WithReplacements(std::string_view(text).substr(start));
}

// Waits for a program started; true when it ended with status 0.
bool Succeeded(pid_t pid) {
    if (pid == 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        ;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class TScratchFolder {
public:
    TScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-web-XXXXXX").string();
        if (mkdtemp(pattern.data())) FPath = pattern;
    }
    ~TScratchFolder() {
        std::error_code ec;
        if (!FPath.empty()) std::filesystem::remove_all(FPath, ec);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

} // namespace

std::string Base64(const std::string& bytes) {
    static const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
        if (n > 1) v |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (n > 2) v |= unsigned(static_cast<unsigned char>(bytes[i + 2]));
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += n > 1 ? Alphabet[(v >> 6) & 63] : '=';
        out += n > 2 ? Alphabet[v & 63] : '=';
    }
    return out;
}

bool FontFaceRules(const std::string& family, const std::vector<TFontFace>& faces, const std::string& text,
                   std::string& css, std::string& error) {
    TScratchFolder scratch;
    if (scratch.Path().empty()) {
        error = "cannot make a scratch folder for the fonts";
        return false;
    }
    const std::string textFile = scratch.Path() + "/text.txt";
    // The subsetter reads its characters as UTF-8: only ever given that.
    std::ofstream(textFile, std::ios::binary) << Platform::Utf8WithReplacements(text) << ' ';
    // Every face is cut at once: each cut is a program of its own.
    struct TCut {
        std::string Source;
        std::string Subset;
        std::string Errors;
        pid_t Program = 0;
    };
    std::vector<TCut> cuts;
    for (const TFontFace& face : faces) {
        TCut cut{std::string(FontFolder) + "/LiberationSans-" + FaceName(face) + ".ttf",
                 scratch.Path() + "/" + FaceName(face) + ".woff2", scratch.Path() + "/" + FaceName(face) + ".errors"};
        if (!Platform::FileExists(cut.Source)) {
            error = "the menu's font " + cut.Source + " is not there (Debian's fonts-liberation2)";
            break;
        }
        // WOFF2 without the hinting instructions: a browser's text rasteriser hints by itself, and
        // the fonts are a third of what they were.
        cut.Program = Start({"pyftsubset", cut.Source, "--text-file=" + textFile, "--flavor=woff2", "--no-hinting",
                             "--drop-tables+=FFTM", "--output-file=" + cut.Subset},
                            cut.Errors);
        cuts.push_back(std::move(cut));
    }
    // Each program is waited for, whatever became of the others.
    for (size_t i = 0; i < cuts.size(); ++i) {
        const TCut& cut = cuts[i];
        const TFontFace& face = faces[i];
        if (cut.Program == 0) {
            if (error.empty()) error = "pyftsubset cannot be started (Debian's fonttools and python3-brotli)";
            continue;
        }
        if (!Succeeded(cut.Program)) {
            if (error.empty()) {
                const std::string message = ProgramMessage(cut.Errors);
                error = "pyftsubset could not subset " + cut.Source +
                        (message.empty() ? std::string(": it said nothing") : ": " + message);
            }
            continue;
        }
        std::string woff;
        if (!Platform::ReadFileBytes(cut.Subset, woff, 16u << 20)) {
            if (error.empty()) error = "pyftsubset wrote no font";
            continue;
        }
        css += "@font-face{font-family:\"" + family + "\";src:url(data:font/woff2;base64," + Base64(woff) +
               ") format(\"woff2\");font-weight:" + (face.Bold ? "700" : "400") +
               ";font-style:" + (face.Italic ? "italic" : "normal") + "}\n";
    }
    return error.empty();
}

bool FontLicence(std::string& text, std::string& error) {
    if (Platform::ReadFileBytes(LicenceFile, text, 1u << 20)) return true;
    error = std::string("the fonts' licence ") + LicenceFile + " is not there";
    return false;
}

} // namespace Web
