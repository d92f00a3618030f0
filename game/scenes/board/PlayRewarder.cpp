/*
 * Turns chain results into points, praise and combo counts. onChains asks getReward for a reward,
 * adds its points or the plain score, and stores the centre of the conquered cells. onCascade
 * scatters its labels around that stored centre, so it relies on an earlier onChains for the
 * place. Output goes through the attached display, and additions to the score stop at the largest
 * value instead of overflowing.
 */
#include "game/scenes/board/PlayRewarder.h"

#include "game/strings/MessageBase.h"
#include "game/profile/User.h"
#include "platform/core/Error.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"

#include <algorithm>

namespace tessaria6::scenes {

namespace {
const platform::Logger playRewarderLog{"PlayRewarder"};

// Lets the rewarder call its display without a null check when no interface is attached.
struct NoDisplay final : PlayRewarder::Display {
    PlayRewarder::Point getBounds(const tessaria::boards::FindChainResults&) override { return {}; }
    void showFloatingMessage(const std::string&, std::string_view, PlayRewarder::Point) override {}
    void showFloatingScore(const std::string&, PlayRewarder::Point) override {}
    void playSound(std::string_view, float) override {}
};
NoDisplay noDisplay;
} // namespace

PlayRewarder::Display& PlayRewarder::Display::NONE = noDisplay;

PlayRewarder::PlayRewarder(User& player, const MessageBase& messages, platform::Random& random)
    : player(player), messages(messages), random(random), congratulations(&Display::NONE),
      rewards{{2, Reward::SUPER_COMBO}, {4, Reward::GREAT_4}, {5, Reward::GREAT_5}, {6, Reward::GREAT_6},
              {7, Reward::DIVINE},      {8, Reward::AWESOME}, {9, Reward::SUPREME}} {}

// Only the streak restarts; the combos and the score carry over a change of display.
void PlayRewarder::attach(Display& display) {
    congratulations = &display;
    greatCount = 0;
}

// Changes the streak and the combo counts while it decides, so it must run once per result. A
// result without chains leaves them untouched.
std::optional<PlayRewarder::Reward> PlayRewarder::getReward(const tessaria::boards::FindChainResults& results) {
    const int chains = static_cast<int>(results.getChains().size());
    const int cells = static_cast<int>(results.getAllHexagons().size());
    if (chains == 0) return std::nullopt;
    if (chains >= 2) {
        greatCount = 0;
        combos = platform::addSaturated(combos, 1);
        levelCombos = platform::addSaturated(levelCombos, 1);
        // Two or more chains with 7 or more cells in all fetch SUPREME (1000 points), with 6 or
        // fewer SUPER_COMBO (400).
        return rewards.at(cells > 6 ? 9 : 2);
    }
    switch (cells) {
    case 3:
        // The first two small chains of a streak go unpraised; every later one is praised.
        if (greatCount > 1) return rewards.at(4);
        ++greatCount;
        return std::nullopt;
    // The map key is one above the cell count here: 4 cells fetch key 5, GREAT_5 with 250 points.
    case 4: greatCount = 0; return rewards.at(5);
    case 5: greatCount = 0; return rewards.at(6);
    default: greatCount = 0; return rewards.at(9);
    }
}

void PlayRewarder::onChains(const tessaria::boards::FindChainResults& results) {
    const bool conquered = !results.isEmpty();
    if (conquered) bounds = congratulations->getBounds(results);
    const std::optional<Reward> reward = getReward(results);
    if (reward) {
        player.setScore(platform::addSaturated(player.getScore(), reward->getScore()));
        congratulations->showFloatingMessage(messages.get(reward->getMessageID()), reward->getSoundID(),
                                             {bounds.x, bounds.y + MESSAGE_RAISE});
        congratulations->showFloatingScore(std::to_string(reward->getScore()), bounds);
    } else if (conquered) {
        player.setScore(platform::addSaturated(player.getScore(), PLAIN_SCORE));
        congratulations->showFloatingScore(std::to_string(PLAIN_SCORE), bounds);
    }
}

void PlayRewarder::onCascade(int count) {
    if (count < 2) return;
    // The first resolution adds nothing: a count of 3 gives 100 * 2 = 200 points.
    const int points = Reward::CASCADE.getScore() * (count - 1);
    // Maps a draw between 0 and 1 onto -distance to +distance, so 0.5 lands on the centre.
    const auto spread = [this](float distance) { return random.nextFloat() * 2 * distance - distance; };
    const float scoreX = bounds.x + spread(CASCADE_SCORE_SPREAD);
    const float scoreY = bounds.y + spread(CASCADE_SCORE_SPREAD);
    congratulations->showFloatingScore(std::to_string(points), {scoreX, scoreY});
    const float messageX = bounds.x + spread(CASCADE_MESSAGE_SPREAD);
    const float messageY = bounds.y + spread(CASCADE_MESSAGE_SPREAD);
    const std::string praise = messages.get(Reward::CASCADE.getMessageID());
    std::string text;
    // A format that fails must not cost the player the points added below; a count of 3 then shows
    // the praise followed by x2.
    try {
        text = platform::CheckedFormat::of(messages.get(CASCADE_FORMAT_KEY), praise, count - 1);
    } catch (const platform::Error& e) {
        playRewarderLog.error("{}", e.what());
        text = praise + " x" + std::to_string(count - 1);
    }
    congratulations->showFloatingMessage(text, {}, {messageX, messageY});
    player.setScore(platform::addSaturated(player.getScore(), points));
    // A count of 3 plays at pitch 1.6; from 5 on it stays at 2.0.
    congratulations->playSound(Reward::CASCADE.getSoundID(),
                               1.0f + CASCADE_PITCH_STEP * static_cast<float>(std::min(count, CASCADE_PITCH_MAX_COUNT)));
}

} // namespace tessaria6::scenes
