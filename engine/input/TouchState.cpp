/*
 * Keeps the list of current touches and a second table that maps SDL's device and finger pairs to
 * small ids. Apply merges changes into the list during a frame, and EndFrame then drops finished
 * touches and resets the others. The two tables meet in FingerIdFor, which avoids ids in use by
 * either.
 */
#include "engine/input/TouchState.h"

#include <algorithm>

namespace fg {
namespace {

bool IsOver(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

}  // namespace

// The placeholder is static so that the returned reference stays valid. A reference to a real
// touch lasts only until the list next changes.
const Touch& TouchState::Get(int index) const {
    static const Touch kNone{-1, {}, {}, TouchPhase::Ended};
    if (index < 0 || index >= Count()) return kNone;
    return touches_[static_cast<size_t>(index)];
}

const Touch* TouchState::Find(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch* TouchState::FindMutable(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// A false return leaves the touch untouched, so the caller can apply the same change again after
// EndFrame. Ending an unknown or already ended touch does nothing and returns true.
bool TouchState::Apply(int fingerId, TouchPhase phase, Vec2 pos) {
    Touch* t = FindMutable(fingerId);
    switch (phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (t == nullptr) {
                // An unknown finger starts as Began even when the change was a move, so readers
                // always see a beginning first.
                touches_.push_back({fingerId, pos, {}, TouchPhase::Began});
            } else if (IsOver(t->phase)) {
                return false;  // the same finger again after lifting it this frame: next frame
            } else {
                // Moves within a frame add up: x going 10, 14, 11 leaves a delta of 1. A touch
                // that began this frame keeps Began even if it moves.
                t->deltaPosition += pos - t->position;
                t->position = pos;
                if (t->phase != TouchPhase::Began && t->deltaPosition != Vec2{}) t->phase = TouchPhase::Moved;
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (t == nullptr || IsOver(t->phase)) break;
            if (t->phase == TouchPhase::Began) return false;  // began this frame: it ends in the next one
            t->deltaPosition += pos - t->position;
            t->position = pos;
            t->phase = phase;
            break;
    }
    return true;
}

void TouchState::EndFrame() {
    // Erasing comes first, since the loop below would turn ended touches back into live ones.
    std::erase_if(touches_, [](const Touch& t) { return IsOver(t.phase); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

int TouchState::FingerIdFor(int64_t device, int64_t finger, bool create) {
    for (const FingerSlot& s : fingers_)
        if (s.device == device && s.finger == finger) return s.id;
    if (!create) return -1;
    int id = 0;
    auto used = [&](int candidate) {
        // A touch may be listed without a slot, for instance just after its finger was released.
        // With slots 0 and 2 taken and touch 1 still listed, the next id is 3.
        if (Find(candidate) != nullptr) return true;
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const FingerSlot& s) { return s.id == candidate; });
    };
    while (used(id)) ++id;
    fingers_.push_back({device, finger, id});
    return id;
}

void TouchState::ReleaseFinger(int id) {
    std::erase_if(fingers_, [id](const FingerSlot& s) { return s.id == id; });
}

}  // namespace fg
