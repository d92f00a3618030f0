// The music and sound players over stand-in audio objects.

#include "framework/app/AppFixture.h"

#include <gtest/gtest.h>

using namespace apptest;

TEST(MusicPlayer, GoesOnWithThePieceThatPlaysAndSwitchesToAnother) {
    std::map<std::string, FakeMusic, std::less<>> pieces;
    audio::MusicPlayer player([&](std::string_view id) -> platform::audio::Music& { return pieces[std::string(id)]; },
                              std::nullopt);
    player.play("a");
    // The piece is already playing, so the player must not call play() on it again and starts
    // stays at 1.
    player.play("a");
    EXPECT_EQ(pieces["a"].starts, 1);
    EXPECT_TRUE(pieces["a"].looping);
    EXPECT_FLOAT_EQ(pieces["a"].volume, audio::MusicPlayer::DEFAULT_VOLUME);
    player.play("b");
    EXPECT_FALSE(pieces["a"].playing);
    EXPECT_TRUE(pieces["b"].playing);
    // A piece that stopped by itself starts again.
    pieces["b"].playing = false;
    // The flag was cleared without the player's knowledge, so remembering the last identifier is
    // not enough: it has to ask the piece whether it still plays.
    player.play("b");
    EXPECT_EQ(pieces["b"].starts, 2);
}

TEST(MusicPlayer, RefusesVolumesOutsideZeroToOneAndStopsWhenDisabled) {
    FakeMusic piece;
    audio::MusicPlayer player([&](std::string_view) -> platform::audio::Music& { return piece; }, std::string("menu"));
    EXPECT_EQ(player.getMusicForNewPlayer(), std::optional<std::string>("menu"));
    player.setVolume(1.0f);
    // Both ends of the range are allowed. The refused 1.01 below must leave this 0.0 in force.
    player.setVolume(0.0f);
    EXPECT_THROW(player.setVolume(1.01f), std::invalid_argument);
    EXPECT_FLOAT_EQ(player.getVolume(), 0.0f);
    player.play("x");
    player.setEnabled(false);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(piece.playing);
    // A request made while disabled must not reach the piece.
    player.play("x");
    EXPECT_FALSE(piece.playing);
}

TEST(SoundPlayer, LogsAMissingSoundOnceAndSkipsIt) {
    // The message has to get past the log level to be counted; the level goes back to None after
    // the capture.
    platform::Log::setLevel(platform::LogLevel::Info);
    int lookups = 0;
    audio::SoundPlayer player(
        [&](std::string_view) -> platform::audio::Sound* {
            ++lookups;
            return nullptr;
        },
        "test");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    player.play("nowhere");
    player.play("nowhere");
    EXPECT_EQ(player.playGetID("nowhere"), audio::ISoundPlayer::NO_INSTANCE);
    EXPECT_EQ(player.playLoop("nowhere"), audio::ISoundPlayer::NO_INSTANCE);
    // Joins both streams, so the test does not depend on which one the log writes to.
    const std::string out = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    platform::Log::setLevel(platform::LogLevel::None);
    // All four calls ask the lookup again: a miss is not remembered, so a sound loaded later can
    // still be found. Only the message is held back.
    EXPECT_EQ(lookups, 4);
    std::size_t lines = 0;
    for (auto at = out.find("nowhere is not loaded"); at != std::string::npos; at = out.find("nowhere is not loaded", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << out;
}

TEST(SoundPlayer, IgnoresEverythingButStoppingWhileDisabled) {
    FakeSound sound;
    audio::SoundPlayer player([&](std::string_view) -> platform::audio::Sound* { return &sound; }, "test");
    // Started while enabled, so that there is an instance to stop once the player is disabled.
    const auto loop = player.playLoop("s");
    player.setEnabled(false);
    player.setVolume(0.9f);
    EXPECT_FLOAT_EQ(player.getVolume(), audio::SoundPlayer::DEFAULT_VOLUME);
    EXPECT_EQ(player.playGetID("s"), audio::ISoundPlayer::NO_INSTANCE);
    player.stopSound("s", loop);
    EXPECT_TRUE(sound.playing.empty());
    player.setEnabled(true);
    // The range is checked again once the player is enabled.
    EXPECT_THROW(player.setVolume(-0.1f), std::invalid_argument);
}

TEST(SoundPlayer, PausingStopsWhatPlaysAndResumingStartsTheLoopsAgain) {
    FakeSound click, wind;
    audio::SoundPlayer player(
        [&](std::string_view id) -> platform::audio::Sound* { return id == "click" ? &click : &wind; }, "click");
    player.play("click");
    const auto loop = player.playLoop("wind");
    // A FakeSound never ends by itself, so the click still counts as playing here and the pause
    // has to stop it as well.
    player.pauseAll();
    EXPECT_TRUE(click.playing.empty());
    EXPECT_TRUE(wind.playing.empty());
    player.resumeAll();
    EXPECT_TRUE(click.playing.empty()) << "a one-shot sound is not played again";
    EXPECT_EQ(wind.playing.size(), 1u);
    // The restarted loop has a new instance number: in a fresh process the click gets 1, the wind
    // 2 and the restarted wind 3. The number handed out before the pause must still stop it, so
    // the player has to carry the old number over to the new instance.
    player.stopSound("wind", loop);
    EXPECT_TRUE(wind.playing.empty());
}
