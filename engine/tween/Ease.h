#pragma once
// Easing curves: t in [0, 1] to eased progress.
namespace fg {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
};

float Evaluate(Ease ease, float t);

}  // namespace fg
