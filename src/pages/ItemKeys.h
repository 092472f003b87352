#pragma once

#include <string>

#include "platform/CodePages.h"

class TIniFile;
class TUserImg;

// How the strings of a page definition read: UTF-8 after a byte order mark, 8-bit otherwise.
Platform::TTextEncoding PageEncoding(const TIniFile& ini);

// The keys every picture item and tool button carries: its pictures (with the contents folder
// put in front), hints, descriptions and target, each with its per-language chain.
void ReadItemKeys(const TIniFile& ini, const std::string& section, TUserImg& item, const std::string& contentsDir);
