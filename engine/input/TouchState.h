#pragma once
// The touches down this frame and the SDL fingers they came from. A touch reads as the finger id it was
// given (the lowest free one), however SDL numbers its devices and fingers.
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"

namespace fg {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels, bottom-left origin
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class TouchState {
  public:
    // In the order they began.
    int Count() const { return static_cast<int>(touches_.size()); }
    // Out of range gives an ended touch with finger id -1.
    const Touch& Get(int index) const;
    const Touch* Find(int fingerId) const;

    // False when the change belongs to the next frame: the same finger down again after it lifted this
    // frame, or a touch that began this frame ending.
    bool Apply(int fingerId, TouchPhase phase, Vec2 pos);
    // Ended touches go; the rest stand still until moved.
    void EndFrame();

    // The finger id of SDL's device and finger; -1 when it has none and `create` is false.
    int FingerIdFor(int64_t device, int64_t finger, bool create);
    void ReleaseFinger(int id);

  private:
    struct FingerSlot {
        int64_t device;
        int64_t finger;
        int id;
    };
    Touch* FindMutable(int fingerId);

    std::vector<Touch> touches_;
    std::vector<FingerSlot> fingers_;
};

}  // namespace fg
