#pragma once
// What a player's name may be, the default name the profiles scene offers, and the order in
// which it lists the names.
//
// A name is what the player typed with spaces and control characters trimmed from both ends: one
// to MAX_LENGTH characters, each a letter of any script or a decimal digit, and not the reserved
// name in any letter case. Whether it clashes with an existing profile is the profile manager's
// rule (letter case aside). A name lives only inside the profile file: nothing forms a file name
// or a path from it.

#include "framework/app/users/TimeRecord.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaria6::scenes {

struct PlayerNames {
    // A closed range of code points.
    struct CodePointRange {
        char32_t first;
        char32_t last;
    };

    // Characters, not bytes.
    static constexpr int MAX_LENGTH = 15;
    // Time records without an owner carry this name, so no profile may take it.
    static constexpr std::string_view RESERVED = zoltra::app::users::TimeRecord::NONE_OWNER;

    // A letter (Unicode categories Lu, Ll, Lt, Lm, Lo) or a decimal digit (Nd).
    static bool isNameCharacter(char32_t c);
    // Without the spaces and control characters (every code point up to U+0020) at both ends, as
    // the profile manager trims the names it reads.
    static std::string trimmed(std::string_view text);
    // The reserved name in any letter case.
    static bool isReserved(std::string_view name);
    // The name a typed text stands for, or none when the text is refused: empty once trimmed,
    // the reserved name, too long, or holding a character a name may not have (malformed UTF-8
    // included).
    static std::optional<std::string> fromTyped(std::string_view typed);

    // Into list order: by UTF-16 code units, so capitals come before small letters.
    static void sortForList(std::vector<std::string>& names);

    // The first of `base`, then `numberedPattern` filled with (base, n) for n = 1 to
    // MAX_NUMBERED_DEFAULT, that no profile is named exactly (letter case counts here); empty
    // when all are taken. Throws platform::Error when the pattern does not take a text and a
    // number.
    static constexpr int MAX_NUMBERED_DEFAULT = 98;
    static std::string defaultName(std::string_view base, std::string_view numberedPattern,
                                   const std::vector<std::string>& taken);

    // The ranges isNameCharacter accepts, in rising order (generated from the Unicode database).
    static std::span<const CodePointRange> nameCharacterRanges();
};

} // namespace tessaria6::scenes
