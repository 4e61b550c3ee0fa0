// The window's drawing on the GPU (OpenGL 3.3 core): the scene's shapes as instanced unit meshes
// lit forward by up to four lights, then the UI's triangles over them. A hidden window (screenshots,
// tests) draws into an offscreen frame of its size, since a hidden window's own pixels may not
// exist; a shown one draws straight into the window, which saves the software renderer a copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/canvas/draw_list.h"
#include "platform/desktop/scene_view.h"

namespace mma::desktop {

class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;

    // Needs a current GL 3.3 context; false with the reason when a shader does not build.
    bool Init(std::string& error);
    void SetOffscreen(bool offscreen) { offscreen_ = offscreen; }
    // Starts a frame of `width` x `height` pixels, cleared to the scene's background.
    void Begin(int width, int height, const SceneFrame& frame);
    void DrawScene(const SceneFrame& frame);
    // The UI in window pixels; textures are uploaded again only when their version changes.
    void DrawUi(const DrawList& list, const std::vector<TextureImage>& textures);
    // Copies an offscreen frame to the window.
    void Present(int windowWidth, int windowHeight);
    // Waits until the GPU has drawn everything asked of it (benchmarks time whole frames this way).
    void Finish() const;
    // The frame's pixels, RGBA, rows from the top.
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct MeshBuffers {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    struct UiTexture {
        unsigned id = 0;
        std::uint64_t version = ~0ull;
    };
    void Resize(int width, int height);
    void Upload(const SceneFrame& frame);
    void DrawShapes(const std::array<std::vector<ShapeInstance>, kShapeCount>& lists, int pass);

    unsigned sceneProgram_ = 0, uiProgram_ = 0;
    int uViewProj_ = -1, uEye_ = -1, uAmbient_ = -1, uLightCount_ = -1, uLightPos_ = -1, uLightColor_ = -1,
        uLightRange_ = -1, uScreen_ = -1, uTexture_ = -1;
    MeshBuffers meshes_[kShapeCount];
    unsigned instanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<ShapeInstance> staging_;
    std::size_t firstInstance_[2][kShapeCount] = {};
    unsigned uiVao_ = 0, uiVbo_ = 0;
    std::size_t uiCapacity_ = 0;
    unsigned whiteTexture_ = 0;
    std::vector<UiTexture> uiTextures_;
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int width_ = 0, height_ = 0;
    bool ready_ = false;
    bool offscreen_ = true;
};

}  // namespace mma::desktop
