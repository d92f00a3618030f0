#pragma once
// What a cell view draws last, over its cell with the placement of its textures: an outline or
// a highlight. The strategies are stateless singletons; every per-view input (the overlay
// colour, the six side values) lives on the view, and the shader programs in the view's context.
//
// Holds:
//   ShaderActorDraw            the interface and its `NONE`, which draws nothing
//   ShaderActorDrawSimple      the white outline texture, tinted with the view's overlay colour
//   ShaderHexagonViewLine      lines along the marked sides of a cell that holds a scale
//   ShaderHexagonViewGroup     the same for any cell, in the overlay colour (nothing uses it)
//
// Every strategy draws only cell views (HexagonView); the node of any other kind draws nothing.

#include <string_view>

namespace platform::gfx {
class SpriteBatch;
}
namespace platform::scene {
class Actor;
}

namespace tessaria::views {

class HexagonView;

class ShaderActorDraw {
public:
    static const ShaderActorDraw& NONE;

    virtual ~ShaderActorDraw() = default;
    virtual void draw(platform::gfx::SpriteBatch& batch, platform::scene::Actor& node) const = 0;
};

class ShaderActorDrawSimple : public ShaderActorDraw {
public:
    static const ShaderActorDrawSimple INSTANCE;
    // Leaves the batch with the tint it had.
    void draw(platform::gfx::SpriteBatch& batch, platform::scene::Actor& node) const override;
};

// The uniforms the line programs receive (the shader files use these names).
struct HexagonLineUniforms {
    static constexpr std::string_view COLOR = "u_color";
    static constexpr std::string_view SIZE = "u_size";
    static constexpr std::string_view SIDES_01 = "u_sides01";
    static constexpr std::string_view SIDES_23 = "u_sides23";
    static constexpr std::string_view SIDES_45 = "u_sides45";
    static constexpr std::string_view POSITION = "u_position";
};

class ShaderHexagonViewLine : public ShaderActorDraw {
public:
    static const ShaderHexagonViewLine INSTANCE;
    // The shader pair of the context's shader folder.
    static constexpr std::string_view SHADER = "hexagon-line";
    // Nothing on a cell without a scale.
    void draw(platform::gfx::SpriteBatch& batch, platform::scene::Actor& node) const override;
};

class ShaderHexagonViewGroup : public ShaderActorDraw {
public:
    static const ShaderHexagonViewGroup INSTANCE;
    static constexpr std::string_view SHADER = "hexagon-group";
    void draw(platform::gfx::SpriteBatch& batch, platform::scene::Actor& node) const override;
};

} // namespace tessaria::views
