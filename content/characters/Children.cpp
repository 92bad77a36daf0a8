/*
 * Builds the five children from simple shapes and gives each its physics body, touch areas, drop
 * zones and animation. The pose functions turn a time into a plain set of angles and offsets, and
 * one function writes that set to the drawn parts, so the animation keeps no state of its own.
 * AddChild keeps the child switched off until every component is connected, then wakes it. The
 * root belongs to physics and dragging, while the animator moves only the parts below the View
 * node.
 */
#include "content/characters/Children.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "content/play/HouseBuilder.h"
#include "content/props/PlaythingBuilder.h"
#include "content/props/Seat.h"
#include "engine/animation/Animator.h"
#include "engine/core/Context.h"
#include "engine/input/TouchCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "game/characters/CharacterPose.h"
#include "game/characters/CharacterReceiver.h"
#include "game/interaction/BetweenInteractablesTrigger.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "game/interaction/ReleaseWearable.h"

namespace content::characters {

using engine::Color;
using engine::GameObject;
using engine::Primitives;
using engine::Vector3;
using game::CharacterBodyPart;
using house::Node;
using house::Part;
namespace palette = house::palette;

namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// The child's frame: the root sits at hip height, 0.305 above the floor; the face looks at -Z.
constexpr Vector3 kSurfaceSize{0.56f, 1.1f, 0.45f};
// Half the height below this centre is -0.305, so the box ends exactly at the floor under a
// standing child.
constexpr Vector3 kSurfaceCenter{0.f, 0.245f, 0.f};
// Hip and shoulder are given for the left side, at positive x; the building loop mirrors x for the
// right.
constexpr Vector3 kHip{0.1f, -0.05f, 0.f};
constexpr Vector3 kShoulder{0.27f, 0.25f, 0.f};
constexpr Vector3 kNeck{0.f, 0.33f, 0.f};
constexpr float kArmRestAngle = 8.f;

// What the animator moves.
struct Rig {
    // Checked references, so a part that is gone is skipped instead of breaking the animation.
    engine::Ref<GameObject> body, torso, head, leftArm, rightArm, leftLeg, rightLeg;
};

// Offsets from the rest position: with all values at zero the child stands straight with its arms
// at the rest angle. A pose function sets only what it moves.
struct Pose {
    float bodyY = 0.f;
    float bodyLean = 0.f;   // degrees about X
    float breath = 0.f;     // share of the torso's height
    float headTilt = 0.f;   // degrees about Z
    float leftArmSwing = 0.f, rightArmSwing = 0.f;  // degrees about X
    float armSpread = 0.f;  // degrees about Z, outward for both arms
    float leftLegSwing = 0.f, rightLegSwing = 0.f;
};

// Overwrites the local transforms instead of adding to them, so errors cannot build up and a
// switch of state leaves nothing behind from the pose before.
void Apply(const Rig& rig, const Pose& p) {
    using engine::math::FromEuler;
    if (GameObject* body = rig.body.get()) {
        body->transform().SetLocalPosition({0.f, p.bodyY, 0.f});
        body->transform().SetLocalRotation(FromEuler({p.bodyLean, 0.f, 0.f}));
    }
    // Stretches only the torso shape. Head and arms hang from the body node beside it, so
    // breathing does not distort them.
    if (GameObject* torso = rig.torso.get()) torso->transform().SetLocalScale({1.f, 1.f + p.breath, 1.f});
    if (GameObject* head = rig.head.get()) head->transform().SetLocalRotation(FromEuler({0.f, 0.f, p.headTilt}));
    // The arms take this angle with opposite signs, so one positive value moves both away from the
    // body.
    const float spread = kArmRestAngle + p.armSpread;
    if (GameObject* arm = rig.leftArm.get()) arm->transform().SetLocalRotation(FromEuler({p.leftArmSwing, 0.f, spread}));
    if (GameObject* arm = rig.rightArm.get())
        arm->transform().SetLocalRotation(FromEuler({p.rightArmSwing, 0.f, -spread}));
    if (GameObject* leg = rig.leftLeg.get()) leg->transform().SetLocalRotation(FromEuler({p.leftLegSwing, 0.f, 0.f}));
    if (GameObject* leg = rig.rightLeg.get())
        leg->transform().SetLocalRotation(FromEuler({p.rightLegSwing, 0.f, 0.f}));
}

// The sine completes one turn in kIdleSeconds, so the end of the loop meets its start. At a
// quarter of the loop the torso is 3 percent taller and the body 0.006 higher.
Pose Idle(float t) {
    const float s = std::sin(kTau * t / kIdleSeconds);
    Pose p;
    p.breath = 0.03f * s;
    p.bodyY = 0.006f * s;
    // Shifted by 0.8 radians against the breathing, so the head and the chest do not turn back at
    // the same moment.
    p.headTilt = 3.f * std::sin(kTau * t / kIdleSeconds + 0.8f);
    p.armSpread = 2.f * s;
    return p;
}

// Each arm swings against the leg on its own side, as in a natural step.
Pose Walk(float t) {
    const float s = std::sin(kTau * t / kWalkSeconds);
    Pose p;
    p.leftLegSwing = 25.f * s;
    p.rightLegSwing = -25.f * s;
    p.leftArmSwing = -20.f * s;
    p.rightArmSwing = 20.f * s;
    // The absolute value gives two rises per loop, one for each step, with the body lowest when
    // the legs pass each other.
    p.bodyY = 0.02f * std::fabs(s);
    p.headTilt = 2.f * s;
    return p;
}

// The pattern of Walk with wider swings and a steady lean. The constant spread of 6 adds to the
// rest angle and holds the arms 14 degrees out.
Pose Run(float t) {
    const float s = std::sin(kTau * t / kRunSeconds);
    Pose p;
    p.leftLegSwing = 40.f * s;
    p.rightLegSwing = -40.f * s;
    p.leftArmSwing = -50.f * s;
    p.rightArmSwing = 50.f * s;
    p.armSpread = 6.f;
    p.bodyY = 0.05f * std::fabs(s);
    p.bodyLean = 8.f;  // toward the way it runs
    return p;
}

// A hop with the arms thrown up, then a little settle.
Pose Surprise(float t) {
    // Parts the hop from the settling. It must stay below kSurpriseSeconds, because the difference
    // of the two divides in the second half.
    constexpr float kHop = 0.55f;
    Pose p;
    if (t < kHop) {
        const float k = t / kHop;
        p.bodyY = 0.25f * std::sin(std::numbers::pi_v<float> * k);
        // The doubled share, capped at 1, brings the arms to the full 140 degrees halfway through
        // the hop and holds them there, while the body is already coming down.
        p.armSpread = 140.f * std::sin(std::numbers::pi_v<float> * 0.5f * std::fmin(k * 2.f, 1.f));
        p.leftLegSwing = p.rightLegSwing = -10.f * std::sin(std::numbers::pi_v<float> * k);
    } else {
        // Counts from 0 to 1 over the settling. At 0 the arms are still at 140 degrees and the
        // body is back at zero, so the halves join without a jump; at 1 every value has returned
        // to rest.
        const float k = (t - kHop) / (kSurpriseSeconds - kHop);
        // Squared, so the arms drop quickly at first and ease into place: halfway through they are
        // down to 35 degrees.
        p.armSpread = 140.f * (1.f - k) * (1.f - k);
        p.bodyY = -0.03f * std::sin(std::numbers::pi_v<float> * k);
        p.breath = -0.05f * std::sin(std::numbers::pi_v<float> * k);  // the squash of landing
    }
    return p;
}

// Legs out toward the camera, hands resting, still breathing.
Pose SitDown(float t) {
    // Rescales the time so that exactly one breathing cycle fits into kSitDownSeconds. Passing the
    // time through unscaled would make the loop jump wherever the two lengths differ.
    Pose p = Idle(t * kIdleSeconds / kSitDownSeconds);
    p.leftLegSwing = p.rightLegSwing = 80.f;
    p.leftArmSwing = p.rightArmSwing = 25.f;
    return p;
}

// Turns each table row into an animator state that computes a pose from the state's time and
// applies it to the rig. Surprise is the one state that does not loop.
void AddStates(engine::Animator& animator, const std::shared_ptr<Rig>& rig) {
    struct Def {
        const char* name;
        float length;
        bool loop;
        Pose (*pose)(float);
    };
    // Idle first: the animator begins there.
    for (const Def& d : {Def{"Idle", kIdleSeconds, true, Idle}, Def{"Walk", kWalkSeconds, true, Walk},
                         Def{"Run", kRunSeconds, true, Run}, Def{"Surprise", kSurpriseSeconds, false, Surprise},
                         Def{"SitDown", kSitDownSeconds, true, SitDown}}) {
        engine::AnimatorState state;
        state.name = d.name;
        state.length = d.length;
        state.loop = d.loop;
        // Copies the function pointer, because the table row is gone after the loop, and shares
        // ownership of the rig, which the states keep alive after AddChild returns.
        state.pose = [rig, pose = d.pose](GameObject&, float time) { Apply(*rig, pose(time)); };
        animator.AddState(std::move(state));
    }
}

// A small ink dot, flattened against the face.
GameObject& Dot(engine::Scene& scene, const std::string& name, GameObject* parent, float radius, const Color& color,
                const Vector3& at) {
    GameObject& dot = Part(scene, name, parent, Primitives::Sphere(radius, 10, 8), color, at);
    // Halves the depth only. A caller that sets the scale again replaces this flattening, so it
    // has to give its own depth, as the eye whites and the mouth do.
    dot.transform().SetLocalScale({1.f, 1.f, 0.5f});
    return dot;
}

// Makes three complete sets of eyes at nearly the same place and hands them to the pose component,
// which can then change the expression by switching sets. Only the normal set starts visible,
// since overlapping sets would show through each other.
void BuildEyes(engine::Scene& scene, GameObject& head, game::CharacterPose& pose) {
    constexpr float kEyeX = 0.085f;
    GameObject& normal = Node(scene, "EyesNormal", &head, {0.f, 0.25f, -0.228f});
    GameObject& smile = Node(scene, "EyesSmile", &head, {0.f, 0.25f, -0.228f});
    GameObject& surprise = Node(scene, "EyesSurprise", &head, {0.f, 0.255f, -0.225f});
    // Left and right are the child's own sides: negative x is its right.
    for (int side = -1; side <= 1; side += 2) {
        const float x = kEyeX * static_cast<float>(side);
        const std::string s = side < 0 ? "Right" : "Left";
        Dot(scene, s + "Eye", &normal, 0.034f, palette::ink, {x, 0.f, 0.f});
        // Closed happy eyes: two short strokes meeting at the top, like a little roof.
        for (int stroke = -1; stroke <= 1; stroke += 2) {
            const float f = static_cast<float>(stroke);
            Part(scene, s + "Smile" + (stroke < 0 ? "A" : "B"), &smile, Primitives::Capsule(0.011f, 0.055f, 8, 4),
                 palette::ink, {x + 0.018f * f, 0.f, 0.f}, {0.f, 0.f, 55.f * f});
        }
        GameObject& white = Dot(scene, s + "EyeWhite", &surprise, 0.052f, palette::white, {x, 0.f, 0.f});
        white.transform().SetLocalScale({1.f, 1.3f, 0.45f});
        // The white is about 0.023 deep towards the front. Set 0.022 forward with a half depth of
        // 0.014, the pupil reaches 0.036 and so stays visible in front of it.
        Dot(scene, s + "Pupil", &surprise, 0.028f, palette::ink, {x, 0.f, -0.022f});
    }
    smile.SetActive(false);
    surprise.SetActive(false);
    pose.EyesNormal = &normal;
    pose.EyesSmile = &smile;
    pose.EyesSurprise = &surprise;

    GameObject& mouth = Node(scene, "Mouth", &head, {0.f, 0.12f, -0.232f});
    Dot(scene, "MouthOpen", &mouth, 0.05f, palette::ink, Vector3(0.f)).transform().SetLocalScale({1.2f, 0.85f, 0.4f});
    Dot(scene, "Tongue", &mouth, 0.026f, palette::coral, {0.f, -0.018f, -0.012f});
    // The open mouth starts hidden together with its tongue, which is a child of the same node.
    mouth.SetActive(false);
    pose.Mouth = &mouth;
}

// The hair on top of the head, which a big hat hides; each child's own shape.
void BuildTopHair(engine::Scene& scene, GameObject& head, const ChildLook& look, game::CharacterPose& pose) {
    // All the hair goes under this one node, buns and side pieces included, so switching it off
    // hides everything at once.
    GameObject& top = Node(scene, "TopHair", &head);
    // Its radius is a little larger than the face's 0.25, so the skin does not poke through the
    // sides of the cap.
    GameObject& cap = Part(scene, "HairCap", &top, Primitives::Sphere(0.268f, 18, 12), look.hair, {0.f, 0.36f, 0.04f});
    cap.transform().SetLocalScale({1.f, 0.62f, 1.f});
    // A character without a case here would get the plain cap.
    switch (look.characterName) {
        case game::CharacterName::COCO:  // curls all over
            for (int i = 0; i < 8; ++i) {
                // Eight curls, 45 degrees apart, on an oval around the head. The sine of three
                // times the angle lifts and lowers the ring by 0.03, so it looks less regular.
                const float a = kTau * static_cast<float>(i) / 8.f;
                Part(scene, "Curl" + std::to_string(i), &top, Primitives::Sphere(0.085f, 10, 8), look.hair,
                     {0.2f * std::cos(a), 0.43f + 0.03f * std::sin(3.f * a), 0.05f + 0.18f * std::sin(a)});
            }
            break;
        case game::CharacterName::NEIL:  // short, a small fringe
            Part(scene, "Fringe", &top, Primitives::RoundedBox({0.3f, 0.06f, 0.08f}, 0.025f), look.hair,
                 {0.04f, 0.43f, -0.17f}, {-30.f, 0.f, -8.f});
            break;
        case game::CharacterName::MIA:  // two buns
            for (int side = -1; side <= 1; side += 2)
                Part(scene, side < 0 ? "BunRight" : "BunLeft", &top, Primitives::Sphere(0.1f, 12, 8), look.hair,
                     {0.2f * static_cast<float>(side), 0.44f, 0.05f});
            break;
        case game::CharacterName::GUS:  // a tuft standing up
            Part(scene, "Tuft", &top, Primitives::Cone(0.06f, 0.17f, 10), look.hair, {0.02f, 0.52f, -0.02f},
                 {-15.f, 0.f, -20.f});
            break;
        case game::CharacterName::MATT:  // straight, a full fringe and sides
            Part(scene, "Fringe", &top, Primitives::RoundedBox({0.42f, 0.08f, 0.1f}, 0.03f), look.hair,
                 {0.f, 0.41f, -0.18f}, {-25.f, 0.f, 0.f});
            for (int side = -1; side <= 1; side += 2)
                Part(scene, side < 0 ? "SideRight" : "SideLeft", &top, Primitives::RoundedBox({0.07f, 0.2f, 0.22f}, 0.03f),
                     look.hair, {0.235f * static_cast<float>(side), 0.3f, 0.03f});
            break;
    }
    pose.TopHair = &top;
}

// Makes a touch area for one body part and ties it to the character through a ReleaseWearable on
// the same object. The area is returned so that the character can keep a pointer to it.
engine::TouchCollider& TouchDetector(engine::Scene& scene, const std::string& name, GameObject& root,
                                     game::Character& character, CharacterBodyPart part, const Vector3& at,
                                     const engine::Vector2& size) {
    GameObject& g = Node(scene, name, &root, at);
    auto& area = g.AddComponent<engine::TouchCollider>();
    area.size = size;
    auto& grip = g.AddComponent<game::ReleaseWearable>();
    grip.Character = &character;
    grip.BodyPart = part;
    return area;
}

// Makes a drop zone that knows its character and body part. The last line relies on AddReceiverBox
// having put a BoxCollider on the object.
engine::Collider& Receiver(engine::Scene& scene, const std::string& name, GameObject& group,
                           game::Character& character, CharacterBodyPart part, const Vector3& at,
                           const Vector3& size) {
    GameObject& box = props::AddReceiverBox(scene, name, &group, at, size);
    auto& receiver = box.AddComponent<game::CharacterReceiver>();
    receiver.ReceiverCharacter = &character;
    receiver.ReceiverBodyPart = part;
    return *box.GetComponent<engine::BoxCollider>();
}

}  // namespace

