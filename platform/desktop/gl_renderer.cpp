/*
 * Turns a SceneFrame and a UI draw list into pixels through OpenGL. Init links two programs,
 * builds the unit meshes and records the vertex layouts; after that a frame goes Begin, DrawScene,
 * DrawUi, then Present or ReadPixels. Begin settles the size and the target that the later calls
 * draw into. Shapes travel as per-instance matrices and colours in one shared buffer, and Upload
 * notes where each shape's run starts so that DrawShapes can find it. GL state outlives each call,
 * so DrawScene and DrawUi both set the depth, blend and culling they need, and the context must be
 * current throughout.
 */
#include "platform/desktop/gl_renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstddef>

namespace mma::desktop {

namespace {

// Lit per vertex: the software renderer's cost is in the pixels, and the shapes are small and
// round enough that the light between vertices reads the same.
constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPos[4];    // w 0: a direction it shines along; w 1: a point
uniform vec3 uLightColor[4];
uniform float uLightRange[4];
out vec4 vColor;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    // The models are a rotation times a scale, whose inverse transpose is M S^-2: no inverse here.
    mat3 m = mat3(iModel);
    vec3 n = normalize(m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
    vec3 toEye = normalize(uEye - w.xyz);
    if (dot(n, toEye) < 0.0) n = -n;  // thin walls are seen from both sides
    vec3 light = uAmbient;
    vec3 shine = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float fade = 1.0;
        if (uLightPos[i].w == 0.0) {
            l = -normalize(uLightPos[i].xyz);
        } else {
            vec3 d = uLightPos[i].xyz - w.xyz;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            fade = clamp(1.0 - dist / max(uLightRange[i], 1e-4), 0.0, 1.0);
            fade *= fade;
        }
        light += uLightColor[i] * max(dot(n, l), 0.0) * fade;
        shine += uLightColor[i] * pow(max(dot(n, normalize(l + toEye)), 0.0), 24.0) * 0.15 * fade;
    }
    vColor = vec4(iColor.rgb * light + shine, iColor.a);
    gl_Position = uViewProj * w;
}
)";

