// The drawing and physics layers the game gives a meaning to.
#pragma once

namespace game::layers {

/// Drawn above the room by its own camera: the view of a held thing.
inline constexpr int kOnTop = 31;
/// Every receiver collider; a held thing's receiver search sees this layer alone.
inline constexpr int kReceivers = 13;
/// The between-things triggers, which notice only each other.
inline constexpr int kBetweenThings = 14;

}  // namespace game::layers
