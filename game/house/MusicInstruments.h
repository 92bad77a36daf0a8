// The instruments a child can wear in the theatre.
#pragma once

namespace game {

enum class MusicInstruments { DRUM = 0, KEYBOARD = 1, TAMBOURINE = 2, TRUMPET = 3, GUITAR = 4 };

}  // namespace game
