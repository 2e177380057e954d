#include "ui/piece_looks.h"

#include "core/interactable_prop.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt {

void PieceLooks::OnLateUpdate() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (!runtime) return;
    for (InteractableProp* prop : runtime->FindComponents<InteractableProp>()) {
        Engine::MeshRenderer* mesh = prop->propMesh.Get();
        if (!mesh) continue;
        mesh->shadow = true;
        mesh->shade = prop->IsSleeping() ? 0.0f : awakeShade;
        // The piece's own outline override is its highlight (a press, the tutorial's pointer);
        // without one, its material's outline tells awake from sleeping.
        if (mesh->GetFloat(InteractableProp::OutlineMinWidth, -1.0f) > 0.0f) {
            mesh->outlineColor = pressColor;
        } else {
            mesh->ClearFloat(InteractableProp::OutlineMinWidth);
            mesh->outlineColor.reset();
        }
    }
}

}  // namespace Zorvik::Brikolt
