#pragma once
// A sign block: holds a text that the hero reads when standing at it.
//
// Template fields (besides the block's): "languageKey", "content".
#include <string>

#include "game/world/BaseBlock.h"

namespace ferngrit {

class Block_Tips : public BaseBlock {
    FG_COMPONENT(Block_Tips)
  public:
    std::string languageKey;
    std::string content;

    void Read(const fg::FieldReader& r) override;
    bool BlockOnDestroy(bool dropItem) override;
    void SetContent(const std::string& value) { content = value; }
};

}  // namespace ferngrit