// The light is already in the vertex colour, so a fragment costs an interpolation and no lighting
// work.
constexpr const char* kSceneFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Maps window pixels with y down to clip space with y up. On a 1280 x 720 screen, pixel (0, 0)
// becomes (-1, 1), (640, 360) becomes (0, 0) and (1280, 720) becomes (1, -1).
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// An untextured command samples a white texel here, and white times the vertex colour leaves that
// colour as it is.
constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Returns 0 on failure, which GL never uses as a shader name, and leaves nothing to delete. The
// error string is touched on failure alone, and a log longer than the buffer is cut short.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Returns 0 with the reason in error when either shader or the link fails. Every path out deletes
// the shaders it made, so the caller owns nothing but the returned program.
GLuint Link(const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion, so the program keeps both until it is deleted
    // itself. Doing it before the status check covers the failed link as well.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("program: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Six floats make one vertex, so a vertex's index is its offset in the array divided by 6. Init
// describes the same layout to GL with a stride of 6 floats.
struct MeshData {
    std::vector<float> vertices;  // position, normal
    std::vector<unsigned> indices;
    void Add(Vector3 p, Vector3 n) {
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
};

// A cube of side 1 around the origin.
MeshData BoxMesh() {
    MeshData m;
    const Vector3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // The faces looking up or down need another helper axis: crossing their normal with +y
        // would give a zero vector and a flat face.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // With v as n x u, the cross product u x v points back along n, so the corners below run
        // counter-clockwise seen from outside, as the culling in DrawScene expects.
        const Vector3 v = Vector3::Cross(n, u);
        const unsigned base = static_cast<unsigned>(m.vertices.size() / 6);
        for (int k = 0; k < 4; ++k) {
            // The corners in the order k = 0 to 3 are (-,-), (+,-), (+,+), (-,+) along u and v.
            // Each face has its own four vertices, 24 in all, because the corners of a cube need a
            // different normal per face.
            const float a = (k == 1 || k == 2) ? 0.5f : -0.5f, b = k >= 2 ? 0.5f : -0.5f;
            m.Add(n * 0.5f + u * a + v * b, n);
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return m;
}

// A sphere of radius 1.
MeshData SphereMesh(int stacks, int slices) {
    MeshData m;
    // Both loops include their last value, so the seam at theta 0 and 2 pi has two columns of
    // vertices. With 10 stacks and 16 slices that is 11 x 17 = 187 vertices.
    for (int i = 0; i <= stacks; ++i) {
        const float phi = Mathf::PI * static_cast<float>(i) / static_cast<float>(stacks);
        for (int j = 0; j <= slices; ++j) {
            const float theta = 2 * Mathf::PI * static_cast<float>(j) / static_cast<float>(slices);
            const Vector3 p{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            // On a unit sphere around the origin the position is also the normal.
            m.Add(p, p);
        }
    }
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            // a is a vertex and b the one below it in the next ring, slices + 1 further on. At the
            // poles a whole ring falls on one point, so one triangle of each pair there has no
            // area and draws nothing.
            const unsigned a = static_cast<unsigned>(i * (slices + 1) + j), b = a + static_cast<unsigned>(slices + 1);
            m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return m;
}

// The side of a cylinder of radius 1 from y 0 to y 1; its ends are always covered by spheres.
MeshData CylinderMesh(int slices) {
    MeshData m;
    for (int j = 0; j <= slices; ++j) {
        const float theta = 2 * Mathf::PI * static_cast<float>(j) / static_cast<float>(slices);
        const Vector3 n{std::cos(theta), 0, std::sin(theta)};
        // Vertices come in pairs, bottom then top, so column j starts at index 2 * j. The normal
        // has no y part, since the wall stands upright.
        m.Add(n, n);
        m.Add(n + Vector3{0, 1, 0}, n);
    }
    for (int j = 0; j < slices; ++j) {
        const unsigned a = static_cast<unsigned>(2 * j);
        m.indices.insert(m.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    return m;
}

}  // namespace

GlRenderer::~GlRenderer() {
    // ready_ is set at the very end of Init, so a renderer that was never initialised makes no GL
    // call here. Otherwise the context must still be current, which means the renderer has to go
    // before it.
    if (!ready_) return;
    for (MeshBuffers& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteTextures(1, &whiteTexture_);
    for (UiTexture& t : uiTextures_) glDeleteTextures(1, &t.id);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &colorRb_);
    glDeleteRenderbuffers(1, &depthRb_);
    glDeleteProgram(sceneProgram_);
    glDeleteProgram(uiProgram_);
}

bool GlRenderer::Init(std::string& error) {
    sceneProgram_ = Link(kSceneVertex, kSceneFragment, error);
    if (!sceneProgram_) return false;
    uiProgram_ = Link(kUiVertex, kUiFragment, error);
    if (!uiProgram_) return false;
    // Locations are fixed once a program is linked, so they are looked up once. For the light
    // arrays the name gives the first element, and DrawScene fills all four from there.
    uViewProj_ = glGetUniformLocation(sceneProgram_, "uViewProj");
    uEye_ = glGetUniformLocation(sceneProgram_, "uEye");
    uAmbient_ = glGetUniformLocation(sceneProgram_, "uAmbient");
    uLightCount_ = glGetUniformLocation(sceneProgram_, "uLightCount");
    uLightPos_ = glGetUniformLocation(sceneProgram_, "uLightPos");
    uLightColor_ = glGetUniformLocation(sceneProgram_, "uLightColor");
    uLightRange_ = glGetUniformLocation(sceneProgram_, "uLightRange");
    uScreen_ = glGetUniformLocation(uiProgram_, "uScreen");
    uTexture_ = glGetUniformLocation(uiProgram_, "uTexture");

    // Made before the loop because the layout of every mesh points into this one buffer.
    glGenBuffers(1, &instanceVbo_);
    const MeshData data[kShapeCount] = {BoxMesh(), SphereMesh(10, 16), CylinderMesh(16)};
    for (int s = 0; s < kShapeCount; ++s) {
        MeshBuffers& m = meshes_[s];
        glGenVertexArrays(1, &m.vao);
        // The vertex array records the attribute setup and the index buffer bound while it is
        // current, so it must be bound before both.
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[s].vertices.size() * sizeof(float)),
                     data[s].vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glGenBuffers(1, &m.ebo);
        // Unlike the array buffer, this binding belongs to the vertex array. Binding another index
        // buffer before the vertex array changes would replace it for this mesh.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[s].indices.size() * sizeof(unsigned)),
                     data[s].indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<int>(data[s].indices.size());
        // Per instance: the model matrix (four columns) and the colour, from the shared instance buffer.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // A mat4 attribute takes four locations, one per column: 2 to 5 here, which is why the
        // colour sits at 6. The divisor of 1 advances them once per instance instead of once per
        // vertex.
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(2 + c);
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                                  reinterpret_cast<void*>(offsetof(ShapeInstance, model) + c * 4 * sizeof(float)));
            glVertexAttribDivisor(2 + c, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                              reinterpret_cast<void*>(offsetof(ShapeInstance, color)));
        glVertexAttribDivisor(6, 1);
    }

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, u)));
    glEnableVertexAttribArray(2);
    // Colour bytes are normalised on the way in, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, r)));
    glBindVertexArray(0);

    // One white texel lets untextured UI commands share the textured program instead of switching
    // to another.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter wants mipmaps, and without them the texture would count as
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Only the names are made here. Resize gives them storage once Begin knows the size.
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glGenRenderbuffers(1, &depthRb_);
    ready_ = true;
    return true;
}

