/*
 * Switches face parts and plays animator states, with the timed effects built from tweens. Eye
 * changes go through ShowEyes, while blinking only squashes EyesNormal by its scale and so leaves
 * the choice of eye set alone. ShowAnimation records the state name and OnDisable records the
 * face, so that OnEnable can bring both back. Awake has to find the animator through the
 * Interactable's View before OnEnable can restore anything.
 */
#include "game/characters/CharacterPose.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/StateWriter.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/interaction/Interactable.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* g = object.get()) g->SetActive(shown);
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* g = object.get();
    return g && g->activeSelf();
}

}  // namespace

void CharacterPose::Awake() {
    interactable_ = gameObject().GetComponentInParent<Interactable>();
    if (const Interactable* owner = interactable_.get())
        if (engine::GameObject* view = owner->View.get()) animator_ = view->GetComponent<engine::Animator>();
}

void CharacterPose::ShowAnimation(const std::string& animation) {
    StopBlink();
    // Stored even when there is no animator, because OnEnable and the state dump read the name
    // from here.
    actualAnimation_ = animation;
    if (engine::Animator* a = animator_.get()) a->Play(animation, 0);
    Blink();
}

void CharacterPose::StopBlink() {
    if (!blinkTweener_.IsActive()) return;
    blinkTweener_.Kill(false);
    // A blink cut short must not leave the eyes half shut.
    if (engine::GameObject* eyes = EyesNormal.get()) eyes->transform().SetLocalScale(engine::Vector3(1.f));
}

void CharacterPose::Blink() {
    StopBlink();
    engine::GameObject* eyes = EyesNormal.get();
    if (!eyes) return;
    // Each blink waits a random 2 to 4 seconds, then shuts in 0.05 seconds and opens in another
    // 0.05 through the second, reversed loop. With a delay of 3 seconds it ends at about 3.1, and
    // OnComplete then schedules the next one, which keeps the chain going.
    const float delay = context().random().Range(kBlinkMinDelay, kBlinkMaxDelay);
    blinkTweener_ = engine::tween::ScaleY(eyes->transform(), kBlinkScaleY, kBlinkHalfSeconds)
                        .SetLoops(2, engine::LoopType::Yoyo)
                        .SetDelay(delay)
                        .SetLink(this)
                        .OnComplete([this] { Blink(); });
}

void CharacterPose::ShowEyes(engine::GameObject* shown) {
    // Compares objects rather than names, so passing null, as happens when the wanted set is
    // missing from the scene, hides all the eye sets.
    for (const engine::Ref<engine::GameObject>* set : {&EyesNormal, &EyesSmile, &EyesSurprise})
        if (engine::GameObject* g = set->get()) g->SetActive(g == shown);
}

void CharacterPose::ShowEyesNormal() {
    ShowEyes(EyesNormal.get());
}

void CharacterPose::ShowEyesSmile() {
    ShowEyes(EyesSmile.get());
}

void CharacterPose::ShowEyesSurprise() {
    ShowEyes(EyesSurprise.get());
}

void CharacterPose::SetMouthVisible(bool isMouthVisible) {
    SetShown(Mouth, isMouthVisible);
}

void CharacterPose::SetTopHairVisible(bool isTopHairVisible) {
    SetShown(TopHair, isTopHairVisible);
}

void CharacterPose::ShowEating() {
    ShowEyesSmile();
    engine::TweenManager* tweens = engine::tween::ManagerOf(gameObject());
    if (!tweens) return;
    engine::Sequence chew = tweens->CreateSequence();
    // Each round is 0.2 seconds open and 0.2 shut, so four rounds take 1.6 seconds and end with
    // the mouth hidden before the normal eyes return.
    for (int i = 0; i < kChews; ++i) {
        chew.AppendCallback([this] { SetMouthVisible(true); }).AppendInterval(kChewSeconds);
        chew.AppendCallback([this] { SetMouthVisible(false); }).AppendInterval(kChewSeconds);
    }
    chew.AppendCallback([this] { ShowEyesNormal(); });
    // The callbacks hold a bare this pointer, so the sequence is linked to the component to keep
    // it from outliving the pose.
    chew.SetLink(this);
}

void CharacterPose::ShowSurpriseAnimation() {
    if (!AllowPoseChange) return;
    // Busy goes up at once, ahead of the half-second wait, and comes down in the last callback,
    // after Idle and the normal eyes are back.
    if (Interactable* owner = interactable_.get()) owner->SetBusy(true);
    const float length = animator_ ? animator_->currentStateLength(0) : 0.f;
    engine::TweenManager* tweens = engine::tween::ManagerOf(gameObject());
    if (!tweens) return;
    engine::Sequence surprise = tweens->CreateSequence();
    surprise.AppendInterval(kSurpriseDelay)
        .AppendCallback([this] {
            ShowAnimation("Surprise");
            ShowEyesSurprise();
        })
        .AppendInterval(length)
        .AppendCallback([this] {
            ShowAnimation("Idle");
            ShowEyesNormal();
            if (Interactable* owner = interactable_.get()) owner->SetBusy(false);
        });
    surprise.SetLink(this);
}

// If several sets are on at once, the first in this order wins: normal, smile, surprise.
const char* CharacterPose::EyesShown() const {
    if (Shown(EyesNormal)) return "NORMAL";
    if (Shown(EyesSmile)) return "SMILE";
    if (Shown(EyesSurprise)) return "SURPRISE";
    return "";
}

bool CharacterPose::IsMouthShown() const {
    return Shown(Mouth);
}

void CharacterPose::OnDisable() {
    // Read from the objects themselves, since the scene or other code may have switched them
    // without going through this class.
    isMouthActive_ = Shown(Mouth);
    isEyesNormalActive_ = Shown(EyesNormal);
    isEyesSurpriseActive_ = Shown(EyesSurprise);
    isEyesSmileActive_ = Shown(EyesSmile);
    faceSaved_ = true;
}

void CharacterPose::OnEnable() {
    engine::Animator* a = animator_.get();
    if (!a) return;
    // The first enable follows creation: the face is still the one the scene made.
    if (faceSaved_) {
        SetShown(Mouth, isMouthActive_);
        SetShown(EyesNormal, isEyesNormalActive_);
        SetShown(EyesSurprise, isEyesSurpriseActive_);
        SetShown(EyesSmile, isEyesSmileActive_);
    }
    // Until ShowAnimation has been called, the name is the initial "Idle".
    a->Play(actualAnimation_, -1);
}

void CharacterPose::ExportState(engine::StateWriter& out) const {
    out.Field("actualAnimation", actualAnimation_);
    out.Field("eyes", EyesShown());
    out.Field("mouth", IsMouthShown());
    out.Field("allowPoseChange", AllowPoseChange);
    out.Field("blinkPending", IsBlinkPending());
}

}  // namespace game
