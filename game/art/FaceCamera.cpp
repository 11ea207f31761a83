/*
 * Copies the main camera's rotation onto its object in LateUpdate; with no main camera, the
 * rotation stays as it was.
 */
#include "game/art/FaceCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"

void FaceCamera::LateUpdate() {
    if (const eng::Camera* cam = GetScene().System<eng::RenderWorld>().MainCamera())
        GetTransform().SetRotation(cam->GetTransform().Rotation());
}
