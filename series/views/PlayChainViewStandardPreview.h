#pragma once
// The standard chain view of a level with a fixed feed, with a strip of miniatures of every
// chain of the feed beside it, which scrolls left by one chain at every deal: during play it
// shows the chains still to come.
//
// Holds: PlayChainViewStandardPreview, ::PlayChainViewFeed (the strip), ::PlayChainViewFeed::
// PlayChainMiniView (one chain's miniature, over pooled cell views and models).

#include "platform/scene/Group.h"
#include "series/views/PlayChainViewStandard.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tessaria::views {

class PlayChainViewStandardPreview : public PlayChainViewStandard {
public:
    class PlayChainViewFeed : public platform::scene::Group {
    public:
        class PlayChainMiniView : public platform::scene::Group {
        public:
            static constexpr float interHexagonGap = 12;

            // The colours first … first + count − 1 of the feed.
            PlayChainMiniView(ViewContext& context, std::span<const boards::ScaleKind> colours, int first, int count);
            ~PlayChainMiniView() override;
            // Cell models and views back to their pools.
            virtual void free();

            const std::vector<HexagonView*>& getHexagonViews() const { return hexagonViews; }

        private:
            ViewContext& context;
            std::vector<boards::Hexagon*> hexagons;
            std::vector<HexagonView*> hexagonViews;
        };

        static constexpr float interMiniViewGap = 50;

        explicit PlayChainViewFeed(ViewContext& context) : context(context) {}
        ~PlayChainViewFeed() override;

        // One miniature per chain of the chain's feed (a feed that does not divide into chains
        // gets the whole chains it holds, and a log line).
        virtual void onAttach(boards::PlayChain& chain);
        virtual void onDetach();
        // At a deal the leftmost miniature goes (back to the pools) and the others slide left.
        virtual void update(boards::PlayChain::Operation operation);

        const std::vector<PlayChainMiniView*>& getMiniViews() const { return miniViews; }

    private:
        void popMiniViews();

        ViewContext& context;
        boards::PlayChain* playChain = nullptr;
        std::vector<PlayChainMiniView*> miniViews;
    };

    // The strip takes the place of the root's placeholder widget (names::FEED_STRIP).
    PlayChainViewStandardPreview(ViewContext& context, platform::scene::Group& stageRoot);
    ~PlayChainViewStandardPreview() override;

    void attach(boards::PlayChain& chain) override;
    void update(boards::PlayChain::Operation operation) override;
    virtual void showFeed(platform::scene::Group& stageRoot);
    void dispose() override;

    PlayChainViewFeed& getViewFeed() { return *viewFeed; }

private:
    std::unique_ptr<PlayChainViewFeed> viewFeed;
    std::string nameActorFeed;
};

} // namespace tessaria::views
