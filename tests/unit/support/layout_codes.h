// Layout codes the spintap-any tests share, and the pieces a code is taken
// apart into: its fields, one argument each, as PowerShell passes an
// unquoted code, and the line learning prints for each field it finds.
#pragma once

#include "console_texts.h"
#include "shift_jis.h"

#include <string>
#include <vector>

namespace support {

// The older controller through the first programs' adapter, today's with a
// platter on X, and an adapter with the D-pad on the hat and buttons of its
// own numbering, whose turntable is the hat's up (Q) and down (W).
inline const std::string kOlderCode = "4,7,3,8,2,5,x-,10,9,y";
inline const std::string kTodayCode = "1,2,3,4,5,6,7,10,9,x~";
inline const std::string kHatCode = "3,6,2,7,1,4,hl,9,10,hu/hd";

// A code split at its commas: "a,,b" gives "a", "" and "b".
inline std::vector<std::string> Fields(const std::string& code) {
    std::vector<std::string> fields(1);
    for (const char c : code) {
        if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Command lines put together from pieces, such as delays and split codes.
inline std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// What learning prints after a prompt once it has found the field; for an
// input left out ("0"), with the words that say so.
inline std::string Ok(const std::string& field) {
    return " OK! (" + (field == "0" ? ShiftJis(kLeftOutText) : field) + ")\n";
}

} // namespace support
