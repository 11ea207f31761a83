/*
 * Swings the pointer with chained tweens and turns its distance from the track's middle into a
 * bonus. Awake fixes the middle and the area tables, which GetQTEResult reads on each call.
 * PlayQTEAni starts the chain; StopQTEAni ends it, takes the result and pulses the pointer.
 */
#include "game/progress/VideoQte.h"

#include <cmath>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void VideoQte::Awake() {
    EachAreaLength.clear();
    EachAreaRate.clear();
    for (const AreaInfo& area : AreaInfos) {
        EachAreaLength.push_back(area.PositionTrf ? area.PositionTrf->LocalPosition().x : 0.0f);
        EachAreaRate.push_back(area.Value);
        // Areas are tested in list order: one listed after a wider one is hidden inside it.
        const size_t i = EachAreaLength.size() - 1;
        if (i > 0 && EachAreaLength[i] < EachAreaLength[i - 1])
            eng::DevLog::Error("bonus",
                               GetGameObject().Name() + ": AreaInfos[" + std::to_string(i) +
                                   "] is narrower than the area before it and is never under the pointer");
    }
    if (StartPoint && EndPoint) MidPosition = (StartPoint->LocalPosition() + EndPoint->LocalPosition()) * 0.5f;
}

void VideoQte::OnEnable() {
    if (!QTEZhiZhen) return;
    QTEZhiZhen->SetLocalPosition(MidPosition);
    QTEZhiZhen->SetLocalScale(eng::Vec3(1));  // a pulse cut short when the bar went off
}

void VideoQte::GetQTEResult() {
    if (!QTEZhiZhen) return;
    const float d = std::abs(QTEZhiZhen->LocalPosition().x - MidPosition.x);
    // With half-widths 50 and 120, a pointer 80 from the middle fails the first test and takes the
    // second area's rate.
    for (size_t i = 0; i < EachAreaLength.size() && i < EachAreaRate.size(); ++i)
        if (d <= EachAreaLength[i]) {
            currentVideoRate_ = EachAreaRate[i];
            return;
        }
}

void VideoQte::StopSwing() {
    if (QTEZhiZhen) GetScene().Tweens().Kill(*QTEZhiZhen);
}

void VideoQte::PlayQTEAni() {
    // A swing already running (the screen focused again) is restarted, never doubled.
    StopSwing();
    // Restarting during the stop pulse would otherwise leave the pointer at whatever size the
    // pulse had reached.
    if (QTEZhiZhen) QTEZhiZhen->SetLocalScale(eng::Vec3(1));
    PlayingQte = true;
    StartQTEAnimatioin();
}

void VideoQte::StartQTEAnimatioin() {
    if (!QTEZhiZhen || !StartPoint || !EndPoint) return;
    eng::TweenRunner& tweens = GetScene().Tweens();
    // The first leg starts wherever the pointer stands, so from the middle it covers half the
    // track in the full leg time.
    tweens.MoveLocal(*QTEZhiZhen, EndPoint->LocalPosition(), kLegSeconds)
        .SetEase(eng::Ease::InOutQuad)
        .OnComplete([this, &tweens] {
            tweens.MoveLocal(*QTEZhiZhen, StartPoint->LocalPosition(), kLegSeconds)
                .SetEase(eng::Ease::InOutQuad)
                .OnComplete([this] { StartQTEAnimatioin(); });
        });
}

void VideoQte::StopQTEAni() {
    PlayingQte = false;
    // The swing must end before the pulse begins, since the pulse is a tween on the same transform
    // that StopSwing clears.
    StopSwing();
    GetQTEResult();
    if (!QTEZhiZhen) return;
    eng::Transform& pointer = *QTEZhiZhen;
    eng::TweenRunner& tweens = GetScene().Tweens();
    tweens.Scale(pointer, 1.35f, 0.3f).OnComplete([&pointer, &tweens] { tweens.Scale(pointer, 1.0f, 0.25f); });
}

void VideoQte::OnDisable() {
    // After StopQTEAni the flag is already false, so a running pulse is not killed here; OnEnable
    // restores the scale.
    if (PlayingQte) StopSwing();
    PlayingQte = false;
}

void VideoQte::OnDestroy() { StopSwing(); }
