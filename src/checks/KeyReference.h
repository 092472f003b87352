#pragma once

#include "pages/PageKeys.h"

#include <ostream>
#include <string>

namespace Authoring {

// The key table as authors read it: velmora-check --keys and the manual page show the same words.

// "[FORM]", "[IMAGE1] to [IMAGE98]".
std::string SectionShown(const TPageSection& section);
// "integer -32768..32767", "boolean", "picture", …
std::string TypeShown(const TPageKey& key);
// "50", "0xFFFFFF", "empty", "value of Title", "built-in", …
std::string DefaultShown(const TKeyName& name);
// The key's line of meaning; a language form's names its language.
std::string MeaningShown(const TKeyName& name);
// "ANSI", "windows-1251", or "language" for a base key read in each language's code page.
std::string CodePageShown(const TKeyName& name);

// Each section, then one line per key: name, type, default, meaning.
void WriteKeysText(std::ostream& out);
// {"sections": [{"name", "first", "last", "meaning", "keys": [{"name", "key", "language", "type", …}]}]}
void WriteKeysJson(std::ostream& out);

} // namespace Authoring
