/*
 * Gives Template a capture-free lambda that makes the object and sets up its body, using only the
 * runtime it is passed.
 */
#include "engine/carrier/carrier_template.h"

#include "engine/carrier/rigidbody3d.h"
#include "engine/runtime.h"

namespace Engine {

Template MakeCarrierTemplate() {
    return Template([](Runtime& runtime) {
        ObjectRef carrier = runtime.CreateObject("Carrier");
        Rigidbody3D& body = carrier->AddComponent<Rigidbody3D>();
        body.mass = 1.0f;
        body.inertia = {1.0f, 1.0f, 1.0f};
        return carrier;
    });
}

}  // namespace Engine
