#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TavrelGame {

class EntityBuilder;

// The scene's entity builders: every EntityBuilder on its node and below, in node order.
class EntityBuilderManager : public engine::Component {
public:
    const std::vector<engine::Ref<EntityBuilder>>& m_builders() const { return _builders; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<EntityBuilder>> _builders;
};

}  // namespace TavrelGame
