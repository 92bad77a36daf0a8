/*
 * Applies the records in order when the component starts: each one stores its distance and moves
 * the object along one axis. The getters begin from the present local position and replace a
 * single coordinate, so a Left and a Top record together give a corner. Of two records for the
 * same axis, the later one wins.
 */
#include "game/house/LocateInEdge2D.h"

#include "game/house/CameraController2D.h"

namespace game {

engine::Vector3 LocateInEdge2D::GetLeftDistance() const {
    engine::Vector3 p = transform().localPosition();
    // The distance is added to the edge: with the edge at -10 and a distance of 1.5, x becomes
    // -8.5.
    p.x = CameraController2D::Left.x + leftDistance;
    return p;
}

engine::Vector3 LocateInEdge2D::GetRightDistance() const {
    engine::Vector3 p = transform().localPosition();
    // Added here too, so a place inside the right edge needs a negative distance: 10 and -1.5 give
    // 8.5. The top edge works the same way in y.
    p.x = CameraController2D::Right.x + rightDistance;
    return p;
}

engine::Vector3 LocateInEdge2D::GetTopDistance() const {
    engine::Vector3 p = transform().localPosition();
    p.y = CameraController2D::Top.y + topDistance;
    return p;
}

engine::Vector3 LocateInEdge2D::GetBottomDistance() const {
    engine::Vector3 p = transform().localPosition();
    p.y = CameraController2D::Bottom.y + bottomDistance;
    return p;
}

void LocateInEdge2D::Start() {
    for (const EdgesToLocate& record : AdjustProperties) {
        switch (record.ToEdge) {
            case Edges::Left:
                leftDistance = record.Desviation;
                transform().SetLocalPosition(GetLeftDistance());
                break;
            case Edges::Right:
                rightDistance = record.Desviation;
                transform().SetLocalPosition(GetRightDistance());
                break;
            case Edges::Top:
                topDistance = record.Desviation;
                transform().SetLocalPosition(GetTopDistance());
                break;
            case Edges::Bottom:
                bottomDistance = record.Desviation;
                transform().SetLocalPosition(GetBottomDistance());
                break;
            default:
                break;  // an edge outside the four is skipped
        }
    }
}

}  // namespace game
