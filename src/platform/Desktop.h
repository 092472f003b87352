#pragma once

#include <functional>
#include <string>

namespace Platform {

// Whether the desktop has a program registered for PDF documents, after the freedesktop MIME
// associations (mimeapps.list and mimeinfo.cache in the XDG config and data folders). Read
// only; an association whose program is not installed does not count.
bool PdfHandlerRegistered();

enum class TAnswer { Yes, No };

// A Yes/No question box with no owner window: the window behind it keeps working. Texts are
// UTF-8.
TAnswer AskYesNo(const std::string& title, const std::string& question);

// Tests answer the question box themselves; an empty function restores the real box.
void SetQuestionHandler(std::function<TAnswer(const std::string& title, const std::string& question)> handler);

} // namespace Platform
