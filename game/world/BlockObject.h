#pragma once
// A group root whose children are blocks, dropped items and creatures (a tree, a mystery block's content,
// level decorations). Init starts every child.
#include "engine/core/Component.h"

namespace fg {
class GameObject;
}

namespace ferngrit {

class BlockObject : public fg::Component {
    FG_COMPONENT(BlockObject)
  public:
    void Init();
};

// Starts the children of `root` from the last to the first: dropped items stay (renamed "BaseItem"),
// blocks take their item's record, creatures move under the monster or neutral root and start.
void InitBlockGroup(fg::GameObject* root);

}  // namespace ferngrit
