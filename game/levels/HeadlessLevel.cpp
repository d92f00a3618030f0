#include "game/levels/HeadlessLevel.h"

namespace tessaria6::levels {

HeadlessLevel::HeadlessLevel(const LevelQyr& level, std::string_view source, LevelPlace place, std::uint64_t seed,
                             const Collected& collected, const scenes::FloaterColumnLayout& columnLayout)
    : random_(seed), context_(random_), decorations_(locks_), attackDecoration_(locks_),
      attackPerformer_(attackDecoration_), attackHost_(*this) {
    models_ = LevelBuilder::build(level, source, place, collected, context_, generatorDecorations_);
    mainVM_ = std::make_unique<tessaria::controllers::MainVM>(tessaria::controllers::MainVM::Parts{
        host_, locks_, decorations_, {}, screen_.screen(), *models_->board, *models_->playChain, models_->target});
    models_->wire(*mainVM_, *this);
    attackPerformer_.init(attackHost_);
    if (scenes::EnemyFloaterSystem* column = models_->enemyFloaterSystem.get()) {
        floaterBattle_.onFloaterDestroyed = [this](scenes::FloaterBattleView::Point avatar) {
            mainVM_->onFloaterDestroyed(avatar.x, avatar.y);
        };
        column->activate({floaterBattle_, attackPerformer_, floaterBattle_, models_->target, *models_->board,
                          *models_->playChain, display_, columnLayout});
    }
}

void HeadlessLevel::step() {
    decorations_.tick();
    generatorDecorations_.tick();
    floaterBattle_.tick();
    attackDecoration_.tick();
    mainVM_->run();
    locks_.process();
    host_.elapsedMillis += FRAME_MILLIS;
    ++frames_;
}

bool HeadlessLevel::isIdle() const {
    return !mainVM_->isPaused() && mainVM_->getCurrentBlock() == tessaria::controllers::MainVM::Block::IDLE &&
           screen_.isTouchable() && decorations_.isIdle() && generatorDecorations_.isIdle() &&
           floaterBattle_.isIdle() && attackDecoration_.isIdle() && locks_.isEmpty();
}

bool HeadlessLevel::settle(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        step();
        if (isOver() && mainVM_->isPaused()) return true;
        if (isIdle()) {
            // The fall that settles an opening board ends as the frame's locks are processed, after
            // the program ran: the game's next frame runs the idle block, which judges the first
            // deal, before it reads a click. So here, before a player is asked for one, or it
            // would be asked to click a board that is lost. The judgement takes no time.
            if (mainVM_->awaitsFirstDealJudgement()) mainVM_->run();
            return true;
        }
    }
    return false;
}

bool HeadlessLevel::rotatePlayChain() {
    if (!models_->rotatePlayChain()) return false;
    if (onRotate) onRotate();
    return true;
}

bool HeadlessLevel::click(tessaria::boards::Hexagon& hexagon, int maxFrames) {
    screen_.click(hexagon);
    return settle(maxFrames);
}

} // namespace tessaria6::levels
