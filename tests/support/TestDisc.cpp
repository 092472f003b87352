/*
 * Places files below the disc's Contents folder by prefixing their relative path.
 */
#include "TestDisc.h"

void TTestDisc::WriteContents(const std::string& relative, const std::string& bytes) const {
    Write("Contents/" + relative, bytes);
}