void GlRenderer::Resize(int width, int height) {
    // Both sizes start at 0 and Begin passes at least 1, so the first frame always gets past this
    // and allocates.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    // This leaves the offscreen frame bound, whichever target is in use, so Begin has to bind its
    // own target afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
}

void GlRenderer::Begin(int width, int height, const SceneFrame& frame) {
    // A minimised window can report 0, which would leave no frame to draw into, so each side is at
    // least 1 pixel.
    Resize(width < 1 ? 1 : width, height < 1 ? 1 : height);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? fbo_ : 0);
    glViewport(0, 0, width_, height_);
    glClearColor(frame.background.r, frame.background.g, frame.background.b, 1);
    // Clearing depth obeys the depth mask. DrawScene turns the mask back on when it ends, and
    // without that the old depths would survive into this frame.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

namespace {
// The fighters' small shapes first, so that most of the big boxes behind them fail the depth test.
constexpr int kDrawOrder[] = {static_cast<int>(Shape::Sphere), static_cast<int>(Shape::Cylinder),
                              static_cast<int>(Shape::Box)};
}  // namespace

// Packs both passes into one array in kDrawOrder and records the start of each run. With 3
// spheres, 2 cylinders and 4 boxes opaque and 5 boxes translucent, the opaque runs start at 0, 3
// and 5 and the translucent boxes at 9.
void GlRenderer::Upload(const SceneFrame& frame) {
    // One upload a frame: every change of a buffer the frame's draws still read makes the software
    // renderer finish what it has queued, so the draws only move their start within it.
    staging_.clear();
    for (int pass = 0; pass < 2; ++pass)
        for (int s : kDrawOrder) {
            const auto& list = (pass == 0 ? frame.opaque : frame.translucent)[s];
            firstInstance_[pass][s] = staging_.size();
            staging_.insert(staging_.end(), list.begin(), list.end());
        }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t bytes = staging_.size() * sizeof(ShapeInstance);
    // Growing to twice the need leaves room for busier frames: 10,000 bytes reserve 20,000, and a
    // later frame of 15,000 keeps that size.
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes * 2;
    // Passing no data asks for fresh storage under the same name, so the driver need not wait for
    // draws still reading the last frame's instances.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
}

// The lists must be the ones Upload packed for this pass, since the counts come from them and the
// starts from firstInstance_.
void GlRenderer::DrawShapes(const std::array<std::vector<ShapeInstance>, kShapeCount>& lists, int pass) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (int s : kDrawOrder) {
        const auto& list = lists[s];
        if (list.empty()) continue;
        glBindVertexArray(meshes_[s].vao);
        // GL 3.3 has no draw call that takes a first instance, so the instance attributes are
        // pointed at the start of the run instead. The pointers are stored in the shape's vertex
        // array, so they are set again for every draw.
        const std::size_t base = firstInstance_[pass][s] * sizeof(ShapeInstance);
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                                  reinterpret_cast<void*>(base + offsetof(ShapeInstance, model) + c * 4 * sizeof(float)));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                              reinterpret_cast<void*>(base + offsetof(ShapeInstance, color)));
        glDrawElementsInstanced(GL_TRIANGLES, meshes_[s].indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(list.size()));
    }
}

