#pragma once
// The placement preview of levels dealt as multi-scale pieces: a copy of the current piece
// drawn on the board under the pointer, snapped onto the cells it would cover, outlined white
// where it may be laid and pink where it may not, with particles under each cell, a marker on
// the piece's first cell (the pivot of rotation) and short bursts when the piece is rotated or
// laid.
//
// Holds: MorphologyHighlight (the base: surrogate views laid out in the piece's pattern; its
// `EMPTY` draws nothing and stands in where a level has no pieces), MorphologyHighlightOnBoard
// (the preview itself).
//
// Every particle widget of the preview is held by one lock of the lock table that the preview
// captured once; releasing the lock hands the widget back to the effect registry.

#include "framework/types/SimplePair.h"
#include "framework/widgets/SuperParticles.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Vector2.h"
#include "platform/scene/Group.h"
#include "series/boards/Board.h"
#include "series/views/BoardView.h"
#include "series/views/HoverHighlight.h"
#include "series/views/LockTable.h"
#include "series/views/PlayChainViewMorphology.h"
#include "series/views/SFX.h"
#include "series/views/SurrogateHexagonViews.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessaria::views {

class ViewContext;

class MorphologyHighlight : public platform::scene::Group {
public:
    explicit MorphologyHighlight(ViewContext& context) : views(context) {}
    ~MorphologyHighlight() override;

    // A shared instance that draws nothing (one per context, made on first use).
    static MorphologyHighlight& EMPTY(ViewContext& context);
    static std::unique_ptr<MorphologyHighlight> createEmpty(ViewContext& context);

    virtual void adjust();
    virtual void arrange();
    virtual void arrange(const boards::PlayChainMorphology& morphology, int row, int col);
    virtual void attach(boards::PlayChain& chain);
    virtual void clearLastHighlight() { setVisible(false); }
    virtual void dispose() { free(); }
    virtual void free();
    virtual HexagonView* getFirstView() const { return hexagonViews.empty() ? nullptr : hexagonViews.front(); }
    virtual bool isLocked() const { return false; }
    virtual void placedOnBoard() {}
    virtual void update();

    const std::vector<HexagonView*>& getHexagonViews() const { return hexagonViews; }

protected:
    SurrogateHexagonViews views;
    boards::PlayChain* playChain = nullptr;
    std::vector<HexagonView*> hexagonViews;
    boards::PlayChainMorphology::RowCol rowCol{0, 0};
};

class MorphologyHighlightOnBoard : public MorphologyHighlight {
public:
    using Permission = std::function<bool()>;

    static constexpr platform::gfx::Color COLOR_OK{1, 1, 1, 1};
    static constexpr platform::gfx::Color COLOR_MISMATCH{1, 105 / 255.0f, 180 / 255.0f, 1};
    static constexpr std::array<float, 6> sides{1, 1, 1, 1, 1, 1};
    // The pointer's stage y is kept between these while the piece follows it off the board.
    static constexpr float POINTER_MIN_Y = 292;
    static constexpr float POINTER_MAX_Y = 1050;
    static constexpr float RESYNC_DELAY = 0.3f;

    MorphologyHighlightOnBoard(ViewContext& context, LockTable& locks);
    ~MorphologyHighlightOnBoard() override;

    virtual void adjust(float x, float y);
    virtual void adjust(const boards::Hexagon& cell);
    using MorphologyHighlight::adjust;
    virtual void attach(boards::Board& board) { this->board = &board; }
    virtual void attach(BoardView& boardView) { this->boardView = &boardView; }
    virtual void attach(HoverHighlight& hoverHighlight) { this->hoverHighlight = &hoverHighlight; }
    virtual void attach(PlayChainViewMorphology& playChainView) { this->playChainView = &playChainView; }
    void attach(boards::PlayChain& chain) override;
    virtual void createAxisParticles(SFX& sfx, platform::scene::Group& layer);
    virtual void createBelowParticles(SFX& sfx, platform::scene::Group& layer);
    virtual void setShowPermission(Permission permission) { showPermission = std::move(permission); }
    virtual void showRotationParticles(SFX& sfx, platform::scene::Group& layer);

    // Keeps the frame's duration for the re-sync delay, then acts as a group.
    void act(float delta) override;
    void clearLastHighlight() override;
    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    void free() override;
    bool isLocked() const override;
    void placedOnBoard() override;
    void update() override;

    // The player turned the piece: it shows under the pointer again even where it was held back.
    virtual void showAgain() { heldBack = false; }
    // Once a piece is laid the next one waits in the column until the pointer moves, so that it
    // does not hide the piece just laid.
    bool isHeldBack() const { return heldBack; }
    bool isUpdateRequested() const { return updateRequested; }
    float getDelayForUpdate() const { return delayForUpdate; }
    const std::vector<zoltra::widgets::SuperWidget*>& getPartBelow() const { return partBelow; }
    const std::vector<zoltra::widgets::SuperWidget*>& getPartPlaced() const { return partPlaced; }
    zoltra::widgets::SuperWidget* getPartAxis() const { return partAxis; }

private:
    bool canShowScales() const { return showPermission && showPermission(); }
    void placeOn(zoltra::widgets::SuperWidget& widget, const HexagonView& view);
    void centre(zoltra::widgets::SuperWidget& widget, const HexagonView& view);
    zoltra::widgets::SuperWidget* playHeld(SFX& sfx, SFX::ID id, platform::scene::Group& layer, const HexagonView& view,
                                           std::vector<int>& locksOut);
    void tintBelow(const platform::gfx::Color& color);
    void outline(const platform::gfx::Color& color);
    void glide(HexagonView& view, std::size_t slot, platform::gfx::Vector2 target, platform::gfx::Vector2 scale);
    void resync();
    // The pointer's window position, none without a pointer.
    std::optional<platform::gfx::Vector2> pointer() const;
    void parkParticles();
    // The cell the piece is laid out from when it follows the pointer: (0, 0), or the board's
    // first cell where (0, 0) holds none.
    const boards::Hexagon* anchorCell() const;

    ViewContext& context;
    LockTable& locks;
    Permission showPermission = [] { return false; };
    boards::Board* board = nullptr;
    BoardView* boardView = nullptr;
    PlayChainViewMorphology* playChainView = nullptr;
    HoverHighlight* hoverHighlight = nullptr;
    zoltra::widgets::SuperWidget* partAxis = nullptr;
    std::vector<zoltra::widgets::SuperWidget*> partPlaced;
    std::vector<int> partPlacedLock;
    std::vector<zoltra::widgets::SuperWidget*> rotationParticles;
    platform::gfx::Vector2 botLeft;
    platform::gfx::Vector2 scale;
    int lockAxis = -1;
    std::vector<int> partBelowLock;
    std::vector<zoltra::widgets::SuperWidget*> partBelow;
    platform::gfx::Vector2 v;
    float delayForUpdate = RESYNC_DELAY;
    float frameDelta = 0;
    bool updateRequested = false;
    bool waitUntilUpdate = false;
    bool heldBack = false;
    platform::gfx::Vector2 heldAt;
};

} // namespace tessaria::views
