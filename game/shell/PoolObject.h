#pragma once
// Base of every pooled scene object (blocks, dropped items, creatures).
//
// Template fields: "poolType" (kind name or number), "createCount", "maxCount".
#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Vec2.h"
#include "game/shell/ePoolType.h"

namespace ferngrit {

class PoolObject : public fg::Component {
  public:
    void Read(const fg::FieldReader& reader) override;

    ePoolType poolType = ePoolType::BaseBlock;
    int createCount = 0;
    int maxCount = 10;
};

}  // namespace ferngrit
