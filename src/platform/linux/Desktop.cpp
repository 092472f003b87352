#include "platform/SystemServices.h"

#include "platform/Paths.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QString>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace Platform {

namespace {

constexpr const char* PdfType = "application/pdf";

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::vector<std::string> SplitFolders(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ':');)
        if (!item.empty()) out.push_back(item);
    return out;
}

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The desktop entries a group of an association file lists for PDF documents, in order.
std::vector<std::string> EntriesFor(const std::string& file, const std::string& group) {
    std::ifstream in(file);
    std::vector<std::string> entries;
    std::string current;
    for (std::string line; std::getline(in, line);) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            current = line;
            continue;
        }
        if (current != "[" + group + "]") continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos || Trim(line.substr(0, eq)) != PdfType) continue;
        std::stringstream values(line.substr(eq + 1));
        for (std::string entry; std::getline(values, entry, ';');)
            if (!Trim(entry).empty()) entries.push_back(Trim(entry));
    }
    return entries;
}

} // namespace

bool PdfHandlerRegistered() {
    const std::string home = Env("HOME");
    std::string configHome = Env("XDG_CONFIG_HOME");
    if (configHome.empty()) configHome = home + "/.config";
    std::string dataHome = Env("XDG_DATA_HOME");
    if (dataHome.empty()) dataHome = home + "/.local/share";
    std::vector<std::string> configDirs = SplitFolders(Env("XDG_CONFIG_DIRS"));
    if (configDirs.empty()) configDirs = {"/etc/xdg"};
    std::vector<std::string> dataDirs = SplitFolders(Env("XDG_DATA_DIRS"));
    if (dataDirs.empty()) dataDirs = {"/usr/local/share", "/usr/share"};

    std::vector<std::string> applicationDirs = {dataHome + "/applications"};
    for (const std::string& d : dataDirs)
        applicationDirs.push_back(d + "/applications");

    // Association files in order of precedence: user config, system config, then data folders.
    std::vector<std::string> lists = {configHome + "/mimeapps.list"};
    for (const std::string& d : configDirs)
        lists.push_back(d + "/mimeapps.list");
    for (const std::string& d : applicationDirs)
        lists.push_back(d + "/mimeapps.list");

    // A removal hides what less important files and the programs' own entries associate, never
    // what a more important file added: the user's own choice wins over the system's removal.
    std::set<std::string> removed;
    std::vector<std::string> candidates;
    for (const std::string& list : lists) {
        for (const char* group : {"Default Applications", "Added Associations"})
            for (const std::string& e : EntriesFor(list, group))
                if (!removed.contains(e)) candidates.push_back(e);
        for (const std::string& e : EntriesFor(list, "Removed Associations"))
            removed.insert(e);
    }
    for (const std::string& d : applicationDirs)
        for (const std::string& e : EntriesFor(d + "/mimeinfo.cache", "MIME Cache"))
            if (!removed.contains(e)) candidates.push_back(e);

    for (const std::string& entry : candidates) {
        // Only a program that is installed counts; subfolder entries use '-' for '/'.
        for (const std::string& dir : applicationDirs) {
            const std::string folder = dir + "/";
            if (FileExists(folder + entry)) return true;
            std::string nested = entry;
            for (size_t dash = nested.find('-'); dash != std::string::npos; dash = nested.find('-', dash + 1)) {
                nested[dash] = '/';
                if (FileExists(folder + nested)) return true;
                nested[dash] = '-';
            }
        }
    }
    return false;
}

namespace {

// The boxes open now: a click behind one may open another.
std::vector<QMessageBox*> OpenBoxes;

} // namespace

TAnswer AskInSystemBox(const std::string& title, const std::string& question) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return TAnswer::No;
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No);
    // No owner and no modality: the menu window behind the box keeps taking input and running
    // its timers. exec() would make the box modal for the whole application, so wait in a loop
    // of our own.
    box.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    OpenBoxes.push_back(&box);
    box.show();
    // The box takes the keyboard, as the system's own boxes do: Enter answers Yes, Escape No.
    box.raise();
    box.activateWindow();
    loop.exec();
    std::erase(OpenBoxes, &box);
    return box.clickedButton() == box.button(QMessageBox::Yes) ? TAnswer::Yes : TAnswer::No;
}

void CloseSystemBoxes() {
    // A copy: each box leaves the list once its loop has ended.
    for (QMessageBox* box : std::vector<QMessageBox*>(OpenBoxes))
        box->done(QMessageBox::Cancel);
}

} // namespace Platform
