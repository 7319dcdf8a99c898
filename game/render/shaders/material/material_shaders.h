#pragma once

// The material shaders of figures: made by the renderer's start-up and after
// each device re-creation, released before a re-creation and at shutdown.
// A second creation does nothing until they are released.
void CreateMaterialShaders();
void ReleaseMaterialShaders();
