// The engine's resource loaders: each kind loads from a file made here, and a broken file answers
// none with exactly one error line.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>
#include <sndfile.h>
#include <stb_image_write.h>

#include "ContentTestSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/EngineResources.h"
#include "engine/scene/Resources.h"

using namespace contenttest;

namespace {

// Checks the resource loaders by building small input files in the fixture's content folder,
// loading them through Resources::Load and comparing both the object and the logged problem lines.
// WritePng and WriteWav produce media whose pixels or frame counts are known, so the good cases
// can ask for exact values. ExpectBroken carries the failing cases: it clears the log, writes the
// bad bytes and wants no object and one exact line. Within a test the good loads are judged before
// the broken ones, because the check for an empty problem list sees what has been logged since the
// last clear. The mesh test at the end needs no files.
class EngineResourcesTest : public ContentFixture {
protected:
    /// A 2x2 picture, top row red and green, bottom row blue and half-clear white.
    void WritePng(const std::string& rel) {
        // Rows are listed top first, four bytes a pixel in the order red, green, blue, alpha. The
        // 128 is an alpha of about 0.5.
        const unsigned char px[2][2][4] = {{{255, 0, 0, 255}, {0, 255, 0, 255}}, {{0, 0, 255, 255}, {255, 255, 255, 128}}};
        // The PNG writer opens the file but makes no folders, so the parent has to exist first.
        std::filesystem::create_directories(std::filesystem::path(PathOf(rel)).parent_path());
        // The last argument is the length of one row in bytes: 2 pixels of 4 channels make 8. An
        // ASSERT in a helper leaves only the helper, so the calling test still runs on after a
        // failure here.
        ASSERT_TRUE(stbi_write_png(PathOf(rel).c_str(), 2, 2, 4, px, 8));
    }
    // Writes a constant signal of 0.5 as 16-bit PCM. A frame holds one value per channel, so
    // `frames` is the length of the sound whatever the channel count.
    void WriteWav(const std::string& rel, int rate, int channels, int frames) {
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        std::filesystem::create_directories(std::filesystem::path(PathOf(rel)).parent_path());
        SNDFILE* f = sf_open(PathOf(rel).c_str(), SFM_WRITE, &info);
        ASSERT_TRUE(f);
        // Values are interleaved by channel: 441 stereo frames need 882 floats.
        std::vector<float> data(size_t(frames * channels), 0.5f);
        // sf_writef_float counts in frames, so a full stereo write of 882 floats still answers
        // 441.
        ASSERT_EQ(sf_writef_float(f, data.data(), frames), frames);
        // Closing completes the file on disk, which has to happen before a test loads it.
        sf_close(f);
    }
    /// Loads `path` as T from a file whose content is `bytes` and expects none with one error line.
    template <class T>
    void ExpectBroken(const std::string& file, const std::string& bytes, const std::string& path, const std::string& error) {
        // The table tests call this in a loop, so a failure needs the file and its content to show
        // which case it belongs to.
        SCOPED_TRACE(file + ": " + bytes);
        // Lines from an earlier case would otherwise be counted against this one.
        log().Clear();
        // The table tests write each case over the same file. That works only while a failed load
        // is not remembered, since the next call must read the new content.
        Write(file, bytes);
        EXPECT_EQ(Resources::Load<T>(path), nullptr);
        // Comparing the whole list catches a wrong text, a missing line and a surplus line alike.
        EXPECT_EQ(ProblemLines(), Lines{error});
    }
};

TEST_F(EngineResourcesTest, PicturesLoadFromPng) {
    WritePng("resources/textures/tiles.png");
    // The load path leaves out the resources/ folder and the extension; the name checked below is
    // its last part.
    auto t = Resources::Load<Texture2D>("textures/tiles");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetName(), "tiles");
    EXPECT_EQ(t->GetWidth(), 2);
    EXPECT_EQ(t->GetHeight(), 2);
    // Pixel rows count from the bottom, so in this picture of height 2 the file's first row is y =
    // 1 and its second row is y = 0.
    EXPECT_EQ(t->GetPixel(0, 1), Color::Red()) << "the file's top row is the picture's top";
    EXPECT_EQ(t->GetPixel(0, 0), Color::Blue());
    EXPECT_EQ(Resources::Load<Texture2D>("textures/tiles"), t) << "cached";
    // Has to stand before ExpectBroken, which leaves its own error line in the log.
    EXPECT_EQ(ProblemLines(), Lines{});