void GlRenderer::DrawScene(const SceneFrame& frame) {
    // Without a camera the frame stays as Begin cleared it, and the UI can still be drawn on top.
    if (!frame.hasCamera) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The meshes are closed and wound counter-clockwise from outside; the scene's handedness
    // mirrors them on the way to the screen, so their outsides face it clockwise.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glUseProgram(sceneProgram_);
    // The view is applied first and the projection second. Mat4 stores columns one after another,
    // as GL does, so the upload needs no transpose.
    const Mat4 viewProj = frame.projection * frame.view;
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.m);
    glUniform3f(uEye_, frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
    glUniform3fv(uAmbient_, 1, frame.ambient);
    float pos[16] = {}, color[12] = {}, range[4] = {};
    // Four is the size of the shader's light arrays; further lights are dropped.
    const int count = static_cast<int>(frame.lights.size() < 4 ? frame.lights.size() : 4);
    for (int i = 0; i < count; ++i) {
        const SceneLight& l = frame.lights[i];
        const Vector3 p = l.directional ? l.direction : l.position;
        // The w tells the shader how to read the rest: 0 for a direction, 1 for a position.
        pos[i * 4] = p.x, pos[i * 4 + 1] = p.y, pos[i * 4 + 2] = p.z, pos[i * 4 + 3] = l.directional ? 0.0f : 1.0f;
        for (int k = 0; k < 3; ++k) color[i * 3 + k] = l.color[k];
        range[i] = l.range;
    }
    glUniform1i(uLightCount_, count);
    glUniform4fv(uLightPos_, 4, pos);
    glUniform3fv(uLightColor_, 4, color);
    glUniform1fv(uLightRange_, 4, range);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Must come before both passes, because it fills the buffer and the starts they use.
    Upload(frame);
    DrawShapes(frame.opaque, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent shapes still test against the opaque depths but write none, so one pane does not
    // hide another drawn after it.
    glDepthMask(GL_FALSE);
    DrawShapes(frame.translucent, 1);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlRenderer::DrawUi(const DrawList& list, const std::vector<TextureImage>& textures) {
    if (list.commands.empty()) return;
    if (uiTextures_.size() < textures.size()) uiTextures_.resize(textures.size());
    // Slot i here mirrors textures[i]. Slots are added but never removed, so a shorter list leaves
    // the extra textures for later.
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const TextureImage& img = textures[i];
        UiTexture& t = uiTextures_[i];
        // The id is checked too, because a new slot has no texture yet whatever its version says.
        if (t.version == img.version && t.id) continue;
        if (!t.id) glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // GL would read past the end of a short pixel array, so an image without enough bytes
        // becomes one white texel. A 64 x 32 image needs 8192 bytes.
        const bool whole = img.width > 0 && img.height > 0 &&
                           img.rgba.size() >= static_cast<std::size_t>(img.width) * img.height * 4;
        const std::uint8_t blank[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, whole ? img.width : 1, whole ? img.height : 1, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, whole ? img.rgba.data() : blank);
        t.version = img.version;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is blended as coverage: half-transparent UI over an opaque pixel gives 0.5 + 1 * 0.5 =
    // 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_);
    glUniform2f(uScreen_, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    // The vertex array from Init already points at this buffer. Reallocating keeps its name, so
    // the layout needs no new setup.
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const std::size_t bytes = list.vertices.size() * sizeof(Vertex2D);
    if (bytes > uiCapacity_) uiCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.vertices.data());
    // Depth testing is off, so the order of the commands decides what lies on top.
    for (const DrawCommand& c : list.commands) {
        // A command that reaches beyond the vertices is skipped whole rather than read outside the
        // buffer.
        if (c.count == 0 || c.first + c.count > list.vertices.size()) continue;
        const bool textured = c.texture >= 0 && static_cast<std::size_t>(c.texture) < textures.size();
        glBindTexture(GL_TEXTURE_2D, textured ? uiTextures_[c.texture].id : whiteTexture_);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void GlRenderer::Present(int windowWidth, int windowHeight) {
    // A shown window was drawn into directly, so there is nothing to copy. Swapping the buffers is
    // not done here.
    if (!offscreen_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Present leaves the offscreen frame bound for both reading and drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GlRenderer::Finish() const { glFinish(); }

void GlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    // The size is that of the last Begin; before the first one the result is empty.
    rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreen_ ? fbo_ : 0);
    // Once buffers are swapped the back buffer's content is undefined, so a shown window has to be
    // read before that.
    if (!offscreen_) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The GPU's rows start at the bottom.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, and row 2 stays
    // where it is.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = rgba.data() + row * y;
        std::uint8_t* b = rgba.data() + row * (height_ - 1 - y);
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    // The frame is opaque whatever the UI's alpha left in it.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace mma::desktop
