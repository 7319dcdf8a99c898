#pragma once

#include "engine/core/object/object_ref.h"
#include "game/render/setup/render_pass_kind.h"

class ArchiveImageLoader;
class BrenmorAccumulator;
class NiCamera;
class NiDX9Renderer;
class NiFogProperty;
class NiMaterialProperty;
class NiNode;
class NiShadeProperty;
class NiSpecularProperty;
class NiVertexColorProperty;
class NiWireframeProperty;

// The objects of the render set-up that every render part reads. The
// properties hang on the scene root and so are the defaults of the whole
// scene; other parts change them in place. At exit the fields are released
// from the last to the first.
struct RenderSetup {
    ObjectRef<NiDX9Renderer> renderer;
    ObjectRef<BrenmorAccumulator> accumulator;
    ObjectRef<NiNode> scene;
    ObjectRef<NiWireframeProperty> wireframeProperty;
    ObjectRef<NiSpecularProperty> specularProperty;
    ObjectRef<NiVertexColorProperty> vertexColorProperty;
    ObjectRef<NiShadeProperty> shadeProperty;
    ObjectRef<NiFogProperty> fogProperty;
    ObjectRef<NiMaterialProperty> materialProperty;
    ObjectRef<NiCamera> camera;
    ObjectRef<NiNode> cameraNode;
    // The camera that draws the frame (the primary camera).
    NiCamera* activeCamera = nullptr;
    // Also the engine's image loader.
    ObjectRef<ArchiveImageLoader> imageLoader;
    // Set by the screenshot key, served and cleared by the next frame's render.
    bool screenshotRequested = false;
    // What the renderer is drawing now: the code that starts each kind of
    // render sets it (the dynamic shadows set the shadow pass around each
    // shadow-texture render and the world pass after it).
    int passKind = RENDER_PASS_WORLD;
};

// The one render set-up, made and torn down by the functions below.
RenderSetup& Rendering();

// The renderer's start-up on the main window, the scene root with the
// scene-wide properties, the primary camera, the device re-creation of the
// display-size switches and the teardown at exit.

// Reads the renderer settings of user.dat, creates the renderer (once per
// process), the scene root and the primary camera; the third value is not
// used. 1 on success, 0 when the renderer could not be created.
int InitRender(int width, int height, int unused);
// Creates the renderer unless one exists, with the sorter, the adapter
// report, the W-buffer choice, a black first frame and the shader set-up.
// 1 on success; 0 after the "Renderer Creation Failed!" message box.
int CreateRenderer(int width, int height, int windowed, int pure);
void CreateSceneRoot();
void CreateSceneProperties();
void CreatePrimaryCamera();
// Makes a new accumulator and re-creates the device at the new size; true
// when the device was re-created.
bool RecreateRenderer(int width, int height);
// A new BrenmorAccumulator as the renderer's sorter; on failure the line
// "Could not create the BrenmorAccumulator!" goes to debug.log and the
// renderer draws without a sorter.
void ReplaceAccumulator();
// Detaches and releases the scene properties, the root, the camera set and
// the debug text overlay.
void DestroySceneRoot();
// Releases the shaders, the accumulator and the renderer.
void DestroyRenderer();

// The user.dat [main] renderer settings as start-up read them. They are
// kept for the report; the renderer is made on the first adapter with the
// default depth format and the pure device type whatever they hold.
struct RendererSettings {
    int monitor = 0;
    int zbuffer = 32;
    int pure = 1;
};
const RendererSettings& ReadRendererSettings();