    ExpectBroken<Texture2D>("resources/textures/junk.png", "not a picture", "textures/junk",
                            "Texture2D: cannot decode 'content/resources/textures/junk.png': unknown image type");
}

TEST_F(EngineResourcesTest, SoundsLoadFromWavAndOgg) {
    WriteWav("resources/sounds/tick.wav", 22050, 2, 441);
    auto clip = Resources::Load<AudioClip>("sounds/tick");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tick");
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    // The length is in frames, not single values: 441 for this stereo file, although 882 values
    // were written.
    EXPECT_EQ(clip->samples(), 441);

    // Ogg through the same loader: a Vorbis file written by libsndfile.
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    std::filesystem::create_directories(PathOf("resources/sounds"));
    SNDFILE* f = sf_open(PathOf("resources/sounds/hum.ogg").c_str(), SFM_WRITE, &info);
    ASSERT_TRUE(f);
    // 4410 frames at 44100 a second last a tenth of a second.
    std::vector<float> hum(4410);
    // A sine of amplitude 0.3 that moves 0.1 radians a sample, about 702 Hz at this rate.
    for (size_t i = 0; i < hum.size(); ++i) hum[i] = 0.3f * std::sin(float(i) * 0.1f);
    ASSERT_EQ(sf_writef_float(f, hum.data(), sf_count_t(hum.size())), sf_count_t(hum.size()));
    sf_close(f);
    auto ogg = Resources::Load<AudioClip>("sounds/hum");
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->frequency(), 44100);
    // Vorbis is lossy, so the sample values are not compared, but the rate and the exact length
    // must survive the encoding.
    EXPECT_EQ(ogg->samples(), 4410);
    EXPECT_EQ(ProblemLines(), Lines{});

    // ExpectBroken does not fit here: the message ends in a reason that is not spelled out in the
    // test, so only its beginning is compared.
    log().Clear();
    Write("resources/sounds/junk.wav", "RIFF but no more");
    EXPECT_EQ(Resources::Load<AudioClip>("sounds/junk"), nullptr);
    const Lines errors = ProblemLines();
    // Must stop the test on failure, since errors[0] is read next and an empty list has no such
    // entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("AudioClip: could not decode " + PathOf("resources/sounds/junk.wav") + ": ")) << errors[0];
}

TEST_F(EngineResourcesTest, FontsLoadFromTtf) {
    std::filesystem::create_directories(PathOf("resources/fonts"));
    // Needs the DejaVu font installed at this path. Without it copy_file throws and the test fails
    // here, before any loading.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", PathOf("resources/fonts/sans.ttf"));
    auto font = Resources::Load<Font>("fonts/sans");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetName(), "sans");
    Font::Glyph g;
    EXPECT_TRUE(font->GetGlyph('A', g));
    // Only the sign is checked, so the test does not depend on the exact metrics of the installed
    // font.
    EXPECT_GT(g.advance, 0);
    EXPECT_EQ(ProblemLines(), Lines{});

    // This message names the font by its short name, where the picture loader gives the whole file
    // path.
    ExpectBroken<Font>("resources/fonts/junk.ttf", "not a font at all", "fonts/junk", "Font: cannot parse 'junk'");
}

