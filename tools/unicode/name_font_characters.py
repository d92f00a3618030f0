#!/usr/bin/env python3
"""Writes resources/fonts/name-characters.txt: the letters and decimal digits of the Latin, Greek
and Cyrillic alphabets that the fonts drawing players' names carry besides the game's own text
(resources/fonts/characters.txt), so that a name of those scripts is drawn as typed. Only the
characters every face of those fonts has are written (fontconfig's fc-query tells which), from the
Unicode database of the Python that runs it. Run it again by hand after changing the blocks or the
faces; the build never runs it.

    python3 tools/unicode/name_font_characters.py /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \\
        /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf > resources/fonts/name-characters.txt
"""
import subprocess
import sys
import unicodedata

# The blocks of the three alphabets that names are written in today: Latin with its extensions for
# the European languages and Vietnamese, modern Greek (without the Coptic letters of its block) and
# Cyrillic with its supplement. Polytonic Greek (Greek Extended, some 220 letters) is left out: it
# would add a page or two to every font that draws names, for names that are written monotonic.
BLOCKS = [
    (0x0100, 0x024F),  # Latin Extended-A and -B (Basic Latin and Latin-1 are the game's own text)
    (0x0370, 0x03E1),  # Greek
    (0x03F0, 0x03FF),  # Greek (after the Coptic letters)
    (0x0400, 0x052F),  # Cyrillic, Cyrillic Supplement
    (0x1E00, 0x1EFF),  # Latin Extended Additional
]

# What a name may hold (as game/scenes/front/NameCharacterRanges.cpp).
CATEGORIES = {"Lu", "Ll", "Lt", "Lm", "Lo", "Nd"}


def face_characters(face):
    out = subprocess.run(["fc-query", "--format=%{charset}", face], check=True, capture_output=True, text=True).stdout
    chars = set()
    for item in out.split():
        first, _, last = item.partition("-")
        chars.update(range(int(first, 16), int(last or first, 16) + 1))
    return chars


def main():
    faces = sys.argv[1:]
    if not faces:
        sys.exit(__doc__)
    common = set.intersection(*(face_characters(face) for face in faces))
    chars = [cp for first, last in BLOCKS for cp in range(first, last + 1)
             if unicodedata.category(chr(cp)) in CATEGORIES and cp in common]
    # One line per block of 64, so that a change reads well in a diff.
    lines = {}
    for cp in chars:
        lines.setdefault(cp // 64, []).append(chr(cp))
    sys.stdout.write("".join("".join(line) + "\n" for _, line in sorted(lines.items())))


if __name__ == "__main__":
    main()
