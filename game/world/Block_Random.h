#pragma once
// The mystery block: opening it places its content where it stood and counts one opened block.
//
// Template fields (besides the block's): "clickOnDestroy", "randomBlockTemplate" (a group template's name).
#include <string>

#include "game/world/BaseBlock.h"

namespace ferngrit {

class Block_Random : public BaseBlock {
    FG_COMPONENT(Block_Random)
  public:
    bool clickOnDestroy = false;
    std::string randomBlockTemplate;

    void Read(const fg::FieldReader& r) override;
    bool BlockOnDestroy(bool dropItem) override;
};

}  // namespace ferngrit
