// The rules the desktop services share on every system: which shell is in use, the question
// box's bookkeeping, and where a relative working folder lies.

#include "platform/SystemServices.h"

#include <utility>

namespace Platform {

namespace {

TShell* CurrentShell = nullptr;
std::function<TAnswer(const std::string&, const std::string&)> QuestionHandler;
// How many times the open boxes were closed: an answer that comes after a close is Closed.
unsigned Closes = 0;

} // namespace

TShell& Shell() {
    return CurrentShell ? *CurrentShell : SystemShell();
}

void SetShell(TShell* shell) {
    CurrentShell = shell;
}

std::string WorkingFolder(const TShellRequest& request) {
    if (!request.Directory || request.Directory->empty()) return {};
    // A relative working folder is a folder of the base (the disc), never of the current one.
    const std::string& folder = *request.Directory;
    const bool relative = folder[0] != '/' && folder[0] != '\\' && (folder.size() < 2 || folder[1] != ':');
    return relative && !request.BaseFolder.empty() ? request.BaseFolder + folder : folder;
}

void SetQuestionHandler(std::function<TAnswer(const std::string&, const std::string&)> handler) {
    QuestionHandler = std::move(handler);
}

TAnswer AskYesNo(const std::string& title, const std::string& question) {
    const unsigned closesBefore = Closes;
    const TAnswer answer = QuestionHandler ? QuestionHandler(title, question) : AskInSystemBox(title, question);
    return Closes != closesBefore ? TAnswer::Closed : answer;
}

void CloseQuestions() {
    ++Closes;
    CloseSystemBoxes();
}

} // namespace Platform
