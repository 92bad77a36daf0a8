/*
 * Passes each call on to the BulletWorld that the object creates and owns for its whole life, so
 * that PhysicsWorld.h can be included without pulling in BulletWorld.h.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletWorld.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Context& context) : bullet_(std::make_unique<BulletWorld>(context)) {}

// Defaulted here and not in the header, because unique_ptr needs the complete BulletWorld type to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const {
    return bullet_->gravity();
}
void PhysicsWorld::SetGravity(const Vector3& gravity) {
    bullet_->SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    bullet_->IgnoreLayerCollision(a, b, ignore);
}
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return bullet_->GetIgnoreLayerCollision(a, b);
}

int PhysicsWorld::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  std::span<RaycastHit> hits, uint32_t layerMask) {
    return bullet_->Raycast(origin, direction, maxDistance, hits, layerMask);
}

void PhysicsWorld::SyncTransforms() {
    bullet_->Sync();
}
void PhysicsWorld::FixedStep(float dt) {
    bullet_->Step(dt);
}
void PhysicsWorld::BeforeShutdown() {
    bullet_->BeginShutdown();
}

}  // namespace engine