TEST_F(EngineResourcesTest, MaterialsLoadFromTheirDescription) {
    WritePng("resources/textures/tiles.png");
    // Inside a description the texture path starts with resources/, while the path given to
    // Resources::Load does not. Both lead to the same picture.
    Write("resources/materials/glass.mat.json", R"({
        "shader": "Transparent", "color": [0.5, 0.25, 1, 0.75], "texture": "resources/textures/tiles",
        "colors": {"_EmisColor": [0.1, 0.2, 0.3]}, "floats": {"_Fade": 0.4, "_Glow": 2}, "renderQueue": 3100})");
    auto m = Resources::Load<Material>("materials/glass");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetName(), "glass");
    EXPECT_EQ(m->GetShader(), ShaderKind::Transparent);
    EXPECT_EQ(m->GetColor(), Color(0.5f, 0.25f, 1, 0.75f));
    // A colour of three numbers gets an alpha of 1.
    EXPECT_EQ(m->GetColor("_EmisColor"), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(m->GetFloat("_Fade"), 0.4f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Glow"), 2);
    EXPECT_EQ(m->GetRenderQueue(), 3100);
    EXPECT_EQ(m->GetMainTexture(), Resources::Load<Texture2D>("textures/tiles")) << "the texture comes from the same cache";

    // Left out, the queue is the shader's own and the colour white.
    Write("resources/materials/plain.mat.json", R"({"shader": "Unlit/Color"})");
    auto plain = Resources::Load<Material>("materials/plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetRenderQueue(), RenderQueue::Geometry);
    EXPECT_EQ(plain->GetColor(), Color::White());
    EXPECT_EQ(plain->GetMainTexture(), nullptr);
    Write("resources/materials/fade.mat.json", R"({"shader": "ScreenFade"})");
    auto fade = Resources::Load<Material>("materials/fade");
    ASSERT_TRUE(fade);
    // Compared with a freshly made material of the same shader, so the test follows that shader's
    // queue without repeating its number.
    EXPECT_EQ(fade->GetRenderQueue(), Material(ShaderKind::ScreenFade).GetRenderQueue());
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(EngineResourcesTest, BrokenMaterialsAreOneErrorEach) {
    // Needed by the last case below, whose texture exists but cannot be decoded. The case naming
    // textures/none covers one that is not there at all.
    Write("resources/textures/junk.png", "not a picture");
    // The shared start of the messages. What follows is the way down to the wrong value, such as
    // /colors/_EmisColor, or a bare / when the document itself has the wrong kind.
    const std::string file = "ERROR: (content/resources/materials/bad.mat.json) ";
    struct Case {
        const char* json;
        std::string error;
    };
    // Several cases leave out the shader and still expect just their own line, so a missing shader
    // must not be reported as an error. For the cut-off JSON, the text {"shader": with its
    // trailing space is 11 characters long, so the parser gives up at column 12, one past the end.
    const Case cases[] = {
        {R"({"shader": "Toon"})",
         file + "/shader: no shader \"Toon\" (Unlit/Texture, Unlit/Color, Transparent, Additive, ScreenFade)"},
        {R"({"shader": 2})", file + "/shader: expected a shader name"},
        {R"({"color": [1, 0]})", file + "/color: expected a colour [r, g, b] or [r, g, b, a]"},
        {R"({"colors": {"_EmisColor": "red"}})", file + "/colors/_EmisColor: expected a colour [r, g, b] or [r, g, b, a]"},
        {R"({"floats": {"_Fade": "high"}})", file + "/floats/_Fade: expected a number"},
        {R"({"floats": [1]})", file + "/floats: expected an object of named values"},
        {R"({"renderQueue": 2.5})", file + "/renderQueue: expected a whole number"},
        {R"({"texture": "resources/textures/none"})", file + "/texture: no resource \"resources/textures/none\""},
        {R"({"texture": "../secret"})", file + "/texture: not a valid content path"},
        {R"({"colour": [1, 1, 1]})", file + "/colour: unknown key"},
        {R"([1, 2])", file + "/: expected an object"},
        {R"({"shader": )", "ERROR: (content/resources/materials/bad.mat.json) not valid JSON at line 1, column 12"},
        // The picture's own line is the one error: the material adds none of its own.
        {R"({"texture": "resources/textures/junk"})",
         "Texture2D: cannot decode 'content/resources/textures/junk.png': unknown image type"},
    };
    for (const Case& c : cases) ExpectBroken<Material>("resources/materials/bad.mat.json", c.json, "materials/bad", c.error);
}

TEST_F(EngineResourcesTest, ClipsLoadFromTheirDescription) {
    // A key may be [time, value], [time, value, in, out] or an object with named parts; the first
    // curve mixes the three forms in one list.
    Write("resources/anims/swing.anim.json", R"({
        "wrapMode": "PingPong",
        "curves": [
          {"path": "Arm/Hand", "property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 90, 1, 2], {"time": 1, "value": 45}]},
          {"property": "localScale.y", "keys": [{"time": 0.25, "value": 1, "outTangent": "Infinity"}, [2, 3]]},
          {"property": "material._EmisColor.r", "keys": [[0, 1]]}]})");
    auto clip = Resources::Load<AnimationClip>("anims/swing");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "swing");
    EXPECT_EQ(clip->wrapMode, WrapMode::PingPong);
    // The first curve ends at 1 and the second at 2, so the clip lasts 2 seconds.
    EXPECT_FLOAT_EQ(clip->GetLength(), 2) << "the last key of any curve";
    const auto& b = clip->GetBindings();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].path, "Arm/Hand");
    EXPECT_EQ(b[0].PropertyName(), "localEulerAngles.z");
    ASSERT_EQ(b[0].curve.KeyCount(), 3);
    EXPECT_FLOAT_EQ(b[0].curve.GetKey(1).time, 0.5f);
    EXPECT_FLOAT_EQ(b[0].curve.GetKey(1).value, 90);
    EXPECT_FLOAT_EQ(b[0].curve.GetKey(1).inTangent, 1);
    EXPECT_FLOAT_EQ(b[0].curve.GetKey(1).outTangent, 2);
    EXPECT_FLOAT_EQ(b[0].curve.GetKey(2).value, 45);
    EXPECT_EQ(b[1].path, "");
    EXPECT_EQ(b[1].property, AnimatedProperty::LocalScaleY);
    // The keys are (0.25, 1) and (2, 3). A straight line between them would give about 2.89 at
    // 1.9, so a result of 1 shows that nothing is blended before the next key.
    EXPECT_FLOAT_EQ(b[1].curve.Evaluate(1.9f), 1) << "an infinite out tangent holds the value: a step";
    EXPECT_EQ(b[2].property, AnimatedProperty::MaterialFloat);
    // The material. prefix picks the kind of property and is dropped; the channel ending .r stays
    // in the name.
    EXPECT_EQ(b[2].materialProperty, "_EmisColor.r");

    // The stated length outlasts the last key, which is at 1 second, and must win over it.
    Write("resources/anims/long.anim.json", R"({"length": 4, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]})");
    auto longer = Resources::Load<AnimationClip>("anims/long");
    ASSERT_TRUE(longer);
    EXPECT_FLOAT_EQ(longer->GetLength(), 4);
    EXPECT_EQ(longer->wrapMode, WrapMode::Once);
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(EngineResourcesTest, BrokenClipsAreOneErrorEach) {
    // Positions in lists appear in the path counted from 0: /curves/0/keys/0/2 is the third entry
    // of the first key of the first curve.
    const std::string file = "ERROR: (content/resources/anims/bad.anim.json) ";
    struct Case {
        const char* json;
        std::string error;
    };
    // A missing part has no value of its own to point at, so the error names the curve or key that
    // lacks it. For a repeated property the later curve is blamed, hence /curves/1. The name
    // "material." has the right prefix but nothing behind it, and is refused like an unknown one.
    const Case cases[] = {
        {R"({"wrapMode": "Bounce"})", file + "/wrapMode: expected Once, Loop, PingPong or ClampForever"},
        {R"({"length": -1})", file + "/length: expected zero or more seconds"},
        {R"({"curves": {}})", file + "/curves: expected a list of curves"},
        {R"({"curves": [{"property": "localSize.x", "keys": [[0, 1]]}]})",
         file + "/curves/0/property: no animated property \"localSize.x\" "
                "(localPosition.x, localEulerAngles.y, localScale.z, material._Fade, ...)"},
        {R"({"curves": [{"property": "material.", "keys": [[0, 1]]}]})",
         file + "/curves/0/property: no animated property \"material.\" "
                "(localPosition.x, localEulerAngles.y, localScale.z, material._Fade, ...)"},
        {R"({"curves": [{"keys": [[0, 1]]}]})", file + "/curves/0: a curve needs a \"property\""},
        {R"({"curves": [{"property": "localScale.x"}]})", file + "/curves/0: a curve needs \"keys\""},
        {R"({"curves": [{"property": "localScale.x", "keys": [[0, 1], [0, 2]]}]})",
         file + "/curves/0/keys: two keys at the same time"},
        {R"({"curves": [{"property": "localScale.x", "keys": [[0, 1, 2]]}]})",
         file + "/curves/0/keys/0: expected [time, value] or [time, value, in, out]"},
        {R"({"curves": [{"property": "localScale.x", "keys": [{"time": 1}]}]})",
         file + "/curves/0/keys/0: a key needs a time and a value"},
        {R"({"curves": [{"property": "localScale.x", "keys": [[0, 1, "steep", 0]]}]})",
         file + "/curves/0/keys/0/2: expected a number, \"Infinity\" or \"-Infinity\""},
        {R"({"curves": [{"property": "localScale.x", "keys": [[0, 1]]}, {"property": "localScale.x", "keys": [[1, 1]]}]})",
         file + "/curves/1: a second curve for the same property"},
        {R"({"curves": [{"property": "localScale.x", "keys": [[0, 1]], "ease": true}]})", file + "/curves/0/ease: unknown key"},
        {R"({"speed": 2})", file + "/speed: unknown key"},
    };
    for (const Case& c : cases) ExpectBroken<AnimationClip>("resources/anims/bad.anim.json", c.json, "anims/bad", c.error);
}

TEST_F(EngineResourcesTest, BuiltInMeshesAreClosedAndFaceOutwards) {
    EXPECT_EQ(BuiltinMeshNames(), (Lines{"Quad", "Cube"}));
    // An unknown name answers none, and does not fall back to another shape.
    EXPECT_EQ(CreateBuiltinMesh("Sphere"), nullptr);
    auto quad = CreateBuiltinMesh("Quad");
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->GetName(), "Quad");
    EXPECT_EQ(quad->GetVertexCount(), 4);

    auto cube = CreateBuiltinMesh("Cube");
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->GetName(), "Cube");
    // Six faces of four corners. Neighbouring faces do not share vertices, because at a cube's
    // edge each face needs its own normal. The 36 indices are 6 faces of 2 triangles with 3
    // corners.
    EXPECT_EQ(cube->GetVertexCount(), 24);
    EXPECT_EQ(cube->GetTriangles().size(), 36u);
    EXPECT_EQ(cube->GetUV().size(), 24u);
    // The cube has edges of length 1 and is centred on the origin, which the direction check below
    // depends on.
    EXPECT_EQ(cube->GetBounds().min(), Vector3(-0.5f));
    EXPECT_EQ(cube->GetBounds().max(), Vector3(0.5f));
    // The winding the renderer and RecalculateNormals share must give back the normals we set,
    // each pointing away from the centre.
    const std::vector<Vector3> given = cube->GetNormals();
    // With the centre at the origin, a vertex position is also the direction outwards. A corner at
    // x = 0.5 with the normal (1, 0, 0) gives 0.5; a normal turned inwards would give -0.5.
    for (size_t i = 0; i < given.size(); ++i)
        EXPECT_GT(math::Dot(given[i], cube->GetVertices()[i]), 0.0f) << "vertex " << i;
    cube->RecalculateNormals();
    // A triangle wound the wrong way would yield a reversed or cancelled normal here, even though
    // the normals given at creation looked right.
    for (size_t i = 0; i < given.size(); ++i) {
        EXPECT_NEAR(cube->GetNormals()[i].x, given[i].x, 1e-6f) << "vertex " << i;
        EXPECT_NEAR(cube->GetNormals()[i].y, given[i].y, 1e-6f) << "vertex " << i;
        EXPECT_NEAR(cube->GetNormals()[i].z, given[i].z, 1e-6f) << "vertex " << i;
    }
}

} // namespace
