#pragma once
// A strip at the top of the screen that tells the player when progress is not being kept: the data folder
// cannot be written or is used by another game, saves are failing (a full disk), no save could be opened,
// a save could not be read (and is protected from being written over), or a file that was no save was kept
// aside. Shown while no game is being played and on the pause screen; hidden when all is well.
//
// Template fields: "text" (path of the child with the text, default "Text").
#include <string>

#include "engine/core/Component.h"

namespace fg {
class KeyValueStore;
class Text;
}  // namespace fg

namespace ferngrit {

class UI_StorageNotice : public fg::Component {
    FG_COMPONENT(UI_StorageNotice)
  public:
    static constexpr const char* kReadOnlyText = "storage_readonly";
    static constexpr const char* kUnreadableText = "storage_unreadable";
    static constexpr const char* kNotSavingText = "storage_notsaving";
    static constexpr const char* kInUseText = "storage_inuse";
    static constexpr const char* kTemporaryText = "storage_temporary";
    static constexpr const char* kKeptAsideText = "storage_keptaside";

    void Read(const fg::FieldReader& reader) override;
    bool WantsUpdate() const override { return true; }
    void Update(const fg::FrameTime&) override;

    // The language id of the notice for `store`, or empty when nothing needs saying.
    static std::string NoticeFor(fg::KeyValueStore* store);

    std::string textPath = "Text";

  private:
    std::string shown_;
    bool found_ = false;
    fg::Text* text_ = nullptr;
};

}  // namespace ferngrit
