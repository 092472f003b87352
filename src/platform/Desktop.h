#pragma once

#include <functional>
#include <string>

namespace Platform {

// Whether the desktop has a program registered for PDF documents, after the freedesktop MIME
// associations (mimeapps.list and mimeinfo.cache in the XDG config and data folders). Read
// only; an association whose program is not installed does not count.
bool PdfHandlerRegistered();

// Closed: the program closed the box (its window went away) before Yes or No was chosen.
enum class TAnswer { Yes, No, Closed };

// A Yes/No question box with no owner window: the window behind it keeps working, timers
// included. Texts are UTF-8.
TAnswer AskYesNo(const std::string& title, const std::string& question);

// Closes every question box that is open; each of them answers Closed.
void CloseQuestions();

// Tests answer the question box themselves; an empty function restores the real box. A
// CloseQuestions while the handler runs makes the answer Closed, whatever the handler says.
void SetQuestionHandler(std::function<TAnswer(const std::string& title, const std::string& question)> handler);

} // namespace Platform
