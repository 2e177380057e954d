/*
 * Turns an archetype's name into the function that lays it out, through one fixed table. Five
 * names share DesignGadget, which reads recipe.archetype again to tell them apart.
 */
#include "tools/levelgen/archetype.h"

#include <map>

#include "tools/levelgen/archetypes/archetypes.h"

namespace Zorvik::Brikolt::LevelGen {

Designer FindDesigner(const std::string& archetype) {
    // A name given to DesignGadget here also needs a case in GadgetNamed, or it is laid out as a
    // split.
    static const std::map<std::string, Designer> designers{
        {"drop", DesignDrop},    {"posts", DesignPosts},   {"tube", DesignTube},     {"clear", DesignClear},
        {"keep", DesignKeep},    {"bridge", DesignBridge}, {"course", DesignCourse}, {"shelf", DesignShelf},
        {"twin", DesignTwin},    {"decker", DesignDecker}, {"belt", DesignGadget},   {"push", DesignGadget},
        {"weigh", DesignGadget}, {"unlock", DesignGadget}, {"split", DesignGadget},  {"gadgets", DesignGadgets},
    };
    auto it = designers.find(archetype);
    return it == designers.end() ? nullptr : it->second;
}

}  // namespace Zorvik::Brikolt::LevelGen
