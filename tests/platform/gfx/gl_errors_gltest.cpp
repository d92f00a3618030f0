// What the driver says reaches the game: a shader that does not compile or link is an error
// carrying the driver's log, and in development builds every GL error is logged with its source.

#include "GfxFixtures.h"

#include "platform/app/TestDriver.h"
#include "platform/core/Error.h"
#include "platform/gfx/GlDebug.h"
#include "platform/gfx/ShaderProgram.h"

#include <epoxy/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::gfx;
using platform::app::TestDriver;

struct GlErrors : ::testing::Test {
    gfxtest::BlankListener blank;
    TestDriver driver{blank, gfxtest::smallWindow("gl errors test")};
};

const char* FRAGMENT_WITH_VEC3_COLOR = R"(#version 330 core
in vec3 v_color;
out vec4 fragColor;
void main() { fragColor = vec4(v_color, 1.0); }
)";

TEST_F(GlErrors, AShaderThatDoesNotBuildIsAnErrorWithTheDriversLog) {
    struct Case {
        std::string name;
        std::string vertex, fragment;
        std::string says; // a part of the message
    };
    const Case cases[] = {
        {"broken vertex", "void main() { gl_Position = vec4(1.0) }", ShaderProgram::defaultShapeFragmentSource(),
         "does not compile:\nvertex shader:"},
        {"broken fragment", ShaderProgram::defaultShapeVertexSource(), "void main() { nothing = 1; }",
         "does not compile:\nfragment shader:"},
        // Each half compiles; the vertex output and the fragment input disagree on the type.
        {"mismatched", ShaderProgram::defaultShapeVertexSource(), FRAGMENT_WITH_VEC3_COLOR,
         "does not link:\nprogram:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ShaderProgram program(c.vertex, c.fragment, c.name);
            ADD_FAILURE() << "accepted";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.file(), c.name);
            const std::string what = e.what();
            EXPECT_THAT(what, ::testing::HasSubstr(c.says)) << what;
            // The driver's own words follow.
            EXPECT_GT(what.size(), what.find(c.says) + c.says.size() + 5) << what;
        }
    }
    // A program that builds still does.
    const ShaderProgram good(ShaderProgram::defaultShapeVertexSource(), ShaderProgram::defaultShapeFragmentSource());
    EXPECT_TRUE(good.isCompiled());
    EXPECT_NE(good.glHandle(), 0u);
}

TEST_F(GlErrors, DevelopmentBuildsLogEveryGlErrorWithItsSource) {
    if (!GlDebug::ENABLED) {
        EXPECT_FALSE(GlDebug::installed());
        GTEST_SKIP() << "release build: no GL debug output";
    }
    ASSERT_TRUE(epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_KHR_debug"))
        << "the test's GL (Mesa) has KHR_debug";
    ASSERT_TRUE(GlDebug::installed());
    const int before = GlDebug::errorCount();
    // A texture name that was never made cannot be bound in a core context.
    glBindTexture(GL_TEXTURE_2D, 987654);
    EXPECT_EQ(GlDebug::errorCount(), before + 1);
    const std::string line = GlDebug::lastError();
    EXPECT_THAT(line, ::testing::HasSubstr("GL error from API")) << line;
    glGetError(); // the error flag stays set besides the message
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(GlDebug::errorCount(), before + 1) << "a call that is fine reports nothing";
}

} // namespace