// Built on the first call and kept for the whole run, so references to its entries stay valid. The
// array's size is tied to kCharacterCount, and one child is made per entry.
const std::array<ChildLook, game::kCharacterCount>& ChildLooks() {
    static const std::array<ChildLook, game::kCharacterCount> looks{{
        {"Coco", game::CharacterName::COCO, false, Color::Hex(0x8D5A3C), Color::Hex(0x2E2230), palette::coral,
         Color::Hex(0x5B6FB5)},
        {"Neil", game::CharacterName::NEIL, true, Color::Hex(0xFFE3CF), Color::Hex(0xD9532B), palette::sky,
         Color::Hex(0x4A5A8A)},
        {"Mia", game::CharacterName::MIA, false, Color::Hex(0xF6CFA8), Color::Hex(0xF4D35E), palette::pink,
         palette::pink},
        {"Gus", game::CharacterName::GUS, true, Color::Hex(0xC98D5F), Color::Hex(0x1F1B24), palette::leaf,
         Color::Hex(0x8A5A3B)},
        {"Matt", game::CharacterName::MATT, true, Color::Hex(0xE8B48A), Color::Hex(0x7A4A2A), palette::butter,
         Color::Hex(0x3E7C8C)},
    }};
    return looks;
}

// Works from the outside in: physics on the root, then the drawn parts, the animator, the touch
// and drop areas, and finally the links between them. The parent may be null, as for any object at
// the top of the scene.
game::Character& AddChild(engine::Scene& scene, GameObject* parent, const ChildLook& look) {
    GameObject& root = scene.CreateGameObject(look.name, parent);
    root.SetActive(false);  // every field set before anything wakes
    // AddChildren switches off collisions between this layer and the layer of held things.
    root.SetLayer(game::Character::kBodyLayer);

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(1.f);
    body.SetFreezeRotation(true);  // children never topple
    body.SetDrag(0.3f);
    auto& surface = root.AddComponent<engine::BoxCollider>();
    surface.SetSize(kSurfaceSize);
    surface.SetCenter(kSurfaceCenter);
    surface.SetMaterial({0.8f, 0.05f});
    auto& interactable = root.AddComponent<game::Interactable>();
    interactable.InteractableType = game::InteractableType::CHARACTER;
    auto& character = root.AddComponent<game::Character>();
    character.CharacterName = look.characterName;
    character.IsBoy = look.isBoy;
    auto& pose = root.AddComponent<game::CharacterPose>();

    // The drawn child; the animator moves its parts.
    GameObject& view = Node(scene, "View", &root);
    // Shared with the animator states, so it outlives this function; its references are filled in
    // as the parts are made.
    auto rig = std::make_shared<Rig>();
    // This node carries the whole upper body. The rig calls it body, and its torso is only the
    // shape made next.
    GameObject& torsoNode = Node(scene, "Body", &view);
    rig->body = &torsoNode;
    GameObject& torso = Part(scene, "Torso", &torsoNode, Primitives::RoundedBox({0.44f, 0.36f, 0.34f}, 0.12f),
                             look.shirt, {0.f, 0.13f, 0.f});
    rig->torso = &torso;
    if (!look.isBoy)
        Part(scene, "Skirt", &torsoNode, Primitives::Cone(0.27f, 0.3f, 16), look.shirt, {0.f, -0.04f, 0.f});
    // Hangs from the body node, not the torso shape, so something attached here moves with the
    // body but is not stretched by breathing.
    character.BodyPivot = &Node(scene, "BodyPivot", &torsoNode, {0.f, 0.13f, -0.19f});

    for (int side = -1; side <= 1; side += 2) {
        const bool left = side > 0;  // facing the camera, the left hand is on screen right
        const float f = static_cast<float>(side);
        // The node sits at the shoulder and the sleeve and hand hang below it, so turning the node
        // swings the whole arm from the shoulder.
        GameObject& arm = Node(scene, left ? "LeftArm" : "RightArm", &torsoNode,
                               {kShoulder.x * f, kShoulder.y, kShoulder.z});
        Part(scene, "Sleeve", &arm, Primitives::Capsule(0.07f, 0.26f, 10, 4), look.shirt, {0.f, -0.1f, 0.f});
        Part(scene, "Hand", &arm, Primitives::Sphere(0.075f, 12, 8), look.skin, {0.f, -0.23f, 0.f});
        // A child of the arm, so it follows every swing and turn of the hand.
        GameObject& pivot = Node(scene, left ? "LeftHandPivot" : "RightHandPivot", &arm, {0.f, -0.25f, -0.05f});
        // Near the resting hand but hung from the body, so it follows the body's bob and lean
        // while the arm's swing leaves it alone.
        GameObject& still = Node(scene, left ? "LeftHandNoRotationPivot" : "RightHandNoRotationPivot", &torsoNode,
                                 {(kShoulder.x + 0.03f) * f, kShoulder.y - 0.25f, -0.05f});
        (left ? rig->leftArm : rig->rightArm) = &arm;
        (left ? character.LeftHandPivot : character.RightHandPivot) = &pivot;
        (left ? character.LeftHandNoRotationPivot : character.RightHandNoRotationPivot) = &still;

        // Hung from View rather than the body, so the small bob of breathing and walking does not
        // lift the feet.
        GameObject& leg = Node(scene, left ? "LeftLeg" : "RightLeg", &view, {kHip.x * f, kHip.y, kHip.z});
        Part(scene, "Leg", &leg, Primitives::Capsule(0.085f, 0.26f, 10, 4), look.trousers, {0.f, -0.12f, 0.f});
        // Its underside lies 0.255 below the hip node, which is itself at -0.05: together -0.305,
        // the floor under a standing child.
        Part(scene, "Shoe", &leg, Primitives::RoundedBox({0.16f, 0.08f, 0.22f}, 0.035f), palette::ink,
             {0.f, -0.215f, -0.03f});
        (left ? rig->leftLeg : rig->rightLeg) = &leg;
    }

    // Placed at the neck, so a tilt turns the head about its base. Face, hair, eyes and the head
    // pivot follow because they are all children of this node.
    GameObject& head = Node(scene, "Head", &torsoNode, kNeck);
    rig->head = &head;
    Part(scene, "Face", &head, Primitives::Sphere(0.25f, 20, 14), look.skin, {0.f, 0.22f, 0.f});
    for (int side = -1; side <= 1; side += 2) {
        const float f = static_cast<float>(side);
        Part(scene, side < 0 ? "EarRight" : "EarLeft", &head, Primitives::Sphere(0.055f, 10, 8), look.skin,
             {0.245f * f, 0.2f, 0.02f});
        Dot(scene, side < 0 ? "CheekRight" : "CheekLeft", &head, 0.036f, palette::peach, {0.15f * f, 0.16f, -0.195f});
    }
    BuildEyes(scene, head, pose);
    BuildTopHair(scene, head, look, pose);
    character.HeadPivot = &Node(scene, "HeadPivot", &head, {0.f, 0.44f, 0.f});

    // Sits on View, so it moves only what is drawn and leaves the root's position to the physics
    // body.
    auto& animator = view.AddComponent<engine::Animator>();
    AddStates(animator, rig);
    // Puts the parts into the first idle pose at once, so the child is never seen with its arms at
    // the unposed angle.
    Apply(*rig, Idle(0.f));

    // The finger's grab area, and the drop zones of the body parts.
    GameObject& touch = Node(scene, "Touch", &root, {0.f, 0.25f, 0.f});
    auto& area = touch.AddComponent<engine::TouchCollider>();
    area.size = {0.7f, 1.1f};
    auto& dnd = touch.AddComponent<game::InteractableDragAndDrop>();
    dnd.Interactable = &interactable;
    dnd.DraggingMaterial = {0.f, 0.f};
    GameObject& receivers = Node(scene, "Receivers", &root);
    // Like the arms, the left zones lie at positive x. All drop zones hang from the root, so the
    // animation does not move them.
    character.LeftArmReceiver = &Receiver(scene, "LeftArmReceiver", receivers, character, CharacterBodyPart::LEFTARM,
                                          {0.35f, 0.05f, 0.f}, {0.32f, 0.5f, 0.45f});
    character.RightArmReceiver = &Receiver(scene, "RightArmReceiver", receivers, character,
                                           CharacterBodyPart::RIGHTARM, {-0.35f, 0.05f, 0.f}, {0.32f, 0.5f, 0.45f});
    character.HeadReceiver = &Receiver(scene, "HeadReceiver", receivers, character, CharacterBodyPart::HEAD,
                                       {0.f, 0.56f, 0.f}, {0.56f, 0.5f, 0.5f});
    character.BodyReceiver = &Receiver(scene, "BodyReceiver", receivers, character, CharacterBodyPart::BODY,
                                       {0.f, 0.1f, 0.f}, {0.38f, 0.42f, 0.45f});

    // In front of the grab area, so a finger on a worn thing takes the thing.
    character.LeftHandTouchDetector = &TouchDetector(scene, "LeftHandTouchDetector", root, character,
                                                     CharacterBodyPart::LEFTARM, {0.3f, 0.02f, -0.3f}, {0.3f, 0.32f});
    character.RightHandTouchDetector = &TouchDetector(scene, "RightHandTouchDetector", root, character,
                                                      CharacterBodyPart::RIGHTARM, {-0.3f, 0.02f, -0.3f}, {0.3f, 0.32f});
    character.HeadTouchDetector = &TouchDetector(scene, "HeadTouchDetector", root, character, CharacterBodyPart::HEAD,
                                                 {0.f, 0.92f, -0.3f}, {0.5f, 0.36f});
    character.BodyTouchDetector = &TouchDetector(scene, "BodyTouchDetector", root, character, CharacterBodyPart::BODY,
                                                 {0.f, 0.13f, -0.3f}, {0.34f, 0.3f});

    // A second box, 5 percent larger than the solid one and set as a trigger, so it meets a
    // neighbour slightly before the surfaces touch and does not push anything.
    GameObject& between = Node(scene, "BetweenInteractables", &root);
    between.SetLayer(props::kBetweenLayer);
    auto& betweenBox = between.AddComponent<engine::BoxCollider>();
    betweenBox.SetSize(kSurfaceSize * 1.05f);
    betweenBox.SetCenter(kSurfaceCenter);
    betweenBox.SetIsTrigger(true);
    auto& trigger = between.AddComponent<game::BetweenInteractablesTrigger>();

    // The links come last because they point to parts made throughout this function. The root must
    // not be switched on before them.
    interactable.View = &view;
    interactable.Rigidbody = &body;
    interactable.TouchCollider = &area;
    interactable.SurfaceCollider = &surface;
    interactable.BetweenInteractablesCollider = &betweenBox;
    interactable.BetweenInteractablesTrigger = &trigger;
    root.SetActive(true);
    return character;
}

// Builds all the children under one group, so they can be placed or hidden together.
void AddChildren(engine::Scene& scene) {
    // A held thing passes through the children rather than shoving them out of reach.
    if (auto* physics = scene.context().Get<engine::PhysicsWorld>())
        physics->IgnoreLayerCollision(game::Character::kBodyLayer, game::InteractableDragAndDrop::kHeldLayer);
    // At the bus stop in front of the house, where the introduction lets them off; it keeps them
    // out of sight until then.
    GameObject& group = Node(scene, "CharactersGroup", nullptr, {house::RoomX(0), 0.f, 0.f});
    for (const ChildLook& look : ChildLooks()) {
        // Each child is already awake when this returns; its place in the line is set just
        // afterwards.
        game::Character& child = AddChild(scene, &group, look);
        // In a line on the pavement, apart, until they get off the bus.
        const float x = 0.8f * (static_cast<float>(look.characterName) - 2.f);
        child.transform().SetLocalPosition({x, kStandingHeight, 9.f});
    }
}

void AddCharactersAndSeats(engine::Scene& scene) {
    AddChildren(scene);
    props::AddSeats(scene);
}

}  // namespace content::characters
