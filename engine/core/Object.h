#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Base of every engine object that a Ref can name. Each live object has a slot
// in one registry; the slot's generation changes when the object dies, so old
// Refs read as null instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    uint32_t Slot() const { return m_slot; }
    uint32_t Generation() const { return m_generation; }
    // Set once Destroy was asked for; the object lives on until the end of the frame.
    bool IsDestroyRequested() const { return m_destroyRequested; }

    // Removes the object at the end of the frame (nodes with their children and components).
    static void Destroy(Object* object);
    // Removes the object now. Only for the few places that cannot wait.
    static void DestroyImmediate(Object* object);

    // Lookup for Ref: the object in that slot if the generation still matches.
    static Object* Lookup(uint32_t slot, uint32_t generation);
    static size_t LiveCount();

protected:
    std::string m_name;

private:
    friend class Engine;
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
    bool m_destroyRequested = false;
};

}  // namespace engine
