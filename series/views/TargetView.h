#pragma once
// The goal panel: the goals of the level's target as a row of goal groups, each a bar (a shader
// fill background with a progress fill over it), the goal's symbol, a progress label and a
// checkmark. The target notifies the panel after every change of its goals; the panel moves each
// fill and rewrites each label after a configurable delay (so the display changes when the
// pieces flying to it have landed), and plays one checkmark with particles and a sound when a
// goal is reached. It also runs the entry animation of a level, bounces a symbol with tinted
// smoke when an item lands on it, and tells the flights where each goal sits.
//
// The settings and the widget pools live in the view context (see TargetViewSettings.h); the
// board scene fills the settings and then calls `createPools`.
//
// Goal group layout (group coordinates, lower-left corners): background and progress fill at
// (-80, -27), label at (-50, -24), checkmark at (110, -9), symbol at (-126, -35); the groups stand
// 270 apart after `attach`.

#include "framework/widgets/actors/ShaderFill.h"
#include "platform/gfx/ShaderProgram.h"
#include "platform/scene/Group.h"
#include "series/boards/Target.h"
#include "series/views/SFX.h"
#include "series/views/TargetViewSettings.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace tessaria::views {

class ViewContext;

class TargetView : public platform::scene::Group, public boards::Target::View {
public:
    using Settings = TargetViewSettings;
    using WidgetPool = TargetViewWidgetPool;

    static constexpr float startX = 0;
    static constexpr float startY = 0;
    static constexpr float nextActorXOffset = 270;
    // A goal's bar starts this far left of its group and its check mark reaches this far past
    // the bar's end.
    static constexpr float BAR_X = -80, CHECK_REACH = 40;
    // When the entry has widened every bar to its full width.
    static constexpr float ENTRY_WIDENED = 1.9f;

    // The width of each goal's bar once `resetGroups` has laid out that many goals (the groups
    // stand 90 further apart).
    static float groupSpacing(int goals);
    // How far right of the view the last of `groups` laid-out groups reaches, check mark
    // included, among `goals` goals (a goal that fills the board has no group); 0 for none.
    static float layoutRight(int groups, int goals);
    // The same for the goals attached.
    float layoutRight() const;

    // Compiles the panel's bar program: one that does not compile throws platform::Error with
    // its log.
    explicit TargetView(ViewContext& context);
    ~TargetView() override;

    // A pool for every base the context's settings hold (bases already pooled keep theirs).
    static void createPools(ViewContext& context);
    static void createPool(ViewContext& context, const zoltra::widgets::SuperWidget& base);

    virtual void activate() { active = true; }
    virtual void attach(boards::Target& target);
    virtual void deactivate() { active = false; }
    virtual void dispose();
    virtual void free();
    virtual platform::scene::Group* getBaseActor(const boards::Goal* goal) const;
    virtual zoltra::widgets::SuperImage* getBaseScale(const boards::Goal* goal) const;
    // The x of the goal's group in the panel as last recorded; -1 for none.
    virtual float getGoalCoordinate(const boards::Goal* goal) const;
    virtual bool isActive() const { return active; }
    virtual bool isDoingAnimation() const;
    // Bounces the goal's symbol and plays two tinted smokes in its group.
    virtual void jumpHighlight(const boards::Goal* goal, float delay, SFX& sfx, platform::scene::Group& layer);
    // The entry animation; `onDone` runs once the first group is in place (at once without any).
    virtual void resetGroups(std::function<void()> onDone);
    virtual void setUpdateDelay(float delay) { updateDelay = delay; }
    void update(boards::Target::Operation operation, const boards::Hexagon* hexagon) override;
    void update(boards::Target::Operation operation) { update(operation, nullptr); }
    virtual void updateActors();
    virtual void updateActor(const boards::Goal& goal) { updateActor(goal, updateDelay); }
    virtual void updateActor(const boards::Goal& goal, float delay) { updateActorForGoal(goal, delay); }
    virtual void updateTargetCoordinates();

    // The parts of a goal's group (none where it has none).
    zoltra::widgets::SuperLabel* getLabel(const boards::Goal* goal) const { return find(goalLabel, goal); }
    zoltra::widgets::SuperAnimation* getCheckmark(const boards::Goal* goal) const { return find(goalCheckmark, goal); }
    zoltra::actors::ShaderFill* getBackground(const boards::Goal* goal) const { return find(goalBackground, goal); }
    zoltra::actors::ShaderFill* getForeground(const boards::Goal* goal) const { return find(goalForeground, goal); }
    float getUpdateDelay() const { return updateDelay; }
    boards::Target* getTarget() const { return target; }
    // Where the goal group of the colour: (x, y) of its group, when it has one.
    std::optional<std::pair<float, float>> getTargetCoordinates(const boards::Goal* goal) const;

protected:
    virtual platform::gfx::Color getGoalColor(const boards::Goal& goal) const;

private:
    template <class M> static typename M::mapped_type find(const M& map, const boards::Goal* goal) {
        const auto it = map.find(goal);
        return it == map.end() ? nullptr : it->second;
    }

    platform::scene::Group* createActorForGoal(const boards::Goal& goal);
    platform::scene::Group* createActorForGoalGeneral(const boards::Goal& goal,
                                                      const zoltra::widgets::SuperImage* symbol,
                                                      const platform::gfx::TextureRegion& fill);
    platform::scene::Group* createActorForBoss(const boards::Goal& goal);
    zoltra::widgets::SuperWidget* obtain(const zoltra::widgets::SuperWidget* base);
    void giveBack(zoltra::widgets::SuperWidget& widget);
    zoltra::actors::ShaderFill& createShaderFill(platform::scene::Group& group, const platform::gfx::TextureRegion& region);
    void centerLabelOnBackground(zoltra::widgets::SuperLabel& label, const zoltra::actors::ShaderFill* background,
                                 float backgroundWidth);
    void updateActorForGoal(const boards::Goal& goal, float delay);
    void showCheckmark(const boards::Goal& goal, zoltra::widgets::SuperAnimation& checkmark,
                       const zoltra::actors::ShaderFill& background, float delay);

    ViewContext& context;
    boards::Target* target = nullptr;
    float nextActorX = 0;
    float nextActorY = 0;
    platform::gfx::ShaderProgram shader;
    std::map<zoltra::widgets::SuperWidget*, WidgetPool*> freeTable;
    std::unordered_map<const boards::Goal*, platform::scene::Group*> goalGroup;
    std::unordered_map<const boards::Goal*, zoltra::widgets::SuperLabel*> goalLabel;
    std::unordered_map<const boards::Goal*, zoltra::widgets::SuperImage*> goalSymbol;
    std::unordered_map<const boards::Goal*, zoltra::widgets::SuperAnimation*> goalCheckmark;
    std::map<const boards::Goal*, zoltra::actors::ShaderFill*> goalBackground;
    std::map<const boards::Goal*, zoltra::actors::ShaderFill*> goalForeground;
    // The background fill of the first goal recorded: the entry animation is read from it.
    zoltra::actors::ShaderFill* firstBackground = nullptr;
    float checkMarkAnimationFPS = 0.07f;
    std::map<const boards::Goal*, float> targetCoordinates;
    float updateDelay = 0;
    std::pair<float, float> coordinates{0, 0};
    bool active = true;
};

} // namespace tessaria::views
