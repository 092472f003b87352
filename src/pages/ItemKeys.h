#pragma once

#include <string>

class TIniFile;
class TUserImg;

// The keys every picture item and tool button carries: its pictures (with the contents folder
// put in front), hints, descriptions and target, each with its per-language chain.
void ReadItemKeys(const TIniFile& ini, const std::string& section, TUserImg& item, const std::string& contentsDir);
