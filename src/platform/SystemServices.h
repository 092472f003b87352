#pragma once

// What each system gives the shared service rules (Services.cpp): its own shell, its own
// question box and a way to close the boxes it has open. Defined in linux/ and windows/.

#include "platform/Desktop.h"
#include "platform/Launcher.h"

#include <string>

namespace Platform {

// The system's shell, used while no other is set.
TShell& SystemShell();
// Shows a Yes/No box and waits for its answer.
TAnswer AskInSystemBox(const std::string& title, const std::string& question);
// Ends every box AskInSystemBox has open.
void CloseSystemBoxes();

} // namespace Platform
