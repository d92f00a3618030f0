/*
 * Finds the ambient stage for a level's chapter and restarts its numbered particle widgets,
 * reporting how many it started. The table sets how many to look for, and both stage and widgets
 * are found by formatted name.
 */
#include "game/scenes/board/DecoratorSceneBoard.h"

#include "framework/widgets/SuperParticles.h"
#include "game/SceneNames.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

namespace tessaria6::scenes {

namespace {
const platform::Logger decoratorLog{"DecoratorSceneBoard"};
}

int DecoratorSceneBoard::decorationChapter(int chapter) { return chapter == SceneNames::PIT_CHAPTER ? CHAPTERS : chapter; }

int DecoratorSceneBoard::particleCount(int chapter) {
    // Chapters count from 1 and the table from 0: chapter 7 reads index 6 and gives 5.
    if (chapter < 1 || chapter > CHAPTERS) return -1;
    return PARTICLES[static_cast<std::size_t>(chapter - 1)];
}

std::string DecoratorSceneBoard::stageName(int chapter) { return fmt::format(fmt::runtime(STAGE_FORMAT), chapter); }

std::string DecoratorSceneBoard::particleName(int number) { return fmt::format(fmt::runtime(PARTICLE_FORMAT), number); }

int DecoratorSceneBoard::apply(const SceneStages& stages, int chapter) {
    const int c = decorationChapter(chapter);
    const int count = particleCount(c);
    if (count < 0) {
        decoratorLog.info("chapter {} has no ambient decorations", c);
        return -1;
    }
    platform::scene::Stage* stage = stages.find(stageName(c));
    // A missing stage gives 0 without a log line, apart from the -1 of an unknown chapter.
    if (stage == nullptr) return 0;
    int started = 0;
    for (int i = 1; i <= count; ++i) {
        auto* particles = dynamic_cast<zoltra::widgets::SuperParticles*>(stage->getRoot().findActor(particleName(i)));
        // The cast gives null for an absent actor and for one of another type; the remaining
        // widgets are still started.
        if (particles == nullptr) {
            decoratorLog.error("{}: no particle widget '{}'", stageName(c), particleName(i));
            continue;
        }
        // Restarted, its own scaling kept.
        particles->reset();
        particles->start();
        particles->setVisible(true);
        ++started;
    }
    return started;
}

} // namespace tessaria6::scenes
