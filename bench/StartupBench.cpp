// How fast the menu comes up, side by side with the least a Qt program needs for a window:
//   startup_bench VELMORA BARE_WINDOW DISC [ROUNDS]
// Each round starts, in turn, the bare window, the bare window drawing a line of text, the menu
// with no pages and the menu on DISC (two
// of the largest pages, made by scripts/make-bench-disc), on the display in DISPLAY. It times
// from the start of each program to the lines it writes on standard error when a paint is done
// (the menu's with VELMORA_TRACE=1), reads its resident memory once it is idle, and on the
// large disc clicks the first picture, a link to the other large page, and takes the page
// change from the menu's own trace. In watch mode on a copy of DISC it saves the main page and
// times the save to the page complete on screen, against the quiet time that ends a burst plus
// the page change. Prints the medians and their ratios to the bare window's.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

double MillisecondsSince(TClock::time_point start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

// A program under measurement, its standard error read line by line.
class TChild {
public:
    TChild(const std::vector<std::string>& argv, bool trace) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("VELMORA_TRACE=", 0) != 0) env.emplace_back(*e);
        if (trace) env.emplace_back("VELMORA_TRACE=1");
        std::vector<char*> envp;
        envp.reserve(env.size() + 1);
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        Start = TClock::now();
        if (posix_spawn(&FPid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
            throw std::runtime_error("cannot start " + argv[0]);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        FOut = fds[0];
    }
    ~TChild() {
        ::kill(FPid, SIGKILL);
        ::waitpid(FPid, nullptr, 0);
        ::close(FOut);
    }

    // The next line that contains `text`, with its arrival in milliseconds since the start.
    std::optional<std::pair<std::string, double>> WaitFor(const std::string& text, int timeoutMs = 20000) {
        const TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            for (size_t end; (end = FBuffer.find('\n')) != std::string::npos;) {
                std::string line = FBuffer.substr(0, end);
                FBuffer.erase(0, end + 1);
                if (line.find(text) != std::string::npos) return std::make_pair(line, FArrival);
            }
            const int left =
                int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count());
            pollfd p{FOut, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, left) <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t n = ::read(FOut, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            FArrival = MillisecondsSince(Start);
            FBuffer.append(chunk, size_t(n));
        }
    }

    double ResidentMegabytes() const {
        std::ifstream status("/proc/" + std::to_string(FPid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024;
        return 0;
    }

    TClock::time_point Start;

private:
    pid_t FPid = -1;
    int FOut = -1;
    std::string FBuffer;
    double FArrival = 0;
};

// The milliseconds a trace line gives.
double TraceTime(const std::string& line) {
    std::istringstream in(line);
    std::string name;
    double ms = 0;
    in >> name >> ms;
    return ms;
}

void Run(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

struct TSamples {
    std::vector<double> BareStart, BareMemory, TextStart, TextMemory, EmptyStart, LargeStart, LargeMemory, PageChange,
        SaveShown;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void Need(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("no ") + what + " within 20 s");
}

// Where the first picture of the large page is on the screen: the window is centred, the page
// area starts at (12, 48) and the picture is its top-left 40 x 30.
std::string FirstPictureOnScreen() {
    FILE* p = ::popen("xdotool getdisplaygeometry", "r");
    int w = 0, h = 0;
    if (!p || std::fscanf(p, "%d %d", &w, &h) != 2) throw std::runtime_error("xdotool getdisplaygeometry");
    ::pclose(p);
    return std::to_string((w - 640) / 2 + 12 + 20) + " " + std::to_string((h - 480) / 2 + 48 + 15);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: startup_bench VELMORA BARE_WINDOW DISC [ROUNDS]\n");
        return 2;
    }
    const std::string menu = argv[1], bare = argv[2], disc = argv[3];
    const int rounds = argc == 5 ? std::atoi(argv[4]) : 7;
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("velmora-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    const std::filesystem::path watched =
        std::filesystem::temp_directory_path() / ("velmora-watched-" + std::to_string(::getpid()));
    std::filesystem::copy(disc, watched, std::filesystem::copy_options::recursive);
    const std::filesystem::path mainPage = watched / "Contents" / "autorun.ini";
    const auto settle = std::chrono::milliseconds(300);
    TSamples s;
    try {
        const std::string click = "xdotool mousemove " + FirstPictureOnScreen() + " click 1";
        for (int round = 0; round < rounds; ++round) {
            {
                TChild child({bare}, false);
                const auto painted = child.WaitFor("painted");
                Need(bool(painted), "paint of the bare window");
                s.BareStart.push_back(painted->second);
                std::this_thread::sleep_for(settle);
                s.BareMemory.push_back(child.ResidentMegabytes());
            }
            {
                TChild child({bare, "--text"}, false);
                const auto painted = child.WaitFor("painted");
                Need(bool(painted), "paint of the bare window with text");
                s.TextStart.push_back(painted->second);
                std::this_thread::sleep_for(settle);
                s.TextMemory.push_back(child.ResidentMegabytes());
            }
            {
                TChild child({menu, empty.string()}, true);
                const auto painted = child.WaitFor("first paint");
                Need(bool(painted), "first paint of the menu without pages");
                s.EmptyStart.push_back(painted->second);
            }
            {
                TChild child({menu, disc}, true);
                const auto complete = child.WaitFor("page complete");
                Need(bool(complete), "complete first page");
                s.LargeStart.push_back(complete->second);
                std::this_thread::sleep_for(settle);
                s.LargeMemory.push_back(child.ResidentMegabytes());
                Run(click);
                const auto asked = child.WaitFor("page change asked");
                Need(bool(asked), "page change after the click");
                const auto changed = child.WaitFor("page complete");
                Need(bool(changed), "complete second page");
                // Less the deferral a page change waits before it starts.
                s.PageChange.push_back(TraceTime(changed->first) - TraceTime(asked->first) - 100);
            }
            {
                TChild child({menu, "--watch", watched.string()}, true);
                Need(bool(child.WaitFor("page complete")), "complete first page in watch mode");
                std::this_thread::sleep_for(settle);
                // An editor's save: the page written anew, a comment line longer each round.
                std::ifstream in(mainPage, std::ios::binary);
                const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                in.close();
                std::ofstream(mainPage, std::ios::binary | std::ios::trunc) << page << ";\n";
                const double saved = MillisecondsSince(child.Start);
                const auto shown = child.WaitFor("page complete");
                Need(bool(shown), "complete page after the save");
                s.SaveShown.push_back(shown->second - saved);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        std::filesystem::remove_all(empty);
        std::filesystem::remove_all(watched);
        return 1;
    }
    std::filesystem::remove_all(empty);
    std::filesystem::remove_all(watched);

    const double bareStart = Median(s.BareStart), bareMemory = Median(s.BareMemory);
    std::printf("Start-up against a bare Qt window, median of %d rounds\n\n", rounds);
    std::printf("%-58s %10s %10s %7s %6s\n", "what", "Velmora", "against", "ratio", "goal");
    const auto row = [&](const char* what, double value, double yardstick, const char* unit, const char* goal) {
        std::printf("%-58s %7.1f %-2s %7.1f %-2s %7.2f %6s\n", what, value, unit, yardstick, unit, value / yardstick,
                    goal);
    };
    row("start -> largest page complete on screen", Median(s.LargeStart), bareStart, "ms", "1.3");
    row("  the same against a bare window with one line of text", Median(s.LargeStart), Median(s.TextStart), "ms", "");
    row("start -> empty window (no Contents) painted", Median(s.EmptyStart), bareStart, "ms", "1.1");
    row("start -> bare window with one line of text painted", Median(s.TextStart), bareStart, "ms", "");
    row("click -> next largest page complete, less 100 ms", Median(s.PageChange), bareStart, "ms", "0.5");
    row("resident memory on the largest page", Median(s.LargeMemory), bareMemory, "MB", "1.2");
    row("  the same against the bare window with one line of text", Median(s.LargeMemory), Median(s.TextMemory), "MB",
        "");
    // The quiet time that ends a burst (150 ms) and a whole page change, its 100 ms deferral too.
    row("watch: save -> page complete, against 150 ms + page change", Median(s.SaveShown),
        150 + 100 + Median(s.PageChange), "ms", "1.5");
    return 0;
}
