#pragma once
// Easing curves for tweens, evaluated through tweeny's standard equations. The whole game uses one
// default, out-quad, wherever a tween does not name its ease.

namespace eng {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce,
    InElastic, OutElastic,
    InExpo, OutExpo,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for `t` in [0, 1] (values outside are clamped). Back and elastic curves may
// leave [0, 1] in between; every curve gives 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

}  // namespace eng
