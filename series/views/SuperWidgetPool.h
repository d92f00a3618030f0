#pragma once
// A pool of clones of one prototype widget: the effect registry keeps one per effect id, the goal
// panel one per base widget. The most recently freed widget is handed out first; a new one is the
// prototype's `superClone`. The free list starts with room for 16 and never discards a widget.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace zoltra::widgets {
class SuperWidget;
}

namespace tessaria::views {

class SuperWidgetPool {
public:
    static constexpr std::size_t INITIAL_CAPACITY = 16;
    // The name every widget takes when it comes back.
    static constexpr std::string_view FREED_NAME = "sfx-idle";

    // The prototype stays with its stage, which outlives the pool.
    explicit SuperWidgetPool(const zoltra::widgets::SuperWidget& baseActor);
    virtual ~SuperWidgetPool() = default;
    SuperWidgetPool(const SuperWidgetPool&) = delete;
    SuperWidgetPool& operator=(const SuperWidgetPool&) = delete;

    zoltra::widgets::SuperWidget& obtain();
    // Back on the free list, restored: no actions, out of its group, opaque (its red, green and
    // blue stay), visible, scale 1, touchable, origin (0, 0), rotation 0, the freed name, and an
    // image back at its preferred size. A widget already free, or not of this pool, is refused
    // (false) and left alone.
    bool free(zoltra::widgets::SuperWidget& widget);

    const zoltra::widgets::SuperWidget& getBaseActor() const { return *baseActor; }
    std::size_t idle() const { return free_.size(); }
    // Clones made so far.
    std::size_t created() const { return owned_.size(); }
    bool owns(const zoltra::widgets::SuperWidget& widget) const;

protected:
    // Sets a widget coming back as its next user expects it.
    virtual void restore(zoltra::widgets::SuperWidget& widget);

private:
    const zoltra::widgets::SuperWidget* baseActor;
    std::vector<std::unique_ptr<zoltra::widgets::SuperWidget>> owned_;
    std::vector<zoltra::widgets::SuperWidget*> free_;
};

} // namespace tessaria::views
