// Program entry: velmora [DISC_FOLDER]

#include "shell/CdRunMain.h"
#include "vcl/core/Application.h"

#include <filesystem>
#include <iostream>

namespace {

// The disc folder argument, made absolute so that a restarted copy finds the same disc.
bool ParseArguments(int argc, char** argv, AnsiString& discFolder) {
    if (argc > 2) {
        std::cerr << "usage: velmora [DISC_FOLDER]\n";
        return false;
    }
    if (argc == 2) {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::absolute(argv[1], ec);
        discFolder = ec ? AnsiString(argv[1]) : folder.lexically_normal().string();
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (!ParseArguments(argc, argv, DiscFolder)) return 2;
    TApplication application;
    try {
        Application->Initialize(argc, argv);
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(&e);
    } catch (...) {
        // Anything that is not one of the framework's errors is reported with an empty message.
        const Exception report("");
        Application->ShowException(&report);
    }
    return 0;
}
