#pragma once
// The message keys that name the campaign's chapters: the chapter card shows a chapter's number
// line and title, the world map names its worlds by the same titles. The texts are in the game's
// messages; the story's texts (StoryTexts) derive from this, so the names are theirs too
// (`StoryTexts::CHAPTER_FINAL`).

#include <string_view>

namespace tessaria6::scenes {

struct ChapterTexts {
    // "Chapter %d" for chapters 1 to 12; the last chapter has a line of its own and no title.
    static constexpr std::string_view CHAPTER_NUMBER = "chapter.number";
    static constexpr std::string_view CHAPTER_FINAL = "chapter.final";
    static constexpr std::string_view CHAPTER_TITLE_PREFIX = "chapter.title.";
    static constexpr int FINAL_CHAPTER = 13;
};

} // namespace tessaria6::scenes
